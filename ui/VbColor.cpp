/*
 * Converts between colour numbers and QColor, and colours widgets through their palettes. A number
 * with bit 31 set is looked up in the application palette at each call; other numbers are split
 * into bytes. The two setters work on a copy of the widget's palette and write one colour into
 * three roles.
 */
#include "ui/VbColor.h"
#include <QApplication>

namespace VbColor {

QColor toColor(qint64 value) {
    if (value & 0x80000000LL) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFF) {
        case 5: return pal.color(QPalette::Base);          // window background
        case 8: return pal.color(QPalette::Text);          // window text
        case 15: return pal.color(QPalette::Button);       // button face
        case 18: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

qint64 fromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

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
