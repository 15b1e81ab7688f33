// The two-grid pane's life: building the controls, their layout, the command buttons, stopping
// and clearing.
#include "panes/cTwoGridPane.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/AppState.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cColWidth.h"
#include "ui/cMenu.h"
#include <QPushButton>
#include <algorithm>

cTwoGridPane::cTwoGridPane(QString className) : cResultPane(std::move(className)) {
    // Registered by name, so it can be reached by a string like the other kill members. The
    // function captures this and must not outlive the pane.
    addMember(QStringLiteral("killWhichGrid"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_whichGrid);
        return QVariant();
    });
}

cTwoGridPane::~cTwoGridPane() = default;

// Adds the side grid to the lock that doClick holds during a refresh, since a click there could
// rebuild the list being shown.
void cTwoGridPane::previewGridsEnabled(bool on) {
    cResultPane::previewGridsEnabled(on);
    if (m_sideGrid) m_sideGrid->setEnabled(on);
}

// Takes the getter as a member pointer, so one function reads any colour option. The fallback is
// used while there are no session options.
QColor cTwoGridPane::optionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

// The helper lives only for this call: it is registered under the owner's name, applied and
// cleared before it goes out of scope.
void cTwoGridPane::applyColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}

// Builds m_results step by step and starts the search in the last one. The headers, the operation
// and the specifications must be set before the folders are handed over, and the first failing
// step ends the method with false.
bool cTwoGridPane::runSearch(Proc& p, const QString& t, Operation operation, const QString& headers, const SearchSpec& spec,
                             bool dependencies) {
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
            if (dependencies) m_results->searchforDependencies();
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(headers); })) return false;
    if (!p.step(5, [&] { m_results->currentOperation(operation); })) return false;
    if (!p.step(6, [&] { m_results->acceptSearchSpecs(spec); })) return false;
    bool result = false;
    // The list's own answer is the result. If the step fails before assigning it, the false set
    // above stands.
    p.step(7, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    return result;
}

void cTwoGridPane::abortSearch() {
    if (m_results) m_results->StopNow(true);
}

// Up to three lists can be at work: the search results, the engine's list and the folder tree's.
// Each one that exists is told to finish.
void cTwoGridPane::finishUp() {
    if (m_results) m_results->finishUp(true);
    if (m_engine) m_engine->finishUp(true);
    if (cFindFiles* tree = treeList()) tree->finishUp(true);
}

// Gives one less than the number of columns, so a list of 7 gives 6. The archive layout needs both
// a pane that lists members and results that hold a zip; before a search there are no results, and
// the plain layout applies.
int cTwoGridPane::fileListColumns() const {
    return ColumnList::files(listsArchiveMembers() && m_results && m_results->oneOrMoreZips()).count() - 1;
}

void cTwoGridPane::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h || widgetsLoaded()) return;
    // Stays false until all controls exist, so a layout request that arrives during the build
    // returns at once from widgetsSet.
    m_ready = false;
    // Title, file list, Close Results, summary strip and pop-up as every result pane has them.
    cResultPane::widgetsLoad(whoCalled, useNovell);
    // The base class may have ended without loading its controls, and the steps below build on its
    // area and file grid.
    if (!widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    PictureBox* area = paneArea();
    const QColor back = optionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = optionColour(&cSessionOptions::standardTextColor, Qt::black);
    p.step(20, [&] {
        if (AutoLabel* title = titleLabel()) VbColor::setForeColor(title, text);
        if (QPushButton* again = reprocessButton(); again && !offersReprocess()) again->hide();
        if (GridView* files = grid()) files->Cols(fileListColumns());
        if (cMenu* menus = services() ? services()->menu() : nullptr) {
            showPaneMenus(*menus);
            if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
        }
    });
    p.step(21, [&] {
        m_sideGrid = h->Grid.load(kSideGrid);
        m_sideGrid->setParent(area);
        m_sideGrid->setSelectionMode(sideSelectionMode());
        m_sideGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_sideGrid, back);
        VbColor::setForeColor(m_sideGrid, text);
        m_sideGrid->Rows(0);
        m_sideGrid->FixedCols(1);
        shapeSideGrid(*m_sideGrid);
        m_sideGrid->show();
    });
    // Comes after the side grid is made, because the split joins it to the file grid from the base
    // class. widgetsSet lays nothing out until this is done.
    p.step(22, [&] { m_split.attach(area, m_sideGrid, grid(), h->SplitBar.load(1), h->DragLine.load(1)); });
    const QString icon = countIconName();
    // A pane that names no icon gets neither the icon nor the count label, and widgetsSet skips
    // both.
    if (!icon.isEmpty()) {
        p.step(23, [&] {
            m_countIcon = h->ImageCtl.load(4);
            m_countIcon->setParent(area);
            if (const cResource* res = ProcessContext::res()) m_countIcon->setPicture(res->resourceIcon(icon).pixmap(32, 32));
            m_countIcon->show();
            m_countLabel = h->LabelCtl.load(7);
            m_countLabel->Caption(QString());
            m_countLabel->setParent(area);
            m_countLabel->setPointSize(10);
            VbColor::setForeColor(m_countLabel, text);
            m_countLabel->show();
        });
    }
    loadPaneControls();
    m_ready = true;
}

