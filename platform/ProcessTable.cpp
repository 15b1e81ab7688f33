#include "platform/ProcessTable.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace ProcessTable {

namespace ProcessTableState {
QString& root() {
    static QString folder = QStringLiteral("/proc");
    return folder;
}
QString entry(qint64 pid, const QString& name) {
    return ProcessTableState::root() + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + name;
}
}

QString root() { return ProcessTableState::root(); }

void setRoot(const QString& folder) { ProcessTableState::root() = folder.isEmpty() ? QStringLiteral("/proc") : folder; }

QList<qint64> pids() {
    QList<qint64> out;
    const QStringList names = QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& n : names) {
        bool ok = false;
        const qint64 pid = n.toLongLong(&ok);
        if (ok && pid > 0) out.append(pid);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<uint> ownerUid(qint64 pid) {
    QFile f(ProcessTableState::entry(pid, QStringLiteral("status")));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint uid = fields.value(0).toUInt(&ok);
        if (ok) return uid;
    }
    return std::nullopt;
}

QString executableName(qint64 pid) {
    QString target = QFile::symLinkTarget(ProcessTableState::entry(pid, QStringLiteral("exe")));
    // A program file replaced while it runs reads back with this mark.
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

bool holdsFile(qint64 pid, const QString& path) {
    const QString fdFolder = ProcessTableState::entry(pid, QStringLiteral("fd"));
    const QFileInfoList fds = QDir(fdFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QString wanted = QDir::cleanPath(path);
    for (const QFileInfo& fd : fds)
        if (QDir::cleanPath(fd.symLinkTarget()) == wanted) return true;
    return false;
}

}
