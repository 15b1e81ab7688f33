#include "platform/Trash.h"
#include "platform/PinnedFile.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

namespace TrashParts {
Trash::RefusalHook& hook() {
    static Trash::RefusalHook h;
    return h;
}
}

namespace Trash {

void refusalHook(RefusalHook h) { TrashParts::hook() = std::move(h); }

QString homeTrash() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

int sendFile(const QByteArray& path, const PinnedFile& expected) {
    if (!expected.stillAt(path)) return ESTALE;
    if (TrashParts::hook()) {
        if (const int err = TrashParts::hook()(path)) return err;
    }
    // Qt 6.4 writes its trash folders into the current folder, and calls that success, when the
    // data folder is missing.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return EACCES;
    QFile file(QFile::decodeName(path));
    if (QFile::encodeName(file.fileName()) != path) return EILSEQ;  // a name Qt cannot carry
    if (!file.moveToTrash()) return EACCES;
    return 0;
}

}
