#pragma once
#include "core/cObject.h"

class OfficeMenu;
class QObject;

// The menu service (one process-wide object): shows and hides menu groups and items of the main
// window and of the generic windows by index, and styles a window's office-style menu from the
// session colours. It holds no window between calls: the main window is reached as the running
// one, a generic window is passed in and its menu arrays are looked up by name.
class cMenu : public cObject {
public:
    cMenu();
    ~cMenu() override;

    // The 24 style steps, in order; the three XP-only steps follow the system's family flags.
    void setMenuDefaults(OfficeMenu& menu);
    void setMenuDefaults(OfficeMenu& menu, bool xpStyles);

    // The main window's Qmenu1 (top-level groups), Qmenu1b, Qmenu1g and Qmenu1l.
    void showHideMenus(int index, bool visible);
    void assignFunctionMenuItems(int index, bool visible);
    void assignFileMenuItems(int index, bool visible);
    void assignListMenuItems(int index, bool visible);
    // A generic window's QGenericMenu, QGenericMenuB, QGenericMenuF, QGenericMenuG and QGenericMenuH.
    void showHideMenusGeneric(QObject* window, int index, bool visible);
    void assignGenericOperationsMenuItems(QObject* window, int index, bool visible);
    void assignGenericFileMenuItems(QObject* window, int index, bool visible);
    void assignGenericListMenuItems(QObject* window, int index, bool visible);
    void assignGenericDeleteToolsMenuItems(QObject* window, int index, bool visible);

    void clearClass() override;
};
