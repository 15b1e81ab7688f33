#include "files/formats/ImageProperties.h"
#include "core/DoEvents.h"
#include "files/formats/AnsiText.h"
#include "files/formats/FileSource.h"
#include "platform/BoundedImageReader.h"
#include "platform/RegularFile.h"
#include <QSet>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

namespace {
// libexif reads at most this much of an EXIF block.
constexpr qint64 kExifCap = 0xFFFE - 6;
constexpr qint64 kJpegHead = 128 * 1024;

struct PixelFormatText {
    uint32_t code;
    const char* text;
};
constexpr PixelFormatText kPixelFormats[] = {
    {0x10000, "Indexes into a palette"},
    {0x20000, "GDI-supported format"},
    {0x40000, "Alpha"},
    {0x80000, "Pre-multiplied alpha"},
    {0x100000, "Extended color 16 bits/channel"},
    {0x200000, "Canonical format"},
    {0x30101, "1 bit per pixel, indexed"},
    {0x30402, "4 bits per pixel, indexed"},
    {0x30803, "8 bits per pixel, indexed"},
    {0x101004, "16 bits per pixel, grayscale"},
    {0x21005, "16 bits per pixel; 5 bits each are used for the red, green, and blue"},
    {0x21006, "16 bits per pixel; 5 bits used for red, 6 bits used for green, and 5 bits for blue"},
    {0x61007, "16 bits per pixel; 1 bit used for alpha, and 5 bits each for red, green, and blue"},
    {0x21808, "24 bits per pixel; 8 bits each used for red, green, and blue"},
    {0x22009, "32 bits per pixel; 8 bits each used red, green, and blue. The remaining 8 bits are not used."},
    {0x26200A, "32 bits per pixel; 8 bits each used for alpha, red, green, and blue"},
    {0xE200B, "32 bits per pixel; 8 bits each used for alpha, red, green, and blue. The red, green, and blue "
              "components are premultiplied according to the alpha component"},
    {0x10300C, "48 bits per pixel; 16 bits each used for red, green, and blue"},
    {0x34400D, "64 bits per pixel; 16 bits each used for alpha, red, green, and blue components."},
    {0x1C400E, "64 bits per pixel; 16 bits each used for alpha, red, green, and blue components. The red, green, "
               "and blue components are premultiplied according to the alpha component"},
};

uint32_t pixelFormatCode(QImage::Format f) {
    switch (f) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 0x30101;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return 0x30803;
    case QImage::Format_Grayscale16: return 0x101004;
    case QImage::Format_RGB555: return 0x21005;
    case QImage::Format_RGB16: return 0x21006;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888: return 0x21808;
    case QImage::Format_ARGB32: return 0x26200A;
    case QImage::Format_ARGB32_Premultiplied: return 0xE200B;
    case QImage::Format_RGBX64: return 0x10300C;
    case QImage::Format_RGBA64: return 0x34400D;
    case QImage::Format_RGBA64_Premultiplied: return 0x1C400E;
    default: return 0;
    }
}

// Dots per inch from dots per metre. Readers keep whole dots per metre (72 dpi is kept as 2,834
// of them, 71.98 dpi): a value within one dot per metre (0.0254 dpi) of a whole number of dots per
// inch is that number.
float dpiOf(int dotsPerMeter) {
    if (dotsPerMeter <= 0) return 96.f;
    const double dpi = dotsPerMeter * 0.0254;
    const double whole = std::round(dpi);
    return float(std::abs(dpi - whole) < 0.0254 ? whole : dpi);
}

// The thumbnail's tags (the EXIF block's second directory) under the ids the property list gives
// them, after the order of the main image's tags they repeat.
struct ThumbnailTag {
    uint16_t tag;
    uint32_t id;
};
constexpr ThumbnailTag kThumbnailTags[] = {
    {0x0100, 0x5020}, {0x0101, 0x5021}, {0x0102, 0x5022}, {0x0103, 0x5023}, {0x0106, 0x5024}, {0x010E, 0x5025},
    {0x010F, 0x5026}, {0x0110, 0x5027}, {0x0111, 0x5028}, {0x0112, 0x5029}, {0x0115, 0x502A}, {0x0116, 0x502B},
    {0x0117, 0x502C}, {0x011A, 0x502D}, {0x011B, 0x502E}, {0x011C, 0x502F}, {0x0128, 0x5030}, {0x012D, 0x5031},
    {0x0131, 0x5032}, {0x0132, 0x5033}, {0x013B, 0x5034}, {0x013E, 0x5035}, {0x013F, 0x5036}, {0x0211, 0x5037},
    {0x0212, 0x5038}, {0x0213, 0x5039}, {0x0214, 0x503A}, {0x8298, 0x503B},
};
constexpr uint32_t kThumbnailData = 0x501B;

