// The file list: the selected folder's own files, rebuilt from the whole result set at every
// folder selection, and the hand-backs that must reach both lists.
#include "panes/foldermap/cMapFiles.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "core/cSplitFileName.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"

void cMapFiles::triggerUpdate(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("triggerUpdate")) + QStringLiteral(" Called by: ") + callerTrace;
    Proc p(t);
    if (AppState::exitFlag || !m_resultReady) return;
    GridView* files = grid();
    if (!files || !m_folderGrid || !m_results) return;
    ++m_rebuildCount;
    // The list keeps the sort the user gave the one it replaces.
    p.step(3, [&] {
        files->Redraw(0);
        files->FlexDataSource(nullptr);
        if (m_engine) {
            m_sortColumn = m_engine->lastSortCol();
            m_sortOrder = static_cast<qint16>(m_engine->lastSortOrder());
        }
        releaseEngine();
    });
    QString column = m_sortColumn.isEmpty() ? QStringLiteral("File Name") : m_sortColumn;
    qint16 order = m_sortOrder;
    cFindFilesPtr list;
    p.step(6, [&] {
        list = cFindFiles::create();
        list->regClass(QStringLiteral("cFindFilesMapSet"), className());
        list->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFilesMapSet]"));
        list->currentOperation(Operation::FolderMap);
        list->createSubSet();
        list->createFolderDict(t);
    });
    if (!list) return;
    qint32 count = 0;
    p.step(7, [&] {
        m_sourceEntries.clear();
        const int row = m_folderGrid->Row();
        if (row < 1) return;
        const QStringList numbers = m_folderGrid->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString& number : numbers) {
            bool ok = false;
            const qint32 source = number.toInt(&ok);
            if (!ok || source < 0 || source >= m_results->filesFound()) continue;
            m_results->filePointer(source);
            m_sourceEntries.push_back(source);
            list->filePointer(count);
            list->passFile(m_results->currentFile(t));
            // The entry text carries no marks: a file moved earlier stays marked.
            if (m_results->fileMoved()) list->fileMoved(true);
            ++count;
        }
    });
    QString headers = QStringLiteral("#|File Name|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    if (const cSessionOptions* o = ProcessContext::sessionOptions(); o && o->showNTOwnership()) headers += QStringLiteral("|NT Owner");
    // A folder without files of its own gets an empty list, not one blank entry.
    if (count == 0) return showEmptyList(headers);
    p.step(8, [&] {
        list->lastSortCol(column);
        list->lastSortOrder(1);
        list->redimArray(count - 1);
    });
    p.step(10, [&] {
        list->convertFolderDict();
        list->checkForDeleted();
        list->processSortRequest(column, order);
    });
    p.step(11, [&] { list->colHeaders(headers); });
    m_engine = std::move(list);
    p.step(12, [&] {
        files->FlexDataSource(m_engine.get());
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
}

void cMapFiles::showEmptyList(const QString& headers) {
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

void cMapFiles::selectFileRow(int row) {
    GridView* files = grid();
    if (!files || row < 1 || row >= files->Rows()) return;
    files->Row(row);
    files->Select(row, 1, row, files->Cols() - 1);
}

void cMapFiles::renameFile(qint32 entry, const QString& newFullName) {
    cResultPane::renameFile(entry, newFullName);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    split.splitFullName(newFullName);
    split.splitPath();
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileName(split.splitFullFileName());
}

void cMapFiles::updateMovedStatus(qint32 entry) {
    cResultPane::updateMovedStatus(entry);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileMoved(true);
}

void cMapFiles::fileTreeClosed() {
    const QString t = trace(QStringLiteral("killFileTree"));
    Proc p(t);
    p.step(1, [&] { releaseTreeList(t); });
    p.step(2, [&] { triggerUpdate(t); });
}

QString cMapFiles::exportSelectionSet() const { return m_activeGrid == 0 ? QStringLiteral("Folders") : QStringLiteral("Files"); }

GridView* cMapFiles::exportGrid() const { return m_activeGrid == 0 ? m_folderGrid.data() : grid(); }
