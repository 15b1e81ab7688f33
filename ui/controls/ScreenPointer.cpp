/*
 * Switches the application's wait cursor on and off, remembering the state in one flag.
 */
#include "ui/controls/ScreenPointer.h"
#include <QApplication>
#include <QCursor>

namespace ScreenPointer {

namespace ScreenPointerDetail {
bool g_hourglass = false;
}
using namespace ScreenPointerDetail;

void set(Shape shape) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const bool hourglass = shape == Shape::Hourglass;
    // Qt stacks override cursors, so pushing a second one would leave the hourglass showing after
    // a single restore.
    if (hourglass == g_hourglass) return;
    g_hourglass = hourglass;
    if (hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

Shape current() { return g_hourglass ? Shape::Hourglass : Shape::Default; }

}
