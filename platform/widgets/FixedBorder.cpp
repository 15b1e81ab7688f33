#include "platform/widgets/FixedBorder.h"
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace FixedBorderParts {

// The property through which Qt's X11 platform takes window types ahead of the one its flags
// give, and its value for the toolbar type (_NET_WM_WINDOW_TYPE_TOOLBAR).
constexpr const char* kWindowTypes = "_q_xcb_wm_window_type";
constexpr int kToolbarType = 0x000008;

// Names the window's type when it is shown: the show event comes before the window is mapped, so
// the manager reads the type with the window.
class Shown : public QObject {
public:
    explicit Shown(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto* window = static_cast<QWidget*>(watched);
        QWindow* handle = window->windowHandle();
        if (!handle || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
        if (handle->property(kWindowTypes).toInt() != kToolbarType) {
            handle->setProperty(kWindowTypes, kToolbarType);
            // The platform reads the property as the flags change: changed and back, while the
            // window is not yet mapped.
            const Qt::WindowFlags flags = handle->flags();
            handle->setFlags(flags ^ Qt::WindowContextHelpButtonHint);
            handle->setFlags(flags);
        }
        window->activateWindow();
        return false;
    }
};

}  // namespace FixedBorderParts

void FixedBorder::apply(QWidget* window) {
    if (!window) return;
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new FixedBorderParts::Shown(window);
}
