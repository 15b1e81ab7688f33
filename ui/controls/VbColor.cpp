/*
 * Turns the forms' colour numbers into QColor and back, and recolours a control through a changed
 * copy of its palette.
 */
#include "ui/controls/VbColor.h"
#include "platform/SystemColors.h"
#include <QPalette>

namespace VbColor {

QColor toColor(qint32 value) {
    const qint32 c = SystemColors::translateColor(value);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The top byte stays zero, so a system colour passed through toColor does not come back as its
// 0x800000nn number.
qint32 fromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void setBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

}
