/*
 * Compares a set of files with one chosen base file and renders a 64-byte hexadecimal dump of
 * each. passFile fills the table, and the two setters change one input and refresh what depends on
 * it: a new base needs new comparisons, a new position also needs new dumps. Both end in
 * compareWithBase, which overwrites the result of each entry. The base index is kept inside the
 * table whenever the table has entries, because compareWithBase uses it unchecked.
 */
#include "files/ByteCompare.h"
#include "core/Format.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ByteCompareParts {
QString fullName(const ByteCompare::Entry& e) { return stamAddBackslash(e.folderPath) + e.fileName; }

// The dump offset "XXXX:XXXX"; offsets past 32 bits keep their higher digits in front.
QString offsetText(qint64 offset) {
    // Beyond 32 bits the number is formatted here with at least nine digits: 0x100000000 gives
    // "100000000", the space goes in before the last four digits, and the colon then replaces it,
    // giving "10000:0000".
    QString hex = offset >= 0 && offset <= 0xFFFFFFFFLL ? stamHexText(quint32(offset), 3)
                                                        : QStringLiteral("%1").arg(offset, 9, 16, QLatin1Char('0')).toUpper();
    if (!hex.contains(QLatin1Char(' '))) hex.insert(hex.size() - 4, QLatin1Char(' '));
    hex[hex.size() - 5] = QLatin1Char(':');
    return hex;
}

// Reads up to `size` bytes at a 0-based offset of a regular file; what is not read stays 0.
QByteArray readBlock(const QString& path, qint64 offset, int size) {
    QByteArray block(size, '\0');
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // of a FIFO from waiting for a writer. The type is then checked on the open descriptor, so the
    // check and the reads concern the same file.
    const int fd = ::open(PathText::encode(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return block;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        qsizetype got = 0;
        // pread may return fewer bytes than asked for, so the loop goes on until the block is
        // full, the file ends or a read fails.
        while (got < size) {
            const ssize_t n = ::pread(fd, block.data() + got, size_t(size - got), offset + got);
            if (n <= 0) break;
            got += n;
        }
    }
    ::close(fd);
    return block;
}

qint64 sizeOf(const QString& path) {
    struct stat st {};
    // lstat reports a link itself, so a symbolic link gives -1, in line with readBlock, which does
    // not follow it either.
    if (::lstat(PathText::encode(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}
}
using namespace ByteCompareParts;

void ByteCompare::passFile(const QStringList& names) {
    m_entries.clear();
    m_baseFile = 0;
    // Reset before the loop, because the dumps made inside it use this position.
    m_baseHexPoint = 1;
    for (const QString& name : names) {
        Entry e;
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        e.folderPath = name.left(slash + 1);
        e.fileName = name.mid(slash + 1);
        e.content = content(name, m_baseHexPoint);
        e.size = sizeOf(name);
        m_entries << e;
    }
    compareWithBase();
}

void ByteCompare::setBaseFile(int index) {
    // An index outside the table is ignored and the old base stays, which keeps m_baseFile usable
    // in compareWithBase.
    if (index < 0 || index >= m_entries.size()) return;
    m_baseFile = index;
    compareWithBase();
}

void ByteCompare::setBaseHexPoint(qint64 position) {
    m_baseHexPoint = position < 1 ? 1 : position;
    for (Entry& e : m_entries) e.content = content(fullName(e), m_baseHexPoint);
    compareWithBase();
}

void ByteCompare::compareWithBase() {
    if (m_entries.isEmpty()) return;
    const QString base = fullName(m_entries[m_baseFile]);
    for (int i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        // A file that cannot be read is not "identical": it reads as differing in size.
        e.result = i == m_baseFile ? kBaseFile : stamCompareFiles(fullName(e), base);
    }
}

QString ByteCompare::resultText(qint64 result) {
    if (result == kBaseFile) return QStringLiteral("Base File");
    if (result == -1) return QStringLiteral("Size Diff");
    if (result == 0) return QStringLiteral("Identical");
    return QStringLiteral("At Pos ") + Format::thousands(result);
}

// Unprintable bytes, and those missing from a short view, show as dots. Trailing spaces are cut
// from the text column, so the hex column moves left on such lines; dots are kept.
QString ByteCompare::ToAscii(QByteArrayView bytes, qint64 position) {
    QString chars;
    QString hex;
    for (qsizetype i = 0; i < 16; ++i) {
        const unsigned char b = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        chars += (b >= 32 && b <= 126) ? QChar(b) : QLatin1Char('.');
        hex += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    hex += QLatin1Char('-');
    while (!chars.isEmpty() && chars.back() == QLatin1Char(' ')) chars.chop(1);
    return offsetText(position - 1) + QLatin1Char('|') + chars + QStringLiteral("  ") + hex;
}

QString ByteCompare::content(const QString& fullName, qint64 position) {
    if (position < 1) position = 1;
    const qint64 size = sizeOf(fullName);
    // Positions count from 1 and file offsets from 0. For a 20-byte file and position 17 the read
    // starts at offset 16, yields 4 bytes and leaves 60 zeros. The block has 64 bytes in both
    // branches, which the four 16-byte slices below rely on.
    const QByteArray block = size >= position ? readBlock(fullName, position - 1, 64) : QByteArray(64, '\0');
    QString out;
    for (int k = 0; k < 4; ++k) out += ToAscii(QByteArrayView(block).sliced(16 * k, 16), position + 16 * k) + QStringLiteral("\r\n");
    return out;
}
