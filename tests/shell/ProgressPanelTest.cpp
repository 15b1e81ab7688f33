#include "CommandFixture.h"
#include "ui/controls/Twips.h"
#include "shell/cInProgress.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ControlTag.h"
#include "core/cResource.h"
#include "platform/widgets/SilentMediaBackend.h"
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include "core/DoEvents.h"
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

class ProgressPanelTest : public CommandTest {
protected:
    std::shared_ptr<cInProgress> build(int op, bool zips = false, bool text = false) {
        win->currentOperation(static_cast<Operation>(op));
        auto panel = std::make_shared<cInProgress>();
        panel->regClass(QStringLiteral("cInProgress"), QStringLiteral("frmMain"));
        panel->searchingInZips(zips);
        panel->textSearchingZips(text);
        win->cInProgress = panel;
        panel->widgetsLoad(QStringLiteral("test"));
        panel->widgetsSet();
        return panel;
    }
    QProgressBar* bar(int i) { return win->ProgressBar(i); }
    // The caption the bar draws: the text its style is given, when it shows one.
    static QString drawn(const QProgressBar* b) { return b->isTextVisible() ? b->text() : QStringLiteral("<none>"); }
    QString label(int i) { return win->LabelCtl(i)->caption(); }
    static std::pair<int, int> range(QProgressBar* b) { return {b->minimum(), b->maximum()}; }
    // The strip's button a user reads by this caption (blanks around it aside), shown and enabled.
    QPushButton* button(const QString& caption) {
        for (QPushButton* b : win->QWinBottom->findChildren<QPushButton*>())
            if (b->text().trimmed() == caption && b->isVisible() && b->isEnabled()) return b;
        ADD_FAILURE() << "no usable button " << caption.toStdString();
        return nullptr;
    }
    void press(const QString& caption) {
        if (QPushButton* b = button(caption)) QTest::mouseClick(b, Qt::LeftButton);
    }
};

// The progress members of the window pass each report to the panel unchanged; the panel raises
// a limit of 0 to 1 and applies values by its own rules.
TEST_F(ProgressPanelTest, LimitsAndValuesOfTheFourBars) {
    build(1, true, true);
    win->setProgressMax(0);
    EXPECT_EQ(range(bar(1)), std::make_pair(0, 1));
    win->setProgressMax(40);
    for (auto [toDo, shown] : {std::pair{30, 10}, {40, 40}, {55, 40}, {0, 40}}) {
        win->setProgressValue(toDo);
        EXPECT_EQ(bar(1)->value(), shown) << toDo;
    }
    win->applyTextToProgressBar(QStringLiteral("Sorting"));
    EXPECT_EQ(drawn(bar(1)), QStringLiteral("Sorting"));
    // A later stage's limit below the value reached: the caption is still drawn.
    win->setProgressMax(10);
    EXPECT_EQ(range(bar(1)), std::make_pair(0, 10));
    EXPECT_EQ(drawn(bar(1)), QStringLiteral("Sorting"));

    win->setDupProgressMax(0);
    EXPECT_EQ(range(bar(4)), std::make_pair(0, 1));
    win->setDupProgressMax(100);
    win->setDupProgressValue(100, QStringLiteral("x"));
    EXPECT_EQ(bar(4)->value(), 100);
    EXPECT_EQ(drawn(bar(4)), QStringLiteral("x"));
    win->setDupProgressValue(101, QStringLiteral("y"));
    EXPECT_EQ(bar(4)->value(), 100);
    EXPECT_EQ(drawn(bar(4)), QStringLiteral("y"));

    win->setZipProgressMax(0);
    EXPECT_EQ(range(bar(2)), std::make_pair(0, 1));
    win->setZipProgressMax(8);
    win->setZipProgressValue(3, -1, -1, -1, 0);
    EXPECT_EQ(bar(2)->value(), 3);
    win->setZipProgressValue(9, -1, -1, -1, 0);
    EXPECT_EQ(bar(2)->value(), 3);

    EXPECT_EQ(range(bar(3)), std::make_pair(0, 100));  // the per-file bar counts in percent
    win->setZipFileProgressMax(0);
    EXPECT_EQ(range(bar(3)), std::make_pair(0, 1));
    win->setZipFileProgressMax(100);
    for (auto [percent, caption, value] : {std::tuple{0, "Extracting Files Are Too Small to Monitor", 0},
                                           {100, "Extracting Files Are Too Small to Monitor", 0}, {37, "a.txt", 37}}) {
        win->setZipFileProgressValue(percent, QStringLiteral("a.txt"));
        EXPECT_EQ(drawn(bar(3)), QString::fromLatin1(caption)) << percent;
        EXPECT_EQ(bar(3)->value(), value) << percent;
    }
}

