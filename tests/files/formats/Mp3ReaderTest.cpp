// The MP3 reader on fixtures from the MP3 builder: frame header decoding, where ID3v2 tags are
// found, the Xing header after the first frame, lengths, and bytes that are no MP3 at all.
#include "core/AppError.h"
#include "files/formats/cMP3.h"
#include "support/Mp3Builder.h"
#include "support/TestDir.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
using Mp3Builder::Header;

// One row of the header table: the bit fields the builder writes, and what the reader's getters
// must return for them. The bit rate is in kbit/s, the frequency in Hz, and frameLength is in
// bytes with the padding included.
struct HeaderCase {
    const char* name;
    Header header;
    float version;
    int layer, bitRate, frequency, frameLength;
    const char* channelMode;
    const char* emphasis;
};

// Goes through a real file, so fileName() runs its path checks and load as well as the parse.
std::unique_ptr<cMP3> readMp3(const TestDir& dir, const QByteArray& bytes, const char* name = "a->mp3") {
    auto mp3 = std::make_unique<cMP3>();
    mp3->fileName(dir.file(name, bytes));
    return mp3;
}

// Parses from memory, without the disk. The Xing cases use it because their streams get large:
// 40,000 frames of 417 bytes are 16,680,000 bytes.
std::unique_ptr<cMP3> readMp3Bytes(const QByteArray& bytes) {
    auto mp3 = std::make_unique<cMP3>();
    mp3->readBytes(bytes);
    return mp3;
}
}  // namespace

TEST(Mp3Reader, FrameHeaderFieldsByVersionAndLayer) {
    const HeaderCase cases[] = {
        {"MPEG-1 layer III 128k", {}, 1.f, 3, 128, 44100, 417, "Stereo", "None"},
        {"padding adds a byte", {.padding = 1}, 1.f, 3, 128, 44100, 418, "Stereo", "None"},
        {"MPEG-1 layer II 48 kHz", {.layerBits = 2, .bitRateIndex = 14, .rateIndex = 1, .mode = 1, .emphasis = 1},
         1.f, 2, 384, 48000, 1152, "Joint stereo", "50/15 ms"},
        {"MPEG-1 layer I", {.layerBits = 3, .bitRateIndex = 1, .rateIndex = 2, .padding = 1, .mode = 2, .emphasis = 3},
         1.f, 1, 32, 32000, 52, "Dual channel", "CCIT j.17"},
        {"MPEG-2 layer III uses 576 samples", {.versionBits = 2, .bitRateIndex = 8, .mode = 3, .emphasis = 2},
         2.f, 3, 64, 22050, 208, "Single channel", "Reserved"},
        {"MPEG-2.5 layer III", {.versionBits = 0, .bitRateIndex = 1, .rateIndex = 2}, 2.5f, 3, 8, 8000, 72, "Stereo",
         "None"},
        {"MPEG-2 layer II", {.versionBits = 2, .layerBits = 2, .bitRateIndex = 14, .rateIndex = 1}, 2.f, 2, 160, 24000,
         960, "Stereo", "None"},
    };
    TestDir dir;
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mp3 = readMp3(dir, Mp3Builder::frames(c.header, 3));
        EXPECT_TRUE(mp3->ValidMP3());
        EXPECT_EQ(mp3->HeaderOffset(), 0);
        EXPECT_EQ(mp3->MPEGVer(), c.version);
        EXPECT_EQ(mp3->Layers(), c.layer);
        EXPECT_EQ(mp3->BitRate(), c.bitRate);
        EXPECT_EQ(mp3->Frequency(), c.frequency);
        EXPECT_EQ(mp3->FrameLength(), c.frameLength);
        EXPECT_EQ(mp3->ChannelMode(), c.channelMode);
        EXPECT_EQ(mp3->Emphasis(), c.emphasis);
        EXPECT_EQ(mp3->NumFrames(), 3 * Mp3Builder::frameLength(c.header) / (c.frameLength - c.header.padding * (c.layer == 1 ? 4 : 1)));
        EXPECT_FALSE(mp3->isVBR());
    }
}

