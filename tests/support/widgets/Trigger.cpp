#include "Trigger.h"
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QVariant>
#include <QWidget>

namespace TriggerParts {

QString withoutMarks(QString text) {
    // "&&" is a literal "&"; a single "&" marks the shortcut letter.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString captionOf(const QObject& control, const QString& text) {
    const QVariant v = control.property("CommandCaption");
    return v.isValid() ? v.toString() : withoutMarks(text);
}

// An item a user can reach: enabled and visible, in a menu that is itself reachable (up to the
// menu bar or a window).
bool reachable(const QAction& a) {
    if (!a.isEnabled() || !a.isVisible() || a.isSeparator()) return false;
    const QList<QObject*> owners = a.associatedObjects();
    if (owners.isEmpty()) return true;  // a window action, reached by its shortcut
    for (QObject* o : owners) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu) return true;  // a tool bar or the menu bar itself
        if (reachable(*menu->menuAction())) return true;
    }
    return false;
}

}
using namespace TriggerParts;

::testing::AssertionResult trigger(QWidget& window, const QString& caption) {
    QStringList seen;
    for (QAction* a : window.findChildren<QAction*>()) {
        if (captionOf(*a, a->text()) != caption) continue;
        if (!reachable(*a)) {
            seen << QStringLiteral("menu item (hidden or disabled)");
            continue;
        }
        a->trigger();
        return ::testing::AssertionSuccess();
    }
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (captionOf(*b, b->text()) != caption) continue;
        if (!b->isEnabled() || !b->isVisibleTo(&window)) {
            seen << QStringLiteral("button %1 (hidden or disabled)").arg(b->objectName());
            continue;
        }
        b->click();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no usable menu item or button \"" << caption.toStdString() << "\""
                                         << (seen.isEmpty() ? std::string() : " -- found: " + seen.join(QLatin1String(", ")).toStdString());
}

::testing::AssertionResult press(QWidget& window, const QString& caption) {
    if (!window.isVisible()) return ::testing::AssertionFailure() << "the window is not shown";
    QStringList seen;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (captionOf(*b, b->text()) != caption) continue;
        if (!b->isEnabled() || !b->isVisible()) {
            seen << QStringLiteral("button %1 (hidden or disabled)").arg(b->objectName());
            continue;
        }
        // A button in a scrolled panel is scrolled to first, as a user does; a part cut off by
        // its panel is out of reach, so the hand aims at the middle of what shows.
        for (QWidget* up = b->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(b);
        const QRect shown = b->visibleRegion().boundingRect();
        const QPoint middle = shown.center();
        QWidget* top = b->window();
        const QWidget* under = shown.isEmpty() ? nullptr : top->childAt(b->mapTo(top, middle));
        if (under != b && !b->isAncestorOf(under)) {
            seen << QStringLiteral("button %1 (covered by %2)").arg(b->objectName(), under ? under->objectName() : QStringLiteral("its panel's edge"));
            continue;
        }
        QTest::mouseClick(b, Qt::LeftButton, {}, middle);
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no button \"" << caption.toStdString() << "\" to press"
                                         << (seen.isEmpty() ? std::string() : " -- found: " + seen.join(QLatin1String(", ")).toStdString());
}
