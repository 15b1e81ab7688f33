/*
 * Serves reads at any offset from a small cache of fixed-size blocks. read() cuts a request at
 * block borders and takes each piece from block(), which loads a missing block through the
 * descriptor that open() obtained.
 */
#include "platform/FileBlockReader.h"
#include <cstring>

int FileBlockReader::open(const QString& path) {
    struct stat st {};
    const int err = RegularFile::open(path, m_fd, &st);
    if (err != 0) return err;
    m_size = st.st_size;
    // Blocks are keyed by index alone, so those of an earlier file would pass for this one's.
    m_cache.clear();
    return 0;
}

// The returned pointer holds only until the next call, which may refill the slot or grow the
// vector.
const QByteArray* FileBlockReader::block(qint64 index) {
    ++m_tick;
    for (Block& b : m_cache)
        if (b.index == index) {
            b.used = m_tick;
            return &b.data;
        }
    Block* slot = nullptr;
    if (int(m_cache.size()) < kCachedBlocks) {
        m_cache.push_back(Block{});
        slot = &m_cache.back();
    } else {
        // The cache is full: the least recently used block, with the lowest tick, gives way.
        slot = &m_cache.front();
        for (Block& b : m_cache)
            if (b.used < slot->used) slot = &b;
    }
    slot->data.resize(kBlockBytes);
    const qsizetype got = RegularFile::readAt(m_fd.get(), slot->data.data(), kBlockBytes, index * kBlockBytes);
    // A failed read leaves an empty block, which read() takes for the file's end.
    slot->data.resize(got < 0 ? 0 : got);
    slot->index = index;
    slot->used = m_tick;
    return &slot->data;
}

qsizetype FileBlockReader::read(qint64 offset, char* buf, qsizetype n) {
    if (!m_fd || offset < 0 || n <= 0) return 0;
    qsizetype done = 0;
    while (done < n) {
        const qint64 at = offset + done;
        // Offset 65546 falls in block 1 at byte 10.
        const QByteArray* b = block(at / kBlockBytes);
        const qint64 inBlock = at % kBlockBytes;
        if (inBlock >= b->size()) break;
        const qsizetype take = qMin<qsizetype>(n - done, b->size() - inBlock);
        std::memcpy(buf + done, b->constData() + inBlock, size_t(take));
        done += take;
        // A short block is the file's end.
        if (b->size() < kBlockBytes) {
            if (inBlock + take >= b->size()) break;
        }
    }
    return done;
}

qint64 FileBlockReader::revalidate() {
    struct stat st {};
    if (!m_fd || ::fstat(m_fd.get(), &st) != 0) return m_size;
    if (st.st_size != m_size) {
        m_size = st.st_size;
        m_cache.clear();
    }
    return m_size;
}
