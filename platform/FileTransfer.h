#pragma once
#include "platform/AtomicFile.h"
#include "platform/ReadLease.h"
#include "platform/UniqueFd.h"
#include <QByteArray>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

// Copies and moves one file so that neither a failure nor a kill loses it or leaves a partial
// file under its name: every copy is written under a temporary name beside the target (see
// AtomicFile) and takes its name only when complete, with its mode and times, without replacing
// a file that appeared meanwhile unless replacing was asked. A move is one no-replace rename on the same file system; across file systems
// it is a copy made durable (file and folder synced, size checked) before the source goes.
// Symbolic links are copied and moved as links; FIFOs, sockets and devices are never opened.
namespace FileTransfer {

// The refusal of an entry that is neither a regular file nor a symbolic link.
constexpr int kNotAFile = ENODEV;

// What the copies and moves call; each returns like the system call (-1 with errno). A copy's
// file is made through AtomicFile, whose calls serve wherever these are not replaced.
struct Calls {
    // Creates a new file for writing (see AtomicFile::Calls::create).
    std::function<int(int dirFd, const char* path, int flags, mode_t mode)> create;
    // Copies up to `length` bytes from `in` to `out` at their file positions; bytes copied.
    std::function<ssize_t(int in, int out, size_t length)> copyChunk;
    std::function<int(int fd)> fsync;
    // Moves a file without replacing (EXDEV across file systems).
    std::function<int(const char* from, const char* to)> renameNoReplace;
    // Renames over an existing target (a move's or a replacing copy's last step).
    std::function<int(const char* from, const char* to)> renameReplace;
    // Removes the entry `name` of the open folder `dirFd` (never following a link).
    std::function<int(int dirFd, const char* name)> unlinkAt;
    // Opens the entry of a source to be read (by its path alone, O_PATH), right after it was
    // looked at; a test puts something else in its place here.
    std::function<int(int dirFd, const char* name, int flags)> openEntry;
};
// The real calls (tests wrap them to fail at a chosen point).
Calls realCalls();

// Installs replacements for the length of a scope; empty members keep the usual call.
class ScopedCalls {
public:
    explicit ScopedCalls(Calls calls);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;  // restores once
    ScopedCalls& operator=(const ScopedCalls&) = delete;

private:
    Calls m_previous;
};

// Long copies give the thread that runs them a say on the way: while a BetweenParts lives, every
// file this thread copies (a cross-device move's copy too) goes in parts of 2 MiB and
// `between` is called after each; true stops the copy with ECANCELED, the target left as it was
// and the source in place. The program's long runs yield to the message loop there.
class BetweenParts {
public:
    explicit BetweenParts(std::function<bool()> between);
    ~BetweenParts();
    BetweenParts(const BetweenParts&) = delete;  // restores once
    BetweenParts& operator=(const BetweenParts&) = delete;

private:
    std::function<bool()> m_previous;
};

// Copies `source` to `target`. Without `replace` an existing target refuses the copy (EEXIST);
// with it the complete copy takes the target's place in one step. Mode bits and times are kept
// where the target's file system can hold them. 0 on success, else the errno of the failure.
int copy(const QByteArray& source, const QByteArray& target, bool replace);
// The same, for a caller that has just read the source's entry with lstat: the copy does not
// read it again (what it opens is still checked to be that regular file).
int copy(const QByteArray& source, const QByteArray& target, bool replace, const struct stat& sourceEntry);
// The descriptors a run of many copies passes to copyInto and takes back, so that it can open
// and close them elsewhere: the source, opened already by openSource() for this very entry (it
// stays the caller's; -1: none), and the new file, left open once it took its name when it was
// made without one (see AtomicFile::handOverWhenNamed).
struct OpenFiles {
    int source = -1;
    UniqueFd written;
};
// copy() with the source's entry, into the folder of `target` held open by the caller as
// `targetFolder`: the target is looked at, made and named relative to it (a run of files into one
// folder walks its path once).
// With `sourceFolder`, the folder of `source` held open likewise, the source is read relative to it.
// With `open`, descriptors pass both ways (see OpenFiles).
int copyInto(int targetFolder, const QByteArray& source, const QByteArray& target, bool replace, const struct stat& sourceEntry,
             int sourceFolder = AT_FDCWD, OpenFiles* open = nullptr);

// Opens for reading the entry `name` of the folder open as `folder` (AT_FDCWD: a path as it
// stands) that an lstat has just shown as `seen`: only that regular file, never through a link.
// Nothing else is ever opened, whatever took the name meanwhile (a FIFO's writer is not released,
// a device not acted on). 0, kNotAFile, kTargetChanged (another file took the name), or the errno.
// `opened` receives the open file's facts.
int openSource(int folder, const char* name, const struct stat& seen, UniqueFd& fd, struct stat& opened);
// The same for whatever regular file the entry holds now, for a caller that checks later that it
// is the file it means to read (it spares a look).
int openSource(int folder, const char* name, UniqueFd& fd, struct stat& opened);

// True when `now` is still the file that `seen` describes: the same file (device and inode),
// size, modification and change time to the nanosecond. A change time cannot be set back, so a
// file written to and given back its old modification time differs.
bool unchanged(const struct stat& now, const struct stat& seen);

// The refusal of a replacing copy whose target is no longer as the caller saw it.
constexpr int kTargetChanged = ESTALE;
// The refusal of a replacing copy whose target a process holds open for writing: what it writes
// through a mapping leaves no time behind and would be lost with the replaced file.
constexpr int kTargetOpenForWriting = ReadLease::kOpenForWriting;
// How a copy must go beyond copy() above.
struct CopyGuard {
    // The file is synced before it takes its name and the folder after.
    bool durable = false;
    // A replaced target must still be a regular file, the one `target` describes (see
    // unchanged()), right before the complete copy takes its place, else kTargetChanged; and no
    // process may hold it open for writing, else kTargetOpenForWriting.
    bool checkTarget = false;
    struct stat target {};
};
int copy(const QByteArray& source, const QByteArray& target, bool replace, const CopyGuard& guard);

// The refusal to remove a moved source that is no longer as its copy found it (another file
// took its name, or it was written to while it was copied): the source and its copy both stay.
constexpr int kSourceChanged = ESTALE;
// The refusal to remove a source that a process held open for writing while it was copied or
// when it was to go (a writable mapping's writes leave no time behind): both stay.
constexpr int kSourceOpenForWriting = ReadLease::kOpenForWriting;
// What a move did: the target complete, and the source gone.
struct MoveResult {
    bool targetWritten = false;
    bool sourceRemoved = false;
};
// Moves `source` to `target` (replacing it only with `replace`). A read-only source (owner
// without write permission) is copied and kept, as a read-only file cannot be deleted: the
// result then has targetWritten and the error EACCES. Across file systems the copy is made
// under a read lease on the source where one can be had; a source whose size, modification or
// change time is not what its copy started from is kept (kSourceChanged), and so is one that a
// process held open for writing meanwhile (kSourceOpenForWriting). 0 on success, else the errno
// of the failure; the result says how far it got.
int move(const QByteArray& source, const QByteArray& target, bool replace, MoveResult& result);

// Removes a file entry relative to its folder, never following a link (never a folder); a
// read-only regular file is refused (EACCES) unless `readOnlyToo`. 0 or the errno.
int removeFile(const QByteArray& path, bool readOnlyToo = false);
// Removes a file whose content was just copied elsewhere (a move, an archive that deletes its
// sources) only while it is still the file `seen` describes: the same file, size, modification
// and change time; otherwise it stays (kSourceChanged). A file that a process holds open for
// writing stays too (kSourceOpenForWriting; see ReadLease), and so does a read-only one (EACCES).
int removeUnchanged(const QByteArray& path, const struct stat& seen);

// Makes a folder with every missing parent (an existing folder is success). 0 or the errno
// (ENOTDIR when a file stands where a folder must be). `made`, when given, tells whether this
// call made the folder itself (it was then empty).
int makeFolder(const QByteArray& folder, bool* made = nullptr);

// Removes `folder` and the folders below it when none of them holds anything but folders; a
// mount point is never entered or removed. 0 when it went, else the errno (ENOTEMPTY when
// something is left, which then stays untouched).
int removeEmptyTree(const QByteArray& folder);

}  // namespace FileTransfer
