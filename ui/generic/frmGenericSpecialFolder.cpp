/*
 * Lays out a folder tree beside a file grid and refills the grid as the chosen folder changes. The
 * design step takes the start folder from the status label, keeps it in selectedNodePath and fills
 * the grid once; a later node selection stores its path and fills it again. Both go through
 * listSpecialFolder, which ends by setting frmCurrentFile, the path the menus are then built from.
 */
#include "ui/generic/frmGeneric.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/Toolbox.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/setFolderView.h"

// "Files in Selected Special Folder": the folder's tree on the left, its files on the right.
void frmGeneric::designSpecialFolder() {
    SetFormMenu();
    PictureBox* panel = pic(0);
    GridView* g = Grid(0);
    g->setParent(panel);
    QSplitBar->setParent(panel);
    QDragLine->setParent(panel);
    g->Rows(0);
    g->Cols(9);
    g->ColHidden(8, true);
    moveTw(g, 2590, 0);
    g->FixedCols(1);
    g->show();
    // With the rows cleared above, this becomes row 0, so FixedRows(1) has to follow it. It holds
    // eight captions for nine columns; the ninth, column 8, is hidden.
    g->AddItem(QStringLiteral("#\tFile Name\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"));
    g->FixedRows(1);
    const int innerH = pixelsToTwips(panel->innerSize().height());
    FolderTreeView* tree = ex(0);
    tree->setParent(panel);
    moveTw(tree, 0, 0, 2500, innerH);
    tree->setCheckBoxes(false);
    tree->show();
    tree->setEnabled(true);
    const QString folder = QlblProgramStatus->Caption().trimmed();
    selectedNodePath = folder;
    tree->setRootFolder(folder);
    tree->selectFolder(folder);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const QRect t = twipsOf(tree);
    for (QPushButton* bar : {QSplitBar, QDragLine}) {
        moveTw(bar, t.left() + t.width(), 0, 90, innerH);
        if (options) VbColor::setBackColor(bar, VbColor::toColor(options->backgroundRGB()));
    }
    QSplitBar->show();
    QSplitBar->raise();
    QDragLine->hide();
    listSpecialFolder();
    if (cResource* res = ProcessContext::res()) QFileIcon->setPicture(res->resourceIcon(QStringLiteral("blackcheck")).pixmap(25, 25));
    barVisible(true);
}

void frmGeneric::listSpecialFolder() {
    GridView* g = Grid(0);
    // Must start at zero, because setFolderView adds to it instead of setting it.
    qint64 total = 0;
    qint64 last = 0;
    setFolderView(selectedNodePath, g, total, last, QString());
    // The header is a row too: 4 rows are 3 files, and the lower bound keeps a grid without rows
    // at 0 instead of -1.
    QlblSelected->Caption(QStringLiteral("File Count: ") + Format::thousands(std::max(0, g->Rows() - 1)) + QStringLiteral(" Size: ") +
                          Format::thousands(total) + QStringLiteral(" Bytes"));
    g->show();
    // An empty folder makes the folder itself current, not its header cell.
    if (g->Rows() <= 1 || g->Row() < 1) frmCurrentFile = selectedNodePath;
    else frmCurrentFile = stamAddBackslash(selectedNodePath) + stripDisplayPrefix(g->TextMatrix(g->Row(), 1));
}

void frmGeneric::EX_OnAfterNodeSelect(int, const QString& path) {
    selectedNodePath = path;
    // The path is stored before this test, so it is kept even when the listing is not refreshed.
    if (m_closing || Tag() != QLatin1String("Files in Selected Special Folder")) return;
    Proc p(traceName(QStringLiteral("EX_OnAfterNodeSelect")));
    p.step(1, [&] { listSpecialFolder(); });
    p.step(2, [&] { setTreeViewMenus(frmCurrentFile, QString(), Grid(0)->SelectedRows()); });
}
