// The hex dump's search over a file read in blocks: a match across the border of two blocks, at
// the very end, past the limit, from an offset, and a stop asked between blocks.
#include "files/HexDumpSearch.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <optional>
#include <utility>

TEST(HexDumpSearch, FindsAcrossBlocksUpToTheEnd) {
    TestDir dir;
    constexpr qint64 kMiB = 1024 * 1024;  // the search reads a mebibyte at a time
    const QByteArray needle("\xDE\xAD\xBE\xEF", 4);
    QByteArray bytes(2 * kMiB + 100, '\x11');
    bytes.replace(kMiB - 2, 4, needle);        // two bytes in each of the first two blocks
    bytes.replace(bytes.size() - 4, 4, needle);  // the file's last four bytes
    const QString file = dir.file("big.bin", bytes);
    const qint64 size = bytes.size();
    struct Case {
        const char* what;
        qint64 from;
        qint64 end;
        bool stop;  // the caller stops at the first chance
        qint64 offset;
        bool stopped;
    };
    const Case cases[] = {
        {"across the border", 0, size, false, kMiB - 2, false},
        {"at the very end", kMiB - 1, size, false, size - 4, false},
        {"from the last four bytes", size - 4, size, false, size - 4, false},
        {"ending past the limit", kMiB - 1, size - 1, false, -1, false},
        {"stopped before the second block", kMiB - 1, size, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HexDumpSearch::Found found = HexDumpSearch::find(file, needle, c.from, c.end, [&] { return !c.stop; });
        EXPECT_EQ(found.offset, c.offset);
        EXPECT_EQ(found.stopped, c.stopped);
        EXPECT_EQ(found.error, 0);
    }
    EXPECT_EQ(HexDumpSearch::find(dir.path("gone.bin"), needle, 0, 10, {}).error, ENOENT);
}

// Pairs of hexadecimal digits in either case, blanks anywhere; an odd digit or another character
// is no search value.
TEST(HexDumpSearch, BytesOfHexText) {
    const std::pair<const char*, std::optional<QByteArray>> cases[] = {
        {"0a FF", QByteArray("\x0A\xFF", 2)}, {" 00\t7f ", QByteArray("\x00\x7F", 2)},
        {"ABC", std::nullopt}, {"0x41", std::nullopt}, {"  ", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(HexDumpSearch::bytesOfHex(QString::fromLatin1(text)), bytes) << text;
}
