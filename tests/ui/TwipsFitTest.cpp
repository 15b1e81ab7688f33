#include "ui/Twips.h"
#include "support/LayoutCheck.h"
#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

// A command button with a picture, placed at each width around its longest word's, with free room
// on its row: it widens until that word shows whole as the wrapped caption lays it out (in
// fractions of a pixel, centred), as the layout walk checks it.
TEST(TwipsFit, ButtonWidensUntilItsLongestWordShowsWhole) {
    QWidget window;
    window.resize(400, 120);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    for (int width = 60; width <= 110; ++width) {
        auto* b = new QPushButton(QStringLiteral("Close Remove Applications"), &window);
        b->setIcon(QIcon(picture));
        moveTw(b, pixelsToTwips(150), 0, pixelsToTwips(width), 1000);
        window.show();
        b->show();
        const QStringList offences = LayoutCheck::offences(&window, QStringLiteral("placed at %1 px").arg(width));
        EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
        delete b;
    }
}

// A one-line heading a little too wide for its box, beside a wide centred heading whose text
// leaves its box's sides empty (the move/copy window's two headings): the first widens into the
// empty side, the second gives that side up, and both show whole without overlapping.
TEST(TwipsFit, LabelWidensIntoTheEmptySideOfACentredNeighbour) {
    QWidget window;
    window.resize(800, 200);
    QFont big = window.font();
    big.setPointSize(16);
    auto* target = new QLabel(QStringLiteral("Select Target Location"), &window);
    auto* selected = new QLabel(QStringLiteral("Selected Files"), &window);
    for (QLabel* l : {target, selected}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
    }
    const int need = QFontMetrics(big).horizontalAdvance(target->text());
    // The first box is a few pixels short; the second starts a few pixels after it ends.
    const int shortBox = pixelsToTwips(need - 20);
    moveTw(target, 0, 405, shortBox, 400);
    moveTw(selected, shortBox + pixelsToTwips(10), 405, 6000, 400);
    window.show();
    EXPECT_GE(target->contentsRect().width(), need);
    EXPECT_GE(selected->contentsRect().width(), QFontMetrics(big).horizontalAdvance(selected->text()));
    EXPECT_FALSE(target->geometry().intersects(selected->geometry()))
        << target->geometry().right() << " " << selected->geometry().left();
    // The layouts reading the first heading still find the box it was placed in.
    EXPECT_EQ(widthTw(target), shortBox);
}
