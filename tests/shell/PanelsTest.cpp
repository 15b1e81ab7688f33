#include "PanelFixture.h"
#include "shell/cAppWaiting.h"
#include "shell/cSplash.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include <QElapsedTimer>
#include <QFile>
#include <QMovie>
#include "support/WaitFor.h"
#include "ui/controls/AnimatedPicture.h"
#include <gtest/gtest.h>
#include "ui/controls/Twips.h"
#include "core/ProcessContext.h"

namespace panels_test {
// A position in twips as the pixel grid holds it.
int snap(int twips) { return pixelsToTwips(twipsToPixels(twips)); }
}
using namespace panels_test;

TEST_F(PanelTest, IdlePanelParchmentTable) {
    showWithClient(800, 560);
    struct Case {
        int choice;
        const char* bitmap;  // "" = no picture
        QColor labels;
    };
    const QColor black(0, 0, 0), white(255, 255, 255);
    const Case cases[] = {{0, "parchment", black},       {1, "parchmentblue", black},  {2, "parchmentgreen", black},
                          {3, "parchmentpurple", white}, {4, "parchmentblack", white}, {5, "parchmentred", black},
                          {6, "", black},                {-1, "", black}};
    for (const Case& c : cases) {
        sessionOptions().parchmentImage(static_cast<qint16>(c.choice));
        win->loadAppWaiting(QStringLiteral("test"));
        ASSERT_TRUE(win->cAppWaiting) << c.choice;
        PictureBox* bg = win->pic(1);
        AutoLabel* caption = win->LabelCtl(1);
        if (*c.bitmap) {
            EXPECT_EQ(imageOf(bg->picture()), imageOf(res.resourceBMP(QString::fromLatin1(c.bitmap)))) << c.choice;
            EXPECT_EQ(bg->size(), bg->picture().size());
        } else {
            EXPECT_TRUE(bg->picture().isNull()) << c.choice;
        }
        EXPECT_EQ(caption->caption(), QStringLiteral("Kavrix is awaiting your command."));
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), c.labels) << c.choice;
        EXPECT_EQ(win->LabelCtl(2)->palette().color(QPalette::WindowText), c.labels) << c.choice;
        EXPECT_EQ(bg->parentWidget(), win->QWinChild);
        EXPECT_EQ(caption->parentWidget(), bg);
        EXPECT_TRUE(win->AniGIF(1)->isRunning());
        win->ClearAllObjects(QStringLiteral("next"));
        EXPECT_FALSE(win->pic.exists(1));
    }
}

