#include "platform/PathText.h"
#include "platform/ThumbnailCache.h"
#include "support/TestDir.h"
#include "support/WaitFor.h"
#include "ui/controls/ThumbnailModel.h"
#include "ui/controls/ThumbnailView.h"
#include <gtest/gtest.h>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QtEndian>
#include <sys/stat.h>

namespace {

QByteArray explorerThumbsPng(int w, int h, QRgb colour = qRgb(200, 40, 40)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return bytes;
}

// A BMP whose header promises 100,000 x 100,000 pixels and holds none of them.
QByteArray explorerThumbsAbsurdBmp() {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(100000, b.data() + 18);
    qToLittleEndian<qint32>(100000, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b + QByteArray(64, '\x7f');
}

// Records what the thumbnail maker did, and on which thread.
struct ExplorerThumbsLog {
    QMutex lock;
    QList<QPair<ThumbnailCache::Event, QByteArray>> events;
    QList<QThread*> decodeThreads;
    ExplorerThumbsLog() {
        ThumbnailCache::setObserver([this](ThumbnailCache::Event e, const QByteArray& path) {
            QMutexLocker hold(&lock);
            events.append({e, path});
            if (e == ThumbnailCache::Event::Decoded) decodeThreads.append(QThread::currentThread());
        });
    }
    ~ExplorerThumbsLog() { ThumbnailCache::setObserver({}); }
    int count(ThumbnailCache::Event e, const QByteArray& suffix = {}) {
        QMutexLocker hold(&lock);
        int n = 0;
        for (const auto& [ev, path] : events)
            if (ev == e && path.endsWith(suffix)) ++n;
        return n;
    }
    void clear() {
        QMutexLocker hold(&lock);
        events.clear();
        decodeThreads.clear();
    }
};

}  // namespace

// The freedesktop rules: the cache file's name is the MD5 of the URI, it carries the URI and
// the time, is private to the user and is written whole; it serves until the file changes.
TEST(ExplorerThumbs, CacheFileNamedByTheUriKeyedByTimeAndRemadeWhenTheFileChanges) {
    TestDir dir;
    ExplorerThumbsLog log;
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    dir.file("a b,%.png", explorerThumbsPng(300, 150), first);
    const QByteArray path = dir.bytesPath("a b,%.png");

    const QByteArray uri = "file://" + path.left(path.size() - 9) + "a%20b,%25.png";
    EXPECT_EQ(ThumbnailCache::uriOf(path), uri);
    const QString cacheFile = QDir::homePath() + "/.cache/thumbnails/normal/" +
                              QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    EXPECT_EQ(ThumbnailCache::cacheFileOf(path), cacheFile);

    const QImage made = ThumbnailCache::thumbnail(path);
    EXPECT_EQ(made.size(), QSize(128, 64));
    const QImage cached(cacheFile, "png");
    EXPECT_EQ(cached.size(), QSize(128, 64));
    EXPECT_EQ(cached.text("Thumb::URI"), QString::fromLatin1(uri));
    EXPECT_EQ(cached.text("Thumb::MTime"), QStringLiteral("1600000000"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(cacheFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(QFileInfo(cacheFile).path()).entryList(QDir::Files).filter(".png.").size(), 0);  // no temporary left

    log.clear();
    EXPECT_EQ(ThumbnailCache::thumbnail(path).size(), QSize(128, 64));
    EXPECT_EQ(log.count(ThumbnailCache::Event::CacheHit), 1);
    EXPECT_EQ(log.count(ThumbnailCache::Event::Decoded), 0);

    // A new picture with a new time is decoded again and replaces the cached one.
    log.clear();
    dir.file("a b,%.png", explorerThumbsPng(100, 200, qRgb(0, 0, 255)), first.addSecs(60));
    EXPECT_EQ(ThumbnailCache::thumbnail(path).size(), QSize(64, 128));
    EXPECT_EQ(log.count(ThumbnailCache::Event::Decoded), 1);
    const QImage again(cacheFile, "png");
    EXPECT_EQ(again.text("Thumb::MTime"), QStringLiteral("1600000060"));
    EXPECT_EQ(again.size(), QSize(64, 128));  // a picture under 128 keeps its size
}

// Nothing that is no picture of a sane size gives a thumbnail or a cache file, and nothing
// but a regular file is read.
TEST(ExplorerThumbs, BrokenAbsurdAndNonRegularFilesGiveNoThumbnail) {
    TestDir dir;
    ExplorerThumbsLog log;
    dir.file("broken.png", "\x89PNG\r\n\x1a\nthis is no picture");
    dir.file("absurd.bmp", explorerThumbsAbsurdBmp());
    dir.file("empty.jpg");
    dir.fifo("x.png");
    dir.file("real.png", explorerThumbsPng(20, 20));
    dir.symLink("real.png", "link.png");
    for (const char* name : {"broken.png", "absurd.bmp", "empty.jpg", "x.png", "link.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ThumbnailCache::thumbnail(dir.bytesPath(name)).isNull());
        EXPECT_FALSE(QFile::exists(ThumbnailCache::cacheFileOf(dir.bytesPath(name))));
    }
    EXPECT_EQ(log.count(ThumbnailCache::Event::Opened, "link.png"), 0);
    EXPECT_EQ(log.count(ThumbnailCache::Event::Decoded, "x.png"), 0);
}

// The view lists the folder's files, decodes only on its pool, never opens the FIFO named like a
// picture, leaves broken pictures their type icon and drops a folder it left.
TEST(ExplorerThumbs, ViewDecodesOffTheGuiThreadAndDropsAFolderItLeft) {
    TestDir dir;
    ExplorerThumbsLog log;
    for (int i = 0; i < 6; ++i) dir.file(QStringLiteral("one/p%1.png").arg(i), explorerThumbsPng(400, 300));
    dir.file("one/broken.jpg", "not a jpeg");
    dir.file("one/notes.txt", "text");
    dir.fifo("one/x.png");
    dir.folder("one/.sub");
    for (int i = 0; i < 40; ++i) dir.file(QStringLiteral("many/q%1.png").arg(i, 2, 10, QLatin1Char('0')), explorerThumbsPng(600, 400));

    ThumbnailView view;
    view.resize(1600, 1200);
    view.show();
    view.CurrentFolder(dir.path("many"));
    ASSERT_TRUE(waitFor([&] { return view.pendingThumbnails() > 0 || view.thumbnailsMade() > 0; }));
    view.CurrentFolder(dir.path("one"));  // whatever "many" still has running is dropped
    ASSERT_TRUE(waitFor([&] { return view.pendingThumbnails() == 0 && view.thumbnailsMade() == 6; }));
    // The files alone, in name order: no folder, no FIFO.
    QStringList listed;
    for (int r = 0; r < view.model()->rowCount(); ++r) listed << view.model()->index(r, 0).data().toString();
    EXPECT_EQ(listed, (QStringList{"broken.jpg", "notes.txt", "p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"}));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(view.hasThumbnail(QStringLiteral("p%1.png").arg(i)));
    EXPECT_FALSE(view.hasThumbnail(QStringLiteral("broken.jpg")));
    EXPECT_FALSE(view.hasThumbnail(QStringLiteral("x.png")));
    EXPECT_EQ(log.count(ThumbnailCache::Event::Opened, "x.png"), 0);
    EXPECT_EQ(log.count(ThumbnailCache::Event::Opened, "broken.jpg"), 1);  // tried once, then the type icon
    {
        QMutexLocker hold(&log.lock);
        EXPECT_FALSE(log.decodeThreads.isEmpty());
        for (QThread* t : log.decodeThreads) EXPECT_NE(t, QThread::currentThread());
    }
    // A late result of the folder left behind changes nothing here.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.thumbnailsMade(), 6);

    // A missing folder lists nothing.
    view.CurrentFolder(dir.path("gone"));
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.CurrentFolder(), dir.path("gone"));
}
