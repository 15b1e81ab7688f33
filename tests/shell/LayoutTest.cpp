/*
 * Checks how the main window divides its client area into bands, left bar, bottom strip and work
 * area, and how it keeps them at any size. Most tests set the tags and sizes the layout reads,
 * show or resize the window, let the events run, and then compare widget geometry. Expected values
 * are in twips, 15 to a pixel, while window sizes are given in pixels. The tag "SeeMe" on the left
 * bar or the strip decides whether that region shows and takes room from the work area. The split
 * bar and the return from maximised are checked here too.
 */
#include "MainWindowFixture.h"
#include "ui/controls/Twips.h"
#include "shell/Initialzation.h"
#include "ui/controls/ControlTag.h"
#include "support/LayoutCheck.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace layout_test {
// One window size with the tags and sizes of the two optional regions. A region's size is set even
// where its tag hides it, so the table also shows that a hidden region takes no room.
struct LayoutCase {
    const char* label;
    int clientW, clientH;  // pixels
    const char* menuTag;
    int menuWidth;  // twips
    const char* stripTag;
    int stripHeight;  // twips
};

// GoogleTest finds this by the argument's namespace, so it must stay beside LayoutCase; a failing
// case is then printed by its label and not as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

QRect twips(const QWidget* w) {
    return QRect(leftTw(w), topTw(w), widthTw(w), heightTw(w));
}
}
using namespace layout_test;

// GoogleTest builds a new fixture for each case, so tags and sizes set by one do not carry over to
// the next.
class LayoutTable : public MainWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, RegionsFollowWindowSizeAndTags) {
    const LayoutCase c = GetParam();
    // Tags and sizes go in before the window is shown, because the layout reads them when the
    // window gets its size.
    ControlTag::setTag(win->QmenuPic, QString::fromLatin1(c.menuTag));
    moveTw(win->QmenuPic, 0, 405, c.menuWidth, 1000);
    ControlTag::setTag(win->QWinBottom, QString::fromLatin1(c.stripTag));
    moveTw(win->QWinBottom, 0, 0, 12000, c.stripHeight);
    showWithClient(c.clientW, c.clientH);
    // The window goes no smaller than the matte's least size, so none of the matte is cut off.
    const int clientW = std::max(c.clientW * 15, 12000);
    // For 600 x 400 pixels, 9000 x 6000 twips, both least sizes apply and the client becomes 12000
    // x 8160.
    const int clientH = std::max(c.clientH * 15, 8160);
    ASSERT_EQ(win->ScaleWidth(), clientW);
    ASSERT_EQ(win->ScaleHeight(), clientH);

    const int matteW = clientW;
    const int matteH = clientH;
    // The comparison minds case, as the layout must: the case tagged "seeMe" expects a hidden bar
    // and a work area from the left edge.
    const bool menu = QLatin1String(c.menuTag) == QLatin1String("SeeMe");
    const bool strip = QLatin1String(c.stripTag) == QLatin1String("SeeMe");
    // The bottom band takes 450 and a shown strip its height on top. At 1200 x 900 pixels with a
    // strip of 600, the reserve is 1050 and the middle is 13500 - 405 - 1050 = 12045.
    const int reserve = 450 + (strip ? c.stripHeight : 0);
    const int left = menu ? c.menuWidth : 0;
    const int middleH = matteH - 405 - reserve;

