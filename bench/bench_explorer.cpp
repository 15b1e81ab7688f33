// The explorer's thumbnail view on a folder of large photos: the view is shown offscreen and
// scrolled page by page as a user would, first with an empty thumbnail cache (every picture
// decoded), then again from the disk cache. A timer on the GUI thread measures the longest time
// the event loop was held, so a decode or a cache write on the GUI thread shows as a stall.
//
//   bench_explorer --thumbs DIR    makes DIR/photos (300 JPEGs of 3000 x 2000, kept for the
//                                  next run) and a private cache in DIR/cache, then prints:
//                                  thumbs files= made= cold_ms= cached_ms= gui_max_stall_ms=
//   bench_explorer --self-check    a few small pictures, a broken one and a FIFO named like a
//                                  picture in a temporary folder; checked, not timed
//
// Exits 1 when a thumbnail was not made, the cached pass decoded anything, a decode ran on the
// GUI thread or the FIFO was opened.
#include "platform/ThumbnailCache.h"
#include "ui/controls/ThumbnailView.h"
#include <QApplication>
#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <cstdlib>
#include <ctime>

namespace {

// A photo-like picture: gradients and shapes, so JPEG has real work to do.
QImage benchPhoto(int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 180, 230));
    g.setColorAt(1, QColor::fromHsv((seed * 37 + 150) % 360, 200, 90));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((seed * 13 + i * 29) % 360, 160, 200, 160));
        p.setPen(Qt::NoPen);
        const int r = (h / 12) + ((seed + i) * 53) % (h / 6);
        p.drawEllipse(QPoint((i * 7919 + seed * 131) % w, (i * 104729 + seed * 71) % h), r, r);
    }
    return image;
}

// Makes the pictures missing in `folder`, on every core.
void makePhotos(const QString& folder, int count, int w, int h) {
    QDir().mkpath(folder);
    QAtomicInt next(0);
    std::vector<std::thread> workers;
    const int n = std::max(1, QThread::idealThreadCount());
    for (int t = 0; t < n; ++t)
        workers.emplace_back([&] {
            for (int i = next.fetchAndAddRelaxed(1); i < count; i = next.fetchAndAddRelaxed(1)) {
                const QString name = folder + QStringLiteral("/photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
                if (!QFile::exists(name)) benchPhoto(w, h, i).save(name, "JPEG", 85);
            }
        });
    for (std::thread& t : workers) t.join();
}

struct ThumbPass {
    int made = 0;
    double ms = 0;
    double maxStallMs = 0;  // wall clock between two ticks of the GUI thread's timer
    double maxBusyMs = 0;   // the GUI thread's own CPU time between two ticks (load elsewhere left out)
};

double guiCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Shows the folder and scrolls a page down each time the visible thumbnails are all back,
// until every picture is done or nothing moves any more.
ThumbPass showFolder(const QString& folder, int pictures) {
    ThumbnailView view;
    view.resize(1280, 960);
    // A page is done when it was painted after the last scroll (painting asks for its
    // thumbnails) and nothing it asked for is still out.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return QObject::eventFilter(o, e);
        }
    } painted;
    view.viewport()->installEventFilter(&painted);
    // In the program the view is a child of the main window, shown long before; the file grid
    // beside it has read the MIME database for its type column, and the folder tree has drawn
    // the style's file and folder icons. Those first loads are not the thumbnails' work, so
    // they happen before the clock runs.
    static const QMimeDatabase mimeTypes;
    mimeTypes.mimeTypeForFile(QStringLiteral("x.jpg"), QMimeDatabase::MatchExtension);
    static const QFileIconProvider styleIcons;
    styleIcons.icon(QFileIconProvider::File).pixmap(ThumbnailCache::kNormalSize);
    // The folder above, its sub-folders drawn with names: the fonts are loaded as well.
    view.CurrentFolder(QFileInfo(folder).path());
    view.show();
    for (int i = 0; i < 500 && painted.paints == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ThumbPass pass;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QEventLoop loop;
    QTimer stall;
    stall.setInterval(1);
    double cpuAtTick = 0;
    QObject::connect(&stall, &QTimer::timeout, [&] {
        pass.maxStallMs = std::max(pass.maxStallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        const double cpu = guiCpuMs();
        pass.maxBusyMs = std::max(pass.maxBusyMs, cpu - cpuAtTick);
        cpuAtTick = cpu;
    });
    int paintsAtScroll = 0;
    int idleChecks = 0;
    QTimer driver;
    driver.setInterval(1);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (view.thumbnailsMade() >= pictures) return loop.quit();
        if (view.pendingThumbnails() > 0 || painted.paints == paintsAtScroll) return;
        QScrollBar* bar = view.verticalScrollBar();
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            paintsAtScroll = painted.paints;
        } else if (++idleChecks > 500) {
            loop.quit();  // at the end with nothing out: the rest failed
        }
    });
    clock.start();
    sinceTick.start();
    cpuAtTick = guiCpuMs();
    paintsAtScroll = painted.paints;
    view.CurrentFolder(folder);
    stall.start();
    driver.start();
    loop.exec();
    pass.ms = clock.nsecsElapsed() / 1e6;
    pass.made = view.thumbnailsMade();
    return pass;
}