TEST(Mp3Reader, FlagsAndLengthOfAPlainStream) {
    TestDir dir;
    // The protection bit is inverted in the format: 0 means that a checksum is present, so
    // Protected() must be true for it.
    const Header h{.protectionBit = 0, .privateBit = 1, .copyright = 1, .original = 1};
    const QByteArray audio = Mp3Builder::frames(h, 2400);  // 1,000,800 bytes
    const auto mp3 = readMp3(dir, audio);
    EXPECT_TRUE(mp3->Protected());
    EXPECT_TRUE(mp3->PrivateBit());
    EXPECT_TRUE(mp3->Copyrighted());
    EXPECT_TRUE(mp3->Original());
    EXPECT_EQ(mp3->fileSize(), audio.size());
    EXPECT_EQ(mp3->NumFrames(), 2400);
    // Both divisions drop their remainder: 8,006,400 bits are 8006 kbit, and 8006 / 128 gives 62
    // seconds, which the next check reads as one minute and two.
    EXPECT_EQ(mp3->SongLength(), 1000800 * 8 / 1000 / 128);
    EXPECT_EQ(mp3->FormattedTime(), "01:02");
    EXPECT_EQ(mp3->AudioSize(), audio.size());
}

TEST(Mp3Reader, RejectedHeadersAreSkippedByteByByte) {
    // Each header has one field with a value that names no usable rate, version or layer: bit rate
    // index 0 (free format) or 15, sample rate index 3, version bits 1, layer bits 0.
    const Header bad[] = {{.bitRateIndex = 0}, {.bitRateIndex = 15}, {.rateIndex = 3}, {.versionBits = 1},
                          {.layerBits = 0}};
    TestDir dir;
    for (const Header& b : bad) {
        const QByteArray bytes = Mp3Builder::header(b) + QByteArray(7, char(0x55)) + Mp3Builder::frames({}, 2);
        const auto mp3 = readMp3(dir, bytes);
        // The four bytes of the rejected header and seven of filler put the first good frame at
        // 11. The filler 0x55 can't begin a sync word, which starts with 0xFF.
        EXPECT_EQ(mp3->HeaderOffset(), 11);
        EXPECT_EQ(mp3->BitRate(), 128);
    }
}

TEST(Mp3Reader, Id3v2TagsAtTheStartAtTheEndAndInside) {
    TestDir dir;
    const QByteArray audio = Mp3Builder::frames({}, 10);
    const QByteArray v1 = Mp3Builder::id3v1("t");

    // At the start: 2,038 bytes of size field, no footer.
    QByteArray front = Mp3Builder::id3v2(3, {{"TIT2", Mp3Builder::text("x")}}, 2038 - 12);
    // The frame takes 12 bytes (a 10-byte frame header, an encoding byte and one letter), so the
    // padding argument fills the size field up to 2038, and the tag's own 10-byte header makes
    // 2048.
    ASSERT_EQ(front.size(), 2048);
    const auto a = readMp3(dir, front + audio);
    EXPECT_TRUE(a->ID3v2Present());
    EXPECT_EQ(a->ID3v2Offset(), 0);
    EXPECT_EQ(a->ID3v2Size(), 2048);
    EXPECT_EQ(a->HeaderOffset(), 2048);

    // Appended with a footer before the ID3v1 tag: found through "3DI".
    const QByteArray back = Mp3Builder::id3v2(4, {{"TIT2", Mp3Builder::text("x")}}, 500 - 20 - 12, true);
    // Header and footer take 10 bytes each and the frame 12, which leaves 468 of padding.
    ASSERT_EQ(back.size(), 500);
    const auto b = readMp3(dir, audio + back + v1);
    EXPECT_TRUE(b->ID3v2Present());
    EXPECT_EQ(b->ID3v2Size(), 500);
    EXPECT_EQ(b->ID3v2Offset(), b->fileSize() - 128 - 500);
    EXPECT_EQ(b->HeaderOffset(), 0);
    EXPECT_TRUE(b->ID3Present());

    // A footer whose tag would begin before the file is no tag.
    QByteArray lying = back;
    // The footer's last four bytes are its size, seven bits to a byte. All 0x7F is a well-formed
    // size of 268,435,455, far more than the bytes before it, so only the check against the start
    // of the file can reject it.
    lying.replace(lying.size() - 4, 4, QByteArray("\x7F\x7F\x7F\x7F", 4));
    const auto lyingMp3 = readMp3(dir, audio + lying);
    EXPECT_FALSE(lyingMp3->ID3v2Present());
    EXPECT_EQ(lyingMp3->ID3v2Size(), 0);

    // Inside the stream, a valid tag is skipped whole; a fake header inside it is never read.
    const QByteArray inner = Mp3Builder::id3v2(3, {{"PRIV", Mp3Builder::header({}) + QByteArray(40, char(0x55))}});
    // The inner tag is 64 bytes: two 10-byte headers, then a four-byte MP3 header and 40 of
    // filler. The audio therefore starts at 69, while the decoy header lies at 25.
    const auto d = readMp3(dir, QByteArray(5, char(0x55)) + inner + audio);
    EXPECT_TRUE(d->ID3v2Present());
    EXPECT_EQ(d->ID3v2Offset(), 5);
    EXPECT_EQ(d->HeaderOffset(), 5 + inner.size());

    // With a size byte of 0x80 or more the letters are no tag, and the scan goes on byte by byte.
    QByteArray broken = inner;
    // Byte 6 is the first of the four size bytes, whose top bit must be clear.
    broken[6] = char(0x80);
    const auto e = readMp3(dir, QByteArray(5, char(0x55)) + broken + audio);
    EXPECT_FALSE(e->ID3v2Present());
    // The decoy is accepted although no frame follows at its 417-byte distance: the reader takes
    // the first header that decodes and doesn't ask for a second one to confirm it.
    EXPECT_EQ(e->HeaderOffset(), 5 + 10 + 10);  // the header inside the PRIV frame's data
}

