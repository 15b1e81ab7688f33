// The duplicates pane's export: the sets grid or the files grid, as the grid chooser named.
#include "panes/cDuplicates.h"
#include "files/ExportObject.h"
#include "ui/GridView.h"

QString cDuplicates::exportSelectionSet() const { return m_activeGrid == 0 ? QStringLiteral("Group") : QStringLiteral("Files"); }

GridView* cDuplicates::exportGrid() const {
    if (m_activeGrid == 0) return m_setsGrid;
    return m_activeGrid == 1 ? grid() : nullptr;
}

void cDuplicates::exportColumns(ExportObject& exporter) const {
    // The rows carry the whole name in one cell: the sets grid's name column, or the files
    // grid's last (hidden) column of folder and name.
    exporter.exportFilePath(-99);
    GridView* files = grid();
    exporter.fileName(m_activeGrid == 1 && files ? files->Cols() - 1 : 1);
}
