#include "ui/tools/ToolsDialogWait.h"
#include "core/AppState.h"
#include "core/WorkGuard.h"
#include "platform/DialogService.h"
#include "platform/widgets/OwnedWindow.h"
#include "ui/tools/frmTools.h"
#include <optional>

namespace ToolsDialogWaitParts {

// Enables again, on every way out, what the opener disabled.
class Reenable {
public:
    explicit Reenable(const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) m_widgets << QPointer<QWidget>(w);
    }
    ~Reenable() {
        for (const QPointer<QWidget>& w : m_widgets)
            if (w) w->setEnabled(true);
    }
    Reenable(const Reenable&) = delete;
    Reenable& operator=(const Reenable&) = delete;

private:
    QList<QPointer<QWidget>> m_widgets;
};

}

ToolsDialogWait::Ended ToolsDialogWait::wait(frmTools* dialog, const std::function<bool()>& released,
                                             const QList<QWidget*>& disabled, const QString& text) {
    ToolsDialogWaitParts::Reenable reenable(disabled);
    QPointer<frmTools> self(dialog);
    const auto ended = [&]() -> std::optional<Ended> {
        if (AppState::exitFlag) return Ended::Exiting;
        if (released && released()) return Ended::Released;
        if (!self) return Ended::Destroyed;
        // The work that waits is closing: it stops waiting, and its clearing closes the dialog.
        if (WorkGuard::stopping()) return Ended::Released;
        return std::nullopt;
    };
    if (auto e = ended()) return *e;

    DialogService& dialogs = DialogService::instance();
    if (dialogs.showsNothing()) {
        // Nobody can act on the dialog: the service answers, and any answer closes it.
        dialogs.execWindow(self, text);
        if (self) self->close();
        if (auto e = ended()) return *e;
        return Ended::Destroyed;
    }

    // The exit flag and the opener's reference give no signal of their own: the wait sleeps until
    // an event comes and asks again after the events of each wake have run.
    OwnedWindow::waitUntil([&] { return ended().has_value(); });
    if (auto e = ended()) return *e;
    return Ended::Destroyed;
}
