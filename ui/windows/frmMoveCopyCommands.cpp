/*
 * Carries each button click of the dialog through to the file work behind it, choosing the route
 * by the window's Tag. Copies and moves build an engine from the controls and run it at once;
 * archives and backups first wait in a message-pumping loop, and the answer arrives as a second
 * click handled inside that loop. Unzips go to the shared zip object and use no engine. While a
 * command is on the stack, m_engine, the process-wide run reference and local shared pointers all
 * hold the engine, so that a close can still reach and cancel it. After the work the target is
 * listed again and its grid takes over the panel.
 */
#include "ui/windows/frmMoveCopy.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "files/cFileMoveCopyArchive.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "ui/controls/ZipMemberGrid.h"
#include "ui/generic/frmGeneric.h"
#include "ui/generic/setFolderView.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <sys/stat.h>

namespace frmMoveCopyCommandParts {
// Must stay equal to the text closeEvent compares the Tag with, or the owner's killUnzipTarget is
// not called.
const QString kMcUnzipKind = QStringLiteral("Select Target Folder for Unzip Operation");
const QString kMcTwoBreaks = QStringLiteral("\r\n\r\n");

QString mcTitle() { return QString::fromLatin1(AppState::appTitle); }

// A typed folder name: "\" and "/" both separate levels; no NUL and no empty, "." or ".." part.
bool mcValidTypedName(const QString& typed) {
    if (typed.isEmpty() || typed.contains(QChar(0))) return false;
    // An empty part also catches a leading, doubled or trailing separator: "a//b" splits into "a",
    // "" and "b" and is refused. The limit of 255 counts encoded bytes, so a name with accented
    // letters can reach it with fewer characters.
    for (const QString& part : typed.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || PathText::encode(part).size() > 255) return false;
    return true;
}

// The engine's place in the process-wide reference for one run.
class EngineReference : public frmGeneric::MoveCopyRun {
public:
    // Shares ownership of the engine, so a caller that holds only the run reference can cancel it
    // or end its wait even after the window has dropped m_engine.
    explicit EngineReference(std::shared_ptr<cFileMoveCopyArchive> engine) : m_engine(std::move(engine)) {}
    void processCancelled(bool on) override { m_engine->processCancelled(on); }
    void processWaiting(bool on) override { m_engine->processWaiting(on); }

private:
    std::shared_ptr<cFileMoveCopyArchive> m_engine;
};
}  // namespace frmMoveCopyCommandParts
using namespace frmMoveCopyCommandParts;

