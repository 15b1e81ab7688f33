#include "PanelFixture.h"
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace home_screen_test {
// Where the picture goes: KAVRIX_HOME_SCREEN_PNG, else "home-screen.png" in the working folder.
QString pngPath() {
    const QString env = qEnvironmentVariable("KAVRIX_HOME_SCREEN_PNG");
    return env.isEmpty() ? QDir::currentPath() + QStringLiteral("/home-screen.png") : env;
}

// Pixels of a region that differ from its most common colour.
int inkIn(const QImage& img, const QRect& r) {
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[img.pixel(x, y)];
    int most = 0;
    for (int c : counts) most = std::max(most, c);
    return r.width() * r.height() - most;
}
}
using namespace home_screen_test;

TEST_F(PanelTest, HomeScreenGrab) {
    sessionOptions();
    win->setMainFormFeatures();
    win->frmResize(true);
    showWithClient(1024, 700);
    win->loadAppWaiting(QStringLiteral("test"));
    QApplication::processEvents();

    const QPixmap shot = win->grab();
    ASSERT_TRUE(shot.save(pngPath(), "PNG"));
    const QImage img = QImage(pngPath()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), win->size());

    // The parchment is drawn where its box lies (a spot clear of the labels and pictures).
    PictureBox* bg = win->pic(1);
    const QImage parchment = bg->picture().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint spot(20, 250);
    EXPECT_EQ(img.pixel(bg->mapTo(win.get(), spot)), parchment.pixel(spot));

    // The caption and the status line carry drawn text.
    AutoLabel* caption = win->LabelCtl(1);
    EXPECT_GT(inkIn(img, QRect(caption->mapTo(win.get(), QPoint(0, 0)), caption->size())), 50);
    AutoLabel* status = win->QlblProgramStatus;
    ASSERT_TRUE(status->isVisible());
    EXPECT_GT(inkIn(img, QRect(status->mapTo(win.get(), QPoint(2, 2)), status->size() - QSize(4, 4))), 50);
    // The bands carry the band picture.
    EXPECT_FALSE(win->QbarImage(0)->picture().isNull());
}
