/*
 * Answers questions about running processes from the files and links of a process folder, /proc
 * unless setRoot names another. Nothing is cached: each query builds its paths through entry() and
 * reads afresh. processes() walks pids() and gathers name, modules and resident size for each,
 * with mappedExecutables parsing the map text. A process can end between two reads, so an entry
 * that cannot be read counts as no answer rather than an error.
 */
#include "platform/ProcessTable.h"
#include "platform/BoundedRead.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace ProcessTable {

namespace ProcessTableState {
QString& root() {
    static QString folder = QStringLiteral("/proc");
    return folder;
}
// For pid 42 and "status" under the default root this gives "/proc/42/status".
QString entry(qint64 pid, const QString& name) {
    return ProcessTableState::root() + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + name;
}
}

QString root() { return ProcessTableState::root(); }

void setRoot(const QString& folder) { ProcessTableState::root() = folder.isEmpty() ? QStringLiteral("/proc") : folder; }

// Names that are not positive numbers, such as "self", drop out. The sort is by number, since a
// listing by name puts "10" before "9".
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
        // The line holds the real, effective, saved and file system ids, parted by tabs, and the
        // first, the real one, is taken. simplified() turns the tabs into the single blanks that
        // split() needs.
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
    // "/usr/bin/tool (deleted)" thus gives "tool". A link that cannot be read leaves the target
    // empty, and so the result.
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

bool holdsFile(qint64 pid, const QString& path) {
    const QString fdFolder = ProcessTableState::entry(pid, QStringLiteral("fd"));
    const QFileInfoList fds = QDir(fdFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // cleanPath tidies the spelling but resolves no links, so the path must be given as the kernel
    // reports it: absolute, with links already followed. A process whose fd folder cannot be
    // listed gives false.
    const QString wanted = QDir::cleanPath(path);
    for (const QFileInfo& fd : fds)
        if (QDir::cleanPath(fd.symLinkTarget()) == wanted) return true;
    return false;
}

// Finds the descriptors open on the path as holdsFile does, then looks in their fdinfo for a lock.
// Only flock() locks count: a record lock set with fcntl() is listed there as POSIX and gives
// false.
bool holdsLockOn(qint64 pid, const QString& path) {
    const QString fdFolder = ProcessTableState::entry(pid, QStringLiteral("fd"));
    const QFileInfoList fds = QDir(fdFolder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QString wanted = QDir::cleanPath(path);
    for (const QFileInfo& fd : fds) {
        if (QDir::cleanPath(fd.symLinkTarget()) != wanted) continue;
        QFile info(ProcessTableState::entry(pid, QStringLiteral("fdinfo/") + fd.fileName()));
        // The descriptor may have been closed since the listing. The search goes on, as another
        // one on the same file may hold the lock.
        if (!info.open(QIODevice::ReadOnly)) continue;
        // "lock:\t1: FLOCK  ADVISORY  WRITE PID dev:inode 0 EOF"
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("lock:") && line.contains(" FLOCK ")) return true;
    }
    return false;
}


namespace ProcessTableState {
constexpr qint64 kMaxMapsBytes = 64LL * 1024 * 1024;
// Whether the process's folder still exists (it ends between the listing and the read).
bool alive(qint64 pid) { return QFileInfo::exists(root() + QLatin1Char('/') + QString::number(pid)); }
}

// Takes the text of a maps file and returns the files mapped with execute permission, without
// duplicates, in the order they first appear. "7f00-7f10 r-xp 0000 08:01 42   /opt/my lib.so"
// gives "r-xp" as field 1 and "/opt/my lib.so" as the path: the rest of the line is taken whole,
// so blanks inside a name survive.
QStringList mappedExecutables(const QByteArray& maps) {
    QStringList out;
    QSet<QString> seen;
    for (const QByteArray& line : maps.split('\n')) {
        // address perms offset dev inode path: the path starts after the fifth field.
        qsizetype at = 0;
        QByteArray perms;
        for (int field = 0; field < 5; ++field) {
            while (at < line.size() && line.at(at) == ' ') ++at;
            const qsizetype start = at;
            while (at < line.size() && line.at(at) != ' ') ++at;
            if (field == 1) perms = line.mid(start, at - start);
        }
        while (at < line.size() && line.at(at) == ' ') ++at;
        // The third permission letter is "x" for executable mappings. A line that ends after the
        // inode has no path and is skipped as well.
        if (perms.size() < 3 || perms.at(2) != 'x' || at >= line.size()) continue;
        const QByteArray path = line.mid(at);
        // Pseudo mappings ([vdso], [stack]) and anonymous ones name no file.
        if (!path.startsWith('/')) continue;
        const QString text = QFile::decodeName(path);
        // One library can have several executable mappings; the set keeps the repeat check quick
        // while the list keeps the order.
        if (seen.contains(text)) continue;
        seen.insert(text);
        out.append(text);
    }
    return out;
}

QList<ProcessInfo> processes() {
    QList<ProcessInfo> out;
    for (const qint64 pid : pids()) {
        ProcessInfo info;
        info.pid = pid;
        QFile comm(ProcessTableState::entry(pid, QStringLiteral("comm")));
        if (comm.open(QIODevice::ReadOnly)) info.comm = QString::fromUtf8(comm.read(256)).trimmed();
        QFile maps(ProcessTableState::entry(pid, QStringLiteral("maps")));
        if (maps.open(QIODevice::ReadOnly)) {
            const QByteArray text = BoundedRead::upTo(maps, ProcessTableState::kMaxMapsBytes);
            const QString exe = QFile::symLinkTarget(ProcessTableState::entry(pid, QStringLiteral("exe")));
            // A kernel thread has an empty map and no executable: it shows as one that cannot be opened.
            if (!text.isEmpty() || !exe.isEmpty()) {
                info.opened = true;
                // The program itself goes first when its link can be read. It is normally among
                // the mappings too, hence the contains() check below.
                if (!exe.isEmpty()) info.modules.append(exe);
                for (const QString& m : mappedExecutables(text))
                    if (!info.modules.contains(m)) info.modules.append(m);
                QFile status(ProcessTableState::entry(pid, QStringLiteral("status")));
                if (status.open(QIODevice::ReadOnly)) {
                    for (const QByteArray& line : BoundedRead::upTo(status, 1024 * 1024).split('\n')) {
                        if (!line.startsWith("VmRSS:")) continue;
                        // "VmRSS:     1234 kB" gives 1234; the unit is dropped.
                        info.residentKb = line.mid(6).simplified().split(' ').value(0).toLongLong();
                        break;
                    }
                }
            }
        }
        // Asked after all the reads, so a process that ended meanwhile is left out instead of
        // showing half-filled. One that is alive but whose map cannot be opened stays in the list
        // with its pid and whatever name was read.
        if (!ProcessTableState::alive(pid)) continue;
        out.append(info);
    }
    return out;
}

}
