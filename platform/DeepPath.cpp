#include "platform/DeepPath.h"
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Closes a descriptor other than AT_FDCWD, keeping errno for the caller.
void closeKeepingErrno(int fd) {
    if (fd < 0) return;
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// The folder holding the part of `path` from `from` on, opened a stretch at a time so that no
// lookup takes PATH_MAX bytes or more; AT_FDCWD when the whole path is short; -1 with errno set.
int openStretches(const QByteArray& path, qsizetype& from) {
    int at = AT_FDCWD;
    from = 0;
    while (path.size() - from >= PATH_MAX) {
        // The longest stretch the kernel takes that ends at a folder; a name is never that long.
        const qsizetype cut = path.lastIndexOf('/', from + PATH_MAX - 2);
        if (cut < from) {
            closeKeepingErrno(at);
            errno = ENAMETOOLONG;
            return -1;
        }
        const QByteArray stretch = path.mid(from, cut - from + 1);
        const int next = ::openat(at, stretch.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        closeKeepingErrno(at);
        if (next < 0) return -1;
        at = next;
        from = cut + 1;
    }
    return at;
}

}  // namespace

DeepPath::DeepPath(const QByteArray& path) {
    qsizetype from = 0;
    m_dir = openStretches(path, from);
    if (m_dir == -1) m_error = errno;
    m_name = from < path.size() ? path.mid(from) : QByteArray(".");
}

DeepPath::~DeepPath() { closeKeepingErrno(m_dir); }

int DeepPath::open(const QByteArray& path, int flags) {
    const DeepPath at(path);
    if (at.dir() == -1) {
        errno = at.error();
        return -1;
    }
    return ::openat(at.dir(), at.name(), flags | O_CLOEXEC);
}

int DeepPath::lstat(const QByteArray& path, struct stat* st) {
    const DeepPath at(path);
    if (at.dir() == -1) {
        errno = at.error();
        return -1;
    }
    return ::fstatat(at.dir(), at.name(), st, AT_SYMLINK_NOFOLLOW);
}
