// The dependency grid, the users list of the selected dependency, the workspace's dependency list
// file, and the hand-backs that must reach both lists.
#include "panes/dependency/cDependencyDisplay.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cSplitFileName.h"
#include "ui/GridView.h"
#include <QSaveFile>

QString cDependencyDisplay::dependencyFile() { return AppState::sub(QStringLiteral("Dependency.dat")); }

void cDependencyDisplay::loadLeftSide() {
    Proc p(trace(QStringLiteral("loadLeftSide")));
    if (!m_depGrid) return;
    p.step(2, [&] {
        m_depGrid->Clear();
        m_depGrid->Rows(0);
        m_depGrid->AddItem(QStringLiteral("#\tDependent\tUsage Count\t"));
        m_depGrid->FixedRows(1);
    });
    p.step(3, [&] {
        const size_t n = m_records.empty() ? 0 : m_records.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            const DependencyRecord& r = m_records[i];
            QString users;
            for (qint32 e : r.users) users += QString::number(e) + QLatin1Char('|');
            m_depGrid->AddItem(QString::number(i + 1) + QLatin1Char('\t') + r.path + QLatin1Char('\t') +
                               QString::number(r.users.size()) + QLatin1Char('\t') + users);
        }
        m_depGrid->ColHidden(3, true);
    });
    setDependencyCount();
}

bool cDependencyDisplay::writeDependencyFile() {
    // Replaced whole or not at all: the pending-deletes list must never find a half-written one.
    QSaveFile out(dependencyFile());
    if (!out.open(QIODevice::WriteOnly)) return false;
    const size_t n = m_records.empty() ? 0 : m_records.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        // Escaped, so no name can split a line.
        out.write(EntryText::escapePath(m_records[i].path).toUtf8());
        out.write("\r\n");
    }
    return out.commit();
}

void cDependencyDisplay::triggerUpdate(const QString& callerTrace) {
    const QString t = trace(QStringLiteral("triggerUpdate")) + QStringLiteral(" Called by: ") + callerTrace;
    Proc p(t);
    if (AppState::exitFlag) return;
    GridView* files = grid();
    if (!files || !m_depGrid || !m_results) return;
    ++m_rebuildCount;
    // The new list keeps the sort column of the one it replaces.
    QString column = QStringLiteral("File Name");
    qint16 order = 1;
    p.step(2, [&] {
        files->Redraw(0);
        files->FlexDataSource(nullptr);
        if (m_engine) {
            column = m_engine->lastSortCol();
            order = static_cast<qint16>(m_engine->lastSortOrder());
        }
        releaseEngine();
    });
    cFindFilesPtr list;
    p.step(4, [&] {
        list = cFindFiles::create();
        list->regClass(QStringLiteral("cFindFilesUsedBy"), className());
        list->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFilesUsedBy]"));
        list->currentOperation(Operation::DependencyList);
        list->createSubSet();
        list->createFolderDict(t);
    });
    if (!list) return;
    qint32 count = 0;
    p.step(5, [&] {
        m_sourceEntries.clear();
        const int row = m_depGrid->Row();
        if (row < 1) return;
        const QStringList parts = m_depGrid->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const qint32 source = part.toInt();
            if (source < 0 || source >= m_results->filesFound()) continue;
            m_results->filePointer(source);
            m_sourceEntries.push_back(source);
            list->filePointer(count);
            list->passFile(m_results->currentFile(t));
            // The entry text carries no marks: a file moved earlier stays marked.
            if (m_results->fileMoved()) list->fileMoved(true);
            ++count;
        }
    });
    p.step(6, [&] {
        if (count > 0) list->redimArray(count - 1);
        list->convertFolderDict();
    });
    p.step(7, [&] {
        if (column.isEmpty()) column = QStringLiteral("File Name");
        list->checkForDeleted();
        list->lastSortCol(column);
        list->lastSortOrder(1);
        if (count > 0) list->processSortRequest(column, order);
    });
    p.step(8, [&] { list->colHeaders(StringTable::text(379)); });
    m_engine = std::move(list);
    p.step(9, [&] {
        files->FlexDataSource(m_engine.get());
        files->FixedRows(1);
        files->Redraw(2);
        files->DataRefresh();
    });
    p.step(10, [&] {
        if (files->Rows() <= 1) {
            setBottomLabels();
            return;
        }
        selectFileRow(1);
        m_previewPending = true;
        doClick();
    });
    setDependencyCount();
}

void cDependencyDisplay::selectFileRow(int row) {
    GridView* files = grid();
    if (!files || row < 1 || row >= files->Rows()) return;
    files->Row(row);
    files->Select(row, 0, row, files->Cols() - 1);
}

void cDependencyDisplay::renameFile(qint32 entry, const QString& newFullName) {
    cResultPane::renameFile(entry, newFullName);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    split.splitFullName(newFullName);
    split.splitPath();
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileName(split.splitFullFileName());
}

void cDependencyDisplay::updateMovedStatus(qint32 entry) {
    cResultPane::updateMovedStatus(entry);
    if (entry < 0 || !m_results || entry >= static_cast<qint32>(m_sourceEntries.size())) return;
    m_results->filePointer(m_sourceEntries[static_cast<size_t>(entry)]);
    m_results->fileMoved(true);
}

void cDependencyDisplay::fileTreeClosed() {
    const QString t = trace(QStringLiteral("killFileTree"));
    Proc p(t);
    p.step(1, [&] { releaseTreeList(t); });
}
