/*
 * Routes the notifications of a cabinet walk to one reader and supplies the path helpers used when
 * members are written. The reader is held in a single process-wide pointer, so it must be set
 * before a walk starts and cleared before that reader is destroyed.
 */
#include "files/CabFilesCallback.h"
#include "core/Proc.h"
#include "files/cCABFile.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace CabFilesCallbackDetail {
// Not owned: setting or clearing it does not delete a reader, and a second set replaces the first.
cCABFile* g_current = nullptr;
}

qint32 CabFilesCallback::fCabCallback(qint32 context, qint32 notification, void* param1, void* param2) {
    cCABFile* reader = CabFilesCallbackDetail::g_current;
    // For a file-in-cabinet notification the 0 given without a reader equals Abort.
    return reader ? reader->CabCallBack(context, notification, param1, param2) : 0;
}

void CabFilesCallback::fSetCabObject(cCABFile* reader) { CabFilesCallbackDetail::g_current = reader; }

void CabFilesCallback::fClearCabObject() { CabFilesCallbackDetail::g_current = nullptr; }

cCABFile* CabFilesCallback::currentCabObject() { return CabFilesCallbackDetail::g_current; }

bool CabFilesCallback::fMakePath(QString& path) {
    traceLine(QStringLiteral("CabFilesCallback fMakePath"));
    if (path.isEmpty()) return false;
    // "/tmp/out/" becomes "/tmp/out", while the root "/" is left as it is.
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1) path.chop(1);
    // mkdir per missing level, as the walk up and down does; a file in the way fails.
    if (!QDir().mkpath(path)) return false;
    return QFileInfo(path).isDir();
}

QString CabFilesCallback::fAddBackslash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void CabFilesCallback::fSplitPath(const QString& name, QString& folder, QString& file) {
    // Both separators count and the later one wins: "docs\img/a.png" splits into "docs\img/" and
    // "a.png".
    const qsizetype at = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    folder = at < 0 ? QString() : name.left(at + 1);
    file = at < 0 ? name : name.mid(at + 1);
}
