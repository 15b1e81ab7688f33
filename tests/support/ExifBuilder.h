#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstdint>

// EXIF blocks for the image property tests, made by libexif itself: entries of any format in
// IFD 0, the thumbnail IFD, EXIF, GPS or interoperability, in either byte order; and a JPEG
// written by QImageWriter with such a block as its APP1 segment.
namespace ExifBuilder {
struct Entry {
    int ifd;          // ExifIfd: 0 IFD 0, 1 thumbnail, 2 EXIF, 3 GPS, 4 interoperability
    uint16_t tag;
    uint16_t format;  // 1 BYTE ... 10 SRATIONAL
    QByteArray data;  // in the block's byte order
};
// Values in the block's byte order.
QByteArray shorts(const QList<uint16_t>& values, bool bigEndian);
QByteArray longs(const QList<uint32_t>& values, bool bigEndian);
// "Exif\0\0" followed by the TIFF structure.
QByteArray block(const QList<Entry>& entries, bool bigEndian);
QByteArray jpegWithExif(const QImage& image, const QByteArray& exifBlock);
}  // namespace ExifBuilder