void frmMoveCopy::CommandCtl_Click(int index) {
    // A command waits for answers and runs the engine, pumping messages: the window stays until
    // it returns, and the run learns of a close of the window, its pane or the program.
    WorkGuard work(this);
    Proc p(trace(QStringLiteral("CommandCtl_Click")) + QString::number(index));
    // Disabled before any work, because the commands pump messages and a second click could
    // otherwise start the same one again. The paths that leave the button usable, such as a
    // refused root target or createFolder, enable it themselves.
    CommandCtl[index]->setEnabled(false);
    if (m_tag == kMcUnzipKind) {
        unzipCommand(index);
        return;
    }
    if (m_tag != QLatin1String("MoveCopy") && m_tag != QLatin1String("Move Pending") && m_tag != QLatin1String("Archive Pending") &&
        m_tag != QLatin1String("Backup")) {
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + p.name() + QStringLiteral("Index=") + QString::number(index), Vb::vbOKOnly);
        return;
    }
    switch (index) {
    case 0: processCommand(); break;
    case 1:
        // m_busy is set only while the engine runs. During the wait for an archive name it is
        // still false, so the click merely starts the timer and closeEvent cancels the engine.
        // m_raisedCancel makes the destructor lower the main window's flag again.
        if (m_busy) {
            if (m_engine) m_engine->stopWork();
            globalCancel(true);
            m_raisedCancel = true;
        }
        // The window closes from the timer's tick, 100 ms later, and not from inside this click.
        QUnloadTimer->start();
        break;
    case 2: createFolder(); break;
    case 3: {
        // The answers are Opt 4 to 9, so 0 can stand for "nothing chosen".
        int chosen = 0;
        for (int i = 4; i <= 9; ++i)
            if (Opt[i]->isChecked()) chosen = i;
        if (chosen == 0) {
            DialogService::instance().msgBox(QStringLiteral("Please choose from one of the available options"), Vb::vbInformation | Vb::vbOKOnly, mcTitle());
            CommandCtl[3]->setEnabled(true);
            return;
        }
        if (m_engine) {
            // All six flags are written for each answer, so nothing of an earlier one remains:
            // with Opt 7 chosen, overwrite-all becomes true and the other five false. The wait is
            // lifted last, when the whole answer is in place.
            m_engine->problemOptionByPass(chosen == 4);
            m_engine->problemOptionOverwrite(chosen == 5);
            m_engine->problemOptionByPassAll(chosen == 6);
            m_engine->problemOptionOverwriteAll(chosen == 7);
            m_engine->problemOptionRename(chosen == 8);
            m_engine->problemOptionUndo(chosen == 9);
            m_engine->processWaiting(false);
        }
        pic[4]->hide();
        // An auto-exclusive radio button refuses to be unchecked, so exclusivity is switched off
        // for a moment. The next collision then starts with no answer chosen, which the test for 0
        // above relies on.
        for (int i = 4; i <= 9; ++i) {
            Opt[i]->setAutoExclusive(false);
            Opt[i]->setChecked(false);
            Opt[i]->setAutoExclusive(true);
        }
        CommandCtl[3]->setEnabled(true);
        break;
    }
    case 4: proceed(); break;
    case 5:
        // Ends the wait in archiveRoute as a cancel; its loop sees both flags once this click has
        // returned.
        if (m_engine) {
            m_engine->processWaiting(false);
            m_engine->processCancelled(true);
        }
        pic[6]->hide();
        // One half of the unlocking after a cancelled archive. archiveRoute enables the options,
        // the tree and the grids, but the start button and Check1 0 are enabled here alone.
        for (QWidget* w : {static_cast<QWidget*>(CommandCtl[1]), static_cast<QWidget*>(Check1[1]), static_cast<QWidget*>(Check1[0]),
                           static_cast<QWidget*>(CommandCtl[0])})
            w->setEnabled(true);
        break;
    default: break;
    }
}

