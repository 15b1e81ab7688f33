/*
 * Polls the forms every 5 ms by timer, which keeps firing inside a dialog's own event loop, and
 * hands over each visible tools dialog once.
 */
#include "ToolsDialogDriver.h"
#include "platform/widgets/HelpWindow.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include <QTimerEvent>

ToolsDialogDriver::ToolsDialogDriver(std::function<void(frmTools&)> act) : m_act(std::move(act)) { m_timer = startTimer(5); }

ToolsDialogDriver::~ToolsDialogDriver() {
    killTimer(m_timer);
    // A Help button pressed while the dialogs were real showed the help window: it goes too.
    HelpWindow::closeAll();
}

void ToolsDialogDriver::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer) return;
    for (QWidget* w : Forms::all()) {
        auto* dialog = qobject_cast<frmTools*>(w);
        if (!dialog || !dialog->isVisible() || m_seen.contains(QPointer<frmTools>(dialog))) continue;
        // Marked before the callback, whose nested event loop could let another tick take the same
        // dialog again.
        m_seen << dialog;
        placed << QRect(Forms::Left(dialog), Forms::Top(dialog), Forms::Width(dialog), Forms::Height(dialog));
        captions << dialog->windowTitle();
        m_act(*dialog);
        // The callback may have closed listed forms; the next tick looks afresh.
        return;
    }
}
