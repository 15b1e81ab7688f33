/*
 * Checks what setMainFormFeatures does to a main window that has not been loaded, and which
 * controls SetPointer gives the hand pointer. The dressing tests first store settings, then call
 * sessionOptions, which reads them, and only then dress the window. Dressing also starts a timer
 * that would run the start-up, so both tests stop it before it can fire.
 */
#include "PanelFixture.h"
#include "shell/Initialzation.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/VbColor.h"
#include <gtest/gtest.h>
#include "support/ProcessContextOverride.h"

TEST_F(UnloadedMainWindowTest, DressingSetsBandsTemplatesMenuAreaAndQueuesStartUp) {
    common.RegDB_SetValue(QStringLiteral("BarColor"), QStringLiteral("7"));
    common.RegDB_SetValue(QStringLiteral("ShowExplorerBar"), QStringLiteral("True"));
    sessionOptions();
    // Without this value the wrong band picture would be loaded, and the picture checks below
    // would say nothing about the cause.
    ASSERT_EQ(options->barBackground(), 7);
    // The flag, the style and the redraw state start with values that differ from the expected
    // ones, so each check proves a change.
    win->frmResize(true);
    win->QShortcutBar->Style(0);
    win->QShortcutBar->Redraw(false);
    win->setMainFormFeatures();
    EXPECT_FALSE(win->frmResize());
    EXPECT_EQ(win->QShortcutBar->Style(), 14);
    EXPECT_TRUE(win->QShortcutBar->Redraw());
    EXPECT_FALSE(win->QShortcutBar->isHidden());
    EXPECT_TRUE(trace().contains(QStringLiteral(">>cResourceresourceMakeFile:band7\r\n")));
    // Band number 7 selects BAND7.gif. Both sides are converted to the same pixel format, so only
    // the picture content is compared.
    const QImage band = QImage(QStringLiteral(":/custom/BAND7.gif")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(win->QbarImage(0)->picture().toImage().convertToFormat(QImage::Format_RGB32), band);
    EXPECT_EQ(win->QbarImage(1)->picture().toImage().convertToFormat(QImage::Format_RGB32), band);
    EXPECT_EQ(win->QbarImage(0)->parentWidget(), win->QgoldTop);
    EXPECT_EQ(win->QbarImage(1)->parentWidget(), win->QgoldBottom);
    // The picture goes through a file on disk, which must be gone once the bands hold it.
    EXPECT_FALSE(QFile::exists(cResource::resourceFilePath()));
    EXPECT_EQ(win->QKavrix4label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(leftTw(win->QKavrixLabel), 300);
    // The red "4" 50 twips after "Kavrix", both in the title box.
    EXPECT_EQ(win->QKavrixLabel->text(), QStringLiteral("Kavrix"));
    EXPECT_EQ(win->QKavrix4label->text(), QStringLiteral("4"));
    EXPECT_EQ(win->QKavrix4label->parentWidget(), win->QKavrixLabel->parentWidget());
    // Widgets sit on whole pixels. At 96 dpi a pixel is 15 twips, so a gap of 50 twips is 3 1/3
    // pixels and can be off by up to one.
    EXPECT_NEAR(leftTw(win->QKavrix4label), leftTw(win->QKavrixLabel) + widthTw(win->QKavrixLabel) + 50, 15);
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("Load App"));
    EXPECT_TRUE(win->QTimerCtl->isActive());
    // The queued start-up is not this test's: it would run at the first event loop below.
    win->QTimerCtl->stop();
    EXPECT_EQ(win->ProgressBar(0)->palette().color(QPalette::Window), VbColor::toColor(options->backgroundRGB()));
    // "seeMe" keeps the menu area hidden until the start-up marks it "SeeMe".
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("seeMe"));
    EXPECT_EQ(widthTw(win->QmenuPic), 3000);
    // Dressing switched this off, so it is set again before the window is shown and laid out.
    win->frmResize(true);
    showWithClient(900, 600);
    EXPECT_FALSE(win->QmenuPic->isVisible());
    // The work area starts at the left edge although the hidden menu area is 3000 twips wide.
    EXPECT_EQ(leftTw(win->QWinChild), 0);
}

TEST_F(UnloadedMainWindowTest, DressingWithoutBandPictureOrLeftMenu) {
    common.RegDB_SetValue(QStringLiteral("ShowExplorerBar"), QStringLiteral("False"));
    sessionOptions();
    const ScopedPublish<cResource> noResources(nullptr);  // no band file can be written
    // Values that dressing must leave alone here, in contrast to the test above.
    win->QShortcutBar->Style(3);
    win->QShortcutBar->Redraw(false);
    win->setMainFormFeatures();
    EXPECT_EQ(win->QShortcutBar->Style(), 3);
    EXPECT_FALSE(win->QShortcutBar->Redraw());
    EXPECT_TRUE(win->QbarImage(0)->picture().isNull());
    EXPECT_TRUE(win->QbarImage(1)->picture().isNull());
    // The steps that do not depend on the band picture are still carried out: the red label and
    // the queued start-up.
    EXPECT_EQ(win->QKavrix4label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("Load App"));
    EXPECT_EQ(widthTw(win->QmenuPic), 0);
    EXPECT_TRUE(win->QShortcutBar->isHidden());
    win->QTimerCtl->stop();
}

TEST_F(MainWindowTest, HandPointerGoesToClickableControlsOnly) {
    QWidget form;
    // The trace line checked at the end names the form by this object name.
    form.setObjectName(QStringLiteral("frmTools"));
    auto* button = new QPushButton(&form);
    auto* check = new QCheckBox(&form);
    auto* combo = new QComboBox(&form);
    auto* finger = new AutoLabel(&form);
    ControlTag::setTag(finger, QStringLiteral("FINGER"));
    // Tags are compared with their letter case: a label needs "FINGER" and a picture "button".
    auto* wrongCase = new AutoLabel(&form);
    ControlTag::setTag(wrongCase, QStringLiteral("Finger"));
    auto* picture = new PictureBox(&form);
    ControlTag::setTag(picture, QStringLiteral("button"));
    auto* pictureWrong = new PictureBox(&form);
    ControlTag::setTag(pictureWrong, QStringLiteral("Button"));
    auto* text = new QLineEdit(&form);
    Initialzation::SetPointer(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{button, check, combo, finger, picture})
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*>{wrongCase, pictureWrong, text})
        EXPECT_NE(w->cursor().shape(), Qt::PointingHandCursor) << w->metaObject()->className();
    EXPECT_TRUE(trace().contains(QStringLiteral(">>INITIALIZATION=>SetPointer:frmTools\r\n")));
}
