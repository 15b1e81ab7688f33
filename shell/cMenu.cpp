/*
 * Recolours the main window's menu bar and shows or hides its menus and items. No state is kept
 * here: each method fetches the main window anew inside a Proc step and does nothing while there
 * is none.
 */
#include "shell/cMenu.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cColorContrast.h"
#include "core/cSessionOptions.h"
#include "ui/VbColor.h"
#include "shell/frmMain.h"
#include <QMenuBar>
#include "core/ProcessContext.h"

cMenu::cMenu() : cObject(QStringLiteral("cMenu")) {}

cMenu::~cMenu() = default;

// The menu bar takes the session background, and its highlight the inverse of it.
void cMenu::setMenuDefaults() {
    Proc p(className() + QStringLiteral("setMenuDefaults"));
    p.step(1, [&] {
        frmMain* m = frmMain::instance();
        if (!m || !ProcessContext::sessionOptions()) return;
        const qint32 back = ProcessContext::sessionOptions()->backgroundRGB();
        QMenuBar* bar = m->menuBar();
        // This is a copy, so roles not set below keep their colours, and nothing changes on screen
        // until setPalette.
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, VbColor::toColor(back));
        pal.setColor(QPalette::Button, VbColor::toColor(back));
        pal.setColor(QPalette::Highlight, VbColor::toColor(cColorContrast::InverseRGB(back)));
        bar->setPalette(pal);
    });
}

void cMenu::showHideMenus(int group, bool visible) {
    Proc p(className() + QStringLiteral("showHideMenus"));
    p.step(1, [&] {
        frmMain* m = frmMain::instance();
        if (!m) return;
        if (group < 0 || group >= m->Qmenu1.size()) throw ControlArrayBase::noElement(group);
        // The title in the bar belongs to the menu's action. Hiding the QMenu itself would only
        // close its popup and leave the title in place.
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
