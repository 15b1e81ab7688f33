// What the user clicked is what the panes show: real searches through the main window, then
// mouse clicks on the grids' cells, arrow keys and the wheel, and the lists and labels read back.
#include "ByTypeFixture.h"
#include "DuplicateSearchRun.h"
#include "ExplorerFixture.h"
#include "SyncPaneFixture.h"
#include "support/widgets/GridInput.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <string>
#include <utility>

namespace GridClicksTestParts {
int columnNamed(const GridView& g, const QString& header) {
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == header) return c;
    return -1;
}

// The set a duplicates row stands for, as "setN" from its folders "searched/setN/cK".
QString setOfFolder(const QString& folder) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/(set\\d+)/")).match(folder + QLatin1Char('/'));
    return m.hasMatch() ? m.captured(1) : folder;
}

// The sets the files grid lists, one word per file, sorted.
std::string listedSets(const GridView& files) {
    const int folder = columnNamed(files, QStringLiteral("Folder Path"));
    QStringList out;
    for (int r = 1; r < files.Rows(); ++r) out << setOfFolder(files.TextMatrix(r, folder));
    out.sort();
    return out.join(QLatin1Char(' ')).toStdString();
}

// What the files grid should list for the given sets rows: each set's word as often as it counts.
std::string expectedSets(const GridView& sets, const QList<int>& rows) {
    const int name = columnNamed(sets, QStringLiteral("File Name"));
    const int count = columnNamed(sets, QStringLiteral("Count"));
    QStringList out;
    for (int r : rows)
        for (int k = 0; k < sets.TextMatrix(r, count).toInt(); ++k) out << sets.TextMatrix(r, name).section(QLatin1Char('.'), 0, 0);
    out.sort();
    return out.join(QLatin1Char(' ')).toStdString();
}

std::string itemLabel(int row, qint64 size) {
    return (QStringLiteral("Item #: %1\r\n").arg(row) + QLocale(QLocale::English).toString(size) + QStringLiteral(" Bytes")).toStdString();
}

// The size on disk of a side grid's row: its folder (column 2) and name (column 1, newer mark off).
qint64 sizeOfSyncRow(const GridView& g, int row) {
    QString name = g.TextMatrix(row, 1);
    if (name.startsWith(QLatin1String("* "))) name = name.mid(2);
    return QFileInfo(g.TextMatrix(row, 2) + QLatin1Char('/') + name).size();
}
}
using namespace GridClicksTestParts;

// Duplicate sets clicked in any order, one added with Ctrl, the arrows: the files grid lists the
// files of the sets the user selected, never those of the set selected before.
TEST_F(ResultPaneToolsTest, DuplicateSetClicksListTheClickedSets) {
    for (int s = 1; s <= 5; ++s)
        for (int c = 0; c <= s; ++c) dir.file(QStringLiteral("searched/set%1/c%2/set%1.bin").arg(s).arg(c), "x");
    auto* pane = DuplicateSearchRun::search(*win, QStringLiteral("Find Duplicate Files"), dir.path("searched"), 0);
    ASSERT_TRUE(pane);
    GridView& sets = *pane->setsGrid();
    GridView& files = *pane->grid();
    ASSERT_EQ(sets.Rows(), 6);
    for (int row : {3, 5, 1, 4, 2, 5}) {
        SCOPED_TRACE(row);
        GridInput::click(sets, row);
        EXPECT_EQ(GridInput::selected(sets), QList<int>{row});
        EXPECT_EQ(listedSets(files), expectedSets(sets, {row}));
    }
    GridInput::click(sets, 2, 1, Qt::ControlModifier);
    EXPECT_EQ(listedSets(files), expectedSets(sets, {2, 5}));
    GridInput::click(sets, 5);
    EXPECT_EQ(listedSets(files), expectedSets(sets, {5}));
    GridInput::key(sets, Qt::Key_Up);
    EXPECT_EQ(listedSets(files), expectedSets(sets, {4}));
    GridInput::key(sets, Qt::Key_Down);
    EXPECT_EQ(listedSets(files), expectedSets(sets, {5}));
    // Ctrl on the one set selected leaves none: no file is listed, and the totals say so.
    GridInput::click(sets, 5, 1, Qt::ControlModifier);
    EXPECT_TRUE(GridInput::selected(sets).isEmpty());
    EXPECT_EQ(files.Rows(), 1);
    EXPECT_EQ(win->LabelCtl.at(4)->text().toStdString(), "0 Files\r\n0 Bytes");
    GridInput::click(sets, 3);
    EXPECT_EQ(listedSets(files), expectedSets(sets, {3}));
    DuplicateSearchRun::closeResults(*win);
}

