/*
 * Assembles MPEG audio frames and ID3 tags byte by byte from plain parameters. Frame lengths come
 * from the rate tables, so consecutive frames sit where a reader computes the next header. The
 * Xing frame is an ordinary frame with part of its filler overwritten, and the tag functions share
 * small helpers for big-endian, synch-safe and fixed-width fields.
 */
#include "Mp3Builder.h"
#include <QString>
#include <initializer_list>

namespace {
// Indexed by the header's version bits, then its rate index. Row 1 is the reserved version and has
// no rates, so frameLength() needs a header with another version and a rate index of 0 to 2.
constexpr int kBuilderRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
constexpr int kBuilderBitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};

QByteArray bytesOf(std::initializer_list<uint32_t> values) {
    QByteArray b;
    for (uint32_t v : values) b += char(v & 0xFF);
    return b;
}

QByteArray be32(uint32_t v) { return bytesOf({v >> 24, v >> 16, v >> 8, v}); }

// Seven bits per byte with the top bit clear, so a size cannot look like a frame sync: 300 becomes
// 00 00 02 2C. Values must fit in 28 bits.
QByteArray synchSafe(uint32_t v) {
    return bytesOf({(v >> 21) & 0x7F, (v >> 14) & 0x7F, (v >> 7) & 0x7F, v & 0x7F});
}

QByteArray fixed(const QByteArray& b, int width) { return b.left(width) + QByteArray(width - qMin(width, int(b.size())), '\0'); }
}  // namespace

QByteArray Mp3Builder::header(const Header& h) {
    QByteArray b(4, '\0');
    b[0] = char(0xFF);
    // The default header comes out as FF FB 90 00.
    b[1] = char(0xE0 | (h.versionBits << 3) | (h.layerBits << 1) | h.protectionBit);
    b[2] = char((h.bitRateIndex << 4) | (h.rateIndex << 2) | (h.padding << 1) | h.privateBit);
    b[3] = char((h.mode << 6) | (h.copyright << 3) | (h.original << 2) | h.emphasis);
    return b;
}

int Mp3Builder::frameLength(const Header& h) {
    const int rate = kBuilderRates[h.versionBits][h.rateIndex];
    // The layer bits count backwards: 1 is layer III, 3 is layer I.
    const int layer = 4 - h.layerBits;
    const int table = h.versionBits == 3 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int kbps = kBuilderBitRates[table][h.bitRateIndex];
    if (layer == 1) return (kbps * 12000 / rate + h.padding) * 4;
    const int samples = (layer == 3 && h.versionBits != 3) ? 576 : 1152;
    // 125 is 1000 / 8, from kilobits to bytes. The defaults give 128 * 1152 * 125 / 44100 = 417,
    // or 418 with padding.
    return kbps * samples * 125 / rate + h.padding;
}

QByteArray Mp3Builder::frames(const Header& h, int count) {
    QByteArray one = header(h) + QByteArray(frameLength(h) - 4, char(0x55));
    return one.repeated(count);
}

QByteArray Mp3Builder::xingFrame(const Header& h, uint32_t frameCount, uint32_t flags, int offset) {
    if (offset < 0) {
        const bool mono = h.mode == 3;
        // The 4 header bytes plus the side information: 36 for MPEG-1 stereo, 21 for MPEG-1 mono,
        // 13 for mono in the lower versions.
        offset = 4 + (h.versionBits == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    }
    QByteArray f = frames(h, 1);
    // Twelve bytes replace twelve, so the frame keeps its length as long as they lie inside it.
    f.replace(offset, 12, QByteArray("Xing") + be32(flags) + be32(frameCount));
    return f;
}

QByteArray Mp3Builder::id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                             const QByteArray& year, const QByteArray& comment, uint8_t track, uint8_t genre) {
    QByteArray t = "TAG" + fixed(title, 30) + fixed(artist, 30) + fixed(album, 30) + fixed(year, 4) + fixed(comment, 30);
    if (track != 0) {
        // The comment starts at byte 97, so a track number leaves it 28 bytes: a zero at 125 marks
        // the form and 126 holds the number.
        t[125] = 0;
        t[126] = char(track);
    }
    t += char(genre);
    return t;
}

QByteArray Mp3Builder::id3v2(int version, const QList<Frame>& frames, int padding, bool footer) {
    QByteArray body;
    for (const Frame& f : frames) {
        body += f.id;
        // Version 2.2 frames have a 3-byte size and no flag bytes. The id is copied as given, so
        // the caller supplies three letters here and four for later versions.
        if (version == 2) {
            const uint32_t n = uint32_t(f.data.size());
            body += bytesOf({n >> 16, n >> 8, n});
        } else {
            body += version == 4 ? synchSafe(uint32_t(f.data.size())) : be32(uint32_t(f.data.size()));
            body += QByteArray(2, '\0');
        }
        body += f.data;
    }
    body += QByteArray(padding, '\0');
    // Counts the frames and padding but neither the header nor the footer, and is synch-safe in
    // each version.
    const QByteArray size = synchSafe(uint32_t(body.size()));
    const char flags = footer ? 0x10 : 0;
    QByteArray tag = QByteArray("ID3") + char(version) + char(0) + flags + size + body;
    if (footer) tag += QByteArray("3DI") + char(version) + char(0) + flags + size;
    return tag;
}

QByteArray Mp3Builder::text(const QByteArray& latin1) { return QByteArray(1, '\0') + latin1; }

QByteArray Mp3Builder::utf16(const QString& text) {
    // "A" becomes 01 FF FE 41 00.
    QByteArray b("\x01\xFF\xFE", 3);
    for (QChar c : text) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}
