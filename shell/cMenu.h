#pragma once
#include "core/cObject.h"

// The menu service of the main window (one process-wide object): the colours of the menu bar,
// and the visibility of the top-level menu groups and of the Program Functions items.
class cMenu : public cObject {
public:
    cMenu();
    ~cMenu() override;

    void setMenuDefaults();
    // Shows or hides top-level group 0 to 12 of the main window's menu bar.
    void showHideMenus(int group, bool visible);
    // Shows or hides one item of the Program Functions menu.
    void assignFunctionMenuItems(int item, bool visible);
};
