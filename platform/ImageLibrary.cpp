/*
 * Keeps decoded images in a map and hands out integer handles for them, so callers load, resize,
 * convert, draw and save without holding a QImage. Each conversion reads the source image and
 * stores its result under a new handle, leaving the source as it was. Saving encodes the whole
 * file in memory, through Qt's writers or the encoders of this class, and only then writes it to
 * disk. Operations that return false leave their reason in one shared error text, which the next
 * failure overwrites.
 */
#include "platform/ImageLibrary.h"
#include "platform/AtomicFile.h"
#include <cstring>
#include <QFile>
#include <QBuffer>
#include "platform/BoundedImageReader.h"
#include <QImageWriter>
#include <QPainter>

qint32 ImageLibrary::hold(QImage image) {
    const qint32 handle = m_next++;
    if (m_next <= 0) m_next = 1;
    m_images[handle] = std::move(image);
    return handle;
}

bool ImageLibrary::fail(const QString& text) {
    m_errorText = text;
    return false;
}

// The pointer leads into the map, so it must not be used after freeImage has erased that handle.
// An unknown handle gives null, which the callers test.
const QImage* ImageLibrary::image(qint32 handle) const {
    const auto it = m_images.find(handle);
    return it == m_images.end() ? nullptr : &it->second;
}

bool ImageLibrary::loadImage(const QString& fileName, qint32& handle, int, int) {
    // A huge picture, or one that claims more than its file holds, is refused before any pixel is allocated.
    BoundedImageReader reader(fileName);
    // Keeps the pixels as the file stores them: an orientation noted in its metadata is not
    // applied, so width and height are the stored ones.
    reader.reader().setAutoTransform(false);
    QImage decoded;
    const bool ok = reader.read(&decoded);
    if (!ok || decoded.isNull()) return fail(reader.errorString());
    handle = hold(std::move(decoded));
    return true;
}

// An unknown handle erases nothing; the caller's variable becomes 0 either way.
void ImageLibrary::freeImage(qint32& handle) {
    m_images.erase(handle);
    handle = 0;
}

qint32 ImageLibrary::imageWidth(qint32 handle) const {
    const QImage* i = image(handle);
    return i ? i->width() : 0;
}

qint32 ImageLibrary::imageHeight(qint32 handle) const {
    const QImage* i = image(handle);
    return i ? i->height() : 0;
}

// Replaces the image under the same handle, stretched to exactly the given size: 100 x 50 asked to
// be 30 x 30 loses its proportions. An unknown handle or a size of zero or less changes nothing
// and sets no error text.
void ImageLibrary::resizeImage(qint32& handle, int width, int height, int) {
    auto it = m_images.find(handle);
    if (it == m_images.end() || width <= 0 || height <= 0) return;
    it->second = it->second.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool ImageLibrary::drawImage(qint32 handle, QPaintDevice* device, int x, int y) {
    const QImage* i = image(handle);
    if (!i) return fail(QStringLiteral("No image is held"));
    if (!device) return fail(QStringLiteral("No surface to draw on"));
    QPainter painter;
    if (!painter.begin(device)) return fail(QStringLiteral("The surface cannot be drawn on"));
    painter.drawImage(x, y, *i);
    return true;
}

bool ImageLibrary::imageFromPicture(const QImage& picture, qint32& handle, int) {
    if (picture.isNull()) return fail(QStringLiteral("The picture is empty"));
    handle = hold(picture);
    return true;
}

// The same depth test that saveImage makes before writing WBMP, so a caller can ask beforehand.
bool ImageLibrary::isWbmpCompatible(qint32& handle) {
    const QImage* i = image(handle);
    return i && i->depth() == 1;
}

// Last step of the convertTo methods. The source stays held under its own handle, so a caller done
// with both images frees both; a null image, as a failed conversion gives, leaves `result`
// untouched.
bool ImageLibrary::convert(qint32 source, qint32& result, QImage image) {
    if (image.isNull()) return fail(QStringLiteral("The conversion gave no image"));
    (void)source;
    result = hold(std::move(image));
    return true;
}

// Black below the threshold, white from it on; no dithering.
bool ImageLibrary::convertTo1Bit(qint32 source, qint32& result, int, int threshold) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    const QImage grey = i->convertToFormat(QImage::Format_Grayscale8);
    QImage mono(grey.size(), QImage::Format_Mono);
    // In a Format_Mono image setPixel takes an index into this table, so 0 must be black and 1
    // white for the loop below. With a threshold of 128, grey 127 gives 0 and grey 128 gives 1.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) mono.setPixel(x, y, line[x] >= threshold ? 1 : 0);
    }
    return convert(source, result, std::move(mono));
}

