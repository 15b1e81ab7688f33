#include "platform/InstanceLock.h"
#include "platform/PathText.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString& workspaceFolder) : m_path(lockPath(workspaceFolder)) {}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}

QString InstanceLock::lockPath(const QString& workspaceFolder) {
    const QString real = QFileInfo(workspaceFolder).canonicalFilePath();
    return (real.isEmpty() ? QDir::cleanPath(workspaceFolder) : real) + QStringLiteral("/kavrix4.lock");
}

bool InstanceLock::open() {
    if (m_fd >= 0) return true;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;
    m_fd = ::open(PathText::encode(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return m_fd >= 0;
}

bool InstanceLock::tryAcquire() {
    if (m_held) return true;
    if (!open()) return false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
    m_held = true;
    // The process id is written for people who look; nothing reads it back.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::ftruncate(m_fd, 0) == 0) {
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
