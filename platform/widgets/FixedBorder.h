#pragma once

class QWidget;

// A window of a fixed border: a title bar with its close button alone, no minimise or maximise
// button, and no size but the one the program gives it.
//
// Qt's flags do not reach every X11 window manager. Openbox draws and offers a minimise button on
// every dialog-type window whatever its Motif hints say, and minimising a window there minimises
// its owner with it, which leaves the screen empty. It offers neither minimise nor maximise on a
// toolbar-type window, so the window is named one ahead of its dialog type each time it is shown;
// a manager that knows no toolbar type reads the dialog type after it. Openbox gives a new
// toolbar-type window no focus of its own: the window asks for it as it is shown.
namespace FixedBorder {

// Gives `window` that border; called once, where the window is made. The caller fixes its size.
void apply(QWidget* window);

}  // namespace FixedBorder