TEST_F(ProgressPanelTest, StatusTextsAndCounters) {
    build(2, true, false);
    QListWidget* list = win->ListCtl(1);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Initialization"));
    QString text;
    win->updateProgress(text, 1234, 0, 0, 50);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(label(4), QStringLiteral("1,234"));
    EXPECT_EQ(label(5), QStringLiteral("0"));
    EXPECT_EQ(label(9), QStringLiteral("50"));
    win->updateProgress(text, 0, 7, 12, 49);
    EXPECT_EQ(label(4), QStringLiteral("1,234"));
    EXPECT_EQ(label(5), QStringLiteral("7"));
    EXPECT_EQ(label(8), QStringLiteral("12"));
    EXPECT_EQ(label(9), QStringLiteral("50"));  // only multiples of 25 are repainted

    QString first = QStringLiteral("C:\\Data\\*");
    win->updateProgress(first, 0, 0, 0, 0);
    EXPECT_EQ(first, QStringLiteral("C:\\Data"));
    QString second = QStringLiteral("C:\\Data\\*");
    win->updateProgress(second, 0, 0, 0, 0);
    QString third = QStringLiteral("C:\\Data");
    win->updateProgress(third, 0, 0, 0, 0);
    QString walk = QStringLiteral("/srv/data/*");
    win->updateProgress(walk, 0, 0, 0, 0);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Initialization"), QStringLiteral("C:\\Data"), QStringLiteral("C:\\Data"),
                                    QStringLiteral("/srv/data")}));
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(label(5), QStringLiteral("7"));  // zero counts left every count as it was
}

TEST_F(ProgressPanelTest, CaptionsAndLayoutByOperation) {
    showWithClient(1000, 700);
    build(32);
    EXPECT_EQ(drawn(bar(1)), QStringLiteral("Searching for Folders"));
    EXPECT_EQ(label(3), QStringLiteral("Folders Found:"));
    EXPECT_TRUE(win->LabelCtl(2)->isHidden());
    EXPECT_TRUE(win->LabelCtl(4)->isHidden());
    EXPECT_FALSE(win->ProgressBar.exists(2));
    EXPECT_FALSE(win->ProgressBar.exists(4));
    EXPECT_EQ(label(1), QStringLiteral("Search procedure is underway..."));
    for (int g = 0; g < 13; ++g) EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g == 12) << g;
    EXPECT_EQ(win->CommandCtl(1)->text(), QStringLiteral("        Stop This Operation"));
    EXPECT_EQ(win->CommandCtl(3)->text(), QStringLiteral("Pause Activity"));
    EXPECT_TRUE(win->CommandCtl(4)->isHidden());  // no music asked for
    EXPECT_EQ(win->CommandCtl(1)->parentWidget(), win->QWinBottom);
    EXPECT_EQ(ControlTag::tag(win->QWinBottom), QStringLiteral("SeeMe"));

    // The logo is centred in the work area, the bar below it, the heading below the bar.
    PictureBox* logo = win->pic(1);
    const int swp = pixelsToTwips(win->QWinChild->innerSize().width());
    const int w = widthTw(logo);
    EXPECT_EQ(leftTw(logo), pixelsToTwips(twipsToPixels((swp - w) / 2)));
    EXPECT_EQ(topTw(bar(1)), pixelsToTwips(twipsToPixels(topTw(logo) + heightTw(logo) + 250)));
    EXPECT_EQ(widthTw(bar(1)), pixelsToTwips(twipsToPixels(w - 200)));
    EXPECT_GT(topTw(win->LabelCtl(1)), topTw(bar(1)));
    EXPECT_EQ(leftTw(win->CommandCtl(2)), pixelsToTwips(twipsToPixels(400)));
    EXPECT_NEAR(leftTw(win->CommandCtl(3)), (swp - 2000) / 2, 15);  // Pause in the middle
    // Without archives the found caption starts 500 right of the logo, its count 1500 + 300 further.
    EXPECT_NEAR(leftTw(win->LabelCtl(3)), leftTw(logo) + 500, 15);
    EXPECT_NEAR(leftTw(win->LabelCtl(5)), leftTw(logo) + 500 + 1500 + 300, 30);
    EXPECT_NEAR(widthTw(win->LabelCtl(5)), 1500, 15);
    for (int i : {2, 3, 4, 5}) EXPECT_NEAR(heightTw(win->LabelCtl(i)), 400, 15) << i;
    EXPECT_TRUE(win->LabelCtl(5)->alignment() & Qt::AlignRight);
    // The status list 400 in from the left, 250 below the found caption, down to the bottom, as
    // wide as the window less 800; the dog runs centred 600 above the bottom; Stop 2200 in from
    // the right.
    const int shp = pixelsToTwips(win->QWinChild->innerSize().height());
    QWidget* list = win->ListCtl(1);
    const int listTop = topTw(win->LabelCtl(3)) + heightTw(win->LabelCtl(3)) + 250;
    EXPECT_NEAR(leftTw(list), 400, 15);
    EXPECT_NEAR(topTw(list), listTop, 15);
    EXPECT_NEAR(widthTw(list), win->ScaleWidth() - 800, 15);
    EXPECT_NEAR(heightTw(list), shp - listTop, 15);
    EXPECT_TRUE(list->isVisible());
    EXPECT_NEAR(leftTw(win->AniGIF(1)), (swp - widthTw(win->AniGIF(1))) / 2, 15);
    EXPECT_NEAR(topTw(win->AniGIF(1)), shp - 600, 15);
    EXPECT_NEAR(leftTw(win->CommandCtl(1)), swp - 2200, 15);
    EXPECT_NEAR(widthTw(win->CommandCtl(2)), 3700, 15);
    EXPECT_TRUE(win->QWinChild->isVisible());
    win->ClearAllObjects(QStringLiteral("test"));

    // A duplicate search in archives with text search: four bars, the heading under the duplicate bar.
    build(1, true, true);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(win->ProgressBar.exists(i)) << i;
    EXPECT_EQ(drawn(bar(1)), QStringLiteral("Searching for Files"));
    EXPECT_EQ(drawn(bar(4)), QStringLiteral("Duplicate Search Progress"));
    EXPECT_EQ(drawn(bar(2)), QStringLiteral("Adding Content from Compressed Files"));
    EXPECT_EQ(drawn(bar(3)), QStringLiteral("Un-zip of: "));
    EXPECT_GT(topTw(bar(3)), topTw(bar(2)));
    EXPECT_GT(topTw(bar(4)), topTw(bar(3)));
    EXPECT_GT(topTw(win->LabelCtl(1)), topTw(bar(4)));
    for (int i = 2; i <= 9; ++i) EXPECT_FALSE(win->LabelCtl(i)->isHidden()) << i;
    EXPECT_EQ(label(6), QStringLiteral("In Compressed Files:"));
    // With archives: captions 500 left of the logo and 2300 wide, counts 300 after them and 1500
    // wide, the compressed pair 400 further; the second row 500 below the first.
    const int logoLeft = leftTw(win->pic(1));
    EXPECT_NEAR(leftTw(win->LabelCtl(2)), logoLeft - 500, 15);
    EXPECT_NEAR(leftTw(win->LabelCtl(4)), logoLeft - 500 + 2300 + 300, 30);
    EXPECT_NEAR(leftTw(win->LabelCtl(6)), logoLeft - 500 + 2300 + 300 + 1500 + 400, 45);
    EXPECT_NEAR(leftTw(win->LabelCtl(8)), logoLeft - 500 + 2 * (2300 + 300) + 1500 + 400, 60);
    EXPECT_NEAR(topTw(win->LabelCtl(3)) - topTw(win->LabelCtl(2)), 500, 30);
    EXPECT_EQ(topTw(win->LabelCtl(9)), topTw(win->LabelCtl(3)));
}

