#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class frmTools;

// The wait of an opener on a modeless tools dialog: events keep flowing until the dialog's
// closing has called the opener's kill member (which empties the opener's reference), the
// dialog is gone, the program is leaving, or the work that waits is closing (WorkGuard).
// Whatever the opener disabled for the wait is enabled again however the wait ends. When the dialog service shows nothing, the service
// answers the dialog instead (an unanswered one goes to its unexpected-box handler) and the
// dialog is closed through its closing protocol.
class ToolsDialogWait {
public:
    enum class Ended { Released, Destroyed, Exiting };

    // `released` reads the opener's reference; `text` is what a script matches.
    static Ended wait(frmTools* dialog, const std::function<bool()>& released, const QList<QWidget*>& disabled,
                      const QString& text);
};
