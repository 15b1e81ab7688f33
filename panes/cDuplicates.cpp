#include "panes/cDuplicates.h"
#include "panes/bytype/TwoGridSplit.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/SearchHost.h"
#include "search/cDups.h"
#include "search/cSearchCriteria.h"
#include "core/cResource.h"
#include "ui/AutoLabel.h"
#include "ui/ControlTag.h"
#include "ui/FormHost.h"
#include "ui/ImageBox.h"
#include "ui/VbColor.h"
#include "ui/GridView.h"
#include "ui/MenuArrays.h"
#include "ui/OfficeMenu.h"
#include "ui/PaneServices.h"
#include "ui/cMenu.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/cColWidth.h"
#include "ui/frmGeneric.h"
#include <QAbstractItemModel>
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace cDuplicatesDetail {

constexpr int kFilesGrid = 1;
constexpr int kSetsGrid = 2;

QColor dupOptionColour(qint32 (cSessionOptions::*get)() const, const QColor& fallback) {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o ? VbColor::toColor((o->*get)()) : fallback;
}

struct DupToolButton {
    int element;
    const char* caption;
    int width;  // 0: the template's
};
constexpr DupToolButton kDupToolButtons[] = {
    {2, "Confirmation", 1400},        {3, "Close Duplicate Tools", 1900}, {4, "View Files by Folder", 2500},
    {5, "View Files in a List", 0},   {6, "Select By Folder", 0},          {7, "Show Old Files", 0},
    {8, "Show Combined List", 2500},  {10, "Save Search Results", 2500},
};

void applyColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}
}
using namespace cDuplicatesDetail;

cDuplicates::cDuplicates() : cResultPane(QStringLiteral("cDuplicates")) {
    // The main window asks by name while it sets up the File Tools menu.
    addMember(QStringLiteral("isFileListVisible"), [this](const QVariantList&) { return QVariant(m_fileListVisible); });
    registerToolClosers();
}

cDuplicates::~cDuplicates() {
    m_fileListVisible = false;
    // A list window still open must not read a list that goes with this pane.
    for (const QPointer<frmGeneric>& w : m_listWindows)
        if (w)
            if (GridView* g = w->Grid.at(0)) g->FlexDataSource(nullptr);
    // While the program exits the saved results stay unasked; an unattended run keeps them too.
    if (!m_reloaded || AppState::exitFlag) return;
    const int answer = DialogService::instance().msgBox(
        QStringLiteral("Keep Saved Duplicate Search Results?  Select YES to Retain, NO to Delete the Saved Results"),
        Vb::vbYesNo | Vb::vbQuestion, QString::fromLatin1(AppState::appTitle), QStringLiteral("Yes"));
    if (answer == Vb::vbNo) QFile::remove(savedResultsPath());
}

QString cDuplicates::savedResultsPath() { return AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT"); }

QString cDuplicates::titleCaption() const {
    qint16 option = m_dupCriterion;
    if (m_criteria) option = m_criteria->dupOptions();
    const Operation op = m_results ? m_results->currentOperation() : Operation::DuplicateFiles;
    QString text;
    switch (option) {
    case 1: text = QStringLiteral("By File Name Only"); break;
    case 2: text = QStringLiteral("Exact Duplicates"); break;
    case 3:
        text = op == Operation::WordDuplicates  ? QStringLiteral("MS Word Duplicate Content")
               : op == Operation::Mp3Duplicates ? QStringLiteral("MP3 Duplicate Content")
                                                : QStringLiteral("Duplicate Content");
        break;
    case 4: text = QStringLiteral("Duplicate Name, ignoring File Type Extension"); break;
    default: return QString();
    }
    return QStringLiteral("Duplicate Search Type: ") + text;
}

bool cDuplicates::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    if (!p.step(2, [&] {
            m_results = cFindFiles::create();
            m_results->regClass(QStringLiteral("m.cFindFiles"), className());
            m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
        }))
        return false;
    if (!p.step(3, [&] { m_results->colHeaders(GridColumn::fileList(m_criteria->zips() > 0)); })) return false;
    if (!p.step(5, [&] {
            Operation op = SearchHost::installed().currentOperation();
            if (op != Operation::WordDuplicates && op != Operation::Mp3Duplicates) op = Operation::DuplicateFiles;
            m_results->currentOperation(op);
            m_dupCriterion = m_criteria->dupOptions();
        }))
        return false;
    if (!p.step(6, [&] { m_results->acceptSearchSpecs(m_criteria->spec()); })) return false;
    bool result = false;
    p.step(7, [&] { result = m_results->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t); });
    // The pane may have been released, or stopped, while the search yielded.
    if (!result || !m_results || m_results->StopNow()) return false;
    p.step(10, [&] {
        m_dupCriterion = m_criteria ? m_criteria->dupOptions() : m_dupCriterion;
        m_results->dupSearchType(m_dupCriterion);
        hideSetColumns();
    });
    traceLine(t + QStringLiteral(" :EXIT"));
    if (GridView* g = grid()) g->Redraw(2);
    return true;
}