    EXPECT_EQ(twips(win->Qmatte), QRect(0, 0, matteW, matteH)) << c.label;
    EXPECT_EQ(twips(win->QgoldTop), QRect(0, 0, matteW, 405)) << c.label;
    EXPECT_EQ(twips(win->QgoldBottom), QRect(0, matteH - 450, clientW, 450)) << c.label;
    EXPECT_EQ(win->bottomReserve(), reserve) << c.label;
    EXPECT_EQ(topTw(win->QWinBottom), matteH - reserve) << c.label;
    EXPECT_EQ(win->QWinBottom->isVisible(), strip) << c.label;
    if (strip) EXPECT_EQ(widthTw(win->QWinBottom), matteW) << c.label;
    // The bar's geometry is checked even when it is hidden: it is still laid out, and only the
    // work area ignores its width.
    EXPECT_EQ(twips(win->QmenuPic), QRect(0, 405, c.menuWidth, middleH)) << c.label;
    EXPECT_EQ(win->QmenuPic->isVisible(), menu) << c.label;
    EXPECT_EQ(twips(win->QWinChild), QRect(left, 405, matteW - left, middleH)) << c.label;
    EXPECT_EQ(win->middleLeft(), left) << c.label;
}

// The last case joins both rules: 700 x 500 pixels is raised to 12000 x 8160 twips, the middle is
// 8160 - 405 - 1050 = 6705 high, and the work area starts at 3000 and is 9000 wide.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutTable,
    ::testing::Values(LayoutCase{"plain", 1200, 900, "", 3000, "", 600},
                      LayoutCase{"below minimum", 600, 400, "", 3000, "", 600},
                      LayoutCase{"menu shown", 1200, 900, "SeeMe", 3000, "", 600},
                      LayoutCase{"menu and strip", 1200, 900, "SeeMe", 3000, "SeeMe", 600},
                      LayoutCase{"menu tagged seeMe", 1200, 900, "seeMe", 3000, "", 600},
                      LayoutCase{"strip below minimum", 700, 500, "SeeMe", 3000, "SeeMe", 600}));