// The density of a JPEG's JFIF header, in dots per inch; nothing when it gives none (units 0:
// an aspect ratio only). The header is the APP0 segment among those before the image data.
std::optional<std::pair<double, double>> jfifDensity(const QByteArray& head) {
    if (!head.startsWith("\xFF\xD8")) return std::nullopt;
    const auto byte = [&](qsizetype at) { return int(uint8_t(head[at])); };
    qsizetype at = 2;
    while (at + 4 <= head.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        if (marker == 0xDA || length < 2) break;  // the image data: no header after it
        // FF E0, the length, "JFIF" NUL, the version, the units, X and Y.
        if (marker == 0xE0 && at + 18 <= head.size() && head.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const int units = byte(at + 11);
            const double x = (byte(at + 12) << 8) | byte(at + 13);
            const double y = (byte(at + 14) << 8) | byte(at + 15);
            if ((units != 1 && units != 2) || x <= 0 || y <= 0) return std::nullopt;
            const double perInch = units == 2 ? 2.54 : 1.0;
            return std::pair{x * perInch, y * perInch};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The EXIF block of a PNG file: its eXIf chunk before the image data, at most `cap` bytes.
QByteArray pngExif(const FileSource& src, qint64 cap) {
    qint64 at = 8;
    while (at + 8 <= src.size()) {
        const QByteArray head = src.read(at, 8);
        if (head.size() < 8) break;
        const qint64 length = (qint64(uint8_t(head[0])) << 24) | (uint8_t(head[1]) << 16) | (uint8_t(head[2]) << 8) |
                              uint8_t(head[3]);
        const QByteArray type = head.mid(4, 4);
        if (type == "eXIf") return src.read(at + 8, std::min(length, cap));
        if (type == "IDAT" || type == "IEND") break;
        at += 12 + length;
    }
    return {};
}

// A TIFF file's directories, read where they lie: writers put them after the pixels as often as
// before, so the file is read entry by entry rather than as one block. A value larger than
// kTiffItemCap, or beyond kTiffBudget in all, is not read (its item is absent): a count field
// cannot make the reader hold more than that. The items come in the order of their directories
// (the first, EXIF, GPS, interoperability), each as its directory lists them; the directory
// pointers and a thumbnail's offset and length are the structure itself and give no item.
constexpr qint64 kTiffItemCap = qint64(1) << 20;
constexpr qint64 kTiffBudget = qint64(8) << 20;

int tiffTypeSize(uint16_t type) {
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
    }
}

struct TiffValue {
    uint32_t id;
    uint16_t type;
    QByteArray value;
};

QList<TiffValue> tiffValues(const FileSource& src, bool& bigEndian) {
    const QByteArray header = src.read(0, 8);
    bigEndian = header.startsWith("MM");
    const ExifByteOrder order = bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    const auto u16 = [&](const QByteArray& b, qsizetype at) {
        return uint16_t(exif_get_short(reinterpret_cast<const unsigned char*>(b.constData()) + at, order));
    };
    const auto u32 = [&](const QByteArray& b, qsizetype at) {
        return uint32_t(exif_get_long(reinterpret_cast<const unsigned char*>(b.constData()) + at, order));
    };
    if (header.size() < 8) return {};
    enum { First, Exif, Gps, Interoperability, Kinds };
    QList<TiffValue> dirs[Kinds];
    bool entered[Kinds] = {};
    QSet<uint16_t> tags[Kinds];
    qint64 budget = kTiffBudget;
    // Each directory once: a pointer back into one already read makes no loop.
    QList<std::pair<int, qint64>> waiting = {{First, qint64(u32(header, 4))}};
    while (!waiting.isEmpty()) {
        const auto [kind, offset] = waiting.takeFirst();
        if (entered[kind]) continue;
        entered[kind] = true;
        const QByteArray countField = src.read(offset, 2);
        if (countField.size() < 2) continue;
        // Only the entries the file holds whole.
        const QByteArray entries = src.read(offset + 2, qint64(u16(countField, 0)) * 12);
        for (qsizetype at = 0; at + 12 <= entries.size(); at += 12) {
            const uint16_t tag = u16(entries, at), type = u16(entries, at + 2);
            const qint64 size = qint64(tiffTypeSize(type)) * u32(entries, at + 4);
            const int pointsTo = tag == 0x8769 ? Exif : tag == 0x8825 ? Gps : tag == 0xA005 ? Interoperability : -1;
            if (pointsTo >= 0) {
                waiting.append({pointsTo, qint64(u32(entries, at + 8))});
                continue;
            }
            if (tag == 0x0201 || tag == 0x0202 || size == 0) continue;
            if (tags[kind].contains(tag)) continue;  // a tag counts once in its directory
            QByteArray value;
            if (size <= 4) {
                value = entries.mid(at + 8, size);
            } else {
                const qint64 valueAt = u32(entries, at + 8);
                if (size > kTiffItemCap || size > budget || valueAt + size > src.size()) continue;
                value = src.read(valueAt, size);
                if (value.size() != size) continue;
                budget -= size;
            }
            tags[kind].insert(tag);
            dirs[kind].append({tag, type, value});
        }
    }
    QList<TiffValue> out;
    for (const QList<TiffValue>& d : dirs) out += d;
    return out;
}

bool openableImage(const QString& path) {
    RegularFile fd;
    return RegularFile::open(path, fd) == 0;  // no FIFO or device reaches the decoder
}
}  // namespace

ImageProperties::ImageProperties() : cObject(QStringLiteral("cImageProperties")) {}

ImageProperties::~ImageProperties() = default;

QString ImageProperties::pixelFormatText(QImage::Format format) { return formatCodeText(pixelFormatCode(format)); }

QString ImageProperties::formatCodeText(uint32_t code) {
    for (const PixelFormatText& p : kPixelFormats)
        if (p.code == code) return QString::fromLatin1(p.text);
    return {};
}

void ImageProperties::OpenImage(const QString& path) {
    m_readable = false;
    m_open = false;
    QImage image;
    if (openableImage(path)) {
        BoundedImageReader reader(path);
        reader.reader().setAutoTransform(false);
        if (reader.read(&image)) {
            m_readable = m_open = true;
            m_width = image.width();
            m_height = image.height();
            m_formatCode = pixelFormatCode(image.format());
            m_dpiX = dpiOf(image.dotsPerMeterX());
            m_dpiY = dpiOf(image.dotsPerMeterY());
        }
    }
    LoadPropertyIds(path);
    if (m_readable) {
        ownResolution(path);
        ownPixelFormat(path);
    }
}

namespace {
// GDI+'s code for 32 bits of cyan, magenta, yellow and black, which the table does not list.
constexpr uint32_t kCmykCode = 0x200F;

// The number of colour components a JPEG's frame header gives; 0 when none is found before the
// image data.
int jpegComponents(const QByteArray& head) {
    if (!head.startsWith("\xFF\xD8")) return 0;
    const auto byte = [&](qsizetype at) { return int(uint8_t(head[at])); };
    qsizetype at = 2;
    while (at + 4 <= head.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        if (marker == 0xDA || length < 2) break;
        // SOF0 to SOF15 but DHT, JPG and DAC: the length, precision, height, width, components.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return at + 10 <= head.size() ? byte(at + 9) : 0;
        at += 2 + length;
    }
    return 0;
}

// The code of a PNG's stored grey or palette samples by their bits per pixel: 2 bits has no
// listed format.
uint32_t pngIndexedCode(int bits) {
    switch (bits) {
    case 1: return 0x30101;
    case 4: return 0x30402;
    case 8: return 0x30803;
    default: return 0;
    }
}
}  // namespace

// The decoders widen what they read (2 and 4 bits of palette index or grey to 8, 16 and 32 bits
// of colour to 32, a GIF's palette to 32 bits, CMYK to red, green and blue): the pixel format is the one the file stores, where its header says.
void ImageProperties::ownPixelFormat(const QString& path) {
    FileSource src;
    if (src.open(path) != 0) return;
    const QByteArray head = src.read(0, 70);
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.startsWith("BM") && head.size() >= 30) {
        const bool core = exif_get_long(b + 14, EXIF_BYTE_ORDER_INTEL) == 12;  // the OS/2 header
        const int bits = exif_get_short(b + (core ? 24 : 28), EXIF_BYTE_ORDER_INTEL);
        const bool fields = !core && head.size() >= 58 && exif_get_long(b + 30, EXIF_BYTE_ORDER_INTEL) == 3;
        switch (bits) {
        case 1: m_formatCode = 0x30101; break;
        case 4: m_formatCode = 0x30402; break;
        case 8: m_formatCode = 0x30803; break;
        case 16: m_formatCode = fields && exif_get_long(b + 54, EXIF_BYTE_ORDER_INTEL) == 0xF800 ? 0x21006 : 0x21005; break;
        case 32: if (m_formatCode != 0x26200A) m_formatCode = 0x22009; break;
        default: break;
        }
    } else if (head.startsWith("\x89PNG") && head.size() >= 26) {
        // Grey (type 0) and palette (type 3) samples of 1 to 8 bits; the other kinds decode as stored.
        const int depth = uint8_t(head[24]), type = uint8_t(head[25]);
        if (type == 3 || (type == 0 && depth <= 8)) m_formatCode = pngIndexedCode(depth);
    } else if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) {
        m_formatCode = 0x30803;  // palette indexes of at most 8 bits, in every frame
    } else if (head.startsWith("\xFF\xD8")) {
        if (jpegComponents(src.read(0, kJpegHead)) == 4) m_formatCode = kCmykCode;
    } else if ((head.startsWith("II*") || head.startsWith("MM\0*")) && GetItem(0x0106) == QLatin1String("3") &&
               GetItem(0x0102) == QLatin1String("4")) {
        m_formatCode = 0x30402;  // a TIFF palette of four bits per pixel (a JPEG's EXIF tags do not say how it decodes)
    }
}

