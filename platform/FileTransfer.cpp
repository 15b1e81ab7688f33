#include "platform/FileTransfer.h"
#include "platform/FileSystemScope.h"
#include "platform/ReadLease.h"
#include "platform/UniqueFd.h"
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace FileTransferDetail {
// The replacements installed by tests; an empty member means the usual call.
FileTransfer::Calls& ftOverrides() {
    static FileTransfer::Calls calls;
    return calls;
}

// What this thread's copies ask between their parts (see BetweenParts); empty for nothing.
std::function<bool()>& ftBetween() {
    thread_local std::function<bool()> between;
    return between;
}

// The calls in force: a replacement, else the new-file calls (for the move's own renames and
// unlink, the system's).
FileTransfer::Calls ftCurrent() {
    const FileTransfer::Calls& o = ftOverrides();
    const AtomicFile::Calls& shared = AtomicFile::calls();
    FileTransfer::Calls c;
    c.create = o.create ? o.create : shared.create;
    c.copyChunk = o.copyChunk ? o.copyChunk : shared.copyChunk;
    c.fsync = o.fsync ? o.fsync : shared.fsync;
    c.renameReplace = o.renameReplace ? o.renameReplace : shared.renameReplace;
    c.renameNoReplace = o.renameNoReplace ? o.renameNoReplace : FileTransfer::realCalls().renameNoReplace;
    c.unlinkAt = o.unlinkAt ? o.unlinkAt : shared.unlinkAt;
    return c;
}

// What a copy's new file calls: the replacements of this layer where there are any.
const AtomicFile::Calls& ftFileCalls() {
    static const AtomicFile::Calls calls = [] {
        AtomicFile::Calls c;
        c.create = [](int dir, const char* path, int flags, mode_t mode) {
            const auto& o = ftOverrides();
            return o.create ? o.create(dir, path, flags, mode) : AtomicFile::calls().create(dir, path, flags, mode);
        };
        c.write = [](int fd, const char* data, size_t size) { return AtomicFile::calls().write(fd, data, size); };
        c.copyChunk = [](int in, int out, size_t length) {
            const auto& o = ftOverrides();
            return o.copyChunk ? o.copyChunk(in, out, length) : AtomicFile::calls().copyChunk(in, out, length);
        };
        c.fsync = [](int fd) {
            const auto& o = ftOverrides();
            return o.fsync ? o.fsync(fd) : AtomicFile::calls().fsync(fd);
        };
        c.renameNoReplace = [](const char* from, const char* to) { return AtomicFile::calls().renameNoReplace(from, to); };
        c.renameReplace = [](const char* from, const char* to) {
            const auto& o = ftOverrides();
            return o.renameReplace ? o.renameReplace(from, to) : AtomicFile::calls().renameReplace(from, to);
        };
        c.unlinkAt = [](int dir, const char* name) { return AtomicFile::calls().unlinkAt(dir, name); };
        c.linkAt = [](int fd, int dir, const char* to) { return AtomicFile::calls().linkAt(fd, dir, to); };
        return c;
    }();
    return calls;
}

QByteArray ftFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray ftNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

int ftSyncFolder(const QByteArray& folder) {
    UniqueFd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return errno;
    if (ftFileCalls().fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

int ftCopyLink(int sourceDir, const char* sourceAt, const QByteArray& target, bool replace, int targetDir, const char* targetAt) {
    QByteArray link(4096, '\0');
    const ssize_t n = ::readlinkat(sourceDir, sourceAt, link.data(), static_cast<size_t>(link.size()));
    if (n < 0) return errno;
    if (n >= link.size()) return ENAMETOOLONG;
    link.truncate(n);
    if (!replace) return ::symlinkat(link.constData(), targetDir, targetAt) == 0 ? 0 : errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = ftFolderOf(target) + '/' + AtomicFile::kPrefix + QByteArray::number(::getpid()) + '-' +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        if (::symlink(link.constData(), temp.constData()) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (ftFileCalls().renameReplace(temp.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(temp.constData());
            return err;
        }
        return 0;
    }
    return EEXIST;
}

bool ftSameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// openSource: the entry `name` of `folder` opened for reading when it is a regular file (the
// one `seen`, when given).
int ftOpenSource(int folder, const char* name, const struct stat* seen, UniqueFd& fd, struct stat& opened) {
    // The entry is taken by its path alone, which opens nothing (a FIFO or a device put in the
    // source's place since it was looked at is not opened), and checked; then that very file is
    // opened for reading through its descriptor (the magic link is followed, so no O_NOFOLLOW).
    const auto& hook = ftOverrides().openEntry;
    constexpr int kEntry = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    const UniqueFd entry(hook ? hook(folder, name, kEntry) : ::openat(folder, name, kEntry));
    if (!entry) return errno;
    if (::fstat(entry.get(), &opened) != 0) return errno;
    if (!S_ISREG(opened.st_mode)) return FileTransfer::kNotAFile;
    if (seen && !ftSameEntry(opened, *seen)) return FileTransfer::kTargetChanged;  // another file took the name
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", entry.get());
    UniqueFd file(::open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!file) return errno;
    struct stat now {};
    if (::fstat(file.get(), &now) != 0) return errno;
    if (!S_ISREG(now.st_mode) || !ftSameEntry(now, opened)) return FileTransfer::kTargetChanged;
    opened = now;
    fd = std::move(file);
    return 0;
}

// The name of `path` relative to `folder`: its last part when the folder is held open, else the
// whole path.
const char* ftNameIn(int folder, const QByteArray& path) { return folder == AT_FDCWD ? path.constData() : AtomicFile::nameOf(path); }

// The source of a move's copy, held open under a read lease from before its first byte is read
// until the move has decided on it.
struct ftLeasedSource {
    UniqueFd fd;
    std::optional<ReadLease> lease;  // given back before the descriptor closes
    bool writerSeen() const { return lease && lease->writerSeen(); }
};

// The copy behind copy() and the cross-device move. `sourceDir`, `targetDir`: the folders of the
// source and the target held open by the caller, else AT_FDCWD; `open`: descriptors passed both
// ways (the source is the entry `known`); `leased`: the source is read under a read lease and
// handed over open.
int ftCopyFile(const QByteArray& source, const QByteArray& target, bool replace, bool durable, struct stat* copied,
               const FileTransfer::CopyGuard* guard = nullptr, const struct stat* known = nullptr, int targetDir = AT_FDCWD,
               int sourceDir = AT_FDCWD, FileTransfer::OpenFiles* open = nullptr, ftLeasedSource* leased = nullptr) {
    const char* targetAt = ftNameIn(targetDir, target);
    const char* sourceAt = ftNameIn(sourceDir, source);
    struct stat src {};
    if (known) src = *known;
    else if (::fstatat(sourceDir, sourceAt, &src, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    // Without replace an existing entry refuses the copy when it takes its name, the source
    // itself too.
    if (replace) {
        struct stat there {};
        if (::fstatat(targetDir, targetAt, &there, AT_SYMLINK_NOFOLLOW) == 0 && ftSameEntry(src, there)) return EEXIST;  // never written over
    }
    if (S_ISLNK(src.st_mode)) {
        if (copied) *copied = src;
        const int err = ftCopyLink(sourceDir, sourceAt, target, replace, targetDir, targetAt);
        if (err == 0 && durable) return ftSyncFolder(ftFolderOf(target));
        return err;
    }
    if (!S_ISREG(src.st_mode)) return FileTransfer::kNotAFile;
    int sourceOpen = open ? open->source : -1;
    UniqueFd own;
    if (sourceOpen < 0) {
        const struct stat seen = src;
        if (const int err = FileTransfer::openSource(sourceDir, sourceAt, seen, own, src)) return err;
        sourceOpen = own.get();
        if (leased) {
            leased->fd = std::move(own);
            leased->lease.emplace(sourceOpen);
        }
    }
    if (copied) *copied = src;

    AtomicFile out(target, replace);
    if (targetDir != AT_FDCWD) out.inFolder(targetDir);
    out.useCalls(&ftFileCalls());
    if (open) out.handOverWhenNamed(&open->written);
    // A copy beside a source that stays is not synced (a kill cannot tear it, the page cache
    // survives); one that replaces a file or lets a source go is.
    out.durable(durable || replace);
    out.mode(src.st_mode & 07777);
    out.times(src.st_atim, src.st_mtim);
    if (guard && guard->checkTarget) {
        // The last look before the target is replaced: a file changed meanwhile is kept.
        out.beforeRename([&target, guard] {
            struct stat now {};
            if (::lstat(target.constData(), &now) != 0 || !S_ISREG(now.st_mode) || !FileTransfer::unchanged(now, guard->target))
                return FileTransfer::kTargetChanged;
            if (LeasedEntry(AT_FDCWD, target.constData(), now.st_dev, now.st_ino).writerSeen()) return FileTransfer::kTargetOpenForWriting;
            return 0;
        });
    }
    if (const int err = out.create()) return err;
    if (const int err = out.copyFrom(sourceOpen, src.st_size, ftBetween())) return err;
    if (durable) {
        // Checked before the source of a move goes: the size the file system holds.
        struct stat written {};
        if (::fstat(out.fd(), &written) != 0) return errno;
        if (written.st_size != src.st_size) return EIO;
    }
    if (const int err = out.commit()) return err;
    // A move may remove its source next: the replaced name is made durable too.
    return durable && replace ? ftSyncFolder(ftFolderOf(target)) : 0;
}

// Removes `name` of `folder` when it is still the entry `expected` (when given), unchanged since
// it was looked at: the same size, modification and change time (a file written to in place, or
// given back its old modification time, has a new change time).
int ftUnlinkEntry(const QByteArray& path, const struct stat* expected, bool refuseReadOnly) {
    UniqueFd dir(::open(ftFolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return errno;
    const QByteArray name = ftNameOf(path);
    struct stat now {};
    if (::fstatat(dir.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (S_ISDIR(now.st_mode)) return EISDIR;
    if (expected && !FileTransfer::unchanged(now, *expected)) return FileTransfer::kSourceChanged;
    if (refuseReadOnly && S_ISREG(now.st_mode) && !(now.st_mode & S_IWUSR)) return EACCES;
    // Writes through a mapping leave the times as they were: a file some process holds open for
    // writing stays, and the lease keeps writers out until its name is gone.
    std::optional<LeasedEntry> leased;
    if (expected && S_ISREG(now.st_mode)) {
        leased.emplace(dir.get(), name.constData(), now.st_dev, now.st_ino);
        if (leased->writerSeen()) return FileTransfer::kSourceOpenForWriting;
    }
    if (ftCurrent().unlinkAt(dir.get(), name.constData()) != 0) return errno ? errno : EIO;
    return 0;
}

// True when the folder open as `dir` holds folders only, none of them beyond `scope`.
bool ftOnlyFolders(int dir, const FileSystemScope& scope) {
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
        UniqueFd sub(::openat(dir, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct statx st {};
        if (!sub || ::statx(sub.get(), "", AT_EMPTY_PATH, STATX_TYPE, &st) != 0 || !scope.holds(st) ||
            !ftOnlyFolders(sub.get(), scope)) {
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
        UniqueFd sub(::openat(dir, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub) return errno;
        if (const int err = ftRemoveFolders(sub.get())) return err;
        if (::unlinkat(dir, n.constData(), AT_REMOVEDIR) != 0) return errno;
    }
    return 0;
}
}  // namespace FileTransferDetail
using namespace FileTransferDetail;

bool FileTransfer::unchanged(const struct stat& now, const struct stat& seen) {
    auto same = [](const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return ftSameEntry(now, seen) && now.st_size == seen.st_size && same(now.st_mtim, seen.st_mtim) && same(now.st_ctim, seen.st_ctim);
}

FileTransfer::Calls FileTransfer::realCalls() {
    const AtomicFile::Calls real = AtomicFile::realCalls();
    Calls c;
    c.create = real.create;
    c.copyChunk = real.copyChunk;
    c.fsync = real.fsync;
    c.renameNoReplace = real.renameNoReplace;
    c.renameReplace = real.renameReplace;
    c.unlinkAt = real.unlinkAt;
    c.openEntry = [](int dirFd, const char* name, int flags) { return ::openat(dirFd, name, flags); };
    return c;
}

FileTransfer::BetweenParts::BetweenParts(std::function<bool()> between) : m_previous(std::move(ftBetween())) {
    ftBetween() = std::move(between);
}

FileTransfer::BetweenParts::~BetweenParts() { ftBetween() = std::move(m_previous); }

FileTransfer::ScopedCalls::ScopedCalls(Calls calls) : m_previous(ftOverrides()) { ftOverrides() = std::move(calls); }

FileTransfer::ScopedCalls::~ScopedCalls() { ftOverrides() = m_previous; }

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace) {
    return ftCopyFile(source, target, replace, false, nullptr);
}

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace, const struct stat& sourceEntry) {
    return ftCopyFile(source, target, replace, false, nullptr, nullptr, &sourceEntry);
}

int FileTransfer::copyInto(int targetFolder, const QByteArray& source, const QByteArray& target, bool replace, const struct stat& sourceEntry,
                           int sourceFolder, OpenFiles* open) {
    return ftCopyFile(source, target, replace, false, nullptr, nullptr, &sourceEntry, targetFolder, sourceFolder, open);
}

int FileTransfer::openSource(int folder, const char* name, const struct stat& seen, UniqueFd& fd, struct stat& opened) {
    fd.reset();
    if (!S_ISREG(seen.st_mode)) return kNotAFile;
    return ftOpenSource(folder, name, &seen, fd, opened);
}

int FileTransfer::openSource(int folder, const char* name, UniqueFd& fd, struct stat& opened) {
    fd.reset();
    return ftOpenSource(folder, name, nullptr, fd, opened);
}

int FileTransfer::copy(const QByteArray& source, const QByteArray& target, bool replace, const CopyGuard& guard) {
    return ftCopyFile(source, target, replace, guard.durable, nullptr, &guard);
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
        const FileTransfer::Calls calls = ftCurrent();
        const int r = replace ? calls.renameReplace(source.constData(), target.constData())
                              : calls.renameNoReplace(source.constData(), target.constData());
        if (r == 0) {
            result.targetWritten = result.sourceRemoved = true;
            return 0;
        }
        if (errno != EXDEV) return errno ? errno : EIO;
    }
    // Across file systems (or a read-only source): a durable copy, and only then the source goes,
    // while it is still as the copy found it when it opened it; one written to meanwhile stays
    // beside its copy. The copy is read under a read lease: a process that held the source open
    // for writing, or opened it so meanwhile, may have written through a mapping, which leaves
    // no time behind. Its times say first whether it changed.
    struct stat copied {};
    ftLeasedSource leased;
    if (const int err = ftCopyFile(source, target, replace, true, &copied, nullptr, nullptr, AT_FDCWD, AT_FDCWD, nullptr, &leased)) return err;
    result.targetWritten = true;
    if (readOnly) return EACCES;
    if (leased.writerSeen()) {
        struct stat now {};
        return ::lstat(source.constData(), &now) == 0 && unchanged(now, copied) ? kSourceOpenForWriting : kSourceChanged;
    }
    if (const int err = removeUnchanged(source, copied)) return err;
    result.sourceRemoved = true;
    return 0;
}

int FileTransfer::removeFile(const QByteArray& path, bool readOnlyToo) { return ftUnlinkEntry(path, nullptr, !readOnlyToo); }

int FileTransfer::removeUnchanged(const QByteArray& path, const struct stat& seen) { return ftUnlinkEntry(path, &seen, true); }

int FileTransfer::removeEmptyTree(const QByteArray& folder) {
    QByteArray path = folder;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    if (path == "/" || path.isEmpty()) return EBUSY;
    UniqueFd dir(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) return errno;
    struct statx st {};
    if (::statx(dir.get(), "", AT_EMPTY_PATH, STATX_TYPE, &st) != 0) return errno;
    struct stat parent {};
    UniqueFd up(::open(ftFolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!up || ::fstat(up.get(), &parent) != 0) return errno;
    // A mount point stays, and nothing mounted below is entered: a bind mount keeps its device
    // but may show folders from anywhere.
    using Roots = FileSystemScope::MountRoots;
    if (!FileSystemScope(FileSystemScope::deviceOf(parent), Roots::Beyond).holds(st)) return EBUSY;
    if (!ftOnlyFolders(dir.get(), FileSystemScope(FileSystemScope::deviceOf(st), Roots::Beyond))) return ENOTEMPTY;
    if (const int err = ftRemoveFolders(dir.get())) return err;
    dir.reset();
    if (::unlinkat(up.get(), ftNameOf(path).constData(), AT_REMOVEDIR) != 0) return errno;
    return 0;
}

int FileTransfer::makeFolder(const QByteArray& folder, bool* made) {
    if (made) *made = false;
    if (folder.isEmpty()) return ENOENT;
    // Most folders of a run lack only their last level: one call then, the walk only when needed.
    if (::mkdir(folder.constData(), 0777) == 0) {
        if (made) *made = true;
        return 0;
    }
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
        if (::mkdir(path.constData(), 0777) == 0) {
            if (made) *made = true;  // every level below is made too
            continue;
        }
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (made) *made = false;
            continue;
        }
        return err == EEXIST ? ENOTDIR : err;
    }
    return 0;
}