// Shrunk as far as it goes, the window still shows all of its matte: the bands with the status
// line, the left bar and the work area stand whole inside its client area.
TEST_F(MainWindowTest, ShrunkWindowShowsEveryRegionWhole) {
    ControlTag::setTag(win->QmenuPic, QStringLiteral("SeeMe"));
    moveTw(win->QmenuPic, 0, 405, 3000, 1000);
    win->show();
    // Far below the least size, so the window's own minimum decides what it gets.
    win->resize(420, 300);
    QApplication::processEvents();
    win->QlblProgramStatus->setCaption(QStringLiteral("Ready"));
    QApplication::processEvents();
    const QWidget* client = win->centralWidget();
    EXPECT_GE(client->width(), twipsToPixels(12000));
    EXPECT_GE(client->height(), twipsToPixels(8160));
    for (const QWidget* w : {static_cast<const QWidget*>(win->QgoldTop), static_cast<const QWidget*>(win->QgoldBottom),
                             static_cast<const QWidget*>(win->QmenuPic), static_cast<const QWidget*>(win->QWinChild),
                             static_cast<const QWidget*>(win->QlblProgramStatus)}) {
        // The regions have different parents, so their corners are mapped to the client area
        // before they are compared with it.
        const QRect shown(w->mapTo(client, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client->rect().contains(shown)) << w->objectName().toStdString() << " at " << shown.x() << "," << shown.y()
                                                     << " " << shown.width() << "x" << shown.height();
    }
    const QStringList offences = LayoutCheck::offences(win.get(), QStringLiteral("main window"));
    EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
}

// Each resize spreads the band pictures over their bands with the status line, the pending count
// and the version label in front of them, and fits the shortcut bar to the menu area.
TEST_F(MainWindowTest, BandPicturesAndShortcutBarFillTheirRegionsAtEverySize) {
    ControlTag::setTag(win->QmenuPic, QStringLiteral("SeeMe"));
    moveTw(win->QmenuPic, 0, 405, 3000, 1000);
    for (const QSize client : {QSize(900, 640), QSize(1300, 900), QSize(1000, 700)}) {
        SCOPED_TRACE(client.width());
        // Set to another style before each resize, so the 14 checked at the end must come from the
        // layout.
        win->QShortcutBar->Style(4);
        showWithClient(client.width(), client.height());
        ASSERT_EQ(win->QbarImage(0)->parentWidget(), win->QgoldTop);
        ASSERT_EQ(win->QbarImage(1)->parentWidget(), win->QgoldBottom);
        EXPECT_EQ(win->QbarImage(0)->geometry(), win->QgoldTop->rect());
        EXPECT_EQ(win->QbarImage(1)->geometry(), win->QgoldBottom->rect());
        EXPECT_EQ(widthTw(win->QgoldBottom), win->ScaleWidth());
        for (QWidget* label : {static_cast<QWidget*>(win->QlblProgramStatus), static_cast<QWidget*>(win->QlblZapCount),
                               static_cast<QWidget*>(win->QversionInfo)}) {
            QWidget* band = label->parentWidget();
            const QWidget* picture = band == win->QgoldTop ? win->QbarImage(0) : win->QbarImage(1);
            ASSERT_EQ(picture->parentWidget(), band) << label->objectName().toStdString();
            // Qt draws siblings in the order of the children list, so a label must come after the
            // picture or it would be covered.
            EXPECT_GT(band->children().indexOf(label), band->children().indexOf(picture)) << label->objectName().toStdString();
        }
        ASSERT_TRUE(win->QmenuPic->isVisible());
        EXPECT_EQ(win->QShortcutBar->parentWidget(), win->QmenuPic);
        EXPECT_EQ(win->QShortcutBar->geometry(), win->QmenuPic->rect());
        EXPECT_EQ(win->QShortcutBar->Style(), 14);
    }
}

TEST_F(MainWindowTest, ResizeReachesEveryLivePanelButTheAttributesPanel) {
    QStringList log;
    win->cAppWaiting = fake(QStringLiteral("cAppWaiting"), &log);
    win->cStats = fake(QStringLiteral("cStats"), &log);
    win->cAttributes = fake(QStringLiteral("cAttributes"), &log);
    showWithClient(1000, 700);
    // Showing the window may resize it more than once; only the first call to each panel is kept,
    // in order.
    log.removeDuplicates();
    EXPECT_EQ(log, (QStringList{QStringLiteral("cAppWaiting.widgetsSet"), QStringLiteral("cStats.widgetsSet")}));
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainForm_Resize:")));
}

TEST_F(MainWindowTest, NoResizeMarkAndLayoutSwitch) {
    win->frmResize(false);
    showWithClient(1000, 700);
    EXPECT_NE(widthTw(win->Qmatte), 15000);  // no layout while the switch is off
    EXPECT_TRUE(win->Qmatte->isVisible());
    win->frmResize(true);
    win->resize(win->width() + 10, win->height());
    QApplication::processEvents();
    // Ten pixels more on 1000 gives 1010 x 15 = 15150; the bar is untagged, so the work area gets
    // the full width.
    EXPECT_EQ(widthTw(win->Qmatte), 15150);
    EXPECT_EQ(widthTw(win->QWinChild), 15150);
    // A minimised window keeps its work area whatever the tags say.
    const QRect before = twips(win->QWinChild);
    ControlTag::setTag(win->QmenuPic, QStringLiteral("SeeMe"));
    win->setWindowState(Qt::WindowMinimized);
    // Called directly with the bar now tagged: unless minimising stopped it, the work area would
    // give up the bar's width.
    win->sizeMiddle(QStringLiteral("test"));
    EXPECT_EQ(twips(win->QWinChild), before);
}

TEST_F(MainWindowTest, SplitBarLimits) {
    struct Case {
        int barLeft, dragLeft;
        int expectBar, expectLeftW, expectRightLeft, expectRightW;
        bool dragHidden;
    };
    // The container is 6000 wide and the bar 90. A drop at 3000 puts the right pane at 3090 with
    // 2910 left. A drop at 5940 puts it at 6030, past the edge, so it gets 10 twips, written as
    // whole pixels turned back into twips because a widget holds no fraction. In the third case
    // the bar ends at 6045, nothing moves and the drag bar stays.
    const Case cases[] = {
        {2000, 3000, 3000, 3000, 3090, 2910, true},    // ordinary drop
        {2000, 5940, 5940, 5940, 6030, twipsToPixels(10) * 15, true},  // closer than 90 twips to the edge: 10 wide
        {5955, 3000, 5955, 990, 3990, 1500, false},  // bar already beyond the container: left alone
    };
    for (const Case& c : cases) {
        auto* box = new PictureBox(win->centralWidget());
        moveTw(box, 0, 0, 6000, 3000);
        auto* left = new QWidget(box);
        moveTw(left, 0, 150, 990, 2000);
        auto* right = new QWidget(box);
        moveTw(right, 3990, 150, 1500, 2000);
        auto* bar = new QPushButton(box);
        moveTw(bar, c.barLeft, 150, 90, 2000);
        auto* drag = new QPushButton(box);
        moveTw(drag, c.dragLeft, 150, 90, 2000);
        // A child widget counts as hidden until it is shown, so without this the check of the drag
        // bar would prove nothing.
        drag->show();
        Initialzation::AdjustSplit(box, left, right, bar, drag);
        EXPECT_EQ(leftTw(bar), c.expectBar);
        EXPECT_EQ(widthTw(left), c.expectLeftW);
        EXPECT_EQ(leftTw(right), c.expectRightLeft);
        EXPECT_EQ(widthTw(right), c.expectRightW);
        EXPECT_EQ(topTw(right), 150);
        EXPECT_EQ(drag->isHidden(), c.dragHidden);
        // Takes the panes and both bars with it, as they are its children.
        delete box;
    }
    EXPECT_TRUE(trace().contains(QStringLiteral(">>INITIALIZATION=>AdjustSplit Op=0\r\n")));
}

TEST_F(MainWindowTest, SplitBarEventsReachFirstOwnerInItsOrder) {
    QStringList log;
    win->cDuplicates = fake(QStringLiteral("cDuplicates"), &log);
    win->cExplorer = fake(QStringLiteral("cExplorer"), &log);
    // Both panels are set, but the event stops at cDuplicates; cExplorer logs nothing.
    win->SplitBar_MouseDown(1, 1, 0, 300, 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("cDuplicates.SplitBar_MouseDown:300")});
}

