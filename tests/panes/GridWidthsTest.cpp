// Column widths after a grid's rows change under the user: a list bound again, folders opened.
#include "DuplicateToolsFixture.h"
#include "ExplorerFixture.h"
#include "MapPaneFixture.h"
#include "platform/DialogService.h"
#include "shell/MoveCopyDriver.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/tools/frmTools.h"
#include <QFile>
#include <QRadioButton>
#include <QTest>

// The combined list used and the tools closed: the sets grid is bound to its list again and
// keeps the widths it had, every column whole and "Size" in view; a click on a set changes none.
TEST_F(DuplicateToolsSave, SetsKeepTheirWidthsAfterTheToolsClose) {
    cDuplicates* pane = fiveSets(2);
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    const QStringList before = GridInput::shownWidths(*sets);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Use Combined List")));
    ASSERT_TRUE(press(*win, QStringLiteral("Show Combined List")));
    ASSERT_TRUE(pane->listWindow(cDuplicates::DupList::Combined));
    ASSERT_TRUE(press(*win, QStringLiteral("Close Duplicate Tools")));
    for (int row : {0, 3, 1}) {
        SCOPED_TRACE(row);
        if (row) GridInput::click(*sets, row);
        EXPECT_EQ(GridInput::shownWidths(*sets), before);
        EXPECT_EQ(GridInput::cutColumns(*sets), QStringList{});
        const int size = columnOf(*sets, QStringLiteral("Size"));
        EXPECT_LE(sets->columnViewportPosition(size) + sets->columnWidth(size), sets->viewport()->width());
    }
}

// A combined list longer than a thousand rows: the row numbers with their separator, from
// "1,000" on, show whole, as every other column does; so they do where a user once narrowed
// the "#" heading below them (in any grid: the width is kept by heading).
TEST_F(DuplicateToolsSave, CombinedListOfAThousandRowsShowsItsNumbersWhole) {
    for (int n = 1; n <= 520; ++n) {
        const QByteArray bytes = QByteArray("set ") + QByteArray::number(n);
        file(QStringLiteral("p/f%1.txt").arg(n), bytes);
        file(QStringLiteral("q/f%1.txt").arg(n), bytes);
    }
    cDuplicates* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Use Combined List")));
    for (const char* stored : {"500", "450"}) {
        SCOPED_TRACE(stored);
        common.RegDB_SetValue(QStringLiteral("colWidth:#"), QString::fromLatin1(stored));
        ASSERT_TRUE(press(*win, QStringLiteral("Show Combined List")));
        frmGeneric* w = pane->listWindow(cDuplicates::DupList::Combined);
        ASSERT_TRUE(w);
        GridView* list = w->Grid.at(0);
        ASSERT_EQ(list->Rows(), 1041);
        const int number = columnOf(*list, QStringLiteral("#"));
        EXPECT_EQ(list->displayText(1040, number), QStringLiteral("1,040"));
        EXPECT_EQ(GridInput::cutColumns(*list).join(QLatin1Char('|')).toStdString(), "");
        w->Unload();
        QApplication::processEvents();
    }
}