namespace panels_test {
// Counts the timer events the whole program receives while it lives.
class TimerCount : public QObject {
public:
    TimerCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++count;
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace panels_test

// Left waiting on the home screen, the program comes to rest: the dog sniffs for a few rounds,
// stands still on its first frame, and then nothing wakes the program.
TEST_F(PanelTest, IdleHomeScreenComesToRest) {
    sessionOptions();
    showWithClient(800, 560);
    win->loadAppWaiting(QStringLiteral("test"));
    AnimatedPicture* dog = win->AniGIF(1);
    ASSERT_TRUE(dog->isRunning());
    // Rounds of 6 frames at 150 ms each.
    ASSERT_TRUE(waitFor([&] { return !dog->isRunning(); }, 15000));
    EXPECT_EQ(dog->movie()->currentFrameNumber(), 0);
    TimerCount timers;
    QElapsedTimer resting;
    resting.start();
    while (resting.elapsed() < 1500) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_EQ(timers.count, 0);
    EXPECT_TRUE(win->cAppWaiting);
}

TEST_F(PanelTest, IdlePanelPlacesParchmentAndOffersTheHomeMenus) {
    sessionOptions();
    showWithClient(800, 560);  // the matte at its minimum width
    QDir().mkpath(AppState::sub(QStringLiteral("ZipWorkArea/inner")));
    win->Qmenu1b[7]->setVisible(true);
    win->Qmenu1b[3]->setVisible(false);
    frmMain::setCommandCaption(win->QGoldButton(1), QStringLiteral("File Finder"));
    win->loadAppWaiting(QStringLiteral("test"));
    EXPECT_FALSE(QDir(AppState::sub(QStringLiteral("ZipWorkArea"))).exists());
    PictureBox* bg = win->pic(1);
    EXPECT_EQ(leftTw(bg), 120);  // half the spare width is less than 3000 twips
    EXPECT_EQ(leftTw(win->QWinChild), 3000);
    EXPECT_EQ(topTw(bg), snap((heightTw(win->Qmatte) - 405 - heightTw(bg)) / 2));
    EXPECT_TRUE(win->QWinChild->isVisible());
    EXPECT_TRUE(bg->isVisible());
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(win->Qmenu1b[i]->isVisible()) << i;
    EXPECT_FALSE(win->Qmenu1b[7]->isVisible());
    EXPECT_FALSE(win->QGoldButton(1)->isHidden());
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
    EXPECT_FALSE(win->allowNoMenuClick());
    EXPECT_EQ(win->QlblProgramStatus->caption(), QStringLiteral("  The Program is Awaiting Your Command  "));
    // The drive picture at 1450, 2300 in the parchment, stretched into the template's 720 x 480.
    EXPECT_EQ(win->ImageCtl(1)->parentWidget(), bg);
    EXPECT_EQ(QRect(leftTw(win->ImageCtl(1)), topTw(win->ImageCtl(1)), widthTw(win->ImageCtl(1)), heightTw(win->ImageCtl(1))),
              QRect(snap(1450), snap(2300), 720, 480));
    // The dog in the parchment's top-left corner.
    EXPECT_EQ(win->AniGIF(1)->parentWidget(), bg);
    EXPECT_EQ(win->AniGIF(1)->pos(), QPoint(0, 0));
    // The caption at 2300, 1000 in the parchment; the notice centred 300 twips above its bottom edge.
    AutoLabel* caption = win->LabelCtl(1);
    AutoLabel* notice = win->LabelCtl(2);
    EXPECT_EQ(caption->caption(), QStringLiteral("Kavrix is awaiting your command."));
    EXPECT_EQ(QPoint(leftTw(caption), topTw(caption)), QPoint(snap(2300), snap(1000)));
    EXPECT_NEAR(widthTw(caption), widthTw(bg) - 2570, 15);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->font().pointSize(), 14);
    EXPECT_FALSE(notice->caption().isEmpty());
    EXPECT_NEAR(leftTw(notice), (widthTw(bg) - widthTw(notice)) / 2, 15);
    EXPECT_NEAR(topTw(notice), heightTw(bg) - 300, 15);
    EXPECT_EQ(notice->font().pointSize(), 8);
    EXPECT_TRUE(caption->isVisible() && notice->isVisible());

    // A second return home makes no second panel.
    auto first = win->cAppWaiting;
    win->loadAppWaiting(QStringLiteral("again"));
    EXPECT_EQ(win->cAppWaiting, first);
    first.reset();