struct ThumbRun {
    int files = 0;
    ThumbPass cold, cached;
    int coldDecodes = 0, cachedDecodes = 0, guiDecodes = 0, fifoOpens = 0;
};

ThumbRun runThumbs(const QString& photos, int pictures) {
    ThumbRun run;
    run.files = pictures;
    QAtomicInt decodes(0), gui(0), fifo(0);
    QThread* guiThread = QThread::currentThread();
    ThumbnailCache::setObserver([&](ThumbnailCache::Event e, const QByteArray& path) {
        if (e == ThumbnailCache::Event::Opened && path.endsWith("/x.png")) fifo.fetchAndAddRelaxed(1);
        if (e != ThumbnailCache::Event::Decoded) return;
        decodes.fetchAndAddRelaxed(1);
        if (QThread::currentThread() == guiThread) gui.fetchAndAddRelaxed(1);
    });
    run.cold = showFolder(photos, pictures);
    run.coldDecodes = decodes.fetchAndStoreRelaxed(0);
    run.cached = showFolder(photos, pictures);
    run.cachedDecodes = decodes.loadRelaxed();
    run.guiDecodes = gui.loadRelaxed();
    run.fifoOpens = fifo.loadRelaxed();
    ThumbnailCache::setObserver({});
    return run;
}

// The machine's one-minute load: a wall-clock stall means little on a machine far busier than its cores.
double loadAverage() {
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

void printRun(const ThumbRun& r) {
    std::printf("thumbs files=%d made=%d cold_ms=%.0f cached_ms=%.0f gui_max_stall_ms=%.1f\n", r.files, r.cold.made,
                r.cold.ms, r.cached.ms, std::max(r.cold.maxStallMs, r.cached.maxStallMs));
    std::printf("  cold decodes=%d cached made=%d cached decodes=%d gui-thread decodes=%d speedup=%.1fx\n"
                "  stall ms (wall) cold=%.1f cached=%.1f; GUI thread busy ms (its CPU) cold=%.1f cached=%.1f; load %.1f\n",
                r.coldDecodes, r.cached.made, r.cachedDecodes, r.guiDecodes, r.cached.ms > 0 ? r.cold.ms / r.cached.ms : 0.0,
                r.cold.maxStallMs, r.cached.maxStallMs, r.cold.maxBusyMs, r.cached.maxBusyMs, loadAverage());
}

bool soundRun(const ThumbRun& r) {
    bool ok = true;
    if (r.cold.made != r.files || r.cached.made != r.files) {
        std::fprintf(stderr, "not every thumbnail was made\n");
        ok = false;
    }
    if (r.cachedDecodes != 0) {
        std::fprintf(stderr, "the cached pass decoded %d pictures\n", r.cachedDecodes);
        ok = false;
    }
    if (r.guiDecodes != 0) {
        std::fprintf(stderr, "%d decodes ran on the GUI thread\n", r.guiDecodes);
        ok = false;
    }
    if (r.fifoOpens != 0) {
        std::fprintf(stderr, "the FIFO was opened\n");
        ok = false;
    }
    return ok;
}

// The cache goes to a folder of the run's own, so the cold pass is cold and no user's cache is touched.
void privateCache(const QString& folder) {
    QDir().mkpath(folder);
    QDir(folder + QStringLiteral("/thumbnails")).removeRecursively();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--thumbs") == 0) {
        const QString dir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
        const QString photos = dir + QStringLiteral("/photos");
        constexpr int kPhotos = 300;
        std::fprintf(stderr, "making %d JPEGs of 3000 x 2000 in %s (kept for the next run)...\n", kPhotos, qPrintable(photos));
        makePhotos(photos, kPhotos, 3000, 2000);
        privateCache(dir + QStringLiteral("/cache"));
        const ThumbRun r = runThumbs(photos, kPhotos);
        printRun(r);
        const double busy = std::max(r.cold.maxBusyMs, r.cached.maxBusyMs);
        std::printf("  targets: all made %s, stall <= 50 ms %s (GUI thread's own CPU %s), cached 5x faster %s\n",
                    r.cold.made == kPhotos ? "yes" : "NO", std::max(r.cold.maxStallMs, r.cached.maxStallMs) <= 50 ? "yes" : "NO",
                    busy <= 50 ? "yes" : "NO", r.cached.ms * 5 <= r.cold.ms ? "yes" : "NO");
        return soundRun(r) ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--self-check") == 0) {
        QTemporaryDir tmp;
        const QString photos = tmp.path() + QStringLiteral("/photos");
        constexpr int kPhotos = 24;
        makePhotos(photos, kPhotos, 600, 400);
        QFile broken(photos + QStringLiteral("/broken.jpg"));
        broken.open(QIODevice::WriteOnly);
        broken.write("no picture");
        broken.close();
        ::mkfifo(QFile::encodeName(photos + QStringLiteral("/x.png")).constData(), 0600);
        privateCache(tmp.path() + QStringLiteral("/cache"));
        const ThumbRun r = runThumbs(photos, kPhotos);
        printRun(r);
        const bool ok = soundRun(r);
        std::printf("self-check %s\n", ok ? "passed" : "FAILED");
        return ok ? 0 : 1;
    }
    std::fprintf(stderr, "usage: bench_explorer --thumbs DIR | --self-check\n");
    return 2;
}
