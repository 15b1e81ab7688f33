#include "CommandFixture.h"
#include "core/cCommon.h"
#include "ui/cColWidth.h"
#include <QHeaderView>
#include "ui/controls/ScreenPointer.h"
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace routing_test {
// A grid of three data rows under the headers "Name" and "Size", shown in the window.
QStandardItemModel* fillGrid(GridView* grid) {
    auto* model = new QStandardItemModel(3, 2, grid);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    grid->setModel(model);
    return model;
}
}
using namespace routing_test;

// A double click reaches every set object in its order; a selection change only the first.
TEST_F(CommandTest, GridEventsReachEverySetOrTheFirstSetObject) {
    showWithClient(800, 560);
    GridView* grid = win->Grid.load(2);
    QStandardItemModel* model = fillGrid(grid);
    grid->setParent(win->centralWidget());
    grid->setGeometry(10, 10, 300, 200);
    grid->show();
    hold(win->cSelectOps, QStringLiteral("cSelectOps"));
    hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    log.clear();

    grid->setCurrentIndex(model->index(1, 0));  // grid row 2
    EXPECT_EQ(log, QStringList{QStringLiteral("cFoundFiles.Grid_AfterSelChange:2")});
    EXPECT_EQ(grid->Redraw(), 2);

    log.clear();
    const QRect cell = grid->visualRect(model->index(1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(log.filter(QStringLiteral("DblClick")),
              (QStringList{QStringLiteral("cFoundFiles.Grid_DblClick:2"), QStringLiteral("cDuplicates.Grid_DblClick:2"),
                           QStringLiteral("cSelectOps.Grid_DblClick:2")}));

    // No current row: neither passes anything on.
    log.clear();
    grid->setCurrentIndex(QModelIndex());
    win->Grid_DblClick(2);
    EXPECT_TRUE(log.isEmpty());

    // Keys: every set object gets key down and key up.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.Grid_KeyDown:2,46"), QStringLiteral("cDuplicates.Grid_KeyDown:2,46"),
                                QStringLiteral("cSelectOps.Grid_KeyDown:2,46"), QStringLiteral("cFoundFiles.Grid_KeyUp:2,46"),
                                QStringLiteral("cDuplicates.Grid_KeyUp:2,46")}));
}

TEST_F(CommandTest, SortRequestGoesToTheFirstSorterOrToTheGridItself) {
    GridView* grid = win->Grid.load(1);
    fillGrid(grid);
    int order = 1;
    win->Grid_BeforeSort(1, 1, order);  // nobody sorts: the grid does, with its own order
    EXPECT_EQ(grid->Redraw(), 1);
    EXPECT_EQ(order, 1);

    auto dups = hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    dups->sortOrderBack = 0;
    win->Grid_BeforeSort(1, 1, order);  // by value: the duplicates pane cannot change it
    EXPECT_EQ(order, 1);
    auto ext = hold(win->cExtensions, QStringLiteral("cExtensions"));
    ext->sortOrderBack = 0;
    win->Grid_BeforeSort(1, 1, order);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(grid->Redraw(), 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("cDuplicates.Grid_Sort:1,Size,1"), QStringLiteral("cExtensions.Grid_Sort:1,Size,1")}));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainGrid_BeforeSort=Col=1|Order=1Index= 1\r\n")));
}

