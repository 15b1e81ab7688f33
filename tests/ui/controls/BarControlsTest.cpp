#include "core/AppError.h"
#include "core/Proc.h"
#include "core/SettingsFixture.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "ui/controls/ControlArray.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/ShortcutPanel.h"
#include "ui/controls/VbColor.h"
#include "ui/cMenu.h"
#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include "core/ProcessContext.h"

namespace bar_controls_test {
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
}
using namespace bar_controls_test;

// Loaded elements of the button and panel arrays take element 0's colours, switches, picture
// placement and picture.
TEST(BarControls, ClonesCopyElementZero) {
    QWidget host;
    ControlArray<PowerButton> buttons(QStringLiteral("QBarButton"), nullptr);
    PowerButton* b0 = buttons.setTemplate(new PowerButton(&host));
    QPixmap picture(24, 24);
    picture.fill(Qt::red);
    b0->BackColor(0xCBF0F5);
    b0->LightColor(0xFFFFFF);
    b0->FrameColor(VbColor::kWindowBackground);
    b0->HotTrack(true);
    b0->ShowFocus(false);
    b0->PictureHAlignment(PowerButton::Near);
    b0->Picture(picture);
    b0->Caption(QStringLiteral("Template"));
    PowerButton* b1 = buttons.load(1);
    EXPECT_EQ(b1->BackColor(), 0xCBF0F5);
    EXPECT_EQ(b1->LightColor(), 0xFFFFFF);
    EXPECT_EQ(b1->FrameColor(), VbColor::kWindowBackground);
    EXPECT_TRUE(b1->HotTrack());
    EXPECT_FALSE(b1->ShowFocus());
    EXPECT_EQ(b1->PictureHAlignment(), PowerButton::Near);
    EXPECT_EQ(b1->Picture().toImage(), picture.toImage());
    EXPECT_EQ(b1->Caption(), QStringLiteral("Template"));
    EXPECT_TRUE(b1->isHidden());

    ControlArray<ShortcutPanel> panels(QStringLiteral("QOutlookContainer"), nullptr);
    ShortcutPanel* p0 = panels.setTemplate(new ShortcutPanel(&host));
    p0->Caption(QStringLiteral("Select Function"));
    p0->BackColor(0xCBF0F5);
    p0->ForeColor(0x102030);
    p0->Style(2);
    ShortcutPanel* p1 = panels.load(1);
    EXPECT_EQ(p1->Caption(), QStringLiteral("Select Function"));
    EXPECT_EQ(p1->BackColor(), 0xCBF0F5);
    EXPECT_EQ(p1->ForeColor(), 0x102030);
    EXPECT_EQ(p1->Style(), 2);
}

// Groups by key: added in order, hidden ones leave the bar and come back at their place, one is
// opened, a header click names its group; unknown and repeated keys are errors.
TEST(BarControls, ShortcutBarGroupsByKey) {
    ShortcutBar bar;
    bar.resize(200, 400);
    QList<ShortcutPanel*> panels;
    for (const char* key : {"DEFAULT", "FUNCTIONS", "HELP"}) {
        ShortcutGroup* g = bar.Add(QString::fromLatin1(key), QStringLiteral("Header ") + QLatin1String(key), QStringLiteral("ICO1"));
        panels << new ShortcutPanel;
        g->Panel(panels.back());
    }
    EXPECT_EQ(bar.count(), 3);
    EXPECT_FALSE(bar.headerPicture(QStringLiteral("ICO1")).isNull());
    EXPECT_FALSE(bar.headerPicture(QStringLiteral("ICO9")).isNull());
    EXPECT_TRUE(bar.headerPicture(QStringLiteral("redx")).isNull());

    bar.Group(QStringLiteral("FUNCTIONS"))->Visible(false);
    EXPECT_EQ(bar.count(), 2);
    EXPECT_EQ(bar.itemText(1), QStringLiteral("Header HELP"));
    bar.Group(QStringLiteral("functions"))->Visible(true);
    EXPECT_EQ(bar.itemText(1), QStringLiteral("Header FUNCTIONS"));
    bar.Group(QStringLiteral("HELP"))->Open();
    EXPECT_EQ(bar.currentWidget(), panels[2]);
    EXPECT_TRUE(bar.Group(QStringLiteral("HELP"))->isOpen());
    EXPECT_EQ(bar.openGroup(), bar.Group(QStringLiteral("HELP")));

    QStringList clicked;
    QObject::connect(&bar, &ShortcutBar::GroupClick, [&](ShortcutGroup* g) { clicked << g->Key(); });
    bar.show();
    QList<QAbstractButton*> headers = bar.findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
    ASSERT_EQ(headers.size(), 3);
    for (QAbstractButton* h : headers)
        if (h->text() == QLatin1String("Header DEFAULT")) h->click();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("DEFAULT")});

    bar.Style(14);
    bar.Redraw(false);
    EXPECT_FALSE(bar.updatesEnabled());
    bar.Redraw(true);
    EXPECT_EQ(bar.Style(), 14);
    EXPECT_EQ(errorOf([&] { bar.Group(QStringLiteral("NOPE")); }), 35601);
    EXPECT_EQ(errorOf([&] { bar.Add(QStringLiteral("help"), QString(), QString()); }), 35602);
}

