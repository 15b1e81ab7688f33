// The file list: rebuilt from the whole result set for the type rows selected, and the
// hand-backs that must reach both lists.
#include "panes/bytype/cExtensions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "core/cSplitFileName.h"
#include "search/cSearchCriteria.h"
#include "ui/GridView.h"

void cExtensions::triggerUpdate(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("triggerUpdate")) + QStringLiteral(" Called by: ") + callerTrace;
    Proc p(t);
    if (AppState::exitFlag) return;
    GridView* files = grid();
    if (!files || !m_typeGrid || !m_results) return;
    ++m_rebuildCount;
    // The list keeps the sort the user gave the one it replaces.
    QString column = QStringLiteral("File Name");
    qint16 order = 1;
    p.step(3, [&] {
        files->Redraw(0);
        files->FlexDataSource(nullptr);
        if (m_engine) {
            column = m_engine->lastSortCol();
            order = static_cast<qint16>(m_engine->lastSortOrder());
        }
        releaseEngine();
    });
    cFindFilesPtr list;
    p.step(6, [&] {
        list = cFindFiles::create();
        list->regClass(QStringLiteral("cFindFilesSet"), className());
        list->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFilesSet]"));
        list->currentOperation(Operation::FilesByType);
        list->createSubSet();
        // The types are resolved once the entries are in (redimArray): a list resolves once.
        list->createFolderDict(t);
    });
    if (!list) return;
    qint32 count = 0;
    p.step(7, [&] {
        const int cols = m_typeGrid->Cols();
        m_sourceEntries.clear();
        for (int n = 0; n < m_typeGrid->SelectedRows(); ++n) {
            const int r = m_typeGrid->SelectedRow(n);
            if (r < 1) continue;
            const qint32 lo = m_typeGrid->TextMatrix(r, cols - 2).toInt();
            const qint32 hi = m_typeGrid->TextMatrix(r, cols - 1).toInt();
            for (qint32 q = lo; q <= hi; ++q) {
                const qint32 source = m_results->usePointer(q);
                m_results->filePointer(source);
                m_sourceEntries.push_back(source);
                list->filePointer(count);
                list->passFile(m_results->currentFile(t));
                // The entry text carries no marks: a file moved earlier stays marked.
                if (m_results->fileMoved()) list->fileMoved(true);
                ++count;
            }
        }
    });
    p.step(8, [&] {
        list->lastSortCol(column);
        list->lastSortOrder(1);
        if (count > 0) list->redimArray(count - 1);
        if (column.isEmpty()) {
            column = QStringLiteral("Folder Path");
            order = 1;
        }
    });
    p.step(10, [&] {
        list->convertFolderDict();
        if (count > 0) {
            list->processSortRequest(column, order);
            list->checkForDeleted();
        }
    });
    p.step(11, [&] {
        QString headers = StringTable::text(m_criteria && m_criteria->zips() > 0 ? 380 : 379);
        const cSessionOptions* o = ProcessContext::sessionOptions();
        if (o && o->showNTOwnership()) headers += QStringLiteral("|NT Owner");
        list->colHeaders(headers);
    });
    m_engine = std::move(list);
    p.step(12, [&] {
        files->FlexDataSource(m_engine.get());
        files->FixedRows(1);
        files->Redraw(2);
        files->DataRefresh();
    });
    p.step(13, [&] {
        if (files->Rows() <= 1) return;
        selectFileRow(1);
        m_previewPending = true;
        doClick();
    });
}

void cExtensions::selectFileRow(int row) {
    GridView* files = grid();
    if (!files || row < 1 || row >= files->Rows()) return;
    files->Row(row);
    files->Select(row, 0, row, files->Cols() - 1);
}

void cExtensions::renameFile(qint32 entry, const QString& newFullName) {
    cResultPane::renameFile(entry, newFullName);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    split.splitFullName(newFullName);
    split.splitPath();
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileName(split.splitFullFileName());
}

void cExtensions::updateMovedStatus(qint32 entry) {
    cResultPane::updateMovedStatus(entry);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileMoved(true);
}

void cExtensions::fileTreeClosed() {
    const QString t = trace(QStringLiteral("killFileTree"));
    Proc p(t);
    p.step(1, [&] { releaseTreeList(t); });
    p.step(2, [&] { triggerUpdate(t); });
}
