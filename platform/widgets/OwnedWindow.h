#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// Windows owned by another window, as a window manager keeps them: above their owner.
//
// A manager keeps a window above another only when the window names that one as its transient
// parent and is of the dialog type (on X11 Qt writes WM_TRANSIENT_FOR for dialog-type windows
// alone; a plain window with a transient parent is stacked as any other). So an owned window is
// a dialog-type window, with the title-bar buttons it has, named transient for its owner's
// window each time it is shown.
namespace OwnedWindow {

// Keeps `window` above the window `owner()` names each time it is shown; an owner of none leaves
// it as it stands. A plain window becomes a dialog-type window with a main window's title-bar
// buttons. Called once, where the window is made.
void follow(QWidget* window, std::function<QWidget*()> owner);

// Names the top-level window of `owner` as `window`'s transient parent now; nothing without an
// owner, for the window itself, or where that would make the two each other's transient.
void keepAbove(QWidget* window, const QWidget* owner);

// While it lives, the owner's own controls take no input (they show disabled); the windows it
// owns, which may be its children, stay usable, the one it waits for among them. Each control it
// turned off is turned on again, however the wait ends.
class OwnerWaits {
public:
    explicit OwnerWaits(QWidget* owner);
    ~OwnerWaits();
    OwnerWaits(const OwnerWaits&) = delete;  // gives the controls back once
    OwnerWaits& operator=(const OwnerWaits&) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
};

// Waits in a local event loop until `over()` is true. The loop sleeps until an event comes and
// asks `over()` each time it is about to sleep again, so nothing but events wakes it; the events
// run as in the program's own loop.
void waitUntil(const std::function<bool()>& over);

}  // namespace OwnedWindow
