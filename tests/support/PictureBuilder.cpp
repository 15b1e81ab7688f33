#include "support/PictureBuilder.h"
#include <QtGlobal>
#include <algorithm>
#include <initializer_list>

namespace PictureBuilderParts {
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}
QByteArray bigEndian16(int v) { return QByteArray(1, char(v >> 8)) + char(v & 0xFF); }
QByteArray littleEndian16(int v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); }
QByteArray bigEndian32(quint32 v) { return bigEndian16(int(v >> 16)) + bigEndian16(int(v & 0xFFFF)); }

quint32 pngCrc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// GIF's LZW at 8 bits a code start, kept at 9 bits by a clear code before the table grows past
// 511: each index goes out as its own code.
QByteArray lzw(const QByteArray& indexes) {
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            out += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    put(256);
    int sinceClear = 0;
    for (char c : indexes) {
        if (sinceClear == 254) {
            put(256);
            sinceClear = 0;
        }
        put(uchar(c));
        ++sinceClear;
    }
    put(257);
    if (count > 0) out += char(bits & 0xFF);
    return out;
}
}  // namespace PictureBuilderParts
using namespace PictureBuilderParts;

namespace PictureBuilder {

QByteArray gif(const QList<QImage>& frames) {
    if (frames.isEmpty()) return {};
    const QImage& first = frames.first();
    QByteArray b("GIF89a");
    b += littleEndian16(first.width()) + littleEndian16(first.height());
    b += char(0xF7);  // a global table of 256 colours, 8 bits of colour resolution
    b += QByteArray(2, '\0');  // background colour, aspect ratio
    const QList<QRgb> table = first.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = table.value(i, qRgb(i, i, i));
        b += bytes({qRed(c), qGreen(c), qBlue(c)});
    }
    if (frames.size() > 1) b += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& frame : frames) {
        b += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // a tenth of a second a frame
        b += char(0x2C) + littleEndian16(0) + littleEndian16(0) + littleEndian16(frame.width()) + littleEndian16(frame.height()) + char(0);
        QByteArray indexes;
        for (int y = 0; y < frame.height(); ++y)
            indexes += QByteArray(reinterpret_cast<const char*>(frame.constScanLine(y)), frame.width());
        const QByteArray data = lzw(indexes);
        b += char(8);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray piece = data.mid(at, 255);
            b += char(piece.size()) + piece;
        }
        b += char(0);
    }
    return b + char(0x3B);
}

QByteArray cmykJpeg(int width, int height) {
    QByteArray b("\xFF\xD8", 2);
    // Adobe's segment: version 100, no flags, transform 0 (the components as they stand).
    b += QByteArray("\xFF\xEE\x00\x0E" "Adobe\x00\x64\x00\x00\x00\x00\x00", 16);
    b += QByteArray("\xFF\xDB\x00\x43\x00", 5) + QByteArray(64, '\x01');
    b += QByteArray("\xFF\xC0\x00\x14\x08", 5) + bigEndian16(height) + bigEndian16(width) + char(4);
    for (int c = 1; c <= 4; ++c) b += bytes({c, 0x11, 0});
    // One code of one bit in each table: the difference 0 and the end of a block.
    b += QByteArray("\xFF\xC4\x00\x14\x00\x01", 6) + QByteArray(15, '\0') + char(0);
    b += QByteArray("\xFF\xC4\x00\x14\x10\x01", 6) + QByteArray(15, '\0') + char(0);
    b += QByteArray("\xFF\xDA\x00\x0E\x04", 5);
    for (int c = 1; c <= 4; ++c) b += bytes({c, 0});
    b += QByteArray("\x00\x3F\x00", 3);
    // Every block is those two codes ("0" and "0"); the bits padded with ones.
    const int blocks = ((width + 7) / 8) * ((height + 7) / 8) * 4;
    const int bitCount = blocks * 2;
    QByteArray data((bitCount + 7) / 8, '\0');
    if (bitCount % 8) data[data.size() - 1] = char(0xFF >> (bitCount % 8));
    b += data;
    return b + QByteArray("\xFF\xD9", 2);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data, qint64 declared) {
    return bigEndian32(quint32(declared >= 0 ? declared : data.size())) + type + data + bigEndian32(pngCrc32(type + data));
}

QByteArray png(int width, int height, int depth, int colourType, const QByteArray& extra) {
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const int rowBytes = (width * depth * channels + 7) / 8;
    QByteArray rows;
    for (int y = 0; y < height; ++y) rows += char(0) + QByteArray(rowBytes, '\0');
    QByteArray b("\x89PNG\r\n\x1A\n", 8);
    b += pngChunk("IHDR", bigEndian32(quint32(width)) + bigEndian32(quint32(height)) + bytes({depth, colourType, 0, 0, 0}));
    b += extra;
    if (colourType == 3) {
        QByteArray palette;
        const int n = 1 << depth;
        for (int i = 0; i < n; ++i) palette += QByteArray(3, char(i * 255 / std::max(1, n - 1)));
        b += pngChunk("PLTE", palette);
    }
    b += pngChunk("IDAT", qCompress(rows).mid(4));
    return b + pngChunk("IEND", QByteArray());
}

}  // namespace PictureBuilder