// Starts the operation named by the caption of the start button. Copies and moves run to their end
// inside this call; archives and backups are handed to archiveRoute.
void frmMoveCopy::processCommand() {
    const QString t = trace(QStringLiteral("CommandCtl_Click0"));
    // The root folder as target needs a confirmation whose default button is Cancel, so a stray
    // Enter does not start the run.
    if (m_selectedTargetFolder == QLatin1String("/") &&
        DialogService::instance().msgBox(QStringLiteral("You are about to perform this operation with the target set to ") + m_selectedTargetFolder +
                                             QStringLiteral(".  Please select OK to Proceed."),
                                         Vb::vbOKCancel | Vb::vbQuestion | Vb::vbDefaultButton2, mcTitle()) == Vb::vbCancel) {
        CommandCtl[0]->setEnabled(true);
        return;
    }
    // The run pumps messages, so whatever could change the target or the kind of operation is
    // locked until it is over.
    for (QWidget* w : {static_cast<QWidget*>(Check1[0]), static_cast<QWidget*>(ex), static_cast<QWidget*>(Grid[0]), static_cast<QWidget*>(Grid[1]),
                       static_cast<QWidget*>(QSplitBar), static_cast<QWidget*>(QDragLine), static_cast<QWidget*>(Opt[1]), static_cast<QWidget*>(Opt[2]),
                       static_cast<QWidget*>(Opt[3])})
        w->setEnabled(false);
    // A cancel of an earlier run must not keep this one from its result view.
    globalCancel(false);
    m_engine = std::make_shared<cFileMoveCopyArchive>();
    // Gives closeEvent and other windows a way to the engine. The local pointer below keeps it
    // alive after m_engine is reset, since pendingUpdate still reads its work list.
    frmGeneric::moveCopyRun() = std::make_shared<EngineReference>(m_engine);
    std::shared_ptr<cFileMoveCopyArchive> engine = m_engine;
    engine->regClass(QStringLiteral("cFileMCA"), m_tag);
    // Row 0 holds the headers: a grid of 4 rows means 3 files.
    engine->useCount(Grid[0]->Rows() - 1);
    engine->maintainPath(Check1[0]->isChecked());
    engine->deleteAfter(Check1[1]->isChecked());
    engine->targetFolder(m_selectedTargetFolder);
    engine->sourceFolder(m_folderMoveSource);
    // The caption is the selector, so these texts must match the ones Opt_Click writes, letter for
    // letter.
    const QString caption = CommandCtl[0]->Caption();
    if (caption == QLatin1String("Process File Copy")) {
        engine->usefunction(QStringLiteral("Copy"));
    } else if (caption == QLatin1String("Process Folder Copy")) {
        engine->folderSourceName(m_folderMoveCopySource);
        engine->usefunction(QStringLiteral("FolderCopy"));
    } else if (caption == QLatin1String("Process Move Files")) {
        engine->usefunction(QStringLiteral("Move"));
    } else if (caption == QLatin1String("Process Folder Move")) {
        engine->folderSourceName(m_folderMoveCopySource);
        // Replaces the target set above: a folder move needs the folder's own place below the
        // tree's selection, not the selection itself.
        engine->targetFolder(stamAddBackslash(ex->selectedFolder()) + m_folderMoveSource);
        engine->usefunction(QStringLiteral("FolderMove"));
    } else if (caption == QLatin1String("Process Archive Files") || caption == QLatin1String("Process Archive Folder") ||
               caption == QLatin1String("Process Backup")) {
        // Returns before the file list is loaded, because proceed loads it once the name has been
        // given. archiveRoute also drops the engine and the run reference.
        archiveRoute(caption);
        return;
    } else {
        Proc p(t);
        p.step(5, [&] { throw AppError(99999, QStringLiteral("Unexpected function requested: ") + caption, mcTitle()); });
    }
    if (mainServices().loadSelectedFiles) mainServices().loadSelectedFiles(*engine);
    runEngine();
    m_engine.reset();
    frmGeneric::moveCopyRun().reset();
    // closeEvent does not delete the window while m_busy is set, so a window closed during the run
    // is freed here, and none of its controls are touched any more.
    if (m_closing) {
        deleteLater();
        return;
    }
    // The flag was lowered before the run, so if it is up now this run was cancelled, and the
    // listing and result view are skipped.
    if (globalCancel()) return;
    listTarget();
    resultView(false, false);
    if (m_tag == QLatin1String("Move Pending") || m_tag == QLatin1String("Archive Pending")) pendingUpdate(*engine);
}

