#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// Thumbnails of image files under the freedesktop thumbnail rules: a 128-pixel picture per file
// in $XDG_CACHE_HOME/thumbnails/normal, named by the MD5 of the file's URI and carrying the URI
// and the file's modification time, so every desktop program shares them. No widget and no
// state: safe to call from any thread (the thumbnail view calls it from its pool).
namespace ThumbnailCache {

// The side of the "normal" size.
constexpr int kNormalSize = 128;
// Larger pictures than this (in pixels) are never decoded, whatever the format promises.
constexpr qint64 kMaxSourcePixels = qint64(1) << 30;

// "file://" and the path's bytes percent-encoded as GLib encodes them.
QByteArray uriOf(const QByteArray& path);
// The cache file of a path: the normal folder, the lower-case MD5 of its URI, ".png".
QString cacheFileOf(const QByteArray& path);
QString normalFolder();

// What happened for one file, as the test hook sees it.
enum class Event { Opened, CacheHit, Decoded, Written };
// Called on the calling thread for every event; for tests. Set it while no thumbnail is made.
void setObserver(std::function<void(Event, const QByteArray& path)> observer);

// The thumbnail of the file at `path` (raw bytes), at most `side` pixels on its longer side:
// from the cache when its URI and time match the file, else decoded (and, at the normal size,
// written to the cache under a temporary name, mode 0600, then renamed). Only a regular file
// is read, and no symbolic link is followed; a FIFO is never waited on. Null for anything
// that is no readable picture. A failed cache write costs only the cache: the picture is still
// given, and `writeError` (where given) receives the errno (0 when written or not needed).
QImage thumbnail(const QByteArray& path, int side = kNormalSize, int* writeError = nullptr);

}  // namespace ThumbnailCache
