// Column widths after a grid's rows change under the user: a list bound again, folders opened.
#include "DuplicateToolsFixture.h"
#include "MapPaneFixture.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/GridInput.h"
#include "ui/tools/frmTools.h"
#include <QRadioButton>

// The combined list used and the tools closed: the sets grid is bound to its list again and
// keeps the widths it had, every column whole and "Size" in view; a click on a set changes none.
TEST_F(DuplicateToolsSave, SetsKeepTheirWidthsAfterTheToolsClose) {
    cDuplicates* pane = fiveSets(2);
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    const QStringList before = GridInput::shownWidths(*sets);
    menu(QStringLiteral("Use Combined List"));
    win->CommandCtl_Click(8);
    ASSERT_TRUE(pane->listWindow(cDuplicates::DupList::Combined));
    win->CommandCtl_Click(3);  // Close Duplicate Tools
    for (int row : {0, 3, 1}) {
        SCOPED_TRACE(row);
        if (row) GridInput::click(*sets, row);
        EXPECT_EQ(GridInput::shownWidths(*sets), before);
        EXPECT_EQ(GridInput::cutColumns(*sets), QStringList{});
        const int size = columnOf(*sets, QStringLiteral("Size"));
        EXPECT_LE(sets->columnViewportPosition(size) + sets->columnWidth(size), sets->viewport()->width());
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
        for (int i = 0; i <= d.Opt.UBound(); ++i)
            if (d.Opt(i)->text() == QLatin1String("Show All Levels")) d.Opt(i)->click();
        d.CommandCtl(0)->click();
    });
    pane->MenuClick(QStringLiteral("Set Folder Depth"));
    ASSERT_FALSE(folders->isRowHidden(deep - 1));
    EXPECT_EQ(folders->displayText(deep, mapColumn(*folders, QStringLiteral("Files Size"))), QStringLiteral("25,297,123,456"));
    EXPECT_EQ(GridInput::cutColumns(*folders), QStringList{});
}