TEST_F(ProgressPanelTest, ButtonsStopContinuePauseAndMusic) {
    showWithClient(1000, 700);
    build(2);
    hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    win->allowNoMenuClick(false);
    log.clear();
    QPushButton* stop = button(QStringLiteral("Stop This Operation"));
    ASSERT_TRUE(stop);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.abortSearch"), QStringLiteral("cDuplicates.abortSearch")}));
    log.clear();
    QPushButton* keep = button(QStringLiteral("Continue with Search Results Already Obtained"));
    ASSERT_TRUE(keep);
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_FALSE(keep->isEnabled());
    EXPECT_EQ(log, QStringList{QStringLiteral("cFoundFiles.finishUp")});

    // Pause waits inside the click until a second click resumes.
    QPushButton* pause = button(QStringLiteral("Pause Activity"));
    ASSERT_TRUE(pause);
    QString captionWhilePaused;
    // Fires once the paused click lets the event loop run; stopped with the test at the latest.
    QTimer resume;
    resume.setSingleShot(true);
    QObject::connect(&resume, &QTimer::timeout, [&] {
        captionWhilePaused = pause->text();
        press(QStringLiteral("Resume Activity"));
    });
    resume.start(0);
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(captionWhilePaused, QStringLiteral("Resume Activity"));
    EXPECT_EQ(pause->text(), QStringLiteral("Pause Activity"));
    EXPECT_TRUE(pause->isEnabled());

    // The exit flag ends a pause with a stop.
    log.clear();
    QTimer exiting;
    exiting.setSingleShot(true);
    QObject::connect(&exiting, &QTimer::timeout, [] { AppState::exitFlag = true; });
    exiting.start(0);
    QTest::mouseClick(pause, Qt::LeftButton);
    AppState::exitFlag = false;
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.abortSearch"), QStringLiteral("cDuplicates.abortSearch")}));

    auto* panel = dynamic_cast<cInProgress*>(win->cInProgress.get());
    panel->currentFunction(QStringLiteral("SHOW"));
    EXPECT_TRUE(keep->isEnabled());
    panel->currentFunction(QStringLiteral("show"));
    EXPECT_FALSE(keep->isEnabled());
}

