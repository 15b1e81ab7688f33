// The pane's commands by caption, the question which side a command is for, and the delete of
// the selected files to the pending-deletes list.
#include "panes/sync/cSynchronize.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/controls/Twips.h"
#include "ui/cPrintFunctions.h"
#include "ui/tools/frmTools.h"
#include <QRadioButton>

namespace cSynchronizeMenuDetail {
void syncInfoBox(const QString& text) {
    DialogService::instance().msgBox(text, Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
}
}
using namespace cSynchronizeMenuDetail;

// The caption text is the command's key. The side question comes first for the captions in the
// table, then fileToolCommand gets the first chance at the caption, and only what it declines
// reaches the chain of branches. A caption that nobody takes, or whose work reports failure
// through `done`, ends in notProgrammed.
void cSynchronize::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    FormHost* h = host();
    PaneServices* s = services();
    // The match is exact and case-sensitive, so a menu text that changes has to change in the
    // table and in its branch as well.
    auto is = [&](const char* text) { return caption == QLatin1String(text); };
    auto status = [&](const QString& text) {
        if (h) h->status(text);
    };
    // The commands that ask which side they are for first, in the table's order.
    static const char* const kPrompted[] = {"Delete Selected File(s)", "Delete Selected File", "Rename File", "Play Media",
                                            "Play Audio", "Show Shortcut Information", "File Information", "Show Font",
                                            "View Hex Dump", "View Text", "View Image", "Show Cabinet File Contents",
                                            "Show Zipped File Contents", "View Embedded Icons", "Launch File or Program",
                                            "Print File or Document", "Copy File Name to Clipboard",
                                            "View File with QuikView Plus", "View XML File as Outline",
                                            "View INI File as Outline", "Export Selected Results", "Print Grid"};
    bool prompted = false;
    for (const char* c : kPrompted) prompted = prompted || is(c);
    if (prompted) p.step(1, [&] { determineWhichGrid(); });
    // Read only after the question: determineWhichGrid can change m_activeGrid, and a grid fetched
    // earlier could belong to the side the user did not choose.
    GridView* g = m_grids[static_cast<size_t>(m_activeGrid)];
    p.step(2, [&] {
        bool done = true;
        // A true return means the caption was taken there; `done` then tells whether it succeeded.
        // The return leaves only this step, so no branch below sees the caption.
        if (fileToolCommand(caption, done)) {
            if (!done) notProgrammed(caption);
            return;
        }
        if (is("Analysis")) {
            showAnalysis();
        } else if (is("View Hex Dump")) {
            positionSide(m_activeGrid);
            done = processHexDumpClick();
        } else if (is("Launch File or Program")) {
            // positionSide gives -1 on a placeholder. That can still happen after the question,
            // because with placeholders on both sides the right one becomes active unasked;
            // nothing is launched then.
            if (positionSide(m_activeGrid) >= 0) launchCurrentFile();
        } else if (is("Print File or Document")) {
            printCurrentFile();
        } else if (is("Copy File Name to Clipboard")) {
            if (positionSide(m_activeGrid) >= 0) copyCurrentFileName();
        } else if (is("View File with QuikView Plus")) {
            quickViewCurrentFile();
        } else if (is("View XML File as Outline")) {
            closeWindow(Window::XML);
            done = processXMLFile();
        } else if (is("View INI File as Outline")) {
            closeWindow(Window::INI);
            done = processINIFile();
        } else if (is("Select All Files")) {
            if (!g) return;
            ScreenPointer::set(ScreenPointer::Shape::Hourglass);
            status(QStringLiteral("Selecting Items"));
            // Rows() counts the header row, so data rows run from 1 to Rows() - 1: with five files
            // Rows() is 6 and rows 1 to 5 are selected. A grid with only its header is left alone.
            if (g->Rows() > 1) g->Select(1, g->Cols() - 1, g->Rows() - 1, g->Cols() - 1);
            status(Format::thousands(g->SelectedRows()) + QStringLiteral(" Items Selected"));
            setBottomLabels();
            ScreenPointer::set(ScreenPointer::Shape::Default);
        } else if (is("Select Previous Item")) {
            if (g && g->Row() > 1) selectRowOf(g->Row() - 1);
        } else if (is("Select Next Item")) {
            // Stops at the last data row: with Rows() at 6, row 4 moves to 5 and row 5 stays. A
            // grid without a current row is passed over too.
            if (g && g->Row() >= 1 && g->Row() < g->Rows() - 1) selectRowOf(g->Row() + 1);
        } else if (is("Synchronize")) {
            // Returns only when the chooser's dialog has gone, so a run started from it is over by
            // then.
            getSyncFunctions();
        } else if (is("Show Pending Deletes")) {
            showPendingDeletes(t);
        } else if (is("Print Grid")) {
            cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
            // Missing services or a missing grid count as a command not done, while a missing
            // printer has its own message and leaves `done` true.
            if (!printing || !g) {
                done = false;
            } else if (printing->weHavePrintCapabilities()) {
                if (printing->printGrid(*g, t)) status(QStringLiteral("Report Sent to: ") + printing->defaultPrinterName());
            } else {
                printing->noPrinterMsg();
            }
        } else {
            done = false;
        }
        if (!done) notProgrammed(caption);
    });
}

// Does no range check on `row`; both callers keep it between 1 and Rows() - 1.
void cSynchronize::selectRowOf(int row) {
    GridView* g = m_grids[static_cast<size_t>(m_activeGrid)];
    if (g) g->Select(row, 0, row, g->Cols() - 1);
}

