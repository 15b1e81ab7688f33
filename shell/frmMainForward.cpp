/*
 * Sends what the user does in the main window on to the panes that act on it. A typical handler
 * looks up the route of its own name in MainRoutes and gives passOn a lambda with the call to make
 * on the receiver. The lambdas that capture hold references to the handler's arguments, so they
 * are good only while the handler runs. Text selection, the version label, the delete count and
 * the status line are dealt with on the window itself.
 */
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "core/ProcessContext.h"

void frmMain::CommandCtl_Click(int index) {
    QPushButton* button = CommandCtl.at(index);
    // The button may be null here; the trace text then simply ends after the bar.
    Proc p(Name() + QStringLiteral("CommandCtl_Click") + QString::number(index) + QLatin1Char('|') +
           (button ? button->text() : QString()));
    // Tested before anything is disabled, so a click dropped here leaves the button usable.
    if (AppState::exitFlag || m_allowNoMenuClick) return;
    // Disabled first, so a second click cannot start the command again while it runs. If this step
    // fails, the click is not passed on.
    if (!p.step(1, [&] { CommandCtl(index)->setEnabled(false); })) return;
    // The receiver enables the button again.
    p.step(2, [&] { passOn(MainRoutes::of("CommandCtl_Click"), [&](cFunctionObject& o) { o.useCommandControl(index); }); });
}

void frmMain::CommandCtl_MouseEnter(int index) {
    passOn(MainRoutes::of("CommandCtl_MouseEnter"), [&](cFunctionObject& o) { o.mouseEnter(index); });
}

void frmMain::CheckCtl_Click(int index) {
    // The slot tells which pane is being served: cSelectOps takes the click through a differently
    // named method than the other receivers.
    passOn(MainRoutes::of("CheckCtl_Click"), [&](cFunctionObject& o, Slot s) {
        if (s == &frmMain::cSelectOps) o.useCheckCtl(index);
        else o.useChkCtl(index);
    });
}

void frmMain::Opt_Click(int index) {
    passOn(MainRoutes::of("Opt_Click"), [&](cFunctionObject& o) { o.useOptCtl(index); });
}

void frmMain::DTPicker_Change(int index) {
    passOn(MainRoutes::of("DTPicker_Change"), [&](cFunctionObject& o) { o.useDateTimeChange(index); });
}

void frmMain::ListCtl_Click(int) {
    passOn(MainRoutes::of("ListCtl_Click"), [](cFunctionObject& o) { o.listbox_Click(); });
}

void frmMain::TextCtl_Change(int) {
    passOn(MainRoutes::of("TextCtl_Change"), [](cFunctionObject& o) { o.useTextCtl_change(); });
}

void frmMain::TextCtl_LostFocus(int) {
    passOn(MainRoutes::of("TextCtl_LostFocus"), [](cFunctionObject& o) { o.useTextCtl_LostFocus(); });
}

void frmMain::TextCtl_GotFocus(int index) {
    // Selects the whole text, so typing replaces it.
    if (QLineEdit* t = TextCtl.at(index)) t->setSelection(0, static_cast<int>(t->text().size()));
}

bool frmMain::TextCtl_KeyPress(int index, int keyAscii) {
    // 13 is the Enter key; other keys are reported as not handled.
    if (keyAscii != 13) return false;
    // The result is true only if passOn found a receiver. Enter in box 3 acts as command 10; in
    // another box it brings up the message and still counts as handled.
    return passOn(MainRoutes::of("TextCtl_KeyPress"), [&](cFunctionObject& o) {
        if (index == 3) o.useCommandControl(10);
        else DialogService::instance().msgBox(QStringLiteral("Not Programmed") + Name() + QStringLiteral("TextCtl_KeyPress"));
    }) != nullptr;
}

// Tabs reach the panels counted from 1; only the criteria panel is given the tab's caption.
void frmMain::tabxx_TabClick(int index, int tab) {
    passOn(MainRoutes::of("tabxx_TabClick"), [&](cFunctionObject& o, Slot s) {
        QString caption;
        if (s == &frmMain::cSelectOps) {
            QTabBar* strip = tabxx.at(index);
            caption = strip ? strip->tabText(tab) : QString();
        }
        // The first tab, 0 in the tab bar, arrives as 1.
        o.Tab_TabClick(index, tab + 1, caption);
    });
}

void frmMain::QversionInfo_DblClick() {
    const int answer = DialogService::instance().msgBox(QStringLiteral("Turn on Real Time Tracking?"),
                                                        Vb::vbYesNo + Vb::vbQuestion, QString::fromLatin1(AppState::appTitle));
    if (answer == Vb::vbYes && ProcessContext::trace()) ProcessContext::trace()->realTimeLog(true);
}

void frmMain::QlblZapCount_Click() { menuProcess(QStringLiteral("Show Pending Deletes")); }

// The status line frames its text, refreshes the pending-deletes count and records the text;
// its own caption change comes back here and is ignored.
void frmMain::QlblProgramStatus_Change() {
    if (m_inStatusChange) return;
    if (QlblProgramStatus->caption().isEmpty()) {
        QlblProgramStatus->hide();
        return;
    }
    m_inStatusChange = true;
    // "Ready" becomes two blanks, Ready, two blanks. This is the change that re-enters the method,
    // so the flag must be up before it.
    QlblProgramStatus->setCaption(QStringLiteral("  ") + QlblProgramStatus->caption() + QStringLiteral("  "));
    QlblProgramStatus->show();
    // Paints at once, so the text shows even if the caller goes on working without returning to
    // the event loop.
    QlblProgramStatus->repaint();
    // Before the pending-deletes list exists the count label stays as it is.
    if (zapCount()) refreshZapCount();
    traceLine(QStringLiteral("Status Update: ") + QlblProgramStatus->caption());
    m_inStatusChange = false;
}
