#include "platform/FileTransfer.h"
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileTransferDetail {
ssize_t realCopyChunk(int in, int out, size_t length) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, length, 0);
    if (n >= 0) return n;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return -1;
    // The file systems cannot share the work: plain reads and writes.
    static thread_local std::vector<char> buffer(1 << 20);
    const ssize_t got = ::read(in, buffer.data(), std::min(length, buffer.size()));
    if (got <= 0) return got;
    ssize_t done = 0;
    while (done < got) {
        const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
        if (w < 0) return -1;
        done += w;
    }
    return got;
}

FileTransfer::Calls& ftActive() {
    static FileTransfer::Calls calls = FileTransfer::realCalls();
    return calls;
}

// Owns one descriptor; copying it would close it twice.
class FtFd {
public:
    explicit FtFd(int fd = -1) : m_fd(fd) {}
    ~FtFd() { reset(); }
    FtFd(const FtFd&) = delete;
    FtFd& operator=(const FtFd&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

QByteArray ftFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray ftNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

int ftSyncFolder(const QByteArray& folder) {
    FtFd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return errno;
    if (ftActive().fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

// Syncs the folder of `target` now, or leaves it to the guard's batch.
int ftSyncFolderOf(const QByteArray& target, const FileTransfer::CopyGuard* guard) {
    if (guard && guard->batch) {
        guard->batch->addFolder(ftFolderOf(target));
        return 0;
    }
    return ftSyncFolder(ftFolderOf(target));
}

// A free name beside `target`, created exclusively; the descriptor, or -1 with the errno.
int ftCreateTemporary(const QByteArray& target, QByteArray& temp, mode_t mode) {
    const QByteArray base = ftFolderOf(target) + "/.kavrix-part-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = base + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ftActive().create(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The process's file mode creation mask, read once (reading it means setting it back).
mode_t ftUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mode_t(mask);
}

// The mode a new file is created with when that mode survives the mask as it is, so no
// fchmod is needed afterwards; 0600 (and an fchmod later) otherwise.
mode_t ftCreateMode(const struct stat& src, bool* exact) {
    const mode_t wanted = src.st_mode & 07777;
    *exact = (wanted & 07000) == 0 && (wanted & ftUmask()) == 0;
    return *exact ? wanted : 0600;
}

// Writes the whole content, then the source's mode (unless the file was created with it) and
// times (a file system that cannot hold them, such as vfat, is no failure); `durable` syncs
// the file and checks the size the file system holds.
int ftWriteContent(int in, int out, const struct stat& src, bool durable, bool modeSet = false, bool syncLater = false) {
    off_t left = src.st_size;
    while (left > 0) {
        const ssize_t n = ftActive().copyChunk(in, out, static_cast<size_t>(std::min<off_t>(left, off_t(1) << 30)));
        if (n < 0) return errno ? errno : EIO;
        if (n == 0) return EIO;  // the source ended early: it changed under the copy
        left -= n;
    }
    if (!modeSet) (void)::fchmod(out, src.st_mode & 07777);
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    (void)::futimens(out, times);
    if (!durable) return 0;  // every byte of the source's size was written just above
    if (syncLater) (void)::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);  // the batch's sync finds it written
    else if (ftActive().fsync(out) != 0) return errno ? errno : EIO;
    struct stat written {};
    if (::fstat(out, &written) != 0) return errno;
    if (written.st_size != src.st_size) return EIO;
    return 0;
}

int ftCopyLink(const QByteArray& source, const QByteArray& target, bool replace) {
    QByteArray link(4096, '\0');
    const ssize_t n = ::readlink(source.constData(), link.data(), static_cast<size_t>(link.size()));
    if (n < 0) return errno;
    if (n >= link.size()) return ENAMETOOLONG;
    link.truncate(n);
    if (!replace) return ::symlink(link.constData(), target.constData()) == 0 ? 0 : errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = ftFolderOf(target) + "/.kavrix-link-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (::symlink(link.constData(), temp.constData()) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (ftActive().renameReplace(temp.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            return err;
        }
        return 0;
    }
    return EEXIST;
}

bool ftSameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The copy behind copy() and the cross-device move.
int ftCopyFile(const QByteArray& source, const QByteArray& target, bool replace, bool durable, struct stat* copied,
               const FileTransfer::CopyGuard* guard = nullptr, const struct stat* known = nullptr) {
    struct stat src {};
    if (known) src = *known;
    else if (::lstat(source.constData(), &src) != 0) return errno;
    // Without replace the exclusive create refuses any existing entry, the source itself too.
    if (replace) {
        struct stat there {};
        if (::lstat(target.constData(), &there) == 0 && ftSameEntry(src, there)) return EEXIST;  // never written over
    }
    if (S_ISLNK(src.st_mode)) {
        if (copied) *copied = src;
        const int err = ftCopyLink(source, target, replace);
        if (err == 0 && durable) return ftSyncFolderOf(target, guard);
        return err;
    }
    if (!S_ISREG(src.st_mode)) return FileTransfer::kNotAFile;
    // Non-blocking: a FIFO put in the source's place since it was looked at must not hang the open.
    FtFd in(::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!in) return errno;
    const struct stat seen = src;
    if (::fstat(in.get(), &src) != 0) return errno;
    if (!S_ISREG(src.st_mode)) return FileTransfer::kNotAFile;
    if (known && !ftSameEntry(src, seen)) return FileTransfer::kTargetChanged;  // another file took the name
    if (copied) *copied = src;

    if (!replace) {
        bool modeSet = false;
        const mode_t mode = ftCreateMode(src, &modeSet);
        FtFd out(ftActive().create(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (!out) return errno;
        const bool later = guard && guard->batch;
        int err = ftWriteContent(in.get(), out.get(), src, durable, modeSet, later);
        if (err == 0 && ::close(out.release()) != 0) err = errno;
        if (err == 0 && durable && later) guard->batch->addFile(target);
        if (err == 0 && durable) err = ftSyncFolderOf(target, guard);
        if (err != 0) {
            out.reset();
            ::unlink(target.constData());  // made exclusively by this copy: nobody else's file
            return err;
        }
        return 0;
    }
    QByteArray temp;
    FtFd out(ftCreateTemporary(target, temp, 0600));
    if (!out) return errno;
    int err = ftWriteContent(in.get(), out.get(), src, durable);
    if (err == 0 && ::close(out.release()) != 0) err = errno;
    if (err == 0 && guard && guard->checkTarget) {
        // The last look before the target is replaced: a file changed meanwhile is kept.
        struct stat now {};
        if (::lstat(target.constData(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_size != guard->targetSize ||
            now.st_mtim.tv_sec != guard->targetWriteSeconds)
            err = FileTransfer::kTargetChanged;
    }
    if (err == 0 && ftActive().renameReplace(temp.constData(), target.constData()) != 0) err = errno ? errno : EIO;
    if (err != 0) {
        out.reset();
        ::unlink(temp.constData());
        return err;
    }
    if (durable) return ftSyncFolderOf(target, guard);
    return 0;
}

// Removes `name` of `folder` when it is still the entry `expected` (when given).
int ftUnlinkEntry(const QByteArray& path, const struct stat* expected, bool refuseReadOnly) {
    FtFd dir(::open(ftFolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return errno;
    const QByteArray name = ftNameOf(path);
    struct stat now {};
    if (::fstatat(dir.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (S_ISDIR(now.st_mode)) return EISDIR;
    if (expected && (!ftSameEntry(now, *expected) || now.st_size != expected->st_size)) return EBUSY;
    if (refuseReadOnly && S_ISREG(now.st_mode) && !(now.st_mode & S_IWUSR)) return EACCES;
    if (ftActive().unlinkAt(dir.get(), name.constData()) != 0) return errno ? errno : EIO;
    return 0;
}

// True when the folder open as `dir` holds folders only, none of them a mount point.
bool ftOnlyFolders(int dir, dev_t device) {
    const int fd = ::dup(dir);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    ::rewinddir(d);  // the duplicate shares its position with `dir`
    bool ok = true;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        FtFd sub(::openat(dir, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (!sub || ::fstat(sub.get(), &st) != 0 || st.st_dev != device || !ftOnlyFolders(sub.get(), device)) {
            ok = false;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

int ftRemoveFolders(int dir) {
    const int fd = ::dup(dir);
    if (fd < 0) return errno;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return errno;
    }
    ::rewinddir(d);
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        names.emplace_back(n);
    }
    ::closedir(d);
    for (const QByteArray& n : names) {
        FtFd sub(::openat(dir, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub) return errno;
        if (const int err = ftRemoveFolders(sub.get())) return err;
        if (::unlinkat(dir, n.constData(), AT_REMOVEDIR) != 0) return errno;
    }
    return 0;
}
}  // namespace FileTransferDetail
using namespace FileTransferDetail;

FileTransfer::Calls FileTransfer::realCalls() {
    Calls c;
    c.create = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    c.copyChunk = realCopyChunk;
    c.fsync = [](int fd) { return ::fsync(fd); };
    c.renameNoReplace = [](const char* from, const char* to) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); };
    c.renameReplace = [](const char* from, const char* to) { return ::rename(from, to); };
    c.unlinkAt = [](int dir, const char* name) { return ::unlinkat(dir, name, 0); };
    return c;
}

FileTransfer::ScopedCalls::ScopedCalls(Calls calls) : m_previous(ftActive()) {
    Calls real = realCalls();
    Calls& a = ftActive();
    a.create = calls.create ? calls.create : real.create;
    a.copyChunk = calls.copyChunk ? calls.copyChunk : real.copyChunk;
    a.fsync = calls.fsync ? calls.fsync : real.fsync;
    a.renameNoReplace = calls.renameNoReplace ? calls.renameNoReplace : real.renameNoReplace;
    a.renameReplace = calls.renameReplace ? calls.renameReplace : real.renameReplace;
    a.unlinkAt = calls.unlinkAt ? calls.unlinkAt : real.unlinkAt;
}

FileTransfer::ScopedCalls::~ScopedCalls() { ftActive() = m_previous; }

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace) {
    return ftCopyFile(source, target, replace, false, nullptr);
}

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace, const struct stat& sourceEntry) {
    return ftCopyFile(source, target, replace, false, nullptr, nullptr, &sourceEntry);
}

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace, const CopyGuard& guard) {
    return ftCopyFile(source, target, replace, guard.durable, nullptr, &guard);
}

void FileTransfer::SyncBatch::addFolder(const QByteArray& folder) {
    // Copies come folder by folder: a folder met before is most often the last one.
    if (std::find(m_folders.rbegin(), m_folders.rend(), folder) == m_folders.rend()) m_folders.push_back(folder);
}

void FileTransfer::SyncBatch::sync(const std::function<void(const QByteArray& file, int err)>& failed) {
    for (const QByteArray& file : m_files) {
        FtFd fd(::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        const int err = !fd ? errno : ftActive().fsync(fd.get()) != 0 ? (errno ? errno : EIO) : 0;
        if (err == 0) continue;
        // As any failed copy to a free name: the file it made goes, unless another took its name.
        struct stat made {}, there {};
        if (fd && ::fstat(fd.get(), &made) == 0 && ::lstat(file.constData(), &there) == 0 && ftSameEntry(made, there))
            ::unlink(file.constData());
        if (failed) failed(file, err);
    }
    for (const QByteArray& folder : m_folders) (void)ftSyncFolder(folder);
    m_files.clear();
    m_folders.clear();
}

int FileTransfer::move(const QByteArray& source, const QByteArray& target, bool replace, MoveResult& result) {
    result = MoveResult{};
    struct stat src {};
    if (::lstat(source.constData(), &src) != 0) return errno;
    if (!S_ISREG(src.st_mode) && !S_ISLNK(src.st_mode)) return kNotAFile;
    struct stat there {};
    const bool exists = ::lstat(target.constData(), &there) == 0;
    if (exists && (ftSameEntry(src, there) || !replace)) return EEXIST;
    const bool readOnly = S_ISREG(src.st_mode) && !(src.st_mode & S_IWUSR);
    if (!readOnly) {
        const int r = replace ? ftActive().renameReplace(source.constData(), target.constData())
                              : ftActive().renameNoReplace(source.constData(), target.constData());
        if (r == 0) {
            result.targetWritten = result.sourceRemoved = true;
            return 0;
        }
        if (errno != EXDEV) return errno ? errno : EIO;
    }
    // Across file systems (or a read-only source): a durable copy, and only then the source goes.
    struct stat copied {};
    if (const int err = ftCopyFile(source, target, replace, true, &copied)) return err;
    result.targetWritten = true;
    if (readOnly) return EACCES;
    if (const int err = ftUnlinkEntry(source, &copied, true)) return err;
    result.sourceRemoved = true;
    return 0;
}

int FileTransfer::removeFile(const QByteArray& path, bool readOnlyToo) { return ftUnlinkEntry(path, nullptr, !readOnlyToo); }

int FileTransfer::removeEmptyTree(const QByteArray& folder) {
    QByteArray path = folder;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    if (path == "/" || path.isEmpty()) return EBUSY;
    FtFd dir(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) return errno;
    struct stat st {}, parent {};
    if (::fstat(dir.get(), &st) != 0) return errno;
    FtFd up(::open(ftFolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!up || ::fstat(up.get(), &parent) != 0) return errno;
    if (parent.st_dev != st.st_dev) return EBUSY;  // a mount point stays
    if (!ftOnlyFolders(dir.get(), st.st_dev)) return ENOTEMPTY;
    if (const int err = ftRemoveFolders(dir.get())) return err;
    dir.reset();
    if (::unlinkat(up.get(), ftNameOf(path).constData(), AT_REMOVEDIR) != 0) return errno;
    return 0;
}

int FileTransfer::makeFolder(const QByteArray& folder) {
    if (folder.isEmpty()) return ENOENT;
    // Most folders of a run lack only their last level: one call then, the walk only when needed.
    if (::mkdir(folder.constData(), 0777) == 0) return 0;
    if (errno == EEXIST) {
        struct stat st {};
        if (::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    }
    QByteArray path;
    const QList<QByteArray> parts = folder.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) path += '/';
        path += parts[i];
        if (parts[i].isEmpty()) continue;
        if (::mkdir(path.constData(), 0777) == 0) continue;
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return err == EEXIST ? ENOTDIR : err;
    }
    return 0;
}

int FileTransfer::giveNewFileMode(const QByteArray& path) {
    return ::chmod(path.constData(), 0666 & ~ftUmask()) == 0 ? 0 : errno;
}
