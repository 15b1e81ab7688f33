// The image library's conversions and writers, read back through Qt.
#include "platform/ImageLibrary.h"
#include "support/TestDir.h"
#include <QImageReader>
#include <gtest/gtest.h>

namespace ImageLibraryTestParts {

// Left half black, right half a mid grey just above the threshold, one red pixel.
QImage sample() {
    QImage image(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) image.setPixel(x, y, x < 20 ? qRgb(0, 0, 0) : qRgb(130, 130, 130));
    image.setPixel(39, 19, qRgb(255, 0, 0));
    return image;
}

}  // namespace ImageLibraryTestParts
using namespace ImageLibraryTestParts;

// Depth codes: 1 bit at the threshold of 128 without dithering, 16 colours, 256 colours, 16 and
// 24 bits, and 32 with alpha; the source stays as it was.
TEST(ImageLibraryTest, Conversions) {
    ImageLibrary lib;
    qint32 source = 0;
    ASSERT_TRUE(lib.imageFromPicture(sample(), source));
    qint32 mono = 0, four = 0, eight = 0, sixteen = 0, rgb = 0, argb = 0;
    ASSERT_TRUE(lib.convertTo1Bit(source, mono, 2, 128));
    EXPECT_EQ(lib.image(mono)->depth(), 1);
    EXPECT_EQ(lib.image(mono)->pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lib.image(mono)->pixel(25, 5), qRgb(255, 255, 255));
    EXPECT_TRUE(lib.isWbmpCompatible(mono));
    EXPECT_FALSE(lib.isWbmpCompatible(source));
    ASSERT_TRUE(lib.convertTo4Bits(source, four));
    EXPECT_LE(lib.image(four)->colorCount(), 16);
    ASSERT_TRUE(lib.convertTo8Bits(source, eight));
    EXPECT_EQ(lib.image(eight)->format(), QImage::Format_Indexed8);
    ASSERT_TRUE(lib.convertTo16Bits(source, sixteen));
    EXPECT_EQ(lib.image(sixteen)->format(), QImage::Format_RGB16);
    ASSERT_TRUE(lib.convertTo24Bits(source, rgb));
    EXPECT_EQ(lib.image(rgb)->format(), QImage::Format_RGB888);
    ASSERT_TRUE(lib.convertTo32Bits(source, argb));
    EXPECT_EQ(lib.image(argb)->format(), QImage::Format_ARGB32);
    EXPECT_EQ(lib.image(source)->format(), QImage::Format_RGB32);
    EXPECT_EQ(lib.heldImages(), 7);
    lib.freeImage(source);
    EXPECT_EQ(source, 0);
    EXPECT_EQ(lib.heldImages(), 6);
}

// Every TIFF option writes a file Qt reads back whole; the fax encodings only take 1-bit images,
// and a refused write leaves the earlier file as it was.
TEST(ImageLibraryTest, TiffOptions) {
    TestDir dir;
    ImageLibrary lib;
    qint32 source = 0, mono = 0, colour = 0;
    lib.imageFromPicture(sample(), source);
    lib.convertTo1Bit(source, mono);
    lib.convertTo24Bits(source, colour);
    const QString file = dir.path("KX_Export.tif");
    for (int option : {0, 256, 512, 1024, 2048, 4096, 8192, 16384}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(lib.saveImage(mono, file, ImageLibrary::Tiff, option)) << lib.errorText().toStdString();
        QImage back = QImageReader(file, "tiff").read();
        EXPECT_EQ(back.size(), QSize(40, 20));
        EXPECT_EQ(back.depth(), 1);
        EXPECT_EQ(back.pixel(25, 5), qRgb(255, 255, 255));
        if (option >= 4096 && option <= 8192) continue;
        ASSERT_TRUE(lib.saveImage(colour, file, ImageLibrary::Tiff, option)) << lib.errorText().toStdString();
        back = QImageReader(file, "tiff").read();
        EXPECT_EQ(back.pixel(39, 19), qRgb(255, 0, 0));
    }
    const QByteArray before = dir.read("KX_Export.tif");
    EXPECT_FALSE(lib.saveImage(colour, file, ImageLibrary::Tiff, 4096));
    EXPECT_FALSE(lib.errorText().isEmpty());
    EXPECT_EQ(dir.read("KX_Export.tif"), before);
    EXPECT_TRUE(dir.read("KX_Export.tif").size() > 0);
    EXPECT_FALSE(lib.saveImage(colour, dir.path("KX_Export.emf"), ImageLibrary::Emf, 0));
    EXPECT_FALSE(dir.exists("KX_Export.emf"));
}

// GIF keeps the palette; Targa and plain PNM are read back pixel for pixel.
TEST(ImageLibraryTest, OwnWriters) {
    TestDir dir;
    ImageLibrary lib;
    qint32 source = 0, eight = 0;
    lib.imageFromPicture(sample(), source);
    lib.convertTo8Bits(source, eight);
    const struct {
        int format;
        const char* name;
        const char* readAs;
        qint32 handle;
    } cases[] = {{ImageLibrary::Gif, "a.gif", "gif", eight},
                 {ImageLibrary::Targa, "a.tga", "tga", source},
                 {ImageLibrary::Ppm, "a.ppm", "ppm", source},
                 {ImageLibrary::Pgm, "a.pgm", "pgm", source},
                 {ImageLibrary::Pbm, "a.pbm", "pbm", source}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lib.saveImage(c.handle, dir.path(c.name), c.format, 0)) << lib.errorText().toStdString();
        QImageReader reader(dir.path(c.name), c.readAs);
        const QImage back = reader.read();
        ASSERT_EQ(back.size(), QSize(40, 20)) << reader.errorString().toStdString();
        EXPECT_EQ(qGray(back.pixel(0, 0)), 0);
        if (c.format == ImageLibrary::Pbm) {
            EXPECT_EQ(back.pixel(25, 5), qRgb(255, 255, 255));
        } else if (c.format == ImageLibrary::Pgm) {
            EXPECT_EQ(qGray(back.pixel(25, 5)), 130);
        } else {
            EXPECT_EQ(back.pixel(39, 19), qRgb(255, 0, 0));
        }
    }
}
