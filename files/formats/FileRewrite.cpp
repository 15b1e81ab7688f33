#include "files/formats/FileRewrite.h"
#include "core/AppError.h"
#include "platform/PathText.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
constexpr qint64 kRewriteBlock = 64 * 1024;
}

FileRewrite::Times FileRewrite::saveTimes(const QString& path) {
    Times t;
    struct stat st {};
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

FileRewrite::FileRewrite(const QString& path, const QString& errorSource) : m_path(path), m_source(errorSource) {
    if (const int err = RegularFile::open(path, m_old, &m_oldStat)) throw AppError::fromErrno(err, m_source);
    m_oldSize = qint64(m_oldStat.st_size);
    m_out.setFileName(path);
    // Never the in-place fallback: a folder that takes no new file fails the rewrite instead.
    m_out.setDirectWriteFallback(false);
    errno = 0;
    if (!m_out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(errno);
}

QByteArray FileRewrite::readOld(qint64 offset, qint64 length) const {
    if (offset < 0 || length <= 0) return {};
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    const qsizetype got = RegularFile::readAt(m_old.get(), out.data(), out.size(), offset);
    if (got < 0) throw AppError::fromErrno(errno, m_source);
    out.truncate(got);
    return out;
}

void FileRewrite::write(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    errno = 0;
    if (m_out.write(bytes) != bytes.size()) fail(errno);
}

void FileRewrite::writeZeros(qint64 count) {
    const QByteArray zeros(qsizetype(std::min(count, kRewriteBlock)), '\0');
    while (count > 0) {
        const qint64 n = std::min(count, kRewriteBlock);
        write(n == zeros.size() ? zeros : zeros.left(qsizetype(n)));
        count -= n;
    }
}

void FileRewrite::copy(qint64 from, qint64 length) {
    while (length > 0) {
        const QByteArray block = readOld(from, std::min(length, kRewriteBlock));
        if (block.isEmpty()) fail(EIO);  // the file shrank under us: never a short copy
        write(block);
        from += block.size();
        length -= block.size();
    }
}

void FileRewrite::commit() {
    if (::fchmod(int(m_out.handle()), m_oldStat.st_mode & 07777) != 0) fail(errno);
    errno = 0;
    if (!m_out.commit()) fail(errno);
}

void FileRewrite::fail(int err) {
    if (err == 0) err = EIO;
    m_out.cancelWriting();
    throw AppError::fromErrno(err, m_source);
}