void cDuplicates::beginReload() {
    m_results = cFindFiles::create();
    m_results->regClass(QStringLiteral("m.cFindFiles"), className());
    m_results->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFiles]"));
    m_reloaded = true;
    m_results->doReload();
    if (m_results && m_criteria) m_criteria->dupOptions(m_results->reloadedCriterion());
}

void cDuplicates::abortSearch() {
    if (m_results) m_results->StopNow(true);
}

void cDuplicates::finishUp() {
    if (m_results) m_results->finishUp(true);
    if (m_engine) m_engine->finishUp(true);
}

void cDuplicates::passWordException(const QString& fileName, const QString& errorText) {
    if (m_results) m_results->passWordException(fileName, errorText);
}

void cDuplicates::widgetsLoad(const QString& whoCalled, bool useNovell) {
    FormHost* h = host();
    if (!h) return;
    if (widgetsLoaded()) {
        // Built once per pane: a later call only shows the wait and keeps the left menu.
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        ControlTag::setTag(h->QmenuPic, QStringLiteral("SeeMe"));
        return;
    }
    m_ready = false;
    cResultPane::widgetsLoad(whoCalled, useNovell);
    if (!widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    PictureBox* area = paneArea();
    const QColor back = dupOptionColour(&cSessionOptions::backgroundRGB, Qt::white);
    const QColor text = dupOptionColour(&cSessionOptions::standardTextColor, Qt::black);
    p.step(20, [&] {
        m_setsGrid = h->Grid.load(kSetsGrid);
        m_setsGrid->setParent(area);
        m_setsGrid->Rows(1);
        m_setsGrid->FixedCols(1);
        m_setsGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_setsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        VbColor::setBackColor(m_setsGrid, back);
        VbColor::setForeColor(m_setsGrid, text);
        m_setsGrid->show();
    });
    p.step(21, [&] {
        // The files grid has one column less than the other panes: no "File Name" until two sets show.
        if (GridView* files = grid()) files->Cols(m_results && m_results->oneOrMoreZips() ? 10 : 9);
        if (AutoLabel* title = titleLabel()) VbColor::setForeColor(title, text);
    });
    p.step(22, [&] {
        m_splitBar = h->SplitBar.load(1);
        m_dragLine = h->DragLine.load(1);
        for (QPushButton* b : {m_splitBar.data(), m_dragLine.data()}) {
            b->setParent(area);
            b->setCursor(Qt::SizeHorCursor);
            b->hide();
        }
    });
    p.step(23, [&] {
        m_setsIcon = h->ImageCtl.load(4);
        m_setsIcon->setParent(area);
        if (const cResource* res = ProcessContext::res())
            m_setsIcon->setPicture(res->resourceIcon(QStringLiteral("browser")).pixmap(32, 32));
        moveTw(m_setsIcon, leftTw(m_setsIcon), topTw(m_setsIcon), 480, 480);
        m_setsIcon->show();
        m_setsCount = h->LabelCtl.load(7);
        m_setsCount->setParent(area);
        m_setsCount->setPointSize(10);
        VbColor::setForeColor(m_setsCount, text);
        m_setsCount->show();
    });
    p.step(24, [&] { loadToolsPanel(); });
    p.step(25, [&] {
        // Reloaded results: a criteria record of the pane's own carries the saved criterion.
        const qint16 saved = m_results ? m_results->reloadedCriterion() : -1;
        if (saved == -1) return;
        m_dupCriterion = saved;
        m_results->dupSearchType(saved);
        auto record = std::make_shared<cSearchCriteria>();
        record->regClass(QStringLiteral("cThisSearch"), p.name());
        record->dupOptions(saved);
        record->zips(m_results->oneOrMoreZips() ? 1 : 0);
        m_criteria = std::move(record);
    });
    p.step(26, [&] {
        m_setsGrid->FixedRows(1);
        // The common result menus, and the duplicate tools' group besides.
        if (cMenu* menus = services() ? services()->menu() : nullptr) menus->showHideMenus(7, true);
        if (h->QOfficeMenu) h->QOfficeMenu->Refresh();
        m_ready = true;
    });
}

void cDuplicates::loadToolsPanel() {
    FormHost* h = host();
    PictureBox* area = paneArea();
    const QColor special = dupOptionColour(&cSessionOptions::specialTextColor, Qt::darkBlue);
    m_tools = h->pic.load(3);
    m_tools->setParent(area);
    m_tools->setBorderStyle(1);
    m_tools->hide();
    // The tools open over the files grid and the split bar's edge.
    laidOver(m_tools, {grid(), m_splitBar});
    for (const DupToolButton& b : kDupToolButtons) {
        QPushButton* button = h->CommandCtl.load(b.element);
        button->setParent(m_tools);
        button->setText(QString::fromLatin1(b.caption));
        if (b.width > 0) moveTw(button, leftTw(button), topTw(button), b.width);
        button->setVisible(b.element == 3);
        m_toolButtons[static_cast<size_t>(b.element)] = button;
    }
    const char* dates[] = {"Date Modified", "Date Accessed", "Date Created"};
    for (int n = 0; n < 3; ++n) {
        QRadioButton* option = h->Opt.load(n + 1);
        option->setParent(m_tools);
        option->setText(QString::fromLatin1(dates[n]));
        option->hide();
        m_dateOptions[static_cast<size_t>(n)] = option;
    }
    for (int n = 0; n < 4; ++n) {
        AutoLabel* label = h->LabelCtl.load(8 + n);
        label->setParent(m_tools);
        label->setBorderStyle(0);
        m_toolLabels[static_cast<size_t>(n)] = label;
    }
    AutoLabel* title = m_toolLabels[0];
    title->Caption(QStringLiteral("Duplicate File Deletion Tools"));
    title->setPointSize(18);
    VbColor::setForeColor(title, special);
    title->WordWrap(true);
    moveTw(title, 400, 200, 5000);
    AutoLabel* caution = m_toolLabels[1];
    caution->Caption(StringTable::text(334) + QStringLiteral("\n\n") + StringTable::text(335));
    caution->WordWrap(true);
    moveTw(caution, leftTw(caution), topTw(caution), 5000);
    AutoLabel* toolName = m_toolLabels[2];
    toolName->Caption(QStringLiteral("Loading"));
    toolName->setPointSize(18);
    VbColor::setForeColor(toolName, special);
    moveTw(toolName, leftTw(toolName), topTw(toolName), 5000);
    AutoLabel* instruction = m_toolLabels[3];
    instruction->Caption(QString());
    instruction->setPointSize(12);
    instruction->WordWrap(true);
    moveTw(instruction, leftTw(instruction), topTw(instruction), 5000);
    for (AutoLabel* label : m_toolLabels) {
        label->AutoSize(true);
        label->setVisible(label != instruction);
    }
    m_drives = h->ListCtl.load(1);
    m_drives->setParent(m_tools);
    m_drives->hide();
}

int cDuplicates::paneInnerWidth() const {
    PictureBox* area = paneArea();
    return area ? pixelsToTwips(area->contentsRect().width()) : 0;
}

// The sets grid's "Size" column (its place depends on the criterion); -1 before the grid is bound.
int cDuplicates::setsSizeColumn() const {
    const QAbstractItemModel* m = m_setsGrid ? m_setsGrid->model() : nullptr;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Size")) return c;
    return -1;
}

void cDuplicates::widgetsSet() {
    if (!m_ready || AppState::exitFlag) return;
    // Title, buttons, strip, pane area and left menu as every result pane has them; then the two columns.
    cResultPane::widgetsSet();
    FormHost* h = host();
    GridView* files = grid();
    PictureBox* area = paneArea();
    if (!h || !files || !m_setsGrid || !area || !m_splitBar || !m_dragLine) return;
    Proc p(trace(QStringLiteral("widgetsSet")));
    const int innerWidth = paneInnerWidth();
    const int innerHeight = pixelsToTwips(area->contentsRect().height());
    const QColor back = dupOptionColour(&cSessionOptions::backgroundRGB, Qt::white);
    p.step(3, [&] {
        // Every layout puts the border back where it started.
        moveTw(m_setsGrid, 0, 500, TwoGridSplit::leftWidthShowing(*m_setsGrid, setsSizeColumn(), 3900, innerWidth),
               std::max(0, innerHeight - 1000));
        m_setsGrid->show();
    });
    const int border = widthTw(m_setsGrid);
    p.step(4, [&] {
        if (!m_setsIcon) return;
        moveTw(m_setsIcon, 100, topTw(m_setsGrid) + heightTw(m_setsGrid), 480, 480);
        m_setsIcon->show();
    });
    p.step(5, [&] {
        if (!m_setsCount || !m_setsIcon) return;
        moveTw(m_setsCount, leftTw(m_setsIcon) + widthTw(m_setsIcon) + 150, topTw(m_setsIcon) + 100, 2525, 540);
        m_setsCount->show();
    });
    p.step(7, [&] {
        moveTw(m_splitBar, border, topTw(m_setsGrid), 90, heightTw(m_setsGrid));
        VbColor::setBackColor(m_splitBar, back);
        m_splitBar->show();
        m_splitBar->raise();
    });
    p.step(8, [&] {
        moveTw(m_dragLine, border, topTw(m_setsGrid), 90, heightTw(m_setsGrid));
        VbColor::setBackColor(m_dragLine, back);
        m_dragLine->hide();
    });
    p.step(9, [&] {
        moveTw(files, leftTw(m_splitBar) + 90, topTw(m_splitBar), std::max(0, innerWidth - (border + 90)), heightTw(m_setsGrid));
        files->show();
    });
    p.step(10, [&] {
        if (m_tools) moveTw(m_tools, leftTw(m_tools), topTw(files), widthTw(files), heightTw(files));
    });
    p.step(11, [&] {
        if (QPushButton* close = closeButton()) moveTw(close, leftTw(files) + widthTw(files) - 1900, 75, 1800);
    });
    p.step(12, [&] {
        if (QPushButton* again = reprocessButton(); again && closeButton())
            moveTw(again, leftTw(closeButton()) - 1300, 75, 1200);
    });
    p.step(13, [&] {
        if (PictureBox* strip = summaryStrip()) moveTw(strip, leftTw(files), topTw(files) + heightTw(files), widthTw(files));
    });
    p.step(15, [&] { m_dragLine->raise(); });
}

void cDuplicates::pic_Resize(int index) {
    Proc p(trace(QStringLiteral("pic_Resize")) + QString::number(index));
    if (AppState::exitFlag || index != 3 || !m_tools || m_tools->isHidden() || m_placingTools) return;
    // The open tool lays itself out again; its title names it.
    layoutTool();
}

void cDuplicates::SplitBar_MouseDown(double x) {
    GridView* files = grid();
    if (!m_splitBar || !m_dragLine || !files) return;
    m_dragging = true;
    m_dragLine->show();
    m_dragLine->raise();
    moveTw(m_dragLine, leftTw(m_splitBar) + static_cast<int>(x), topTw(files), widthTw(m_dragLine), heightTw(files));
}

void cDuplicates::SplitBar_MouseMove(double x) {
    if (!m_dragging || !m_splitBar || !m_dragLine) return;
    const int inner = paneInnerWidth();
    const int at = leftTw(m_splitBar) + static_cast<int>(x);
    // Too near the left edge: back to the bar itself; too near the right edge: stops 90 short.
    const int left = at < 90 ? leftTw(m_splitBar) : at > inner - 90 ? inner - 90 : at;
    moveTw(m_dragLine, left, topTw(m_dragLine));
}

void cDuplicates::SplitBar_MouseUp() {
    GridView* files = grid();
    if (m_splitBar && m_dragLine && m_setsGrid && files) {
        const int inner = paneInnerWidth();
        if (leftTw(m_splitBar) + widthTw(m_splitBar) <= inner) {
            const int left = leftTw(m_dragLine);
            moveTw(m_splitBar, left, topTw(m_splitBar));
            moveTw(m_setsGrid, leftTw(m_setsGrid), topTw(m_setsGrid), left);
            const int filesWidth = left + 90 > inner ? 10 : inner - (left + 90);
            moveTw(files, left + 90, topTw(m_setsGrid), filesWidth);
            m_dragLine->hide();
        }
        if (m_tools && m_tools->isVisible()) moveTw(m_tools, leftTw(files), topTw(m_tools), widthTw(files));
        else if (m_setsGrid->isVisible()) m_setsGrid->setFocus();
    }
    m_dragging = false;
}

void cDuplicates::listbox_Click() {
    if (!m_drives || m_drives->count() == 0) return;
    QPushButton* confirm = m_toolButtons[2];
    QPushButton* closeTools = m_toolButtons[3];
    QPushButton* byFolder = m_toolButtons[4];
    QPushButton* inList = m_toolButtons[5];
    if (!confirm || !closeTools || !byFolder || !inList || !m_toolLabels[3]) return;
    confirm->setEnabled(true);
    m_toolLabels[3]->Caption(StringTable::text(473) + QStringLiteral("\n\n") + StringTable::text(474));
    moveTw(inList, leftTw(closeTools), topTw(m_drives), 2500);
    inList->setEnabled(true);
    inList->show();
    moveTw(byFolder, leftTw(closeTools), topTw(inList) + heightTw(inList) + 50);
    byFolder->setEnabled(true);
    byFolder->show();
    if (m_tools && m_tools->isVisible()) Resize_Delete_From_Drive();
}

void cDuplicates::renameFile(qint32 entry, const QString& newFullName) {
    renameWithSource(entry, newFullName, m_results.get(), m_sourceEntries);
}

void cDuplicates::updateMovedStatus(qint32 entry) { moveWithSource(entry, m_results.get(), m_sourceEntries); }

void cDuplicates::passedGrid() {
    closeWindow(Window::SpecialGrid);
    cResultPane::passedGrid();
}

void cDuplicates::hideSetColumns() {
    if (!m_setsGrid) return;
    // "#" is column 0; loItem and hiItem are always the last two.
    std::vector<int> hidden;
    switch (m_dupCriterion) {
    case 1: case 2: hidden = {6, 7}; break;
    case 3: hidden = {4, 5, 6}; break;
    case 4: hidden = {5, 6, 7}; break;
    default: return;
    }
    for (int c = 0; c < m_setsGrid->Cols(); ++c) m_setsGrid->ColHidden(c, std::find(hidden.begin(), hidden.end(), c) != hidden.end());
}

void cDuplicates::selectFirstSet() {
    if (!m_setsGrid || m_setsGrid->Rows() <= 1) return;
    m_setsGrid->Row(1);
    m_setsGrid->Select(1, 0, 1, m_setsGrid->Cols() - 1);
}

void cDuplicates::setSetsCount() {
    if (m_setsCount && m_setsGrid)
        m_setsCount->Caption(QString::number(std::max(0, m_setsGrid->Rows() - 1)) + QStringLiteral(" Duplicate Sets Found"));
}

void cDuplicates::prepareDisplay(bool) {
    const QString t = trace(QStringLiteral("prepareDisplay"));
    Proc p(t);
    FormHost* h = host();
    p.step(1, [&] {
        m_previewPending = true;
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    });
    p.step(3, [&] {
        if (!m_criteria) {
            // Reloaded results: a record of the pane's own carries the saved criterion.
            m_criteria = std::make_shared<cSearchCriteria>();
            m_criteria->regClass(QStringLiteral("cSearchCriteria"), t);
            m_criteria->dupOptions(m_results ? m_results->reloadedCriterion() : 0);
            m_dupCriterion = m_criteria->dupOptions();
        }
        if (!m_setsGrid || !m_results) return;
        m_setsGrid->Redraw(0);
        m_setsGrid->FlexDataSource(nullptr);
        m_setsGrid->FlexDataSource(m_results->dupsList());
        m_setsGrid->Redraw(2);
        m_setsGrid->DataRefresh();
        selectFirstSet();
        applyColumnTable(m_setsGrid, className());
        hideSetColumns();
        // The split was placed before the sets grid had columns; now it can give them their room.
        widgetsSet();
    });
    p.step(4, [&] {
        if (AutoLabel* label = titleLabel()) {
            const QString title = titleCaption();
            if (!title.isEmpty()) label->Caption(title);
        }
    });
    p.step(5, [&] {
        if (h) h->status(QStringLiteral("Duplicate search Complete: "));
    });
    p.step(6, [&] { triggerUpdate(t); });
    p.step(7, [&] {
        if (GridView* g = grid(); g && g->Rows() > 1) g->Select(1, 0, 1, g->Cols() - 1);
        setSetsCount();
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::triggerUpdate(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("triggerUpdate")) + QStringLiteral(" Called by: ") + callerTrace;
    Proc p(t);
    if (AppState::exitFlag) return;
    GridView* files = grid();
    if (!files || !m_setsGrid || !m_results) return;
    FormHost* h = host();
    ++m_rebuildCount;
    QString column = QStringLiteral("Folder Path");
    qint16 order = 1;
    p.step(3, [&] {
        files->Redraw(0);
        files->FlexDataSource(nullptr);
        if (m_engine) {
            column = m_engine->lastSortCol();
            order = m_engine->lastSortOrder() == 2 ? 1 : 2;
        }
        if (m_engine) clearObj(m_engine, t + QStringLiteral("m.cFindFilesSet"));
    });
    cFindFilesPtr list;
    qint32 count = 0;
    p.step(6, [&] {
        list = cFindFiles::create();
        list->regClass(QStringLiteral("cFindFilesSet"), className());
        list->currentOperation(m_results->currentOperation());
        list->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFilesSet]"));
        list->createSubSet();
        list->dupSearchType(m_dupCriterion);
        list->createFolderDict(t);
    });
    if (!list) return;
    p.step(7, [&] {
        if (h) h->status(QStringLiteral("Selecting items... please wait"));
        const int cols = m_setsGrid->Cols();
        m_sourceEntries.clear();
        for (int n = 0; n < m_setsGrid->SelectedRows(); ++n) {
            const int r = m_setsGrid->SelectedRow(n);
            if (r < 1) continue;
            const qint32 lo = m_setsGrid->TextMatrix(r, cols - 2).toInt();
            const qint32 hi = m_setsGrid->TextMatrix(r, cols - 1).toInt();
            for (qint32 q = lo; q <= hi; ++q) {
                const qint32 source = m_results->usePointer(q);
                m_results->filePointer(source);
                m_sourceEntries.push_back(source);
                list->filePointer(count);
                // Each file carries its set's number as the sets grid shows it, for an export.
                list->passFile(m_results->currentFile(t) + QLatin1Char('|') + QString::number(r));
                // The entry text carries no marks: a file moved earlier stays marked.
                if (m_results->fileMoved()) list->fileMoved(true);
                ++count;
            }
        }
    });
    p.step(8, [&] {
        list->lastSortCol(column);
        list->lastSortOrder(order);
        if (count > 0) list->redimArray(count - 1);
        if (column.isEmpty()) {
            column = QStringLiteral("Folder Path");
            order = 1;
        }
        list->convertFolderDict();
        if (count > 0) {
            list->processSortRequest(column, order);
            list->checkForDeleted();
        }
    });
    p.step(9, [&] {
        const qint16 option = m_criteria ? m_criteria->dupOptions() : m_dupCriterion;
        QString headers = (option == 1 || option == 2) && m_setsGrid->SelectedRows() <= 1 ? QStringLiteral("#|")
                                                                                          : QStringLiteral("#|File Name|");
        headers += GridColumn::fileListTail(m_criteria && m_criteria->zips() > 0);
        const cSessionOptions* o = ProcessContext::sessionOptions();
        if (o && o->showNTOwnership()) headers += QStringLiteral("|NT Owner");
        headers += QStringLiteral("|HIDDENFILENAME");
        list->colHeaders(headers);
    });
    m_engine = std::move(list);
    p.step(10, [&] {
        files->FlexDataSource(m_engine.get());
        files->FixedRows(1);
        files->Redraw(2);
        files->DataRefresh();
    });
    p.step(11, [&] {
        if (files->Rows() > 1) {
            files->Row(1);
            files->Select(1, 0, 1, files->Cols() - 1);
            m_previewPending = true;
            doClick();
        }
    });
    p.step(12, [&] {
        applyColumnTable(files, className());
        if (h) h->status(QString());
    });
}

void cDuplicates::Grid_AfterSelChange(int index) {
    if (index == kFilesGrid) return cResultPane::Grid_AfterSelChange(index);
    if (index != kSetsGrid) return;
    Proc p(trace(QStringLiteral("Grid_AfterSelChange")));
    // While a page or arrow key is held the rebuild waits for its release.
    if (m_keyNavigation) return;
    p.step(1, [&] {
        m_previewPending = true;
        triggerUpdate(trace(QStringLiteral("Grid_AfterSelChange")));
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::Grid_KeyDown(int index, int keyCode) { sideGridKeyDown(index, keyCode, kSetsGrid); }

void cDuplicates::Grid_KeyUp(int index, int keyCode) { sideGridKeyUp(index, keyCode, kSetsGrid); }

void cDuplicates::Grid_MouseDown(int index, int button, double x, double y) {
    if (index == kFilesGrid) return cResultPane::Grid_MouseDown(index, button, x, y);
    if (index != kSetsGrid || button != 2) return;
    auto* window = dynamic_cast<QObject*>(host());
    if (!window) return;
    if (QAction* a = MenuArrays::entry(window, QStringLiteral("Qmenu1"), 7); a && a->menu()) a->menu()->popup(QCursor::pos());
}

void cDuplicates::Grid_MouseUp(int index) {
    if (index == kFilesGrid) return cResultPane::Grid_MouseUp(index);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::Grid_DblClick(int index) {
    if (index == kFilesGrid) cResultPane::Grid_DblClick(index);
}

void cDuplicates::Grid_Sort(int index, const QString& header, int& order) {
    m_paneSortCol = header;
    m_paneSortOrder = static_cast<qint16>(order);
    if (index == kFilesGrid) return cResultPane::Grid_Sort(index, header, order);
    if (index != kSetsGrid || !m_setsGrid || !m_results) return;
    Proc p(trace(QStringLiteral("Grid_Sort")) + QLatin1Char('|') + header + QLatin1Char('|') + QString::number(order));
    FormHost* h = host();
    p.step(1, [&] {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        if (GridView* files = grid()) {
            files->FlexDataSource(nullptr);
            files->Redraw(0);
        }
        m_setsGrid->FlexDataSource(nullptr);
        m_setsGrid->setEnabled(false);
        m_setsGrid->Redraw(0);
        if (m_paneSortCol.isEmpty()) {
            m_paneSortCol = StringTable::text(m_dupCriterion == 3 ? 357 : m_dupCriterion == 2 ? 356 : 358).section(QLatin1Char('|'), 1, 1);
            m_paneSortOrder = 1;
        }
        m_results->processDupSort(m_paneSortCol, m_paneSortOrder);
        m_setsGrid->FlexDataSource(m_results->dupsList());
        m_setsGrid->DataRefresh();
        hideSetColumns();
        selectFirstSet();
        m_setsGrid->Redraw(2);
        m_setsGrid->setEnabled(true);
        if (GridView* files = grid()) files->Redraw(2);
        triggerUpdate(trace(QStringLiteral("Grid_Sort")));
        if (h) h->status(QStringLiteral("Sorting Complete on ") + m_paneSortCol);
    });
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDuplicates::clearClass() {
    const QString t = trace(QStringLiteral("clearClass"));
    Proc p(t);
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> { return Proc::Outcome::Continue; });
    p.step(4, [&] {
        if (m_setsGrid) m_setsGrid->FlexDataSource(nullptr);
    });
    p.step(6, [&] { releaseListWindows(); });
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    cResultPane::clearClass();
    m_setsGrid = nullptr;
    m_setsCount = nullptr;
    m_setsIcon = nullptr;
    m_splitBar = nullptr;
    m_dragLine = nullptr;
    m_tools = nullptr;
    m_toolButtons.fill(nullptr);
    m_toolLabels.fill(nullptr);
    m_dateOptions.fill(nullptr);
    m_drives = nullptr;
    m_sourceEntries.clear();
    m_ready = false;
    m_dragging = false;
}

qint32 cDuplicates::renameDupOption() const { return m_criteria ? m_criteria->dupOptions() : m_dupCriterion; }
