#include "platform/widgets/EscapeCloses.h"
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

EscapeCloses::EscapeCloses(QWidget* window) : QObject(window) { window->installEventFilter(this); }

void EscapeCloses::install(QWidget* window) {
    if (window) new EscapeCloses(window);
}

bool EscapeCloses::eventFilter(QObject* watched, QEvent* event) {
    // A key no control of the window accepted reaches the window itself last.
    if (watched != parent() || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    static_cast<QWidget*>(watched)->close();
    return true;
}
