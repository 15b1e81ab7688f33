#pragma once
#include "platform/RegularFile.h"
#include <QByteArray>
#include <QString>

// The bytes a reader works on: an open regular file read with positioned reads (never mapped),
// or bytes already in memory (the fuzz run and the dump tool). Reads are clipped to the size
// taken when the source was opened, so a file that grows meanwhile is read as it was.
class FileSource {
public:
    FileSource() = default;
    FileSource(const FileSource&) = delete;  // owns the descriptor
    FileSource& operator=(const FileSource&) = delete;

    // 0 on success, else the errno of the failing open.
    int open(const QString& path);
    void setBytes(const QByteArray& bytes);
    qint64 size() const { return m_size; }
    // Up to n bytes at offset; shorter at the end, empty outside or on a read error.
    QByteArray read(qint64 offset, qint64 n) const;

private:
    RegularFile m_fd;
    QByteArray m_bytes;
    bool m_inMemory = false;
    qint64 m_size = 0;
};
