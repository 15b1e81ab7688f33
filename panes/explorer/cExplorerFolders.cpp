// The explorer's folder commands: a new folder named in place, the rename of a folder, the
// deletes (at once after OK, or to the trash after Yes), move and copy. A whole drive ("/" or a
// mount point) is refused by every one of them; nothing replaces an existing entry.
#include "panes/explorer/cExplorer.h"
#include "core/WorkGuard.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "platform/FileSystemScope.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/MountTable.h"
#include "platform/PathText.h"
#include "platform/RenameNoReplace.h"
#include "platform/Toolbox.h"
#include "platform/Trash.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "panes/explorer/ExplorerSelectedFiles.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include "ui/windows/frmMoveCopyTool.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cerrno>
#include <sys/stat.h>

namespace cExplorerFolderParts {
const QString kWholeDrive = QStringLiteral("You cannot use this function against a whole drive");

QString appTitle() { return QString::fromLatin1(AppState::appTitle); }

void information(const QString& text) { DialogService::instance().msgBox(text, Vb::vbInformation, appTitle()); }

// The result has no trailing slash except for the root: "/home/a/" gives "/home", while "/home"
// has its only slash at 0 and gives "/". A path without a slash also gives "/". Callers that
// append a name must therefore check for the slash first.
QString parentOf(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : clean.left(slash);
}

// Zero without a screen, so callers that subtract margins can get a negative width.
int explorerScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->geometry().width()) : 0;
}
}
using namespace cExplorerFolderParts;

// An empty path counts as a whole drive, so a command that reaches this test without a folder is
// refused too. Three tests follow, cheapest first: the root by name, then a file system differing
// from the parent's, then the mount table.
bool cExplorer::isWholeDrive(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (clean.isEmpty() || clean == QLatin1String("/")) return true;
    struct stat self {}, parent {};
    // lstat looks at the entry itself, so a link that points to a mount point is not taken for
    // one. A path that cannot be read is no drive; the command that asked then meets the error
    // itself.
    if (::lstat(PathText::encode(clean).constData(), &self) != 0) return false;
    if (::stat(PathText::encode(parentOf(clean)).constData(), &parent) == 0 &&
        !FileSystemScope(FileSystemScope::deviceOf(parent)).holds(self))
        return true;
    // A bind mount keeps its device: the mount table tells.
    return MountTable::driveAt(clean).has_value();
}

// With "New Folder" and "New Folder (2)" present, n runs to 3 and "New Folder (3)" is returned.
// The name is only free at the moment of the test; addNewFolder copes with one taken in between.
QString cExplorer::newFolderName(const QString& parent) {
    QString base = parent;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? QStringLiteral("New Folder") : QStringLiteral("New Folder (%1)").arg(n);
        struct stat st {};
        // lstat also sees a link whose target is gone, so such a name counts as taken. Any
        // failure, not just a missing entry, ends the search; a folder that cannot be read thus
        // yields a name at once instead of looping forever.
        if (::lstat(PathText::encode(base + name).constData(), &st) != 0) return name;
    }
}

// A "/" would let a rename land in another folder, and a NUL would cut the path short once it is
// passed on as a C string.
bool cExplorer::invalidName(const QString& name) {
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
           name.contains(QChar(0));
}

// True means refused and already told to the user, so callers simply return. Because an empty path
// is refused with the same message, callers that want silence for "no folder" test for empty
// first.
bool cExplorer::refuseWholeDrive(const QString& path) const {
    if (!isWholeDrive(path)) return false;
    information(kWholeDrive);
    return true;
}

// ---- new folder and rename ----

void cExplorer::addNewFolder() {
    if (!m_tree) return;
    const QString parent = m_tree->selectedFolder().isEmpty() ? m_currentFolderPath : m_tree->selectedFolder();
    if (parent.isEmpty()) return;
    QString base = parent;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    // mkdir never replaces: a name taken meanwhile moves on to the next.
    QString made;
    // Starts as EEXIST so that the message has a reason even if all hundred attempts lose their
    // name to someone else.
    int failure = EEXIST;
    // Each round asks for the first free name again. Only EEXIST leads to another round; a
    // different error, such as missing rights, would come back every time and ends the loop.
    for (int attempt = 0; attempt < 100 && made.isEmpty(); ++attempt) {
        const QString candidate = base + newFolderName(parent);
        if (::mkdir(PathText::encode(candidate).constData(), 0777) == 0) made = candidate;
        else if ((failure = errno) != EEXIST) break;
    }
    if (made.isEmpty()) {
        information(parent + QStringLiteral(" could not hold a new folder: ") + stamErrorText(failure));
        return;
    }
    // The new folder has to be selected before the editor opens, since editFolderName works on the
    // tree's selection.
    m_tree->selectFolder(made);
    editFolderName();
}

