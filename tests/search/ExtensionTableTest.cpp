// The per-extension table of a files-by-type search and its grid rows.
#include "TreeFixture.h"
#include "search/ResultGrid.h"

namespace {

// A grid that keeps the rows it is given.
struct RowsGrid : ResultGrid {
    QStringList rows;
    int current = 0;
    int Row() const override { return current; }
    void Row(int row) override { current = row; }
    int Rows() const override { return static_cast<int>(rows.size()); }
    int SelectedRows() const override { return 1; }
    void AddItem(const QString& text, int) override { rows.append(text); }
};

}

TEST_F(TreeFixture, FilesByTypeGroupsExtensionsAndFillsTheTypeGrid) {
    dir().file(".bashrc", QByteArray(10, 'b'));
    dir().file(".config.json", QByteArray(20, 'j'));
    dir().file("a.txt", QByteArray(1000, 'a'));
    dir().file("b.TXT", QByteArray(2500, 'b'));
    dir().file("c.jpg", QByteArray(7, 'c'));
    dir().file("d", QByteArray(3, 'd'));
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 24);
    f->colHeaders(QStringLiteral("File Name|Ext|Size"));
    accept(*f, {});
    ASSERT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    // A leading dot is no extension; letter case does not part an extension.
    RowsGrid grid;
    f->fillExtGrid(grid);
    // The driver's sort put the rows in extension order.
    EXPECT_EQ(grid.rows, (QStringList{QStringLiteral("1\t\t2\t13\tUnknown\t0\t1"),
                                      QStringLiteral("2\t.jpg\t1\t7\tJPEG Image\t2\t2"),
                                      QStringLiteral("3\t.json\t1\t20\tUnknown\t3\t3"),
                                      QStringLiteral("4\t.txt\t2\t3,500\tText Document\t4\t5")}));
    // The rows of each group hold its files.
    const std::vector<ExtensionGroup>& groups = f->extensionGroups();
    ASSERT_EQ(groups.size(), 4u);
    for (const ExtensionGroup& g : groups) {
        for (qint32 r = g.firstRow; r <= g.lastRow; ++r) {
            f->filePointer(f->usePointer(r));
            EXPECT_EQ(f->fileExt(), g.ext);
            EXPECT_EQ(f->fTypeIndx(), g.typeIndex);
        }
    }
    clearObj(f, QStringLiteral("TEST"));
}
