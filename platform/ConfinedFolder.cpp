/*
 * Walks down with one open descriptor at a time: each step opens the next folder relative to the
 * current one, then closes the current one. The constructor ends with either m_fd open or m_error
 * set.
 */
#include "platform/ConfinedFolder.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ConfinedFolder::ConfinedFolder(const QByteArray& target, const QList<QByteArray>& names) {
    int dir = ::open(target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        m_error = errno;
        return;
    }
    for (const QByteArray& name : names) {
        // O_NOFOLLOW guards just the last component, so a name holding "/" could pass through a
        // link unnoticed.
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
            ::close(dir);
            m_error = EPERM;
            return;
        }
        int next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) {
            // EEXIST is let through: another process may have made the name meanwhile, and the
            // second openat still refuses a link or file.
            if (::mkdirat(dir, name.constData(), 0755) != 0 && errno != EEXIST) {
                m_error = errno;
                ::close(dir);
                return;
            }
            next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // A link (ELOOP) or a file (ENOTDIR) where a folder must be: refused.
            m_error = errno == ELOOP || errno == ENOTDIR ? EPERM : errno;
            ::close(dir);
            return;
        }
        ::close(dir);
        dir = next;
    }
    m_fd = dir;
}

ConfinedFolder::~ConfinedFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

int ConfinedFolder::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}
