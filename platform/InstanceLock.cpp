#include "platform/InstanceLock.h"
#include "platform/PathText.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Opens `path` without following a link and keeps it only when it is a regular file; -1 else.
int openRegular(const QByteArray& path, int flags) {
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}
}  // namespace

InstanceLock::InstanceLock(const QString& workspaceFolder)
    : m_path(lockPath(workspaceFolder)), m_folderPath(folderLockPath(workspaceFolder)) {}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}

QString InstanceLock::folderLockPath(const QString& workspaceFolder) {
    const QString real = QFileInfo(workspaceFolder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(workspaceFolder) : real;
}

QString InstanceLock::lockPath(const QString& workspaceFolder) {
    return folderLockPath(workspaceFolder) + QStringLiteral("/kavrix4.lock");
}

bool InstanceLock::open() {
    if (m_fd >= 0) return true;
    QDir().mkpath(m_folderPath);
    const QByteArray file = PathText::encode(m_path);
    m_fd = openRegular(file, O_RDWR | O_CREAT);
    m_writable = m_fd >= 0;
    // flock needs no write access: a lock file on a read-only workspace is locked as it stands.
    if (m_fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) m_fd = openRegular(file, O_RDONLY);
    if (m_fd >= 0) {
        m_heldPath = m_path;
        return true;
    }
    // No regular file to be had at the name: every copy then meets at the folder itself.
    m_fd = ::open(PathText::encode(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return false;
    m_heldPath = m_folderPath;
    return true;
}

bool InstanceLock::tryAcquire() {
    if (m_held) return true;
    if (!open()) return false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
    m_held = true;
    // The process id is written for people who look; nothing reads it back.
    if (m_writable && ::ftruncate(m_fd, 0) == 0) {
        const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
        [[maybe_unused]] const ssize_t n = ::pwrite(m_fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
    }
    return true;
}

bool InstanceLock::acquire(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!tryAcquire()) {
        if (t.elapsed() >= timeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}
