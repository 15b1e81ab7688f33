#pragma once
#include <QByteArray>
#include <QString>
#include <vector>
#include "platform/RegularFile.h"

// Reads a regular file in 64 KiB blocks by pread, keeping a few recent blocks; never maps the
// file (a file shrinking under a mapping raises SIGBUS) and never reads it whole. Bytes past the
// file's present end read as none. Owns its descriptor; not copyable.
class FileBlockReader {
public:
    static constexpr qint64 kBlockBytes = 64 * 1024;
    static constexpr int kCachedBlocks = 8;

    FileBlockReader() = default;
    FileBlockReader(const FileBlockReader&) = delete;
    FileBlockReader& operator=(const FileBlockReader&) = delete;

    // Opens the file (regular files only, read-only, non-blocking); the errno, 0 when open.
    int open(const QString& path);
    bool isOpen() const { return static_cast<bool>(m_fd); }
    // The size when opened.
    qint64 size() const { return m_size; }
    // Up to n bytes at offset into buf; the count read (0 past the end or on a read error).
    qsizetype read(qint64 offset, char* buf, qsizetype n);
    // Looks at the file's size again; a changed file drops the kept blocks, so bytes it no
    // longer has read as none. Returns the present size.
    qint64 revalidate();

private:
    const QByteArray* block(qint64 index);
    struct Block {
        qint64 index = -1;
        quint64 used = 0;
        QByteArray data;
    };
    RegularFile m_fd;
    qint64 m_size = 0;
    quint64 m_tick = 0;
    std::vector<Block> m_cache;
};
