// The file list: rebuilt from the whole result set for the side rows selected, and the
// hand-backs that must reach both lists.
#include "panes/cTwoGridPane.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include <vector>

namespace cTwoGridPaneListDetail {
// A column of the file list as the user sees it; binding a new list gives the view columns of a
// default width, so the new list takes the old one's by heading.
struct ShownColumn {
    QString header;
    int width = 0;
    bool hidden = false;
};

std::vector<ShownColumn> shownColumns(const GridView& grid) {
    std::vector<ShownColumn> columns;
    for (int c = 0; c < grid.Cols(); ++c) columns.push_back({grid.TextMatrix(0, c), grid.ColWidth(c), grid.ColHidden(c)});
    return columns;
}

void showColumnsAsBefore(GridView& grid, const std::vector<ShownColumn>& before) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString header = grid.TextMatrix(0, c);
        for (const ShownColumn& was : before) {
            if (was.header != header) continue;
            grid.ColHidden(c, false);
            grid.ColWidth(c, was.width);
            grid.ColHidden(c, was.hidden);
            break;
        }
    }
}
}
using namespace cTwoGridPaneListDetail;

void cTwoGridPane::triggerUpdate(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("triggerUpdate")) + QStringLiteral(" Called by: ") + callerTrace;
    Proc p(t);
    if (AppState::exitFlag || !fileListReady()) return;
    GridView* files = grid();
    if (!files || !m_sideGrid || !m_results) return;
    ++m_rebuildCount;
    // The list keeps the sort the user gave the one it replaces.
    FileListSort sort;
    std::vector<ShownColumn> columns;
    p.step(3, [&] {
        columns = shownColumns(*files);
        files->Redraw(0);
        files->FlexDataSource(nullptr);
        sort = keptSort(m_engine.get());
        if (m_engine) clearObj(m_engine, t + QStringLiteral("m.") + fileListClass());
    });
    cFindFilesPtr list;
    p.step(6, [&] {
        const QString name = fileListClass();
        list = cFindFiles::create();
        list->regClass(name, className());
        list->objectName(QLatin1Char('[') + className() + QLatin1Char(':') + name + QLatin1Char(']'));
        list->currentOperation(fileListOperation());
        list->createSubSet();
        shapeFileList(*list);
        // The types are resolved once the entries are in (redimArray): a list resolves once.
        list->createFolderDict(t);
    });
    if (!list) return;
    qint32 count = 0;
    p.step(7, [&] {
        m_sourceEntries.clear();
        fillFileList(*list, count, t);
    });
    const QString headers = fileListHeaders();
    if (count == 0) {
        p.step(9, [&] {
            showEmptyFileList(headers);
            showColumnsAsBefore(*files, columns);
        });
        p.step(14, [&] { fileListBound(t); });
        return;
    }
    p.step(8, [&] {
        list->lastSortCol(sort.storedColumn);
        list->lastSortOrder(sort.storedOrder);
        list->redimArray(count - 1);
    });
    p.step(10, [&] {
        list->convertFolderDict();
        list->processSortRequest(sort.column, sort.order);
        list->checkForDeleted();
    });
    p.step(11, [&] { list->colHeaders(headers); });
    m_engine = std::move(list);
    p.step(12, [&] {
        files->FlexDataSource(m_engine.get());
        showColumnsAsBefore(*files, columns);
        files->FixedRows(1);
        files->Redraw(2);
        files->DataRefresh();
    });
    p.step(13, [&] {
        if (files->Rows() <= 1) {
            setBottomLabels();
            return;
        }
        selectFileRow(1);
        m_previewPending = true;
        doClick();
    });
    p.step(14, [&] { fileListBound(t); });
}

void cTwoGridPane::fileListBound(const QString&) { applyColumnTable(grid(), className()); }

cTwoGridPane::FileListSort cTwoGridPane::keptSort(const cFindFiles* previous) {
    // Kept in the pane as well, so a list of no entries passes it on.
    if (previous) {
        m_sortColumn = previous->lastSortCol();
        m_sortOrder = static_cast<qint16>(previous->lastSortOrder());
    }
    const QString column = m_sortColumn.isEmpty() ? QStringLiteral("File Name") : m_sortColumn;
    return {column, 1, column, m_sortOrder};
}

void cTwoGridPane::fillFileList(cFindFiles& list, qint32& count, const QString& t) {
    for (const qint32 source : listedEntries()) addListed(list, count, source, QString(), t);
}

void cTwoGridPane::forSelectedRanges(const std::function<void(int row, qint32 entry)>& each) const {
    if (!m_sideGrid || !m_results) return;
    const int cols = m_sideGrid->Cols();
    for (int n = 0; n < m_sideGrid->SelectedRows(); ++n) {
        const int r = m_sideGrid->SelectedRow(n);
        if (r < 1) continue;
        const qint32 lo = m_sideGrid->TextMatrix(r, cols - 2).toInt();
        const qint32 hi = m_sideGrid->TextMatrix(r, cols - 1).toInt();
        for (qint32 q = lo; q <= hi; ++q) each(r, m_results->usePointer(q));
    }
}

void cTwoGridPane::addListed(cFindFiles& list, qint32& count, qint32 source, const QString& suffix, const QString& t) {
    if (source < 0 || source >= m_results->filesFound()) return;
    m_results->filePointer(source);
    m_sourceEntries.push_back(source);
    list.filePointer(count);
    list.passFile(m_results->currentFile(t) + suffix);
    // The entry text carries no marks: a file moved earlier stays marked.
    if (m_results->fileMoved()) list.fileMoved(true);
    ++count;
}

void cTwoGridPane::showEmptyFileList(const QString& headers) {
    GridView* files = grid();
    FormHost* h = host();
    if (!files) return;
    const QStringList names = headers.split(QLatin1Char('|'));
    files->Cols(static_cast<int>(names.size()));
    files->Rows(1);
    files->FixedRows(1);
    for (int c = 0; c < names.size(); ++c) files->TextMatrix(0, c, names[c]);
    files->Redraw(2);
    if (!h) return;
    const QString none = QStringLiteral("0 Files\r\n0 Bytes");
    if (AutoLabel* item = h->LabelCtl.at(2)) item->Caption(QStringLiteral("Item #: 0\r\n0 Bytes"));
    if (AutoLabel* selected = h->LabelCtl.at(3)) selected->Caption(none);
    if (AutoLabel* all = h->LabelCtl.at(4)) all->Caption(none);
}

void cTwoGridPane::selectFileRow(int row) {
    GridView* files = grid();
    if (!files || row < 1 || row >= files->Rows()) return;
    files->Row(row);
    files->Select(row, firstFileColumn(), row, files->Cols() - 1);
}

void cTwoGridPane::renameFile(qint32 entry, const QString& newFullName) {
    renameWithSource(entry, newFullName, m_results.get(), m_sourceEntries);
}

void cTwoGridPane::updateMovedStatus(qint32 entry) { moveWithSource(entry, m_results.get(), m_sourceEntries); }

void cTwoGridPane::recheckPendingMarks() {
    if (m_results) m_results->checkForDeleted();
    cResultPane::recheckPendingMarks();
}

void cTwoGridPane::fileTreeClosed() {
    const QString t = trace(QStringLiteral("killFileTree"));
    Proc p(t);
    p.step(1, [&] { releaseTreeList(t); });
    p.step(2, [&] { triggerUpdate(t); });
}
