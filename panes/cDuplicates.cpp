#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "search/SearchHost.h"
#include "search/cDups.h"
#include "search/cSearchCriteria.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/MenuArrays.h"
#include "ui/PictureBox.h"
#include "ui/ScreenPointer.h"
#include "ui/Twips.h"
#include "ui/cColWidth.h"
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QMenu>

namespace cDuplicatesDetail {

constexpr int kFilesGrid = 1;
constexpr int kSetsGrid = 2;

bool setsGridNavigationKey(int keyCode) { return keyCode == 33 || keyCode == 34 || (keyCode >= 37 && keyCode <= 40); }

void applyColumnTable(GridView* grid, const QString& owner) {
    if (!grid) return;
    cColWidth widths;
    widths.regClass(QStringLiteral("cColWidth"), owner);
    widths.SetColWidths(*grid);
    widths.clearClass();
}

}
using namespace cDuplicatesDetail;

cDuplicates::cDuplicates() : cResultPane(QStringLiteral("cDuplicates")) {}

cDuplicates::~cDuplicates() {
    m_fileListVisible = false;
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
    if (!p.step(3, [&] { m_results->colHeaders(StringTable::text(m_criteria->zips() > 0 ? 380 : 379)); })) return false;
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
    cResultPane::widgetsLoad(whoCalled, useNovell);
    FormHost* h = host();
    if (!h || !widgetsLoaded()) return;
    Proc p(trace(QStringLiteral("widgetsLoad")) + whoCalled);
    p.step(20, [&] {
        m_setsGrid = h->Grid.load(kSetsGrid);
        m_setsGrid->setParent(h->QWinChild);
        m_setsGrid->Rows(1);
        m_setsGrid->FixedRows(1);
        m_setsGrid->FixedCols(1);
        m_setsGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_setsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_setsGrid->show();
        m_setsCount = h->LabelCtl.load(7);
        m_setsCount->setParent(h->QWinChild);
        m_setsCount->show();
    });
}

void cDuplicates::widgetsSet() {
    cResultPane::widgetsSet();
    FormHost* h = host();
    GridView* files = grid();
    if (!h || !files || !m_setsGrid || !h->QWinChild) return;
    // The sets on the left, their files on the right, below the title line.
    const int width = widthTw(files);
    const int left = std::max(3000, width * 2 / 5);
    moveTw(m_setsGrid, 0, topTw(files), left, heightTw(files));
    moveTw(files, left + 90, topTw(files), std::max(10, width - left - 90), heightTw(files));
    if (m_setsCount) moveTw(m_setsCount, 0, topTw(files) + heightTw(files) + 60, left, 300);
    m_setsGrid->show();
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
    });
    p.step(4, [&] {
        if (h && h->LabelCtl.exists(1)) {
            const QString title = titleCaption();
            if (!title.isEmpty()) h->LabelCtl.at(1)->Caption(title);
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
        for (int n = 0; n < m_setsGrid->SelectedRows(); ++n) {
            const int r = m_setsGrid->SelectedRow(n);
            if (r < 1) continue;
            const qint32 lo = m_setsGrid->TextMatrix(r, cols - 2).toInt();
            const qint32 hi = m_setsGrid->TextMatrix(r, cols - 1).toInt();
            for (qint32 q = lo; q <= hi; ++q) {
                m_results->filePointer(m_results->usePointer(q));
                list->filePointer(count);
                list->passFile(m_results->currentFile(t));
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
        headers += StringTable::text(m_criteria && m_criteria->zips() > 0 ? 381 : 382);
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

void cDuplicates::Grid_KeyDown(int index, int keyCode) {
    if (index == kFilesGrid) return cResultPane::Grid_KeyDown(index, keyCode);
    if (index == kSetsGrid && setsGridNavigationKey(keyCode)) m_keyNavigation = true;
}

void cDuplicates::Grid_KeyUp(int index, int keyCode) {
    if (index == kFilesGrid) return cResultPane::Grid_KeyUp(index, keyCode);
    if (index != kSetsGrid || keyCode < 33 || keyCode > 40) return;
    m_keyNavigation = false;
    triggerUpdate(className() + QStringLiteral("Grid_KeyUp"));
}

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
    p.step(5, [&] {
        if (m_results) clearObj(m_results, t + QStringLiteral("m.cFindFiles"));
    });
    cResultPane::clearClass();
    m_setsGrid = nullptr;
    m_setsCount = nullptr;
}
