#include "search/PendingListFixture.h"
#include "core/cFileAssociations.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "ui/controls/GridView.h"
#include "ui/generic/setFolderView.h"
#include <QFile>
#include <gtest/gtest.h>

namespace folder_view_test {
const QStringList kHeaders = {"#", "File Name", "Size", "File Type", "Modified", "Accessed", "Created", "Attributes"};

void header(GridView& g) {
    g.Cols(static_cast<int>(kHeaders.size()));
    g.Rows(1);
    g.FixedRows(1);
    for (int c = 0; c < kHeaders.size(); ++c) g.TextMatrix(0, c, kHeaders[c]);
}

QStringList column(const GridView& g, int col) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}
}
using namespace folder_view_test;

// Plain files only (the sub-folder and its file are left out), numbered in name order, exact
// 64-bit sizes, the total raised by every size, the last size left behind, row 1 selected.
TEST(FolderView, ListsTheFilesOfOneFolder) {
    PendingListFixture pending;
    TestDir dir;
    dir.file("a.txt", QByteArray(1234, 'a'));
    dir.file("b.dat");
    dir.file("sub/inner.txt", "x");
    const QString big = dir.file("c.bin");
    ASSERT_TRUE(QFile::resize(big, 5000000000LL));  // sparse: no disk space taken
    GridView g;
    header(g);
    qint64 total = 100;
    qint64 size = -1;
    setFolderView(dir.path(), &g, total, size, QString());
    EXPECT_EQ(column(g, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), (QStringList{"a.txt", "b.dat", "c.bin"}));
    EXPECT_EQ(column(g, 2), (QStringList{"1,234", "0", "5,000,000,000"}));
    EXPECT_EQ(total, 100 + 1234 + 5000000000LL);
    EXPECT_EQ(size, 5000000000LL);
    EXPECT_EQ(g.TextMatrix(1, 7).size(), 8);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.SelectedRows(), 1);
    EXPECT_EQ(g.Redraw(), 2);
}

// A pending file shows "Deleted: "; a name ending keeps only the names ending in it, whatever
// their case; a second listing replaces the first one's rows.
TEST(FolderView, PendingMarkAndNameEnding) {
    PendingListFixture pending;
    TestDir dir;
    const QString a = dir.file("A.ZIP", "PK");
    dir.file("b.zip", "PK");
    dir.file("c.txt", "t");
    dir.file("zip", "no dot");
    ASSERT_TRUE(pending.list.zapFile(a, QStringLiteral("Manual Delete"), QString()));
    GridView g;
    header(g);
    qint64 total = 0;
    qint64 size = 0;
    setFolderView(dir.path(), &g, total, size, QString());
    EXPECT_EQ(column(g, 1), (QStringList{"Deleted: A.ZIP", "b.zip", "c.txt", "zip"}));
    total = 0;
    setFolderView(dir.path() + QLatin1Char('/'), &g, total, size, QStringLiteral(".zip"));
    EXPECT_EQ(column(g, 1), (QStringList{"Deleted: A.ZIP", "b.zip"}));
    EXPECT_EQ(total, 4);
}

// A folder that cannot be listed leaves the header row alone, selects nothing and keeps the total.
TEST(FolderView, MissingFolderLeavesTheHeader) {
    PendingListFixture pending;
    TestDir dir;
    GridView g;
    header(g);
    g.AddItem(QStringLiteral("1\told"));
    qint64 total = 7;
    qint64 size = 0;
    setFolderView(dir.path(QStringLiteral("gone")), &g, total, size, QString());
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(g.SelectedRows(), 0);
    EXPECT_EQ(total, 7);
}

// The type column reads the file-type tables: a known extension its description, an unknown one
// and a name without one "Unknown". The attribute text has its eight places.
TEST(FolderView, TypeTextAndAttributes) {
    PendingListFixture pending;
    TestDir tables;
    tables.file("FILETYPES", "\".txt\",\"Text Document\"\r\n");
    cFileAssociations types;
    cFileAssociations::resourceFolder(tables.path());
    types.doCommonFiles();
    cFileAssociations::resourceFolder(QString());
    const ScopedPublish<cFileAssociations> published(&types);
    TestDir dir;
    dir.file("a.txt", "t");
    const QString locked = dir.file("b.qqq", "q");
    dir.file("README", "r");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    GridView g;
    header(g);
    qint64 total = 0;
    qint64 size = 0;
    setFolderView(dir.path(), &g, total, size, QString());
    EXPECT_EQ(column(g, 1), (QStringList{"a.txt", "b.qqq", "README"}));
    EXPECT_EQ(column(g, 3), (QStringList{"Text Document", "Unknown", "Unknown"}));
    EXPECT_EQ(column(g, 7), (QStringList{"...a....", "r..a....", "...a...."}));
    // A listing of one file selects it too.
    setFolderView(dir.path(), &g, total, size, QStringLiteral(".txt"));
    EXPECT_EQ(column(g, 1), QStringList{"a.txt"});
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.SelectedRows(), 1);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
}
