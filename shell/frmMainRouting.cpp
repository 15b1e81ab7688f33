#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "shell/FunctionFactory.h"
#include "shell/SettingFlags.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/cColWidth.h"
#include "ui/controls/ScreenPointer.h"
#include "platform/widgets/FolderTreeView.h"
#include "core/ProcessContext.h"

// The grids' and folder trees' events, passed to the function objects along their routes
// (MainRoutes.h).

void frmMain::connectGrid(GridView* g) {
    auto idx = [g] { return ControlTag::index(g); };
    connect(g, &GridView::DblClick, this, [this, idx] { Grid_DblClick(idx()); });
    connect(g, &GridView::KeyDown, this, [this, idx](int key, int shift) { Grid_KeyDown(idx(), key, shift); });
    connect(g, &GridView::KeyPress, this, [this, idx](int ascii) { Grid_KeyPress(idx(), ascii); });
    connect(g, &GridView::KeyUp, this, [this, idx](int key, int shift) { Grid_KeyUp(idx(), key, shift); });
    connect(g, &GridView::MouseDown, this,
            [this, idx](int button, int shift, double x, double y) { Grid_MouseDown(idx(), button, shift, x, y); });
    connect(g, &GridView::MouseUp, this,
            [this, idx](int button, int shift, double x, double y) { Grid_MouseUp(idx(), button, shift, x, y); });
    connect(g, &GridView::BeforeSelChange, this, [this, idx](int oldRow, int oldCol, int newRow, int newCol, bool* cancel) {
        Grid_BeforeSelChange(idx(), oldRow, oldCol, newRow, newCol, *cancel);
    });
    connect(g, &GridView::AfterSelChange, this, [this, idx](int oldRow, int oldCol, int newRow, int newCol) {
        Grid_AfterSelChange(idx(), oldRow, oldCol, newRow, newCol);
    });
    connect(g, &GridView::AfterScroll, this, [this, idx](int oldTop, int oldLeft, int newTop, int newLeft) {
        Grid_AfterScroll(idx(), oldTop, oldLeft, newTop, newLeft);
    });
    connect(g, &GridView::BeforeSort, this, [this, idx](int col, int* order) { Grid_BeforeSort(idx(), col, *order); });
    connect(g, &GridView::AfterSort, this, [this, idx](int col, int order) { Grid_AfterSort(idx(), col, order); });
    connect(g, &GridView::AfterUserResize, this, [this, idx](int row, int col) { Grid_AfterUserResize(idx(), row, col); });
    connect(g, &GridView::BeforePageBreak, this, [this, idx](int row, bool* allowed) { grid_BeforePageBreak(idx(), row, *allowed); });
    connect(g, &GridView::GetHeaderRow, this, [this, idx](int row, int* headerRow) { Grid_GetHeaderRow(idx(), row, *headerRow); });
}

namespace frmMainRoutingDetail {
void focusIfVisible(GridView* grid) {
    if (grid && grid->isVisible()) grid->setFocus();
}
void redraw(GridView* grid, int mode) {
    if (grid) grid->Redraw(mode);
}
}
using namespace frmMainRoutingDetail;

void frmMain::Grid_DblClick(int index) {
    Proc p(Name() + QStringLiteral("Grid_DblClick"));
    QPointer<GridView> grid = Grid.at(index);
    if (!grid || grid->Row() < 1) return;
    p.step(1, [&] {
        passOn(MainRoutes::of("Grid_DblClick"), [&](cFunctionObject& o) { o.Grid_DblClick(index); });
        focusIfVisible(grid);
    });
}

void frmMain::Grid_KeyDown(int index, int keyCode, int) {
    Proc p(Name() + QStringLiteral("Grid_KeyDown"));
    QPointer<GridView> grid = Grid.at(index);
    p.step(1, [&] {
        passOn(MainRoutes::of("Grid_KeyDown"), [&](cFunctionObject& o) { o.Grid_KeyDown(index, keyCode); });
        focusIfVisible(grid);
    });
}

// Escape in any grid ends the program, also in the middle of a function.
void frmMain::Grid_KeyPress(int, int keyAscii) {
    if (keyAscii == 27) Unload(vbFormCode);
}

void frmMain::Grid_KeyUp(int index, int keyCode, int) {
    Proc p(Name() + QStringLiteral("Grid_KeyUp"));
    QPointer<GridView> grid = Grid.at(index);
    p.step(1, [&] {
        const Slot last = passOn(MainRoutes::of("Grid_KeyUp"), [&](cFunctionObject& o) { o.Grid_KeyUp(index, keyCode); });
        if (last != &frmMain::cDependencyDisplay) focusIfVisible(grid);
    });
}

// A press on the corner cell switches painting off and shows the hourglass before each pane but
// the synchronisation pane is called.
void frmMain::Grid_MouseDown(int index, int button, int, double x, double y) {
    Proc p(Name() + QStringLiteral("Grid_MouseDown"));
    QPointer<GridView> grid = Grid.at(index);
    const bool corner = grid && grid->MouseCol() == 0 && grid->MouseRow() == 0;
    p.step(1, [&] {
        passOn(MainRoutes::of("Grid_MouseDown"), [&](cFunctionObject& o, Slot s) {
            if (corner && s != &frmMain::cSynchronize) {
                redraw(grid, 0);
                ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            }
            o.Grid_MouseDown(index, button, x, y);
        });
    });
}

void frmMain::Grid_MouseUp(int index, int, int, double, double) {
    Proc p(Name() + QStringLiteral("Grid_MouseUp"));
    redraw(Grid.at(index), 2);
    p.step(1, [&] { passOn(MainRoutes::of("Grid_MouseUp"), [&](cFunctionObject& o) { o.Grid_MouseUp(index); }); });
}

