#include "LeftBarFixture.h"
#include <QImage>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace left_bar_thumbnail_test {
QString image(const QTemporaryDir& dir, const char* name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = dir.filePath(QString::fromLatin1(name));
    img.save(path, "PNG");
    return path;
}
}
using namespace left_bar_thumbnail_test;

TEST_F(LeftBarTest, ThumbnailOfTheSelectedFile) {
    load();
    home();
    QTemporaryDir dir;
    const QString wide = image(dir, "wide.png", 400, 200), tall = image(dir, "tall.png", 200, 400), small = image(dir, "small.png", 50, 30);
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG not really");
    f.close();
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    ShortcutGroup* thumbs = group("THUMBNAIL");
    thumbs->Visible(true);
    thumbs->Open();
    QStringList statuses;
    QObject::connect(win->QlblProgramStatus, &AutoLabel::captionChanged, [&] {
        const QString now = win->QlblProgramStatus->caption().trimmed();
        if (statuses.isEmpty() || statuses.last() != now) statuses << now;
    });
    win->status(QStringLiteral("before"));

    // Scaled to the 133-pixel box, halves to the even side; a small picture at its own size.
    const struct {
        QString file;
        QSize drawn;
    } drawn[] = {{wide, {133, 66}}, {tall, {66, 133}}, {small, {50, 30}}};
    for (const auto& d : drawn) {
        statuses.clear();
        EXPECT_TRUE(win->thumbImage(d.file));
        QApplication::processEvents();
        EXPECT_EQ(win->Qthumbnail->picture().size(), d.drawn);
        EXPECT_EQ(win->Qthumbnail->parentWidget(), win->QOutlookContainer(15));
        EXPECT_EQ(win->Qthumbnail->pos(), QPoint(twipsToPixels(500), twipsToPixels(800)));
        EXPECT_FALSE(win->Qthumbnail->isHidden());
        EXPECT_EQ(statuses, (QStringList{"Loading thumbnail image...please wait", "before"}));
    }

    // Nothing drawn, the box cleared, no box shown.
    for (const QString& file : {QString(), broken, fifo, dir.filePath(QStringLiteral("gone.png"))}) {
        win->thumbImage(small);
        EXPECT_FALSE(win->thumbImage(file)) << file.toStdString();
        EXPECT_TRUE(win->Qthumbnail->picture().isNull()) << file.toStdString();
    }

    // An Office document's own picture: no loading status, and false.
    win->hasOfficeThumbnail = [](const QString&) { return true; };
    statuses.clear();
    EXPECT_FALSE(win->thumbImage(wide));
    EXPECT_TRUE(statuses.isEmpty());
    win->hasOfficeThumbnail = nullptr;

    // Another group open, or the thumbnails switched off: cleared, nothing loaded.
    win->thumbImage(small);
    group("FUNCTIONS")->Open();
    EXPECT_FALSE(win->thumbImage(wide));
    EXPECT_TRUE(win->Qthumbnail->picture().isNull());
    thumbs->Open();
    common.RegDB_SetValue(QStringLiteral("NoThumbNails"), QStringLiteral("True"));
    EXPECT_FALSE(win->thumbImage(wide));
    EXPECT_TRUE(win->Qthumbnail->picture().isNull());
}

// A click on a group header: the thumbnail group draws the last selected file; any click makes the
// next row click rebuild the File Tools.
TEST_F(LeftBarTest, GroupClickDrawsTheThumbnailAndResetsTheMarker) {
    load();
    home();
    QTemporaryDir dir;
    const QString wide = image(dir, "wide.png", 400, 200);
    win->currentOperation(Operation::FileFinder);
    win->setFileMenu(false, QStringLiteral(".png"), dir.path() + QLatin1Char('/'), QStringLiteral("wide.png"), QStringLiteral("t"), 1, false, false);
    EXPECT_EQ(win->lastSelectedFile, wide);
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral(".PNG"));

    win->QShortcutBar->setCurrentWidget(win->QOutlookContainer(14));
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral("()()()()"));
    EXPECT_TRUE(win->Qthumbnail->picture().isNull());

    // A group the program opens is no group event.
    win->fileMenuExtension = QStringLiteral(".PNG");
    group("LISTFUNCTIONS")->Open();
    ASSERT_TRUE(group("LISTFUNCTIONS")->isOpen());
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral(".PNG"));
    win->QShortcutBar->setCurrentWidget(win->QOutlookContainer(15));
    EXPECT_TRUE(group("THUMBNAIL")->isOpen());
    EXPECT_EQ(win->Qthumbnail->picture().size(), QSize(133, 66));
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral("()()()()"));
}
