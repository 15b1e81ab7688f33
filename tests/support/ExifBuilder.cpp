#include "ExifBuilder.h"
#include <QBuffer>
#include <QImageWriter>
#include <cstdlib>
#include <cstring>
#include <libexif/exif-data.h>

namespace {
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
    for (uint32_t v : values)
        b += bigEndian ? shorts({uint16_t(v >> 16), uint16_t(v & 0xFFFF)}, true)
                       : shorts({uint16_t(v & 0xFFFF), uint16_t(v >> 16)}, false);
    return b;
}

QByteArray ExifBuilder::block(const QList<Entry>& entries, bool bigEndian) {
    ExifData* data = exif_data_new();
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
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
    const int length = int(exifBlock.size()) + 2;
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exifBlock;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