// A group that leaves the bar takes its scroll area off the screen at once: the area is freed
// only later, and left shown it covers the header above it (while work yields, until it ends).
TEST(BarControls, AGroupThatLeavesTheBarLeavesNothingOverTheHeaders) {
    ShortcutBar bar;
    bar.resize(200, 400);
    for (const char* key : {"DEFAULT", "FUNCTIONS", "HELP"})
        bar.Add(QString::fromLatin1(key), QLatin1String(key), QStringLiteral("ICO1"))->Panel(new ShortcutPanel);
    bar.show();
    bar.Group(QStringLiteral("DEFAULT"))->Visible(false);
    bar.Group(QStringLiteral("FUNCTIONS"))->Visible(false);
    bar.Group(QStringLiteral("FUNCTIONS"))->Visible(true);
    QApplication::processEvents();
    QList<QWidget*> shown;
    for (QScrollArea* a : bar.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
        if (a->isVisible()) shown << a;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(static_cast<QScrollArea*>(shown[0])->widget(), bar.currentWidget());
    for (QAbstractButton* h : bar.findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        EXPECT_FALSE(h->geometry().intersects(shown[0]->geometry())) << h->text().toStdString();
}

// The icon strips name their icons: a key's position + 1 gives its picture, in any letter case;
// a missing key is an error the caller's guard answers (Ignore: no picture).
TEST(BarControls, IconsByKey) {
    TestEnv::Workspace ws;
    ImageList list;
    list.IconSizeX(24);
    list.IconSizeY(24);
    list.ColourDepth(32);
    ASSERT_TRUE(list.AddFromFile(QStringLiteral(":/custom/ICONS24.png")));
    EXPECT_EQ(list.ImageCount(), 95);
    const int at = list.ItemIndex(QStringLiteral("bluehelp"));
    EXPECT_EQ(list.ItemKey(at + 1), QStringLiteral("bluehelp"));
    EXPECT_EQ(list.ItemIndex(QStringLiteral("BlueHelp")), at);
    EXPECT_EQ(list.picture(QStringLiteral("bluehelp")).toImage(), list.image(at + 1).toImage());
    EXPECT_EQ(list.picture(QStringLiteral("moving van")).size(), QSize(24, 24));
    EXPECT_EQ(list.ItemKey(95), QStringLiteral("ICO9"));

    PowerButton button;
    TestEnv::answer(QStringLiteral("Element not found"), QStringLiteral("Ignore"));
    Proc p(QStringLiteral("TESTicon"));
    p.step(1, [&] { button.Picture(list.picture(QStringLiteral("no such icon"))); });
    EXPECT_TRUE(button.Picture().isNull());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The menu style: the session background and text colours, the peach highlight and the
// inverse of the background in the side band; without the XP styles three settings stay unset.
TEST(BarControls, MenuStyleFromTheSession) {
    SettingsFixture s;
    cSessionOptions options;
    options.backGroundColorRed(245);
    options.backGroundColorGreen(240);
    options.backGroundColorBlue(203);
    options.standardTextColor(0x302010);
    ProcessContextOwner::publish(&options);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
    OfficeMenu menu(window.menuBar());
    menu.setObjectName(QStringLiteral("QOfficeMenu"));
    cMenu service;
    service.setMenuDefaults(menu, true);
    EXPECT_EQ(menu.settingCount(), 23);
    const QString sheet = window.menuBar()->styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("#f5f0cb"))) << sheet.toStdString();  // the session background
    EXPECT_TRUE(sheet.contains(QStringLiteral("#0a0f34"))) << sheet.toStdString();  // its inverse
    EXPECT_TRUE(sheet.contains(QStringLiteral("#102030"))) << sheet.toStdString();  // the text colour
    EXPECT_TRUE(sheet.contains(QStringLiteral("#ffc080"))) << sheet.toStdString();  // the highlight
    EXPECT_EQ(menu.setting(QStringLiteral("toplevelgradientcolor2")).toInt(), 0xFFFFFF);
    EXPECT_TRUE(s.ws.trace().trace().contains(QStringLiteral(">>cMenusetMenuDefaultsQOfficeMenu\r\n")));

    OfficeMenu plain(window.menuBar());
    service.setMenuDefaults(plain, false);
    EXPECT_EQ(plain.settingCount(), 20);
    EXPECT_FALSE(plain.setting(QStringLiteral("gradientstyle")).isValid());
    ProcessContextOwner::withdraw<cSessionOptions>();
}

// Menu entries by index on the arrays a window registers by name; a missing array or index is
// an error for the caller.
TEST(BarControls, MenuVisibilityByIndex) {
    QMainWindow generic;
    QMenu* operations = generic.menuBar()->addMenu(QStringLiteral("&Operations"));
    QList<QAction*> items;
    for (const char* c : {"Print File Information", "Print Text", "Set Display Font"}) items << operations->addAction(QString::fromLatin1(c));
    MenuArrays::add(&generic, QStringLiteral("QGenericMenuB"), items);
    MenuArrays::add(&generic, QStringLiteral("QGenericMenu"), {operations->menuAction()});
    cMenu service;
    service.assignGenericOperationsMenuItems(&generic, 2, false);
    EXPECT_FALSE(items[2]->isVisible());
    service.assignGenericOperationsMenuItems(&generic, 2, true);
    EXPECT_TRUE(items[2]->isVisible());
    service.showHideMenusGeneric(&generic, 0, false);
    EXPECT_FALSE(operations->menuAction()->isVisible());
    EXPECT_EQ(errorOf([&] { service.assignGenericOperationsMenuItems(&generic, 3, false); }), 340);
    EXPECT_EQ(errorOf([&] { service.assignGenericFileMenuItems(&generic, 0, false); }), 438);
    EXPECT_EQ(errorOf([&] { service.assignGenericListMenuItems(nullptr, 0, false); }), 91);
}