// The sixteen colours of the classic display palette.
bool ImageLibrary::convertTo4Bits(qint32 source, qint32& result, int) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0), qRgb(0, 0, 128),   qRgb(128, 0, 128),
        qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0),
        qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // The result is still Indexed8, one byte per pixel with indexes 0 to 15, so its depth reads 8.
    // ThresholdDither picks the closest palette colour without spreading the error to neighbours.
    return convert(source, result, i->convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither));
}

bool ImageLibrary::convertTo8Bits(qint32 source, qint32& result, int) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    return convert(source, result, i->convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
}

bool ImageLibrary::convertTo16Bits(qint32 source, qint32& result, int) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    return convert(source, result, i->convertToFormat(QImage::Format_RGB16));
}

bool ImageLibrary::convertTo24Bits(qint32 source, qint32& result) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    return convert(source, result, i->convertToFormat(QImage::Format_RGB888));
}

bool ImageLibrary::convertTo32Bits(qint32 source, qint32& result) {
    const QImage* i = image(source);
    if (!i) return fail(QStringLiteral("No image is held"));
    return convert(source, result, i->convertToFormat(QImage::Format_ARGB32));
}

namespace ImageLibraryDetail {

// JPEG quality of the option values 128 (superb) to 2048 (bad); the writer's default otherwise.
int jpegQuality(int option) {
    switch (option) {
    case 128: return 100;
    case 256: return 75;
    case 512: return 50;
    case 1024: return 25;
    case 2048: return 10;
    default: return 75;
    }
}

// Encodes into `out` through a buffer. A negative quality keeps the writer's own default; after a
// failure `out` may hold part of a file and must not be used.
bool qtWrite(const QImage& image, const char* format, int quality, QByteArray& out, QString& error) {
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        error = writer.errorString();
        return false;
    }
    return true;
}

}

// Nothing touches the target until the encoding has succeeded, so an unknown format or a failed
// writer leaves an existing file alone.
bool ImageLibrary::saveImage(qint32 handle, const QString& fileName, int format, int option, int) {
    const QImage* source = image(handle);
    if (!source) return fail(QStringLiteral("No image is held"));
    QByteArray bytes;
    QString error;
    bool written = false;
    using ImageLibraryDetail::qtWrite;
    switch (format) {
    case Bmp: written = qtWrite(*source, "bmp", -1, bytes, error); break;  // run-length option: a plain bitmap
    case Jpeg: written = qtWrite(*source, "jpeg", ImageLibraryDetail::jpegQuality(option), bytes, error); break;
    case Png: written = qtWrite(*source, "png", -1, bytes, error); break;
    case Pbm: bytes = plainPnm(*source, '1'); written = true; break;
    case PbmRaw: written = qtWrite(*source, "pbmraw", -1, bytes, error); break;
    case Pgm: bytes = plainPnm(*source, '2'); written = true; break;
    case PgmRaw: written = qtWrite(*source, "pgmraw", -1, bytes, error); break;
    case Ppm: bytes = plainPnm(*source, '3'); written = true; break;
    case PpmRaw: written = qtWrite(*source, "ppmraw", -1, bytes, error); break;
    case Wbmp:
        // A deeper image is refused, not reduced; convertTo1Bit makes one that passes.
        if (source->depth() != 1) return fail(QStringLiteral("Only 1-bit images can be written as WBMP"));
        written = qtWrite(*source, "wbmp", -1, bytes, error);
        break;
    // The error text is copied even after success, when it may be left from an earlier failure; it
    // counts only while `written` is false.
    case Gif: written = writeGif(*source, bytes); error = m_errorText; break;
    case Tiff: written = writeTiff(*source, bytes, option); error = m_errorText; break;
    case Targa:
        bytes = targa(*source);
        written = !bytes.isEmpty();
        if (!written) error = QStringLiteral("The image is too large for a Targa file");
        break;
    case Emf: return fail(QStringLiteral("No writer exists for the Enhanced Metafile format"));
    default: return fail(QStringLiteral("Unknown image format"));
    }
    if (!written) return fail(error.isEmpty() ? QStringLiteral("The image could not be written") : error);
    // Written beside the target and renamed into place: a failed save leaves an earlier file whole.
    if (const int err = AtomicFile::save(QFile::encodeName(fileName), bytes)) return fail(QString::fromLocal8Bit(std::strerror(err)));
    return true;
}