void cSynchronize::showPendingDeletes(const QString& callerTrace) {
    FormHost* h = host();
    const cZappedFiles* pending = cZappedFiles::current();
    // No list at all and an empty list are answered alike, and the display is not opened for
    // either.
    if (!pending || pending->zapCount() == 0) {
        syncInfoBox(QStringLiteral("There are no Pending Deletes in the List"));
        return;
    }
    if (h) h->status(QStringLiteral("Loading Pending Deletes  Please Wait..."));
    if (h) h->showPendingDisplay(callerTrace);
    // leftSet and rightSet resolve through the active side, so together they reach the engine and
    // the set held apart, whichever side is active. The sets are checked before the repaint below,
    // which draws from their new state.
    for (cFindFiles* set : {m_mainSet.get(), leftSet(), rightSet()})
        if (set) set->checkForDeleted();
    for (size_t side = 0; side < 2; ++side)
        if (m_grids[side]) m_grids[side]->viewport()->update();
}

// Settles the side a command is for: the side with a file when the other's row is a placeholder,
// else the user's answer in the "Select Active Grid" dialog (closing it keeps the side).
void cSynchronize::determineWhichGrid() {
    // Returns nothing: the outcome is the active side itself, so callers must read m_activeGrid,
    // the grid and the set afterwards. The left row is tested first, which is why two placeholders
    // settle on the right side.
    Proc p(trace(QStringLiteral("determineWhichGrid")));
    if (!hasEntry(0)) return activeSide(1);
    if (!hasEntry(1)) return activeSide(0);
    FormHost* h = host();
    auto* main = dynamic_cast<QWidget*>(h);
    const QString caption = QStringLiteral("Select Active Grid");
    p.step(2, [&] {
        auto* dialog = new frmTools;
        // Held in a QPointer, which empties itself when the dialog is destroyed; the wait below
        // relies on that to see the end.
        m_whichGridForm = dialog;
        dialog->Tag(QStringLiteral("WhichGrid"));
        if (main) dialog->myDaddy(main);
        dialog->buildWhichGridChoices(caption, sideText(0), sideText(1));
        // Both choices on one line; the side now active is preset.
        QRadioButton* left = dialog->Opt(0);
        QRadioButton* right = dialog->Opt(1);
        moveTw(right, 4000, topTw(left));
        (m_activeGrid == 1 ? right : left)->setChecked(true);
        moveTw(dialog->CommandCtl(0), 5000, topTw(right) + 300);
        dialog->DesignForm(QStringLiteral("WhichGrid"));
    });
    // A chooser that could not be made leaves the active side as it was.
    if (!m_whichGridForm) return;
    QList<QWidget*> disabled;
    if (h && h->Qmatte) {
        h->Qmatte->setEnabled(false);
        disabled << h->Qmatte;
    }
    m_whichGridForm->Show(main);
    m_whichGridForm->repaint();
    // The wait lasts until the dialog object is gone, not merely hidden. The list names the
    // widgets disabled for its duration, and stays empty when there is no work area.
    ToolsDialogWait::wait(m_whichGridForm, [this] { return m_whichGridForm.isNull(); }, disabled,
                          caption + QLatin1Char(' ') + m_whichGridForm->Label(0)->Caption());
}

// The active side's selected files to the pending-deletes list, written at once. A placeholder
// names no file and is passed over.
void cSynchronize::processDeleteFiles() {
    // Works on the active side as it stands and asks nothing, so a caller that wants the question
    // runs determineWhichGrid first, as the Delete key does.
    Proc p(trace(QStringLiteral("processDeleteFiles")));
    GridView* g = m_grids[static_cast<size_t>(m_activeGrid)];
    cFindFiles* set = setOf(m_activeGrid);
    if (!g || !set) return;
    p.step(1, [&] {
        if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(1);
    });
    cZappedFiles* pending = cZappedFiles::current();
    if (!pending) return;
    // The selection is read once: the marks change what rows show while the loop runs.
    std::vector<int> rows;
    for (int i = 0; i < g->SelectedRows(); ++i) rows.push_back(g->SelectedRow(i));
    int sent = 0;
    p.step(2, [&] {
        for (int row : rows) {
            if (row < 1) continue;
            // Grid row 1 is position 0 of the set's display order, and usePointer turns that
            // position into the entry. The calls below all act on the entry made current here, so
            // this has to come first in each pass. The set is left on the last row handled.
            set->filePointer(set->usePointer(row - 1));
            if (set->synchMissing()) continue;
            // Only what the list took is shown deleted and counted.
            if (!pending->markFile(set->completeFileNameBytes(), deleteReason(), QString())) continue;
            set->fileDeleted(true);
            // With rows 2, 3 and 5 selected and row 3 a placeholder, two files are marked and the
            // status line reports 2, provided the list takes both.
            ++sent;
        }
    });
    // Written once after the loop rather than per file, and also when nothing was sent.
    p.step(3, [&] { pending->persistZappedFiles(); });
    p.step(4, [&] {
        if (FormHost* h = host()) h->status(QString::number(sent) + QLatin1Char(' ') + StringTable::text(336));
    });
    // Only schedules a repaint, so that the rows just marked are drawn anew; the other side's set
    // was not touched.
    p.step(5, [&] { g->viewport()->update(); });
}