// The resolution as the file itself states it, where it does: a JPEG's JFIF density, else the
// resolution tags of its EXIF block or of a TIFF file (per inch, or per centimetre).
void ImageProperties::ownResolution(const QString& path) {
    FileSource src;
    if (src.open(path) != 0) return;
    if (const auto jfif = jfifDensity(src.read(0, kJpegHead))) {
        m_dpiX = float(jfif->first);
        m_dpiY = float(jfif->second);
        return;
    }
    const auto rational = [&](uint32_t id) -> double {
        const auto it = std::find_if(m_items.cbegin(), m_items.cend(), [&](const Item& i) { return i.id == id; });
        if (it == m_items.cend() || it->type != 5 || it->value.size() < 8) return 0;
        const auto* b = reinterpret_cast<const unsigned char*>(it->value.constData());
        const ExifByteOrder order = it->bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
        const ExifLong den = exif_get_long(b + 4, order);
        return den == 0 ? 0 : double(exif_get_long(b, order)) / den;
    };
    const double x = rational(0x011A), y = rational(0x011B);
    if (x <= 0 || y <= 0) return;
    const QString unit = GetItem(0x0128);
    if (unit == QLatin1String("1")) return;  // no unit: an aspect ratio only
    const double perInch = unit == QLatin1String("3") ? 2.54 : 1.0;
    m_dpiX = float(x * perInch);
    m_dpiY = float(y * perInch);
}

