#include "files/formats/ImageProperties.h"
#include "core/DoEvents.h"
#include "files/formats/AnsiText.h"
#include "files/formats/FileSource.h"
#include "platform/RegularFile.h"
#include <QImageReader>
#include <cmath>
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

// Dots per inch from dots per metre; a whole number when the metre figure came from one.
float dpiOf(int dotsPerMeter) {
    if (dotsPerMeter <= 0) return 96.f;
    const double dpi = dotsPerMeter * 0.0254;
    const double whole = std::round(dpi);
    return float(std::abs(dpi - whole) <= 0.0127 ? whole : dpi);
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

bool openableImage(const QString& path) {
    RegularFile fd;
    return RegularFile::open(path, fd) == 0;  // no FIFO or device reaches the decoder
}
}  // namespace

ImageProperties::ImageProperties() : cObject(QStringLiteral("cImageProperties")) {}

ImageProperties::~ImageProperties() = default;

QString ImageProperties::pixelFormatText(QImage::Format format) {
    const uint32_t code = pixelFormatCode(format);
    for (const PixelFormatText& p : kPixelFormats)
        if (p.code == code) return QString::fromLatin1(p.text);
    return {};
}

void ImageProperties::OpenImage(const QString& path) {
    m_readable = false;
    m_open = false;
    QImage image;
    if (openableImage(path)) {
        QImageReader reader(path);
        reader.setAutoTransform(false);
        if (reader.read(&image)) {
            m_readable = m_open = true;
            m_width = image.width();
            m_height = image.height();
            m_format = image.format();
            m_dpiX = dpiOf(image.dotsPerMeterX());
            m_dpiY = dpiOf(image.dotsPerMeterY());
        }
    }
    LoadPropertyIds(path);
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
        loadPropertyBytes(src.read(0, kExifCap));
    else if (magic.startsWith("\x89PNG"))
        if (const QByteArray exif = pngExif(src, kExifCap); !exif.isEmpty()) loadPropertyBytes(exif);
}

void ImageProperties::loadPropertyBytes(const QByteArray& bytes) {
    m_readable = m_open = true;  // the items are answered from these bytes
    m_ids.clear();
    m_items.clear();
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
    for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS, EXIF_IFD_INTEROPERABILITY}) {
        const ExifContent* content = data->ifd[ifd];
        if (!content) continue;
        for (unsigned i = 0; i < content->count; ++i) {
            const ExifEntry* e = content->entries[i];
            if (!e) continue;
            m_items.append({uint32_t(e->tag), uint16_t(e->format),
                            QByteArray(reinterpret_cast<const char*>(e->data), qsizetype(e->data ? e->size : 0)),
                            bigEndian});
            m_ids.append(uint32_t(e->tag));
        }
    }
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
    case 5:
    case 9:
    case 10: {
        const bool isSigned = it->type >= 9;
        if (v.size() == 4) DoEvents();
        for (qsizetype i = 0; i + 4 <= v.size(); i += 4)
            out += isSigned ? QString::number(exif_get_slong(bytes + i, order))
                            : QString::number(exif_get_long(bytes + i, order));
        return out;
    }
    default: return {};
    }
}

QString ImageProperties::GetPixelFormat() const {
    if (!m_readable || !m_open) return {};
    return pixelFormatText(m_format);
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
    QImageReader reader(path);
    return HandleToPicture(reader.read());
}

QPixmap ImageProperties::LoadFile2GDIPlus(const QString& path) {
    m_loaded = QImage();
    if (openableImage(path)) {
        QImageReader reader(path);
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
