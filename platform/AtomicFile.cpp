#include "platform/AtomicFile.h"
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

int syncFolder(const QByteArray& folder, const AtomicFile::Calls& calls) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    int err = 0;
    if (calls.fsync(dir) != 0 && errno != EINVAL && errno != EROFS) err = errno ? errno : EIO;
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

// Lines "+path" when a temporary is made and "-path" when it is gone, appended in one write
// each: a kill leaves at worst a torn last line, which is ignored. Rewritten whole (through a
// temporary of its own) only at start-up. "%" and LF inside a path are written as %25 and %0A.
struct Record {
    std::mutex mutex;
    QByteArray path;
    int fd = -1;
    // Listed temporaries still there at start-up (their process lives, or they could not go).
    std::vector<QByteArray> kept;
    int open = 0;         // temporaries of this run still listed
    qint64 written = 0;   // bytes appended since the record was last emptied
};
Record& record() {
    static Record r;
    return r;
}

QByteArray encodeLine(char sign, const QByteArray& path) {
    QByteArray line(1, sign);
    line += QByteArray(path).replace("%", "%25").replace("\n", "%0A");
    line += '\n';
    return line;
}

// `ofThisRun` false for the leftovers start-up kept, which this run never opened.
void note(char sign, const QByteArray& path, bool ofThisRun = true) {
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.fd < 0) return;
    QByteArray line = encodeLine(sign, path);
    if (ofThisRun) r.open += sign == '+' ? 1 : -1;
    if (r.open == 0 && r.written > (qint64(1) << 20)) {
        // Nothing of this run is open: the record starts again with what start-up kept.
        if (::ftruncate(r.fd, 0) == 0) {
            r.written = 0;
            line.clear();
            for (const QByteArray& kept : r.kept) line += encodeLine('+', kept);
        }
    }
    // One append, so lines of two threads never mix; a failed note only loses the clean-up.
    if (::write(r.fd, line.constData(), size_t(line.size())) > 0) r.written += line.size();
}

// Removes a listed temporary when its name has our form and its process is gone: 1 when it was
// removed, 0 when it is no longer ours to remove (gone, or not a temporary), -1 to keep it listed.
int removeLeftover(const QByteArray& path) {
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (!AtomicFile::isTemporaryName(name)) return 0;
    const pid_t pid = pidOf(name);
    if (pid != ::getpid() && alive(pid)) return -1;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    if (!S_ISREG(st.st_mode)) return 0;  // not a file we made
    if (::unlink(path.constData()) == 0) return 1;
    return errno == ENOENT ? 0 : -1;
}

// Removes kept leftovers of `folder` whose process has ended since start-up.
void sweepFolder(const QByteArray& folder) {
    Record& r = record();
    std::vector<QByteArray> gone;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.kept.empty()) return;
        for (auto it = r.kept.begin(); it != r.kept.end();) {
            if (folderOf(*it) == folder && removeLeftover(*it) >= 0) {
                gone.push_back(*it);
                it = r.kept.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const QByteArray& path : gone) note('-', path, false);
}
}  // namespace AtomicFileDetail
using namespace AtomicFileDetail;

bool AtomicFile::isTemporaryName(const QByteArray& name) {
    if (!name.startsWith(kPrefix)) return false;
    const QByteArray rest = name.mid(qsizetype(qstrlen(kPrefix)));
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0 || dash + 1 >= rest.size()) return false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        if (i < dash ? !digit : (i > dash && !digit && !(c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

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
    const QByteArray folder = folderOf(m_target);
    const QByteArray realFolder = m_recordFolder.isEmpty() ? absolute(folder) : m_recordFolder;
    sweepFolder(realFolder);
    if (!m_replace) {
        // A file without a name where the file system makes one: a kill leaves nothing at all,
        // and the link that names it never replaces anything.
        // Nobody sees it before it is complete: made with its mode where the mask leaves that as
        // it is, which spares a change of mode.
        const bool exact = (m_mode & 07000) == 0 && (m_mode & processMask()) == 0;
        m_fd = call().create(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, exact ? m_mode : 0600);
        if (m_fd >= 0) {
            m_unnamed = true;
            m_modeSet = exact;
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(errno ? errno : EIO);
    }
    // Not cached: a forked child names its temporaries after itself.
    const QByteArray pid = QByteArray::number(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = kPrefix + pid + '-' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        m_temp = folder + '/' + name;
        m_recorded = realFolder + '/' + name;
        // Listed before it exists: a kill right after the create still leaves it listed.
        note('+', m_recorded);
        m_fd = call().create(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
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

int AtomicFile::copyFrom(int in, qint64 length) {
    if (m_error) return m_error;
    if (m_fd < 0) return fail(EBADF);
    while (length > 0) {
        const ssize_t n = call().copyChunk(in, m_fd, size_t(std::min<qint64>(length, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) return fail(EIO);  // the source ended early: it changed under the copy
        length -= n;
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
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
            if (call().linkAt(self.constData(), m_target.constData()) != 0) err = errno ? errno : EIO;
        }
        ::close(m_fd);
        m_fd = -1;
        if (err != 0) return fail(err);
        m_committed = true;
        if (m_durable) return syncFolder(folderOf(m_target), call());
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
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.fd >= 0) ::close(r.fd);
        r.fd = -1;
        r.kept.clear();
        r.path = workspaceFolder.isEmpty() ? QByteArray() : workspaceFolder + '/' + kRecordName;
    }
    if (r.path.isEmpty()) return 0;
    // What the record lists as still there, in the order first listed.
    QFile in(QFile::decodeName(r.path));
    std::vector<QByteArray> order;
    std::map<QByteArray, bool> open;
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray all = in.readAll();
        QList<QByteArray> lines = all.split('\n');
        lines.removeLast();  // empty, or a line a kill tore
        for (const QByteArray& line : lines) {
            if (line.size() < 2 || (line[0] != '+' && line[0] != '-')) continue;
            const QByteArray path = line.mid(1).replace("%0A", "\n").replace("%25", "%");
            if (line[0] == '+' && !open.count(path)) order.push_back(path);
            open[path] = line[0] == '+';
        }
    }
    int removed = 0;
    std::vector<QByteArray> kept;
    for (const QByteArray& path : order) {
        if (!open[path]) continue;
        const int result = removeLeftover(path);
        if (result < 0) kept.push_back(path);
        else removed += result;
    }
    QByteArray rest;
    for (const QByteArray& path : kept) rest += encodeLine('+', path);
    // Written before the record is open for notes, so this save is not listed itself.
    if (!order.empty() || !kept.empty()) (void)save(r.path, rest, true);
    std::lock_guard<std::mutex> lock(r.mutex);
    r.kept = std::move(kept);
    r.open = 0;
    r.written = rest.size();
    r.fd = ::open(r.path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return removed;
}

AtomicFile::Calls AtomicFile::realCalls() {
    Calls c;
    c.create = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    c.write = [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
    c.copyChunk = realCopyChunk;
    c.fsync = [](int fd) { return ::fsync(fd); };
    c.renameNoReplace = [](const char* from, const char* to) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); };
    c.renameReplace = [](const char* from, const char* to) { return ::rename(from, to); };
    c.unlinkAt = [](int dir, const char* name) { return ::unlinkat(dir, name, 0); };
    c.linkAt = [](const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); };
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
