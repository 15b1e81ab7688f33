// The duplicates pane's export columns: the grid is the one the grid chooser named.
#include "panes/cDuplicates.h"
#include "files/ExportObject.h"
#include "ui/controls/GridView.h"

void cDuplicates::exportColumns(ExportObject& exporter) const {
    // The rows carry the whole name in one cell: the sets grid's name column, or the files
    // grid's last (hidden) column of folder and name.
    exporter.exportFilePath(-99);
    GridView* files = grid();
    exporter.fileName(activeGrid() == 1 && files ? files->Cols() - 1 : 1);
}