TEST_F(CommandTest, ColumnResizeStoresItsWidthInTwipsUnderTheHeader) {
    showWithClient(800, 560);
    const auto storedGrid = [&](int index) {
        GridView* g = win->Grid.load(index);
        g->Cols(2);
        g->TextMatrix(0, 0, QStringLiteral("File Name"));
        g->TextMatrix(0, 1, QStringLiteral("Size"));
        for (int r = 0; r < 3; ++r) g->AddItem(QStringLiteral("f%1\t%2").arg(r).arg(r * 1000));
        g->setParent(win->centralWidget());
        g->setGeometry(10, 10, 400, 200);
        g->show();
        return g;
    };
    GridView* grid = storedGrid(1);
    // The user drags the right edge of "File Name" 20 pixels to the right.
    QHeaderView* header = grid->horizontalHeader();
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int before = header->sectionSize(0);
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, 0)), header->viewport()->mapToGlobal(QPointF(from + QPoint(20, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(20, 0));
    const QString stored = QString::number((before + 20) * 15);
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QStringLiteral("none")), stored);
    // The column layout ran on the whole grid: the resized width stays, "Size" gets its row.
    EXPECT_EQ(grid->ColWidth(0), stored.toInt());
    EXPECT_EQ(grid->ColWidth(1), 1100);
    EXPECT_EQ(grid->ColAlignment(1), GridView::AlignRight);
    EXPECT_EQ(grid->ColFormat(1), QStringLiteral("#,##0"));
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("colWidth:Size"), QStringLiteral("none")), QStringLiteral("1100"));
    EXPECT_EQ(grid->Redraw(), 2);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainGrid_AfterUserResize\r\n")));

    // A second grid with that header opens at the stored width; its own resize writes the value.
    GridView* other = storedGrid(3);
    cColWidth layout;
    layout.regClass(QStringLiteral("cColWidth"), QStringLiteral("TEST"));
    layout.SetColWidths(*other);
    EXPECT_EQ(other->ColWidth(0), stored.toInt());
    other->setColumnWidth(0, 40);
    win->Grid_AfterUserResize(3, -1, 0);
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QStringLiteral("none")), QStringLiteral("600"));
    EXPECT_EQ(other->ColWidth(0), 600);
    // A row resize stores nothing.
    other->setColumnWidth(0, 50);
    win->Grid_AfterUserResize(3, 2, -1);
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QStringLiteral("none")), QStringLiteral("600"));
}

TEST_F(CommandTest, CornerCellPressAndPrintingRows) {
    GridView* grid = win->Grid.load(1);
    fillGrid(grid);
    grid->setParent(win->centralWidget());
    grid->setGeometry(10, 10, 400, 200);
    showWithClient(800, 560);
    hold(win->cSynchronize, QStringLiteral("cSynchronize"));
    // A press on the corner cell in a synchronisation grid leaves painting on.
    QHeaderView* header = grid->horizontalHeader();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_EQ(grid->MouseRow(), 0);
    EXPECT_EQ(grid->MouseCol(), 0);
    EXPECT_EQ(grid->Redraw(), 2);
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    win->Grid_MouseDown(1, 1, 0, 0, 0);
    EXPECT_EQ(grid->Redraw(), 0);
    win->Grid_MouseUp(1, 1, 0, 0, 0);
    EXPECT_EQ(grid->Redraw(), 2);
    ScreenPointer::set(ScreenPointer::Shape::Default);

    grid->RowKeep(2, true);
    bool allowed = true;
    win->grid_BeforePageBreak(1, 2, allowed);
    EXPECT_FALSE(allowed);
    allowed = true;
    win->grid_BeforePageBreak(1, 3, allowed);
    EXPECT_TRUE(allowed);
    int headerRow = 0;
    win->Grid_GetHeaderRow(1, 3, headerRow);
    EXPECT_EQ(headerRow, 0);
    grid->RowIsHeader(2, true);
    win->Grid_GetHeaderRow(1, 3, headerRow);
    EXPECT_EQ(headerRow, 2);
    headerRow = 7;
    win->Grid_GetHeaderRow(1, 2, headerRow);  // the row itself is a header row: left as passed
    EXPECT_EQ(headerRow, 7);
}

TEST_F(CommandTest, EscapeInAGridEndsTheProgram) {
    showWithClient(800, 560);
    GridView* grid = win->Grid.load(1);
    fillGrid(grid);
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_TRUE(win->isVisible());
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(AppState::exitFlag);  // not a return home: the program ends
    EXPECT_FALSE(win->isVisible());
}

TEST_F(CommandTest, FolderTreeSelectionStartsTheAttributeAndExplorerListings) {
    hold(win->cSelectOps, QStringLiteral("cSelectOps"));
    auto attributes = hold(win->cAttributes, QStringLiteral("cAttributes"));
    auto explorer = hold(win->cExplorer, QStringLiteral("cExplorer"));
    explorer->beginJobResult = false;
    win->EX_OnAfterNodeSelect(1, QStringLiteral("/data"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cSelectOps.EX_OnAfterNodeSelect:1,/data"),
                                QStringLiteral("cAttributes.EX_OnAfterNodeSelect:1,/data"), QStringLiteral("cAttributes.beginJob:False"),
                                QStringLiteral("cAttributes.prepareDisplay:False"),
                                QStringLiteral("cExplorer.EX_OnAfterNodeSelect:1,/data"), QStringLiteral("cExplorer.beginJob:False")}));
    log.clear();
    win->EX_NodeCheck(1, false, QStringLiteral("/data/old"));
    EXPECT_EQ(log, QStringList{QStringLiteral("cSelectOps.manageUncheckedNodes:False,/data/old")});
}

