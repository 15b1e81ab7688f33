/*
 * Stacks windows above their owners through Qt's transient parent, and waits on a condition while
 * events go on running. follow puts an event filter on the window; at each show the filter asks
 * afresh for the owner and hands it to keepAbove, so an owner that changes between shows is picked
 * up.
 */
#include "platform/widgets/OwnedWindow.h"
#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QWindow>
#include <utility>

namespace OwnedWindowParts {

// Names the owner when its window is shown: the show event comes before the window is mapped, so
// the manager learns of the owner with the window.
class Follower : public QObject {
public:
    // As a child of the window, the filter is freed with it.
    Follower(QWidget* window, std::function<QWidget*()> owner) : QObject(window), m_owner(std::move(owner)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && m_owner)
            OwnedWindow::keepAbove(static_cast<QWidget*>(watched), m_owner());
        return false;
    }

private:
    std::function<QWidget*()> m_owner;
};

}  // namespace OwnedWindowParts

void OwnedWindow::follow(QWidget* window, std::function<QWidget*()> owner) {
    if (!window) return;
    // Only the type bits and title-bar hints change. Qt hides a visible window whose flags are
    // set, so this belongs before the first show.
    if (window->windowType() == Qt::Window)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    new OwnedWindowParts::Follower(window, std::move(owner));
}

void OwnedWindow::keepAbove(QWidget* window, const QWidget* owner) {
    if (!window || !owner || !window->isWindow()) return;
    const QWidget* top = owner->window();
    // An owner that was never shown has no window to name yet.
    QWindow* ownerWindow = top ? top->windowHandle() : nullptr;
    if (!ownerWindow || top == window) return;
    // winId makes the native window, without which there is no handle to give a transient parent.
    if (!window->windowHandle()) window->winId();
    QWindow* self = window->windowHandle();
    if (!self) return;
    // If the owner is already transient for this window, directly or further up, naming it here
    // would close a loop.
    for (const QWindow* w = ownerWindow; w; w = w->transientParent())
        if (w == self) return;
    self->setTransientParent(ownerWindow);
}

OwnedWindow::OwnerWaits::OwnerWaits(QWidget* owner) {
    if (!owner) return;
    for (QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls already disabled are left out, so the destructor does not turn on what was off
        // before the wait.
        if (child->isWindow() || !child->isEnabledTo(owner)) continue;
        child->setEnabled(false);
        m_disabled << child;
    }
}

OwnedWindow::OwnerWaits::~OwnerWaits() {
    // A control may be deleted during the wait; its pointer is then null.
    for (const QPointer<QWidget>& w : m_disabled)
        if (w) w->setEnabled(true);
}

void OwnedWindow::waitUntil(const std::function<bool()>& over) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!over || over() || !dispatcher) return;
    QEventLoop loop;
    // Asked just before the loop would sleep, so a change made by the events just handled is seen
    // without another event.
    const QMetaObject::Connection asking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (over()) loop.quit();
    });
    loop.exec();
    QObject::disconnect(asking);
}
