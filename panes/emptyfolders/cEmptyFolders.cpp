// The empty-folders pane: its search, its layout, the two views, the delete of the selected
// trees and its buttons.
#include "panes/emptyfolders/cEmptyFolders.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cString.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "search/Operation.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include <QPushButton>

namespace cEmptyFoldersDetail {
// Four lines: one break after the first, two after the second, one after the third.
QString explanation(const QString& owner, const char* first, const char* third) {
    const QString crlf = QStringLiteral("\r\n");
    cString msg;
    msg.regClass(QStringLiteral("Msg"), owner);
    msg.append(QString::fromLatin1(first));
    msg.append(crlf);
    msg.append(QStringLiteral("You can select one or more of these folders and press the Delete Button."));
    // Two breaks leave an empty line between the instruction and the note on deleting.
    msg.append(crlf + crlf);
    msg.append(QString::fromLatin1(third));
    msg.append(crlf);
    msg.append(QStringLiteral("Note: Use caution when deleting Empty Folders.  They may be required by some other application that expects them to be there."));
    // The finished text is taken out before clearClass ends the use of the builder.
    const QString text = msg.finalString();
    msg.clearClass();
    return text;
}

// The opening line while m_showTrulyEmpty is true; the text after it belongs to the other view.
const char* const kNothingBelow =
    "Shown below are all of the folders found on your system that do not have any files within them or embedded within Sub-Folders.";
const char* const kFilesBelow =
    "Shown below are all of the folders found on your system that do not have any files within them but do have embedded files within Sub-Folders.";
}
using namespace cEmptyFoldersDetail;

cEmptyFolders::cEmptyFolders() : cFolderListPane(QStringLiteral("cEmptyFolders")) {}

cEmptyFolders::~cEmptyFolders() = default;

// runFolderSearch does the walk and sets the result; when it returns false the job ends here,
// before a row is selected.
bool cEmptyFolders::beginJob(bool) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    bool result = false;
    if (!runFolderSearch(p, t, Operation::EmptyFolders, QStringLiteral("#|Folder Path Name|Has SubFolders"), result)) return false;
    // Nothing found: the main window has released this pane during the walk.
    if (!m_engine || m_engine->StopNow()) return false;
    p.step(8, [&] { selectFirstFolder(); });
    traceLine(t + QStringLiteral(" :EXIT"));
    return result;
}

// The first text of the pane matches the view it starts with, as m_showTrulyEmpty is true from the
// start. switchView replaces it later.
QString cEmptyFolders::explanationText() const {
    return explanation(trace(QStringLiteral("widgetsLoad")), kNothingBelow, "Note: Deleting a folder will also delete any sub-folders");
}

