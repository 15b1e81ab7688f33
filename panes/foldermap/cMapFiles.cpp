// The pane's life: the search, the folder grid, the progress dialog of the map build, the first
// display, the Close Results button and clearing.
#include "panes/foldermap/cMapFiles.h"
#include "core/AppState.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/SearchSpec.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include <algorithm>
#include "ui/cMenu.h"
#include "ui/tools/frmTools.h"
#include <QPushButton>

namespace cMapFilesDetail {
constexpr int kFileArrayColumn = 3;
}
using namespace cMapFilesDetail;

cMapFiles::cMapFiles() : cTwoGridPane(QStringLiteral("cMapFiles")) { registerOwnMembers(); }

cMapFiles::~cMapFiles() = default;

frmTools* cMapFiles::mapStatusWindow() const { return m_mapStatus.data(); }

bool cMapFiles::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    // The map totals the bytes on disk: archive members would count their archive twice, and its
    // progress panel has no bar for them. A saved search's archive choice is left out.
    SearchSpec spec = m_criteria->spec();
    spec.zips = 0;
    if (!runSearch(p, t, Operation::FolderMap, ColumnList::files(false).joined(), spec)) return false;
    // The pane may have been released, or stopped, while the search yielded.
    if (!m_results || m_results->StopNow() || m_results->filesFound() == 0) return false;
    m_resultReady = true;
    p.step(9, [&] { triggerUpdate(t); });
    p.step(10, [&] { selectFileRow(1); });
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cMapFiles::showPaneMenus(cMenu& menus) {
    // Program functions, file tools, folder map tools, list functions and help.
    for (int g = 0; g <= 12; ++g) menus.showHideMenus(g, g == 1 || g == 6 || g == 9 || g == 11 || g == 12);
}

void cMapFiles::shapeSideGrid(GridView& side) {
    side.Cols(9);
    side.ExplorerBar(7);
    side.OutlineBar(1);
    side.OutlineCol(1);
    side.ColHidden(2, true);
    side.ColHidden(3, true);
    side.ColHidden(8, true);
    side.AddItem(QStringLiteral("#\tFolder Name\tMap Path\tFile Array\tFile Count\tFiles Size\tNested Files\tNested Size"));
    side.FixedRows(1);
    applyColumnTable(&side, className());
    side.ColAlignment(1, 1);
}

void cMapFiles::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    FormHost* h = host();
    auto* main = dynamic_cast<QWidget*>(h);
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    });
    p.step(2, [&] {
        auto* dialog = new frmTools;
        m_mapStatus = dialog;
        if (PictureBox* area = paneArea()) area->setEnabled(false);
        dialog->Tag(QStringLiteral("MapStatus"));
        if (main) dialog->myDaddy(main);
        dialog->buildMapStatus();
        dialog->DesignForm(QStringLiteral("MapStatus"));
        dialog->Show(main);
    });
    GridView* folders = folderGrid();
    p.step(3, [&] {
        if (!m_results || !folders) return;
        m_results->setPassGrid(folders);
        mapCount(m_results->filesFound());
    });
    p.step(4, [&] {
        if (m_results) m_results->createMapStructure();
    });
    // A build that ended early leaves the dialog open: it goes all the same.
    if (m_mapStatus) showMapGrids();
    p.step(5, [&] { selectFirstFolderWithFiles(); });
    p.step(6, [&] {
        applyColumnTable(folders, className());
        if (folders) {
            folders->Redraw(2);
            folders->ColAlignment(1, 1);
            fitFolderNames(*folders);
        }
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// The counts' columns are wider than their numbers at our fonts while the folder names are cut:
// on screen the counts take what their headings and numbers need, in every row, shown or under a
// closed folder, and the names the rest, as far as the names shown need it.
void cMapFiles::fitFolderNames(GridView& folders) {
    const int view = folders.viewport()->width();
    auto others = [&] {
        int used = 0;
        for (int c = 0; c < folders.Cols(); ++c)
            if (c != 1 && !folders.isColumnHidden(c)) used += folders.columnWidth(c);
        return used;
    };
    const int was = folders.columnWidth(1);
    folders.resizeColumnToContents(1);
    const int names = folders.columnWidth(1);
    if (others() + names <= view) {
        folders.setColumnWidth(1, view - others());
        return;
    }
    for (int c = 4; c <= 7; ++c)
        if (!folders.isColumnHidden(c)) folders.setColumnWidth(c, std::max(folders.headingWidth(c), folders.widestCell(c)));
    folders.setColumnWidth(1, std::max(was, std::min(names, view - others())));
}

void cMapFiles::selectFirstFolderWithFiles() {
    GridView* folders = folderGrid();
    if (!folders) return;
    for (int r = 1; r < folders->Rows(); ++r) {
        if (folders->TextMatrix(r, kFileArrayColumn).isEmpty()) continue;
        selectSideRowQuietly(r, 1, 1);
        return;
    }
}

void cMapFiles::mapCount(qint32 n) {
    if (frmTools* dialog = frmTools::live(m_mapStatus)) dialog->mapCount(n);
}

void cMapFiles::mapProgress(qint32 n) {
    if (frmTools* dialog = frmTools::live(m_mapStatus)) dialog->mapProgress(n);
}

void cMapFiles::showMapGrids() {
    if (GridView* files = grid()) files->show();
    if (GridView* folders = folderGrid()) folders->show();
    if (PictureBox* area = paneArea()) area->setEnabled(true);
    QPointer<frmTools> dialog = m_mapStatus;
    m_mapStatus = nullptr;
    if (dialog) dialog->close();
}

void cMapFiles::useCommandControl(int index) {
    if (index == 1)
        if (GridView* folders = folderGrid()) folders->FlexDataSource(nullptr);
    cTwoGridPane::useCommandControl(index);
}

void cMapFiles::clearPaneControls() {
    QPointer<frmTools> dialog = m_mapStatus;
    m_mapStatus = nullptr;
    if (dialog) dialog->close();
    m_resultReady = false;
}
