/*
 * Opens a file for reading only once a stat has shown it to be regular, then checks the opened
 * descriptor again. The path form reduces its path to a folder descriptor and a name and hands
 * both to the folder form, so the two apply the same checks.
 */
#include "platform/RegularFile.h"
#include "platform/DeepPath.h"
#include "platform/PathText.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

int RegularFile::release() { return std::exchange(m_fd, -1); }

void RegularFile::reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
}

int RegularFile::open(const QString& path, RegularFile& fd, struct stat* st) {
    if (path.isEmpty()) return ENOENT;
    const DeepPath at(PathText::encode(path));
    if (at.dir() == -1) return at.error();
    return openAt(at.dir(), at.name(), fd, st);
}

int RegularFile::openAt(int dirFd, const char* name, RegularFile& fd, struct stat* st) {
    if (!*name) return ENOENT;
    struct stat before {};
    if (::fstatat(dirFd, name, &before, 0) != 0) return errno;
    if (S_ISDIR(before.st_mode)) return EISDIR;
    if (!S_ISREG(before.st_mode)) return EINVAL;
    // O_NONBLOCK keeps this from waiting on a FIFO that took the name after the check; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    fd.reset(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) return errno;
    struct stat after {};
    if (::fstat(fd.get(), &after) != 0) return errno;
    if (!S_ISREG(after.st_mode)) return EINVAL;  // swapped since the check
    if (st) *st = after;
    return 0;
}

qsizetype RegularFile::readAt(int fd, char* buf, qsizetype n, qint64 offset) {
    qsizetype got = 0;
    while (got < n) {
        // A read may bring less than asked, so the loop goes on behind what it has: with n = 100
        // and 60 bytes got, the next call asks for 40 at offset + 60.
        const ssize_t r = ::pread(fd, buf + got, static_cast<size_t>(n - got), offset + got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        got += r;
    }
    return got;
}
