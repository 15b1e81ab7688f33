#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "shell/FunctionFactory.h"
#include "shell/SettingFlags.h"
#include "shell/frmMain.h"
#include "ui/ControlTag.h"
#include "ui/cColWidth.h"
#include "ui/ScreenPointer.h"
#include <QFileSystemModel>

// The grids' and folder trees' events, passed to the function objects in the fixed orders:
// eachSet reaches every set member in turn, firstSet only the first set one.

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
        eachSet({&cExplorer, &cFoundFiles, &cMapFiles, &cSynchronize, &cDuplicates, &cExtensions, &cSelectOps,
                 &cDependencyDisplay},
                [&](cFunctionObject& o) { o.Grid_DblClick(index); });
        focusIfVisible(grid);
    });
}

void frmMain::Grid_KeyDown(int index, int keyCode, int) {
    Proc p(Name() + QStringLiteral("Grid_KeyDown"));
    QPointer<GridView> grid = Grid.at(index);
    p.step(1, [&] {
        eachSet({&cFoundFiles, &cSynchronize, &cMapFiles, &cExplorer, &cDuplicates, &cExtensions, &cSelectOps,
                 &cDependencyDisplay},
                [&](cFunctionObject& o) { o.Grid_KeyDown(index, keyCode); });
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
        eachSet({&cFoundFiles, &cSynchronize, &cMapFiles, &cExtensions, &cDuplicates, &cExplorer},
                [&](cFunctionObject& o) { o.Grid_KeyUp(index, keyCode); });
        if (Ref o = cDependencyDisplay) o->Grid_KeyUp(index, keyCode);
        else focusIfVisible(grid);
    });
}

// A press on the corner cell switches painting off and shows the hourglass before each pane but
// the synchronisation pane is called.
void frmMain::Grid_MouseDown(int index, int button, int, double x, double y) {
    Proc p(Name() + QStringLiteral("Grid_MouseDown"));
    QPointer<GridView> grid = Grid.at(index);
    const bool corner = grid && grid->MouseCol() == 0 && grid->MouseRow() == 0;
    p.step(1, [&] {
        for (Ref* r : {&cFoundFiles, &cSynchronize, &cMapFiles, &cExtensions, &cDuplicates, &cExplorer, &cDependencyDisplay}) {
            Ref o = *r;
            if (!o) continue;
            if (corner && r != &cSynchronize) {
                redraw(grid, 0);
                ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            }
            o->Grid_MouseDown(index, button, x, y);
        }
    });
}

void frmMain::Grid_MouseUp(int index, int, int, double, double) {
    Proc p(Name() + QStringLiteral("Grid_MouseUp"));
    redraw(Grid.at(index), 2);
    p.step(1, [&] {
        eachSet({&cFoundFiles, &cSynchronize, &cExtensions, &cMapFiles, &cDuplicates, &cExplorer, &cDependencyDisplay},
                [&](cFunctionObject& o) { o.Grid_MouseUp(index); });
    });
}

void frmMain::Grid_BeforeSelChange(int index, int, int, int, int, bool&) { redraw(Grid.at(index), 0); }

void frmMain::Grid_AfterSelChange(int index, int oldRow, int, int newRow, int) {
    if (newRow < 1) return;
    Proc p(Name() + QStringLiteral("Grid_AfterSelChange") + QLatin1Char('|') + QString::number(oldRow) +
           QLatin1Char('|') + QString::number(newRow));
    if (AppState::exitFlag) return;
    redraw(Grid.at(index), 2);
    p.step(1, [&] {
        firstSet({&cFoundFiles, &cSynchronize, &cMapFiles, &cEmptyFolders, &cFolderNameSearch, &cExtensions, &cDuplicates,
                  &cExplorer, &cProtectedFiles, &cRegisteredSharedDlls, &cActiveProcesses, &cUninstall,
                  &cShowSpecialFolders, &cAttributes, &cDependencyDisplay},
                 [&](cFunctionObject& o) { o.Grid_AfterSelChange(index); });
    });
}

void frmMain::Grid_AfterScroll(int index, int, int, int newTopRow, int newLeftCol) {
    Proc p(Name() + QStringLiteral("Grid_AfterScroll"));
    redraw(Grid.at(index), 2);
    p.step(1, [&] {
        if (Ref o = cSynchronize) {
            int i = index;
            o->Grid_AfterScroll(i, newTopRow, newLeftCol);
        }
    });
}

// The first sorting object decides (it may change the order the grid then applies); with none,
// the grid sorts itself.
void frmMain::Grid_BeforeSort(int index, int col, int& order) {
    Proc p(Name() + QStringLiteral("Grid_BeforeSort=") + QStringLiteral("Col=") + QString::number(col) +
           QStringLiteral("|Order=") + QString::number(order) + QStringLiteral("Index= ") + QString::number(index));
    QPointer<GridView> grid = Grid.at(index);
    redraw(grid, 0);
    p.step(1, [&] {
        const auto header = [&] { return grid ? grid->TextMatrix(0, col) : QString(); };
        bool sorted = firstSet({&cFoundFiles, &cExtensions, &cMapFiles}, [&](cFunctionObject& o) { o.Grid_Sort(index, header(), order); });
        if (!sorted) {
            if (Ref o = cDuplicates) {
                int byValue = order;
                o->Grid_Sort(index, header(), byValue);
                sorted = true;
            }
        }
        if (!sorted) sorted = firstSet({&cExplorer, &cDependencyDisplay}, [&](cFunctionObject& o) { o.Grid_Sort(index, header(), order); });
        if (!sorted) redraw(grid, 1);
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
    p.step(2, [&] {
        if (Ref o = cSelectOps) o->EX_OnAfterNodeSelect(index, nodePath);
    });
    p.step(3, [&] {
        if (Ref o = cAttributes) {
            if (o->beginJob()) {
                o->EX_OnAfterNodeSelect(index, nodePath);
                o->prepareDisplay(useNovell);
            }
            o->EX_OnAfterNodeSelect(index, nodePath);
            ScreenPointer::set(ScreenPointer::Shape::Default);
        }
    });
    p.step(4, [&] {
        if (Ref o = cOptions) o->EX_OnAfterNodeSelect(index, nodePath);
    });
    p.step(5, [&] {
        if (Ref o = cExplorer) {
            o->EX_OnAfterNodeSelect(index, nodePath);
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            if (o->beginJob()) o->prepareDisplay(useNovell);
            ScreenPointer::set(ScreenPointer::Shape::Default);
        }
    });
}

void frmMain::EX_NodeCheck(int, bool checked, const QString& fullPath) {
    if (Ref o = cSelectOps) o->manageUncheckedNodes(checked, fullPath);
}

// The explorer's context menu is for the node under the mouse: it is selected first.
void frmMain::EX_ShowPopUp(int index, const QString& nodePath) {
    Ref o = cExplorer;
    if (!o) return;
    if (QTreeView* tree = ex.at(index)) {
        if (auto* model = qobject_cast<QFileSystemModel*>(tree->model())) tree->setCurrentIndex(model->index(nodePath));
    }
    o->EX_ShowPopUp();
}
