/*
 * Shows an exported grid and keeps the current file, the menus and a three-part legend in step
 * with the selected row. receiveGrid loads the rows, designSpecialGrid places the grid and has
 * makeLegendStrip build the legend below it, and specialGridSelection reacts to the selection. The
 * legend controls are shared through legendImages and legendLabels, and the selection code leaves
 * the legend alone until they are set.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFile.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/Toolbox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include <QFileInfo>

namespace frmGenericSpecialGridParts {

// Uses the process-wide file object when there is one and leaves it pointing at this path;
// otherwise asks the file system directly. A file that does not exist counts as 0 bytes, so it
// does not upset the sums made from this.
qint64 sizeOfFile(const QString& path) {
    if (cFile* facts = ProcessContext::file()) {
        facts->fileName(path);
        return facts->fileExists() ? facts->fileSize() : 0;
    }
    const QFileInfo fi(path);
    return fi.isFile() ? fi.size() : 0;
}

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace frmGenericSpecialGridParts
using namespace frmGenericSpecialGridParts;

QString frmGeneric::passGridFile() { return AppState::workspaceFolder + QStringLiteral("/~passGrid.dat"); }

// The grid the export handed over in the workspace's "~passGrid.dat", formatted by the column
// table; the file is deleted afterwards (the only file this removes).
void frmGeneric::receiveGrid() {
    Proc p(traceName(QStringLiteral("receiveGrid")));
    GridView* g = Grid(0);
    p.step(1, [&] { g->LoadGrid(passGridFile()); });
    p.step(2, [&] { g->FixedRows(1); });
    p.step(3, [&] {
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), Tag());
        widths.SetColWidths(*g);
    });
    p.step(4, [&] { stamDeleteFile(passGridFile()); });
    p.step(5, [&] {
        // Row 0 is the header, so there is a data row to select only from two rows on. The
        // selection spans the full width of row 1.
        if (g->Rows() >= 2) g->Select(1, 0, 1, g->Cols() - 1);
    });
}

void frmGeneric::designSpecialGrid() {
    SetFormMenu();
    QlblSelected->Caption(QStringLiteral("Selected Exported Files"));
    GridView* g = Grid(0);
    PictureBox* panel = pic(0);
    g->setParent(panel);
    moveTw(g, 0, 0);
    makeLegendStrip(g);
    g->show();
    panel->show();
    QlblProgramStatus->Caption(QStringLiteral("Special Export Grid Ready"));
}

// The special grid's row: the current file from "Folder Path" and column 1; a "Zip" row's member
// extracted; the legend of the current, selected and listed files with their sizes.
void frmGeneric::specialGridSelection() {
    GridView* g = Grid(0);
    int folderCol = -1;
    int nameCol = -1;
    // Both columns are found by their header text, and the leftmost match wins. If either is
    // missing, the method returns before it has changed the current file, the menus or the legend.
    for (int c = 0; c < g->Cols() && folderCol < 0; ++c)
        if (g->TextMatrix(0, c) == QLatin1String("Folder Path")) folderCol = c;
    for (int c = 0; c < g->Cols() && nameCol < 0; ++c)
        if (g->TextMatrix(0, c) == QLatin1String("File Name")) nameCol = c;
    if (folderCol < 0 || nameCol < 0) return;
    Proc p(traceName(QStringLiteral("Grid_AfterSelChange")));
    const int row = g->Row();
    const QString folder = g->TextMatrix(row, folderCol);
    p.step(1, [&] { frmCurrentFile = stamAddBackslash(folder) + stripDisplayPrefix(g->TextMatrix(row, 1)); });
    p.step(2, [&] { QlblProgramStatus->Caption(stamAddBackslash(folder)); });
    p.step(3, [&] {
        if (g->TextMatrix(row, 2) != QLatin1String("Zip")) return;
        QString inner;
        // The folder text can carry a folder inside the archive in brackets, and what follows the
        // last backslash is cut off. For example "/d/a.zip\x [docs]" with the name "n.txt" gives
        // the archive "/d/a.zip" and the member "docs/n.txt". Without brackets the member is the
        // bare name.
        QString archiveText = folder;
        if (const int b = folder.indexOf(QLatin1String(" [")); b >= 0) {
            inner = folder.mid(b + 2).remove(QLatin1Char(']'));
            archiveText = folder.left(b).trimmed();
        }
        if (!inner.isEmpty()) inner += QLatin1Char('/');
        const int cut = archiveText.lastIndexOf(QLatin1Char('\\'));
        // Replaces the path set in step 1, so this step has to stay ahead of the menus and the
        // legend, which both read frmCurrentFile.
        frmCurrentFile = extractMember(cut < 0 ? archiveText : archiveText.left(cut), inner + g->TextMatrix(row, nameCol));
    });
    p.step(4, [&] { setTreeViewMenus(frmCurrentFile, QString(), g->SelectedRows()); });
    // Windows that never built the legend strip end here, with the current file and menus already
    // updated.
    if (!legendImages[0]) return;
    p.step(5, [&] {
        if (cResource* res = ProcessContext::res())
            legendImages[0]->setPicture(res->resourceIcon(QStringLiteral("CheckedFiles")).pixmap(32, 32));
        // Listed names carry their display prefix; the file on disk is the name without it.
        auto fileOf = [&](int r) { return stamAddBackslash(g->TextMatrix(r, folderCol)) + stripDisplayPrefix(g->TextMatrix(r, 1)); };
        legendLabels[0]->Caption(QStringLiteral("Item #: ") + QString::number(row) + kCrLf + Format::thousands(sizeOfFile(frmCurrentFile)) +
                                 QStringLiteral(" Bytes"));
        qint64 total = 0;
        for (int i = 0; i < g->SelectedRows(); ++i) total += sizeOfFile(fileOf(g->SelectedRow(i)));
        legendLabels[1]->Caption(Format::thousands(g->SelectedRows()) + QStringLiteral(" Files") + kCrLf + Format::thousands(total) +
                                 QStringLiteral(" Bytes"));
        total = 0;
        // Starts at 1 to skip the header. Each listed file is measured again on every selection
        // change, so the cost grows with the length of the grid.
        for (int r = 1; r < g->Rows(); ++r) total += sizeOfFile(fileOf(r));
        legendLabels[2]->Caption(Format::thousands(g->Rows() - 1) + QStringLiteral(" Files") + kCrLf + Format::thousands(total) +
                                 QStringLiteral(" Bytes"));
    });
}

void frmGeneric::makeLegendStrip(QWidget* above) {
    const cSessionOptions* options = ProcessContext::sessionOptions();
    // Existing elements are reused here and in the loop below, so a second call moves and restyles
    // the strip instead of loading the same index twice.
    PictureBox* strip = pic.exists(1) ? pic(1) : pic.load(1);
    strip->setBorderStyle(0);
    if (options) {
        strip->setBackColor(VbColor::toColor(options->backgroundRGB()));
        VbColor::setForeColor(strip, VbColor::toColor(options->standardTextColor()));
    }
    const QRect gt = twipsOf(above);
    // The strip starts at the lower edge of the widget above and runs to the right edge of the
    // client area; the bound keeps its width from going negative when that widget starts beyond
    // the edge.
    moveTw(strip, gt.left(), gt.top() + gt.height(), std::max(0, pixelsToTwips(client->width()) - gt.left()), 500);
    strip->show();
    for (int k = 0; k < 3; ++k) {
        ImageBox* image = ImageCtl.exists(k + 1) ? ImageCtl(k + 1) : ImageCtl.load(k + 1);
        AutoLabel* label = Label.exists(k + 1) ? Label(k + 1) : Label.load(k + 1);
        image->setParent(strip);
        // Slots are 2100 twips apart: for k = 1 the picture starts at 2200 and its label at 2830.
        // Slot k uses control element k + 1.
        moveTw(image, k * 2100 + 100, 0, 480, 480);
        image->show();
        label->setParent(strip);
        label->Caption(QString());
        moveTw(label, k * 2100 + 100 + 480 + 150, 0, 1825, 540);
        label->show();
        legendImages[k] = image;
        legendLabels[k] = label;
    }
    if (cResource* res = ProcessContext::res()) {
        // Only pictures 1 and 2 are set here; picture 0 gets its icon in specialGridSelection.
        legendImages[1]->setPicture(res->resourceIcon(QStringLiteral("CheckedFiles")).pixmap(32, 32));
        legendImages[2]->setPicture(res->resourceIcon(QStringLiteral("FILELIST")).pixmap(32, 32));
    }
}
