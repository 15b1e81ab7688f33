/*
 * Produces byte images and small file trees that imitate a library cache and process folders. The
 * cache image is assembled from fixed-size blocks patched in place, the process files from plain
 * text written through TestDir.
 */
#include "SysInfoFixture.h"
#include "TestDir.h"
#include <QtEndian>

namespace SysInfoFixture {

namespace {
// Overwrites four bytes in place, so the buffer must already reach at + 4.
void putU32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
}

QByteArray cacheImage(const QList<QByteArray>& paths, int oldEntries) {
    QByteArray out;
    if (oldEntries >= 0) {
        // A 16-byte header and 12 bytes an entry, padded to a multiple of 8: one entry makes 28,
        // padded to 32.
        QByteArray old(16 + 12 * oldEntries, '\0');
        memcpy(old.data(), "ld.so-1.7.0", 11);
        putU32(old, 12, static_cast<quint32>(oldEntries));
        while (old.size() % 8) old.append('\0');
        out = old;
    }
    QByteArray header(48, '\0');
    memcpy(header.data(), "glibc-ld.so.cache1.1", 20);
    QByteArray entries(24 * paths.size(), '\0');
    QByteArray strings;
    // String offsets count from the new header, not from the old block before it. Two paths put
    // the first string at 48 + 2 * 24 = 96.
    const quint32 stringsAt = static_cast<quint32>(48 + entries.size());
    for (int i = 0; i < paths.size(); ++i) {
        const quint32 at = stringsAt + static_cast<quint32>(strings.size());
        putU32(entries, 24 * i, 0x303);
        putU32(entries, 24 * i + 4, at);
        putU32(entries, 24 * i + 8, at);
        strings += paths.at(i) + '\0';
    }
    putU32(header, 20, static_cast<quint32>(paths.size()));
    putU32(header, 24, static_cast<quint32>(strings.size()));
    return out + header + entries + strings;
}

void addProcess(const TestDir& dir, const QString& proc, qint64 pid, const QByteArray& comm, const QByteArray& exe,
                const QByteArray& maps, qint64 rssKb) {
    const QString base = proc + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/');
    dir.file(base + QStringLiteral("comm"), comm + '\n');
    QByteArray status = "Name:\t" + comm + "\nUid:\t1000\t1000\t1000\t1000\n";
    if (rssKb > 0) status += "VmRSS:\t   " + QByteArray::number(rssKb) + " kB\n";
    dir.file(base + QStringLiteral("status"), status);
    if (!exe.isEmpty()) dir.symLink(exe, base + QStringLiteral("exe"));
    // Empty but non-null `maps` still makes an empty file; null leaves the file out.
    if (!maps.isNull()) dir.file(base + QStringLiteral("maps"), maps);
}

QByteArray execLine(const QByteArray& path, int n) {
    // Each `n` gets a page of its own, so lines do not overlap: n = 2 gives 402000-403000.
    const QByteArray from = QByteArray::number(0x400000 + n * 0x1000, 16);
    const QByteArray to = QByteArray::number(0x401000 + n * 0x1000, 16);
    return from + "-" + to + " r-xp 00001000 08:01 " + QByteArray::number(1000 + n) + "                   " + path + "\n";
}

}
