#include "platform/AtomicFile.h"
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace AtomicFileDetail {
ssize_t realCopyChunk(int in, int out, size_t length) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, length, 0);
    if (n >= 0) return n;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return -1;
    // The file systems cannot share the work: plain reads and writes (through the write call).
    static thread_local std::vector<char> buffer(1 << 20);
    const ssize_t got = ::read(in, buffer.data(), std::min(length, buffer.size()));
    if (got <= 0) return got;
    ssize_t done = 0;
    while (done < got) {
        const ssize_t w = AtomicFile::calls().write(out, buffer.data() + done, static_cast<size_t>(got - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += w;
    }
    return got;
}

// Names a file made without one. The descriptor itself where the kernel lets a process name a
// file it opened (6.10 on), which spares resolving its /proc path; else that path.
int realLinkAt(int fd, int dirFd, const char* to) {
    static std::atomic<bool> byDescriptor {true};
    const bool tried = byDescriptor.load(std::memory_order_relaxed);
    if (tried) {
        if (::linkat(fd, "", dirFd, to, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int r = ::linkat(AT_FDCWD, self, dirFd, to, AT_SYMLINK_FOLLOW);
    // A refusal of the descriptor that the path does not share (a missing folder refuses both)
    // is the kernel's: later files go by the path at once.
    if (tried && r == 0) byDescriptor.store(false, std::memory_order_relaxed);
    return r;
}

AtomicFile::Calls& active() {
    static AtomicFile::Calls calls = AtomicFile::realCalls();
    return calls;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray absolute(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    char here[4096];
    if (!::getcwd(here, sizeof here)) return path;
    return QByteArray(here) + '/' + path;
}

// The process's file mode creation mask, read once (reading it means setting it back).
mode_t processMask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

mode_t newFileMode() { return 0666 & ~processMask(); }

int syncOpenFolder(int dir, const AtomicFile::Calls& calls) {
    if (calls.fsync(dir) != 0 && errno != EINVAL && errno != EROFS) return errno ? errno : EIO;
    return 0;
}

int syncFolder(const QByteArray& folder, const AtomicFile::Calls& calls) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int err = syncOpenFolder(dir, calls);
    ::close(dir);
    return err;
}

// The pid a temporary's name carries, 0 when none.
pid_t pidOf(const QByteArray& name) {
    const QByteArray rest = name.mid(qsizetype(qstrlen(AtomicFile::kPrefix)));
    const qsizetype dash = rest.indexOf('-');
    bool ok = false;
    const qint64 pid = rest.left(dash).toLongLong(&ok);
    return ok && dash > 0 && pid > 0 ? pid_t(pid) : 0;
}

bool alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The workspace's record of temporaries: lines "+path" when a temporary is about to be made and
// "-path" when it is gone ("%" and LF inside a path written as %25 and %0A). Every process on the
// workspace appends to the same file and rewrites it in place, each step under a lock of the
// whole file, so no process writes to a record another one has replaced and no rewrite drops a
// line appended meanwhile. The lock is a record lock (fcntl): it belongs to the process, so a
// killed process never keeps it and a forked child never shares it.
struct Record {
    std::mutex mutex;  // one note at a time within the process (the lock is the process's)
    QByteArray path;
    int fd = -1;
    qint64 keptSize = 0;  // the record's size after this process last rewrote it
};
Record& record() {
    static Record r;
    return r;
}

// A record that grows past this is rewritten with only the temporaries that may still exist.
constexpr qint64 kRecordRewriteSize = qint64(1) << 20;

QByteArray encodeLine(char sign, const QByteArray& path) {
    QByteArray line(1, sign);
    line += QByteArray(path).replace("%", "%25").replace("\n", "%0A");
    line += '\n';
    return line;
}

// Holds the record's lock for a scope.
class RecordLock {
public:
    explicit RecordLock(int fd) : m_fd(fd) { m_held = set(F_WRLCK); }
    ~RecordLock() {
        if (m_held) set(F_UNLCK);
    }
    RecordLock(const RecordLock&) = delete;  // unlocks once
    RecordLock& operator=(const RecordLock&) = delete;

private:
    bool set(short type) {
        struct flock l {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        while (::fcntl(m_fd, F_SETLKW, &l) != 0)
            if (errno != EINTR) return false;
        return true;
    }
    int m_fd;
    bool m_held;
};

// Removes a listed temporary when its name has our form and its process is gone: 1 when it was
// removed, 0 when it is no longer ours to remove (gone, or not a temporary), -1 to keep it listed.
// `ownToo`: a temporary named after this process is a leftover too (at start-up, where it can
// only come from an earlier process that had the same id).
int removeLeftover(const QByteArray& path, bool ownToo) {
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (!AtomicFile::isTemporaryName(name)) return 0;
    const pid_t pid = pidOf(name);
    if (pid == ::getpid() ? !ownToo : alive(pid)) return -1;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    if (!S_ISREG(st.st_mode)) return 0;  // not a file we made
    if (::unlink(path.constData()) == 0) return 1;
    return errno == ENOENT ? 0 : -1;
}

// Rewrites the locked record with the temporaries still listed that may still exist, removing the
// others' files; gives how many files went. In place, so every process keeps writing to it: the
// kept lines over the start, then the rest cut off. A kill between the two leaves the kept lines
// and the old tail, which still lists everything (its first line may be torn, which is skipped).
int rewriteRecord(int fd, bool startUp, qint64& keptSize) {
    QByteArray all;
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(all.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            all.append(buffer, n);
        }
    }
    QList<QByteArray> lines = all.split('\n');
    lines.removeLast();  // empty, or a line a kill tore
    std::vector<QByteArray> order;  // the order first listed
    std::map<QByteArray, bool> open;
    for (const QByteArray& line : lines) {
        // Every listed path is absolute: anything else is a torn line.
        if (line.size() < 2 || (line[0] != '+' && line[0] != '-') || line[1] != '/') continue;
        const QByteArray path = line.mid(1).replace("%0A", "\n").replace("%25", "%");
        if (line[0] == '+' && !open.count(path)) order.push_back(path);
        open[path] = line[0] == '+';
    }
    int removed = 0;
    QByteArray kept;
    for (const QByteArray& path : order) {
        if (!open[path]) continue;
        const int result = removeLeftover(path, startUp);
        if (result < 0) kept += encodeLine('+', path);
        else removed += result;
    }
    if (kept != all) {
        qint64 at = 0;
        while (at < kept.size()) {
            const ssize_t w = ::pwrite(fd, kept.constData() + at, size_t(kept.size() - at), off_t(at));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            at += w;
        }
        // Cut only after the kept lines are all written: a failure keeps the longer record.
        if (at == kept.size()) (void)::ftruncate(fd, off_t(kept.size()));
    }
    keptSize = kept.size();
    return removed;
}

void note(char sign, const QByteArray& path) {
    Record& r = record();
    std::lock_guard<std::mutex> hold(r.mutex);
    if (r.fd < 0) return;
    const QByteArray line = encodeLine(sign, path);
    RecordLock lock(r.fd);
    const off_t end = ::lseek(r.fd, 0, SEEK_END);
    if (end < 0) return;
    // One write: a kill cannot tear it. A failed note only loses the clean-up.
    const ssize_t w = ::write(r.fd, line.constData(), size_t(line.size()));
    // A short write (a full disk) ends its line, so the next one stays whole.
    if (w > 0 && w < line.size()) (void)!::write(r.fd, "\n", 1);
    if (w > 0 && end + w > std::max(kRecordRewriteSize, 4 * r.keptSize)) rewriteRecord(r.fd, false, r.keptSize);
}
}  // namespace AtomicFileDetail
using namespace AtomicFileDetail;

bool AtomicFile::isTemporaryName(const QByteArray& name) {
    if (!name.startsWith(kPrefix)) return false;
    const QByteArray rest = name.mid(qsizetype(qstrlen(kPrefix)));
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0 || dash + 1 >= rest.size()) return false;
    // A helper file of a temporary (a database's journal) adds "-" and lower-case letters.
    qsizetype suffix = rest.indexOf('-', dash + 1);
    if (suffix < 0) suffix = rest.size();
    else if (suffix == dash + 1 || suffix + 1 >= rest.size()) return false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9', letter = c >= 'a' && c <= 'z';
        if (i == dash || i == suffix) continue;
        if (i < dash ? !digit : i < suffix ? !digit && !letter : !letter) return false;
    }
    return true;
}

const char* AtomicFile::nameOf(const QByteArray& path) {
    // A path holds no NUL; strrchr is far quicker than the generic search behind lastIndexOf.
    const char* slash = std::strrchr(path.constData(), '/');
    return slash ? slash + 1 : path.constData();
}

void AtomicFile::listTemporary(const QByteArray& path) { note('+', absolute(path)); }

void AtomicFile::unlistTemporary(const QByteArray& path) { note('-', absolute(path)); }

AtomicFile::AtomicFile(const QByteArray& target, bool replace, const QByteArray& recordFolder)
    : m_target(target), m_recordFolder(recordFolder), m_replace(replace), m_mode(newFileMode()) {}

AtomicFile::~AtomicFile() { abort(); }

int AtomicFile::fail(int err) {
    if (m_error == 0) m_error = err ? err : EIO;
    return m_error;
}

const AtomicFile::Calls& AtomicFile::call() const { return m_calls ? *m_calls : active(); }

int AtomicFile::create() {
    if (m_fd >= 0 || m_committed) return EBUSY;
    struct stat old {};
    // Replacing through a symbolic link replaces the file it leads to; the link stays.
    if (m_replace && m_followLink && ::lstat(m_target.constData(), &old) == 0 && S_ISLNK(old.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(m_target.constData(), resolved)) m_target = resolved;
    }
    if (m_replace && !m_modeGiven && ::stat(m_target.constData(), &old) == 0 && S_ISREG(old.st_mode)) m_mode = old.st_mode & 07777;
    if (!m_replace) {
        // A file without a name where the file system makes one: a kill leaves nothing at all,
        // and the link that names it never replaces anything.
        // Nobody sees it before it is complete: made with its mode where the mask leaves that as
        // it is, which spares a change of mode.
        const bool exact = (m_mode & 07000) == 0 && (m_mode & processMask()) == 0;
        const bool held = m_dirFd >= 0;
        const QByteArray where = held ? QByteArrayLiteral(".") : folderOf(m_target);
        m_fd = call().create(held ? m_dirFd : AT_FDCWD, where.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, exact ? m_mode : 0600);
        if (m_fd >= 0) {
            m_unnamed = true;
            m_modeSet = exact;
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(errno ? errno : EIO);
    }
    const QByteArray folder = folderOf(m_target);
    const QByteArray realFolder = m_recordFolder.isEmpty() ? absolute(folder) : m_recordFolder;
    // Not cached: a forked child names its temporaries after itself.
    const QByteArray pid = QByteArray::number(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = kPrefix + pid + '-' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        m_temp = folder + '/' + name;
        m_recorded = realFolder + '/' + name;
        // Listed before it exists: a kill right after the create still leaves it listed.
        note('+', m_recorded);
        m_fd = call().create(AT_FDCWD, m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0) return 0;
        const int err = errno ? errno : EIO;
        note('-', m_recorded);
        m_recorded.clear();
        if (err != EEXIST) {
            m_temp.clear();
            return fail(err);
        }
    }
    m_temp.clear();
    return fail(EEXIST);
}

int AtomicFile::write(const char* data, qint64 size) {
    if (m_error) return m_error;
    if (m_fd < 0) return fail(EBADF);
    for (qint64 at = 0; at < size;) {
        const ssize_t w = call().write(m_fd, data + at, size_t(std::min<qint64>(size - at, qint64(1) << 30)));
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (w == 0) return fail(EIO);
        at += w;
    }
    return 0;
}

int AtomicFile::copyFrom(int in, qint64 length, const std::function<bool()>& between) {
    if (m_error) return m_error;
    if (m_fd < 0) return fail(EBADF);
    // Parts of 2 MiB leave a tenth of a second between the asks even on a disk that writes 20 MB
    // a second; without a caller to ask, one call copies up to a gigabyte.
    const qint64 part = between ? qint64(2) << 20 : qint64(1) << 30;
    while (length > 0) {
        const ssize_t n = call().copyChunk(in, m_fd, size_t(std::min(length, part)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(EIO);  // the source ended early: it changed under the copy
        length -= n;
        if (between && between()) return fail(ECANCELED);
    }
    return 0;
}

void AtomicFile::times(const struct timespec& access, const struct timespec& modified) {
    m_times[0] = access;
    m_times[1] = modified;
    m_timesSet = true;
}

int AtomicFile::commit() {
    if (m_committed) return 0;
    if (m_fd < 0 && !m_error) fail(EBADF);
    int err = m_error;
    if (err == 0) {
        // Mode and times before the sync, so they are as durable as the content. A file system
        // that cannot hold them (vfat) is no failure.
        if (!m_modeSet) (void)::fchmod(m_fd, m_mode);
        if (m_timesSet) (void)::futimens(m_fd, m_times);
    }
    if (err == 0 && m_durable && call().fsync(m_fd) != 0) err = errno ? errno : EIO;
    if (m_unnamed) {
        if (err == 0 && m_check) err = m_check();
        if (err == 0) {
            const bool held = m_dirFd >= 0;
            if (call().linkAt(m_fd, held ? m_dirFd : AT_FDCWD, held ? nameOf(m_target) : m_target.constData()) != 0)
                err = errno ? errno : EIO;
        }
        if (err == 0 && m_handOver) m_handOver->reset(m_fd);
        else ::close(m_fd);
        m_fd = -1;
        if (err != 0) return fail(err);
        m_committed = true;
        if (m_durable) return m_dirFd >= 0 ? syncOpenFolder(m_dirFd, call()) : syncFolder(folderOf(m_target), call());
        return 0;
    }
    if (err == 0) {
        // A network file system reports a failed write as late as the close.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) err = errno;
    }
    if (err == 0 && m_check) err = m_check();
    if (err == 0) {
        if (m_replace) {
            if (call().renameReplace(m_temp.constData(), m_target.constData()) != 0) err = errno ? errno : EIO;
        } else if (call().renameNoReplace(m_temp.constData(), m_target.constData()) != 0) {
            err = errno ? errno : EIO;
            // A file system without the no-replace rename: link then unlink never replaces either.
            if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
                err = ::link(m_temp.constData(), m_target.constData()) == 0 ? 0 : errno;
                if (err == 0) ::unlink(m_temp.constData());
            }
        }
    }
    if (err != 0) {
        fail(err);
        abort();
        return m_error;
    }
    m_committed = true;
    note('-', m_recorded);
    m_recorded.clear();
    // A new name is made durable with its folder; a replaced name stands for the old file or the
    // new one whatever the folder holds after a power cut.
    if (m_durable && !m_replace) return syncFolder(folderOf(m_target), call());
    return 0;
}

void AtomicFile::abort() {
    if (m_committed) return;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
    if (!m_recorded.isEmpty()) {
        note('-', m_recorded);
        m_recorded.clear();
    }
}

int AtomicFile::save(const QByteArray& target, const QByteArray& bytes, bool replace) {
    AtomicFile file(target, replace);
    file.followLink(true);
    if (const int err = file.create()) return err;
    if (const int err = file.write(bytes)) return err;
    return file.commit();
}

int AtomicFile::recordIn(const QByteArray& workspaceFolder) {
    Record& r = record();
    std::lock_guard<std::mutex> hold(r.mutex);
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
    r.keptSize = 0;
    r.path = workspaceFolder.isEmpty() ? QByteArray() : workspaceFolder + '/' + kRecordName;
    if (r.path.isEmpty()) return 0;
    // Never replaced: other processes on the workspace keep writing to this file.
    r.fd = ::open(r.path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (r.fd < 0) return 0;
    RecordLock lock(r.fd);
    return rewriteRecord(r.fd, true, r.keptSize);
}

AtomicFile::Calls AtomicFile::realCalls() {
    Calls c;
    c.create = [](int dir, const char* path, int flags, mode_t mode) { return ::openat(dir, path, flags, mode); };
    c.write = [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
    c.copyChunk = realCopyChunk;
    c.fsync = [](int fd) { return ::fsync(fd); };
    c.renameNoReplace = [](const char* from, const char* to) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); };
    c.renameReplace = [](const char* from, const char* to) { return ::rename(from, to); };
    c.unlinkAt = [](int dir, const char* name) { return ::unlinkat(dir, name, 0); };
    c.linkAt = realLinkAt;
    return c;
}

const AtomicFile::Calls& AtomicFile::calls() { return active(); }

AtomicFile::ScopedCalls::ScopedCalls(Calls calls) : m_previous(active()) {
    Calls real = realCalls();
    Calls& a = active();
    a.create = calls.create ? calls.create : real.create;
    a.write = calls.write ? calls.write : real.write;
    a.copyChunk = calls.copyChunk ? calls.copyChunk : real.copyChunk;
    a.fsync = calls.fsync ? calls.fsync : real.fsync;
    a.renameNoReplace = calls.renameNoReplace ? calls.renameNoReplace : real.renameNoReplace;
    a.renameReplace = calls.renameReplace ? calls.renameReplace : real.renameReplace;
    a.unlinkAt = calls.unlinkAt ? calls.unlinkAt : real.unlinkAt;
    a.linkAt = calls.linkAt ? calls.linkAt : real.linkAt;
}

AtomicFile::ScopedCalls::~ScopedCalls() { active() = m_previous; }