// Folders below the depth first shown hold the largest files: once every level is shown, their
// sizes and names show whole.
TEST_F(MapPaneTest, ShowAllLevelsShowsEveryFolderWhole) {
    for (int i = 0; i < 12; ++i) dir.file(QStringLiteral("searched/folder with a rather long name %1/f.txt").arg(i), "x");
    dir.file("searched/z/y/x/w/v/big.bin", "");
    {
        QFile big(dir.path("searched/z/y/x/w/v/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(25297123456LL));  // sparse: the size is what the map adds up
    }
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const int deep = mapRowOf(*folders, dir.path("searched/z/y/x/w/v"));
    ASSERT_GT(deep, 0);
    ASSERT_TRUE(folders->isRowHidden(deep - 1)) << "the deep folder should start under a closed one";
    ToolsDialogDriver driver([&](frmTools& d) {
        if (d.Tag() != QLatin1String("MapDepth")) return;
        // The option is clicked on its round box, where a user aims.
        for (int i = 0; i <= d.Opt.UBound(); ++i)
            if (d.Opt(i)->isVisible() && d.Opt(i)->text() == QLatin1String("Show All Levels"))
                QTest::mouseClick(d.Opt(i), Qt::LeftButton, {}, QPoint(6, d.Opt(i)->height() / 2));
        EXPECT_TRUE(press(d, QStringLiteral("Continue")));
    });
    ASSERT_TRUE(trigger(*win, QStringLiteral("Set Folder Depth")));
    ASSERT_FALSE(folders->isRowHidden(deep - 1));
    EXPECT_EQ(folders->displayText(deep, mapColumn(*folders, QStringLiteral("Files Size"))), QStringLiteral("25,297,123,456"));
    EXPECT_EQ(GridInput::cutColumns(*folders).join(QLatin1Char('|')).toStdString(), "");
}

// A map of over a thousand folders, after a user once narrowed the "#" heading: the row numbers
// from "1,000" on show whole.
TEST_F(MapPaneTest, AThousandFoldersShowTheirNumbersWhole) {
    for (int i = 0; i < 1010; ++i) dir.file(QStringLiteral("searched/d%1/f.txt").arg(i), "x");
    common.RegDB_SetValue(QStringLiteral("colWidth:#"), QStringLiteral("450"));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    ASSERT_GT(folders->Rows(), 1001);
    EXPECT_EQ(folders->displayText(1001, mapColumn(*folders, QStringLiteral("#"))), QStringLiteral("1,001"));
    EXPECT_EQ(GridInput::cutColumns(*folders).join(QLatin1Char('|')).toStdString(), "");
}

// A file of 1.5 GB, after a user once narrowed the "Size" heading: its size shows whole in the
// explorer's list of the folder opened next, and in both grids of the move/copy dialog opened on
// it: its selected files and the existing files of the target folder.
TEST_F(ExplorerTest, ALargeFileShowsItsSizeWholeInTheExplorerAndTheCopyDialog) {
    common.RegDB_SetValue(QStringLiteral("colWidth:Size"), QStringLiteral("1000"));
    dir.file("start/x.txt", "x");
    dir.file("tree/small.txt", "x");
    dir.file("out/other.bin", "");
    for (const char* name : {"tree/big.bin", "out/other.bin"}) {
        QFile big(dir.path(name));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(1572864000LL));  // sparse
    }
    cExplorer* pane = explorer(dir.path("start"));
    ASSERT_TRUE(pane);
    select(pane, dir.path("tree"));
    GridView* grid = pane->grid();
    ASSERT_EQ(explorerColumn(*grid, 1), (QStringList{"big.bin", "small.txt"}));
    EXPECT_EQ(grid->displayText(1, explorerColumnOf(*grid, QStringLiteral("Size"))), QStringLiteral("1,572,864,000"));
    EXPECT_EQ(GridInput::cutColumns(*grid).join(QLatin1Char('|')).toStdString(), "");
    GridInput::click(*grid, 1);
    MoveCopyDriver driver;
    QStringList selectedCut{QStringLiteral("not shown")}, existingCut = selectedCut;
    int existing = 0;
    driver.act = [&](frmMoveCopy& w) {
        w.show();
        QApplication::processEvents();
        selectedCut = GridInput::cutColumns(*w.Grid[0]);
        w.EX_OnAfterNodeSelect(dir.path("out"));
        QApplication::processEvents();
        existing = w.Grid[1]->Rows() - 1;
        existingCut = GridInput::cutColumns(*w.Grid[1]);
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    EXPECT_EQ(selectedCut.join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(existing, 1);
    EXPECT_EQ(existingCut.join(QLatin1Char('|')).toStdString(), "");
    closeExplorer();
}
