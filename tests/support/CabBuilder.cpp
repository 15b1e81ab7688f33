/*
 * Builds a cabinet in memory from the members collected in the header's class and can save it to a
 * path. The file table and the data blocks are made first, because the header needs their sizes
 * and positions; then header, folder record, files and blocks are joined in that order.
 */
#include "CabBuilder.h"
#include <QFile>

namespace CabBuilderDetail {
// Low byte first, as the cabinet format stores its numbers; put32 relies on this for both halves.
void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}
}

QByteArray CabBuilder::bytes() const {
    using namespace CabBuilderDetail;
    QByteArray data;
    for (const Member& m : m_members) data += m.data;
    const bool folder = !m_members.isEmpty();
    QByteArray files;
    quint32 offset = 0;
    for (const Member& m : m_members) {
        put32(files, quint32(m.data.size()));
        // Position within the joined data of all members, not within the file.
        put32(files, offset);
        put16(files, 0);
        put16(files, m.date);
        put16(files, m.time);
        put16(files, 0x20);
        files += m.name;
        files.append('\0');
        offset += quint32(m.data.size());
    }
    // One folder of uncompressed blocks of at most 32 KiB.
    QByteArray blocks;
    int count = 0;
    // 40000 bytes give blocks of 32768 and 7232. The count test lets members that are all empty
    // still get one block of length 0.
    for (qsizetype at = 0; folder && (at < data.size() || count == 0); at += 32768) {
        const QByteArray chunk = data.mid(at, 32768);
        put32(blocks, m_badChecksum ? 0x12345678u : 0u);  // 0: not checked
        put16(blocks, quint16(chunk.size()));
        put16(blocks, quint16(chunk.size()));
        blocks += chunk;
        ++count;
    }
    const quint32 header = 36, folders = folder ? 8 : 0;
    const quint32 filesAt = header + folders;
    const quint32 blocksAt = filesAt + quint32(files.size());
    QByteArray out = "MSCF";
    put32(out, 0);
    put32(out, blocksAt + quint32(blocks.size()));
    put32(out, 0);
    put32(out, filesAt);
    put32(out, 0);
    out.append(char(3));
    out.append(char(1));
    put16(out, folder ? 1 : 0);
    put16(out, quint16(m_members.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    if (folder) {
        put32(out, blocksAt);
        put16(out, quint16(count));
        put16(out, 0);
    }
    return out + files + blocks;
}

// The path comes back even when the file could not be opened.
QString CabBuilder::write(const QString& path) const {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes());
    return path;
}
