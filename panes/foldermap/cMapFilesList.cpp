// The file list: the selected folder's own files, and the empty list of a folder without any.
#include "panes/foldermap/cMapFiles.h"
#include "core/GridColumn.h"
#include "ui/controls/GridView.h"

std::vector<qint32> cMapFiles::listedEntries() const {
    std::vector<qint32> entries;
    GridView* folders = folderGrid();
    const int row = folders ? folders->Row() : -1;
    if (row < 1) return entries;
    for (const QString& number : folders->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 source = number.toInt(&ok);
        if (ok) entries.push_back(source);
    }
    return entries;
}

QString cMapFiles::fileListHeaders() const { return ColumnList::folderFiles().ntOwner().joined(); }

