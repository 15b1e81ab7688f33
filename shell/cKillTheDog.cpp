/*
 * Walks the process table for another process with this one's executable name, user and workspace
 * lock, and has ProcessControl end the first that passes all three tests.
 */
#include "shell/cKillTheDog.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessControl.h"
#include "platform/ProcessTable.h"
#include <QCoreApplication>
#include <unistd.h>

cKillTheDog::cKillTheDog() : cObject(QStringLiteral("cKillTheDog")) {}

cKillTheDog::~cKillTheDog() = default;

QString cKillTheDog::executable() { return ProcessTable::executableName(QCoreApplication::applicationPid()); }

qint32 cKillTheDog::KillProcess() {
    traceLine(className() + QStringLiteral("KillProcess"));
    const QString sought = executable();
    const qint64 own = QCoreApplication::applicationPid();
    // An empty own name would equal that of any process whose name also reads as empty, so the
    // scan is not started.
    if (sought.isEmpty()) return 0;
    const uint user = ::getuid();
    const QString lock = InstanceLock::lockPath(AppState::workspaceFolder);
    const QString folderLock = InstanceLock::folderLockPath(AppState::workspaceFolder);
    const QList<qint64> pids = ProcessTable::pids();
    for (const qint64 pid : pids) {
        if (ProcessTable::executableName(pid) != sought || pid == own) continue;
        if (ProcessTable::ownerUid(pid) != user) continue;
        // A copy that could not have the lock file locks the workspace folder itself.
        if (!ProcessTable::holdsFile(pid, lock) && !ProcessTable::holdsLockOn(pid, folderLock)) continue;
        // The scan ends at this match whatever the outcome. A match that endProcess could not end
        // also gives 0, so 0 does not prove that no other copy runs.
        return ProcessControl::instance().endProcess(pid, kGraceMs) ? 1 : 0;
    }
    return 0;
}
