#pragma once
#include <QString>

// The mark of a running copy of the program for one workspace: a lock file in the workspace
// itself, held with flock for as long as the copy runs, so every copy that works on that folder
// meets it, whatever its runtime folder or the path it reaches the folder by. The system drops
// the lock when the process ends, however it ends, so a file left by a killed copy is simply
// taken over. Where no regular file can be had at that name (a read-only workspace without one,
// a folder or a link put there), the workspace folder itself is locked instead: it is never
// followed through a link nor written.
class InstanceLock {
public:
    explicit InstanceLock(const QString& workspaceFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;  // owns the descriptor that holds the lock
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file of a workspace: the workspace folder, its links resolved where it exists (as
    // the system names an open file), + "/kavrix4.lock".
    static QString lockPath(const QString& workspaceFolder);
    // What is locked when the lock file cannot be: the workspace folder, its links resolved.
    static QString folderLockPath(const QString& workspaceFolder);
    const QString& path() const { return m_path; }
    // The file or folder this lock holds open (empty before the first try).
    const QString& heldPath() const { return m_heldPath; }

    // Takes the lock unless another process holds it; true when this process holds it.
    bool tryAcquire();
    // Retries until the lock is free or the time is up.
    bool acquire(int timeoutMs);
    bool held() const { return m_held; }

private:
    bool open();
    QString m_path;
    QString m_folderPath;
    QString m_heldPath;
    int m_fd = -1;
    bool m_writable = false;
    bool m_held = false;
};
