#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The system's process table as /proc shows it. The root folder can be replaced, so tests run
// against a fake table of their own.
namespace ProcessTable {
// The folder read as /proc; "/proc" unless a test set another.
QString root();
void setRoot(const QString& folder);

// The ids of the processes, in ascending order.
QList<qint64> pids();
// The real user id of a process (the first number of its "Uid:" line).
std::optional<uint> ownerUid(qint64 pid);
// The file name of a process's executable, without its folder; empty when it cannot be read
// (a process of another user, or one that ended).
QString executableName(qint64 pid);
// Whether one of the process's open files is `path`.
bool holdsFile(qint64 pid, const QString& path);
// Whether the process holds `path` open with an flock taken on it (a folder a process merely
// reads is open too, and names no holder).
bool holdsLockOn(qint64 pid, const QString& path);

// One process as the process list shows it.
struct ProcessInfo {
    qint64 pid = 0;
    // The name the kernel keeps ("comm"); shown for a process whose modules cannot be read.
    QString comm;
    // True when the maps could be read: the modules below are then the process's.
    bool opened = false;
    // The executable, then each further file mapped executable, each once, in map order. A file
    // replaced while it runs keeps the " (deleted)" the kernel adds.
    QStringList modules;
    // The resident set in kilobytes (VmRSS); 0 when unknown.
    qint64 residentKb = 0;
};
// Every process, ids ascending. A process that ends while it is read is left out; one that
// cannot be opened (another user's, a kernel thread) has its id and comm only. Files read are
// bounded, so a huge or hostile map ends that process's modules, never the list.
QList<ProcessInfo> processes();
// The files of the executable mappings of a maps text, in order, each once (the rest of the
// line after its fifth field, blanks inside kept).
QStringList mappedExecutables(const QByteArray& maps);
}
