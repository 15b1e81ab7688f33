#include "LeftBarFixture.h"
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QAction>
#include <QFile>
#include <utility>
#include "shell/Initialzation.h"
#include "ui/controls/PowerButton.h"

namespace left_bar_screen_test {
// Where the pictures go: KAVRIX_SCREEN_DIR, else the working folder.
QString pngPath(const char* name) {
    const QString dir = qEnvironmentVariable("KAVRIX_SCREEN_DIR");
    return (dir.isEmpty() ? QDir::currentPath() : dir) + QLatin1Char('/') + QString::fromLatin1(name);
}

// Pixels of a region that differ from its most common colour.
int ink(const QImage& img, const QRect& r) {
    QHash<QRgb, int> counts;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x) ++counts[img.pixel(x, y)];
    int most = 0;
    for (int c : counts) most = std::max(most, c);
    return in.width() * in.height() - most;
}

// Saves a grab, reads it back and returns it.
QImage saved(const QPixmap& shot, const char* name) {
    EXPECT_TRUE(shot.save(pngPath(name), "PNG"));
    return QImage(pngPath(name)).convertToFormat(QImage::Format_RGB32);
}

// Every shown button of a panel has its picture, and its whole caption fits its face.
void buttonsDrawn(const QWidget* panel) {
    int shown = 0;
    for (const PowerButton* b : panel->findChildren<PowerButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!b->isVisible()) continue;
        ++shown;
        EXPECT_FALSE(b->Picture().isNull()) << b->Caption().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->Caption().toStdString();
        const QRect need = QFontMetrics(b->captionFont()).boundingRect(b->textRect(), Qt::AlignCenter | Qt::TextWordWrap, b->text());
        EXPECT_TRUE(b->textRect().contains(need)) << b->Caption().toStdString();
    }
    EXPECT_GT(shown, 0);
}
}
using namespace left_bar_screen_test;

// The home screen with the bar and the gold bar, the bar after a ".jpg" row click, and the open
// File Tools menu.
TEST_F(LeftBarTest, ScreenGrabsOfTheBar) {
    load();
    home();
    win->hideShowGoldButtons(true);
    QApplication::processEvents();
    const QImage home = saved(win->grab(), "left-bar-home.png");
    const QRect bar(win->QShortcutBar->mapTo(win.get(), QPoint(0, 0)), win->QShortcutBar->size());
    EXPECT_GT(ink(home, bar), 2000);
    ShortcutGroup* open = win->QShortcutBar->openGroup();
    ASSERT_TRUE(open);
    buttonsDrawn(open->Panel());
    for (int i : win->QGoldButton.indices()) {
        PowerButton* g = win->QGoldButton(i);
        if (g->isHidden()) continue;
        const QRect r(g->mapTo(win.get(), QPoint(0, 0)), g->size());
        EXPECT_GT(ink(home, r.adjusted(3, 3, -3, -3)), 20) << i;
    }

    QTemporaryDir dir;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("photo.jpg")), "JPG"));
    win->currentOperation(Operation::FileFinder);
    win->setFileMenu(false, QStringLiteral(".jpg"), dir.path() + QLatin1Char('/'), QStringLiteral("photo.jpg"), QStringLiteral("t"), 1, false, false);
    group("FILEFILETOOLS")->Open();
    QApplication::processEvents();
    const QImage tools = saved(win->grab(), "left-bar-file-tools.png");
    EXPECT_GT(ink(tools, QRect(win->QShortcutBar->mapTo(win.get(), QPoint(0, 0)), win->QShortcutBar->size())), 2000);
    buttonsDrawn(win->QOutlookContainer(6));
    EXPECT_TRUE(panelButtons(6).contains(QStringLiteral("View Image")));

    QMenu* menu = win->Qmenu1[6];
    menu->popup(win->mapToGlobal(QPoint(200, 20)));
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    const QImage shown = saved(menu->grab(), "file-tools-menu.png");
    EXPECT_GT(ink(shown, shown.rect()), 1000);
    for (QAction* a : menu->actions())
        if (a->isVisible()) EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
    menu->hide();
}

// A panel taller than its view scrolls up and down, at the bar's width.
TEST_F(LeftBarTest, FullPanelScrolls) {
    load();
    home();
    showWithClient(1024, 420);
    group("SYSTEMTOOLS")->Open();
    QApplication::processEvents();
    ShortcutPanel* panel = win->QOutlookContainer(4);
    auto* area = qobject_cast<QScrollArea*>(panel->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    EXPECT_GE(panel->height(), twipsToPixels(600 + 9 * 400));
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(panel->width(), area->viewport()->width());
}

namespace left_bar_screen_test {
// How much of a picture is drawn, and whether its corner is left clear.
struct Cover {
    double opaque = 0;
    bool clearCorner = false;
};
Cover coverOf(const QPixmap& picture) {
    const QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    Cover c;
    c.opaque = img.isNull() ? 1.0 : double(drawn) / (img.width() * img.height());
    c.clearCorner = !img.isNull() && qAlpha(img.pixel(0, 0)) == 0;
    return c;
}
}  // namespace left_bar_screen_test

// On a screen of 24-bit colour, as an X server's usually is, the icons keep their clear ground:
// "Play Audio" on the bar and "MP3 Duplicate Content Search" in its menu show their notes, not
// black squares.
TEST_F(LeftBarTest, IconsOnA24BitScreenKeepTheirClearGround) {
    Initialzation::colorDepthSource = [] { return 24; };
    load();
    Initialzation::colorDepthSource = nullptr;
    home();
    QTemporaryDir dir;
    QFile song(dir.filePath(QStringLiteral("song.mp3")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write("ID3");
    song.close();
    win->currentOperation(Operation::FileFinder);
    win->setFileMenu(false, QStringLiteral(".mp3"), dir.path() + QLatin1Char('/'), QStringLiteral("song.mp3"), QStringLiteral("t"), 1, false, false);
    group("FILEFILETOOLS")->Open();
    QApplication::processEvents();
    PowerButton* play = nullptr;
    for (PowerButton* b : win->QOutlookContainer(6)->findChildren<PowerButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->isVisible() && b->Caption() == QLatin1String("Play Audio")) play = b;
    ASSERT_TRUE(play) << panelButtons(6).join(QLatin1Char('|')).toStdString();
    QAction* mp3 = nullptr;
    for (QAction* a : win->findChildren<QAction*>())
        if (a->text().remove(QLatin1Char('&')) == QLatin1String("MP3 Duplicate Content Search")) mp3 = a;
    ASSERT_TRUE(mp3);
    // Pictures to look at: the bar's tools and the open menu.
    saved(win->grab(), "left-bar-audio-tools.png");
    if (auto* menu = qobject_cast<QMenu*>(mp3->parent())) {
        menu->popup(win->mapToGlobal(QPoint(200, 20)));
        QApplication::processEvents();
        saved(menu->grab(), "mp3-search-menu.png");
        menu->hide();
    }
    for (const auto& [name, picture] : {std::pair{"Play Audio", play->Picture()}, std::pair{"MP3 menu item", mp3->icon().pixmap(16, 16)}}) {
        SCOPED_TRACE(name);
        const Cover c = coverOf(picture);
        EXPECT_TRUE(c.clearCorner);
        EXPECT_GT(c.opaque, 0.1);
        EXPECT_LT(c.opaque, 0.6);
    }
}