// Shows the panel for the archive name and waits for Proceed or Cancel. The Proceed click is
// handled inside pump(), so proceed() and the whole zip run have returned before the loop tests
// its condition again; only the result view and the cleanup are left to do here.
void frmMoveCopy::archiveRoute(const QString& caption) {
    const bool backup = caption == QLatin1String("Process Backup");
    m_engine->usefunction(QStringLiteral("Zip"));
    // A window narrower than the design takes the panel in from its right edge.
    moveTw(pic[6], qBound(0, pixelsToTwips(width()) - widthTw(pic[6]) - 150, 3900), 150);
    pic[6]->show();
    pic[6]->raise();
    if (backup) {
        // A backup keeps its sources. processCommand has already copied the check box to the
        // engine, so both the engine's flag and the box are cleared.
        m_engine->deleteAfter(false);
        Check1[1]->setChecked(false);
        Label[7]->Caption(QStringLiteral("Kavrix 4 - Process Zipped Backup") + kMcTwoBreaks + QStringLiteral("Target: ") + m_selectedTargetFolder +
                          kMcTwoBreaks +
                          QStringLiteral("Enter Backup File Name.  The default name is composed of the Backup Set Name (if any) plus the date and "
                                         "time formated as YYYYMMDD_HHMM."));
        TextCtl[0]->setText(m_backupName);
        // Hiding the field would not be enough: archivePassword() returns its text whether it is
        // visible or not.
        TextCtl[1]->clear();
        TextCtl[1]->hide();
        Check1[2]->setChecked(false);
        moveTw(TextCtl[0], leftTw(TextCtl[0]), topTw(TextCtl[0]), 2500);
        Check1[2]->hide();
        Label[9]->hide();
    } else {
        Label[7]->Caption(StringTable::text(162) + kMcTwoBreaks + QStringLiteral("Target: ") + m_selectedTargetFolder + kMcTwoBreaks + StringTable::text(161));
        TextCtl[1]->show();
        Label[9]->show();
    }
    // The text now names the target chosen: the rows below it follow its new bottom.
    placeArchiveNameRows();
    TextCtl[0]->setEnabled(true);
    TextCtl[0]->setFocus();
    TextCtl[0]->selectAll();
    // Tab goes name, password check box, password, Proceed, Cancel (a hidden one is passed over).
    setTabOrder(TextCtl[0], Check1[2]);
    setTabOrder(Check1[2], TextCtl[1]);
    setTabOrder(TextCtl[1], CommandCtl[4]);
    setTabOrder(CommandCtl[4], CommandCtl[5]);
    CommandCtl[4]->setEnabled(true);
    CommandCtl[5]->setEnabled(true);
    CommandCtl[1]->setEnabled(true);
    // The engine received this box's value in processCommand, so a change made now would not reach
    // the run.
    Check1[1]->setEnabled(false);
    // Messages handled during the wait can close or destroy the window, so the loop uses its own
    // engine pointer and tests the window through a QPointer.
    std::shared_ptr<cFileMoveCopyArchive> engine = m_engine;
    QPointer<frmMoveCopy> self(this);
    // Must be raised before the loop: it is the loop's condition, and pump() sleeps between passes
    // only while it is set.
    engine->processWaiting(true);
    busyPointer(true);
    // The wait ends with the user's answer, or once the window, the pane it serves or the
    // program is closing (a close may come before the wait begins). The window is not freed
    // while a pass is running, and its delete waits for the passes to end.
    while (self && engine->processWaiting() && !m_closing && !WorkGuard::stopping()) pump();
    // Closed during the wait: end quietly, whatever the cancel flag says.
    if (!self || m_closing || WorkGuard::stopping()) {
        // A window still open, as when the program is ending, is closed here and closeEvent frees
        // it. One closed during the nested run was left alive because of m_busy and is freed now;
        // a repeated deleteLater does no harm.
        if (self && !m_closing) close();
        else if (self) deleteLater();
        frmGeneric::moveCopyRun().reset();
        return;
    }
    busyPointer(false);
    // Cancel on the panel leaves the dialog open with its choices usable again. The next start
    // makes a new engine.
    if (engine->processCancelled()) {
        for (QWidget* w : {static_cast<QWidget*>(CommandCtl[1]), static_cast<QWidget*>(Check1[1]), static_cast<QWidget*>(Opt[1]),
                           static_cast<QWidget*>(Opt[2]), static_cast<QWidget*>(Opt[3]), static_cast<QWidget*>(ex), static_cast<QWidget*>(Grid[0]),
                           static_cast<QWidget*>(Grid[1]), static_cast<QWidget*>(QSplitBar), static_cast<QWidget*>(QDragLine)})
            w->setEnabled(true);
    } else {
        resultView(true, false);
    }
    m_engine.reset();
    frmGeneric::moveCopyRun().reset();
}

