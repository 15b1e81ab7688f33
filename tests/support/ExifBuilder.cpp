/*
 * Makes EXIF data in two ways. block() hands the entries to libexif and returns its serialised
 * form, which jpegWithExif() can insert into an encoded image. tiffAfterPixels() writes its
 * directories itself, using shorts() and longs() for the byte order, and can therefore write
 * counts and offsets that don't match the data.
 */
#include "ExifBuilder.h"
#include <QBuffer>
#include <QImageWriter>
#include <cstdlib>
#include <cstring>
#include <libexif/exif-data.h>

namespace {
// Bytes per component, used to turn a data size into a count: 16 bytes of format 5 make 2
// components.
int formatSize(uint16_t format) {
    switch (format) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 1;
    }
}
}  // namespace

QByteArray ExifBuilder::shorts(const QList<uint16_t>& values, bool bigEndian) {
    QByteArray b;
    for (uint16_t v : values) {
        const char hi = char(v >> 8), lo = char(v & 0xFF);
        b += bigEndian ? hi : lo;
        b += bigEndian ? lo : hi;
    }
    return b;
}

QByteArray ExifBuilder::longs(const QList<uint32_t>& values, bool bigEndian) {
    QByteArray b;
    // The halves are swapped here and the bytes within each by shorts(): 0x11223344 becomes 44 33
    // 22 11 in little-endian order.
    for (uint32_t v : values)
        b += bigEndian ? shorts({uint16_t(v >> 16), uint16_t(v & 0xFFFF)}, true)
                       : shorts({uint16_t(v & 0xFFFF), uint16_t(v >> 16)}, false);
    return b;
}

QByteArray ExifBuilder::block(const QList<Entry>& entries, bool bigEndian) {
    ExifData* data = exif_data_new();
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // Set before entries are added, as libexif converts the values of entries already present when
    // the order changes.
    exif_data_set_byte_order(data, bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL);
    ExifMem* mem = exif_mem_new_default();
    for (const Entry& e : entries) {
        ExifEntry* entry = exif_entry_new_mem(mem);
        entry->tag = ExifTag(e.tag);
        entry->format = ExifFormat(e.format);
        entry->components = unsigned(e.data.size() / formatSize(e.format));
        entry->size = unsigned(e.data.size());
        entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, ExifLong(e.data.size())));
        std::memcpy(entry->data, e.data.constData(), size_t(e.data.size()));
        exif_content_add_entry(data->ifd[e.ifd], entry);
        // The content holds its own reference, so this releases only the one from creation.
        exif_entry_unref(entry);
    }
    unsigned char* out = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &out, &size);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    exif_mem_free(mem, out);
    exif_mem_unref(mem);
    exif_data_unref(data);
    return bytes;
}

QByteArray ExifBuilder::jpegWithExif(const QImage& image, const QByteArray& exifBlock) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.write(image);
    // The segment length counts its own two bytes but not the marker: a block of 300 bytes gives
    // 302, written 01 2E. Two bytes can hold it for blocks up to 65,533 bytes.
    const int length = int(exifBlock.size()) + 2;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exifBlock;
    // The first two bytes are the start-of-image marker; the segment goes right after it, before
    // those the writer made.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

QByteArray ExifBuilder::tiffAfterPixels(const QByteArray& pixels, const QList<Entry>& entries, bool bigEndian) {
    QList<Entry> dirs[3];  // the first, EXIF, GPS
    for (const Entry& e : entries) dirs[e.ifd == 0 ? 0 : e.ifd == 2 ? 1 : 2].append(e);
    // The pointers' values are known once the directories before them are laid out.
    if (!dirs[1].isEmpty()) dirs[0].append({0, 0x8769, 4, longs({0}, bigEndian)});
    if (!dirs[2].isEmpty()) dirs[0].append({0, 0x8825, 4, longs({0}, bigEndian)});
    QByteArray out = QByteArray(bigEndian ? "MM\0*" : "II*\0", 4) + longs({uint32_t(8 + pixels.size())}, bigEndian) + pixels;
    qsizetype pointerAt[3] = {-1, -1, -1};
    for (int d = 0; d < 3; ++d) {
        if (dirs[d].isEmpty()) continue;
        // The size of `out` is now this directory's start. Four bytes replace four, so offsets
        // already written stay valid.
        if (d > 0 && pointerAt[d] >= 0) out.replace(pointerAt[d], 4, longs({uint32_t(out.size())}, bigEndian));
        // Values follow the entry count, 12 bytes per entry and the next-directory offset: a
        // directory of 2 entries at 8 has its values at 8 + 2 + 24 + 4 = 38.
        const qsizetype valuesAt = out.size() + 2 + 12 * dirs[d].size() + 4;
        QByteArray values;
        out += shorts({uint16_t(dirs[d].size())}, bigEndian);
        for (const Entry& e : dirs[d]) {
            // The value field comes after the tag, format and count, 2 + 2 + 4 bytes into the
            // entry about to be appended.
            if (e.tag == 0x8769) pointerAt[1] = out.size() + 8;
            if (e.tag == 0x8825) pointerAt[2] = out.size() + 8;
            const int64_t count = e.count >= 0 ? e.count : e.data.size() / formatSize(e.format);
            out += shorts({e.tag, e.format}, bigEndian) + longs({uint32_t(count)}, bigEndian);
            // Up to four bytes sit in the entry itself, zero-padded. A forced offset takes the
            // other branch even for short data, which is still stored among the values.
            if (e.data.size() <= 4 && e.offset < 0) {
                out += e.data + QByteArray(4 - e.data.size(), '\0');
            } else {
                out += longs({uint32_t(e.offset >= 0 ? e.offset : valuesAt + values.size())}, bigEndian);
                values += e.data;
                if (values.size() % 2) values += '\0';  // values start on a word boundary
            }
        }
        out += longs({0}, bigEndian) + values;
    }
    return out;
}
