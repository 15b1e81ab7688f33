/*
 * Opens folders as bare descriptors and reads them through direct Linux system calls. The three
 * open functions share one pattern: retry while a signal interrupts, record errno or 0 for this
 * thread, and wrap the result, so a failed open yields a reader that is not open. Listing,
 * identity, stamp and entry look-ups then work from the descriptor, so renaming the folder
 * meanwhile does not redirect them.
 */
#include "platform/DirReader.h"
#include "platform/FileSystemScope.h"
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Per thread: the folder tree reads folders in workers while walks open their own.
thread_local int g_lastOpenError = 0;

// The record getdents64 fills; glibc declares no type for it.
struct LinuxDirent64 {
    quint64 d_ino;
    qint64 d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}

DirReader::~DirReader() { close(); }

DirReader& DirReader::operator=(DirReader&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far must be closed first, since overwriting m_fd would leak it.
        close();
        m_fd = other.m_fd;
        // Otherwise both destructors would close the same number, which may by then belong to
        // another open file.
        other.m_fd = -1;
    }
    return *this;
}

int DirReader::lastError() { return g_lastOpenError; }

DirReader DirReader::open(const QByteArray& path, bool followLastLink) {
    int fd;
    do {
        fd = ::open(path.constData(), kOpenFlags | (followLastLink ? 0 : O_NOFOLLOW));
    } while (fd < 0 && errno == EINTR);
    g_lastOpenError = fd < 0 ? errno : 0;
    return DirReader(fd);
}

DirReader DirReader::openAt(int dirFd, const char* name) {
    int fd;
    do {
        fd = ::openat(dirFd, name, kOpenFlags | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    g_lastOpenError = fd < 0 ? errno : 0;
    return DirReader(fd);
}

DirReader DirReader::openBeneath(int rootFd, const char* relative) {
    // The zeroed struct matters: openat2 fails with EINVAL when mode is non-zero and no file is
    // being created.
    open_how how{};
    how.flags = kOpenFlags | O_NOFOLLOW;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    long fd;
    do {
        fd = ::syscall(SYS_openat2, rootFd, relative, &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    g_lastOpenError = fd < 0 ? errno : 0;
    return DirReader(static_cast<int>(fd));
}

void DirReader::close() {
    if (m_fd >= 0) ::close(m_fd);
    // Makes a second close harmless, as when the destructor follows an explicit call.
    m_fd = -1;
}

bool DirReader::readAll(std::vector<char>& names, std::vector<Entry>& entries) {
    if (m_fd < 0) return false;
    alignas(LinuxDirent64) char buffer[32768];
    for (;;) {
        // One call returns many records, and 0 marks the end. The position belongs to the
        // descriptor, so a second listing would start where the first stopped.
        const long n = ::syscall(SYS_getdents64, m_fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (long pos = 0; pos < n;) {
            const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer + pos);
            // Must advance before the skip below, or "." would be looked at forever.
            pos += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            const size_t len = std::strlen(name);
            Entry e;
            // An offset rather than a pointer, because the buffer moves as it grows. Starting
            // empty, "ab" gets offset 0 and takes 3 bytes with its NUL, so the next name gets 3.
            e.nameOffset = static_cast<quint32>(names.size());
            e.nameLength = static_cast<quint32>(len);
            e.type = d->d_type;
            names.insert(names.end(), name, name + len + 1);
            entries.push_back(e);
        }
    }
}

bool DirReader::identity(quint64& device, quint64& inode, quint32& devMajor, quint32& devMinor) const {
    struct statx st {};
    // The empty name with AT_EMPTY_PATH makes statx describe the open folder itself.
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH | AT_NO_AUTOMOUNT, STATX_INO, &st) != 0) return false;
    devMajor = st.stx_dev_major;
    devMinor = st.stx_dev_minor;
    device = FileSystemScope::deviceOf(st);
    inode = st.stx_ino;
    return true;
}

bool DirReader::stamp(Stamp& out) const {
    struct statx st {};
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH | AT_NO_AUTOMOUNT, STATX_INO | STATX_MTIME | STATX_CTIME, &st) != 0)
        return false;
    out.major = st.stx_dev_major;
    out.minor = st.stx_dev_minor;
    out.device = FileSystemScope::deviceOf(st);
    out.inode = st.stx_ino;
    out.modifiedNs = qint64(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    out.changedNs = qint64(st.stx_ctime.tv_sec) * 1000000000 + st.stx_ctime.tv_nsec;
    return true;
}

// Pass a relative name: an absolute one makes statx ignore the folder.
bool DirReader::statAt(const char* name, unsigned int mask, struct statx& out) const {
    return ::statx(m_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &out) == 0;
}
