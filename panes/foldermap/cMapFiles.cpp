// The pane's life: the search, building the controls, the progress dialog of the map build, the
// layout, the first display, the Close Results button and clearing.
#include "panes/foldermap/cMapFiles.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/PaneServices.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include "ui/frmTools.h"
#include <QPushButton>

namespace cMapFilesDetail {
QColor mapColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

void mapColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}

constexpr int kFileArrayColumn = 3;
}
using namespace cMapFilesDetail;

cMapFiles::cMapFiles() : cResultPane(QStringLiteral("cMapFiles")) { registerOwnMembers(); }

cMapFiles::~cMapFiles() = default;

frmTools* cMapFiles::mapStatusWindow() const { return m_mapStatus.data(); }

bool cMapFiles::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(StringTable::text(379)); })) return false;
    if (!p.step(5, [&] { m_results->currentOperation(Operation::FolderMap); })) return false;
    if (!p.step(6, [&] { m_results->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool result = false;
    p.step(7, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    if (!result) return false;
    // The pane may have been released, or stopped, while the search yielded.
    if (!m_results || m_results->StopNow() || m_results->filesFound() == 0) return false;
    m_resultReady = true;
    p.step(9, [&] { triggerUpdate(t); });
    p.step(10, [&] { selectFileRow(1); });
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cMapFiles::abortSearch() {
    if (m_results) m_results->StopNow(true);
}

void cMapFiles::finishUp() {
    if (m_results) m_results->finishUp(true);
    if (m_engine) m_engine->finishUp(true);
    if (cFindFiles* tree = treeList()) tree->finishUp(true);
}

void cMapFiles::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h || widgetsLoaded()) return;
    m_ready = false;
    // Title, file list, Close Results, summary strip and pop-up as every result pane has them.
    cResultPane::widgetsLoad(whoCalled, useNovell);
    if (!widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    PictureBox* area = paneArea();
    const QColor back = mapColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = mapColour(&cSessionOptions::standardTextColor, Qt::black);
    p.step(20, [&] {
        if (AutoLabel* title = titleLabel()) VbColor::setForeColor(title, text);
        if (QPushButton* again = reprocessButton()) again->hide();
        if (GridView* files = grid()) files->Cols(9);
        if (cMenu* menus = services() ? services()->menu() : nullptr) {
            // Program functions, file tools, folder map tools, list functions and help.
            for (int g = 0; g <= 12; ++g) menus->showHideMenus(g, g == 1 || g == 6 || g == 9 || g == 11 || g == 12);
            if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
        }
    });
    p.step(21, [&] {
        m_folderGrid = h->Grid.load(2);
        m_folderGrid->setParent(area);
        m_folderGrid->Cols(9);
        m_folderGrid->ExplorerBar(7);
        m_folderGrid->setSelectionMode(QAbstractItemView::SingleSelection);
        m_folderGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_folderGrid, back);
        VbColor::setForeColor(m_folderGrid, text);
        m_folderGrid->Rows(0);
        m_folderGrid->FixedCols(1);
        m_folderGrid->OutlineBar(1);
        m_folderGrid->OutlineCol(1);
        m_folderGrid->ColHidden(2, true);
        m_folderGrid->ColHidden(3, true);
        m_folderGrid->ColHidden(8, true);
        m_folderGrid->AddItem(QStringLiteral("#\tFolder Name\tMap Path\tFile Array\tFile Count\tFiles Size\tNested Files\tNested Size"));
        m_folderGrid->FixedRows(1);
        mapColumnTable(m_folderGrid, className());
        m_folderGrid->ColAlignment(1, 1);
        m_folderGrid->show();
    });
    p.step(22, [&] { m_split.attach(area, m_folderGrid, grid(), h->SplitBar.load(1), h->DragLine.load(1)); });
    m_ready = true;
}

void cMapFiles::widgetsSet() {
    if (!m_ready || AppState::exitFlag) return;
    cResultPane::widgetsSet();
    GridView* files = grid();
    PictureBox* area = paneArea();
    if (!files || !m_folderGrid || !area || !m_split.attached()) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    const int innerHeight = pixelsToTwips(area->contentsRect().height());
    p.step(3, [&] { m_split.place(500, 3900, innerHeight - 1000, mapColour(&cSessionOptions::backgroundRGB, Qt::white)); });
    p.step(5, [&] {
        if (QPushButton* close = closeButton()) {
            moveTw(close, leftTw(files) + widthTw(files) - 1900, 75, 1800);
            close->setEnabled(true);
        }
        if (QPushButton* again = reprocessButton()) again->hide();
    });
    p.step(6, [&] {
        if (PictureBox* strip = summaryStrip()) moveTw(strip, leftTw(files), topTw(files) + heightTw(files), widthTw(files));
    });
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
    p.step(3, [&] {
        if (!m_results || !m_folderGrid) return;
        m_results->setPassGrid(m_folderGrid);
        mapCount(m_results->filesFound());
    });
    p.step(4, [&] {
        if (m_results) m_results->createMapStructure();
    });
    // A build that ended early leaves the dialog open: it goes all the same.
    if (m_mapStatus) showMapGrids();
    p.step(5, [&] { selectFirstFolderWithFiles(); });
    p.step(6, [&] {
        mapColumnTable(m_folderGrid, className());
        if (m_folderGrid) {
            m_folderGrid->Redraw(2);
            m_folderGrid->ColAlignment(1, 1);
        }
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cMapFiles::selectFirstFolderWithFiles() {
    if (!m_folderGrid || m_folderGrid->Rows() <= 1) return;
    for (int r = 1; r < m_folderGrid->Rows(); ++r) {
        if (m_folderGrid->TextMatrix(r, kFileArrayColumn).isEmpty()) continue;
        const bool held = m_keyNavigation;
        m_keyNavigation = true;
        m_folderGrid->Row(r);
        m_folderGrid->Select(r, 1, r, 1);
        m_keyNavigation = held;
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
    if (m_folderGrid) m_folderGrid->show();
    if (PictureBox* area = paneArea()) area->setEnabled(true);
    QPointer<frmTools> dialog = m_mapStatus;
    m_mapStatus = nullptr;
    if (dialog) dialog->close();
}

void cMapFiles::useCommandControl(int index) {
    if (index == 1) {
        if (m_folderGrid) m_folderGrid->FlexDataSource(nullptr);
        return cResultPane::useCommandControl(index);
    }
    Proc p(trace(QStringLiteral("useCommandControl: ")) + QString::number(index));
    p.step(1, [&] {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed"), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    });
}

void cMapFiles::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(2, [&] {
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
        if (m_folderGrid) m_folderGrid->FlexDataSource(nullptr);
    });
    {
        QPointer<frmTools> dialog = m_mapStatus;
        m_mapStatus = nullptr;
        if (dialog) dialog->close();
    }
    cResultPane::clearClass();
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    m_folderGrid = nullptr;
    m_split.attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    m_sourceEntries.clear();
    m_ready = false;
    m_resultReady = false;
}
