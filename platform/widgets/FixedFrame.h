#pragma once

class QWidget;

// A window with a fixed dialog border: a title bar with a close button alone, no minimise or
// maximise, and no taskbar entry.
//
// Qt's window flags leave the minimise button off only in the Motif hints, which window managers
// such as openbox ignore for dialogs: they offer every dialog minimise (and full screen), and a
// minimised modal window leaves the screen empty with the program waiting on it. The same managers
// give a toolbar-type window neither minimise nor maximise and keep it out of the taskbar, so the
// window is announced as a toolbar first and as a dialog after it; as they give such a window no
// focus of its own, it asks for the focus as it is shown.
namespace FixedFrame {

// Gives `window` that frame, announced to the window manager each time it is shown. Called once,
// where the window is made, before it is shown.
void closeButtonOnly(QWidget* window);

// True when `window`, once shown, asks for that frame.
bool asksCloseButtonOnly(const QWidget* window);

}  // namespace FixedFrame