// The type table clicked: the file list holds the clicked type's files.
TEST_F(ByTypePaneTest, TypeClicksListTheClickedType) {
    for (int e = 1; e <= 5; ++e)
        for (int k = 0; k < e; ++k) dir.file(QStringLiteral("searched/f%1.e%2").arg(k).arg(e), "x");
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView& types = *pane->typeGrid();
    GridView& files = *pane->grid();
    ASSERT_EQ(types.Rows(), 6);
    for (int row : {3, 5, 1, 4}) {
        SCOPED_TRACE(row);
        GridInput::click(types, row);
        const QString ext = types.TextMatrix(row, 1);
        const QStringList listed = byTypeCells(files, QStringLiteral("Extension"));
        EXPECT_EQ(listed.size(), types.TextMatrix(row, 2).toInt());
        EXPECT_EQ(listed.count(ext), listed.size()) << listed.join(QLatin1Char(',')).toStdString();
    }
    GridInput::key(types, Qt::Key_Down);
    EXPECT_EQ(byTypeCells(files, QStringLiteral("Extension")).value(0), types.TextMatrix(5, 1));
    // Ctrl on the selected type undoes the selection: no file is listed, and the totals say so.
    GridInput::click(types, 5, 1, Qt::ControlModifier);
    EXPECT_TRUE(GridInput::selected(types).isEmpty());
    EXPECT_EQ(files.Rows(), 1);
    EXPECT_EQ(win->LabelCtl.at(4)->text().toStdString(), "0 Files\r\n0 Bytes");
    // A plain click lists a type again (and leaves no Ctrl behind for the next test).
    GridInput::click(types, 2);
    EXPECT_EQ(byTypeCells(files, QStringLiteral("Extension")).value(0), types.TextMatrix(2, 1));
}

// File Finder: each clicked row, or one reached by an arrow, shows its own number and size on the
// item label and the same file on the selection label; "Select All Files" keeps the names in sight.
TEST_F(ResultPaneToolsTest, FoundFileClicksAgreeOnTheLabels) {
    for (int i = 1; i <= 8; ++i) dir.file(QStringLiteral("searched/file%1.bin").arg(i), QByteArray(100 * i + i, 'f'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView& grid = *pane->grid();
    ASSERT_EQ(grid.Rows(), 9);
    const int sizeCol = columnNamed(grid, QStringLiteral("Size"));
    auto expectLabelsOn = [&](int row) {
        const QString size = grid.TextMatrix(row, sizeCol) + QStringLiteral(" Bytes");
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(win->LabelCtl.at(2)->text().toStdString(), (QStringLiteral("Item #: %1\r\n").arg(row) + size).toStdString());
        EXPECT_EQ(win->LabelCtl.at(3)->text().toStdString(), (QStringLiteral("1 Files\r\n") + size).toStdString());
    };
    for (int row : {2, 3, 6, 7, 1, 4}) {
        SCOPED_TRACE(row);
        GridInput::click(grid, row);
        expectLabelsOn(row);
    }
    GridInput::key(grid, Qt::Key_Down);
    expectLabelsOn(5);
    GridInput::key(grid, Qt::Key_Up);
    expectLabelsOn(4);

    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0) << "the columns should not all fit";
    grid.horizontalScrollBar()->setValue(0);
    win->menuProcess(QStringLiteral("Select All Files"));
    EXPECT_EQ(grid.SelectedRows(), 8);
    EXPECT_EQ(grid.LeftCol(), 0);
}

// Synchronisation: the item label of each side names the clicked row's file and its size, the
// wheel keeps the three grids on the same screen lines, and "Select All Files" keeps the names in
// sight.
TEST_F(SyncPaneTest, ClickedRowsLabelsWheelAndSelectAll) {
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        side(QStringLiteral("L/") + name, QByteArray(10 + i, 'l'));
        side(QStringLiteral("R/") + name, QByteArray(200 + 3 * i, 'r'));
    }
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView& left = *pane->leftGrid();
    GridView& right = *pane->rightGrid();
    GridView& diff = *pane->differenceGrid();
    ASSERT_EQ(left.Rows(), 61);
    for (const auto& [g, row] : {std::pair{&left, 4}, {&left, 3}, {&right, 6}, {&left, 5}, {&right, 2}}) {
        SCOPED_TRACE(row);
        GridInput::click(*g, row);
        EXPECT_EQ(win->LabelCtl.at(2)->text().toStdString(), itemLabel(row, sizeOfSyncRow(left, row)));
        EXPECT_EQ(win->LabelCtl.at(5)->text().toStdString(), itemLabel(row, sizeOfSyncRow(right, row)));
    }

    for (const auto& [g, notches] : {std::pair{&left, -2}, {&right, -3}, {&diff, 1}, {&left, -30}, {&diff, -30}, {&right, 2}}) {
        GridInput::wheel(*g, notches);
        const int top = g->TopRow();
        SCOPED_TRACE(top);
        ASSERT_GT(top, 1);
        EXPECT_EQ(left.TopRow(), top);
        EXPECT_EQ(right.TopRow(), top);
        EXPECT_EQ(diff.TopRow(), top);
        EXPECT_EQ(GridInput::rowTopOnScreen(left, top + 1), GridInput::rowTopOnScreen(right, top + 1));
        EXPECT_EQ(GridInput::rowTopOnScreen(left, top + 1), GridInput::rowTopOnScreen(diff, top + 1));
        EXPECT_EQ(GridInput::rowTopOnScreen(left, 60), GridInput::rowTopOnScreen(right, 60));
        EXPECT_EQ(GridInput::rowTopOnScreen(left, 60), GridInput::rowTopOnScreen(diff, 60));
    }

    GridInput::click(left, left.TopRow());
    ASSERT_GT(left.horizontalScrollBar()->maximum(), 0) << "the columns should not all fit";
    left.horizontalScrollBar()->setValue(0);
    win->menuProcess(QStringLiteral("Select All Files"));
    EXPECT_EQ(left.SelectedRows(), 60);
    EXPECT_EQ(left.LeftCol(), 0);
    EXPECT_EQ(right.LeftCol(), 0);
    closeResults();
}

