#include "MainWindowFixture.h"
#include "platform/DialogService.h"
#include <QFile>
#include <gtest/gtest.h>
#include "core/ProcessContext.h"

namespace forwarders_test {
// The main window with the real frame and a dispatcher that only records what reaches it.
class RecordingMain : public frmMain {
public:
    void menuProcess(const QString& caption) override { captions.append(caption); }
    std::optional<qint32> zapCount() const override { return count; }
    QStringList captions;
    std::optional<qint32> count;
};
}
using namespace forwarders_test;

class StatusLineTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        win.reset();
        auto* r = new RecordingMain;
        rec = r;
        win.reset(r);
        win->show();
    }
    RecordingMain* rec = nullptr;
};

TEST_F(StatusLineTest, FramesTextAndShowsPendingDeletesCount) {
    struct Case {
        std::optional<qint32> count;
        bool countShown;
        const char* countCaption;
    };
    const Case cases[] = {{0, false, "ZapCount "}, {1, true, " 1 Pending Deletes "}, {1234, true, " 1,234 Pending Deletes "}};
    for (const Case& c : cases) {
        rec->count = c.count;
        rec->QlblZapCount->setCaption(QStringLiteral("ZapCount "));
        rec->QlblZapCount->setVisible(!c.countShown);
        rec->status(QStringLiteral("Searching"));
        EXPECT_EQ(rec->QlblProgramStatus->caption(), QStringLiteral("  Searching  "));
        EXPECT_TRUE(rec->QlblProgramStatus->isVisible());
        EXPECT_EQ(rec->QlblZapCount->isVisible(), c.countShown);
        EXPECT_EQ(rec->QlblZapCount->caption(), QString::fromLatin1(c.countCaption));
    }
    EXPECT_TRUE(ProcessContext::trace()->globalDebug().endsWith(QStringLiteral(">>Status Update:   Searching  \r\n")));

    // An empty text hides the line and leaves the count as it was.
    rec->status(QString());
    EXPECT_FALSE(rec->QlblProgramStatus->isVisible());
    EXPECT_TRUE(rec->QlblZapCount->isVisible());

    // Before the pending-deletes list exists the count label is not touched.
    rec->count.reset();
    rec->QlblZapCount->hide();
    rec->status(QStringLiteral("Early"));
    EXPECT_FALSE(rec->QlblZapCount->isVisible());
}

TEST_F(StatusLineTest, CountClickIsDispatchedLikeTheMenuItem) {
    Q_EMIT rec->QlblZapCount->clicked();
    EXPECT_EQ(rec->captions, QStringList{QStringLiteral("Show Pending Deletes")});
    ASSERT_TRUE(trigger(*rec, QStringLiteral("Show Pending Deletes")));
    EXPECT_EQ(rec->captions, (QStringList{QStringLiteral("Show Pending Deletes"), QStringLiteral("Show Pending Deletes")}));
}

TEST_F(MainWindowTest, VersionLabelSwitchesOnRealTimeTracking) {
    const QString realTime = QStringLiteral("Logs/RealTime.log");
    TestEnv::answer(QStringLiteral("Turn on Real Time Tracking?"), QStringLiteral("No"));
    Q_EMIT win->QversionInfo->doubleClicked();
    win->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_FALSE(QFile::exists(ws->path() + QLatin1Char('/') + realTime));

    TestEnv::answer(QStringLiteral("Turn on Real Time Tracking?"), QStringLiteral("Yes"));
    Q_EMIT win->QversionInfo->doubleClicked();
    win->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_TRUE(ws->read(realTime).contains(">>frmMainmenuProcess:Application Statistics\r\n\"\r\n"));
    const QString box = DialogService::instance().history().last();
    EXPECT_TRUE(box.startsWith(QStringLiteral("MSGBOX\tKavrix 4\t")));
}

TEST_F(MainWindowTest, TabAndTextBoxForwarders) {
    QStringList log;
    QTabBar* strip = win->tabxx.load(1);
    strip->addTab(QStringLiteral("Name && Location"));
    strip->addTab(QStringLiteral("Date"));
    win->tabxx_TabClick(1, 1);  // neither panel: nothing, no caption read
    EXPECT_TRUE(log.isEmpty());
    win->cSelectOps = fake(QStringLiteral("cSelectOps"), &log);
    win->tabxx_TabClick(1, 1);
    win->cOptions = fake(QStringLiteral("cOptions"), &log);
    win->tabxx_TabClick(1, 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("cSelectOps.Tab_TabClick:1,2,Date"), QStringLiteral("cOptions.Tab_TabClick:1,1,")}));

    log.clear();
    win->TextCtl.load(3);
    QLineEdit* other = win->TextCtl.load(4);
    EXPECT_TRUE(win->TextCtl_KeyPress(3, 13));
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmMainTextCtl_KeyPress"), QStringLiteral("OK"));
    EXPECT_TRUE(win->TextCtl_KeyPress(4, 13));
    EXPECT_FALSE(win->TextCtl_KeyPress(4, 'a'));
    other->setText(QStringLiteral("abc"));
    win->TextCtl_GotFocus(4);
    EXPECT_EQ(other->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cSelectOps.useCommandControl:10"), QStringLiteral("cSelectOps.useTextCtl_change")}));
}

TEST_F(MainWindowTest, MenusCarryCaptionsIndexesAndShortcuts) {
    ASSERT_EQ(win->Qmenu1.size(), 13);
    EXPECT_EQ(win->Qmenu1[12]->title(), QStringLiteral("&Help"));
    EXPECT_EQ(win->Qmenu1a[3]->text(), QStringLiteral("Close"));
    EXPECT_EQ(win->Qmenu1a[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(win->Qmenu1a[2]->isSeparator());
    EXPECT_EQ(win->Qmenu1b[6]->text(), QStringLiteral("Hide/Show Left Side Menu"));
    EXPECT_EQ(win->Qmenu1b[6]->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(win->Qmenu1e[3]->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(win->Qmenu1m[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(win->Qmenu1g.size(), 24);
    EXPECT_FALSE(win->Qmenu1c[3]->isVisible());  // "File System Snapshot"
    for (int g = 0; g < 13; ++g) EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g < 6 || g == 12) << g;
}
