#include "ui/cMenu.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cColorContrast.h"
#include "core/cOpSys.h"
#include "core/cSessionOptions.h"
#include "ui/host/FormHost.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/OfficeMenu.h"
#include <QAction>
#include <QColor>
#include "core/ProcessContext.h"

namespace cMenuDetail {
// The main window's menu arrays belong to the running main window; with none there is nothing to change.
void setMainEntry(const char* array, int index, bool visible) {
    auto* window = dynamic_cast<QObject*>(FormHost::main());
    if (!window) return;
    MenuArrays::entry(window, QString::fromLatin1(array), index)->setVisible(visible);
}

void setEntry(QObject* window, const char* array, int index, bool visible) {
    if (!window) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QString::fromLatin1(array));
    MenuArrays::entry(window, QString::fromLatin1(array), index)->setVisible(visible);
}

constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kPeach = 255 | (192 << 8) | (128 << 16);
}
using namespace cMenuDetail;

cMenu::cMenu() : cObject(QStringLiteral("cMenu"), NoLines) {}

cMenu::~cMenu() = default;

void cMenu::setMenuDefaults(OfficeMenu& menu) {
    // The family flags are fixed facts of this platform (XP true) unless the system object says otherwise.
    const cOpSys* os = ProcessContext::opSys();
    setMenuDefaults(menu, !os || os->IsWinXP() || os->isVista());
}

// The component's settings, step by step; a failing step is answered by the error box and
// Ignore goes on with the next one.
void cMenu::setMenuDefaults(OfficeMenu& menu, bool xpStyles) {
    Proc p(className() + QStringLiteral("setMenuDefaults") + menu.objectName());
    qint32 back = 0xFFFFFF, text = 0;
    p.step(0, [&] {
        if (ProcessContext::sessionOptions()) {
            back = ProcessContext::sessionOptions()->backgroundRGB();
            text = ProcessContext::sessionOptions()->standardTextColor();
        }
    });
    auto set = [&](int step, const char* name, const QVariant& value) {
        p.step(step, [&] { menu.setting(QString::fromLatin1(name), value); });
    };
    set(1, "menustyle", 0);
    set(2, "drawmenubar", true);
    set(3, "backgroundcolor", back);
    set(4, "bordersize", 3);
    set(5, "itempadding", 3);
    set(6, "borderstyle", 1);
    set(7, "menubarbackgroundcolor", back);
    set(8, "menubartextcolor", text);
    set(9, "sidebarcolor", 0);
    set(10, "selectedmenufillcolor", kPeach);
    set(11, "arrowcolor", 0);
    set(12, "checkmarkcolor", 0);
    set(13, "selectedarrowcolor", 0);
    set(14, "selectedmenutextcolor", text);
    if (xpStyles) {
        set(15, "gradientstyle", 1);
        set(16, "toplevelgradientcolor1", back);
        set(17, "toplevelgradientcolor2", kWhite);
    }
    set(18, "sidebarstyle", 1);
    set(19, "sidebarstyle", true);
    set(20, "sidebargradientcolor1", back);
    std::unique_ptr<cColorContrast> contrast;
    p.step(21, [&] {
        contrast = std::make_unique<cColorContrast>();
        contrast->regClass(QStringLiteral("cColor"), p.name());
        menu.setting(QStringLiteral("sidebargradientcolor2"), cColorContrast::InverseRGB(back));
    });
    set(22, "showicons", true);
    set(23, "iconshadowstyle", 0);
    contrast.reset();
    set(24, "flatmenus", true);
    p.step(25, [&] { menu.Refresh(); });
}

void cMenu::showHideMenus(int index, bool visible) { setMainEntry("Qmenu1", index, visible); }
void cMenu::assignFunctionMenuItems(int index, bool visible) { setMainEntry("Qmenu1b", index, visible); }
void cMenu::assignFileMenuItems(int index, bool visible) { setMainEntry("Qmenu1g", index, visible); }
void cMenu::assignListMenuItems(int index, bool visible) { setMainEntry("Qmenu1l", index, visible); }

void cMenu::showHideMenusGeneric(QObject* window, int index, bool visible) { setEntry(window, "QGenericMenu", index, visible); }
void cMenu::assignGenericOperationsMenuItems(QObject* window, int index, bool visible) {
    setEntry(window, "QGenericMenuB", index, visible);
}
void cMenu::assignGenericFileMenuItems(QObject* window, int index, bool visible) { setEntry(window, "QGenericMenuF", index, visible); }
void cMenu::assignGenericListMenuItems(QObject* window, int index, bool visible) { setEntry(window, "QGenericMenuG", index, visible); }
void cMenu::assignGenericDeleteToolsMenuItems(QObject* window, int index, bool visible) {
    setEntry(window, "QGenericMenuH", index, visible);
}

void cMenu::clearClass() {
    ErrorPreset preset = ErrorPreset::standard();
    Proc p(className() + QStringLiteral("clearClass"), preset);
    p.step(1, [] {});
}
