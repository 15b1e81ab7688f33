/*
 * Serves byte ranges from an open file or from memory through one read call, after open or
 * setBytes has chosen the source.
 */
#include "files/formats/FileSource.h"
#include <sys/stat.h>

int FileSource::open(const QString& path) {
    m_bytes.clear();
    m_inMemory = false;
    // Stays 0 when the open fails, so read then returns nothing.
    m_size = 0;
    struct stat st {};
    if (const int err = RegularFile::open(path, m_fd, &st)) return err;
    m_size = qint64(st.st_size);
    return 0;
}

void FileSource::setBytes(const QByteArray& bytes) {
    m_fd.reset();
    m_bytes = bytes;
    m_inMemory = true;
    m_size = bytes.size();
}

QByteArray FileSource::read(qint64 offset, qint64 n) const {
    if (offset < 0 || n <= 0 || offset >= m_size) return {};
    // With a size of 100, asking for 20 bytes at offset 90 gives 10.
    n = std::min(n, m_size - offset);
    if (m_inMemory) return m_bytes.mid(qsizetype(offset), qsizetype(n));
    if (!m_fd) return {};
    QByteArray out(qsizetype(n), Qt::Uninitialized);
    const qsizetype got = RegularFile::readAt(m_fd.get(), out.data(), out.size(), offset);
    if (got < 0) return {};
    out.truncate(got);
    return out;
}
