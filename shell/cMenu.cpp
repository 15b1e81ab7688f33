#include "shell/cMenu.h"
#include "core/Proc.h"
#include "shell/frmMain.h"
#include <QMenuBar>

cMenu::cMenu() : cObject(QStringLiteral("cMenu")) {}

cMenu::~cMenu() = default;

void cMenu::setMenuDefaults() {
    Proc p(className() + QStringLiteral("setMenuDefaults"));
    (void)p;
}

void cMenu::showHideMenus(int group, bool visible) {
    Proc p(className() + QStringLiteral("showHideMenus"));
    p.step(1, [&] {
        frmMain* m = frmMain::instance();
        if (!m) return;
        if (group < 0 || group >= m->Qmenu1.size()) throw ControlArrayBase::noElement(group);
        m->Qmenu1[group]->menuAction()->setVisible(visible);
    });
}

void cMenu::assignFunctionMenuItems(int item, bool visible) {
    Proc p(className() + QStringLiteral("assignFunctionMenuItems"));
    p.step(1, [&] {
        frmMain* m = frmMain::instance();
        if (!m) return;
        if (item < 0 || item >= m->Qmenu1b.size()) throw ControlArrayBase::noElement(item);
        m->Qmenu1b[item]->setVisible(visible);
    });
}
