// The duplicate tools' list windows: the copies on the chosen drive, the older copies, the
// combined list of sets and the hidden list the saved results are written from. Each window
// holds its own list until it closes; the pane's reference follows the last one made.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "ui/OwnerLink.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cColWidth.h"
#include "ui/generic/frmGeneric.h"
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cDuplicatesListsDetail {

// One row describes one DupList command: the tool button enabled again at the end, the text used
// as the window's tag, caption and design mode, the window height, and two optional status texts.
// A non-null `status` also means the main window is disabled while the list is built.
struct ListKind {
    int button;
    const char* mode;
    int height;
    const char* status;       // main window's status line while building; null: none
    const char* windowStatus;  // the window's status label; null: none
};
// Rows are picked by the numeric value of DupList, so they must stand in the order of that enum; a
// new kind needs its row at the matching place. The last two rows differ in their button alone,
// which is why showListWindow tells them apart by `kind` and not by `mode`.
constexpr ListKind kListKinds[] = {
    {5, "Files that would be deleted on Selected Drive", 8500, nullptr, nullptr},
    {7, "Older Files that will be Deleted", 8000, "Detecting Older Files...", "Oldest Files"},
    {8, "Combined List of Duplicate Sets", 8000, "Selecting Duplicate Sets...", "Combined List"},
    {10, "Combined List of Duplicate Sets", 8000, "Selecting Duplicate Sets...", "Combined List"},
};

}  // namespace cDuplicatesListsDetail
using namespace cDuplicatesListsDetail;

// Null once listWindowClosed or releaseListWindows has cleared the slot, so callers must test it.
frmGeneric* cDuplicates::listWindow(DupList kind) const { return m_listWindows[static_cast<size_t>(kind)]; }
frmGeneric* cDuplicates::toolTreeWindow() const { return m_treeWindow; }
frmGeneric* cDuplicates::analysisWindow() const { return m_analysis; }

// Gives the letter of the first checked date option. The letters stand in the order of
// m_dateOptions: modified, accessed, created.
QString cDuplicates::dateKind() const {
    const char* kinds[] = {"M", "A", "C"};
    for (int n = 0; n < 3; ++n)
        if (m_dateOptions[static_cast<size_t>(n)] && m_dateOptions[static_cast<size_t>(n)]->isChecked())
            return QString::fromLatin1(kinds[n]);
    // No option is checked, or none exists; the older-files branch then hands this empty text on
    // to getOldestFiles.
    return QString();
}

