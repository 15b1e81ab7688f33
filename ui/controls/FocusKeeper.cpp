#include "ui/controls/FocusKeeper.h"
#include <QPointer>
#include <QWidget>

namespace FocusKeeperDetail {
// The view that had the focus and the widget it ended on (none when it was cleared).
QPointer<QWidget> focusBeforeDisable;
QPointer<QWidget> focusAfterDisable;
// The view whose focus-out was noted last, so a move that sent one is not noted twice.
QPointer<QWidget> notedLast;
}
using namespace FocusKeeperDetail;

void FocusKeeper::focusOut(QWidget* view) {
    // The widget the focus went to is already the window's focus widget (or none) by now. Views
    // disabled one after another pass the focus along: it stays the first one's.
    if (view->isEnabled()) return;
    notedLast = view;
    const bool passedAlong = focusBeforeDisable && focusBeforeDisable != view && !focusBeforeDisable->isEnabled() &&
                             focusAfterDisable.data() == view;
    if (!passedAlong) focusBeforeDisable = view;
    focusAfterDisable = view->window()->focusWidget();
}

bool FocusKeeper::handedOn(QWidget* view, const std::function<bool()>& next) {
    const bool losing = !view->isEnabled() && view->window()->focusWidget() == view;
    notedLast = nullptr;
    const bool moved = next();
    if (losing && notedLast != view) focusOut(view);
    return moved;
}

void FocusKeeper::focusIn(QWidget* view) {
    if (focusBeforeDisable != view) return;
    focusBeforeDisable = nullptr;
    focusAfterDisable = nullptr;
}

void FocusKeeper::enabledChanged(QWidget* view) {
    if (!view->isEnabled() || focusBeforeDisable != view) return;
    // Focus only lost meanwhile (the widget it ended on was disabled with its parent, as the main
    // window's menu rebuild does to the work area) was given nowhere: the view takes it back too.
    const QWidget* now = view->window()->focusWidget();
    const bool untouched = !now || now == focusAfterDisable.data();
    focusBeforeDisable = nullptr;
    focusAfterDisable = nullptr;
    if (untouched && view->isVisible()) view->setFocus(Qt::OtherFocusReason);
}