    // Clearing hides the top-band buttons and the menu area and unloads the clones.
    win->ClearAllObjects(QStringLiteral("home"));
    QApplication::processEvents();
    EXPECT_TRUE(win->QGoldButton(1)->isHidden());
    EXPECT_TRUE(ControlTag::tag(win->QmenuPic).isEmpty());
    EXPECT_EQ(win->pic.indices(), std::vector<int>{0});
    EXPECT_EQ(win->LabelCtl.indices(), std::vector<int>{0});
}

TEST_F(PanelTest, IdlePanelSwitches) {
    common.RegDB_SetValue(QStringLiteral("NoAppWaiting"), QStringLiteral("True"));
    sessionOptions();
    showWithClient(800, 560);
    win->loadAppWaiting(QStringLiteral("test"));
    PictureBox* bg = win->pic(1);
    EXPECT_TRUE(bg->picture().isNull());
    EXPECT_EQ(bg->size(), win->pic(0)->size());  // the template's 840 x 540 twips
    EXPECT_FALSE(win->AniGIF(1)->hasAnimation());
    EXPECT_FALSE(win->Qmenu1b[7]->isVisible());
    win->ClearAllObjects(QStringLiteral("next"));

    common.RegDB_SetValue(QStringLiteral("NoAppWaiting"), QStringLiteral("False"));
    common.RegDB_SetValue(QStringLiteral("Animations"), QStringLiteral("True"));
    win->loadAppWaiting(QStringLiteral("test"));
    EXPECT_TRUE(win->AniGIF(1)->hasAnimation());
    EXPECT_FALSE(win->AniGIF(1)->isRunning());
    win->ClearAllObjects(QStringLiteral("next"));

    // A stored switch that does not convert goes through the error box; Ignore builds the rest.
    common.RegDB_SetValue(QStringLiteral("Animations"), QStringLiteral("Sometimes"));
    TestEnv::answer(QStringLiteral("Err=13 Desc=Type mismatch"), QStringLiteral("Ignore"));
    win->loadAppWaiting(QStringLiteral("test"));
    EXPECT_FALSE(win->AniGIF(1)->isRunning());
    EXPECT_EQ(win->LabelCtl(1)->caption(), QStringLiteral("Kavrix is awaiting your command."));
    EXPECT_TRUE(ws->read(QStringLiteral("Logs/errors.log")).contains("Procedure=cAppWaitingwidgetsLoad"));
}

TEST_F(PanelTest, StartUpPanelLayoutAndRelease) {
    sessionOptions();
    showWithClient(900, 600);
    win->loadSplash();
    auto splash = std::static_pointer_cast<cSplash>(win->cSplash);
    ASSERT_TRUE(splash->shown());
    PictureBox* logo = win->pic(1);
    PictureBox* overlay = win->pic(2);
    const int w = widthTw(win->QWinChild);
    EXPECT_EQ(logo->picture().size(), QSize(640, 113));
    EXPECT_EQ(leftTw(logo), snap((w - widthTw(logo)) / 2));
    EXPECT_EQ(topTw(logo), 300);
    EXPECT_EQ(overlay->geometry(), logo->geometry());
    AutoLabel* wait = win->LabelCtl(1);
    AutoLabel* text = win->LabelCtl(2);
    EXPECT_EQ(wait->caption(), QStringLiteral("Please Wait..."));
    EXPECT_EQ(topTw(wait), snap(300 + heightTw(logo) + 800));
    EXPECT_EQ(text->caption(), res.resourceString(448));
    EXPECT_EQ(widthTw(text), snap(3500));
    // The text 400 right of the logo's edge and 350 below "Please Wait..."; the keys 190 right of
    // it on its line; the dog centred at the top.
    EXPECT_NEAR(leftTw(text), leftTw(logo) + 400, 15);
    EXPECT_NEAR(topTw(text), topTw(wait) + heightTw(wait) + 350, 15);
    EXPECT_NEAR(leftTw(win->AniGIF(1)), leftTw(wait) + widthTw(wait) + 190, 15);
    EXPECT_EQ(topTw(win->AniGIF(1)), topTw(wait));
    EXPECT_NEAR(leftTw(win->AniGIF(2)), (w - widthTw(win->AniGIF(2))) / 2, 15);
    EXPECT_EQ(topTw(win->AniGIF(2)), 0);
    EXPECT_EQ(topTw(win->LabelCtl(3)), snap(topTw(text) + 1000));
    EXPECT_EQ(topTw(win->LabelCtl(4)), snap(topTw(text) + 1500));
    EXPECT_EQ(leftTw(win->ImageCtl(1)), snap(leftTw(win->LabelCtl(3)) - 630));
    EXPECT_TRUE(win->LabelCtl(3)->isHidden());
    EXPECT_TRUE(win->ImageCtl(2)->isHidden());
    EXPECT_TRUE(win->AniGIF(1)->isRunning());
    EXPECT_TRUE(win->AniGIF(2)->isRunning());
    // The overlay hides the logo until the fade.
    EXPECT_EQ(overlay->canvas().pixelColor(5, 5), overlay->backColor());

    splash->getAssociations();
    ASSERT_TRUE(ProcessContext::fileAssociations());
    EXPECT_NE(ProcessContext::fileAssociations()->getAsso(QStringLiteral(".zip")), QStringLiteral("Unknown"));
    EXPECT_EQ(QString(trace()).count(QStringLiteral("Instanciation of cFileAssociations")), 1);
    splash->getAssociations();  // the tables object is made once; its registered names are read again
    EXPECT_EQ(QString(trace()).count(QStringLiteral("Instanciation of cFileAssociations")), 1);
    EXPECT_FALSE(win->LabelCtl(3)->isHidden());
    EXPECT_FALSE(win->LabelCtl(4)->isHidden());
    EXPECT_FALSE(win->ImageCtl(1)->isHidden());
    EXPECT_FALSE(win->ImageCtl(2)->isHidden());

    const int before = splash->blendCount();
    QPointer<PictureBox> watch = overlay;
    clearObj(win->cSplash, QStringLiteral("LoadApplicationPart2cSplash"));
    EXPECT_EQ(splash->blendCount() - before, 128);
    EXPECT_FALSE(win->pic.exists(1));
    EXPECT_FALSE(win->AniGIF.exists(2));
    splash.reset();
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainclearControls: cSplashclearClass\r\n")));
}

TEST_F(PanelTest, StartUpPanelNeverShownClearsWithoutABox) {
    auto splash = std::make_shared<cSplash>();
    splash->regClass(QStringLiteral("cSplash"), QStringLiteral("frmMain"));
    splash->widgetsSet();  // not loaded: nothing placed
    EXPECT_FALSE(splash->shown());
    splash->clearClass();
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainclearControls: cSplashclearClass\r\n")));
}
