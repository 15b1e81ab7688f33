// The image property reader on images written by QImageWriter, with EXIF blocks built by
// libexif: item texts by type in both byte orders, the thumbnail IFD's tags under ids of their
// own, pixel formats, resolution, a TIFF file's own directory, and files that are no image.
#include "files/formats/ImageProperties.h"
#include "support/ExifBuilder.h"
#include "support/TestDir.h"
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {
using ExifBuilder::longs;
using ExifBuilder::shorts;

QByteArray encodedImage(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QImage filled(QImage::Format format, int w = 4, int h = 3) {
    QImage image(w, h, format);
    if (format == QImage::Format_Indexed8) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    if (format == QImage::Format_Mono) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return image;
}

uint32_t pngCrc(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG with an eXIf chunk (the bare TIFF structure) right after its header chunk.
QByteArray pngWithExif(const QImage& image, const QByteArray& exifBlock) {
    const QByteArray png = encodedImage(image, "png");
    const QByteArray body = "eXIf" + exifBlock.mid(6);
    QByteArray chunk = ExifBuilder::longs({uint32_t(body.size() - 4)}, true) + body;
    chunk += ExifBuilder::longs({pngCrc(body)}, true);
    const qsizetype afterHeader = 8 + 8 + 13 + 4;
    return png.left(afterHeader) + chunk + png.mid(afterHeader);
}

// A BMP file of 4 by 2 pixels, byte for byte: the file header, a 40-byte information header
// (compression 3 where masks are given, and the masks after it), a palette of 2^bits colours
// below 16 bits per pixel, and the two rows of zeros, each padded to four bytes.
QByteArray bmp(int bits, const QList<uint32_t>& masks = {}) {
    const int rowBytes = (4 * bits + 31) / 32 * 4;
    const QByteArray palette = bits <= 8 ? QByteArray(4 << bits, '\x40') : QByteArray();
    const QByteArray maskBytes = longs(masks, false);
    const uint32_t pixelsAt = 14 + 40 + uint32_t(maskBytes.size() + palette.size());
    QByteArray b = "BM" + longs({pixelsAt + 2 * rowBytes, 0, pixelsAt}, false);
    b += longs({40, 4, 2}, false) + shorts({1, uint16_t(bits)}, false);
    b += longs({masks.isEmpty() ? 0u : 3u, uint32_t(2 * rowBytes), 2835, 2835, 0, 0}, false);
    return b + maskBytes + palette + QByteArray(2 * rowBytes, '\0');
}

// A PNG file of 4 by 2 pixels with a palette of 16 colours and 4 bits of index per pixel.
QByteArray png4Bit() {
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        return longs({uint32_t(data.size())}, true) + type + data + longs({pngCrc(type + data)}, true);
    };
    QByteArray palette;
    for (int i = 0; i < 16; ++i) palette += QByteArray(3, char(i * 16));
    const QByteArray rows = QByteArray::fromHex("000123000045");  // a filter byte, then two bytes a row
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", longs({4, 2}, true) + QByteArray::fromHex("0403000000")) +
           chunk("PLTE", palette) + chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", QByteArray());
}

std::unique_ptr<ImageProperties> opened(const QString& path) {
    auto p = std::make_unique<ImageProperties>();
    p->OpenImage(path);
    return p;
}
}  // namespace

TEST(ImageProperties, ItemTextsByType) {
    TestDir dir;
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "Motorola order" : "Intel order");
        const QList<ExifBuilder::Entry> entries = {
            {0, 0x010F, 2, QByteArray("Kavrix\0\0\0", 9)},
            {0, 0x0128, 3, shorts({65535}, big)},
            {0, 0x0102, 3, shorts({8, 8, 8}, big)},
            {0, 0x011A, 5, longs({72, 1}, big)},
            {0, 0xC000, 9, longs({uint32_t(-5)}, big)},
            {2, 0x9204, 10, longs({uint32_t(-1), 3}, big)},
            {2, 0x9000, 7, "0230"},
            {2, 0xA002, 4, longs({640}, big)},
            {3, 0x0000, 1, QByteArray("\x02\x02\x00\x00", 4)},
            {3, 0x0002, 5, longs({1, 1, 2, 1, 3, 100}, big)},
            {1, 0x0103, 3, shorts({6}, big)},  // the thumbnail's own directory
        };
        const QString path =
            dir.file("e.jpg", ExifBuilder::jpegWithExif(filled(QImage::Format_RGB32), ExifBuilder::block(entries, big)));
        const auto p = opened(path);
        ASSERT_TRUE(p->isReadable());
        const std::pair<uint32_t, QString> items[] = {
            {0x010F, "Kavrix"},   {0x0128, "65535"}, {0x0102, "888"},      {0x011A, "72/1"},
            {0xC000, "-5"},       {0x9204, "-1/3"},   {0x9000, ""},         {0xA002, "640"},
            {0x0000, "\x02\x02"}, {0x0002, "1/1, 2/1, 3/100"}, {0x0103, ""}, {0x5023, "6"}, {0x5001, ""}, {0x8298, ""}};
        for (const auto& [id, text] : items) EXPECT_EQ(p->GetItem(id), text) << std::hex << id;
        EXPECT_EQ(p->count(), 11);
        EXPECT_TRUE(p->NewEnum().contains(0x9204));
        EXPECT_FALSE(p->NewEnum().contains(0x0103));
        p->CloseImage();
        EXPECT_TRUE(p->isReadable());
        EXPECT_EQ(p->Width(), 0);
        EXPECT_EQ(p->GetItem(0x010F), "");
    }
}

