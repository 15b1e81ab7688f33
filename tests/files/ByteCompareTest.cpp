#include "files/ByteCompare.h"
#include "support/TestDir.h"
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace ByteCompareTestParts {
QStringList results(const ByteCompare& c) {
    QStringList out;
    for (const ByteCompare::Entry& e : c.entries()) out << ByteCompare::resultText(e.result);
    return out;
}

// A sparse file of `size` bytes with one byte written at a 0-based offset.
QString sparseWith(const TestDir& dir, const char* name, qint64 size, qint64 at, char byte) {
    const QString path = dir.file(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    EXPECT_EQ(::pwrite(fd, &byte, 1, at), 1);
    ::close(fd);
    return path;
}
}
using namespace ByteCompareTestParts;

// Identical, size, first byte, byte 1,500; then ticking row 3 makes file 2 the base.
TEST(ByteCompareResults, AgainstTheBase) {
    TestDir dir;
    QByteArray base(2000, 'a');
    QByteArray at1500 = base;
    at1500[1499] = 'b';
    QByteArray first = base;
    first[0] = 'z';
    const QStringList names{dir.file("base", base), dir.file("same", base), dir.file("short", "a"), dir.file("first", first),
                            dir.file("at1500", at1500), dir.path("gone")};
    ByteCompare c;
    c.passFile(names);
    EXPECT_EQ(results(c), (QStringList{"Base File", "Identical", "Size Diff", "At Pos 1", "At Pos 1,500", "Size Diff"}));
    EXPECT_EQ(c.entries()[5].size, -1);
    EXPECT_EQ(c.entries()[2].size, 1);
    EXPECT_EQ(c.entries()[0].fileName, QString("base"));
    EXPECT_EQ(c.entries()[0].folderPath, dir.path() + "/");
    c.setBaseFile(2);
    EXPECT_EQ(results(c), (QStringList{"Size Diff", "Size Diff", "Base File", "Size Diff", "Size Diff", "Size Diff"}));
    c.setBaseFile(4);
    EXPECT_EQ(results(c), (QStringList{"At Pos 1,500", "At Pos 1,500", "Size Diff", "At Pos 1", "Base File", "Size Diff"}));
}

// Dump lines: position 17 over "AB" and fourteen zeros; a position past the end; trailing
// spaces; a missing file; positions typed by the user.
TEST(ByteCompareDump, LinesAndPositions) {
    TestDir dir;
    const QString f = dir.file("f", QByteArray(16, 'x') + QByteArray("AB") + QByteArray(14, '\0') + QByteArray("hi  ") + QByteArray(12, ' '));
    ByteCompare c;
    c.passFile({f});
    c.setBaseHexPoint(17);
    const QStringList lines = c.entries()[0].content.split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].toStdString(), "0000:0010|AB..............  41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -");
    EXPECT_EQ(lines[1].toStdString(), "0000:0020|hi  68 69 20 20 20 20 20 20 20 20 20 20 20 20 20 20 -");
    EXPECT_EQ(lines[2].toStdString(), "0000:0030|................  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -");
    EXPECT_TRUE(lines[4].isEmpty());
    const QString zeros = "|................  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -\r\n";
    EXPECT_EQ(ByteCompare::content(f, 1000), "0000:03E7" + zeros + "0000:03F7" + zeros + "0000:0407" + zeros + "0000:0417" + zeros);
    EXPECT_EQ(ByteCompare::content(dir.path("gone"), 1).left(9 + zeros.size()), "0000:0000" + zeros);

    c.setBaseHexPoint(0);
    EXPECT_EQ(c.baseHexPoint(), 1);
}

// Files past 2 GiB: a difference at byte 2,500,000,001 and a dump there, both 64-bit.
TEST(ByteCompareLarge, SparseFilesOfThreeGiB) {
    TestDir dir;
    const qint64 size = 3LL << 30;
    const QString a = sparseWith(dir, "a", size, 0, 'x');
    const QString b = sparseWith(dir, "b", size, 0, 'x');
    const int fd = ::open(QFile::encodeName(b).constData(), O_WRONLY);
    ASSERT_EQ(::pwrite(fd, "Q", 1, 2500000000LL), 1);
    ::close(fd);
    ByteCompare c;
    c.passFile({a, b});
    EXPECT_EQ(results(c), (QStringList{"Base File", "At Pos 2,500,000,001"}));
    EXPECT_EQ(c.entries()[1].size, size);
    c.setBaseHexPoint(2500000001LL);
    EXPECT_TRUE(c.entries()[1].content.startsWith("9502:F900|Q...............  51 00")) << c.entries()[1].content.toStdString();
}

// Holes and written zeros compare equal; a byte in one file's hole is found.
TEST(ByteCompareLarge, HolesAgainstWrittenZeros) {
    TestDir dir;
    const qint64 size = (3LL << 20) + 5;
    const QString written = dir.file("written", QByteArray(size, '\0'));
    const QString holes = sparseWith(dir, "holes", size, 0, '\0');
    const QString late = sparseWith(dir, "late", size, size - 1, 'z');
    ByteCompare c;
    c.passFile({written, holes, late});
    EXPECT_EQ(results(c), (QStringList{"Base File", "Identical", "At Pos 3,145,733"}));
    c.setBaseFile(1);
    EXPECT_EQ(results(c), (QStringList{"Identical", "Base File", "At Pos 3,145,733"}));
}
