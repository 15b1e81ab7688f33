#include "platform/DeepPath.h"
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

int DeepPath::open(const QByteArray& path, int flags) {
    flags |= O_CLOEXEC;
    if (path.size() < PATH_MAX) return ::open(path.constData(), flags);
    int at = AT_FDCWD;
    qsizetype from = 0;
    auto closeAt = [&at] {
        if (at == AT_FDCWD) return;
        const int saved = errno;
        ::close(at);
        errno = saved;
    };
    while (path.size() - from >= PATH_MAX) {
        // The longest stretch the kernel takes that ends at a folder; a name is never that long.
        const qsizetype cut = path.lastIndexOf('/', from + PATH_MAX - 2);
        if (cut < from) {
            closeAt();
            errno = ENAMETOOLONG;
            return -1;
        }
        const QByteArray stretch = path.mid(from, cut - from + 1);
        const int next = ::openat(at, stretch.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        closeAt();
        if (next < 0) return -1;
        at = next;
        from = cut + 1;
    }
    const int fd = ::openat(at, from < path.size() ? path.constData() + from : ".", flags);
    closeAt();
    return fd;
}