// Builds the list for one command from m_results, then a frmGeneric window around it, then binds
// the window's grid to the list. `list` and `w` live outside the steps so that each later stage
// can test whether the earlier one produced anything, and the restoring lines at the end run even
// when there was no list.
void cDuplicates::showListWindow(DupList kind, const QString& callerTrace) {
    const ListKind& k = kListKinds[static_cast<size_t>(kind)];
    Proc p(callerTrace);
    FormHost* h = host();
    auto* mainWindow = dynamic_cast<QWidget*>(h);
    const bool save = kind == DupList::Saved;
    const bool busy = k.status != nullptr;
    const QString mode = QString::fromLatin1(k.mode);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // The criterion is published just for the time of the save; the end of this method sets it
    // back to -1.
    if (save) {
        frmGeneric::noCombinedListTip = true;
        AppState::savedDupCriterion = m_dupCriterion;
    }
    if (busy) {
        if (h) h->status(QString::fromLatin1(k.status));
        // Further commands are blocked while the list is built, since DoEvents below lets waiting
        // input through. The matching setEnabled(true) near the end must be reached on every path.
        if (mainWindow) mainWindow->setEnabled(false);
    }
    // Step 4: an earlier window of this command goes first (its closer runs).
    p.step(4, [&] {
        if (frmGeneric* old = m_listWindows[static_cast<size_t>(kind)]; old && !old->closing()) old->Unload();
        // The slot is read again because the closer run by Unload may have cleared it. A window
        // still there must drop its data source first: its grid holds a raw pointer to the list
        // that is released below.
        if (frmGeneric* old = m_listWindows[static_cast<size_t>(kind)])
            if (GridView* g = old->Grid.at(0)) g->FlexDataSource(nullptr);
        m_listWindows[static_cast<size_t>(kind)] = nullptr;
        m_listData[static_cast<size_t>(kind)].reset();
    });
    std::shared_ptr<cFindFiles> list;
    p.step(5, [&] {
        // Leaving here keeps `list` null, so no window is made and just the closing lines run.
        if (!m_results) return;
        list = newSubList(QStringLiteral("cFindFilesMisc"), callerTrace);
        if (kind == DupList::Combined || save) list->currentOperation(m_results->currentOperation());
        if (save) list->doingDupSave(true);
        qint32 n = 0;
        // Each entry goes to the next free place, so the pointer must be set before the text is
        // passed. Three calls fill places 0, 1 and 2 and leave n at 3, the count finishSubList
        // receives.
        auto take = [&](const QString& text) {
            list->filePointer(n);
            if (save) list->passFileDupSave(text);
            else list->passFile(text);
            ++n;
        };
        auto keys = [&](const SetRange& set) {
            p.keys(QStringLiteral("loRange=") + QString::number(set.lo) + QStringLiteral("hiRange=") + QString::number(set.hi));
        };
        if (kind == DupList::OnDrive) {
            const QString drive = chosenDrive();
            // The mount points are read once and reused for every copy in the loops below.
            const std::vector<QByteArray> mounts = cFindFiles::driveMountPoints();
            for (const SetRange& set : chosenSets(SetChoice::Selected)) {
                keys(set);
                // lo and hi are both included: a set with lo 4 and hi 6 has three copies.
                // usePointer turns the position into an entry and filePointer makes that entry
                // current, which the calls on m_results that follow depend on.
                for (qint32 q = set.lo; q <= set.hi; ++q) {
                    m_results->filePointer(m_results->usePointer(q));
                    if (m_results->currentDrive(mounts) == drive) take(m_results->currentFile(callerTrace));
                }
            }
        } else if (kind == DupList::Older) {
            const QString dates = dateKind();
            for (const SetRange& set : chosenSets(SetChoice::All)) {
                keys(set);
                QString positions;
                for (qint32 q = set.lo; q <= set.hi; ++q) positions += QString::number(q) + QLatin1Char('|');
                // Positions travel as text in which each one ends with a bar, such as "4|5|6|".
                // Splitting an answer "4|5|" gives "4", "5" and an empty last part, which
                // removeLast drops; an empty answer gives one empty part and so ends as an empty
                // list.
                QStringList older = getOldestFiles(positions, dates).split(QLatin1Char('|'));
                older.removeLast();
                if (older.isEmpty()) continue;
                // The copy kept must stay off the pending-deletes list, or the set would lose every copy.
                bool keptPending = false;
                for (qint32 q = set.lo; q <= set.hi; ++q) {
                    if (older.contains(QString::number(q))) continue;
                    m_results->filePointer(m_results->usePointer(q));
                    keptPending = entryPending();
                }
                if (keptPending) continue;
                // The positions left in `older` are turned back into numbers and looked up again,
                // because the loop above has moved the current entry.
                for (const QString& position : older) {
                    m_results->filePointer(m_results->usePointer(position.toInt()));
                    take(m_results->currentFile(callerTrace));
                }
            }
        } else {
            // A single selected row stands for the whole list of sets, and each set is then
            // numbered by its grid row. With several rows selected the sets are numbered 0, 1, 2
            // in the order they are visited.
            const bool all = setsGrid() && setsGrid()->SelectedRows() == 1;
            qint32 selectedPlace = 0;
            for (const SetRange& set : chosenSets(SetChoice::OneMeansAll)) {
                keys(set);
                const qint32 setNumber = all ? set.row : selectedPlace++;
                for (qint32 q = set.lo; q <= set.hi; ++q) {
                    m_results->filePointer(m_results->usePointer(q));
                    const QString text = save ? m_results->currentFileDupSave(callerTrace) : m_results->currentFile(callerTrace);
                    // The set number goes on as one more field behind the entry's own text, so all
                    // copies of a set carry the same number.
                    take(text + QLatin1Char('|') + QString::number(setNumber));
                }
            }
        }
        finishSubList(*list, n);
    });
    frmGeneric* w = nullptr;
    if (list) {
        // Two references are kept: m_miscList follows the latest list, while the slot in
        // m_listData keeps this list alive for its own window even after another command replaces
        // m_miscList.
        m_miscList = list;
        m_listData[static_cast<size_t>(kind)] = list;
        p.step(6, [&] {
            w = new frmGeneric;
            m_listWindows[static_cast<size_t>(kind)] = w;
            // The main window hears of its closing, whichever window was active just now.
            if (OwnerLink::offersHandle(mainWindow)) w->myDaddy(mainWindow);
            if (save) w->noShowMe(true);
            // Lists of older files and of sets get the duplicates and mass deletion; the list for
            // the chosen drive gets neither.
            if (kind != DupList::OnDrive) w->passedDuplicates(list);
            w->Tag(mode);
            Forms::Move(w, 1500, 1500, 10000, k.height);
            w->Caption(mode);
            if (kind != DupList::OnDrive) w->AllowMassDelete(true);
            w->DesignForm(mode);
            if (k.windowStatus && w->QlblProgramStatus) w->QlblProgramStatus->Caption(QString::fromLatin1(k.windowStatus));
        });
        p.step(8, [&] {
            using namespace ResultField;
            ColumnList headers;
            if (save) headers = {RowNumber, DupSetColumn, FileNameColumn, FolderPathColumn, ZipHolder};
            else if (kind == DupList::Combined)
                headers = {RowNumber, DupSetColumn, FileNameColumn, FolderPathColumn, SizeColumn, FileType, ModifiedColumn, AccessedColumn, CreatedColumn, AttributesColumn};
            else headers = ColumnList::files(false);
            // The list to be saved keeps its fixed five columns, which already include ZipHolder;
            // the other lists gain a Zipped column when zip members are present.
            if (!save && list->oneOrMoreZips()) headers.add(Zipped);
            list->colHeaders(headers.joined());
            list->SortFile(kind == DupList::Combined || save ? 11 : 1);
        });
        GridView* g = w ? w->Grid.at(0) : nullptr;
        if (g) {
            p.step(9, [&] {
                g->FlexDataSource(list.get());
                g->FixedRows(1);
                // Row 0 is the fixed heading, so a grid with one row has no entry to select.
                if (g->Rows() > 1) {
                    g->Select(0, 0, 0, g->Cols() - 1);
                    DoEvents();
                    // Events handled by DoEvents may have closed the window and cleared its slot;
                    // the grid is touched again just when the slot still holds this window.
                    if (m_listWindows[static_cast<size_t>(kind)] == w) g->Select(1, 0, 1, g->Cols() - 1);
                }
            });
            p.step(10, [&] {
                if (!save) {
                    cColWidth widths;
                    widths.regClass(QStringLiteral("cColWidth"), className());
                    widths.SetColWidths(*g);
                    widths.clearClass();
                } else if (m_listWindows[static_cast<size_t>(kind)] == w) {
                    w->genericMenuClick(QStringLiteral("Save Selected Results"));
                }
            });
        }
    }
    if (QPushButton* b = toolButton(k.button)) b->setEnabled(true);
    if (busy) {
        if (h) h->status(QString());
        if (mainWindow) mainWindow->setEnabled(true);
    }
    if (save) AppState::savedDupCriterion = -1;
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

// Clears every slot whose window is closing or already gone and leaves open windows with their
// lists. An empty slot passes through the same lines without effect, so the method can be called
// more than once.
void cDuplicates::listWindowClosed() {
    for (size_t k = 0; k < m_listWindows.size(); ++k) {
        if (m_listWindows[k] && !m_listWindows[k]->closing()) continue;
        // The closing window's grid lets go of the list before the list may go.
        if (frmGeneric* w = m_listWindows[k])
            if (GridView* g = w->Grid.at(0)) g->FlexDataSource(nullptr);
        m_listWindows[k] = nullptr;
        m_listData[k].reset();
    }
    recheckPendingMarks();
    // Only the pane's reference goes: a list another open window shows stays with it.
    m_miscList.reset();
    // The files grid is repainted after recheckPendingMarks, so that it shows the marks as they
    // now stand.
    if (GridView* files = grid()) files->viewport()->update();
}

// Closes the windows of all kinds, then the tree and analysis windows, and drops every list.
// Windows that are already closing are not unloaded a second time.
void cDuplicates::releaseListWindows() {
    for (size_t k = 0; k < m_listWindows.size(); ++k) {
        if (frmGeneric* w = m_listWindows[k]; w && !w->closing()) w->Unload();
        // Read again after Unload, whose closer may have emptied the slot; the grid must be
        // unbound before the list is released.
        if (frmGeneric* w = m_listWindows[k])
            if (GridView* g = w->Grid.at(0)) g->FlexDataSource(nullptr);
        m_listWindows[k] = nullptr;
        m_listData[k].reset();
    }
    if (m_treeWindow && !m_treeWindow->closing()) m_treeWindow->Unload();
    m_treeWindow = nullptr;
    if (m_analysis && !m_analysis->closing()) m_analysis->Unload();
    m_analysis = nullptr;
    m_miscList.reset();
    m_toolTree.reset();
}

// Closers are registered by name, so these strings must match the names the closing windows ask
// for.
void cDuplicates::registerToolClosers() {
    // Wraps a plain function as a member that ignores its arguments and returns an empty value.
    auto member = [this](const char* name, std::function<void()> fn) {
        addMember(QString::fromLatin1(name), [fn = std::move(fn)](const QVariantList&) {
            fn();
            return QVariant();
        });
    };
    member("killDeleteFilesList", [this] {
        Proc p(trace(QStringLiteral("killDeleteFilesList")));
        listWindowClosed();
    });
    member("killListViewFilesList", [this] { listWindowClosed(); });
    member("killMiscFileList", [this] {
        listWindowClosed();
        triggerUpdate(trace(QStringLiteral("killMiscFileList")));
    });
    // The pane's own folder view (View Files by Folder) and the tools' folder view share the closer.
    const Member baseTree = memberOf(QStringLiteral("killFileTree"));
    // The earlier closer was fetched before this registration takes over its name; fetched
    // afterwards, it would be this same function calling itself.
    addMember(QStringLiteral("killFileTree"), [this, baseTree](const QVariantList& args) {
        Proc p(trace(QStringLiteral("killFileTree")));
        // The pane's own folder view also ends up here, so the tools' tree is dropped just when
        // its own window is closing or gone.
        if (!m_treeWindow || m_treeWindow->closing()) {
            m_treeWindow = nullptr;
            m_toolTree.reset();
        }
        if (baseTree) baseTree(args);
        if (m_engine) m_engine->checkForDeleted();
        // With the tools panel open the update is left out; ResetDupsList triggers one when the
        // panel closes.
        if (m_tools && m_tools->isVisible()) return QVariant();
        triggerUpdate(trace(QStringLiteral("killFileTree")));
        return QVariant();
    });
}
