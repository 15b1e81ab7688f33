#include "platform/widgets/ClosingDialog.h"
#include <QEvent>
#include <QPointer>

void ClosingDialog::reject() {
    // Inside the close event (QDialog's own handling rejects a visible window there) the close
    // under way hides the window; anywhere else the rejection becomes that close.
    if (m_inCloseEvent) {
        QDialog::reject();
        return;
    }
    close();
}

bool ClosingDialog::event(QEvent* event) {
    if (event->type() != QEvent::Close || m_inCloseEvent) return QDialog::event(event);
    const QPointer<ClosingDialog> self(this);
    m_inCloseEvent = true;
    const bool handled = QDialog::event(event);
    if (self) m_inCloseEvent = false;
    return handled;
}
