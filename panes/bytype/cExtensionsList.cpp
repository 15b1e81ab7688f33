// The files a type selection lists, the file list's headers, the files the compare tool gets,
// the preview of the list's current row and the marks after the special grid closed.
#include "panes/bytype/cExtensions.h"
#include "core/DoEvents.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "search/cFindFiles.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ScreenPointer.h"

std::vector<qint32> cExtensions::entriesOfSelectedTypes() const {
    std::vector<qint32> entries;
    forSelectedRanges([&entries](int, qint32 entry) { entries.push_back(entry); });
    return entries;
}

std::vector<qint32> cExtensions::listedEntries() const { return entriesOfSelectedTypes(); }

QString cExtensions::fileListHeaders() const { return ColumnList::files(m_criteria && m_criteria->zips() > 0).ntOwner().joined(); }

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

// The summary, the icon and the open viewers follow the current row; both grids are usable again
// at the end, whatever failed on the way.
void cExtensions::doClick() {
    // A negative number (a control's or a viewer's own failure) is only logged, and the closing
    // step still runs; any other error takes the error box.
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    Proc p(trace(QStringLiteral("doClick")), preset);
    p.skipRestOnceLeft();
    // Events queued meanwhile run first; a refresh among them leaves this one nothing to do.
    p.step(1, [] { DoEvents(); });
    GridView* files = grid();
    if (!m_previewPending || !files || !m_engine || m_engine->filesFound() == 0) return;
    p.location(2);
    m_previewPending = false;
    files->setEnabled(false);
    p.step([&] {
        useRow(files->Row());
        m_engine->Shared_Click(className(), *files, files->TextMatrix(files->Row(), 1));
    });
    p.step(3, [&] { setBottomLabels(); });
    p.step([&] { showFileIcon(stripIcon(0), m_engine.get()); });
    p.step(4, [&] {
        useRow(files->Row());
        refreshOpenViewers();
    });
    if (GridView* list = grid()) {
        list->setEnabled(true);
        list->Redraw(2);
    }
    if (GridView* types = typeGrid()) types->setEnabled(true);
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExtensions::Grid_Sort(int index, const QString& header, int& order) {
    // A file-list sort leaves the type table out of reach until the list is bound again.
    GridView* types = index == kFileListGrid ? typeGrid() : nullptr;
    if (types) types->setEnabled(false);
    cTwoGridPane::Grid_Sort(index, header, order);
    if (types) types->setEnabled(true);
}

void cExtensions::recheckAfterWindow() {
    if (m_results) m_results->checkForDeleted();
}
