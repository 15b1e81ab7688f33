/*
 * Resolves the file that the list's current row stands for and keeps its path in frmCurrentFile.
 * The window's Tag is the display mode and decides which cells hold the name and the folder. A row
 * that stands for an archive member is extracted into the zip work area first, so the path then
 * names the extracted copy. Selection changes go through Grid_AfterSelChange, which resolves the
 * path and then sets the menus from it; setCurrentFile resolves it on demand and also fills
 * currentFileBytes. fileInfoOfRow builds its pipe record from the row's cells or, for members and
 * several modes, from the frmCurrentFile left by the last selection, so that selection has to come
 * first.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "files/cZipWork.h"
#include "search/cFindFiles.h"
#include "platform/Toolbox.h"
#include <QFileInfo>

namespace frmGenericCurrentFileParts {

// The match is exact and case-sensitive, so a mode text changed in one place must be changed in
// each list that names it.
bool isOneOf(const QString& mode, std::initializer_list<const char*> modes) {
    for (const char* m : modes)
        if (mode == QLatin1String(m)) return true;
    return false;
}

// Folder and name joined with one "/" (none after an archive's member separator).
QString joined(const QString& folder, const QString& name) {
    // A trailing "\" marks an archive, so "/d/a.zip\" and "x.txt" give "/d/a.zip\x.txt" with no
    // "/" put between them.
    if (folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return stamAddBackslash(folder) + name;
}

// The archive of a member's folder cell: the text before its last member separator. Archive
// paths hold "/" and are never cut there.
QString archiveOf(const QString& archiveText) {
    // "/d/a.zip\" and "/d/a.zip\docs" both give "/d/a.zip". A text without a separator comes back
    // whole.
    const int cut = archiveText.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? archiveText : archiveText.left(cut);
}

}  // namespace frmGenericCurrentFileParts
using namespace frmGenericCurrentFileParts;

// Only a leading prefix is a display prefix: "Old Deleted: x.txt" names a file of that name.
QString frmGeneric::stripDisplayPrefix(const QString& name) {
    // The cut lengths are the prefix lengths, blank included: 9 for "Deleted: " and 7 for "Moved:
    // ". One prefix at most comes off, so "Deleted: Moved: a.txt" becomes "Moved: a.txt".
    if (name.startsWith(QLatin1String("Deleted: "))) return name.mid(9);
    if (name.startsWith(QLatin1String("Moved: "))) return name.mid(7);
    return name;
}

// Extracts a member into the workspace's zip work area itself; "" when the zip helper refused
// (its own box names the archive and the member).
QString frmGeneric::extractMember(const QString& archive, const QString& memberSpec) {
    // The zip helper is shared by the whole process and keeps its settings between calls, so
    // archive, target, member and overwrite option are all set anew before the unzip call. Without
    // a helper the error leaves through the caller's step.
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("cZipWork"));
    zip->fileToUnzip(archive);
    zip->strZipWorkArea(QString());
    zip->unZipToWhere(AppState::workspaceFolder + zip->strZipWorkArea());
    zip->FileSpec(memberSpec);
    zip->overWriteOption(true);
    return zip->unzipFileSpec();
}

// Runs in three steps that build on each other: the path from the row, then its replacement by an
// extracted copy if the row is a zip member, then the size of whatever frmCurrentFile names by
// then. Modes that step 1 does not handle keep the path recorded at their last selection change.
void frmGeneric::setCurrentFile() {
    Proc p(traceName(QStringLiteral("setCurrentFile")));
    const QString mode = Tag();
    GridView* list = Grid(0);
    GridView* folders = Grid.at(1);
    // Set once step 1 has extracted the member by its entry. Step 2 would otherwise take the path
    // of the extracted copy apart as if it were display text.
    bool memberResolved = false;
    p.step(1, [&] {
        if (mode == QLatin1String("Compare")) {
            frmCurrentFile = joined(list->TextMatrix(list->Row(), 4), stripDisplayPrefix(list->TextMatrix(list->Row(), 3)));
        } else if (folders && !isOneOf(mode, {"Special Grid of Exported Files", "Older Files that will be Deleted",
                                             "Files in Selected Special Folder", "Combined List of Duplicate Sets",
                                             "Zip File Viewer", "Files that would be deleted on Selected Drive"})) {
            // The folder view: the row's entry names the file, member or not; the shown text is
            // only the fallback.
            const auto set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"));
            // Outside the folder view there is no entry to ask for; -1 sends the row to the text
            // fallback below.
            const qint32 entry = mode == QLatin1String("Folder View of Selected Files") ? folderViewEntry(list->Row()) : -1;
            if (set && entry >= 0) {
                // The pointer has to be set first: the reads that follow describe the entry it
                // stands on.
                set->filePointer(entry);
                if (set->isZipContent()) {
                    frmCurrentFile = extractMember(archiveOf(set->FilePath()), set->compressedFullName());
                    memberResolved = true;
                } else {
                    frmCurrentFile = joined(set->FilePath(), set->fileName());
                }
            } else {
                // The outline holds its folder path one column further right when
                // m_allowMassDelete is set.
                const QString folder = folders->TextMatrix(folders->Row(), m_allowMassDelete ? 2 : 1);
                frmCurrentFile = joined(folder, stripDisplayPrefix(list->TextMatrix(list->Row(), 1)));
            }
        }
        // Every other list records its current file at its own selection change.
    });
    p.step(2, [&] {
        // Column 8 exists only from nine columns on, so the count is tested before the cell is
        // read; row 0 is the header and -1 means no row.
        if (memberResolved || mode == QLatin1String("Compare") || list->Cols() < 9 || list->Row() < 1 ||
            list->TextMatrix(list->Row(), 8) != QLatin1String("ZIPPED"))
            return;
        // "archive\x.txt   [docs/sub]" or "archive\x.txt".
        QString full = frmCurrentFile;
        QString inner;
        // With "/d/a.zip\x.txt   [docs/sub]" the inner folder becomes "docs/sub" and the rest
        // "/d/a.zip\x.txt". The bracket part has to go before the separator search, or the "/"
        // inside it would be taken for the last separator.
        if (const int p2 = full.indexOf(QLatin1String("  [")); p2 >= 0) {
            inner = full.mid(p2 + 3).trimmed();
            if (inner.endsWith(QLatin1Char(']'))) inner.chop(1);
            full = full.left(p2).trimmed();
        }
        // Either separator may come last. "/d/a.zip\x.txt" splits into archive "/d/a.zip" and name
        // "x.txt", and with the inner folder the member asked for is "docs/sub/x.txt".
        const int sep = std::max(full.lastIndexOf(QLatin1Char('\\')), full.lastIndexOf(QLatin1Char('/')));
        const QString name = full.mid(sep + 1);
        const QString archive = sep < 0 ? QString() : full.left(sep);
        frmCurrentFile = extractMember(archive, inner.isEmpty() ? name : inner + QLatin1Char('/') + name);
    });
    p.step(3, [&] {
        // Cleared first, so that an empty path does not leave the size of the file before it.
        currentFileBytes = 0;
        if (frmCurrentFile.isEmpty()) return;
        // The shared file object is used when there is one, QFileInfo otherwise. Both ways a file
        // that does not exist counts as 0 bytes.
        if (cFile* facts = ProcessContext::file()) {
            facts->fileName(frmCurrentFile);
            currentFileBytes = facts->fileExists() ? facts->fileSize() : 0;
        } else {
            const QFileInfo fi(frmCurrentFile);
            currentFileBytes = fi.isFile() ? fi.size() : 0;
        }
    });
}

// Brings frmCurrentFile and the menus in line with the new selection. Each mode has its own
// branch; in the list modes the path is resolved before the menus, as they are set from it. The
// cells are read from grid 0 whichever grid reported the change; index matters only in the folder
// view.
void frmGeneric::Grid_AfterSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) {
    (void)oldRow, (void)oldCol, (void)newCol;
    if (newRow == -1 || AppState::exitFlag || m_closing) return;
    const QString mode = Tag();
    Proc p(traceName(QStringLiteral("Grid_AfterSelChange")));
    GridView* g = Grid(0);
    // Reads frmCurrentFile when it is called, not when it is defined, so it must run after the
    // step that sets the path.
    auto menusFor = [&](const QString& zipped) { setTreeViewMenus(frmCurrentFile, zipped, g->SelectedRows()); };
    const int row = g->Row();
    if (mode == QLatin1String("Zip File Viewer")) {
        p.step(1, [&] {
            cZipWork* zip = ProcessContext::zipWork();
            if (!zip) return;
            // Leaves the row's member name in the shared zip helper, where the next line reads it
            // back as the member to extract.
            setZipFileSpec(newRow);
            frmCurrentFile = extractMember(stamAddBackslash(assignedPath) + assignedFile, zip->FileSpec());
        });
        p.step(2, [&] { menusFor(QStringLiteral("ZIPPED")); });
        return;
    }
    if (isOneOf(mode, {"Compare", "Files Within Selected Folder", "Listing of Files", "Files that would be deleted on Selected Drive",
                       "Files in Selected Special Folder"})) {
        // The special folder list has no folder cell to read: its files all lie in
        // selectedNodePath. Compare keeps name and folder in columns 3 and 4, the other modes here
        // in 1 and 2.
        const bool special = mode == QLatin1String("Files in Selected Special Folder");
        const int nameCol = mode == QLatin1String("Compare") ? 3 : 1;
        const QString folder = special ? selectedNodePath : g->TextMatrix(row, mode == QLatin1String("Compare") ? 4 : 2);
        p.step(1, [&] { frmCurrentFile = joined(folder, stripDisplayPrefix(g->TextMatrix(row, nameCol))); });
        p.step(2, [&] { menusFor(QString()); });
        if (special) p.step(3, [&] { QlblProgramStatus->Caption(stamAddBackslash(selectedNodePath)); });
        return;
    }
    if (mode == QLatin1String("Special Grid of Exported Files")) {
        specialGridSelection();
        return;
    }
    if (isOneOf(mode, {"Combined List of Duplicate Sets", "Older Files that will be Deleted"})) {
        if (row <= 0) return;
        const bool combined = mode == QLatin1String("Combined List of Duplicate Sets");
        const QString nameCell = g->TextMatrix(row, combined ? 2 : 1);
        const QString folderCell = g->TextMatrix(row, combined ? 3 : 2);
        // The plain join stands for ordinary files. For a zip member the next step replaces it
        // with the path of the extracted copy.
        p.step(1, [&] { frmCurrentFile = joined(folderCell, stripDisplayPrefix(nameCell)); });
        p.step(2, [&] {
            const QString z = g->TextMatrix(row, 10).trimmed();
            // Only a list of exactly 11 columns carries the member flag in column 10. A blank flag
            // means an ordinary file and is sorted out before CBool sees it.
            if (g->Cols() != 11 || z.isEmpty() || !VbConvert::CBool(z)) return;
            // A list bound to its duplicate set: the row's entry names archive and member, whatever
            // the names hold.
            const auto bound = std::dynamic_pointer_cast<cFindFiles>(childObject("passedDuplicates"));
            // Row 1 shows position 0 of the set, hence row - 1. usePointer turns the shown
            // position into the entry number that filePointer takes, and the bound check keeps
            // rows past the set's end out.
            if (bound && g->FlexDataSource() == static_cast<GridDataSource*>(bound.get()) && row - 1 < bound->filesFound()) {
                bound->filePointer(bound->usePointer(row - 1));
                if (bound->isZipContent()) {
                    frmCurrentFile = extractMember(archiveOf(bound->FilePath()), bound->compressedFullName());
                    return;
                }
            }
            // "archive\  [docs/sub]": the member docs/sub/name of the archive.
            QString inner;
            QString archiveText = folderCell;
            if (const int b = folderCell.indexOf(QLatin1String(" [")); b >= 0) {
                inner = folderCell.mid(b + 2).remove(QLatin1Char(']'));
                archiveText = folderCell.left(b).trimmed();
            }
            if (!inner.isEmpty()) inner += QLatin1Char('/');
            frmCurrentFile = extractMember(archiveOf(archiveText), inner + nameCell);
        });
        // This asks about the list, not the row: the header text of column 10 decides, so ordinary
        // files in such a list get the "ZIPPED" menus too.
        const bool zippedColumn = g->Cols() > 10 && g->TextMatrix(0, 10) == QLatin1String("ZIPPED");
        p.step(3, [&] { menusFor(zippedColumn ? QStringLiteral("ZIPPED") : QString()); });
        return;
    }
    if (mode == QLatin1String("Folder View of Selected Files")) {
        // A pick in the outline refills the file grid; a pick in the file grid is handled by
        // rightGridOperations.
        if (index == 1) rebuildRightSide(newRow);
        else if (index == 0) rightGridOperations();
    }
}

// Lets a caller run the selection handling for a row without moving the selection.
void frmGeneric::grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) {
    Grid_AfterSelChange(index, oldRow, oldCol, newRow, newCol);
}

// Stops at row 1, below the header, and at the last row; any other direction text does nothing.
void frmGeneric::gridNavigate(const QString& direction) {
    GridView* g = Grid(0);
    const int row = g->Row();
    if (direction == QLatin1String("UPGRID")) {
        if (row > 1) g->Row(row - 1);
    } else if (direction == QLatin1String("DOWNGRID")) {
        if (row < g->Rows() - 1) g->Row(row + 1);
    }
}

// The folder comes from the outline's current row and stays empty in a window without a second
// grid.
qint64 frmGeneric::currentFileSize() {
    GridView* folders = Grid.at(1);
    GridView* list = Grid(0);
    const QString folder = folders ? folders->TextMatrix(folders->Row(), 1) : QString();
    qint64 size = 0;
    return cCommon::getTrueFileSize(joined(folder, list->TextMatrix(list->Row(), 1)), size);
}

// The pipe record of the list's current row: fields 0 to 7 of the file, then the mode's ending.
QString frmGeneric::currentFileInfo() { return fileInfoOfRow(Grid(0)->Row()); }

// Gives an empty string for a list with nothing but its header. In Compare, the drive list and the
// non-member rows of the duplicate lists it also moves frmCurrentFile to the row asked for.
QString frmGeneric::fileInfoOfRow(int row) {
    GridView* g = Grid(0);
    if (g->Rows() <= 1) return QString();
    const QString mode = Tag();
    QString path;
    QString ending;
    if (isOneOf(mode, {"Older Files that will be Deleted", "Combined List of Duplicate Sets"})) {
        const bool combined = mode == QLatin1String("Combined List of Duplicate Sets");
        const QString flag = g->TextMatrix(row, 10).trimmed();
        const bool member = g->Cols() == 11 && g->TextMatrix(0, 10) == QLatin1String("ZIPPED") && !flag.isEmpty() && VbConvert::CBool(flag);
        if (member) {
            // A member has no path of its own on disk, so the facts are read from the copy
            // extracted at its selection. The row asked for must therefore be the one selected
            // last.
            path = frmCurrentFile;
            // The member ending is "Z", one cell of the row, three empty fields and the folder
            // cell that names the archive.
            ending = QStringLiteral("Z|") + EntryText::escape(g->TextMatrix(row, combined ? 5 : 4)) + QStringLiteral("||||") +
                     EntryText::escapePath(g->TextMatrix(row, combined ? 3 : 2)) + QLatin1Char('|');
        } else {
            path = joined(g->TextMatrix(row, combined ? 3 : 2), stripDisplayPrefix(g->TextMatrix(row, combined ? 2 : 1)));
            frmCurrentFile = path;
        }
    } else if (mode == QLatin1String("Compare")) {
        path = joined(g->TextMatrix(row, 4), stripDisplayPrefix(g->TextMatrix(row, 3)));
        frmCurrentFile = path;
        ending = QStringLiteral("|");
    } else if (mode == QLatin1String("Files that would be deleted on Selected Drive")) {
        path = joined(g->TextMatrix(row, 2), stripDisplayPrefix(g->TextMatrix(row, 1)));
        frmCurrentFile = path;
    } else if (isOneOf(mode, {"Folder View of Selected Files", "Files in Selected Special Folder", "Special Grid of Exported Files",
                              "Zip File Viewer"})) {
        // These modes settled the path at the selection, so row plays no part here.
        path = frmCurrentFile;
    } else {
        GridView* folders = Grid.at(1);
        path = joined(folders ? folders->TextMatrix(folders->Row(), 1) : QString(), g->TextMatrix(row, 1));
    }
    FileInfoRecord facts;
    stamFileInfo(path, facts);
    // The folder keeps its closing "/": "/d/docs/a.TXT" gives folder "/d/docs/", name "a.TXT" and
    // extension ".txt".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the very start is part of the name, so ".profile" has no extension; "a.tar.gz"
    // gives ".gz".
    const QString ext = dot <= 0 ? QString() : name.mid(dot).toLower();
    // The size is the file's whole 64-bit size; names are written in the records' field form, so
    // a "|" or "%" in a name reaches the reader as it stands.
    return Format::generalDate(facts.lastWriteTime) + QLatin1Char('|') + Format::generalDate(facts.lastAccessTime) +
           QLatin1Char('|') + Format::generalDate(facts.creationTime) + QLatin1Char('|') + QString::number(facts.size) +
           QLatin1Char('|') + QString::number(facts.attributes) + QLatin1Char('|') + EntryText::escapePath(name) +
           QLatin1Char('|') + EntryText::escapePath(folder) + QLatin1Char('|') + EntryText::escape(ext) + QLatin1Char('|') +
           ending;
}
