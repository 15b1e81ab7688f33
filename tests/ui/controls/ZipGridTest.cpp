// The zip helper's member grid, read back from the program's grid.
#include "core/AppState.h"
#include "core/Format.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ZipMemberGrid.h"
#include <gtest/gtest.h>

TEST(ZipGrid, RowsOfTheMembersWithIndexGapsSizesAndPercent) {
    cZipWork::loadZipMessages();
    // The last check counts the messages of the whole test, so the shared history must start
    // empty.
    DialogService::instance().clearHistory();
    TestDir dir;
    const QString path = dir.path("g.zip");
    // Folder entries take an index but get no row, which is why the two files show as 2 and 4. The
    // mode 0100444 is a regular file readable by all and writable by none; it gives "r..a...."
    // below.
    ASSERT_TRUE(ArchiveMaker::writeZip(path, {{"a/", "", 0, "", true},
                                              {"a/x.txt", QByteArray(1000, 'x')},
                                              {"a/b/", "", 0, "", true},
                                              {"a/b/y.txt", "y", 0100444}}));
    // The central directory claims 1,234,567 bytes stored in 456,789 for a/x.txt: only the listing
    // reads it.
    QByteArray bytes = dir.read("g.zip");
    // The name also stands in the local header, so the search starts at the first central
    // directory signature. The name follows 46 fixed bytes, and stepping back over them gives the
    // start of the entry.
    const qsizetype cd = bytes.indexOf("a/x.txt", bytes.indexOf(QByteArray("PK\x01\x02", 4))) - 46;
    ASSERT_EQ(bytes.mid(cd, 4), QByteArray("PK\x01\x02", 4));
    // In a central directory entry the zipped size is at offset 20, the actual size at 24 and the
    // method at 10, each little-endian.
    ArchiveMaker::put32(bytes, cd + 20, 456789);
    ArchiveMaker::put32(bytes, cd + 24, 1234567);
    // a/b/y.txt claims method 12 (bzip2), which the method names do not list.
    const qsizetype cdY = bytes.indexOf("a/b/y.txt", bytes.indexOf(QByteArray("PK\x01\x02", 4))) - 46;
    ASSERT_EQ(bytes.mid(cdY, 4), QByteArray("PK\x01\x02", 4));
    bytes[cdY + 10] = 12;
    bytes[cdY + 11] = 0;
    dir.file("g.zip", bytes);

    GridView view;
    view.Rows(3);
    ZipMemberGrid grid(view);
    cZipWork zip;
    zip.ZIPFile(path);
    ASSERT_TRUE(zip.loadGrid(grid));
    ASSERT_EQ(view.Rows(), 3);
    const QStringList header{"Index", "File Name", "Folder Path", "Method", "Zipped Size", "Actual Size", "Percent", "Date Created", "Attributes"};
    for (int c = 0; c < header.size(); ++c) EXPECT_EQ(view.TextMatrix(0, c), header[c]);
    EXPECT_EQ(view.TextMatrix(1, 0), QStringLiteral("2"));
    EXPECT_EQ(view.TextMatrix(2, 0), QStringLiteral("4"));
    EXPECT_EQ(view.TextMatrix(1, 1), QStringLiteral("x.txt"));
    // A member's folder reads as a path.
    EXPECT_EQ(view.TextMatrix(2, 2), QStringLiteral("a/b"));
    EXPECT_EQ(view.TextMatrix(1, 3), QStringLiteral("Deflated"));
    EXPECT_EQ(view.TextMatrix(2, 3), QStringLiteral("Unknown"));
    EXPECT_EQ(view.TextMatrix(1, 4), Format::thousands(456789));
    EXPECT_EQ(view.TextMatrix(1, 5), Format::thousands(1234567));
    // The share saved: 456,789 of 1,234,567 is 37.0 %, which leaves 63.0 %.
    EXPECT_EQ(view.TextMatrix(1, 6), QStringLiteral("63.0 %"));
    EXPECT_EQ(view.TextMatrix(2, 8), QStringLiteral("r..a...."));
    EXPECT_EQ(view.TextMatrix(1, 7), Format::generalDate(zip.members()[0].creationTime));
    EXPECT_EQ(view.Row(), 1);

    // Folder entries only: the header alone; no entries: False and the grid as it was.
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("f.zip"), {{"only/", "", 0, "", true}}));
    zip.ZIPFile(dir.path("f.zip"));
    ASSERT_TRUE(zip.loadGrid(grid));
    EXPECT_EQ(view.Rows(), 1);
    // An end-of-central-directory record alone, 4 + 18 = 22 bytes with zero entries, is a valid
    // empty archive.
    dir.file("e.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // Queued before the load, which asks the question while it runs.
    DialogService::instance().addAnswer(QStringLiteral("has no zipped files within it"), QStringLiteral("OK"));
    zip.ZIPFile(dir.path("e.zip"));
    EXPECT_FALSE(zip.loadGrid(grid));
    EXPECT_EQ(view.Rows(), 1);
    // One message in all, so the two earlier loads raised none.
    EXPECT_EQ(DialogService::instance().history().size(), 1);
}
