/*
 * Describes the file on a grid's current row, either as a bar-delimited text record or as a plain
 * byte count. Both methods build the full name through fullNameOf, so both depend on the current
 * row of Grid(1) as well as on that of the grid passed in.
 */
#include "ui/tools/frmTools.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cSplitFileName.h"
#include "platform/Toolbox.h"
#include "core/EntryText.h"

namespace frmToolsFileInfoParts {

// The full name of the current row: the folder from Grid(1), the name from the given grid.
QString fullNameOf(frmTools& d, const GridView& grid) {
    GridView* folders = d.Grid(1);
    return stamAddBackslash(folders->TextMatrix(folders->Row(), 1)) + grid.TextMatrix(grid.Row(), 0);
}

}

QString frmTools::currentFileInfo(GridView* grid) {
    QString record;
    Proc p(QStringLiteral("frmToolscurrentFileInfo"));
    // The record is filled by reference inside the step and stays empty when there is no grid or
    // it has at most one row.
    p.step(1, [&] {
        if (!grid || grid->Rows() <= 1) return;
        const QString fullName = frmToolsFileInfoParts::fullNameOf(*this, *grid);
        FileInfoRecord info;
        stamFileInfo(fullName, info);
        cSplitFileName split;
        split.splitFullName(fullName);
        split.splitPath();
        // The Pipe file record; the size is the whole 64-bit size, never cut to 32 bits.
        const QString fields[] = {Format::generalDate(info.lastWriteTime),
                                  Format::generalDate(info.lastAccessTime),
                                  Format::generalDate(info.creationTime),
                                  QString::number(info.size),
                                  QString::number(info.attributes),
                                  EntryText::escape(split.splitFullFileName()),
                                  EntryText::escape(split.splitfullPathName()),
                                  EntryText::escape(split.splitFileExt())};
        // Each field is followed by a bar, the last included, so a filled record holds eight
        // fields and ends with a bar.
        for (const QString& field : fields) record += field + QLatin1Char('|');
    });
    return record;
}

qint64 frmTools::currentFileSize(GridView* grid) {
    // The -1 is what the caller gets if getTrueFileSize leaves size unwritten.
    qint64 size = -1;
    cCommon::getTrueFileSize(frmToolsFileInfoParts::fullNameOf(*this, *grid), size);
    return size;
}
