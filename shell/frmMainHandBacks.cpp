/*
 * Passes results and requests that come back to the main window to the pane that wants them,
 * through passOn and the route of the same name. The member called on the receiver can have
 * another name than the route, as with setDepth and applyFolderDepth, so renaming one side does
 * not carry over to the other. Only gridNavigate does its work here, moving the selection in grid
 * 1 without a route.
 */
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/Toolbox.h"
#include "ui/host/cFunctionObject.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "ui/controls/GridView.h"
#include <QAbstractItemModel>
#include <algorithm>

// Hand-backs from sub-windows, tools and the engine, passed on along their routes (MainRoutes.h).

void frmMain::mapCount(qint32 n) {
    passOn(MainRoutes::of("mapCount"), [&](cFunctionObject& o) { o.mapCount(n); });
}

void frmMain::mapProgress(qint32 n) {
    passOn(MainRoutes::of("mapProgress"), [&](cFunctionObject& o) { o.mapProgress(n); });
}

void frmMain::acceptDependencyDict(const std::shared_ptr<void>& dict) {
    passOn(MainRoutes::of("acceptDependencyDict"), [&](cFunctionObject& o) { o.acceptDependencyDict(dict); });
}

void frmMain::acceptDependencyFindFiles(const std::shared_ptr<cObject>& search) {
    passOn(MainRoutes::of("acceptDependencyFindFiles"), [&](cFunctionObject& o) { o.acceptFindFilesClass(search); });
}

void frmMain::askForbase() {
    passOn(MainRoutes::of("askForbase"), [](cFunctionObject& o) { o.askForbase(); });
}

void frmMain::exclusionsSet(bool changed) {
    passOn(MainRoutes::of("exclusionsSet"), [&](cFunctionObject& o) { o.reLoadExclusionGrid(changed); });
}

void frmMain::ExplorerFolderDelete(qint32 fileCount, qint64 totalSize) {
    passOn(MainRoutes::of("ExplorerFolderDelete"), [&](cFunctionObject& o) { o.ExplorerFolderDelete(fileCount, totalSize); });
}

void frmMain::fastFindFile(const QString& drive, const QString& fileName) {
    // The receiver's answer decides the second call: the file is selected only if fastFindFile
    // returned true.
    passOn(MainRoutes::of("fastFindFile"), [&](cFunctionObject& o) {
        if (o.fastFindFile(drive, fileName)) o.selectSpecificFile(fileName);
    });
}

// Steps over hidden rows; the grid's data rows are 1 to the last (row 0 is its header). The
// whole row is selected in one step, so the panes' labels read the new row's selection.
void frmMain::gridNavigate(const QString& direction) {
    const bool down = direction == QLatin1String("DOWNGRID");
    // Any direction but the two known words is ignored.
    if (!down && direction != QLatin1String("UPGRID")) return;
    GridView* grid = Grid.at(1);
    if (!grid || !grid->model()) return;
    // Rows() counts the header too: with 6 rows, the last data row is 5.
    const int last = grid->Rows() - 1;
    // A negative row, meaning no current one, is taken as the header row 0. Moving down then
    // reaches row 1, and moving up ends at the next test.
    int row = std::max(grid->Row(), 0);
    const int step = down ? 1 : -1;
    // Already at the edge, so the selection stays. A grid with only its header has last = 0 and
    // also ends here.
    if (down ? row >= last : row <= 1) return;
    // The first step is taken before hidden rows are looked at. From row 2 going down, with 3 and
    // 4 hidden and last = 5, row becomes 3, then 4, then 5. The bounds in the loop keep row within
    // 1 to last.
    row += step;
    while (grid->RowHidden(row) && row + step >= 1 && row + step <= last) row += step;
    // Columns count from 0, so Cols() - 1 is the last one.
    grid->Select(row, 0, row, grid->Cols() - 1);
}

void frmMain::moveFile(qint32 rowPointer) {
    passOn(MainRoutes::of("moveFile"), [&](cFunctionObject& o) { o.updateMovedStatus(rowPointer); });
}

void frmMain::passBaseHexPoint(qint32 offset) {
    passOn(MainRoutes::of("passBaseHexPoint"), [&](cFunctionObject& o) { o.passBaseHexPoint(offset); });
}

void frmMain::passVariable(const QString& text) {
    // The text goes through stamTrim before the receiver gets it as the saved name.
    passOn(MainRoutes::of("passVariable"), [&](cFunctionObject& o) { o.savedName(stamTrim(text)); });
}

void frmMain::passWordException(const QString& fileName, const QString& errorText) {
    passOn(MainRoutes::of("passWordException"), [&](cFunctionObject& o) { o.passWordException(fileName, errorText); });
}

void frmMain::setActiveGrid(int grid) {
    passOn(MainRoutes::of("setActiveGrid"), [&](cFunctionObject& o) { o.setActiveGrid(grid); });
}

void frmMain::setBaseFile(int row) {
    passOn(MainRoutes::of("setBaseFile"), [&](cFunctionObject& o) { o.setBaseFile(row); });
}

void frmMain::setCopyOps(int option) {
    passOn(MainRoutes::of("setCopyOps"), [&](cFunctionObject& o) { o.setCopyOps(option); });
}

void frmMain::setDepth(int depth) {
    passOn(MainRoutes::of("setDepth"), [&](cFunctionObject& o) { o.applyFolderDepth(depth); });
}

void frmMain::shellFolderDelete() {
    passOn(MainRoutes::of("shellFolderDelete"), [](cFunctionObject& o) { o.shellFolderDelete(); });
}

void frmMain::showMapGrids() {
    passOn(MainRoutes::of("showMapGrids"), [](cFunctionObject& o) { o.showMapGrids(); });
}

void frmMain::specialGridUpdate() {
    passOn(MainRoutes::of("specialGridUpdate"), [](cFunctionObject& o) { o.specialGridUpdate(); });
}
