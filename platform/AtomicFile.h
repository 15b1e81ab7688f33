#pragma once
#include "platform/UniqueFd.h"
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

// One new file on its way to its name. Every file the program writes goes through here: it is
// written under a temporary name in the target's folder, synced, given its mode and times, and
// only then renamed to its name, without replacing a file that appeared meanwhile (or over the
// target where replacing is what was asked). A new file that replaces nothing is made without
// any name where the file system can (O_TMPFILE) and linked to its name when complete, which
// never replaces either and leaves nothing behind after a kill. A kill at any moment leaves the old file or the new
// one under the name, never a partial one. A failure removes the temporary and keeps the old file;
// so does the destructor of a file never committed.
//
// Temporary names have one form, ".kavrix4-tmp-<pid>-<random>", made by nothing else (a helper
// file of a temporary adds "-" and letters). While a temporary exists it is listed in the
// workspace's record of temporaries (once recordIn() named the folder), so the next start
// removes what a killed run left: only files listed there whose name still has that form and
// whose process is gone.
//
// Owns its descriptor and its temporary; not copyable (both would be released twice).
class AtomicFile {
public:
    static constexpr const char* kPrefix = ".kavrix4-tmp-";
    // Whether a file name (no folder) has the temporary form.
    static bool isTemporaryName(const QByteArray& name);
    // The last part of a path (the whole path when it has no folder), inside `path`'s bytes.
    static const char* nameOf(const QByteArray& path);

    // `target` is the path the calls use. A caller that reaches the folder through a descriptor
    // (/proc/self/fd/N/name) gives the folder's real path as `recordFolder` for the record.
    AtomicFile(const QByteArray& target, bool replace, const QByteArray& recordFolder = QByteArray());
    // The target's folder, held open by the caller until commit or abort: a new file is made and
    // named relative to it, so a run of files into one folder does not walk the whole path for
    // each. `target` still names the same file (for a temporary, the record and the messages).
    void inFolder(int folderFd) { m_dirFd = folderFd; }
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary (0600 until commit gives the mode). 0 or the errno.
    int create();
    int fd() const { return m_fd; }
    const QByteArray& target() const { return m_target; }
    const QByteArray& temporary() const { return m_temp; }
    // The first failure so far (0 none).
    int error() const { return m_error; }

    // Every byte or the errno of the failure (the file is then failed: commit refuses).
    int write(const char* data, qint64 size);
    int write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Copies `length` bytes from `in` at its position (copy_file_range where it can). With
    // `between` the bytes go in parts of 2 MiB, and `between` is asked after each part
    // whether to stop: true fails the file with ECANCELED.
    int copyFrom(int in, qint64 length, const std::function<bool()>& between = {});

    // What commit gives the file; by default the mode of a newly created file (0666 less the
    // process's mask) and the time of writing.
    // A replaced file keeps its own mode unless one is given.
    void mode(mode_t mode) {
        m_mode = mode & 07777;
        m_modeGiven = true;
    }
    void times(const struct timespec& access, const struct timespec& modified);
    // Without sync (copies whose source stays: the page cache survives a kill) the file and its
    // folder are not synced; everything else is.
    void durable(bool on) { m_durable = on; }
    // Whether a symbolic link at the target is followed, so the file it leads to is replaced
    // (as saves of settings and lists do); else the link itself is replaced.
    void followLink(bool on) { m_followLink = on; }
    // A last check right before the rename (a non-zero errno refuses the commit).
    void beforeRename(std::function<int()> check) { m_check = std::move(check); }
    // A file made without a name is left open once it took its name, its descriptor put in
    // `*into` for the caller to close (a run of copies closes them on another thread); a named
    // temporary is still closed before its rename, which is where a network file system reports
    // a failed write.
    void handOverWhenNamed(UniqueFd* into) { m_handOver = into; }

    // Syncs, sets mode and times, closes, renames into place. 0 or the errno; on failure the
    // temporary is gone and the old file stays.
    int commit();
    // Removes the temporary (nothing when committed).
    void abort();

    // A whole file in one step, through a link at the target: 0 or the errno.
    static int save(const QByteArray& target, const QByteArray& bytes, bool replace = true);

    // The workspace folder whose record lists temporaries; removes first what killed runs left
    // (see above) and gives how many files went.
    static int recordIn(const QByteArray& workspaceFolder);
    // The record's file name in the workspace. Every process on the workspace appends to it and
    // rewrites it in place, under a lock, so two runs on one workspace lose nothing of each other.
    static constexpr const char* kRecordName = "kavrix4-temporaries";
    // Lists a helper file made outside this class (a database's journal beside a temporary) until
    // unlisted, so the next start removes it after a kill. Only names of the temporary form, also
    // with "-" and lower-case letters added (".kavrix4-tmp-<pid>-<random>-journal"), are ever
    // removed; list it before it is made and unlist it once it is gone.
    static void listTemporary(const QByteArray& path);
    static void unlistTemporary(const QByteArray& path);

    // The calls that can fail midway, replaceable by tests (each returns like the system call).
    struct Calls {
        // Opens a new file: O_CREAT|O_EXCL with its name, or O_TMPFILE with its folder, relative
        // to the open folder `dirFd` (AT_FDCWD: the path as it is).
        std::function<int(int dirFd, const char* path, int flags, mode_t mode)> create;
        std::function<ssize_t(int fd, const char* data, size_t size)> write;
        // Copies up to `length` bytes from `in` to `out` at their positions; bytes copied.
        std::function<ssize_t(int in, int out, size_t length)> copyChunk;
        std::function<int(int fd)> fsync;
        // Renames without replacing (EXDEV across file systems).
        std::function<int(const char* from, const char* to)> renameNoReplace;
        std::function<int(const char* from, const char* to)> renameReplace;
        // Removes the entry `name` of the open folder `dirFd` (never following a link).
        std::function<int(int dirFd, const char* name)> unlinkAt;
        // Gives the file without a name open as `fd` the name `to` (relative to the open folder
        // `dirFd`, or AT_FDCWD); never replaces.
        std::function<int(int fd, int dirFd, const char* to)> linkAt;
    };
    static Calls realCalls();
    static const Calls& calls();
    // Installs replacements for the length of a scope; empty members keep the real call.
    class ScopedCalls {
    public:
        explicit ScopedCalls(Calls calls);
        ~ScopedCalls();
        ScopedCalls(const ScopedCalls&) = delete;  // restores once
        ScopedCalls& operator=(const ScopedCalls&) = delete;

    private:
        Calls m_previous;
    };

    // Calls of its own for this file (the caller keeps the table alive); else the shared ones.
    void useCalls(const Calls* table) { m_calls = table; }

private:
    int fail(int err);
    const Calls& call() const;

    QByteArray m_target;
    QByteArray m_temp;
    QByteArray m_recorded;  // the temporary's real path in the record; empty when not listed
    QByteArray m_recordFolder;
    int m_dirFd = -1;  // the target's folder held open by the caller (-1: none)
    bool m_replace;
    int m_fd = -1;
    int m_error = 0;
    bool m_durable = true;
    bool m_committed = false;
    bool m_unnamed = false;  // made without a name (O_TMPFILE): linked to its name at commit
    mode_t m_mode;
    bool m_modeGiven = false;
    bool m_modeSet = false;  // created with its mode
    bool m_followLink = false;
    bool m_timesSet = false;
    struct timespec m_times[2] {};
    std::function<int()> m_check;
    UniqueFd* m_handOver = nullptr;
    const Calls* m_calls = nullptr;
};
