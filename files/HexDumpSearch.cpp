/*
 * Turns typed hexadecimal text into bytes and finds their first occurrence within a byte range of
 * a file. bytesOfHex makes the needle; find moves a buffer over the file block by block, carrying
 * a short tail along, and asks keepGoing before it reads on.
 */
#include "files/HexDumpSearch.h"
#include "platform/RegularFile.h"
#include <algorithm>
#include <cerrno>
#include <functional>

namespace HexDumpSearch {

namespace {
constexpr qsizetype kBlockBytes = 1024 * 1024;

int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<QByteArray> bytesOfHex(const QString& hex) {
    QByteArray out;
    // Holds the first digit of a pair until the second comes, -1 when none waits. For "0A" it is
    // 0, then 0 << 4 | 10 gives byte 10.
    int high = -1;
    for (const QChar c : hex) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (high < 0) {
            high = d;
        } else {
            out.append(char(high << 4 | d));
            high = -1;
        }
    }
    if (high >= 0 || out.isEmpty()) return std::nullopt;
    return out;
}

Found find(const QString& file, const QByteArray& needle, qint64 from, qint64 end, const std::function<bool()>& keepGoing) {
    Found found;
    if (needle.isEmpty()) return found;
    RegularFile fd;
    if (const int err = RegularFile::open(file, fd); err != 0) {
        found.error = err;
        return found;
    }
    const qsizetype keep = needle.size() - 1;  // a match may start in one block and end in the next
    const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
    QByteArray block;
    qint64 at = std::max<qint64>(from, 0);  // the file offset of block[0]
    while (at + needle.size() <= end) {
        const qsizetype carried = block.size();
        // Reads on behind the carried bytes and stops at `end`, so no hit can reach past it.
        const qsizetype want = qsizetype(std::min<qint64>(kBlockBytes, end - (at + carried)));
        block.resize(carried + want);
        const qsizetype got = want > 0 ? RegularFile::readAt(fd.get(), block.data() + carried, want, at + carried) : 0;
        if (got < 0) {
            found.error = errno;
            return found;
        }
        block.resize(carried + got);
        const auto hit = std::search(block.cbegin(), block.cend(), searcher);
        if (hit != block.cend()) {
            found.offset = at + (hit - block.cbegin());
            return found;
        }
        // The file ends here (it may be shorter than it was when shown).
        if (got < want || got == 0) return found;
        // The tail kept is one byte shorter than the needle, so it can't hold a whole match. With
        // a 4-byte needle and 1048576 bytes in the block, 1048573 are dropped and `at` moves on by
        // as many.
        const qsizetype drop = std::max<qsizetype>(block.size() - keep, 0);
        block.remove(0, drop);
        at += drop;
        if (keepGoing && !keepGoing()) {
            found.stopped = true;
            return found;
        }
    }
    return found;
}

}  // namespace HexDumpSearch
