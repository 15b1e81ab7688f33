#pragma once
#include <QList>
#include <QString>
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
}
