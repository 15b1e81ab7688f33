#include "core/cResource.h"
#include "platform/AtomicFile.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/Toolbox.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace cResourceDetail {

// Upper-cased resource name -> resource path, for one kind; built on first use.
const QHash<QString, QString>& index(const QString& folder) {
    static QHash<QString, QHash<QString, QString>> indexes;
    auto it = indexes.find(folder);
    if (it == indexes.end()) {
        QHash<QString, QString> names;
        QDirIterator dir(folder, QDir::Files);
        while (dir.hasNext()) {
            const QString path = dir.next();
            names.insert(QFileInfo(path).completeBaseName().toUpper(), path);
        }
        it = indexes.insert(folder, names);
    }
    return *it;
}

QString find(const QString& folder, const QString& name) {
    return index(folder).value(name.toUpper());
}

AppError notFound(const QString& id) {
    return AppError(cResource::ResourceNotFound,
                    QStringLiteral("Resource with identifier '%1' not found").arg(id), QStringLiteral("cResource"));
}

// Writes the whole file anew, so no tail of an earlier, longer resource stays behind. 0 or the errno.
int writeWhole(const QString& path, const QByteArray& bytes) {
    AtomicFile out(PathText::encode(path), true);
    out.mode(0644);
    int err = out.create();
    // The Temp folder gone (start-up could not make it, or it was removed): it is made again, and
    // when that cannot be, its reason (a read-only workspace) is the file's.
    if (err == ENOENT) {
        err = FileTransfer::makeFolder(PathText::encode(QFileInfo(path).path()));
        if (err == 0) err = out.create();
    }
    if (err == 0) err = out.write(bytes);
    if (err == 0) err = out.commit();
    return err;
}

}  // namespace cResourceDetail

cResource::cResource() : cObject(QStringLiteral("cResource")) {}

cResource::~cResource() = default;

QPixmap cResource::resourceBMP(const QString& name) const {
    const QString path = cResourceDetail::find(QStringLiteral(":/bitmap"), name);
    QPixmap picture(path);
    if (path.isEmpty() || picture.isNull()) throw cResourceDetail::notFound(name);
    return picture;
}

QIcon cResource::resourceIcon(const QString& name) const {
    const QString path = cResourceDetail::find(QStringLiteral(":/icon"), name);
    QIcon icon(path);
    if (path.isEmpty() || icon.isNull()) throw cResourceDetail::notFound(name);
    return icon;
}

QString cResource::resourceString(int number) const {
    bool found = false;
    QString text = StringTable::text(number, &found);
    if (!found) throw cResourceDetail::notFound(QString::number(number));
    return text;
}

QString cResource::resourceFilePath() { return AppState::sub(QStringLiteral("Temp")) + QStringLiteral("/~tmpRC.tmp"); }

QString cResource::musicFilePath() { return AppState::sub(QStringLiteral("Temp")) + QStringLiteral("/~tmpMUSIC.tmp"); }

QByteArray cResource::customResource(const QString& name) {
    QFile f(cResourceDetail::find(QStringLiteral(":/custom"), name));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) throw cResourceDetail::notFound(name);
    return f.readAll();
}

// A missing file is no error for the kill calls.
void cResource::resourceKillFile() { stamDeleteFile(resourceFilePath()); }

void cResource::resourceKillMusic() { stamDeleteFile(musicFilePath()); }

void cResource::resourceMakeFile(const QString& name) {
    Proc p(className() + QStringLiteral("resourceMakeFile:") + name);
    QByteArray bytes;
    QString path;
    if (!p.step(2, [&] { bytes = customResource(name); })) return;
    if (!p.step(3, [&] { path = name == QLatin1String("MUSIC") ? musicFilePath() : resourceFilePath(); })) return;
    // A workspace that cannot take the file (a full disk) is told once: every picture, sound and
    // table asked for after it goes without its file, unshown, until a write succeeds again.
    int failed = 0;
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (failed == 0) return std::nullopt;
        if (failed == m_toldWriteError) {
            traceLine(className() + QStringLiteral(" not written again: ") + e.description());
            return Proc::Outcome::Continue;
        }
        const Proc::Outcome answer = p.handle(e);
        if (answer != Proc::Outcome::Retry) m_toldWriteError = failed;
        return answer;
    });
    if (!p.step(4, [&] {
            failed = cResourceDetail::writeWhole(path, bytes);
            // A full disk is told in one sentence; anything else is the program's fault to report.
            if (failed != 0 && AppError::diskFailure(failed)) throw AppError::writeFailure(failed, QStringLiteral("The temporary file ") + path, className());
            if (failed != 0) throw AppError::forFile(failed, path, className(), failed == ENOENT);
            m_toldWriteError = 0;
        }))
        return;
    p.trap(nullptr);
    p.step(5, [&] {
        if (!QFile::exists(path)) DoEvents();
    });
}