void frmMain::Grid_BeforeSelChange(int index, int, int, int, int, bool&) { redraw(Grid.at(index), 0); }

void frmMain::Grid_AfterSelChange(int index, int oldRow, int, int newRow, int) {
    if (newRow < 1) return;
    Proc p(Name() + QStringLiteral("Grid_AfterSelChange") + QLatin1Char('|') + QString::number(oldRow) +
           QLatin1Char('|') + QString::number(newRow));
    if (AppState::exitFlag) return;
    redraw(Grid.at(index), 2);
    p.step(1, [&] {
        passOn(MainRoutes::of("Grid_AfterSelChange"), [&](cFunctionObject& o) { o.Grid_AfterSelChange(index); });
    });
}

void frmMain::Grid_AfterScroll(int index, int, int, int newTopRow, int newLeftCol) {
    Proc p(Name() + QStringLiteral("Grid_AfterScroll"));
    redraw(Grid.at(index), 2);
    p.step(1, [&] {
        passOn(MainRoutes::of("Grid_AfterScroll"), [&](cFunctionObject& o) {
            int i = index;
            o.Grid_AfterScroll(i, newTopRow, newLeftCol);
        });
    });
}

// The first sorting object decides (it may change the order the grid then applies, but for the
// duplicates pane, which gets it by value); with none, the grid sorts itself.
void frmMain::Grid_BeforeSort(int index, int col, int& order) {
    Proc p(Name() + QStringLiteral("Grid_BeforeSort=") + QStringLiteral("Col=") + QString::number(col) +
           QStringLiteral("|Order=") + QString::number(order) + QStringLiteral("Index= ") + QString::number(index));
    QPointer<GridView> grid = Grid.at(index);
    redraw(grid, 0);
    p.step(1, [&] {
        const auto header = [&] { return grid ? grid->TextMatrix(0, col) : QString(); };
        const Slot sorter = passOn(MainRoutes::of("Grid_BeforeSort"), [&](cFunctionObject& o, Slot s) {
            int byValue = order;
            o.Grid_Sort(index, header(), s == &frmMain::cDuplicates ? byValue : order);
        });
        if (!sorter) redraw(grid, 1);
    });
}

void frmMain::Grid_AfterSort(int index, int, int) { redraw(Grid.at(index), 2); }

// The width goes to the settings under the column's header, so equal headers share one width.
void frmMain::Grid_AfterUserResize(int index, int row, int col) {
    QPointer<GridView> grid = Grid.at(index);
    if (!grid) {
        traceLine(Name() + QStringLiteral("Grid_AfterUserResize"));
        return;
    }
    cColWidth::afterUserResize(*grid, row, col, Name());
}

void frmMain::grid_BeforePageBreak(int index, int row, bool& breakAllowed) {
    Proc p(Name() + QStringLiteral("grid_BeforePageBreak"));
    p.step(1, [&] {
        if (GridView* grid = Grid.at(index); grid && grid->RowKeep(row)) breakAllowed = false;
    });
}

void frmMain::Grid_GetHeaderRow(int index, int row, int& headerRow) {
    Proc p(Name() + QStringLiteral("Grid_GetHeaderRow"));
    p.step(1, [&] {
        GridView* grid = Grid.at(index);
        if (!grid || grid->RowIsHeader(row)) return;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            if (grid->RowIsHeader(r)) {
                headerRow = r;
                return;
            }
        }
    });
}

void frmMain::EX_OnAfterNodeSelect(int index, const QString& nodePath) {
    Proc p(Name() + QStringLiteral("EX_OnAfterNodeSelect"));
    bool useNovell = false;
    if (!p.step(1, [&] { useNovell = SettingFlags::isTrue(QStringLiteral("UseNovell")); })) return;
    // The attribute manager and the explorer start their listings; each object has its own step.
    passOn(MainRoutes::of("EX_OnAfterNodeSelect"), [&](cFunctionObject& o, Slot s) {
        if (s == &frmMain::cAttributes) {
            // The node becomes the selected folder before the listing is asked for, so the
            // folder listed is always the one just selected.
            p.step(3, [&] {
                o.EX_OnAfterNodeSelect(index, nodePath);
                if (o.beginJob()) o.prepareDisplay(useNovell);
                ScreenPointer::set(ScreenPointer::Shape::Default);
            });
        } else if (s == &frmMain::cExplorer) {
            p.step(5, [&] {
                o.EX_OnAfterNodeSelect(index, nodePath);
                ScreenPointer::set(ScreenPointer::Shape::Hourglass);
                if (o.beginJob()) o.prepareDisplay(useNovell);
                ScreenPointer::set(ScreenPointer::Shape::Default);
            });
        } else {
            p.step(s == &frmMain::cSelectOps ? 2 : 4, [&] { o.EX_OnAfterNodeSelect(index, nodePath); });
        }
    });
}

void frmMain::EX_NodeCheck(int, bool checked, const QString& fullPath) {
    passOn(MainRoutes::of("EX_NodeCheck"), [&](cFunctionObject& o) { o.manageUncheckedNodes(checked, fullPath); });
}

void frmMain::thumbview_SelChange(int index) {
    passOn(MainRoutes::of("thumbview_SelChange"), [&](cFunctionObject& o) { o.thumbview_SelChange(index); });
}

// The explorer's context menu is for the node under the mouse: it is selected first.
void frmMain::EX_ShowPopUp(int index, const QString& nodePath) {
    passOn(MainRoutes::of("EX_ShowPopUp"), [&](cFunctionObject& o) {
        if (FolderTreeView* tree = ex.at(index)) tree->selectFolder(nodePath);
        o.EX_ShowPopUp();
    });
}
