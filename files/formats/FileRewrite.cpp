/*
 * Builds the replacement for a file from new bytes and blocks of the old one. The constructor
 * opens the old file for reading and creates the save file; write, writeZeros and copy then append
 * in call order, and commit finishes. Save file errors pass through fail, which aborts the save
 * file and throws, while readOld throws by itself.
 */
#include "files/formats/FileRewrite.h"
#include "core/AppError.h"
#include "platform/PathText.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kRewriteBlock = 64 * 1024;
}

FileRewrite::Times FileRewrite::saveTimes(const QString& path) {
    Times t;
    struct stat st {};
    // On failure `saved` stays false, which makes restoreTimes do nothing.
    if (::stat(PathText::encode(path).constData(), &st) != 0) return t;
    t.saved = true;
    t.atime = st.st_atim;
    t.mtime = st.st_mtim;
    return t;
}

void FileRewrite::restoreTimes(const QString& path, const Times& times) {
    if (!times.saved) return;
    const struct timespec both[2] = {times.atime, times.mtime};
    ::utimensat(AT_FDCWD, PathText::encode(path).constData(), both, 0);
}

FileRewrite::FileRewrite(const QString& path, const QString& errorSource)
    : m_path(path), m_source(errorSource), m_out(PathText::encode(path), true) {
    if (const int err = RegularFile::open(path, m_old, &m_oldStat)) throw AppError::fromErrno(err, m_source);
    m_oldSize = qint64(m_oldStat.st_size);
    // A file its owner made read-only is not replaced behind that setting.
    if (::access(PathText::encode(path).constData(), W_OK) != 0) throw AppError::fromErrno(errno, m_source);
    m_out.followLink(true);
    // Never written in place: a folder that takes no new file fails the rewrite instead.
    if (const int err = m_out.create()) fail(err);
}

QByteArray FileRewrite::readOld(qint64 offset, qint64 length) const {
    if (offset < 0 || length <= 0) return {};
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    // May return fewer bytes than asked near the end of the file, and none beyond it.
    const qsizetype got = RegularFile::readAt(m_old.get(), out.data(), out.size(), offset);
    if (got < 0) throw AppError::fromErrno(errno, m_source);
    out.truncate(got);
    return out;
}

void FileRewrite::write(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    if (const int err = m_out.write(bytes)) fail(err);
}

void FileRewrite::writeZeros(qint64 count) {
    const QByteArray zeros(qsizetype(std::min(count, kRewriteBlock)), '\0');
    while (count > 0) {
        const qint64 n = std::min(count, kRewriteBlock);
        // 150000 zeros go out as two full blocks of 65536 and one of 18928.
        write(n == zeros.size() ? zeros : zeros.left(qsizetype(n)));
        count -= n;
    }
}

void FileRewrite::copy(qint64 from, qint64 length) {
    while (length > 0) {
        const QByteArray block = readOld(from, std::min(length, kRewriteBlock));
        if (block.isEmpty()) fail(EIO);  // the file shrank under us: never a short copy
        write(block);
        // Advances by what was really read, so a short block is followed by another read from
        // where it ended.
        from += block.size();
        length -= block.size();
    }
}

void FileRewrite::commit() {
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    m_out.mode(m_oldStat.st_mode & 07777);
    if (const int err = m_out.commit()) fail(err);
}

void FileRewrite::fail(int err) {
    // Keeps a failure from being raised as error 0.
    if (err == 0) err = EIO;
    m_out.abort();
    throw AppError::fromErrno(err, m_source);
}
