/*
 * Exercises the main window's control arrays through the window the fixture supplies: loading
 * clones from element 0, the errors for wrong indices, and two ways of clearing. Clearing has to
 * tell loaded clones from the templates and fixed controls, which must outlive it. The click tests
 * put fake objects into the window's slots and follow a button press to the one that answers. One
 * of them clears the controls while the click is still running, so removal from the array and
 * destruction of the widget are checked separately.
 */
#include "shell/MainWindowFixture.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/VbColor.h"
#include <gtest/gtest.h>

TEST_F(MainWindowTest, CloneTakesTheTemplatesCurrentSettings) {
    QPushButton* tpl = win->CommandCtl(0);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(11);
    f.setItalic(true);
    tpl->setFont(f);
    VbColor::setBackColor(tpl, QColor(10, 20, 30));
    VbColor::setForeColor(tpl, QColor(200, 0, 0));
    ControlTag::setTag(tpl, QStringLiteral("button"));
    // The template is restyled before this load, so the clone has to read element 0 as it stands
    // now, not as the window first set it up.
    QPushButton* b = win->CommandCtl.load(1);
    EXPECT_EQ(b->font(), f);
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(10, 20, 30));
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(200, 0, 0));
    EXPECT_EQ(b->size(), tpl->size());
    EXPECT_EQ(b->parentWidget(), tpl->parentWidget());
    EXPECT_EQ(ControlTag::tag(b), QStringLiteral("button"));
    EXPECT_EQ(ControlTag::index(b), 1);
    EXPECT_EQ(b->objectName(), QStringLiteral("CommandCtl"));
    // A clone starts hidden even when everything else matches, so whoever loads one must also show
    // it.
    EXPECT_TRUE(b->isHidden());

    // A label clone keeps the template's transparent ground and font; a split-bar clone its pointer.
    AutoLabel* l = win->LabelCtl.load(4);
    EXPECT_TRUE(l->transparentBack());
    EXPECT_EQ(l->font().family(), win->LabelCtl(0)->font().family());
    QPushButton* s = win->SplitBar.load(1);
    EXPECT_EQ(s->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(ControlTag::tag(s), QStringLiteral("NOCLEAR"));
}

TEST_F(MainWindowTest, ElementErrors) {
    // Loading 3 alone leaves a gap: ubound() is 3, yet element 2 does not exist and asking for it
    // gives 340.
    win->Grid.load(3);
    auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.number();
        }
        // 0 stands for "nothing thrown", so a call that wrongly succeeds fails its comparison.
        return 0;
    };
    EXPECT_EQ(number([&] { win->Grid.load(3); }), 360);
    EXPECT_EQ(number([&] { win->Grid(2); }), 340);
    EXPECT_EQ(number([&] { win->Grid.unload(0); }), 362);
    EXPECT_EQ(number([&] { win->Grid.unload(7); }), 340);
    EXPECT_EQ(win->Grid.ubound(), 3);
}

TEST_F(MainWindowTest, ClearControlsKeepsTemplatesAndFixedControls) {
    PictureBox* panel = win->pic.load(1);
    panel->setParent(win->QWinChild);
    AutoLabel* label = win->LabelCtl.load(1);
    // The label now belongs to the panel, and Qt deletes children with their parent; clearing must
    // cope with one clone nested in another.
    label->setParent(panel);
    label->show();
    panel->show();
    win->Grid.load(3);
    win->SplitBar.load(1);
    win->DragLine.load(1);
    win->QGoldButton(1)->show();  // a top-band button of the loaded window
    win->QlblZapCount->show();
    // The five are pic(1), LabelCtl(1), Grid(3), SplitBar(1) and DragLine(1).
    const int remaining = win->Controls.count() - 5;  // all but the gold button are clones to go

    win->clearControls(QStringLiteral("cTestclearClass"));
    QApplication::processEvents();
    for (ControlArrayBase* a : std::initializer_list<ControlArrayBase*>{&win->pic, &win->LabelCtl, &win->Grid, &win->SplitBar, &win->DragLine}) {
        EXPECT_EQ(a->indices(), std::vector<int>{0}) << a->name().toStdString();
        EXPECT_TRUE(a->widget(0)->isHidden());
        EXPECT_EQ(a->widget(0)->parentWidget(), win->centralWidget());
    }
    // Index 1 alone does not mark a clone: this button came with the window and stays.
    EXPECT_TRUE(win->QGoldButton.exists(1));
    EXPECT_FALSE(win->QlblZapCount->isHidden());
    EXPECT_EQ(win->QlblZapCount->parentWidget(), win->QgoldTop);
    EXPECT_EQ(win->Controls.count(), remaining);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainclearControls: cTestclearClass\r\n")));

    // A second call (an object cleared twice) leaves the same result.
    win->clearControls(QStringLiteral("again"));
    QApplication::processEvents();
    EXPECT_EQ(win->Controls.count(), remaining);
    EXPECT_TRUE(win->QGoldButton.exists(1));
}

TEST_F(MainWindowTest, ControlUnloadedDuringItsOwnClick) {
    auto owner = fake(QStringLiteral("cStats"));
    owner->onCommand = [&](int) { win->clearControls(QStringLiteral("cStatsclearClass")); };
    win->cStats = owner;
    win->allowNoMenuClick(false);
    QPushButton* b = win->CommandCtl.load(1);
    b->show();
    // Becomes null when the button is destroyed, so the end of its life can be seen without
    // touching b.
    QPointer<QPushButton> watch = b;
    b->click();
    EXPECT_FALSE(win->CommandCtl.exists(1));
    // No event loop is running here, and processEvents() alone does not deliver deferred deletes,
    // so they are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainCommandCtl_Click1|\r\n")));
}

TEST_F(MainWindowTest, ButtonClickReachesFirstSetInItsOrder) {
    QStringList log;
    win->allowNoMenuClick(false);
    win->cFoundFiles = fake(QStringLiteral("cFoundFiles"), &log);
    win->cInProgress = fake(QStringLiteral("cInProgress"), &log);
    QPushButton* b = win->CommandCtl.load(2);
    b->click();
    EXPECT_FALSE(b->isEnabled());  // the receiver enables it again when it keeps its display
    win->cInProgress.reset();
    // click() does nothing on a disabled button, and the first click left it disabled.
    b->setEnabled(true);
    b->click();
    // cInProgress comes first although cFoundFiles was set earlier, and each click reaches one
    // receiver only.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cInProgress.useCommandControl:2"), QStringLiteral("cFoundFiles.useCommandControl:2")}));
    // While commands are locked nothing is passed and the button stays enabled.
    win->allowNoMenuClick(true);
    b->setEnabled(true);
    b->click();
    EXPECT_EQ(log.size(), 2);
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainWindowTest, ClearAllControlsHidesEverythingAndUnloadsOnlyClones) {
    win->show();
    win->LabelCtl.load(1)->show();
    win->QGoldButton(1)->show();
    QApplication::processEvents();
    win->clearAllControls();
    EXPECT_FALSE(win->LabelCtl.exists(1));
    EXPECT_TRUE(win->QGoldButton.exists(1));
    // isHidden() tells the widget's own state; hiding just its parent would not make it true.
    EXPECT_TRUE(win->QGoldButton(1)->isHidden());
    EXPECT_TRUE(win->QlblProgramStatus->isHidden());
    EXPECT_TRUE(win->Qmatte->isHidden());
    EXPECT_FALSE(win->Qmenu1[0]->menuAction()->isVisible());
    EXPECT_TRUE(trace().contains(QStringLiteral(">>EXITfrmMainclearAllControls: 10\r\n")));
}