void frmMoveCopy::proceed() {
    if (!m_engine) return;
    // Lowered before the run, or pump() would treat every pass of it as a wait and sleep.
    m_engine->processWaiting(false);
    QlblProgramStatus->Caption(QStringLiteral("Loading Files into Process"));
    // A backup takes its full file names from column 1 of the grid, below the header row; the
    // other kinds take the main window's selection.
    if (m_tag == QLatin1String("Backup")) {
        for (int r = 1; r < Grid[0]->Rows(); ++r) {
            const QString name = Grid[0]->TextMatrix(r, 1);
            struct stat st {};
            // lstat measures a symbolic link itself and not the file it points to. A file that
            // cannot be examined is still loaded, with size -1.
            const qint64 size = ::lstat(PathText::encode(name).constData(), &st) == 0 ? st.st_size : -1;
            m_engine->loadArray(name, -1, size);
        }
    } else if (mainServices().loadSelectedFiles) {
        mainServices().loadSelectedFiles(*m_engine);
    }
    runEngine();
    // Leaves the cleanup to archiveRoute, which regains control when this click returns.
    if (m_closing || globalCancel()) return;
    listTarget();
    for (QWidget* w : {static_cast<QWidget*>(ex), static_cast<QWidget*>(Grid[0]), static_cast<QWidget*>(Grid[1]), static_cast<QWidget*>(QSplitBar),
                       static_cast<QWidget*>(QDragLine)})
        w->setEnabled(true);
}