TEST(Mp3Reader, XingHeaderAfterTheSideInformation) {
    // count and flags are what the Xing header claims, while total is the number of frames really
    // in the bytes, the Xing frame included. A negative frames value marks a case whose claimed
    // count must not be used; bitRate is read only there.
    struct XingCase {
        const char* name;
        Header header;
        uint32_t count, flags;
        int total;
        bool valid;
        qint64 frames;
        int bitRate;
    };
    const Header mono{.mode = 3};
    const Header mpeg2{.versionBits = 2, .bitRateIndex = 8};
    const XingCase cases[] = {
        {"MPEG-1 stereo at 36", {}, 1000, 1, 100, true, 1000, 0},
        {"MPEG-1 mono at 21", mono, 1000, 1, 100, true, 1000, 0},
        {"MPEG-2 stereo at 21", mpeg2, 1000, 3, 100, true, 1000, 0},
        {"count with byte 10 at 0x80 or above", {}, 40000, 1, 40000, true, 40000, 0},
        {"count above 65,535", {}, 70000, 1, 600, true, 70000, 0},
        {"flags without bit 0", {}, 1000, 2, 100, false, -1, 128},
        {"a count of 0 keeps the first frame", {}, 0, 1, 100, true, -1, 128},
        {"an average rate of 0 keeps the first frame", {}, 100000, 1, 100, true, -1, 128},
    };
    for (const XingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes =
            Mp3Builder::xingFrame(c.header, c.count, c.flags) + Mp3Builder::frames(c.header, c.total - 1);
        const auto mp3 = readMp3Bytes(bytes);
        EXPECT_TRUE(mp3->isVBR());
        EXPECT_EQ(mp3->ValidMP3(), c.valid);
        // Without a usable count the reader falls back to the first frame's bit rate and to a
        // count from the stream's size, yet isVBR() stays true.
        if (c.frames < 0) {
            EXPECT_EQ(mp3->NumFrames(), c.total);
            EXPECT_EQ(mp3->BitRate(), c.bitRate);
            continue;
        }
        EXPECT_EQ(mp3->NumFrames(), c.frames);
        const double samples = c.header.versionBits == 3 ? 1152 : 576;
        // q is twelve times the average rate in kbit/s. With 41,700 bytes and a count of 1000 it
        // is 41.7 * 44100 / 12000 = 153.25, rounded to 153, and 153 / 12 gives a rate of 12. A
        // count of 100,000 would give 1.53, rounded to 2, and so a rate of 0. The order of
        // rounding and dividing matters for the last digit.
        const double q = double(bytes.size()) / c.count * mp3->Frequency() / (samples * 125 / 12);
        const int rate = int(std::nearbyint(q)) / 12;
        EXPECT_EQ(mp3->BitRate(), rate);
        EXPECT_EQ(mp3->SongLength(), rate ? bytes.size() * 8 / 1000 / rate : 0);
    }
    // The Xing header at offset 36 of a mono frame is not where a mono frame has it.
    const auto misplaced = readMp3Bytes(Mp3Builder::xingFrame(mono, 1000, 1, 36) + Mp3Builder::frames(mono, 9));
    EXPECT_FALSE(misplaced->isVBR());
}

