#pragma once
#include <QList>
#include <QString>

class QAction;
class QObject;

// The menu arrays a window offers by name ("Qmenu1", "QGenericMenuB", ...): each an ordered
// list of menu entries addressed by index from 0. A window registers its arrays once it has
// built its menus; the registration lives as long as the window.
class MenuArrays {
public:
    static void add(QObject* window, const QString& name, const QList<QAction*>& entries);
    // Entry `index` of the window's array `name`: error 438 when the window has no array of
    // that name, 340 when the array has no such element.
    static QAction* entry(QObject* window, const QString& name, int index);
    static int count(QObject* window, const QString& name);
};
