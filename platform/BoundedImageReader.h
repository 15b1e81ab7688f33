#pragma once
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;

// The one way a picture from a user's file is decoded (viewers, thumbnails, previews, the image
// properties): what the decoding may take in memory follows the file, not what the file claims.
// Before any decoder sees the file, the sizes it declares are checked against what it holds (a
// PNG chunk, also one inside an icon, that claims more bytes than follow it is refused: libpng
// would allocate what it claims), and the pixels the header declares against kMostPixelBytes;
// Qt's allocation limit, set once for the process to the same bound, refuses the rest. A refused
// picture reads as one that does not decode.
class BoundedImageReader {
public:
    // Decoded pixels take at most this much.
    static constexpr qint64 kMostPixelBytes = 512LL * 1024 * 1024;

    explicit BoundedImageReader(const QString& fileName, const QByteArray& format = QByteArray());
    // A device the caller keeps open while the reader lives.
    explicit BoundedImageReader(QIODevice* device, const QByteArray& format = QByteArray());
    BoundedImageReader(const BoundedImageReader&) = delete;  // owns its file's reader
    BoundedImageReader& operator=(const BoundedImageReader&) = delete;

    // False: the file declares more than it holds, or more pixels than the bound.
    bool fits();
    // The reader itself, for its settings (scaled size, transformation, frames); its reads and
    // size are to go through this object.
    QImageReader& reader() { return m_reader; }
    // The header's size; invalid when the picture does not fit.
    QSize size();
    bool read(QImage* image);
    QImage read();
    QString errorString() const;

    // The same check of a picture held in memory, and its decoding.
    static QImage fromData(const QByteArray& bytes, const char* format = nullptr);

private:
    QImageReader m_reader;
    int m_fits = -1;  // not yet checked
    bool m_tooLarge = false;
};
