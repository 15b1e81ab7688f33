// The files a type selection lists, the file list's headers, and the files the compare tool gets.
#include "panes/bytype/cExtensions.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include "search/cSearchCriteria.h"
#include "ui/GridView.h"

std::vector<qint32> cExtensions::entriesOfSelectedTypes() const {
    std::vector<qint32> entries;
    GridView* types = typeGrid();
    if (!types || !m_results) return entries;
    const int cols = types->Cols();
    for (int n = 0; n < types->SelectedRows(); ++n) {
        const int r = types->SelectedRow(n);
        if (r < 1) continue;
        const qint32 lo = types->TextMatrix(r, cols - 2).toInt();
        const qint32 hi = types->TextMatrix(r, cols - 1).toInt();
        for (qint32 q = lo; q <= hi; ++q) entries.push_back(m_results->usePointer(q));
    }
    return entries;
}

std::vector<qint32> cExtensions::listedEntries() const { return entriesOfSelectedTypes(); }

QString cExtensions::fileListHeaders() const {
    QString headers = StringTable::text(m_criteria && m_criteria->zips() > 0 ? 380 : 379);
    const cSessionOptions* o = ProcessContext::sessionOptions();
    if (o && o->showNTOwnership()) headers += QStringLiteral("|NT Owner");
    return headers;
}

QStringList cExtensions::compareNames() {
    GridView* files = grid();
    if (files && files->SelectedRows() >= 2) return compareList();
    QStringList names;
    GridView* types = typeGrid();
    if (!types || !m_results || types->SelectedRows() < 2) return names;
    // The entry's own name: a cell may carry a mark, and an archive member's folder is its archive.
    for (const qint32 entry : entriesOfSelectedTypes()) {
        m_results->filePointer(entry);
        names << m_results->completeFileName();
    }
    names << QString();
    return names;
}