void frmMoveCopy::createFolder() {
    const QString parent = m_selectedTargetFolder;
    QString typed = DialogService::instance().inputBox(QStringLiteral("Enter folder Name!  New folder will be sub-folder of ") + parent +
                                                           QStringLiteral(".") + kMcTwoBreaks +
                                                           QStringLiteral("Note: You can create nested folders all at once (ex: Folder1\\Folder2\\Folder3)"),
                                                       QStringLiteral("Create New Folder"));
    // Both separators become "/", so "Folder1\Folder2" is checked and created as two levels.
    typed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = stamAddBackslash(parent) + typed;
    // An empty answer counts as a cancel and is tested first, as mcValidTypedName would report it
    // as an invalid name.
    if (typed.isEmpty()) {
        DialogService::instance().msgBox(QStringLiteral("Folder Creation Cancelled"), Vb::vbOKOnly);
    } else if (!mcValidTypedName(typed)) {
        DialogService::instance().msgBox(QStringLiteral("Folder Name Invalid: ") + full, Vb::vbOKOnly);
    } else {
        FileTransfer::makeFolder(PathText::encode(full));
        // Success is judged by what is on disk afterwards, so a folder that already existed is
        // accepted and selected too.
        struct stat st {};
        if (::stat(PathText::encode(full).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // The tree is read again first, so that the new folder is there to be selected.
            ex->refresh();
            ex->selectFolder(full);
            m_selectedTargetFolder = full;
            // Passed to the owner's killMoveCopy when the window closes.
            m_changed = true;
        } else {
            DialogService::instance().msgBox(QStringLiteral("Folder Name Create Failed: ") + full, Vb::vbOKOnly);
        }
    }
    CommandCtl[2]->setEnabled(true);
}

// After a run the target's files are listed: its zip files alone while "Archive (Zip)" is chosen.
void frmMoveCopy::listTarget() {
    // setFolderView requires these two arguments; their values are not used here.
    qint64 total = 0, last = 0;
    setFolderView(m_selectedTargetFolder, Grid[1], total, last, Opt[3]->isChecked() ? QStringLiteral(".zip") : QString());
}

// Turns the dialog into a view of the finished target: the source grid and the splitter go, and
// the target grid fills the panel. An archive keeps Label 2, where summaryText writes its result.
void frmMoveCopy::resultView(bool archive, bool unzip) {
    Label[3]->hide();
    if (!archive) Label[2]->hide();
    Check1[0]->hide();
    if (archive) Check1[1]->hide();
    // More than a label: unzipCommand reports a cancelled unzip while the caption still reads
    // "Cancel Operation".
    if (unzip) CommandCtl[1]->Caption(QStringLiteral("Close"));
    Label[0]->hide();
    ex->setEnabled(true);
    Grid[0]->hide();
    QSplitBar->hide();
    QDragLine->hide();
    moveTw(pic[2], leftTw(pic[2]), topTw(pic[2]), widthTw(pic[3]));
    moveTw(Grid[1], 0, 0, widthTw(pic[3]), heightTw(pic[3]));
    Grid[1]->setEnabled(true);
}

void frmMoveCopy::pendingUpdate(const cFileMoveCopyArchive& engine) {
    // Exactly the files that left their place drop off the pending-deletes list.
    cZappedFiles* list = cZappedFiles::current();
    if (!list) return;
    QSet<QString> gone;
    // Entries the engine did not process, such as bypassed ones, stay on the list.
    for (qint32 i = 0; i < engine.useCount(); ++i) {
        const cFileMoveCopyArchive::WorkEntry& e = engine.workList()[static_cast<size_t>(i)];
        if (e.processed) gone.insert(cFileMoveCopyArchive::sourceName(e));
    }
    if (gone.isEmpty()) return;
    // path() and Name() read the record the pointer stands on, so the loop has to move it; the
    // caller's position is put back afterwards.
    const qint32 keep = list->zapPointer();
    for (qint32 i = 0; i < list->zapCount(); ++i) {
        list->zapPointer(i);
        // The pointer counts from 0 but removeFromZapped from 1, so the record at pointer 0 is
        // removed as 1. The loop does not adjust i after a removal: it relies on positions holding
        // until removePurgedItemsFromZapped runs.
        if (gone.contains(stamAddBackslash(list->path()) + list->Name())) list->removeFromZapped(i + 1);
    }
    list->zapPointer(keep);
    list->removePurgedItemsFromZapped();
    list->persistZappedFiles();
    // The pending-deletes window shows the list as it now stands.
    if (QWidget* pending = Forms::byName(QStringLiteral("frmPending")))
        if (pending->metaObject()->indexOfMethod("pendingListChanged()") >= 0) QMetaObject::invokeMethod(pending, "pendingListChanged");
}

void frmMoveCopy::Opt_Click(int index) {
    const bool pending = m_tag == QLatin1String("Move Pending") || m_tag == QLatin1String("Archive Pending");
    // Every option click sets the box back to the default of the kind: ticked for the two pending
    // kinds, clear for the others.
    Check1[1]->setChecked(pending);
    if (m_tag == kMcUnzipKind) return;
    if (m_tag != QLatin1String("MoveCopy") && !pending) return;
    if (index >= 1 && index <= 3) {
        // Opt 1 to 3 map to entries 0 to 2, so Opt 3 gives "Process Archive Files". processCommand
        // later picks the engine's function by this text.
        const char* const captions[] = {"Process File Copy", "Process Move Files", "Process Archive Files"};
        CommandCtl[0]->Caption(QLatin1String(captions[index - 1]));
        Check1[1]->setVisible(index == 3);
        Label[3]->Caption(index == 3 ? QStringLiteral("Existing Archive Files") : QStringLiteral("Existing Files"));
        qint64 total = 0, last = 0;
        setFolderView(m_selectedTargetFolder, Grid[1], total, last, index == 3 ? QStringLiteral(".zip") : QString());
    } else if (index >= 4 && index <= 9) {
        // In the order of the answer flags in CommandCtl_Click: Opt 8 takes entry 4, "Apply
        // Suffix", and sets the rename flag.
        const char* const captions[] = {"Bypass File", "Overwrite File", "Bypass All Files", "Overwrite All Files", "Apply Suffix", "Undo Operation"};
        CommandCtl[3]->Caption(QLatin1String(captions[index - 4]));
    }
}

void frmMoveCopy::Check1_Click(int index) {
    // Only the password box has an effect, and only while the name panel is showing; toggles made
    // while the form is being set up are ignored.
    if (index != 2 || !pic[6]->isVisible()) return;
    if (Check1[2]->isChecked()) {
        TextCtl[1]->show();
        TextCtl[1]->setEnabled(true);
        TextCtl[1]->setFocus();
        Label[9]->show();
    } else {
        TextCtl[1]->hide();
        Label[9]->hide();
    }
}

void frmMoveCopy::EX_OnAfterNodeSelect(const QString& path) {
    traceLine(trace(QStringLiteral("EX_OnAfterNodeSelect")));
    // Recorded before the early return, so a folder selected while the Tag is still empty becomes
    // the target although nothing is listed.
    m_selectedTargetFolder = path;
    if (m_tag.isEmpty() || Grid.size() < 2) return;
    qint64 total = 0, last = 0;
    // A "MoveCopy" window that fails this test has the archive option chosen, so the next branch
    // lists zip files alone, as it does for "Archive Pending".
    if (m_tag == kMcUnzipKind || m_tag == QLatin1String("Move Pending") || (m_tag == QLatin1String("MoveCopy") && !Opt[3]->isChecked()))
        setFolderView(path, Grid[1], total, last, QString());
    else if (m_tag == QLatin1String("Archive Pending") || m_tag == QLatin1String("MoveCopy"))
        setFolderView(path, Grid[1], total, last, QStringLiteral(".zip"));
    else if (m_tag == QLatin1String("Backup"))
        setFolderView(path, Grid[1], total, last, QString());
}

bool frmMoveCopy::loadDZipInfo() {
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return false;
    // Other kinds read whichever zip file the shared zip object is already set to.
    if (m_tag == kMcUnzipKind) zip->ZIPFile(stamAddBackslash(m_assignedPath) + m_assignedFile);
    ZipMemberGrid grid(*Grid[0]);
    return zip->loadGrid(grid);
}

void frmMoveCopy::unzipCommand(int index) {
    switch (index) {
    case 0: {
        if (m_selectedTargetFolder == QLatin1String("/") &&
            DialogService::instance().msgBox(QStringLiteral("You are about to perform this operation with the target set to ") + m_selectedTargetFolder +
                                                 QStringLiteral(".  Please select OK to Proceed."),
                                             Vb::vbOKCancel | Vb::vbQuestion | Vb::vbDefaultButton2, mcTitle()) == Vb::vbCancel) {
            CommandCtl[0]->setEnabled(true);
            return;
        }
        cZipWork* zip = ProcessContext::zipWork();
        if (!zip) return;
        QString target = m_selectedTargetFolder;
        // Unlike the engine's collisions, this one has no waiting loop: the command ends with the
        // panel showing, and the answer comes as a separate click on button 3.
        if (zip->seeIfExistingFiles(target) > 0) {
            Label[6]->Caption(QStringLiteral("One or more files within the zip already exist on the target"));
            // Centres the panel: in a window of 11250 by 7275 twips it lands at 2425, 1387.
            moveTw(pic[4], (pixelsToTwips(width()) - 6400) / 2, (pixelsToTwips(height()) - 4500) / 2, 6400, 4500);
            pic[4]->show();
            pic[4]->raise();
            return;
        }
        QlblProgramStatus->Caption(QStringLiteral("Sending Files to Pending Deletes List"));
        unzip();
        break;
    }
    case 1:
        // Once the result view has renamed the button to "Close", a click just closes the window
        // and the opener is not told of a cancel.
        if (CommandCtl[1]->Caption() == QLatin1String("Cancel Operation") && mainServices().unzipCancelled) mainServices().unzipCancelled();
        QUnloadTimer->start();
        break;
    case 2: createFolder(); break;
    case 3:
        pic[4]->hide();
        // Undo abandons the unzip but not the dialog: both buttons work again, so another target
        // can be tried.
        if (Opt[9]->isChecked()) {
            CommandCtl[3]->setEnabled(true);
            CommandCtl[0]->setEnabled(true);
            return;
        }
        unzip();
        break;
    default: {
        // The click's trace text names the index, and the message names it once more.
        DialogService::instance().msgBox(trace(QStringLiteral("CommandCtl_Click")) + QString::number(index) + QStringLiteral(" Not Programmed") +
                                             QStringLiteral("Index=") + QString::number(index),
                                         Vb::vbOKOnly);
        qint64 total = 0, last = 0;
        setFolderView(m_selectedTargetFolder, Grid[1], total, last, QString());
        Label[2]->hide();
        resultView(false, true);
        break;
    }
    }
}

void frmMoveCopy::unzip() {
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return;
    // Overwriting is off when Opt 6, bypass all, is checked, and on in every other case, also when
    // no collision panel was shown.
    zip->overWriteOption(!Opt[6]->isChecked());
    zip->loopForUnzipProcess(m_selectedTargetFolder);
    qint64 total = 0, last = 0;
    // Listed after the unzip, so the extracted files appear in the grid that the result view
    // enlarges.
    setFolderView(m_selectedTargetFolder, Grid[1], total, last, QString());
    Label[2]->hide();
    resultView(false, true);
}
