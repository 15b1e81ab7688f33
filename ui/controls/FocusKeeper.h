#pragma once
#include <functional>

class QWidget;

// A view disabled while the program works keeps the keyboard, as the panes expect of it: Qt hands
// the focus of a disabled widget on to the next one (a pane's Close Results button), so the view
// takes it back when it is enabled again, unless the focus was given elsewhere in between. One
// user at a time holds the focus, so one record serves every view; each view calls these from
// its own focus and change events.
namespace FocusKeeper {
// From focusOutEvent, before the base class: notes a focus lost by being disabled.
void focusOut(QWidget* view);
// From focusNextPrevChild, the way Qt hands the focus on from a view being disabled: in a window
// that is not active no focus-out reaches the view, yet the window's focus widget moves on all
// the same and would have the keyboard once the user comes back. `next` is the base class's move.
bool handedOn(QWidget* view, const std::function<bool()>& next);
// From focusInEvent: a view given the focus again needs nothing more.
void focusIn(QWidget* view);
// From changeEvent, on every change: takes the focus back once enabled again.
void enabledChanged(QWidget* view);
}