// Only opens the editor; the rename happens in finishFolderName. A whole drive is passed over
// without a message here.
void cExplorer::editFolderName() {
    if (!m_tree) return;
    const QString folder = m_tree->selectedFolder();
    if (folder.isEmpty() || isWholeDrive(folder)) return;
    // One editor at a time: text typed in an earlier one is dropped without a rename.
    if (m_nameEditor) m_nameEditor->deleteLater();
    // Kept apart from the tree's selection, which may change while the name is being typed.
    m_editedFolder = folder;
    // A child of the viewport and not of the tree, because visualRect answers in viewport
    // coordinates. The viewport also owns the editor.
    auto* editor = new QLineEdit(m_tree->viewport());
    m_nameEditor = editor;
    editor->setObjectName(QStringLiteral("explorerFolderName"));
    editor->setText(QFileInfo(folder).fileName());
    const QRect cell = m_tree->visualRect(m_tree->currentIndex());
    // Without a visible row for the folder, the editor goes to the top of the tree at full width.
    editor->setGeometry(cell.isValid() ? cell : QRect(0, 0, m_tree->viewport()->width(), editor->sizeHint().height()));
    editor->selectAll();
    editor->show();
    editor->setFocus();
    QObject::connect(editor, &QLineEdit::returnPressed, editor, [this] { finishFolderName(true); });
}

