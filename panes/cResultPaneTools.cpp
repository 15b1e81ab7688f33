/*
 * Carries out the pane's larger commands: listing files for deletion, bulk rename and move or
 * copy, comparing, exporting, renaming, unzipping, the folder tree and the last search's criteria.
 * Commands that work on files turn a grid row into an engine entry through useRow, and the
 * engine's name and type calls that follow speak of that row until useRow moves it again. Loops
 * pass over rows for which useRow gives a negative number. Tool windows are made by makeTool or
 * the shared functions, and those the pane must find again are held in its slots. Where a command
 * returns bool, false means that something it needs could not be had, while a declined or empty
 * request mostly counts as handled.
 */
#include "panes/cResultPane.h"
#include "ui/Forms.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "core/cSplitFileName.h"
#include "files/cZappedFiles.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/viewers/cSharedFunctions.h"
#include "ui/tools/frmTools.h"
#include "files/ExportObject.h"
#include "ui/controls/GridExportSource.h"
#include "core/AppState.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"

// Names the entry the list currently stands on. A plain file gives its complete name. An archive
// member gives its folder followed by its path in the archive, so folder "D:/a.zip\" and member
// "docs/x.txt" become "D:/a.zip\docs/x.txt".
QString cResultPane::pendingName(cFindFiles& list) {
    if (!list.isZipContent() && !list.isCabContent()) return list.completeFileName();
    // A member's folder is its archive, which already ends in the member separator "\", and its
    // name there is its path inside the archive (an entry without one: its name).
    QString folder = list.FilePath();
    // A slash is added only if the folder ends in neither kind of separator, so the separator it
    // already carries is kept and never doubled.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
    const QString member = list.compressedFullName();
    return member.isEmpty() ? list.completeFileName() : folder + member;
}

// Works by marking: each usable row is offered to the pending list, the entries it takes are
// flagged in the engine, and the list is persisted once after the loop instead of once per file.
void cResultPane::processDeleteFiles() {
    Proc p(trace(QStringLiteral("processDeleteFiles")));
    if (!m_grid || !m_engine) return;
    FormHost* h = host();
    auto status = [&](const QString& text) {
        if (h) h->status(text);
    };
    p.step(1, [&] {
        if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(1);
    });
    // The list comes from a static accessor, not from the pane. Without one the command ends here,
    // before the selection is read or any entry is flagged.
    cZappedFiles* pending = cZappedFiles::current();
    if (!pending) return;
    const int n = m_grid->SelectedRows();
    // The selection is read once: the marks change what rows show while the loop runs.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows.push_back(m_grid->SelectedRow(i));
    // Runs before the loop, so whatever it does to the rows decides what gets marked. The status
    // text still uses n, the size of the selection as it was read.
    keepBack(rows);
    const QString sending = QStringLiteral("Sending ") + QString::number(n) + QStringLiteral(" to Pending Deletes List");
    status(sending);
    int count = 0;
    int flagged = 0;
    p.step(3, [&] {
        for (int row : rows) {
            // Puts the engine on this row; the type tests, the name and the deleted flag below all
            // depend on it. A row without an entry counts in neither total.
            if (useRow(row) < 0) continue;
            const bool zip = m_engine->isZipContent();
            const bool cab = m_engine->isCabContent();
            // "Z" goes with a zip member, "C" with a cabinet member and an empty flag with a plain
            // file. Zip is tested first and wins if both answer true.
            const QString flag = zip ? QStringLiteral("Z") : cab ? QStringLiteral("C") : QString();
            bool listed = false;
            if (zip || cab) {
                listed = pending->markFile(pendingName(*m_engine), deleteReason(), flag);
            } else {
                // The stored bytes: a name that is not valid text still names its file.
                listed = pending->markFile(m_engine->completeFileNameBytes(), deleteReason(), flag);
            }
            // Only what the list took is shown deleted and counted.
            if (listed) {
                m_engine->fileDeleted(true);
                ++flagged;
            }
            // count rises for each usable row, taken or not, so the progress text keeps moving
            // through refused files, while flagged holds only the accepted ones. With 250 usable
            // rows the text changes at 100 and at 200.
            if (++count % 100 == 0)
                status(sending + QStringLiteral(" - [ ") + Format::thousands(count) + QStringLiteral(" ]"));
        }
    });
    p.step(4, [&] { pending->persistZappedFiles(); });
    filesMarked();
    p.step(5, [&] { status(QString::number(flagged) + QLatin1Char(' ') + StringTable::text(336)); });
    p.step(6, [&] {
        // The deleted flags were set in the engine, not in the cells, so the grid has to be
        // repainted before its rows can show them.
        if (m_grid) m_grid->viewport()->update();
    });
}