// Uncompressed true-colour Targa, top row first: 24 bits, or 32 when the image has alpha.
QByteArray ImageLibrary::targa(const QImage& image) {
    // The header has two bytes for each dimension, so 65535 is the largest; the empty result is
    // what saveImage takes as failure.
    if (image.width() > 0xFFFF || image.height() > 0xFFFF || image.isNull()) return {};
    const bool alpha = image.hasAlphaChannel();
    // Both formats hold one 32-bit QRgb per pixel, which the cast of the scan lines below relies
    // on.
    const QImage rgb = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray out;
    // The cast widens the product before it is formed: 65535 x 65535 x 4 is about 17 thousand
    // million, far beyond an int.
    out.reserve(18 + qsizetype(rgb.width()) * rgb.height() * (alpha ? 4 : 3));
    // Sizes go low byte first: a width of 300 is written as 44, then 1. The last byte marks the
    // top row as first (0x20) and adds the 8 alpha bits when present, giving 0x28.
    const char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             char(rgb.width() & 0xFF), char(rgb.width() >> 8), char(rgb.height() & 0xFF), char(rgb.height() >> 8),
                             char(alpha ? 32 : 24), char(0x20 | (alpha ? 8 : 0))};
    out.append(header, 18);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Targa stores blue, green, red and then alpha, not the order of the QRgb helpers'
            // names.
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            if (alpha) out.append(char(qAlpha(line[x])));
        }
    }
    // The version 2 footer (no extension or developer area), which readers look for.
    out.append(QByteArray(8, '\0'));
    // The 17 characters, the 8 zero bytes before and the NUL after make up the 26-byte footer,
    // which must be the last thing in the file.
    out.append("TRUEVISION-XFILE.", 17);
    out.append('\0');
    return out;
}

// Plain PNM: '1' black-and-white (1 is black, at the mid-grey threshold), '2' grey, '3' colour;
// lines kept under 70 characters.
QByteArray ImageLibrary::plainPnm(const QImage& image, char kind) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out = QByteArray("P") + kind + '\n' + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) + '\n';
    // Grey and colour files state their largest sample value; the black-and-white kind has no such
    // line.
    if (kind != '1') out += "255\n";
    QByteArray line;
    auto put = [&](const QByteArray& value) {
        // The 1 counts the separating space. A line of 66 characters still takes "255" and reaches
        // 70; at 67 the value starts a new line.
        if (line.size() + value.size() + 1 > 70) {
            out += line + '\n';
            line.clear();
        }
        if (!line.isEmpty()) line += ' ';
        line += value;
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (kind == '1') {
                // Here 1 is black, the reverse of the index in convertTo1Bit. Pure red has a qGray
                // of 87, so it is written as 1, and as 87 in a grey file.
                put(qGray(px[x]) < 128 ? "1" : "0");
            } else if (kind == '2') {
                put(QByteArray::number(qGray(px[x])));
            } else {
                put(QByteArray::number(qRed(px[x])));
                put(QByteArray::number(qGreen(px[x])));
                put(QByteArray::number(qBlue(px[x])));
            }
        }
        // Flushes what the row left over, so each image row starts on a new text line and the last
        // values are not lost.
        if (!line.isEmpty()) {
            out += line + '\n';
            line.clear();
        }
    }
    return out;
}
