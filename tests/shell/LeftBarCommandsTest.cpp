#include "LeftBarFixture.h"
#include "ui/controls/ControlTag.h"

// With no pane, each menu item (hidden ones too), bar button and gold button hands exactly its
// command caption to the dispatcher; a button is disabled while its command runs.
TEST_F(LeftBarTest, EveryCaptionReachesTheDispatcher) {
    load(true);
    home();
    RecordingMain& r = rec();
    const auto& def = MainMenuDefinition::groups();
    int items = 0;
    for (int g = 0; g < static_cast<int>(def.size()); ++g) {
        for (int i = 0; i < static_cast<int>(def[g].items.size()); ++i) {
            QAction* a = win->menuItems(g)[i];
            // "Close" ends the program before any dispatch.
            if (a->isSeparator() || a->text() == QLatin1String("Close")) continue;
            a->setVisible(true);
            r.received.clear();
            a->trigger();
            EXPECT_EQ(r.received, QStringList{MainMenuDefinition::command(g, i)}) << a->text().toStdString();
            ++items;
        }
    }
    EXPECT_EQ(items, 90);
    EXPECT_EQ(win->Qmenu1g[17]->text(), QStringLiteral("View Shortcut Information"));
    r.received.clear();
    win->Qmenu1g[17]->trigger();
    EXPECT_EQ(r.received, QStringList{QStringLiteral("Show Shortcut Information")});

    QList<PowerButton*> buttons;
    for (int i : win->QBarButton.indices()) buttons << win->QBarButton(i);
    for (int i : win->QGoldButton.indices())
        if (!win->QGoldButton(i)->isHidden()) buttons << win->QGoldButton(i);
    ASSERT_EQ(buttons.size(), 65 + 8);
    for (PowerButton* b : buttons) {
        r.received.clear();
        r.enabledWhileRunning.clear();
        r.clicked = b;
        b->click();
        EXPECT_EQ(r.received, QStringList{frmMain::commandCaption(b)}) << b->objectName().toStdString() << ControlTag::index(b);
        EXPECT_EQ(r.enabledWhileRunning, QList<bool>{false});
        EXPECT_TRUE(b->isEnabled());
    }

    // While commands are locked nothing reaches the dispatcher.
    win->allowNoMenuClick(true);
    r.received.clear();
    win->QBarButton(9)->click();
    win->QGoldButton(0)->click();
    win->Qmenu1c[0]->trigger();
    EXPECT_TRUE(r.received.isEmpty());
}
