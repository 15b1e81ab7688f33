#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/Toolbox.h"
#include "ui/cFunctionObject.h"
#include "shell/frmMain.h"
#include <QAbstractItemModel>
#include <QItemSelectionModel>

// Hand-backs from sub-windows, tools and the engine: "each" reaches every set member in order,
// "first" only the first set one.

void frmMain::mapCount(qint32 n) {
    if (Ref o = cMapFiles) o->mapCount(n);
}

void frmMain::mapProgress(qint32 n) {
    if (Ref o = cMapFiles) o->mapProgress(n);
}

void frmMain::acceptDependencyDict(const std::shared_ptr<void>& dict) {
    if (Ref o = cDependencyDisplay) o->acceptDependencyDict(dict);
}

void frmMain::acceptDependencyFindFiles(const std::shared_ptr<cObject>& search) {
    if (Ref o = cDependencyDisplay) o->acceptFindFilesClass(search);
}

void frmMain::askForbase() {
    eachSet({&cFoundFiles, &cMapFiles, &cExplorer, &cSynchronize, &cExtensions, &cDuplicates},
            [](cFunctionObject& o) { o.askForbase(); });
}

void frmMain::exclusionsSet(bool changed) {
    if (Ref o = cOptions) o->reLoadExclusionGrid(changed);
}

void frmMain::ExplorerFolderDelete(qint32 fileCount, qint64 totalSize) {
    if (Ref o = cExplorer) o->ExplorerFolderDelete(fileCount, totalSize);
}

void frmMain::fastFindFile(const QString& drive, const QString& fileName) {
    if (Ref o = cExplorer) {
        if (o->fastFindFile(drive, fileName)) o->selectSpecificFile(fileName);
    }
}

// Steps over hidden rows; the grid's data rows are 1 to the last (row 0 is its header).
void frmMain::gridNavigate(const QString& direction) {
    const bool down = direction == QLatin1String("DOWNGRID");
    if (!down && direction != QLatin1String("UPGRID")) return;
    QTableView* grid = Grid.at(1);
    if (!grid || !grid->model()) return;
    const int last = grid->model()->rowCount();  // data row r is model row r - 1
    int row = grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 0;
    const int step = down ? 1 : -1;
    if (down ? row >= last : row <= 1) return;
    row += step;
    while (grid->isRowHidden(row - 1) && row + step >= 1 && row + step <= last) row += step;
    grid->selectRow(row - 1);
    grid->setCurrentIndex(grid->model()->index(row - 1, std::max(0, grid->currentIndex().column())));
}

void frmMain::hexFormValues(const QString&, const QString&) {}

void frmMain::moveFile(qint32 rowPointer) {
    firstSet({&cFoundFiles, &cSynchronize, &cMapFiles, &cExtensions, &cDuplicates, &cExplorer, &cDependencyDisplay},
             [&](cFunctionObject& o) { o.updateMovedStatus(rowPointer); });
}

void frmMain::passBaseHexPoint(qint32 offset) {
    eachSet({&cFoundFiles, &cMapFiles, &cExplorer, &cSynchronize, &cExtensions, &cDuplicates},
            [&](cFunctionObject& o) { o.passBaseHexPoint(offset); });
}

void frmMain::passVariable(const QString& text) {
    if (Ref o = cSelectOps) {
        o->savedName(stamTrim(text));
    }
}

void frmMain::passWordException(const QString& fileName, const QString& errorText) {
    if (Ref o = cDuplicates) o->passWordException(fileName, errorText);
}

void frmMain::setActiveGrid(int grid) {
    eachSet({&cSynchronize, &cMapFiles, &cExtensions, &cDuplicates, &cDependencyDisplay},
            [&](cFunctionObject& o) { o.setActiveGrid(grid); });
}

void frmMain::setBaseFile(int row) {
    eachSet({&cFoundFiles, &cMapFiles, &cExplorer, &cSynchronize, &cExtensions, &cDuplicates},
            [&](cFunctionObject& o) { o.setBaseFile(row); });
}

void frmMain::setCopyOps(int option) {
    if (Ref o = cSynchronize) o->setCopyOps(option);
}

void frmMain::setDepth(int depth) {
    if (Ref o = cMapFiles) o->applyFolderDepth(depth);
}

void frmMain::shellFolderDelete() {
    if (Ref o = cExplorer) o->shellFolderDelete();
}

void frmMain::showMapGrids() {
    if (Ref o = cMapFiles) o->showMapGrids();
}

void frmMain::specialGridUpdate() {
    eachSet({&cDependencyDisplay, &cSynchronize, &cMapFiles, &cExtensions, &cDuplicates, &cExplorer, &cFoundFiles},
            [](cFunctionObject& o) { o.specialGridUpdate(); });
}