void ImageProperties::LoadPropertyIds(const QString& path) {
    m_ids.clear();
    m_items.clear();
    if (!m_readable) return;
    FileSource src;
    if (src.open(path) != 0) return;
    const QByteArray magic = src.read(0, 8);
    if (magic.startsWith("\xFF\xD8"))
        loadPropertyBytes(src.read(0, kJpegHead));
    else if (magic.startsWith("II*") || magic.startsWith("MM\0*"))
        loadTiffDirectories(src);
    else if (magic.startsWith("\x89PNG"))
        if (const QByteArray exif = pngExif(src, kExifCap); !exif.isEmpty()) loadPropertyBytes(exif);
}

void ImageProperties::loadTiffDirectories(const FileSource& src) {
    bool bigEndian = false;
    for (TiffValue& v : tiffValues(src, bigEndian)) {
        m_ids.append(v.id);
        m_items.append({v.id, v.type, std::move(v.value), bigEndian});
    }
}

void ImageProperties::loadPropertyBytes(const QByteArray& bytes, bool tiffFile) {
    m_readable = m_open = true;  // the items are answered from these bytes
    m_ids.clear();
    m_items.clear();
    if (tiffFile) {
        FileSource src;
        src.setBytes(bytes);
        loadTiffDirectories(src);
        return;
    }
    // A JPEG is searched for its APP1 block by libexif; a bare TIFF structure gets the EXIF header.
    const QByteArray block = bytes.startsWith("\xFF\xD8") || bytes.startsWith(QByteArray("Exif\0\0", 6))
                                 ? bytes
                                 : QByteArray("Exif\0\0", 6) + bytes.left(kExifCap);
    ExifData* data = exif_data_new();
    if (!data) return;
    // Both options would invent or drop tags: the file's own entries are wanted.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_unset_option(data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_load_data(data, reinterpret_cast<const unsigned char*>(block.constData()), unsigned(block.size()));
    const bool bigEndian = exif_data_get_byte_order(data) == EXIF_BYTE_ORDER_MOTOROLA;
    const auto add = [&](uint32_t id, uint16_t type, const unsigned char* bytes, unsigned size) {
        m_items.append({id, type, QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(bytes ? size : 0)), bigEndian});
        m_ids.append(id);
    };
    for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY, EXIF_IFD_1}) {
        const ExifContent* content = data->ifd[ifd];
        if (!content) continue;
        for (unsigned i = 0; i < content->count; ++i) {
            const ExifEntry* e = content->entries[i];
            if (!e) continue;
            uint32_t id = uint32_t(e->tag);
            // The thumbnail's directory repeats the main image's tags: they are told apart by id.
            if (ifd == EXIF_IFD_1) {
                const auto t = std::find_if(std::begin(kThumbnailTags), std::end(kThumbnailTags),
                                            [&](const ThumbnailTag& k) { return k.tag == e->tag; });
                if (t == std::end(kThumbnailTags)) continue;
                id = t->id;
            }
            add(id, uint16_t(e->format), e->data, e->size);
        }
    }
    // The thumbnail's own bytes (a JPEG, or uncompressed strips), as a BYTE item.
    if (data->data && data->size > 0) add(kThumbnailData, EXIF_FORMAT_BYTE, data->data, data->size);
    exif_data_unref(data);
}

