#include "MainWindowFixture.h"
#include "core/DoEvents.h"
#include "ui/controls/ControlTag.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include <QCloseEvent>
#include "core/ProcessContext.h"

namespace timers_test {
// Arms the command timer as every caller does: tag, interval, enabled.
void arm(frmMain& w, const QString& word, int ms) {
    ControlTag::setTag(w.QTimerCtl, word);
    w.QTimerCtl->setInterval(ms);
    w.QTimerCtl->start();
}

// Lets the event loop run until the timer has fired.
void settle(QTimer* timer) {
    EXPECT_TRUE(waitFor([timer] { return !timer->isActive(); })) << "the timer never fired";
    QApplication::processEvents();
}
}
using namespace timers_test;

TEST_F(MainWindowTest, CommandTimerRunsOnlyTheLastWordQueued) {
    arm(*win, QStringLiteral("Unknown Word"), 1);
    arm(*win, QStringLiteral("Wasted Space"), 20);
    settle(win->QTimerCtl);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainQtimerCtl_TimerWasted Space\r\n")));
    EXPECT_FALSE(trace().contains(QStringLiteral("Unknown Word")));
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QString());
    EXPECT_FALSE(win->QTimerCtl->isActive());
}

TEST_F(MainWindowTest, CommandTimerWordsAreCaseSensitive) {
    // A word that differs only in case is no command: the box, and the tag stays.
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmMainQtimerCtl_Timerload appQTimerCtl.Tag"), QStringLiteral("OK"));
    arm(*win, QStringLiteral("load app"), 1);
    settle(win->QTimerCtl);
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("load app"));
    EXPECT_FALSE(win->isVisible());

    // An empty tag only yields.
    arm(*win, QString(), 1);
    settle(win->QTimerCtl);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainQtimerCtl_Timer\r\n")));
}

TEST_F(MainWindowTest, CommandTimerUnloadsTheWindowOnceTheProgramEnds) {
    cStackTrace& t = ws->trace();
    AppState::exitFlag = true;
    arm(*win, QStringLiteral("BeginSearch"), 1);
    settle(win->QTimerCtl);
    EXPECT_FALSE(t.trace().contains(QStringLiteral(">>frmMainbeginSearch")));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>frmMainForm_QueryUnload\r\n")));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>frmMainEXITForm_Unload\r\n")));
}

TEST_F(MainWindowTest, UnloadWaitsUntilTheWorkUnderWayHasWoundDown) {
    cStackTrace& t = ws->trace();
    AppState::exitFlag = true;
    arm(*win, QStringLiteral("Load Asso"), 1);
    // Work that yields: the timer fires inside it, but the window stays until it returns.
    EXPECT_TRUE(waitFor([&] { return t.trace().contains(QStringLiteral(">>frmMainQtimerCtl_TimerLoad Asso\r\n")); }, kWaitForMs,
                        [] { DoEvents(); }));
    EXPECT_FALSE(t.trace().contains(QStringLiteral(">>frmMainForm_QueryUnload\r\n")));
    settle(win->QTimerCtl);
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>frmMainForm_QueryUnload\r\n")));
    EXPECT_FALSE(t.trace().contains(QStringLiteral(">>frmMainLoadApplicationPart2")));
}

namespace timers_test {
// A window of the program that is slow to close: while it closes, the shutdown's watchdog fires.
class SlowToClose : public QWidget {
public:
    explicit SlowToClose(frmMain& main) : m_main(main) { Forms::load(this); }
    ~SlowToClose() override { Forms::unload(this); }

protected:
    void closeEvent(QCloseEvent* e) override {
        m_main.QTimerCtl->setInterval(1);  // its seven seconds are up
        m_main.QTimerCtl->start();
        EXPECT_TRUE(waitFor([] { return !TestEnv::processes().ended.isEmpty(); }, kWaitForMs, [] { DoEvents(); }));
        QWidget::closeEvent(e);
    }

private:
    frmMain& m_main;
};
}

// "Stop" ends the process at once: on the home screen, and also when the watchdog fires while the
// shutdown is still closing the other windows (an unload of the window already unloading would
// change nothing, and the shutdown would hang on).
TEST_F(MainWindowTest, StopEndsTheProgramAlsoWhileTheShutdownRuns) {
    TestEnv::processes().ended.clear();
    arm(*win, QStringLiteral("Stop"), 1);
    settle(win->QTimerCtl);
    EXPECT_EQ(TestEnv::processes().ended, QList<int>{0});
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QString());

    TestEnv::processes().ended.clear();
    SlowToClose other(*win);
    other.show();
    win->Unload(frmMain::vbFormCode);
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_EQ(TestEnv::processes().ended, QList<int>{0});
}

TEST_F(MainWindowTest, HomeTimerReturnsHomeUnlessTheProgramEnds) {
    // While the program ends, a plain firing does nothing.
    AppState::exitFlag = true;
    win->QSpecialTimer->start();
    settle(win->QSpecialTimer);
    EXPECT_FALSE(trace().contains(QStringLiteral("frmMaincallStart")));
    AppState::exitFlag = false;

    win->QSpecialTimer->start();
    settle(win->QSpecialTimer);
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMaincallStart\r\n")));
    EXPECT_TRUE(win->cAppWaiting);
    EXPECT_EQ(win->QSpecialTimer->interval(), 300);
    EXPECT_FALSE(win->QSpecialTimer->isActive());
}

TEST_F(MainWindowTest, HomeScreenOffersTheFunctionMenus) {
    win->Qmenu1[7]->menuAction()->setVisible(true);
    win->Qmenu1[2]->menuAction()->setVisible(false);
    win->Qmenu1[12]->menuAction()->setVisible(false);
    win->callStart();
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g <= 5 || g == 12) << g;
    EXPECT_TRUE(win->cAppWaiting);
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_FALSE(win->QShortcutBar->isHidden());
}

TEST_F(UnloadedMainWindowTest, LoadWithoutSessionSettingsEndsTheProgram) {
    cStackTrace& t = ws->trace();
    ASSERT_FALSE(ProcessContext::sessionOptions());
    win->Form_Load();
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_TRUE(win->allowNoMenuClick());
    EXPECT_TRUE(win->startUpInProgress());
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("pHariKari"));
    EXPECT_FALSE(t.trace().contains(QStringLiteral("frmMainloadIcons")));
    settle(win->QTimerCtl);
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>frmMainQtimerCtl_TimerpHariKari\r\n")));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>frmMainEXITForm_Unload\r\n")));
}