void cExplorer::finishFolderName(bool commit) {
    QPointer<QLineEdit> editor = m_nameEditor;
    // Cleared before anything else happens, so a second call finds no editor and returns instead
    // of renaming twice.
    m_nameEditor = nullptr;
    if (!editor) return;
    const QString wanted = editor->text().trimmed();
    editor->hide();
    // This runs inside the editor's own returnPressed signal, so deleting it directly would
    // destroy the sender while it is still emitting.
    editor->deleteLater();
    const QString old = m_editedFolder;
    if (!commit || old.isEmpty() || wanted == QFileInfo(old).fileName()) return;
    if (invalidName(wanted)) {
        DialogService::instance().msgBox(QStringLiteral("The name used: [ ") + wanted +
                                             QStringLiteral(" ] is not a valid file name.  Please avoid the use of "
                                                            "non-alphabetic characters or numbers and try again."),
                                         Vb::vbExclamation | Vb::vbOKOnly, appTitle());
        return;
    }
    // For "/data" the parent is "/" and gets no second slash: "/" + "new". For "/home/a" it is
    // "/home" and needs one: "/home/new".
    const QString target = parentOf(old) + (parentOf(old).endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + wanted;
    // The check for an existing target is part of the rename itself, so no entry created in
    // between can be overwritten. The result is 0 or an error number.
    const int err = RenameNoReplace::rename(PathText::encode(old), PathText::encode(target));
    if (err == EEXIST) {
        DialogService::instance().msgBox(StringTable::text(525), Vb::vbCritical, appTitle());
        return;
    }
    if (err != 0) {
        information(old + QStringLiteral(" could not be renamed: ") + stamErrorText(err));
        return;
    }
    if (m_tree) {
        // The tree still shows the old name, so it is read again before the new path is selected.
        m_tree->refresh();
        m_tree->selectFolder(target);
    }
}

// ---- deletes ----

void cExplorer::deleteFolder() {
    const QString t = trace(QStringLiteral("deleteFolder"));
    const QString folder = m_tree ? m_tree->selectedFolder() : QString();
    // A whole drive is neither listed nor deleted.
    if (folder.isEmpty() || refuseWholeDrive(folder)) return;
    // The listing yields: the pane closed meanwhile lists and asks nothing further.
    const WorkGuard work(this);
    // The former list is cleared before its replacement is made. The pointer is shared, because
    // the window opened by ShowSelectedFiles reads the same list.
    if (m_treeFileList) clearObj(m_treeFileList, t + QStringLiteral(".cExplorerFindFiles"));
    m_treeFileList = std::shared_ptr<cFindFiles>(cFindFiles::create());
    m_treeFileList->regClass(QStringLiteral("cExplorerFindFiles"), className());
    m_treeFileList->findAllFilesInPath(folder);
    // Has to come before the members are used again, as the pane may have begun to close during
    // the listing.
    if (work.closing()) return;
    // With files, they are shown first and nothing is deleted here. Without any, there is nothing
    // to show and the trash question comes directly; the folder may still hold empty subfolders.
    if (m_treeFileList->filesFound() >= 1) ShowSelectedFiles();
    else trashFolder(folder);
}

void cExplorer::ShowSelectedFiles() {
    // A special grid window opened before stays open on its own.
    m_filesInFolder = ExplorerSelectedFiles::ShowSelectedFiles(m_treeFileList, dynamic_cast<QWidget*>(host()));
}

// Brings the tree up to date after a delete. It is hidden meanwhile so that the steps in between
// are not seen. The folder to select is the parent noted by the delete; if none was noted, the
// selection is left to the refresh.
void cExplorer::killDeleteFilesInFolder() {
    m_filesInFolder = nullptr;
    if (!m_tree) return;
    m_tree->hide();
    m_tree->refresh();
    if (!m_parentFolderPath.isEmpty()) selectInTree(m_parentFolderPath);
    m_tree->show();
}

void cExplorer::ExplorerFolderDelete(qint32 fileCount, qint64 totalSize) {
    const QString t = trace(QStringLiteral("ExplorerFolderDelete"));
    Proc p(t);
    // The tree's selected folder, whatever the asking window lists: the question names it.
    const QString folder = selectedTreeFolder();
    if (folder.isEmpty() || refuseWholeDrive(folder)) return;
    const QString question =
        folder + QStringLiteral(" with all embedded sub-folders and files will be Deleted.  Press OK to Confirm, CANCEL to Abort");
    // The pane, the window that asks or the main window closed while the question is open:
    // nothing is deleted.
    WorkGuard work(this);
    work.watch(m_filesInFolder);
    work.watch(dynamic_cast<QWidget*>(host()));
    // The answer alone is not enough: an OK that arrives while one of the watched windows is
    // closing deletes nothing.
    if (DialogService::instance().msgBox(question, Vb::vbOKCancel, appTitle()) != Vb::vbOK || work.closing()) return;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // Taken down for killDeleteFilesInFolder, which selects it; this method does not touch the
    // tree itself.
    m_parentFolderPath = parentOf(folder);
    // No link followed, no other file system entered, on past a failure.
    stamClearError();
    const int status = stamDeleteTree(folder);
    ScreenPointer::set(ScreenPointer::Shape::Default);
    // The counter takes the asking window's figures, and only for a delete that was done.
    if (status == 0) {
        p.step(6, [&] {
            QString counter = AppState::deletedStuff;
            if (cCommon* common = ProcessContext::common())
                AppState::deletedStuff = common->AddSize(totalSize, fileCount, counter, QStringLiteral("DeletedStuff"));
        });
        return;
    }
    // Said, not left silent: part of the tree may have gone while the folder stays.
    information(folder + QStringLiteral(" could not be deleted completely: ") + stamErrorText());
    stamClearError();
}

QString cExplorer::selectedTreeFolder() const { return m_tree ? m_tree->selectedFolder() : QString(); }

void cExplorer::shellFolderDelete() { trashFolder(selectedTreeFolder()); }

// Used by both shellFolderDelete and deleteFolder, so the drive check is repeated here for the
// path that comes straight from the tree.
void cExplorer::trashFolder(const QString& path) {
    if (path.isEmpty() || refuseWholeDrive(path)) return;
    const QString question = QStringLiteral("Move ") + path + QStringLiteral(" and everything in it to the Trash?");
    if (DialogService::instance().msgBox(question, Vb::vbYesNo | Vb::vbQuestion, appTitle()) != Vb::vbYes) return;
    if (const int err = Trash::sendFolder(PathText::encode(path))) {
        information(path + QStringLiteral(" could not be moved to the Trash: ") + stamErrorText(err));
        return;
    }
    // Noted only once the folder is really gone; after a No or a failure the earlier value and the
    // tree stay as they were.
    m_parentFolderPath = parentOf(path);
    if (m_tree) {
        m_tree->refresh();
        selectInTree(m_parentFolderPath);
    }
}

// ---- move and copy ----

void cExplorer::moveOrCopyFolder(bool move) {
    const QString t = trace(move ? QStringLiteral("MoveFolder") : QStringLiteral("CopyFolder"));
    Proc p(t);
    // The folder listed is m_currentFolderPath and not the tree's selection. Before any folder is
    // chosen it is empty and refused as well.
    if (refuseWholeDrive(m_currentFolderPath)) return;
    FormHost* h = host();
    PaneServices* s = services();
    std::shared_ptr<PaneTool> dialog = makeTool(QStringLiteral("frmMoveCopy"));
    auto* tool = dynamic_cast<frmMoveCopyTool*>(dialog.get());
    // All that can be missing is checked before the tree is disabled, so this return leaves no
    // state behind.
    if (!dialog || !tool || !s) return notProgrammed(move ? QStringLiteral("Move Folder") : QStringLiteral("Copy Folder"));
    if (move) {
        // The tree stays disabled for the whole move, so no other folder can be chosen there while
        // this one is being moved.
        if (m_tree) m_tree->setEnabled(false);
        m_folderMoveActive = true;
    }
    cFindFilesPtr copyList;
    // One name for both cases: the move's list is a member and can be read through moveList()
    // while the dialog is up, the copy's list lives only in this call.
    cFindFilesPtr& held = move ? m_moveList : copyList;
    if (held) clearObj(held, t);
    held = cFindFiles::create();
    cFindFiles* list = held.get();
    list->regClass(move ? QStringLiteral("cFindFilesMove") : QStringLiteral("cFindFilesCopy"), className());
    p.step(4, [&] {
        list->findAllFilesInPath(m_currentFolderPath);
        list->SortFile(1);
    });
    p.step(5, [&] {
        s->dimSelectedFiles(list->filesFound());
        for (qint32 i = 0; i < list->filesFound(); ++i) {
            // currentFile answers for the entry the pointer stands on, so the pointer is set
            // first.
            list->filePointer(i);
            s->addSelectedFiles(list->currentFile(t), list->filePointer());
        }
    });
    p.step(6, [&] {
        dialog->Tag(QStringLiteral("MoveCopy"));
        dialog->DesignForm(QStringLiteral("MoveCopy"));
        dialog->Caption(move ? QStringLiteral("Folder Move") : QStringLiteral("Folder Copy"));
        if (frmMoveCopy* w = tool->window()) {
            if (w->pic.size() > 1 && w->pic[1]) w->pic[1]->hide();
            // The source is the parent with a slash at its end: "/home/a/docs" gives "/home/a/",
            // and "/docs" gives "/" without a second slash.
            QString parent = parentOf(m_currentFolderPath);
            if (!parent.endsWith(QLatin1Char('/'))) parent += QLatin1Char('/');
            w->folderMoveCopySource(parent);
            // The moved folder's name: the dialog puts it below the chosen target.
            if (move) w->folderMoveSource(QFileInfo(QDir::cleanPath(m_tree ? m_tree->selectedFolder() : m_currentFolderPath)).fileName());
            if (!w->CommandCtl.isEmpty() && w->CommandCtl[0])
                w->CommandCtl[0]->Caption(move ? QStringLiteral("Process Folder Move") : QStringLiteral("Process Folder Copy"));
            if (w->Label.size() > 5 && w->Label[5])
                w->Label[5]->Caption(QStringLiteral("Choose the target location and press the Process Button.  All Selected files and "
                                                    "embedded folders will be copied to the target location."));
            if (!w->Check1.isEmpty() && w->Check1[0]) {
                // Hidden but checked: the option is fixed for folders and the user cannot turn it
                // off.
                w->Check1[0]->hide();
                w->Check1[0]->setChecked(true);
            }
        }
        // A folder move stands centred over the main window's work area.
        const int width = explorerScreenWidth() - 1000;
        if (move) dialog->Move(h ? (h->ScaleWidth() - width) / 2 : 0, h ? (h->ScaleHeight() - 7000) / 2 : 0, width, 7000);
        else dialog->Move(1000, 1500, explorerScreenWidth() - 2000, 7000);
    });
    // The lists must last until this returns, since they are cleared right below.
    p.step(8, [&] { dialog->Show(true, dynamic_cast<QWidget*>(h)); });
    if (h) h->status(QString());
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (move) {
        if (m_moveList) clearObj(m_moveList, t + QStringLiteral("cFindFilesMove"));
        m_folderMoveActive = false;
        // Read again before it is enabled, so the user cannot pick a folder that has just been
        // moved away.
        if (m_tree) {
            m_tree->refresh();
            m_tree->setEnabled(true);
        }
    } else {
        clearObj(copyList, t + QStringLiteral("cFindFilesCopy"));
    }
}
