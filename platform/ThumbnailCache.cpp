#include "platform/ThumbnailCache.h"
#include "platform/UniqueFd.h"
#include "platform/AtomicFile.h"
#include "platform/FileTransfer.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/BoundedImageReader.h"
#include <QImageWriter>
#include <QMutex>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex& thumbObserverLock() {
    static QMutex lock;
    return lock;
}

std::function<void(ThumbnailCache::Event, const QByteArray&)>& thumbObserver() {
    static std::function<void(ThumbnailCache::Event, const QByteArray&)> observer;
    return observer;
}

void thumbNotify(ThumbnailCache::Event e, const QByteArray& path) {
    std::function<void(ThumbnailCache::Event, const QByteArray&)> copy;
    {
        QMutexLocker hold(&thumbObserverLock());
        copy = thumbObserver();
    }
    if (copy) copy(e, path);
}

QImage thumbFitted(const QImage& image, int side) {
    if (image.isNull() || (image.width() <= side && image.height() <= side)) return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage thumbFromCache(const QString& cacheFile, const QByteArray& uri, qint64 mtime) {
    // The reader's own text lookup splits keys at ":", so the keys are read from the image.
    BoundedImageReader reader(cacheFile, "png");
    QImage cached = reader.read();
    if (cached.text(QStringLiteral("Thumb::URI")).toUtf8() != uri) return {};
    if (cached.text(QStringLiteral("Thumb::MTime")) != QString::number(mtime)) return {};
    return cached;
}

// Written as every file of the program is (AtomicFile): under a temporary name the next start
// finds after a kill, synced and renamed whole, so a reader never sees half a file. 0600 as the
// thumbnail rules want. 0 or the errno.
int thumbWrite(const QString& cacheFile, const QImage& image) {
    const QString folder = ThumbnailCache::normalFolder();
    if (const int err = FileTransfer::makeFolder(QFile::encodeName(folder))) return err;
    ::chmod(QFile::encodeName(QFileInfo(folder).path()).constData(), 0700);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(image)) return EINVAL;
    }
    // Replacing: the cache file may be an older picture of a file that has changed since.
    AtomicFile out(QFile::encodeName(cacheFile), true);
    out.mode(0600);
    if (const int err = out.create()) return err;
    if (const int err = out.write(png)) return err;
    return out.commit();
}

}  // namespace

namespace ThumbnailCache {

QByteArray uriOf(const QByteArray& path) {
    return QByteArrayLiteral("file://") + path.toPercentEncoding("!$&'()*+,;=:@/");
}

QString normalFolder() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/thumbnails/normal");
}

QString cacheFileOf(const QByteArray& path) {
    const QByteArray md5 = QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5).toHex();
    return normalFolder() + QLatin1Char('/') + QString::fromLatin1(md5) + QStringLiteral(".png");
}

void setObserver(std::function<void(Event, const QByteArray&)> observer) {
    QMutexLocker hold(&thumbObserverLock());
    thumbObserver() = std::move(observer);
}

QImage thumbnail(const QByteArray& path, int side, int* writeError) {
    if (writeError) *writeError = 0;
    // Non-blocking, so a FIFO that slipped past the listing cannot hold the thread; no link is
    // followed; the type is then read from the descriptor itself, so nothing can swap the file.
    const UniqueFd src(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (src.get() < 0) return {};
    thumbNotify(Event::Opened, path);
    struct stat st{};
    if (::fstat(src.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const qint64 mtime = st.st_mtim.tv_sec;

    const QByteArray uri = uriOf(path);
    const QString cacheFile = cacheFileOf(path);
    if (QImage cached = thumbFromCache(cacheFile, uri, mtime); !cached.isNull()) {
        thumbNotify(Event::CacheHit, path);
        return thumbFitted(cached, side);
    }

    QFile in;
    if (!in.open(src.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
    BoundedImageReader reader(&in);
    reader.reader().setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() > kMaxSourcePixels) return {};
    // Decoded at the cache's size: JPEG decodes straight to it, and Qt's allocation limit still
    // refuses what no picture of this size can need.
    if (full.width() > kNormalSize || full.height() > kNormalSize)
        reader.reader().setScaledSize(full.scaled(kNormalSize, kNormalSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    thumbNotify(Event::Decoded, path);
    if (image.isNull()) return {};

    image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    image.setText(QStringLiteral("Thumb::Size"), QString::number(st.st_size));
    image.setText(QStringLiteral("Software"), QStringLiteral("Kavrix 4"));
    // Pictures inside the thumbnail folders are shown but never cached again.
    const QByteArray thumbnails = QFile::encodeName(QFileInfo(normalFolder()).path()) + '/';
    if (!path.startsWith(thumbnails)) {
        const int err = thumbWrite(cacheFile, image);
        if (writeError) *writeError = err;
        if (err == 0) thumbNotify(Event::Written, path);
    }
    return thumbFitted(image, side);
}

}  // namespace ThumbnailCache
