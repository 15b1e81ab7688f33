#include "platform/widgets/FixedFrame.h"
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace FixedFrameParts {
// The dynamic property of a window that Qt's X11 platform reads for the window types it writes
// before the one its flags give, and the bit it takes for a toolbar.
constexpr const char* kWindowTypes = "_q_xcb_wm_window_type";
constexpr int kToolbar = 0x8;

// Announces the type each time the window is shown: the show event comes after its native window
// is made and before it is mapped, so the manager learns the type with the window.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        QWindow* handle = window->windowHandle();
        if (!handle) return false;
        if (handle->property(kWindowTypes).toInt() != kToolbar) {
            handle->setProperty(kWindowTypes, kToolbar);
            // The platform reads the property as the flags are set: set them again, through a change.
            const Qt::WindowFlags flags = handle->flags();
            handle->setFlags(flags | Qt::WindowContextHelpButtonHint);
            handle->setFlags(flags);
        }
        // Such managers give a new toolbar-type window no focus of its own: it asks for it, as a
        // dialog is given it, so its keys (Escape among them) reach it.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) window->activateWindow();
        return false;
    }
};
}  // namespace FixedFrameParts
using namespace FixedFrameParts;

namespace FixedFrame {

void closeButtonOnly(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    new Announcer(window);
}

bool asksCloseButtonOnly(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const Qt::WindowFlags flags = window->windowFlags();
    return handle && handle->property(kWindowTypes).toInt() == kToolbar && (flags & Qt::WindowCloseButtonHint) &&
           !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

}  // namespace FixedFrame