// Music asked for: the tune is written and played once; "Stop Music" stops it, deletes the
// file and hides itself until the next layout.
TEST_F(ProgressPanelTest, MusicButtonAndReportsWithoutAPanel) {
    common.RegDB_SetValue(QStringLiteral("Music"), QStringLiteral("True"));
    SilentMediaBackend::journal().clear();
    build(2);
    EXPECT_TRUE(QFile::exists(cResource::musicFilePath()));
    EXPECT_EQ(SilentMediaBackend::journal(), (QStringList{QStringLiteral("source\t") + cResource::musicFilePath(), QStringLiteral("play")}));
    showWithClient(1000, 700);
    win->allowNoMenuClick(false);
    press(QStringLiteral("Stop Music"));
    EXPECT_EQ(SilentMediaBackend::journal().value(2), QStringLiteral("stop"));
    EXPECT_TRUE(win->CommandCtl(4)->isHidden());
    EXPECT_FALSE(QFile::exists(cResource::musicFilePath()));
    win->cInProgress->widgetsSet();  // the next layout shows it again
    EXPECT_FALSE(win->CommandCtl(4)->isHidden());

    // Once the panel is gone every report is dropped.
    win->ClearAllObjects(QStringLiteral("test"));
    QString text = QStringLiteral("late");
    win->setProgressMax(5);
    win->setProgressValue(1);
    win->updateProgress(text, 1, 1, 1, 1);
    win->applyTextToProgressBar(text);
    win->setDupProgressMax(1);
    win->setDupProgressValue(1, text);
    win->setZipProgressMax(1);
    win->setZipProgressValue(1, 1, 1, 1, 1);
    win->setZipFileProgressMax(1);
    win->setZipFileProgressValue(1, text);
    EXPECT_FALSE(win->ProgressBar.exists(1));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainsetProgressMax5\r\n")));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainsetProgressValue1\r\n")));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainupdateProgress=>late\r\n")));
}

// Many status lines, long and short, with undecodable bytes and a line break: the panel's list
// lays them out as a plain list of the same font and size does (each line's rectangle, the
// horizontal range set by the longest line), with the last line current and in view.
TEST_F(ProgressPanelTest, StatusListLaysOutEveryLineByItsOwnText) {
    showWithClient(1000, 700);
    build(2);
    QListWidget* list = win->ListCtl(1);
    QListWidget plain(list->parentWidget());
    plain.setFont(list->font());
    plain.setGeometry(list->geometry());
    plain.show();
    plain.addItem(QStringLiteral("Initialization"));
    const QString longName = QStringLiteral("/srv/archive/") + QString(300, QLatin1Char('w')) + QStringLiteral("/end");
    const QStringList lines = {QStringLiteral("/a"), longName, QString::fromUtf8("/srv/caf\xe9\xff/x"),
                               QStringLiteral("/srv/two\nlines"), QStringLiteral("/b")};
    auto sameView = [&](int i) {
        EXPECT_EQ(list->currentRow(), list->count() - 1) << i;
        for (QScrollBar* (QListWidget::*bar)() const : {&QListWidget::horizontalScrollBar, &QListWidget::verticalScrollBar}) {
            EXPECT_EQ((list->*bar)()->maximum(), (plain.*bar)()->maximum()) << i;
            EXPECT_EQ((list->*bar)()->value(), (plain.*bar)()->value()) << i;
        }
    };
    for (int i = 0; i < 400; ++i) {
        QString text = (i == 150 ? longName.left(40) : lines[i % lines.size()] + QString::number(i)) + QStringLiteral("/*");
        win->updateProgress(text, 0, 0, 0, 0);
        plain.addItem(text);
        plain.setCurrentRow(plain.count() - 1);
        if (i % 37 == 0) {
            DoEvents();
            sameView(i);
        }
    }
    DoEvents();
    ASSERT_EQ(list->count(), plain.count());
    for (int i = 0; i < plain.count(); ++i) {
        ASSERT_EQ(list->item(i)->text(), plain.item(i)->text()) << i;
        ASSERT_EQ(list->visualItemRect(list->item(i)), plain.visualItemRect(plain.item(i))) << i;
    }
    sameView(400);
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(list->count() - 1))));
}
