#pragma once
#include "platform/BoundedImageReader.h"
#include <QImage>
#include <QString>
#include <map>

class QPaintDevice;

// The process's image library: decodes files into images held under 32-bit handles, and measures,
// resamples, converts, draws and writes them. One object serves the display, printing and saving
// of the image windows, with the one process-wide `imageHandle` (0: no image held). Decoding stops
// at 512 MiB of pixels: larger or broken files are simply not loadable.
class ImageLibrary {
public:
    ImageLibrary() = default;
    ImageLibrary(const ImageLibrary&) = delete;  // owns the decoded images
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    static constexpr qint64 kMaxImageBytes = BoundedImageReader::kMostPixelBytes;

    // The image the display, print and save share.
    qint32 imageHandle = 0;

    // Format codes of saveImage.
    enum Format : int {
        Bmp = 0, Jpeg = 2, Pbm = 7, PbmRaw = 8, Pgm = 11, PgmRaw = 12, Png = 13, Ppm = 14, PpmRaw = 15,
        Targa = 17, Tiff = 18, Wbmp = 19, Gif = 25, Emf = 99
    };

    // True: the file is decoded and its handle stored in `handle`.
    bool loadImage(const QString& fileName, qint32& handle, int = -1, int = 0);
    void freeImage(qint32& handle);
    qint32 imageWidth(qint32 handle) const;
    qint32 imageHeight(qint32 handle) const;
    // Resamples the held image to exactly that size (smooth).
    void resizeImage(qint32& handle, int width, int height, int = 1);
    // Draws the image at its own size with its top-left corner at (x, y).
    bool drawImage(qint32 handle, QPaintDevice* device, int x, int y);
    // Writes the image in a format (codes above) with the format's option value; the file is
    // renamed into place only once it is whole.
    bool saveImage(qint32 handle, const QString& fileName, int format, int option, int = -1);
    QString errorText() const { return m_errorText; }

    bool imageFromPicture(const QImage& picture, qint32& handle, int = 0);
    bool isWbmpCompatible(qint32& handle);
    bool convertTo1Bit(qint32 source, qint32& result, int = 2, int threshold = 128);
    bool convertTo4Bits(qint32 source, qint32& result, int = 4);
    bool convertTo8Bits(qint32 source, qint32& result, int = 4);
    bool convertTo16Bits(qint32 source, qint32& result, int = 0);
    bool convertTo24Bits(qint32 source, qint32& result);
    bool convertTo32Bits(qint32 source, qint32& result);

    // The decoded image of a handle; null for none.
    const QImage* image(qint32 handle) const;
    qsizetype heldImages() const { return static_cast<qsizetype>(m_images.size()); }

private:
    qint32 hold(QImage image);
    bool convert(qint32 source, qint32& result, QImage image);
    bool fail(const QString& text);
    bool writeTiff(const QImage& image, QByteArray& out, int option);
    bool writeGif(const QImage& image, QByteArray& out);
    static QByteArray targa(const QImage& image);
    // Plain (text) PBM, PGM or PPM: kind '1', '2' or '3'.
    static QByteArray plainPnm(const QImage& image, char kind);

    std::map<qint32, QImage> m_images;
    qint32 m_next = 1;
    QString m_errorText;
};
