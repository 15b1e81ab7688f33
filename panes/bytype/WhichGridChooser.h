#pragma once
#include <QPointer>
#include <QString>

class FormHost;
class frmTools;

// The question of a two-grid pane which of its grids a print or export means: a "WhichGrid"
// tools dialog with the right side preset, owned by the main window. The answer arrives through
// the main window's setActiveGrid; the dialog's closing reaches the pane's killWhichGrid, which
// empties the pane's reference and so ends the wait.
class WhichGridChooser {
public:
    // Opens the dialog into `open` and returns once `open` is empty again (or the program leaves),
    // with the work area disabled meanwhile and enabled again however the wait ends. Closed
    // without Continue (its close box or Escape) it leaves the active grid as it was.
    static void ask(FormHost* host, QPointer<frmTools>& open, const QString& leftSide, const QString& rightSide,
                    int continueBelow = 500);
    // What the pane's killWhichGrid does: forgets the dialog, closing it when it is still shown.
    static void forget(QPointer<frmTools>& open);
};