TEST(ImageProperties, PixelFormatsAndResolution) {
    TestDir dir;
    struct Case {
        const char* name;
        QImage image;
        const char* format;
        const char* text;
    };
    QImage dense = filled(QImage::Format_ARGB32);
    dense.setDotsPerMeterX(2835);  // 72 dpi
    dense.setDotsPerMeterY(11811);  // 300 dpi
    const Case cases[] = {
        {"1 bit", filled(QImage::Format_Mono), "png", "1 bit per pixel, indexed"},
        {"palette", filled(QImage::Format_Indexed8), "png", "8 bits per pixel, indexed"},
        {"grey", filled(QImage::Format_Grayscale8), "png", "8 bits per pixel, indexed"},
        {"RGB", filled(QImage::Format_RGB32), "png", "24 bits per pixel; 8 bits each used for red, green, and blue"},
        {"JPEG", filled(QImage::Format_RGB32), "jpg", "24 bits per pixel; 8 bits each used for red, green, and blue"},
        {"ARGB", dense, "png", "32 bits per pixel; 8 bits each used for alpha, red, green, and blue"},
        {"48 bits", filled(QImage::Format_RGBX64), "png", "48 bits per pixel; 16 bits each used for red, green, and blue"},
        {"64 bits", filled(QImage::Format_RGBA64), "png",
         "64 bits per pixel; 16 bits each used for alpha, red, green, and blue components."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = opened(dir.file(QStringLiteral("i.") + c.format, encodedImage(c.image, c.format)));
        ASSERT_TRUE(p->isReadable());
        EXPECT_EQ(p->Width(), 4);
        EXPECT_EQ(p->Height(), 3);
        EXPECT_EQ(p->GetPixelFormat(), c.text);
    }
    const auto p = opened(dir.file("dense.png", encodedImage(dense, "png")));
    EXPECT_EQ(p->HorizontalResolution(), 72.f);
    EXPECT_EQ(p->VerticalResolution(), 300.f);
    const auto plain = opened(dir.file("plain.png", encodedImage(filled(QImage::Format_RGB32), "png")));
    EXPECT_EQ(plain->HorizontalResolution(), 96.f);
    EXPECT_EQ(ImageProperties::pixelFormatText(QImage::Format_BGR30), "");
    // The other formats a decoder can hand back, by their descriptions.
    const std::pair<QImage::Format, const char*> texts[] = {
        {QImage::Format_Grayscale16, "16 bits per pixel, grayscale"},
        {QImage::Format_RGB555, "16 bits per pixel; 5 bits each are used for the red, green, and blue"},
        {QImage::Format_RGB16, "16 bits per pixel; 5 bits used for red, 6 bits used for green, and 5 bits for blue"},
        {QImage::Format_ARGB32_Premultiplied,
         "32 bits per pixel; 8 bits each used for alpha, red, green, and blue. The red, green, and blue components are "
         "premultiplied according to the alpha component"},
        {QImage::Format_RGBA64_Premultiplied,
         "64 bits per pixel; 16 bits each used for alpha, red, green, and blue components. The red, green, and blue "
         "components are premultiplied according to the alpha component"},
    };
    for (const auto& [format, text] : texts) EXPECT_EQ(ImageProperties::pixelFormatText(format), text) << int(format);
}

// The resolution as the file states it: whole dots per inch of a JFIF header (a reader's whole
// dots per metre would make 72 read 71.98), its dots per centimetre, the EXIF block's tags where
// the JFIF header gives only an aspect ratio; a PNG's dots per metre within one of a whole dpi.
TEST(ImageProperties, ResolutionAsTheFileStatesIt) {
    TestDir dir;
    for (const int dpi : {72, 96, 150, 300}) {
        QImage image = filled(QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const auto p = opened(dir.file("r.jpg", encodedImage(image, "jpg")));
        EXPECT_EQ(p->HorizontalResolution(), float(dpi)) << dpi;
        EXPECT_EQ(p->VerticalResolution(), float(dpi)) << dpi;
    }
    // JFIF units 2 (dots per centimetre), 118 across and 40 down.
    QByteArray perCm = encodedImage(filled(QImage::Format_RGB32), "jpg");
    ASSERT_EQ(perCm.mid(6, 5), QByteArray("JFIF\0", 5));
    perCm.replace(13, 5, QByteArray("\x02\x00\x76\x00\x28", 5));
    const auto cm = opened(dir.file("cm.jpg", perCm));
    EXPECT_EQ(cm->HorizontalResolution(), float(118 * 2.54));
    EXPECT_EQ(cm->VerticalResolution(), float(40 * 2.54));
    // JFIF units 0 (an aspect ratio): the EXIF block's 200 by 100 per inch.
    QByteArray aspect = ExifBuilder::jpegWithExif(
        filled(QImage::Format_RGB32),
        ExifBuilder::block({{0, 0x011A, 5, longs({200, 1}, false)}, {0, 0x011B, 5, longs({100, 1}, false)},
                            {0, 0x0128, 3, shorts({2}, false)}},
                           false));
    const qsizetype jfif = aspect.indexOf(QByteArray("JFIF\0", 5));
    ASSERT_GT(jfif, 0);
    aspect[jfif + 7] = '\0';
    const auto exif = opened(dir.file("exif.jpg", aspect));
    EXPECT_EQ(exif->HorizontalResolution(), 200.f);
    EXPECT_EQ(exif->VerticalResolution(), 100.f);
    for (const int dotsPerMeter : {2834, 2835, 3779}) {
        QImage image = filled(QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const auto png = opened(dir.file("r.png", encodedImage(image, "png")));
        EXPECT_EQ(png->HorizontalResolution(), dotsPerMeter == 3779 ? 96.f : 72.f) << dotsPerMeter;
    }
}

TEST(ImageProperties, TiffAndPngBlocksNoImageAndPictures) {
    TestDir dir;
    if (QImageWriter::supportedImageFormats().contains("tiff")) {
        // Qt's writer puts the directory after the 360,000 bytes of pixels.
        const auto tiff = opened(dir.file("t.tif", encodedImage(filled(QImage::Format_RGB32, 400, 300), "tiff")));
        ASSERT_TRUE(tiff->isReadable());
        EXPECT_EQ(tiff->GetItem(0x0100), "400");  // ImageWidth of the file's own first directory
        EXPECT_EQ(tiff->GetItem(0x0101), "300");
    }
    const QByteArray exif = ExifBuilder::block({{0, 0x010F, 2, QByteArray("InPng\0", 6)}}, true);
    const auto inPng = opened(dir.file("exif.png", pngWithExif(filled(QImage::Format_RGB32), exif)));
    ASSERT_TRUE(inPng->isReadable());
    EXPECT_EQ(inPng->GetItem(0x010F), "InPng");
    for (const QByteArray& bytes : {QByteArray("plain text, no image\n"), QByteArray("\xFF\xD8\xFF\xE1\x00\x10" "Exif", 10)}) {
        const auto none = opened(dir.file("x.jpg", bytes));
        EXPECT_FALSE(none->isReadable());
        EXPECT_EQ(none->Width(), 0);
        EXPECT_EQ(none->Height(), 0);
        EXPECT_EQ(none->HorizontalResolution(), 0.f);
        EXPECT_EQ(none->GetItem(0x010F), "");
        EXPECT_EQ(none->GetPixelFormat(), "");
        EXPECT_EQ(none->count(), 0);
    }
    const QString png = dir.file("p.png", encodedImage(filled(QImage::Format_RGB32, 40, 30), "png"));
    ImageProperties p;
    EXPECT_EQ(p.CreateThumbnail(png, 8, 6).size(), QSize(8, 6));
    EXPECT_EQ(ImageProperties::LoadPicturePlus(png).size(), QSize(40, 30));
    EXPECT_TRUE(ImageProperties::LoadPicturePlus(dir.path("missing.png")).isNull());
    EXPECT_TRUE(p.LoadFile2GDIPlus(dir.path("missing.png")).isNull());
    EXPECT_FALSE(p.isReadable());
    p.LoadImage(png, "PROPS");
    EXPECT_EQ(p.outsideImage(), png);
    p.clearClass();
    EXPECT_EQ(p.outsideImage(), "");
}

// A TIFF file's directories read where they lie, here after 360,000 bytes of pixels: every
// item of the first, EXIF and GPS directories in the file's order, in both byte orders, the
// resolution from its own tags. A damaged directory gives the items it holds whole and nothing
// it only claims: a value past the end, a count of a thousand million longs, a second entry of
// one tag, a pointer back to the first directory.
TEST(ImageProperties, TiffDirectoriesWhereverTheyLie) {
    TestDir dir;
    const QByteArray pixels(400 * 300 * 3, '\x80');
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "Motorola order" : "Intel order");
        const QList<ExifBuilder::Entry> entries = {
            {0, 0x0100, 3, shorts({400}, big)},          {0, 0x0101, 3, shorts({300}, big)},
            {0, 0x0102, 3, shorts({8, 8, 8}, big)},      {0, 0x0106, 3, shorts({2}, big)},
            {0, 0x010F, 2, QByteArray("Kavrix\0", 7)},   {0, 0x0111, 4, longs({8}, big)},
            {0, 0x0115, 3, shorts({3}, big)},            {0, 0x0117, 4, longs({360000}, big)},
            {0, 0x011A, 5, longs({300, 1}, big)},        {0, 0x011B, 5, longs({150, 1}, big)},
            {0, 0x0128, 3, shorts({2}, big)},            {2, 0x9003, 2, QByteArray("2026:01:02 03:04:05\0", 20)},
            {2, 0x829A, 5, longs({1, 60}, big)},         {3, 0x0002, 5, longs({1, 1, 2, 1, 3, 100}, big)},
        };
        const QByteArray bytes = ExifBuilder::tiffAfterPixels(pixels, entries, big);
        ASSERT_EQ(bytes.mid(4, 4), longs({360008}, big));
        const auto p = opened(dir.file("late.tif", bytes));
        ASSERT_TRUE(p->isReadable());
        EXPECT_EQ(p->Width(), 400);
        const std::pair<uint32_t, QString> items[] = {
            {0x0100, "400"}, {0x0101, "300"},    {0x0102, "888"},  {0x0106, "2"},    {0x010F, "Kavrix"},
            {0x0111, "8"},   {0x0115, "3"},      {0x0117, "360000"}, {0x011A, "300/1"}, {0x011B, "150/1"},
            {0x0128, "2"},   {0x9003, "2026:01:02 03:04:05"}, {0x829A, "1/60"}, {0x0002, "1/1, 2/1, 3/100"}};
        QList<uint32_t> ids;
        for (const auto& [id, text] : items) {
            ids << id;
            EXPECT_EQ(p->GetItem(id), text) << std::hex << id;
        }
        EXPECT_EQ(p->NewEnum(), ids);
        EXPECT_EQ(p->HorizontalResolution(), 300.f);
        EXPECT_EQ(p->VerticalResolution(), 150.f);
    }
    const QByteArray damaged = ExifBuilder::tiffAfterPixels(
        QByteArray(16, '\0'),
        {{0, 0x0100, 3, shorts({4}, false)},
         {0, 0x0100, 3, shorts({5}, false)},
         {0, 0x010E, 2, QByteArray("past the end\0", 13), -1, 0x7FFFFFF0},
         {0, 0x0111, 4, longs({8}, false), 0x40000000},
         {0, 0x0131, 2, QByteArray("kept\0", 5)},
         {2, 0x8769, 4, longs({8 + 16}, false)},
         {2, 0x9003, 2, QByteArray("2026:01:02 03:04:05\0", 20)}},
        false);
    ImageProperties p;
    p.loadPropertyBytes(damaged, true);
    EXPECT_EQ(p.NewEnum(), (QList<uint32_t>{0x0100, 0x0131, 0x9003}));
    EXPECT_EQ(p.GetItem(0x0100), "4");
    EXPECT_EQ(p.GetItem(0x0131), "kept");
    EXPECT_EQ(p.GetItem(0x010E), "");
    EXPECT_EQ(p.GetItem(0x0111), "");
}

// The pixel format the file stores, where the decoder widens it: a bitmap's bits per pixel from
// its header (4 bits of palette index, 16 bits of 5-5-5 or 5-6-5, 32 bits), a PNG or TIFF
// palette of 4 bits per pixel.
TEST(ImageProperties, PixelFormatTheFileStores) {
    TestDir dir;
    const QByteArray tiff4 = ExifBuilder::tiffAfterPixels(
        QByteArray::fromHex("01231045"),
        {{0, 0x0100, 3, shorts({4}, false)}, {0, 0x0101, 3, shorts({2}, false)}, {0, 0x0102, 3, shorts({4}, false)},
         {0, 0x0103, 3, shorts({1}, false)}, {0, 0x0106, 3, shorts({3}, false)}, {0, 0x0111, 4, longs({8}, false)},
         {0, 0x0115, 3, shorts({1}, false)}, {0, 0x0116, 3, shorts({2}, false)}, {0, 0x0117, 4, longs({4}, false)},
         {0, 0x0140, 3, shorts(QList<uint16_t>(48, 0x8000), false)}},
        false);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"a.bmp", bmp(1), "1 bit per pixel, indexed"},
        {"b.bmp", bmp(4), "4 bits per pixel, indexed"},
        {"c.bmp", bmp(8), "8 bits per pixel, indexed"},
        {"d.bmp", bmp(16), "16 bits per pixel; 5 bits each are used for the red, green, and blue"},
        {"e.bmp", bmp(16, {0xF800, 0x07E0, 0x001F}), "16 bits per pixel; 5 bits used for red, 6 bits used for green, and 5 bits for blue"},
        {"f.bmp", bmp(24), "24 bits per pixel; 8 bits each used for red, green, and blue"},
        {"g.bmp", bmp(32), "32 bits per pixel; 8 bits each used red, green, and blue. The remaining 8 bits are not used."},
        {"h.png", png4Bit(), "4 bits per pixel, indexed"},
        {"i.tif", tiff4, "4 bits per pixel, indexed"},
        // A JPEG's EXIF block may copy a palette's tags: the JPEG still decodes to 24 bits.
        {"j.jpg", ExifBuilder::jpegWithExif(QImage(4, 2, QImage::Format_RGB32),
                                            ExifBuilder::block({{0, 0x0106, 3, shorts({3}, true)}, {0, 0x0102, 3, shorts({4}, true)}}, true)),
         "24 bits per pixel; 8 bits each used for red, green, and blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.name).endsWith(".tif") && !QImageReader::supportedImageFormats().contains("tiff")) continue;
        const auto p = opened(dir.file(QString::fromLatin1(c.name), c.bytes));
        ASSERT_TRUE(p->isReadable());
        EXPECT_EQ(p->Width(), 4);
        EXPECT_EQ(p->Height(), 2);
        EXPECT_EQ(p->GetPixelFormat(), c.text);
    }
}

TEST(ImageProperties, FifoIsNeverOpened) {
    TestDir dir;
    const QString fifo = dir.fifo("pipe.png");
    const auto p = opened(fifo);  // a reader that opened it would block here
    EXPECT_FALSE(p->isReadable());
    EXPECT_TRUE(ImageProperties::LoadPicturePlus(fifo).isNull());
}
