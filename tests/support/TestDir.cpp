/*
 * Makes, reads and removes entries below one temporary root using system calls on raw byte paths.
 * Relative names pass through bytesPath(), and the makers call makeParent() before creating the
 * entry. Text is decoded just for the returned paths, so names that do not survive decoding still
 * reach the disk unchanged. The destructor walks the tree through folder descriptors.
 */
#include "TestDir.h"
#include "platform/PathText.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestDirParts {

QByteArray withoutLeadingSlash(const QByteArray& name) {
    qsizetype i = 0;
    while (i < name.size() && name.at(i) == '/') ++i;
    return name.mid(i);
}

// Division truncates towards zero, but the nanosecond part must not be negative, so times before
// 1970 borrow a second: -1 ms becomes -1 s and 999000000 ns.
timespec toTimespec(const QDateTime& t) {
    const qint64 ms = t.toMSecsSinceEpoch();
    qint64 secs = ms / 1000;
    qint64 rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --secs;
    }
    return timespec{static_cast<time_t>(secs), static_cast<long>(rest * 1000000)};
}

// Reads errno, so it has to run before another call changes it.
std::string why() { return std::strerror(errno); }

// Removes an entry below an open folder, never leaving the tree: links are removed, not followed;
// folders are made writable and searchable first, so read-only folders go too.
void removeBelow(int parentFd, const char* name) {
    struct stat st {};
    // Looks at the entry itself, so a link to a folder takes the plain unlink branch.
    if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        ::fchmodat(parentFd, name, 0700, 0);
        // O_NOFOLLOW makes the open fail if the name has become a link since it was examined.
        const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            // On success the stream owns `fd` and closedir() closes it; only on failure must it be
            // closed directly.
            if (DIR* d = ::fdopendir(fd)) {
                while (const dirent* e = ::readdir(d)) {
                    // Following these two would recurse into the same folder or climb out to its
                    // parent.
                    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                    removeBelow(::dirfd(d), e->d_name);
                }
                ::closedir(d);
            } else {
                ::close(fd);
            }
        }
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
    } else {
        ::unlinkat(parentFd, name, 0);
    }
}

}
using namespace TestDirParts;

TestDir::Name::Name(const QString& text) : m_bytes(PathText::encode(text)) {}

TestDir::TestDir(const QString& parent) {
    const QString base = parent.isEmpty() ? QDir::tempPath() : parent;
    // mkdtemp() writes the chosen name over the X's in this buffer. `m_root` is set only on
    // success and stays empty otherwise, which isValid() reports and the destructor uses to skip
    // removal.
    QByteArray pattern = PathText::encode(base) + "/kavrix-test-XXXXXX";
    if (::mkdtemp(pattern.data())) m_root = pattern;
    else ADD_FAILURE() << "no test folder in " << base.toStdString() << ": " << why();
}

TestDir::~TestDir() {
    if (!m_root.isEmpty()) removeBelow(AT_FDCWD, m_root.constData());
}

QString TestDir::path() const { return PathText::decode(m_root); }

QByteArray TestDir::bytesPath(const Name& relative) const {
    const QByteArray rel = withoutLeadingSlash(relative.bytes());
    // An empty name, or one of slashes alone, means the root itself.
    return rel.isEmpty() ? m_root : m_root + '/' + rel;
}

QString TestDir::path(const Name& relative) const { return PathText::decode(bytesPath(relative)); }

void TestDir::makeParent(const QByteArray& full) const {
    const qsizetype slash = full.lastIndexOf('/');
    // A last slash at the root's own length is the one right after the root, so there is no parent
    // to make.
    if (slash <= m_root.size()) return;
    // Folder by folder, so a parent whose name is no valid UTF-8 is made as its bytes say.
    for (qsizetype at = full.indexOf('/', m_root.size() + 1); at >= 0 && at <= slash; at = full.indexOf('/', at + 1)) {
        // With root "/tmp/t" and full "/tmp/t/a/b/c" this makes "/tmp/t/a", then "/tmp/t/a/b". A
        // folder that already exists is no failure.
        const QByteArray part = full.left(at);
        if (::mkdir(part.constData(), 0755) != 0 && errno != EEXIST) {
            ADD_FAILURE() << "cannot make folder " << part.constData() << ": " << why();
            return;
        }
    }
}

QString TestDir::folder(const Name& relative) const {
    const QByteArray full = bytesPath(relative);
    // The added slash makes the last name count as a parent, so the folder itself is created along
    // with those above it.
    makeParent(full + '/');
    return PathText::decode(full);
}

QString TestDir::file(const Name& relative, const QByteArray& bytes, const QDateTime& modified, const QDateTime& accessed) const {
    const QByteArray full = bytesPath(relative);
    makeParent(full);
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ADD_FAILURE() << "cannot make file " << full.constData() << ": " << why();
        return PathText::decode(full);
    }
    qsizetype done = 0;
    // write() may take fewer bytes than offered, so it continues from what was done; an
    // interrupted call is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ADD_FAILURE() << "cannot write " << full.constData() << ": " << why();
            break;
        }
        done += n;
    }
    ::close(fd);
    // Comes after the last write, which would otherwise set the modification time anew.
    if (modified.isValid() || accessed.isValid()) times(relative, modified, accessed);
    return PathText::decode(full);
}

void TestDir::times(const Name& relative, const QDateTime& modified, const QDateTime& accessed) const {
    const QByteArray full = bytesPath(relative);
    // Index 0 is the access time, index 1 the write time. UTIME_OMIT leaves a time alone, so
    // giving just `accessed` keeps the write time.
    timespec t[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (modified.isValid()) t[0] = t[1] = toTimespec(modified);
    if (accessed.isValid()) t[0] = toTimespec(accessed);
    if (::utimensat(AT_FDCWD, full.constData(), t, AT_SYMLINK_NOFOLLOW) != 0)
        ADD_FAILURE() << "cannot set the times of " << full.constData() << ": " << why();
}

QString TestDir::hardLink(const Name& existing, const Name& relative) const {
    const QByteArray full = bytesPath(relative);
    makeParent(full);
    if (::link(bytesPath(existing).constData(), full.constData()) != 0)
        ADD_FAILURE() << "cannot link " << full.constData() << ": " << why();
    return PathText::decode(full);
}

QString TestDir::symLink(const QByteArray& target, const Name& relative) const {
    const QByteArray full = bytesPath(relative);
    makeParent(full);
    // The target is not checked, so dangling links can be made on purpose.
    if (::symlink(target.constData(), full.constData()) != 0)
        ADD_FAILURE() << "cannot make symbolic link " << full.constData() << ": " << why();
    return PathText::decode(full);
}

QString TestDir::fifo(const Name& relative) const {
    const QByteArray full = bytesPath(relative);
    makeParent(full);
    if (::mkfifo(full.constData(), 0644) != 0) ADD_FAILURE() << "cannot make FIFO " << full.constData() << ": " << why();
    return PathText::decode(full);
}

QByteArray TestDir::read(const Name& relative) const {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang the test; this way it reads
    // as empty.
    const int fd = ::open(bytesPath(relative).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return QByteArray();
    QByteArray out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, n);
    }
    ::close(fd);
    return out;
}

bool TestDir::exists(const Name& relative) const {
    struct stat st {};
    return ::fstatat(AT_FDCWD, bytesPath(relative).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}