// The window starts maximised, as the start procedure leaves it. Restored, it takes a size that
// holds the whole layout (the matte's least size, 12000 x 8160 twips, below the menu bar) on the
// screen; a size the user gave it comes back after the next maximise and restore.
TEST_F(MainWindowTest, RestoredFromMaximisedTakesItsNormalSize) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Two rounds, so that events posted while the first one runs are handled before any size is
    // read.
    auto settle = [&] {
        QApplication::processEvents();
        QApplication::processEvents();
    };
    win->setWindowState(Qt::WindowMaximized);
    win->show();
    settle();
    ASSERT_TRUE(win->isMaximized());
    win->showNormal();
    settle();
    const QSize client = win->centralWidget()->size();
    EXPECT_GE(client.width(), twipsToPixels(12000));
    EXPECT_GE(client.height(), twipsToPixels(8160));
    // On the screen, no larger than it (the test screen is no wider than the layout, so the frame
    // may stand out by its border).
    EXPECT_LE(win->width(), screen.width());
    EXPECT_LE(win->height(), screen.height());
    EXPECT_TRUE(screen.contains(win->geometry().center())) << win->x() << "," << win->y() << " in " << screen.width() << "x" << screen.height();

    // 840 x 600 pixels, above the matte's 800 x 544. A smaller choice could be raised to the
    // minimum, and the last check would then fail.
    const QSize chosen(twipsToPixels(12000) + 40, twipsToPixels(9000));
    win->resize(chosen);
    settle();
    win->showMaximized();
    settle();
    ASSERT_TRUE(win->isMaximized());
    win->showNormal();
    settle();
    EXPECT_EQ(win->size(), chosen);
}