TEST(Mp3Reader, LengthTexts) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"}, {245, "04:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"}, {90000, "25:00:00"}};
    // Hours appear from 3600 seconds on, without a leading zero, and don't wrap at 24: 90,000
    // seconds are 25 hours.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(cMP3::lengthText(seconds), text) << seconds;
}

TEST(Mp3Reader, NoFrameLeavesEveryFactReset) {
    TestDir dir;
    cMP3 mp3;
    // ASCII text holds no 0xFF byte, so the scan finds no sync. The ID3v1 record at the end is
    // real, but without a frame it must not be reported either.
    mp3.fileName(dir.file("notes.txt", QByteArray("plain ASCII text, no audio at all\n").repeated(20) + Mp3Builder::id3v1("t")));
    EXPECT_TRUE(mp3.fileName().isEmpty());
    EXPECT_FALSE(mp3.ValidMP3());
    EXPECT_FALSE(mp3.ID3Present());
    EXPECT_EQ(mp3.fileSize(), 0);
    EXPECT_EQ(mp3.Title(), "");
    // The scan looks at no header that starts six bytes or fewer before the end.
    for (const int tail : {2, 3}) {
        const QByteArray bytes = QByteArray(4, char(0x55)) + Mp3Builder::header({}) + QByteArray(tail, '\0');
        const auto late = readMp3Bytes(bytes);
        // The header starts at 4, so a tail of 2 leaves six bytes from its start to the end and a
        // tail of 3 leaves seven, the fewest that are accepted.
        EXPECT_EQ(late->ValidMP3(), tail == 3) << bytes.size();
        // An offset of 0 also stands for "no frame", so ValidMP3() is needed to tell it from a
        // frame at the start.
        EXPECT_EQ(late->HeaderOffset(), tail == 3 ? 4 : 0) << bytes.size();
    }
    EXPECT_THROW(mp3.fileName(dir.path("missing.mp3")), AppError);
    EXPECT_THROW(mp3.fileName(dir.fifo("pipe.mp3")), AppError);  // refused, never opened
}

TEST(Mp3Reader, Id3v1RecordAndTrackForm) {
    TestDir dir;
    const QByteArray audio = Mp3Builder::frames({}, 2);
    const auto tagged = readMp3(dir, audio + Mp3Builder::id3v1("Title", "Artist", "Album", "1999", "Note", 7, 17));
    EXPECT_TRUE(tagged->ID3Present());
    EXPECT_EQ(tagged->Title(), "Title");
    EXPECT_EQ(tagged->Year(), "1999");
    EXPECT_EQ(tagged->TrackNum(), 7);
    EXPECT_EQ(tagged->GenreID(), 17);
    EXPECT_EQ(tagged->GenreString(), "Rock");
    // The 128-byte record at the end doesn't count as audio.
    EXPECT_EQ(tagged->AudioSize(), audio.size());
    EXPECT_EQ(tagged->audioRange().offset, 0);

    // A full 30-byte comment has no track.
    const auto plain = readMp3(dir, audio + Mp3Builder::id3v1("T", {}, {}, {}, QByteArray(30, 'c')));
    // A track number needs a zero in the comment's 29th byte, with the track in the 30th. Here the
    // 29th is a letter, so the last 'c' must stay text and not become track 99.
    EXPECT_EQ(plain->TrackNum(), 0);
    EXPECT_EQ(plain->Comment(), QString(30, QLatin1Char('c')));
}
