#include "ui/controls/AutoLabel.h"
#include "ui/controls/Twips.h"
#include "support/LayoutCheck.h"
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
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

namespace {
// A note as the criteria pages build one: caption first, then word wrap and auto size, and only
// then moved into its page (the caption is fitted in the template's window).
AutoLabel* note(QWidget* templateWindow, QWidget* page, int left, int top, int width, const QString& caption, double points) {
    auto* l = new AutoLabel(templateWindow);
    l->show();
    moveTw(l, left, top, width);
    l->setCaption(caption);
    l->setWordWrapOn(true);
    l->setAutoSize(true);
    l->setPointSize(points);
    l->setParent(page);
    l->show();
    return l;
}
int wrappedHeight(const QLabel* l) {
    return l->fontMetrics().boundingRect(QRect(0, 0, l->contentsRect().width(), 100000), Qt::TextWordWrap, l->text()).height();
}
}  // namespace

// The text page's two notes: the advice beside the word boxes, whose text holds paragraph breaks,
// and the short archive warning under the boxes. A wrapped note that sized itself to its caption
// keeps the width it was placed at (the warning got its one-line caption in a wide window, where
// it widened into the room the advice takes on the page), and each is as tall as its wrapped text
// with its line breaks.
TEST(TwipsFit, WrappedNotesKeepThePlacedWidthAndTheirLineBreaksHeight) {
    QWidget templateWindow;
    templateWindow.resize(1024, 750);
    templateWindow.show();
    QWidget page;
    page.resize(1000, 260);
    const QString advice = QStringLiteral(
        "Text searches can take a very long time.  This can be reduced by making some smart choices.\r\n\r\n"
        "For example, you might want to exclude certain types of files.\r\n\r\nAnother good idea is a second pass.");
    AutoLabel* adviceNote = note(&templateWindow, &page, 2740, 1460, 5800, advice, 10);
    AutoLabel* warning = note(&templateWindow, &page, 90, 2875, 2400,
                              QStringLiteral("Note: If you include files stored within Zip and Cab files, text searches can be extremely slow."), 8);
    page.show();
    EXPECT_EQ(warning->width(), twipsToPixels(2400));
    EXPECT_EQ(adviceNote->width(), twipsToPixels(5800));
    EXPECT_FALSE(warning->geometry().intersects(adviceNote->geometry())) << warning->geometry().right() << " " << adviceNote->x();
    for (const AutoLabel* l : {adviceNote, warning}) EXPECT_GE(l->contentsRect().height() + 1, wrappedHeight(l)) << l->text().toStdString();
    // The paragraph breaks count: three paragraphs and two empty lines between them at the least.
    EXPECT_GE(adviceNote->height(), 5 * adviceNote->fontMetrics().lineSpacing() - 1);
}

// The file pattern page's note is placed and given its caption while the page has no width yet:
// once the page has its size, the note shows at its placed width, with no word cut.
TEST(TwipsFit, WrappedNotePlacedInAPageWithNoWidthYetShowsAtItsWidth) {
    QWidget window;
    window.resize(1000, 600);
    auto* page = new QWidget(&window);
    page->resize(56, 266);
    window.show();
    auto* n = new AutoLabel(page);
    n->setWordWrapOn(true);
    n->setAutoSize(true);
    n->show();
    n->setPointSize(8);
    n->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    moveTw(n, 150, 3400, 2800);
    n->setCaption(QStringLiteral("Highlight list items and press the Delete Key to remove unwanted patterns."));
    page->hide();
    page->resize(1000, 560);
    page->show();
    EXPECT_EQ(n->width(), twipsToPixels(2800));
    EXPECT_GE(n->contentsRect().height() + 1, wrappedHeight(n));
}

// A check box placed lower than its font's line grows to it: downward where nothing stands below,
// else upward; the forms still read the height it was placed at.
TEST(TwipsFit, CheckBoxGrowsToItsFontsLine) {
    for (const bool blockedBelow : {false, true}) {
        SCOPED_TRACE(blockedBelow ? "a box below" : "free below");
        QWidget page;
        page.resize(800, 300);
        auto* exact = new QCheckBox(QStringLiteral("Search for only Exact Matches on Folder Names"), &page);
        QFont big = exact->font();
        big.setPointSize(12);
        exact->setFont(big);
        auto* below = new QLineEdit(&page);
        below->setVisible(blockedBelow);
        moveTw(below, 2870, 2520, 2000, 300);
        moveTw(exact, 2870, 2345, 6000, 175);
        page.show();
        const QRect placed(twipsToPixels(2870), twipsToPixels(2345), twipsToPixels(6000), twipsToPixels(175));
        EXPECT_GE(exact->height(), exact->fontMetrics().height());
        if (blockedBelow) EXPECT_EQ(exact->geometry().bottom(), placed.bottom());
        else EXPECT_EQ(exact->y(), placed.y());
        if (blockedBelow) EXPECT_FALSE(exact->geometry().intersects(below->geometry()));
        EXPECT_EQ(heightTw(exact), 165);  // 175 twips are 11 pixels
    }
}