QString ImageProperties::GetItem(uint32_t id) const {
    if (!m_readable || !m_open) return {};
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.id == id; });
    if (it == m_items.end() || it->value.isEmpty()) return {};
    const QByteArray& v = it->value;
    const ExifByteOrder order = it->bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(v.constData());
    QString out;
    switch (it->type) {
    case 1: {
        const qsizetype nul = v.indexOf('\0');
        return AnsiText::decode(nul < 0 ? v : v.left(nul));
    }
    case 2: {
        QByteArray s = v.left(v.size() - 1);
        const qsizetype nul = s.indexOf('\0');
        return AnsiText::decode(nul < 0 ? s : s.left(nul));
    }
    case 3:
        for (qsizetype i = 0; i + 2 <= v.size(); i += 2) out += QString::number(exif_get_short(bytes + i, order));
        return out;
    case 4:
    case 9: {
        const bool isSigned = it->type == 9;
        if (v.size() == 4) DoEvents();
        for (qsizetype i = 0; i + 4 <= v.size(); i += 4)
            out += isSigned ? QString::number(exif_get_slong(bytes + i, order))
                            : QString::number(exif_get_long(bytes + i, order));
        return out;
    }
    case 5:
    case 10: {
        // Each rational as its fraction, "1/125" or "-1/3", the fractions apart by ", ": run
        // together, 1/125 would read as the number 1125.
        const bool isSigned = it->type == 10;
        const auto number = [&](qsizetype at) {
            return isSigned ? QString::number(exif_get_slong(bytes + at, order)) : QString::number(exif_get_long(bytes + at, order));
        };
        for (qsizetype i = 0; i + 8 <= v.size(); i += 8) {
            if (i > 0) out += QStringLiteral(", ");
            out += number(i) + QLatin1Char('/') + number(i + 4);
        }
        return out;
    }
    default: return {};
    }
}

QString ImageProperties::GetPixelFormat() const {
    if (!m_readable || !m_open) return {};
    return formatCodeText(m_formatCode);
}

void ImageProperties::CloseImage() { m_open = false; }

void ImageProperties::clearAll() {
    CloseImage();
    m_loaded = QImage();
}

void ImageProperties::clearClass() {
    m_outsidePath.clear();
    m_ids.clear();
    m_items.clear();
}

QPixmap ImageProperties::HandleToPicture(const QImage& image) { return image.isNull() ? QPixmap() : QPixmap::fromImage(image); }

QPixmap ImageProperties::LoadPicturePlus(const QString& path) {
    if (!openableImage(path)) return {};
    BoundedImageReader reader(path);
    return HandleToPicture(reader.read());
}

QPixmap ImageProperties::LoadFile2GDIPlus(const QString& path) {
    m_loaded = QImage();
    if (openableImage(path)) {
        BoundedImageReader reader(path);
        m_loaded = reader.read();
    }
    m_readable = !m_loaded.isNull();
    return HandleToPicture(m_loaded);
}

QPixmap ImageProperties::CreateThumbnail(const QString& path, int32_t width, int32_t height) {
    LoadFile2GDIPlus(path);
    QPixmap thumb;
    if (!m_loaded.isNull() && width > 0 && height > 0)
        thumb = HandleToPicture(m_loaded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_loaded = QImage();
    return thumb;
}

void ImageProperties::LoadImage(const QString& path, const QString& purpose) {
    m_outsidePath = path;
    if (purpose == QLatin1String("THUMB")) DoEvents();
}
