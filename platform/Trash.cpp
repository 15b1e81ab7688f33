#include "platform/Trash.h"
#include "platform/PathText.h"
#include "platform/PinnedFile.h"
#include "platform/MountTable.h"
#include "platform/Toolbox.h"
#include "platform/DirReader.h"
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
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
    QFile file(PathText::decode(path));
    if (PathText::encode(file.fileName()) != path) return EILSEQ;  // a name Qt cannot carry
    if (!file.moveToTrash()) return EACCES;
    return 0;
}

int sendFolder(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (TrashParts::hook()) {
        if (const int err = TrashParts::hook()(path)) return err;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return EACCES;
    const QString name = PathText::decode(path);
    if (PathText::encode(name) != path) return EILSEQ;
    if (!QFile::moveToTrash(name)) return EACCES;
    return 0;
}

QStringList userTrashFolders() {
    QStringList folders;
    auto isRealFolder = [](const QString& path) {
        struct stat st {};
        return ::lstat(PathText::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    const QString home = homeTrash();
    if (isRealFolder(home)) folders << home;
    const QString uid = QString::number(::getuid());
    for (const MountTable::Drive& d : MountTable::drives()) {
        QString top = d.mountPoint;
        if (!top.endsWith(QLatin1Char('/'))) top += QLatin1Char('/');
        const QString own = top + QStringLiteral(".Trash-") + uid;
        if (isRealFolder(own) && !folders.contains(own)) folders << own;
        const QString shared = top + QStringLiteral(".Trash");
        if (isRealFolder(shared) && isRealFolder(shared + QLatin1Char('/') + uid) && !folders.contains(shared + QLatin1Char('/') + uid))
            folders << shared + QLatin1Char('/') + uid;
    }
    return folders;
}

void emptyUserTrash() {
    for (const QString& trash : userTrashFolders()) {
        for (const char* part : {"files", "info"}) {
            const QByteArray folder = PathText::encode(trash + QLatin1Char('/') + QLatin1String(part));
            DirReader dir = DirReader::open(folder, false);
            if (!dir.isOpen()) continue;
            std::vector<char> names;
            std::vector<DirReader::Entry> entries;
            dir.readAll(names, entries);
            for (const DirReader::Entry& e : entries)
                stamDeleteTree(PathText::decode(folder + '/' + QByteArray(names.data() + e.nameOffset, e.nameLength)));
        }
        stamDeleteTree(trash + QStringLiteral("/directorysizes"));
    }
}

}
