/*
 * Turns one folder on disk into grid rows. setFolderView cuts the grid back to its header, reads
 * the sorted entries, queries each through the open directory and adds one tab-separated row per
 * regular file, with the type text from folderViewTypeText. Redraw is set to 0 before the filling
 * and back to 2 after the column widths, so work on the rows belongs between those steps.
 */
#include "ui/generic/setFolderView.h"
#include "core/Format.h"
#include "core/LocalDayCount.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/SortedListing.h"
#include "core/cCommon.h"
#include "core/cFileAssociations.h"
#include "files/cZappedFiles.h"
#include "platform/DirReader.h"
#include "platform/FileStat.h"
#include "platform/PathText.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"
#include <sys/stat.h>

namespace setFolderViewDetail {

// The only fields asked of the system for each file. A new column that needs another field needs
// its flag here as well.
constexpr unsigned int kViewStat = STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_BLOCKS | STATX_ATIME | STATX_MTIME | STATX_BTIME;

// Not every file system records a creation time, so the result mask is checked first. A missing or
// all-zero time gives 0.0.
double birthDays(const struct statx& st, LocalDayCount& days) {
    const bool known = (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
    return known ? days.fromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : 0.0;
}

}  // namespace setFolderViewDetail

QString folderViewTypeText(const QString& ext) {
    // Without the tables the text is empty, just as for an extension nobody knows, and
    // setFolderView shows "Unknown" for both.
    const cFileAssociations* tables = ProcessContext::fileAssociations();
    if (!tables) return QString();
    QString type = tables->regId(ext);
    if (type.isEmpty()) type = tables->getAuxAsso(ext);
    if (type.isEmpty()) type = tables->getAsso(ext);
    return type;
}

void setFolderView(const QString& folderPath, GridView* grid, qint64& totalSize, qint64& fileSize,
                   const QString& nameEnding) {
    using namespace setFolderViewDetail;
    Proc p(QStringLiteral("INITIALIZATION=>setFolderView:") + folderPath);
    if (!grid) return;
    p.step(3, [&] {
        grid->Rows(1);
        grid->Redraw(0);
    });
    QString folder = folderPath;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    p.step(6, [&] {
        // The folder was chosen by its name: a link as its last component is followed.
        DirReader dir = DirReader::open(PathText::encode(folder), true);
        if (!dir.isOpen()) return;
        SortedListing listing;
        listing.read(dir);
        LocalDayCount days;
        cZappedFiles* pending = cZappedFiles::current();
        qint32 number = 0;
        for (const SortedListing::Entry& e : listing) {
            // Only a first filter on the kind the listing reports. Entries of type Other go on to
            // the query below, where the file mode decides.
            if (e.type != SortedListing::Type::File && e.type != SortedListing::Type::Other) continue;
            struct statx st {};
            // A file that vanished since the listing was read fails here and is left out without a
            // row.
            if (!dir.statAt(e.name, kViewStat, st) || !S_ISREG(st.stx_mode)) continue;
            const QString name = PathText::decode(e.view());
            if (!nameEnding.isEmpty() && !name.endsWith(nameEnding, Qt::CaseInsensitive)) continue;
            fileSize = static_cast<qint64>(st.stx_size);
            // Counted only after all the filters, so the row numbers have no gaps and the total
            // covers just the rows shown.
            ++number;
            const QString full = folder + name;
            const bool listed = pending && pending->checkDictionaryExists(full);
            QString row = Format::thousands(number) + QLatin1Char('\t');
            // The prefix is part of the cell text, so code that builds a path from this column has
            // to strip it first, as the callers do with stripDisplayPrefix.
            row += (listed ? QStringLiteral("Deleted: ") : QString()) + cZappedFiles::displayName(e.view().toByteArray());
            row += QLatin1Char('\t') + Format::thousands(fileSize) + QLatin1Char('\t');
            totalSize += fileSize;
            // The extension keeps its dot and is lower-cased: "Photo.JPG" gives ".jpg", while
            // "README" and ".profile" give an empty one.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            // A leading dot marks a hidden file, not an extension.
            const QString ext = dot > 0 ? name.mid(dot).toLower() : QString();
            const QString type = folderViewTypeText(ext);
            row += (type.isEmpty() ? QStringLiteral("Unknown") : type) + QLatin1Char('\t');
            row += Format::generalDate(days.fromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec)) + QLatin1Char('\t');
            row += Format::generalDate(days.fromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec)) + QLatin1Char('\t');
            row += Format::generalDate(birthDays(st, days)) + QLatin1Char('\t');
            row += cCommon::GetAttributes(static_cast<qint32>(FileStat::attributesOf(st, e.view())));
            grid->AddItem(row);
        }
    });
    p.step(8, [&] {
        cColWidth widths;
        widths.regClass(QStringLiteral("cColWidth"), QStringLiteral("INITIALIZATION=>"));
        widths.SetColWidths(*grid);
        widths.clearClass();
    });
    p.step(9, [&] {
        grid->Redraw(2);
        grid->viewport()->update();
    });
    p.step(10, [&] {
        if (grid->Rows() >= 2) grid->Select(1, 0, 1, grid->Cols() - 1);
    });
}