void cEmptyFolders::controlsLoaded(FormHost&) {
    button(5)->setToolTip(QStringLiteral("Expand Width of Folder Reference Tree"));
    // The view switch's tip says what its first click shows (the delete button is no place for it).
    button(4)->setToolTip(QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
    // Several whole rows can be selected, which deleteSelectedFolders relies on to take more than
    // one folder at a time.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Wide, the tree reaches to the grid's right edge and covers it; narrow, it stops at the grid's
// left edge. A grid at 4000 that is 8000 wide gives widths of 12000 and 3985.
void cEmptyFolders::placeTree(bool wide) {
    if (!m_tree || !m_grid) return;
    const int gridBottom = topTw(m_grid) + heightTw(m_grid);
    const int width = wide ? leftTw(m_grid) + widthTw(m_grid) : leftTw(m_grid) - 15;
    // The tree ends 500 above the grid's bottom, which is 100 above button 5: a bottom at 9000
    // gives a height of 4500 and an end at 8500.
    moveTw(m_tree, 15, 4000, width, std::max(0, gridBottom - 4500));
    m_tree->show();
    // Raised because the wide tree lies over the grid.
    m_tree->raise();
}

void cEmptyFolders::placeControls(Proc& p, FormHost& h) {
    // The grid must be placed first, since the places of the buttons and the tree are worked out
    // from its edges.
    p.step(3, [&] {
        placeTitleAndGrid();
        placeReferenceCaption();
    });
    p.step(6, [&] {
        QPushButton* print = button(1);
        const int w = 1500;
        // The button goes 1600 left of the grid: a grid at 4000 puts it at 2400. With no room
        // there it keeps its place, and the close button below follows it by reading its position
        // back.
        if (leftTw(m_grid) - w - 100 > 0) moveTw(print, leftTw(m_grid) - w - 100, 200, 1200, 1000);
        print->setText(QStringLiteral("Print Empty Folders Report"));
        QPushButton* close = button(2);
        // The step of 1075 is the button's height of 1000 and a gap of 75.
        moveTw(close, leftTw(print), topTw(print) + 1075, 1200, 1000);
        close->setText(QStringLiteral("Close Results"));
        buttonPicture(h, close, "redx");
        moveTw(button(3), 200, 200, 1200, 1000);
        button(3)->setText(QStringLiteral("Delete Selected Folder(s)"));
        buttonPicture(h, button(3), "trash");
        moveTw(button(4), 200, topTw(print) + 1075, 1200, 1000);
        // A new layout gives the view switch its first caption, whatever the view.
        button(4)->setText(QStringLiteral("With Embedded Files"));
        buttonPicture(h, button(4), "blankpage");
        const int gridBottom = topTw(m_grid) + heightTw(m_grid);
        // Being 400 high, the button ends level with the grid's bottom edge.
        if (gridBottom - 400 > 0) moveTw(button(5), 200, gridBottom - 400, 2400, 400);
        button(5)->setText(QStringLiteral("Expand Structure"));
        for (QPushButton* b : m_buttons) b->show();
        // The tree starts at 3000 and ends 50 above button 5: a button at 8600 gives a height of
        // 5550. It is placed only when both sizes come out above 0.
        if (leftTw(m_grid) - 15 > 0 && topTw(button(5)) - 3050 > 0) {
            moveTw(m_tree, 15, 3000, leftTw(m_grid) - 15, topTw(button(5)) - 3050);
            m_tree->show();
        }
    });
    p.step(12, [&] { finishLayout(); });
}

// The flag picks the view, so it has to be set before this is called.
void cEmptyFolders::loadGrid() {
    if (m_engine && m_grid) m_engine->emptyFolderGridLoad(m_showTrulyEmpty, *m_grid);
}

// The path is in the last column of either view. The grid's own column count decides, so the
// answer fits the rows on show; -1 keeps deleteSelectedFolders from reading a wrong column.
int cEmptyFolders::pathColumn() const {
    if (!m_grid) return -1;
    return m_grid->Cols() == 3 ? 2 : m_grid->Cols() == 4 ? 3 : -1;
}

void cEmptyFolders::deleteSelectedFolders() {
    if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(12);
    const int answer = DialogService::instance().msgBox(QStringLiteral("Are you sure you want to delete these Folders?"),
                                                        Vb::vbYesNo | Vb::vbQuestion, QString::fromLatin1(AppState::appTitle),
                                                        QStringLiteral("No"));
    const int col = pathColumn();
    if (answer == Vb::vbYes && col >= 0 && m_grid && m_engine) {
        // The paths first: a delete must not read rows that the previous one changed.
        QStringList paths;
        for (int n = 0; n < m_grid->SelectedRows(); ++n) {
            const int r = m_grid->SelectedRow(n);
            // Row 0 holds the headings and is never taken for a path.
            if (r >= 1) paths << m_grid->TextMatrix(r, col);
        }
        for (const QString& path : paths) m_engine->updateEmptyFoldersArray(path);
    }
    // Runs after any answer, so the grid is loaded again even when nothing was deleted.
    loadGrid();
}

// Turns the view round: button, flag, grid and explanation change together. Without a button only
// its tip and caption are left out.
void cEmptyFolders::switchView(QPushButton* pressed) {
    AutoLabel* text = m_labels[1];
    const QString owner = trace(QStringLiteral("useCommandControl"));
    if (m_showTrulyEmpty) {
        if (pressed) {
            pressed->setToolTip(QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
            pressed->setText(QStringLiteral("Hide Folders with Files"));
        }
        // Set before loadGrid, which reads it to choose the folders.
        m_showTrulyEmpty = false;
        loadGrid();
        if (text)
            text->Caption(explanation(owner, kFilesBelow, "Note: Deleting a folder will also delete any sub-folders PLUS the embedded files"));
    } else {
        if (pressed) {
            pressed->setToolTip(QStringLiteral("Hide Empty Folders which have files within Embedded Folders"));
            pressed->setText(QStringLiteral("With Embedded Files"));
        }
        m_showTrulyEmpty = true;
        loadGrid();
        if (text)
            text->Caption(explanation(owner, kNothingBelow, "Note: Deleting a folder will also delete any sub-folders.  NONE OF THESE FOLDERS HAVE EMBEDDED FILES."));
    }
}

void cEmptyFolders::terminate(PaneServices& services) { services.terminateEmptyFolders(); }

// Buttons 1 and 2 have no case here and fall to the default; true comes back for every index.
bool cEmptyFolders::paneButton(Proc& p, int index, QPushButton* pressed) {
    switch (index) {
    case 3:
        p.step(4, [&] { deleteSelectedFolders(); });
        break;
    case 4:
        p.step(5, [&] { switchView(pressed); });
        break;
    case 5:
        p.step(7, [&] { switchTreeWidth(pressed); });
        break;
    default:
        break;
    }
    return true;
}
