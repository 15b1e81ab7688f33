#pragma once
#include <QByteArray>
#include <QList>
#include <cstdint>

// Builds MP3 fixtures for the readers' tests: MPEG audio frame headers and frames, a first
// frame carrying a Xing header, ID3v1 tags and ID3v2 tags of versions 2.2, 2.3 and 2.4.
// Frame bodies are filled with 0x55, which holds no sync, so every header is where a test put it.
namespace Mp3Builder {
struct Header {
    int versionBits = 3;    // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    int layerBits = 1;      // 1 layer III, 2 layer II, 3 layer I, 0 reserved
    int bitRateIndex = 9;   // 128 kbit/s for MPEG-1 layer III
    int rateIndex = 0;      // 44,100 Hz for MPEG-1
    int padding = 0;
    int mode = 0;           // 0 stereo ... 3 single channel
    int protectionBit = 1;  // 1: no CRC
    int privateBit = 0;
    int copyright = 0;
    int original = 0;
    int emphasis = 0;
};
QByteArray header(const Header& h);
// The bytes of one frame of `h` (its length as the bit rate gives it).
int frameLength(const Header& h);
QByteArray frames(const Header& h, int count);
// A first frame holding "Xing", flags and a frame count at `offset` from its start
// (-1: after the side information for its version and channel mode).
QByteArray xingFrame(const Header& h, uint32_t frameCount, uint32_t flags = 1, int offset = -1);

// A 128-byte tag; a track of 0 keeps the 30-byte comment form.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist = {}, const QByteArray& album = {},
                 const QByteArray& year = {}, const QByteArray& comment = {}, uint8_t track = 0, uint8_t genre = 255);

struct Frame {
    QByteArray id;
    QByteArray data;
};
// A tag of version 2, 3 or 4 (frame sizes 24-bit, 32-bit, synch-safe) with `padding` zero bytes
// after the frames; `footer` adds the "3DI" footer and sets flag 0x10.
QByteArray id3v2(int version, const QList<Frame>& frames, int padding = 0, bool footer = false);
// Text frame data: encoding byte 0 and the Latin-1 bytes.
QByteArray text(const QByteArray& latin1);
// Text frame data: encoding byte 1, BOM FF FE and UTF-16LE.
QByteArray utf16(const QString& text);
}  // namespace Mp3Builder