TEST_F(CommandTest, HandBacksPassOnByName) {
    auto map = hold(win->cMapFiles, QStringLiteral("cMapFiles"));
    auto dups = hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    auto explorer = hold(win->cExplorer, QStringLiteral("cExplorer"));
    win->killWhichGrid();
    win->killCompare();
    win->killMapDepth();
    win->killAnalysis();  // no synchronisation pane: nothing
    const bool changed = win->killMoveCopy(true);
    EXPECT_EQ(log, (QStringList{QStringLiteral("cMapFiles.killWhichGrid"), QStringLiteral("cMapFiles.killCompare"),
                                QStringLiteral("cDuplicates.killCompare"), QStringLiteral("cExplorer.killCompare"),
                                QStringLiteral("cMapFiles.killMapDepth"), QStringLiteral("cMapFiles.killMoveCopy"),
                                QStringLiteral("cDuplicates.killMoveCopy"), QStringLiteral("cExplorer.killMoveCopy:true")}));
    EXPECT_FALSE(changed);  // the explorer's answer comes back through the flag

    // The window's members can be reached by their names, as child windows call them.
    log.clear();
    EXPECT_TRUE(QMetaObject::invokeMethod(win.get(), "killHexDump"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cMapFiles.killHexDump"), QStringLiteral("cDuplicates.killHexDump"),
                                QStringLiteral("cExplorer.killHexDump")}));

    // Stop reaches every search pane, continue only the first, the pending-deletes note the four list panes.
    log.clear();
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    win->abortSearch();
    win->finishUp();
    win->updateApplied();
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.abortSearch"), QStringLiteral("cDuplicates.abortSearch"),
                                QStringLiteral("cMapFiles.abortSearch"), QStringLiteral("cFoundFiles.finishUp"),
                                QStringLiteral("cDuplicates.filesDeleted:True"), QStringLiteral("cFoundFiles.filesDeleted:True"),
                                QStringLiteral("cMapFiles.filesDeleted:True")}));
}

namespace routing_test {
class CountingMain : public frmMain {
public:
    std::optional<qint32> zapCount() const override { return count; }
    std::optional<qint32> count;
};
}

TEST_F(CommandTest, PendingWindowCloseShowsTheCountAndReturnsHome) {
    win.reset();
    auto* counting = new routing_test::CountingMain;
    win.reset(counting);
    QWidget pending;
    counting->count = 1234;
    win->pendingForm = &pending;
    win->killPending();
    EXPECT_FALSE(win->pendingForm);
    EXPECT_EQ(win->QlblZapCount->caption(), QStringLiteral(" 1,234 Pending Deletes "));
    EXPECT_FALSE(win->QlblZapCount->isHidden());
    EXPECT_TRUE(win->cAppWaiting);

    // A second notice, the reference already empty, over a result pane: the label stays.
    win->ClearAllObjects(QStringLiteral("test"));
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    counting->count = 5;
    win->killPending();
    EXPECT_EQ(win->QlblZapCount->caption(), QStringLiteral(" 1,234 Pending Deletes "));
    EXPECT_FALSE(win->cAppWaiting);
    win->ClearAllObjects(QStringLiteral("test"));

    // An empty list hides it.
    counting->count = 0;
    win->pendingForm = &pending;
    win->killPending();
    EXPECT_TRUE(win->QlblZapCount->isHidden());

    // Over a result pane the about box's close changes only its reference.
    win->ClearAllObjects(QStringLiteral("test"));
    hold(win->cExtensions, QStringLiteral("cExtensions"));
    win->aboutForm = &pending;
    win->killAbout();
    EXPECT_FALSE(win->aboutForm);
    EXPECT_FALSE(win->cAppWaiting);
}
