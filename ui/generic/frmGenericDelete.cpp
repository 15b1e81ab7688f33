/*
 * Turns list rows into delete requests and hands them to the cZappedFiles list. The display mode
 * in Tag picks the columns by which rowRecord builds a row's full name, archive members included.
 * The delete methods first collect their requests and then pass them to sendRequests, which enters
 * and saves them and lets the main window update itself. Two paths differ: the zip viewer removes
 * members from the archive directly, and the folder structure commands are passed on to the main
 * window. Commands that act on a whole list or on ticked folders end by starting QUnloadTimer,
 * while those for selected rows refresh what the window shows.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/VbConvert.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "search/cFindFiles.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/controls/CallByName.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ScreenPointer.h"
#include <QFileInfo>

namespace frmGenericDeleteParts {

// The markers are negative so that they can't be mistaken for a column number; a cell read with
// one of them gives empty text.
constexpr int kOutline = -1;  // the folder view's outline row gives the folder
constexpr int kStatus = -2;   // the status line holds the folder
constexpr int kNone = -3;

// The columns a list's rows are read by, per display mode: name, folder and the further cells of
// a file record; whether column 10 of an 11-column list marks zip members; whether column 8
// reads "ZIPPED" on member rows (the folder view's file grid).
struct Columns {
    const char* mode;  // null: every other list
    int name, folder, ext, type, size, modified, accessed, created;
    bool zipColumn10;
    bool zippedColumn8;
};
// Searched from the top, first match wins. The null entry matches any mode and must stay last, or
// the entries after it would never be reached.
constexpr Columns kColumns[] = {
    {"Folder View of Selected Files", 1, kOutline, kNone, kNone, 2, 4, 5, 6, false, true},
    {"Files in Selected Special Folder", 1, kStatus, kNone, 3, 2, 4, 5, 6, false, false},
    {"Compare", 3, 4, kNone, kNone, 5, kNone, kNone, kNone, false, false},
    {"Combined List of Duplicate Sets", 2, 3, kNone, kNone, kNone, kNone, kNone, kNone, true, false},
    {"Older Files that will be Deleted", 1, 2, 3, 4, 5, 6, 7, 8, true, false},
    {"Files that would be deleted on Selected Drive", 1, 2, 3, 4, 5, 6, 7, 8, true, false},
    {"Files Within Selected Folder", 1, 2, 3, 4, 5, 6, 7, 8, false, false},
    {nullptr, 1, 2, 3, 4, 5, 6, 7, 8, false, false},
};

// A mode without an entry, such as "Listing of Files", gets the last one: name in column 1, folder
// in column 2. The reference points into the constant table and stays valid.
const Columns& columnsOf(const QString& mode) {
    for (const Columns& c : kColumns)
        if (!c.mode || mode == QLatin1String(c.mode)) return c;
    return kColumns[std::size(kColumns) - 1];
}

// Folder and name joined: "/" between them, but a folder cell ending in the member separator
// (an archive) joins with nothing.
QString joinName(const QString& folder, const QString& name) {
    // An empty folder gives the bare name; a "/" put before it would name a file in the root
    // folder.
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

// A window (and the main window) disabled while a loop runs, enabled again on every way out.
class Disabled {
public:
    // Null windows are skipped, so the result of mainWidget() can be passed unchecked. Two of
    // these must not overlap on one window: the inner one would enable it while the outer loop
    // still runs.
    explicit Disabled(std::initializer_list<QWidget*> windows) {
        for (QWidget* w : windows)
            if (w) {
                m_windows.append(w);
                w->setEnabled(false);
            }
    }
    ~Disabled() {
        // A window destroyed during the loop has turned its QPointer to null and is left out.
        for (const QPointer<QWidget>& w : m_windows)
            if (w) w->setEnabled(true);
    }
    Disabled(const Disabled&) = delete;  // enables once
    Disabled& operator=(const Disabled&) = delete;

private:
    QList<QPointer<QWidget>> m_windows;
};

// A grid not repainting while a loop runs.
class NoRedraw {
public:
    explicit NoRedraw(GridView& grid) : m_grid(&grid) { grid.Redraw(0); }
    // Repainting comes back on an exception too, and a grid destroyed in the meantime is not
    // touched.
    ~NoRedraw() {
        if (m_grid) m_grid->Redraw(2);
    }
    NoRedraw(const NoRedraw&) = delete;  // restores once
    NoRedraw& operator=(const NoRedraw&) = delete;

private:
    QPointer<GridView> m_grid;
};

// Null when there is no main window or when it is not a widget.
QWidget* mainWidget() { return dynamic_cast<QWidget*>(FormHost::main()); }

// Copies the row numbers before any work starts, so a loop over them is not disturbed when it
// hides rows or the selection changes. The header and negative rows are left out.
std::vector<int> selectedRows(const GridView& grid) {
    std::vector<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (const int r = grid.SelectedRow(i); r > 0) rows.push_back(r);
    return rows;
}

}  // namespace frmGenericDeleteParts
using namespace frmGenericDeleteParts;

// Takes off one leading prefix by its own length: "Renamed to: b.txt" gives "b.txt". The same
// words further inside a name stay.
QString frmGeneric::withoutDisplayPrefix(const QString& nameCell) {
    for (const char* prefix : {"Deleted: ", "Moved: ", "Renamed to: "})
        if (nameCell.startsWith(QLatin1String(prefix))) return nameCell.mid(static_cast<int>(qstrlen(prefix)));
    return nameCell;
}

QString frmGeneric::memberRebuild(const QString& rowName, const QString& nameCell) {
    const int p = rowName.indexOf(QLatin1String(" ["));
    if (p < 0) return rowName;
    const QString inner = rowName.mid(p + 2);
    const QString head = rowName.left(p).trimmed();
    const int q = inner.indexOf(QLatin1Char(']'));
    const QString folder = (q < 0 ? inner : inner.left(q)).trimmed();
    QString tail = folder.isEmpty() ? nameCell : folder + QLatin1Char('/') + nameCell;
    // Only the member part is changed to "/". The "\" at the end of head has to stay, as it
    // separates archive and member.
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return head + tail;
}

// Reads one row of grid 0 by the columns of the current mode. fullName starts as folder plus name
// and is rebuilt when the row turns out to be an archive member, with member set alongside. Cells
// the mode does not have stay empty.
frmGeneric::RowRecord frmGeneric::rowRecord(int row) const {
    const Columns& c = columnsOf(Tag());
    GridView* g = Grid.at(0);
    // Markers below zero and a missing grid both read as empty text, so the fields can be filled
    // without asking which columns exist.
    auto cell = [&](int col) { return col >= 0 && g ? g->TextMatrix(row, col) : QString(); };
    RowRecord r;
    r.name = withoutDisplayPrefix(cell(c.name));
    r.ext = cell(c.ext);
    r.fileType = cell(c.type);
    r.sizeCell = cell(c.size);
    r.modifiedCell = cell(c.modified);
    r.accessedCell = cell(c.accessed);
    r.createdCell = cell(c.created);
    if (c.folder == kOutline) {
        GridView* outline = Grid.at(1);
        // The caption, not the mode, tells which outline column holds the folder. With no outline
        // row picked the folder is empty and fullName is just the name.
        const int col = Caption() == QLatin1String("Folder View of Duplicate Files By Folder") ? 2 : 1;
        r.folder = outline && outline->Row() > 0 ? outline->TextMatrix(outline->Row(), col) : QString();
    } else if (c.folder == kStatus) {
        // The folder the grid lists: the tree's pick, at first the status line's folder.
        r.folder = selectedNodePath.isEmpty() ? QlblProgramStatus->Caption().trimmed() : selectedNodePath;
    } else {
        r.folder = cell(c.folder);
    }
    r.fullName = joinName(r.folder, r.name);
    // With folder "/d/a.zip" and name "x.txt   [docs/sub]", inner becomes "docs/sub/" and s
    // "x.txt", so fullName is "/d/a.zip\docs/sub/x.txt". r.name keeps its bracket text, as only
    // the copy s is cut.
    if (c.zippedColumn8 && cell(8) == QLatin1String("ZIPPED")) {
        // "x.txt   [docs/sub]" under the archive's outline row.
        QString s = r.name;
        QString inner;
        if (const int p = s.indexOf(QLatin1String(" [")); p >= 0) {
            inner = s.mid(p + 2).remove(QLatin1Char(']'));
            s = s.left(p).trimmed();
        }
        if (!inner.isEmpty()) inner += QLatin1Char('/');
        // Adds the member separator unless the folder already ends in it, so it stands there once.
        const QString archive = r.folder.endsWith(QLatin1Char('\\')) ? r.folder : r.folder + QLatin1Char('\\');
        r.fullName = archive + inner + s;
        r.member = true;
    } else if (c.zipColumn10 && g && g->Cols() == 11) {
        const QString z = cell(10).trimmed();
        bool member = false;
        if (!z.isEmpty()) {
            // A flag that can't be read as a Boolean makes the row an ordinary file; the error
            // does not leave this method.
            if (const auto e = AppError::capture([&] { member = VbConvert::CBool(z); }); e) member = false;
        }
        if (member) {
            r.fullName = memberRebuild(r.fullName, r.name);
            r.member = true;
        }
    }
    return r;
}

// Checks for the list before anything is entered, so without one no request goes in and the main
// window is not told. The list is saved before the main window is called, so its updates run after
// the new entries are stored. Empty requests without save just notify the main window.
void frmGeneric::sendRequests(const std::vector<Request>& requests, bool save) {
    cZappedFiles* list = cZappedFiles::current();
    if (!list) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("cZappedFiles"));
    for (const Request& r : requests) list->zapFile(r.fullName, r.reason, r.type);
    if (save) list->persistZappedFiles();
    if (FormHost* main = FormHost::main()) {
        main->handBackByName(QStringLiteral("updateApplied"));
        main->handBackByName(QStringLiteral("specialGridUpdate"));
    }
}

// Columns 1 and 2 hold the member's name and its folder inside the archive; a member at the top
// level has an empty folder and is named by its name alone. The result stays in the shared zip
// helper for the next extract or delete.
void frmGeneric::setZipFileSpec(int row) {
    GridView* g = Grid(0);
    const QString folder = g->TextMatrix(row, 2);
    const QString name = g->TextMatrix(row, 1);
    if (cZipWork* zip = ProcessContext::zipWork()) zip->FileSpec(folder.isEmpty() ? name : stamAddBackslash(folder) + name);
}

// "Delete Selected File": the current file, or in a folder view each selected row's file.
void frmGeneric::deleteSelectedFile(Dispatch& d) {
    const bool folderView = Tag() == QLatin1String("Folder View of Selected Files");
    std::vector<Request> requests;
    GridView* g = Grid(0);
    for (int row : selectedRows(*g)) {
        d.p.step([&] {
            if (folderView) {
                const RowRecord r = rowRecord(row);
                requests.push_back({r.fullName, QStringLiteral(" File Delete"), r.member ? QStringLiteral("ZIPPED") : QString()});
                return;
            }
            // Brings frmCurrentFile up to date, as the request of an ordinary file is built from
            // it.
            setCurrentFile();
            // A member is marked itself, never its copy in the work area.
            const RowRecord r = g->Row() > 0 ? rowRecord(g->Row()) : RowRecord{};
            if (r.member) requests.push_back({r.fullName, QStringLiteral(" File Delete"), QStringLiteral("ZIPPED")});
            else requests.push_back({frmCurrentFile, QStringLiteral(" File Delete"), QString()});
        });
    }
    sendRequests(requests, true);
    // The sets look for deleted entries only after the requests are in the list, and before the
    // file grid is refilled from them. A window may hold either set or none.
    for (const char* held : {"passedDuplicates", "treeViewClass"})
        if (const auto set = std::dynamic_pointer_cast<cFindFiles>(childObject(held))) set->checkForDeleted();
    if (childObject("treeViewClass"))
        if (GridView* outline = Grid.at(1)) rebuildRightSide(outline->Row());
}

// Takes all rows of the list, whatever is selected. The names are gathered in full before the
// first one is entered, so an error while reading a row leaves the pending list as it was.
void frmGeneric::sendFilesToPending(Dispatch& d) {
    d.p.location(3);
    std::vector<Request> requests;
    GridView* g = Grid(0);
    for (int row = 1; row < g->Rows(); ++row)
        requests.push_back({rowRecord(row).fullName, QStringLiteral("Explorer: Delete All Folder Files"), QString()});
    cZappedFiles* list = cZappedFiles::current();
    if (!list) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("cZappedFiles"));
    for (const Request& r : requests) list->zapFile(r.fullName, r.reason, r.type);
    list->persistZappedFiles();
    d.p.location(4);
    // The entries are already in the list and saved; this call is just for the main window's
    // updates.
    sendRequests({}, false);
    // Started last: what the timer triggers runs from the event loop, after this method has
    // returned.
    QUnloadTimer->start();
}

// Adds up the size cells in column 5, blank ones left out, and passes the file count and the total
// to the main window by method name.
void frmGeneric::deleteFolderStructure() {
    GridView* g = Grid(0);
    qint64 total = 0;
    for (int row = 1; row < g->Rows(); ++row) {
        const QString cell = g->TextMatrix(row, 5).trimmed();
        if (!cell.isEmpty()) total += static_cast<qint64>(VbConvert::CCur(cell));
    }
    // Without an explorer pane nothing happens: the pane asks and deletes.
    if (QObject* main = dynamic_cast<QObject*>(FormHost::main()))
        callByNameWith(main, "ExplorerFolderDelete", static_cast<qint32>(std::max(0, g->Rows() - 1)), total);
    QUnloadTimer->start();
}

void frmGeneric::deleteFolderStructureRecycle() {
    // In the zip viewer the command does nothing and the window stays open.
    if (Tag() == QLatin1String("Zip File Viewer")) return;
    if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("shellFolderDelete"));
    QUnloadTimer->start();
}

// Requests every row of the list, selected or not, under a reason text that depends on the mode.
void frmGeneric::deleteAllFiles(Dispatch& d) {
    const QString reason = Tag() == QLatin1String("Older Files that will be Deleted") ? QStringLiteral("Duplicate: Delete Older Files")
                                                                                      : QStringLiteral("Duplicate: Drive Delete");
    GridView* g = Grid(0);
    std::vector<Request> requests;
    {
        ScreenPointer::set(ScreenPointer::Shape::Hourglass);
        // The two guards end with this block, so windows and grid are back before the pointer
        // changes and the unload timer starts.
        Disabled off{this, mainWidget()};
        NoRedraw quiet(*g);
        const int rows = g->Rows() - 1;
        for (int i = 1; i <= rows; ++i) {
            // The status line moves on at rows 100, 200 and so on; a list of fewer than 100 files
            // shows no progress.
            if (i % 100 == 0)
                QlblProgramStatus->Caption(QStringLiteral("Processing Deletes: ") + Format::thousands(i) + QStringLiteral(" of ") +
                                           Format::thousands(rows));
            // Each row has a step of its own, and a row whose reading fails adds no request.
            d.p.step([&] {
                const RowRecord r = rowRecord(i);
                requests.push_back({r.fullName, reason, r.member ? QStringLiteral("ZIPPED") : QString()});
            });
        }
        sendRequests(requests, true);
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
    QUnloadTimer->start();
}

// Works from the ticked folders of the outline, not from the rows of the file grid. Without an
// outline or a set the requests stay empty, but the list is still saved and the main window told.
void frmGeneric::deleteFilesInSelectedFolders(Dispatch& d) {
    GridView* folders = Grid.at(1);
    const std::shared_ptr<cFindFiles> set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"));
    std::vector<Request> requests;
    if (folders && set) {
        for (int row = 1; row < folders->Rows(); ++row) {
            d.p.step([&] {
                const QString tick = folders->TextMatrix(row, 0).trimmed();
                // A blank tick cell counts as not ticked and is sorted out before CBool.
                if (tick.isEmpty() || !VbConvert::CBool(tick)) return;
                // The row's entries, each followed by "|".
                for (const QString& piece : folders->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                    // A cell "12|15|" gives the entries 12 and 15; the empty piece after the last
                    // "|" is dropped. The pointer must stand on the entry before its kind and name
                    // are read.
                    set->filePointer(VbConvert::CLng(piece));
                    const QString type = set->isZipContent() ? QStringLiteral("Z") : set->isCabContent() ? QStringLiteral("C") : QString();
                    requests.push_back({set->completeFileName(), QStringLiteral("Duplicate: Folder Delete"), type});
                }
            });
        }
    }
    sendRequests(requests, true);
    QUnloadTimer->start();
}

// "Delete Selected File(s)": the selected rows, by the window's display mode.
void frmGeneric::deleteSelectedRows(Dispatch& d) {
    const QString mode = Tag();
    GridView* g = Grid(0);
    const std::vector<int> rows = selectedRows(*g);
    std::vector<Request> requests;
    // Runs a mode's work once for each selected row, each in its own step, over the row numbers
    // copied at the start.
    auto each = [&](const std::function<void(int)>& fn) {
        for (int row : rows) d.p.step([&] { fn(row); });
    };
    if (mode == QLatin1String("Compare")) {
        each([&](int row) {
            const RowRecord r = rowRecord(row);
            const QString folder = stamFolderPart(r.fullName);
            // Such a file is a copy extracted for the comparison. A request for it would mark the
            // copy and not the member in its archive, so the row gets a message and no request,
            // and the loop goes on.
            if (folder.contains(QLatin1String("/ZipWorkArea/"))) {
                DialogService::instance().msgBox(
                    QStringLiteral("File: ") + folder + QStringLiteral(" is a zip file.  You cannot use this form to place the file ") +
                        g->TextMatrix(row, 3) +
                        QStringLiteral(" on to the Pending Deletes List.  Please use the underlying form which was used to generate "
                                       "the Compared Files List to Select embedded Zip Files for Deletion."),
                    Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
                return;
            }
            requests.push_back({r.fullName, mode, QString()});
        });
    } else if (mode == QLatin1String("Zip File Viewer")) {
        cZipWork* zip = ProcessContext::zipWork();
        if (!zip) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("cZipWork"));
        const QString archive = stamAddBackslash(assignedPath) + assignedFile;
        const QFileInfo facts(archive);
        // Asked once for the whole loop, as the archive is the same for each row.
        const bool regular = facts.isFile() && !facts.isSymLink();
        each([&](int row) {
            // Archive and member are set again for each row because the zip helper is shared. The
            // member is set before the check below, as the message names it.
            zip->ZIPFile(archive);
            setZipFileSpec(row);
            // Only the archive itself is rewritten, never a file a link leads to.
            if (!regular) {
                const QString crlf2 = QStringLiteral("\r\n\r\n");
                DialogService::instance().msgBox(QStringLiteral("Error in processing Zip File: ") + archive + crlf2 +
                                                     QStringLiteral("Error: The archive is not a regular file") + crlf2 +
                                                     QStringLiteral("Specific Zipped Content: ") + zip->FileSpec() + crlf2 +
                                                     QStringLiteral("This file will be skipped"),
                                                 Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
                return;
            }
            // A removed member no longer shows.
            if (zip->deleteItemInZip()) g->RowHidden(row, true);
        });
        if (FormHost* main = FormHost::main()) main->handBackByName(QStringLiteral("updateApplied"));
        // Leaves before sendRequests: the members are already out of the archive, so there is
        // nothing to enter in the list.
        return;
    } else {
        // Declared outside the condition so that the guards last for the whole loop. They end with
        // this branch, before the requests are sent.
        std::unique_ptr<Disabled> off;
        std::unique_ptr<NoRedraw> quiet;
        const bool older = mode == QLatin1String("Older Files that will be Deleted");
        if (older || mode == QLatin1String("Combined List of Duplicate Sets")) {
            quiet = std::make_unique<NoRedraw>(*g);
            off = std::make_unique<Disabled>(std::initializer_list<QWidget*>{this});
        }
        each([&](int row) {
            const RowRecord r = rowRecord(row);
            requests.push_back({r.fullName, mode, r.member ? QStringLiteral("ZIPPED") : QString()});
            // Only this mode hides its rows at once; the combined list keeps them in view.
            if (older) g->RowHidden(row, true);
        });
    }
    sendRequests(requests, true);
    // Refreshing comes after sending, so that the lists are refilled with the requests already
    // entered.
    if (mode == QLatin1String("Files in Selected Special Folder")) {
        listSpecialFolder();
        // Old and new position are the same on purpose: the call just resolves the current file
        // and the menus again for the refilled list.
        Grid_AfterSelChange(0, g->Row(), g->Col(), g->Row(), g->Col());
    } else if (mode == QLatin1String("Folder View of Selected Files")) {
        // The set is marked first, so the refilled rows show "Deleted: ".
        if (const auto set = std::dynamic_pointer_cast<cFindFiles>(childObject("treeViewClass"))) set->checkForDeleted();
        // Index 1 stands for the outline, so this refills the file grid for the folder that is
        // already picked.
        if (GridView* outline = Grid.at(1)) Grid_AfterSelChange(1, outline->Row(), outline->Col(), outline->Row(), outline->Col());
    }
}
