/*
 * Remembers which regular file a name stood for, and later removes or zeroes it only if the name
 * still stands for that file. of() takes the identity from an lstat; stillAt, unlinkAt and eraseAt
 * compare a fresh stat with it. The two that change things open the parent folder first and work
 * relative to that descriptor, so a later rename higher up the path cannot lead them elsewhere.
 * Helpers hand back errno values, which leave through ToolboxDetail::fail.
 */
#include "platform/PinnedFile.h"
#include "platform/UniqueFd.h"
#include "platform/DeepPath.h"
#include "platform/ReadLease.h"
#include "platform/Toolbox.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace PinnedFileParts {

PinnedFile::FailureHook& hook() {
    static PinnedFile::FailureHook h;
    return h;
}

// The folder of a name opened without following a final link, and the last component.
int openFolderOf(const QByteArray& path, UniqueFd& folder, QByteArray& leaf) {
    const qsizetype slash = path.lastIndexOf('/');
    // A bare name and a path ending in a slash are refused, so callers must pass a path with a
    // folder part.
    if (slash < 0 || slash == path.size() - 1) return EINVAL;
    leaf = path.mid(slash + 1);
    if (leaf == "." || leaf == "..") return EINVAL;
    // For "/a" the slash is at 0 and left(0) would be empty, so the root is named outright.
    const QByteArray dir = slash == 0 ? QByteArray("/") : path.left(slash);
    folder.reset(DeepPath::open(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    return folder ? 0 : errno;
}

bool sameFile(const struct stat& st, const PinnedFile& id) { return pinnedMatches(st, id); }

int injected(const QByteArray& path) {
    return hook() ? hook()(path) : 0;
}

// Writes in blocks of up to 1 MiB: 2.5 MiB take two full blocks and a half one. A short write just
// moves the offset by what was written; on failure errno is left for the caller.
bool writeZeros(int fd, qint64 length) {
    static const QByteArray zeros(1 << 20, '\0');
    qint64 at = 0;
    while (at < length) {
        const size_t n = static_cast<size_t>(std::min<qint64>(zeros.size(), length - at));
        const ssize_t w = ::pwrite(fd, zeros.constData(), n, at);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += w;
    }
    return true;
}
}
using namespace PinnedFileParts;

// Does not look at m_valid, so the methods here test that first. A chmod, rename or new hard link
// moves the change time too, and the file then no longer matches.
bool pinnedMatches(const struct stat& st, const PinnedFile& id) {
    return S_ISREG(st.st_mode) && st.st_dev == id.m_dev && st.st_ino == id.m_ino && st.st_ctim.tv_sec == id.m_ctimeSec &&
           st.st_ctim.tv_nsec == id.m_ctimeNsec;
}

PinnedFile PinnedFile::of(const QByteArray& path) {
    PinnedFile id;
    struct stat st {};
    if (path.isEmpty() || DeepPath::lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return id;
    id.m_valid = true;
    id.m_dev = st.st_dev;
    id.m_ino = st.st_ino;
    id.m_ctimeSec = st.st_ctim.tv_sec;
    id.m_ctimeNsec = st.st_ctim.tv_nsec;
    return id;
}

bool PinnedFile::operator==(const PinnedFile& other) const {
    return m_valid == other.m_valid &&
           (!m_valid || (m_dev == other.m_dev && m_ino == other.m_ino && m_ctimeSec == other.m_ctimeSec && m_ctimeNsec == other.m_ctimeNsec));
}

void PinnedFile::failureHook(FailureHook h) { hook() = std::move(h); }

bool PinnedFile::stillAt(const QByteArray& path) const {
    struct stat st {};
    return m_valid && DeepPath::lstat(path, &st) == 0 && sameFile(st, *this);
}

int PinnedFile::unlinkAt(const QByteArray& path) const {
    if (!m_valid) return ToolboxDetail::fail(ESTALE);
    UniqueFd folder;
    QByteArray leaf;
    if (const int err = openFolderOf(path, folder, leaf)) return ToolboxDetail::fail(err);
    struct stat st {};
    if (::fstatat(folder.get(), leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ToolboxDetail::fail(errno);
    if (!sameFile(st, *this)) return ToolboxDetail::fail(ESTALE);
    // The hook runs after the identity check and before the removal, so a name that fails the
    // check never reaches it.
    if (const int err = injected(path)) return ToolboxDetail::fail(err);
    // Writes through a mapping leave the change time alone: a file some process holds open for
    // writing may not be what was pinned, and stays.
    const LeasedEntry leased(folder.get(), leaf.constData(), st.st_dev, st.st_ino);
    if (leased.writerSeen()) return ToolboxDetail::fail(ReadLease::kOpenForWriting);
    if (::unlinkat(folder.get(), leaf.constData(), 0) != 0) return ToolboxDetail::fail(errno);
    return 0;
}

int PinnedFile::eraseAt(const QByteArray& path) const {
    if (!m_valid) return ToolboxDetail::fail(ESTALE);
    UniqueFd folder;
    QByteArray leaf;
    if (const int err = openFolderOf(path, folder, leaf)) return ToolboxDetail::fail(err);
    // As for a removal: a file some process holds open for writing stays. The lease is given
    // back before the file is opened for its zeros, whose open would break it.
    if (LeasedEntry(folder.get(), leaf.constData(), m_dev, m_ino).writerSeen()) return ToolboxDetail::fail(ReadLease::kOpenForWriting);
    // O_NONBLOCK keeps the open from hanging should the name now be a FIFO without a reader. With
    // O_NOFOLLOW a link in its place gives ELOOP, which is reported as ESTALE.
    UniqueFd file(::openat(folder.get(), leaf.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) return ToolboxDetail::fail(errno == ELOOP ? ESTALE : errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return ToolboxDetail::fail(errno);
    if (!sameFile(st, *this)) return ToolboxDetail::fail(ESTALE);
    if (st.st_nlink != 1) return ToolboxDetail::fail(EMLINK);
    if (const int err = injected(path)) return ToolboxDetail::fail(err);
    // The zeros are synced while the name still exists. If writing or syncing fails the name
    // stays, though part of the content may already be gone.
    if (!writeZeros(file.get(), st.st_size) || ::fsync(file.get()) != 0) return ToolboxDetail::fail(errno);
    // The name must still be this file before it goes (the writing changed its change time).
    struct stat now {};
    if (::fstatat(folder.get(), leaf.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return ToolboxDetail::fail(errno);
    if (!S_ISREG(now.st_mode) || now.st_dev != st.st_dev || now.st_ino != st.st_ino) return ToolboxDetail::fail(ESTALE);
    // Closed by hand so that an error reported at close still stops the removal.
    if (::close(file.release()) != 0) return ToolboxDetail::fail(errno);
    if (::unlinkat(folder.get(), leaf.constData(), 0) != 0) return ToolboxDetail::fail(errno);
    return 0;
}
