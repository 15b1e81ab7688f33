// The bounds every picture from a user's file is decoded under: a chunk that claims more than
// its file holds (also inside an icon) and a header of more pixels than the bound are refused
// before a decoder allocates for them; true pictures of the same kinds decode.
#include "platform/BoundedImageReader.h"
#include "support/LargestAllocation.h"
#include "support/PictureBuilder.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

namespace BoundedImageReaderTestParts {
// An icon file of one image, the bytes given.
QByteArray iconOf(const QByteArray& image) {
    QByteArray b("\0\0\1\0\1\0", 6);
    b += QByteArray("\x10\x10\x00\x00\x01\x00\x20\x00", 8);
    const auto le32 = [](quint32 v) { return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24); };
    return b + le32(quint32(image.size())) + le32(22) + image;
}
}  // namespace BoundedImageReaderTestParts
using namespace BoundedImageReaderTestParts;

TEST(BoundedImageReader, RefusesWhatAFileClaimsBeyondItself) {
    TestDir dir;
    const QByteArray text("Comment\0a picture", 17);
    const QByteArray truePng = PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text));
    const QByteArray claims = PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text, 1780000000));
    // 20,000 by 20,000 pixels declared (1.6 GB once decoded) in a file of a few rows.
    const QByteArray side = QByteArray::fromHex("00004E20");
    const QByteArray huge = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                            PictureBuilder::pngChunk("IHDR", side + side + QByteArray::fromHex("0806000000")) +
                            PictureBuilder::pngChunk("IDAT", qCompress(QByteArray(4 * 80001, '\0')).mid(4)) +
                            PictureBuilder::pngChunk("IEND", QByteArray());
    const struct {
        const char* name;
        QByteArray bytes;
        bool decodes;
    } cases[] = {{"true.png", truePng, true},      {"claims.png", claims, false}, {"huge.png", huge, false},
                 {"true.ico", iconOf(truePng), true}, {"claims.ico", iconOf(claims), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(c.name, c.bytes);
        LargestAllocation largest;
        BoundedImageReader reader(path);
        EXPECT_EQ(reader.fits(), c.decodes);
        const QImage image = reader.read();
        EXPECT_EQ(image.isNull(), !c.decodes);
        if (c.decodes) EXPECT_EQ(image.size(), QSize(16, 16));
        if (LargestAllocation::measurable()) EXPECT_LT(largest.bytes(), size_t(64) << 20);
        EXPECT_EQ(BoundedImageReader::fromData(c.bytes).isNull(), !c.decodes);
    }
    // A FIFO is never opened.
    BoundedImageReader fifo(dir.fifo("pipe.png"));
    EXPECT_FALSE(fifo.fits());
}
