#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstdint>

// EXIF blocks for the image property tests, made by libexif itself: entries of any format in
// IFD 0, the thumbnail IFD, EXIF, GPS or interoperability, in either byte order; a JPEG
// written by QImageWriter with such a block as its APP1 segment; and TIFF files written byte
// for byte.
namespace ExifBuilder {
struct Entry {
    int ifd;          // ExifIfd: 0 IFD 0, 1 thumbnail, 2 EXIF, 3 GPS, 4 interoperability
    uint16_t tag;
    uint16_t format;  // 1 BYTE ... 10 SRATIONAL
    QByteArray data;  // in the block's byte order
    // For a damaged TIFF file: the count and the value's offset written instead of the true ones.
    int64_t count = -1;
    int64_t offset = -1;
};
// Values in the block's byte order.
QByteArray shorts(const QList<uint16_t>& values, bool bigEndian);
QByteArray longs(const QList<uint32_t>& values, bool bigEndian);
// "Exif\0\0" followed by the TIFF structure.
QByteArray block(const QList<Entry>& entries, bool bigEndian);
QByteArray jpegWithExif(const QImage& image, const QByteArray& exifBlock);
// A TIFF file as a writer that puts its directories after the pixels lays it out: the header,
// the pixels from offset 8, the first directory (at 8 + the pixels' size), its values longer
// than four bytes, then the EXIF and the GPS directory, each followed by its values. Entries of
// IFD 0, EXIF (2) and GPS (3) in the order given; the first directory points to the others.
QByteArray tiffAfterPixels(const QByteArray& pixels, const QList<Entry>& entries, bool bigEndian);
}  // namespace ExifBuilder