void cTwoGridPane::widgetsSet() {
    if (!m_ready || AppState::exitFlag) return;
    // The base layout runs first; the steps below then move the buttons and the strip to suit two
    // grids.
    cResultPane::widgetsSet();
    GridView* files = grid();
    PictureBox* area = paneArea();
    if (!files || !m_sideGrid || !area || !m_split.attached()) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    // A pane area lower than the margins gives the grids no height rather than a negative one.
    const int innerHeight = pixelsToTwips(area->contentsRect().height());
    p.step(3, [&] {
        // A negative column means that the side grid has no column that must stay visible, and its
        // width is then a fixed 3900 twips.
        const int shows = splitShowsColumn();
        const int left = shows < 0 ? 3900 : TwoGridSplit::leftWidthShowing(*m_sideGrid, shows, 3900, m_split.innerWidth());
        // Keeps 1000 twips of the height from the grids: an area of 9000 leaves them 8000. The
        // steps below read the grids' positions, so the split has to be placed first.
        m_split.place(500, left, innerHeight - 1000, optionColour(&cSessionOptions::backgroundRGB, Qt::white));
    });
    p.step(4, [&] {
        if (!m_countIcon || !m_countLabel) return;
        moveTw(m_countIcon, 100, topTw(m_sideGrid) + heightTw(m_sideGrid), 480, 480);
        m_countIcon->show();
        moveTw(m_countLabel, leftTw(m_countIcon) + widthTw(m_countIcon) + 150, topTw(m_countIcon) + 100, countLabelWidth(), 540);
        m_countLabel->show();
    });
    p.step(5, [&] {
        QPushButton* close = closeButton();
        // Lines the button up with the right end of the file grid: it starts 1900 before the edge
        // and is 1800 wide, leaving 100 free.
        if (close) moveTw(close, leftTw(files) + widthTw(files) - 1900, 75, 1800);
        // The second button starts 1300 left of the first and is 1200 wide, which leaves a gap of
        // 100.
        if (QPushButton* again = reprocessButton(); again && !offersReprocess()) again->hide();
        else if (again && close) moveTw(again, leftTw(close) - 1300, 75, 1200);
    });
    p.step(6, [&] {
        PictureBox* strip = summaryStrip();
        if (!strip) return;
        // The strip lies under the file grid. A side grid widened for its totals can leave the
        // file grid narrower than the strip's totals; the strip then reaches left under the side
        // grid, which ends above it.
        int left = leftTw(files);
        int width = widthTw(files);
        if (splitShowsColumn() >= 0) {
            const int inner = m_split.innerWidth();
            // If the totals need 6000 of an inner width of 10000 and the file grid starts at 7000,
            // left becomes 4000 and the width grows from 3000 to 6000. The outer max keeps left
            // from going negative in a narrow pane.
            left = std::max(0, std::min(left, inner - kStripTotalsWidth));
            width = std::max(width, inner - left);
        }
        moveTw(strip, left, topTw(files) + heightTw(files), width);
    });
    setPaneControls();
}

void cTwoGridPane::selectSideRowQuietly(int row, int fromCol, int toCol) {
    // Row 0 is the heading, so the valid rows run from 1 to Rows() - 1; anything else is ignored.
    if (!m_sideGrid || row < 1 || row >= m_sideGrid->Rows()) return;
    // The flag is true while the row changes and then returns to its earlier value, not simply to
    // false, so a call made while it was already true leaves it true.
    const bool held = m_keyNavigation;
    m_keyNavigation = true;
    m_sideGrid->Row(row);
    m_sideGrid->Select(row, fromCol, row, toCol);
    m_keyNavigation = held;
}

void cTwoGridPane::selectFirstSideRow() {
    // With only a heading row, row 1 fails the range test in selectSideRowQuietly and nothing is
    // selected.
    if (m_sideGrid) selectSideRowQuietly(1, 0, m_sideGrid->Cols() - 1);
}

QString cTwoGridPane::commandNotProgrammed(const QString& trace) const {
    (void)trace;
    return QStringLiteral("Not Programmed");
}

void cTwoGridPane::useCommandControl(int index) {
    // Button 1 belongs to the base class. Any other index reaches the message below unless a
    // derived pane handles it first.
    if (index == 1) return cResultPane::useCommandControl(index);
    const QString t = trace(QStringLiteral("useCommandControl: ")) + QString::number(index);
    Proc p(t);
    p.step(1, [&] {
        DialogService::instance().msgBox(commandNotProgrammed(t), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    });
}

void cTwoGridPane::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    // An error in one step must not stop the clearing, so the trap lets the remaining steps run.
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(2, [&] {
        // Both grids let go of their data sources before the lists behind them are released
        // further down.
        if (GridView* files = grid()) files->FlexDataSource(nullptr);
        if (m_sideGrid) m_sideGrid->FlexDataSource(nullptr);
    });
    WhichGridChooser::forget(m_whichGrid);
    clearPaneControls();
    // Runs after the controls of this pane's own kind are cleared and before m_results is
    // released.
    cResultPane::clearClass();
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    // Only the pointers are dropped here; nothing is deleted. With the split detached and m_ready
    // false, a late widgetsSet or selection call finds nothing to work on.
    m_sideGrid = nullptr;
    m_countIcon = nullptr;
    m_countLabel = nullptr;
    m_split.attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    m_sourceEntries.clear();
    m_ready = false;
}