// "View Files by Folder" of a File Finder result: a click on the folder lists its files; each
// clicked file row shows its own number and size on the item label and the same file on the
// selection label.
TEST_F(ResultPaneToolsTest, FolderViewClicksAgreeOnTheLabels) {
    for (int i = 1; i <= 8; ++i) dir.file(QStringLiteral("searched/sub/file%1.bin").arg(i), QByteArray(50 * i + i, 'f'));
    dir.file("searched/other/x.bin", "x");
    ASSERT_TRUE(search(2));
    win->menuProcess(QStringLiteral("View Files by Folder"));
    frmGeneric* view = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Folder View of Selected Files") && g->isVisible()) view = g;
    ASSERT_TRUE(view);
    GridView& folders = *view->Grid(1);
    GridView& files = *view->Grid(0);
    int sub = -1;
    for (int r = 1; r < folders.Rows(); ++r)
        if (folders.TextMatrix(r, 1) == dir.path("searched/sub")) sub = r;
    ASSERT_GE(sub, 1);
    GridInput::click(folders, sub);
    ASSERT_EQ(files.Rows(), 9);
    for (int row : {2, 3, 6, 7, 1}) {
        SCOPED_TRACE(row);
        GridInput::click(files, row);
        const qint64 size = QFileInfo(dir.path("searched/sub/") + files.TextMatrix(row, 1)).size();
        EXPECT_EQ(view->legendLabels[0]->text().toStdString(), itemLabel(row, size));
        EXPECT_EQ(view->legendLabels[1]->text().toStdString(),
                  (QStringLiteral("1 Files\r\n") + QLocale(QLocale::English).toString(size) + QStringLiteral(" Bytes")).toStdString());
    }
    view->close();
    QApplication::processEvents();
}

// The file explorer: each clicked file row shows its own number and size on the item label and
// the same file on the selection label.
TEST_F(ExplorerTest, FileClicksAgreeOnTheLabels) {
    for (int i = 1; i <= 8; ++i) dir.file(QStringLiteral("listed/file%1.bin").arg(i), QByteArray(40 * i + i, 'e'));
    cExplorer* pane = explorer(dir.path("listed"));
    ASSERT_TRUE(pane);
    select(pane, dir.path("listed"));
    GridView& grid = *pane->grid();
    ASSERT_EQ(grid.Rows(), 9);
    auto expectLabelsOn = [&](int row) {
        const qint64 size = QFileInfo(dir.path("listed/") + grid.TextMatrix(row, 1)).size();
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(win->LabelCtl.at(2)->text().toStdString(), itemLabel(row, size));
        EXPECT_EQ(win->LabelCtl.at(3)->text().toStdString(),
                  (QStringLiteral("1 Files\r\n") + QLocale(QLocale::English).toString(size) + QStringLiteral(" Bytes")).toStdString());
    };
    for (int row : {2, 3, 6, 7, 1}) {
        SCOPED_TRACE(row);
        GridInput::click(grid, row);
        expectLabelsOn(row);
    }
    GridInput::key(grid, Qt::Key_Down);
    expectLabelsOn(2);
    closeExplorer();
}
