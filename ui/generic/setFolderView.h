#pragma once
#include <QString>

class GridView;

// Lists the regular files of one folder below a grid's header row, one row per file: number,
// name ("Deleted: " in front when the file is on the pending-deletes list), size, type text,
// the three times and the attribute text. Each size is added to `totalSize`; `fileSize` holds
// the last file's size afterwards. A non-empty `nameEnding` keeps only names ending in it,
// compared without case. The caller sets the header row; the column layout is applied here and
// row 1 selected. A folder that cannot be listed leaves the header row alone.
// The type text of a lower-cased extension: its registered name, else the joined repeated
// descriptions of the file-type table, else its single description; empty when none is known.
QString folderViewTypeText(const QString& ext);

void setFolderView(const QString& folderPath, GridView* grid, qint64& totalSize, qint64& fileSize,
                   const QString& nameEnding);