namespace cResultPaneToolsDetail {
// Casts across from the host interface to the widget side of the same object. A null host, or a
// host that is no widget, gives null, and the window is then opened without an owner.
QWidget* ownerWindow(FormHost* h) { return dynamic_cast<QWidget*>(h); }

void infoBox(const QString& text) {
    DialogService::instance().msgBox(text, Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}
}
using namespace cResultPaneToolsDetail;

// Copies the selection out of the grid, so a caller can loop over it while its own work changes
// the grid. Without a grid the result is empty.
std::vector<int> cResultPane::selectedRows() const {
    std::vector<int> rows;
    if (!m_grid) return rows;
    const int n = m_grid->SelectedRows();
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows.push_back(m_grid->SelectedRow(i));
    return rows;
}

// Bulk rename and move/copy/archive: the selected files, zip members left out, go to the main
// window's selected-files list and the tool's window, shown modally.
bool cResultPane::runSelectedFilesTool(const QString& preparing, const QString& windowClass, const QString& tag,
                                       const QString& designKind, int height, Window w, bool opensEmpty) {
    FormHost* h = host();
    PaneServices* s = services();
    // Tested before the hourglass is set, so this early return has no pointer or status text to
    // restore.
    if (!m_engine || !m_grid || !s) return false;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (h) h->status(preparing);
    const std::vector<int> rows = selectedRows();
    // Announces the whole selection before zip members are filtered out, so the number is an upper
    // bound: 5 selected rows with 2 zip members announce 5 and add 3.
    s->dimSelectedFiles(static_cast<qint32>(rows.size()));
    bool skipped = false;
    int counted = 0;
    for (int row : rows) {
        const qint32 entry = useRow(row);
        if (entry < 0) continue;
        // Only zip content is left out here. The flag gathers the skipped rows into one message
        // after the loop, however many there were.
        if (m_engine->isZipContent()) {
            skipped = true;
            continue;
        }
        s->addSelectedFiles(m_engine->currentFile(className() + tag), entry);
        ++counted;
    }
    bool available = true;
    if (skipped) infoBox(StringTable::text(503));
    // With nothing added, the window opens only if the caller allows an empty one. The message
    // counts as an answer to the command, so the method still returns true; only a tool that
    // cannot be made gives false.
    if (counted == 0 && !opensEmpty) {
        infoBox(StringTable::text(504));
    } else if (std::shared_ptr<PaneTool> tool = makeTool(windowClass)) {
        // The tool goes into its slot and is fully prepared before Show. Being modal, Show returns
        // only when the window is closed, so the status and the pointer below are reset after
        // that.
        slot(w) = tool;
        tool->Tag(tag);
        tool->DesignForm(designKind);
        // Measured in twips, with 1000 left free on either side: a screen 28800 wide gives a
        // window 26800 wide starting at 1000.
        tool->Move(1000, 1500, screenWidthTwips() - 2000, height);
        toolPrepared(windowClass, *tool);
        tool->Show(true, ownerWindow(h));
    } else {
        available = false;
    }
    if (h) h->status(QString());
    ScreenPointer::set(ScreenPointer::Shape::Default);
    return available;
}

bool cResultPane::processBulkRename() {
    return runSelectedFilesTool(QStringLiteral("Preparing Bulk Renaming Tool"), QStringLiteral("frmRename"),
                                QStringLiteral("Bulk Rename"), QString(), 9000, Window::BulkRename);
}

// The pane itself decides, through moveCopyOpensEmpty(), whether this window may open with no
// files in its list.
bool cResultPane::processMoveCopyArchive() {
    return runSelectedFilesTool(QStringLiteral("Preparing Move, Copy, Archive Tool"), QStringLiteral("frmMoveCopy"),
                                QStringLiteral("MoveCopy"), QStringLiteral("MoveCopy"), 7000, Window::MoveCopy,
                                moveCopyOpensEmpty());
}

// Gives one name per usable selected row and then an empty closing entry, so two files make a list
// of three. Zip members are unzipped first and listed by the name the unzipping returns.
QStringList cResultPane::compareList() {
    QStringList names;
    if (!m_engine || !m_grid) return names;
    // The heading of column 2 tells whether this grid has the archive layout. It is the same for
    // all rows, so it is read once before the loop.
    const bool archiveLayout = m_grid->TextMatrix(0, 2) == QLatin1String("Compressed");
    for (int row : selectedRows()) {
        // Folder and name from the entry: a cell's "Deleted: ", "Moved: " or "Renamed to: " names no file.
        if (useRow(row) < 0) continue;
        QString full = m_engine->completeFileName();
        if (archiveLayout && m_engine->isZipContent()) {
            // The archive, the work area, the target folder, the member and the overwrite option
            // are all set before unzipFileSpec uses them. Without a zip worker the entry keeps its
            // complete name.
            if (cZipWork* zip = ProcessContext::zipWork()) {
                zip->fileToUnzip(m_engine->holdingArchive());
                zip->strZipWorkArea(m_engine->zipFileHolder());
                zip->unZipToWhere(AppState::workspaceFolder + zip->strZipWorkArea());
                zip->FileSpec(m_engine->compressedFullName());
                zip->overWriteOption(true);
                full = zip->unzipFileSpec();
            }
        }
        names << full;
    }
    names << QString();
    return names;
}

// Tests the selected rows before compareList runs, so a single selected zip member is not unzipped
// for nothing. Rows without an entry are still dropped later, which can leave fewer than two
// files.
QStringList cResultPane::compareNames() { return selectedRows().size() < 2 ? QStringList() : compareList(); }

// Returns false only when the comparison could not be opened. A refusal by the user, too few files
// or a failed step all return true.
bool cResultPane::processCompareFilesByBit() {
    const QString t = trace(QStringLiteral("processCompareFilesByBit"));
    // Ignore ends the command: no comparison is started.
    ErrorPreset preset = ErrorPreset::standard();
    preset.ignoreLeaves = true;
    Proc p(t, preset);
    if (!m_grid) return true;
    const int n = m_grid->SelectedRows();
    const QString title = QString::fromLatin1(AppState::appTitle);
    // From 50 to 1000 rows the user is asked first: 49 rows go straight on, and 1001 fall to the
    // test below.
    if (n >= 50 && n <= 1000 &&
        DialogService::instance().msgBox(StringTable::text(468), Vb::vbQuestion | Vb::vbYesNo, title) == Vb::vbNo)
        return true;
    if (n > 1000) {
        DialogService::instance().msgBox(StringTable::text(469), Vb::vbExclamation | Vb::vbOKOnly, title);
        // The message past 1000 rows has only an OK button, so the pane decides here whether such
        // a comparison may go on.
        if (!comparesPastLimit()) return true;
    }
    QStringList names;
    if (!p.step(6, [&] { names = compareNames(); })) return true;
    // Two files and the empty closing entry make three. If one of two selected rows had no entry,
    // the size is 2 and there is nothing to compare.
    if (names.size() < 3) return true;
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    std::shared_ptr<PaneTool> compare = shared ? shared->sharedFilesByBit(names, t, ownerWindow(host())) : nullptr;
    if (!compare) return false;
    // The slot changes only once a new comparison exists, so a failed attempt leaves the earlier
    // one held.
    slot(Owned::Compare) = std::move(compare);
    return true;
}

// Called by processExport after the grid is bound to the exporter, because that binding rebuilds
// the field markers.
void cResultPane::exportColumns(ExportObject& exporter) const {
    exporter.exportFilePath(0);
    exporter.fileName(1);
}

frmTools* cResultPane::exportWindow() const { return m_exportWindow.data(); }

bool cResultPane::processExport() {
    FormHost* h = host();
    PaneServices* s = services();
    std::shared_ptr<ExportObject> exporter = s ? s->makeExport() : nullptr;
    // The grid the pane answers for: on two-grid panes the one the grid chooser named.
    GridView* bound = exportGrid();
    // Tested before the container is disabled, so a failure leaves the pane usable.
    if (!exporter || !bound) return false;
    if (m_container) m_container->setEnabled(false);
    auto* dialog = new frmTools;
    m_exportWindow = dialog;
    // This pane's export object: the only one its own kill members and clearing release.
    m_export = exporter;
    exporter->regClass(QStringLiteral("cExport"), className());
    // The grid first: binding it rebuilds the field markers the explorer's folder sets after it.
    exporter->dataGrid(std::make_shared<GridExportSource>(bound));
    exportColumns(*exporter);
    dialog->Tag(QStringLiteral("Export"));
    const QPoint place = exportDialogPlace();
    Forms::Move(dialog, place.x(), place.y(), 7500, 8000);
    dialog->exportFrom = exportTitle();
    dialog->exportSelectionSet = exportSelectionSet();
    // One selected row is treated like none: 0 or 1 gives "Exporting: ALL", and 12 gives
    // "Exporting: 12 Items".
    const int selected = bound->SelectedRows();
    dialog->exportSelection = selected <= 1 ? QStringLiteral("Exporting: ALL")
                                            : QStringLiteral("Exporting: ") + Format::thousands(selected) + QStringLiteral(" Items");
    dialog->exportObject(exporter);
    dialog->DesignForm(QStringLiteral("Export"));
    dialog->Show(ownerWindow(h));
    if (m_container) m_container->setEnabled(true);
    return true;
}

// Works on the grid's current row, not on the whole selection, and holds the window in a member
// while the shared rename runs.
void cResultPane::processRenameFile() {
    if (!m_engine || !m_grid) return;
    const qint32 entry = useRow(m_grid->Row());
    if (entry < 0) return;
    const QString full = m_engine->completeFileName();
    m_renameWindow = new frmTools;
    m_renameWindow->Tag(QStringLiteral("RENAME"));
    if (QWidget* owner = ownerWindow(host())) m_renameWindow->myDaddy(owner);
    if (cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr)
        shared->sharedRenameFile(entry, full, m_renameWindow, trace(QStringLiteral("processRenameFile")));
    // The pointer is tested again because the window may have gone during the call. deleteLater
    // puts the deletion off until control is back in the event loop, so the window is not
    // destroyed under a handler of its own.
    if (m_renameWindow) m_renameWindow->deleteLater();
    m_renameWindow = nullptr;
    // The pane's grid may have gone while the box was open.
    if (m_grid) m_grid->viewport()->update();
}

bool cResultPane::processUnzipFile() {
    if (!m_engine || !m_grid) return true;
    useRow(m_grid->Row());
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    std::shared_ptr<PaneTool> target = makeTool(QStringLiteral("frmMoveCopy"));
    if (!target || !shared) return false;
    slot(Window::UnzipTarget) = target;
    QString folder = m_engine->FilePath();
    QString name = m_engine->fileName();
    // A zip member is split at the last slash of its selected file, and the slash stays with the
    // folder: "C:/work/x.txt" gives "C:/work/" and "x.txt". Without a slash the index is -1, so
    // the folder is empty and the name is the whole string.
    if (m_engine->isZipContent()) {
        const QString copy = m_engine->currentlySelectedFile();
        const qsizetype slash = copy.lastIndexOf(QLatin1Char('/'));
        folder = copy.left(slash + 1);
        name = copy.mid(slash + 1);
    }
    shared->sharedProcessUnzipFile(folder, name, slot(Window::UnzipTarget), trace(QStringLiteral("processUnzipFile")),
                                   ownerWindow(host()));
    return true;
}

bool cResultPane::viewFilesByFolder() {
    const QString t = trace(QStringLiteral("viewFilesByFolder"));
    Proc p(t);
    FormHost* h = host();
    if (!m_engine || !m_grid) return true;
    // Closed before the new list is built: its closing releases the list it showed.
    if (replacesFolderView()) closeWindow(Window::FileTree);
    if (m_treeList) clearObj(m_treeList, t + QStringLiteral("m.cFindFilesTree"));
    std::vector<int> rows = selectedRows();
    // Fewer than two selected rows stands for the whole grid. Row 0 holds the headings, so a grid
    // of 4 rows gives rows 1, 2 and 3.
    if (rows.size() < 2) {
        rows.clear();
        for (int r = 1; r < m_grid->Rows(); ++r) rows.push_back(r);
    }
    p.step(2, [&] {
        m_treeList = cFindFiles::create();
        m_treeList->regClass(QStringLiteral("cFindFilesTree"), className());
        m_treeList->objectName(QLatin1Char('[') + className() + QStringLiteral(":cFindFilesTree]"));
        m_treeList->createSubSet();
        m_treeList->createFolderDict(t);
    });
    p.step(4, [&] {
        qint32 counter = 0;
        for (int row : rows) {
            if (useRow(row) < 0) continue;
            // The target position is set before the file is passed, and the counter moves only for
            // rows with an entry, so the list has no gaps: if the second of three rows has none,
            // the other two fill positions 0 and 1.
            m_treeList->filePointer(counter);
            m_treeList->passFile(m_engine->currentFile(t));
            ++counter;
        }
        // Takes the last index in use, not the number of files: three files pass 2, and none pass
        // -1. The folder dictionary is converted only after all files are in.
        m_treeList->redimArray(counter - 1);
        m_treeList->convertFolderDict();
    });
    // The tree window.
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    if (h) h->status(QStringLiteral("Preparing Tree View of Files"));
    std::shared_ptr<PaneTool> tree = makeTool(QStringLiteral("frmGeneric"));
    if (!tree) {
        if (h) h->status(QString());
        return false;
    }
    // An earlier tree window still held stays open, forgotten.
    slot(Window::FileTree) = tree;
    const QString kind = QStringLiteral("Folder View of Selected Files");
    tree->Tag(kind);
    tree->Caption(kind);
    tree->AllowMassDelete(false);
    tree->DesignForm(kind);
    const int width = screenWidthTwips() - 1000;
    // Centres the window in the host: a host 30000 twips wide and a window of 27800 give a left
    // edge of 1100. Without a host it opens at 0, 0.
    tree->Move(h ? (h->ScaleWidth() - width) / 2 : 0, h ? (h->ScaleHeight() - 9000) / 2 : 0, width, 9000);
    // The list must be handed over before loadTreeView, which fills the window.
    tree->treeViewClass(m_treeList);
    tree->loadTreeView();
    ScreenPointer::set(ScreenPointer::Shape::Default);
    // Shown with false and no owner, unlike the modal bulk tools, so the command ends while the
    // window stays open.
    tree->Show(false, nullptr);
    if (h) h->status(QString());
    return true;
}

// Shows a fixed file from the application's own folders, so no grid row is needed. It uses the
// same text viewer slot as processTextItemClick, and a viewer made earlier by either command
// serves both.
bool cResultPane::processSearchCriteria() {
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    PaneTool* v = keptViewer(Owned::Text, QStringLiteral("cTextViewer"), ownerWindow(host()));
    if (!v) return false;
    if (!shared) return false;
    shared->sharedTextItemClick(AppState::sub(QStringLiteral("Searches/LastSearch.txt")), m_icons[0],
                                QStringLiteral("SEARCHCRITERIA"), *v, false);
    return true;
}
