/*
 * Works out the playing facts of an MP3 file and rewrites its tags. Reading takes the 128-byte tag
 * at the end, then an ID3v2 tag at the start or near the end, then scans for the first frame
 * header; a Xing header in that frame can replace the constant-rate figures. The editing methods
 * depend on the path, flags and offsets left by that read, and the removals read again when the
 * file's size no longer matches. Each edit is a committed file rewrite, after which saved file
 * times may be put back.
 */
#include "files/formats/cMP3.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "files/formats/FileRewrite.h"
#include "files/formats/FileSource.h"
#include "files/formats/Id3Genres.h"
#include "files/formats/Id3Text.h"
#include "platform/PathText.h"
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace {
// Widths and offsets describe one layout: each offset is the previous one plus its width, starting
// at 3 after "TAG". The last field ends at 97 + 30 = 127, where the genre byte stands, for 128
// bytes in all.
constexpr int kFieldWidth[] = {30, 30, 30, 4, 30};
constexpr int kFieldOffset[] = {3, 33, 63, 93, 97};
constexpr qint64 kScanBlock = 64 * 1024;

// Sample rates by version bits (00 MPEG-2.5, 01 reserved, 10 MPEG-2, 11 MPEG-1) and index.
constexpr int32_t kMp3Rates[4][4] = {
    {11025, 12000, 8000, 0}, {0, 0, 0, 0}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};
// Bit rates for indexes 0..15: MPEG-1 layers I, II, III; MPEG-2/2.5 layer I; layers II and III.
constexpr int32_t kMp3BitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
const char* const kChannelModes[] = {"Stereo", "Joint stereo", "Dual channel", "Single channel"};
const char* const kEmphases[] = {"None", "50/15 ms", "Reserved", "CCIT j.17"};

// Each byte gives 7 bits, so 00 00 02 01 is 2 * 128 + 1 = 257; without a footer the whole tag is
// then 267 bytes.
qint64 synchSafe(const uint8_t* b) {
    return (qint64(b[0] & 0x7F) << 21) | (qint64(b[1] & 0x7F) << 14) | (qint64(b[2] & 0x7F) << 7) | (b[3] & 0x7F);
}

// Total length of a tag from its 10-byte header or footer: size, the header and a flagged footer.
qint64 id3v2TagLength(const uint8_t* h) { return synchSafe(h + 6) + ((h[5] & 0x10) ? 20 : 10); }

// `n` bytes at `offset`, zeros past the end (as a read past the end of the file gives).
void readPadded(const FileSource& src, qint64 offset, int n, uint8_t* out) {
    std::memset(out, 0, size_t(n));
    const QByteArray b = src.read(offset, n);
    std::memcpy(out, b.constData(), size_t(b.size()));
}

bool fileLength(const QString& path, qint64& size) {
    struct stat st {};
    if (path.isEmpty() || ::stat(PathText::encode(path).constData(), &st) != 0) return false;
    size = qint64(st.st_size);
    return true;
}
}  // namespace

cMP3::cMP3() : cObject(QStringLiteral("cMP3"), InstanciationLine) { clearRecord(); }

cMP3::~cMP3() = default;

QString cMP3::errorSource() const { return QStringLiteral("kavrix4.cMP3"); }

void cMP3::clearRecord() {
    for (int f = 0; f < kFieldCount; ++f) m_fields[f] = QByteArray(kFieldWidth[f], '\0');
    m_genre = 0;
    m_track = 0;
    m_trackPresent = false;
}

void cMP3::reset(bool keepName) {
    if (!keepName) m_fileName.clear();
    m_fileSize = 0;
    m_id3Present = false;
    clearRecord();
    m_id3v2Present = false;
    m_id3v2Offset = m_id3v2Size = 0;
    m_headerOffset = 0;
    m_mpegVer = 0;
    m_layers = 0;
    m_protected = m_privateBit = false;
    m_bitRate = m_frequency = 0;
    m_padding = 0;
    m_channelMode.clear();
    m_copyrighted = m_original = false;
    m_emphasis.clear();
    m_frameLength = m_samplesPerFrame = 0;
    m_audioSize = m_numFrames = m_songLength = 0;
    m_isVBR = m_validMP3 = false;
}

void cMP3::fileName(const QString& path) {
    m_fileName = path;
    reset(true);
    FileSource src;
    if (const int err = src.open(path)) throw AppError::fromErrno(err, errorSource());
    read(src);
}

// Ends without a file name, so RemoveTag and RemovePreHeader return false afterwards.
void cMP3::readBytes(const QByteArray& bytes) {
    reset(false);
    FileSource src;
    src.setBytes(bytes);
    read(src);
    m_fileName.clear();
}

void cMP3::read(FileSource& src) {
    m_fileSize = src.size();
    if (m_fileSize > 128) {
        const QByteArray tag = src.read(m_fileSize - 128, 128);
        if (tag.size() == 128 && tag.startsWith("TAG")) {
            m_id3Present = true;
            for (int f = 0; f < kFieldCount; ++f) m_fields[f] = tag.mid(kFieldOffset[f], kFieldWidth[f]);
            // A zero byte followed by a nonzero one at the end of the comment field marks a track
            // number; otherwise both belong to the comment.
            m_trackPresent = tag[126] != 0 && tag[125] == 0;
            m_track = m_trackPresent ? uint8_t(tag[126]) : 0;
            m_genre = uint8_t(tag[127]);
        }
    }
    qint64 start = 0;
    uint8_t h[10];
    readPadded(src, 0, 10, h);
    if (std::memcmp(h, "ID3", 3) == 0) {
        m_id3v2Present = true;
        m_id3v2Size = id3v2TagLength(h);
        start = m_id3v2Size;
    } else {
        // The footer sits in the 10 bytes before the 128-byte tag or the file's end. In 5,000
        // bytes without that tag p is 4,990; a footer giving 1,020 bytes in all puts the tag's
        // start at 5,000 - 1,020 = 3,980.
        const qint64 p = m_fileSize - (m_id3Present ? 128 : 0) - 10;
        if (p > 0) {
            readPadded(src, p, 10, h);
            const qint64 tagStart = p + 10 - id3v2TagLength(h);
            // A footer whose tag would begin before the file is no tag.
            if (std::memcmp(h, "3DI", 3) == 0 && tagStart >= 0) {
                m_id3v2Present = true;
                m_id3v2Size = id3v2TagLength(h);
                m_id3v2Offset = tagStart;
            }
        }
    }

    // Byte-by-byte scan for the first accepted frame header, served from 64 KiB blocks.
    QByteArray block;
    qint64 blockStart = 0;
    bool found = false;
    for (qint64 o = start; o < m_fileSize - 6;) {
        // A new block is loaded when fewer than 10 bytes remain in this one, so a header across a
        // block boundary is seen whole. Close to the file's end the block is short and the zeros
        // in b fill the gap.
        if (o < blockStart || o + 10 > blockStart + block.size()) {
            block = src.read(o, kScanBlock);
            blockStart = o;
            if (block.size() < 4) break;  // unreadable
        }
        uint8_t b[10] = {};
        std::memcpy(b, block.constData() + (o - blockStart), size_t(std::min<qint64>(10, blockStart + block.size() - o)));
        if (!m_id3v2Present && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
            const int16_t version = int16_t(uint16_t(b[3]) | uint16_t(b[4]) << 8);
            if (version < 255 && ((b[6] | b[7] | b[8] | b[9]) & 0x80) == 0) {
                m_id3v2Present = true;
                m_id3v2Offset = o;
                m_id3v2Size = id3v2TagLength(b);
                o += m_id3v2Size;
                continue;
            }
        }
        if (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && validHeader(b, o)) {
            found = true;
            break;
        }
        ++o;
    }
    // Without a frame nothing is kept, not even the tags found above or the file name.
    if (!found) {
        reset(false);
        return;
    }
    readXing(src);
}

// Turns away reserved versions, layers and sample rates and the bit rate indexes 0 and 15. No
// member is written until all checks have passed, so a rejected position leaves no trace.
bool cMP3::validHeader(const uint8_t* b, qint64 offset) {
    traceLine(className() + QStringLiteral("ValidHeader"));
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int version = (b[1] >> 3) & 3, layerBits = (b[1] >> 1) & 3;
    const int frequency = kMp3Rates[version][(b[2] >> 2) & 3];
    if (frequency == 0) return false;
    static constexpr int kLayers[] = {0, 3, 2, 1};
    const int layer = kLayers[layerBits];
    if (layer == 0) return false;
    const int table = version == 3 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitRate = kMp3BitRates[table][b[2] >> 4];
    if (bitRate == 0) return false;
    static constexpr float kVersions[] = {2.5f, 0.f, 2.f, 1.f};

    // Samples per frame: 384 for layer I, 1152 for II and MPEG-1 III, 576 for MPEG-2/2.5 III.
    m_samplesPerFrame = layer == 1 ? 384 : (layer == 3 && version != 3 ? 576 : 1152);
    m_padding = uint8_t((b[2] >> 1) & 1);
    const qint64 frameBytes =
        layer == 1 ? qint64(bitRate) * 12000 / frequency * 4 : qint64(bitRate) * m_samplesPerFrame * 125 / frequency;
    // Padding adds one slot: 4 bytes in layer I, 1 byte otherwise. MPEG-1 layer III at 128 kbit/s
    // and 44,100 Hz gives 128 * 1152 * 125 / 44100 = 417 bytes, 418 padded.
    m_frameLength = int32_t(layer == 1 ? (qint64(bitRate) * 12000 / frequency + m_padding) * 4 : frameBytes + m_padding);
    m_frequency = frequency;
    m_bitRate = bitRate;
    m_audioSize = std::max<qint64>(0, m_fileSize - offset - (m_id3Present ? 128 : 0));
    // frameBytes cannot be zero here: zero rates were rejected above, and the smallest value the
    // tables allow is 24.
    m_numFrames = m_audioSize / frameBytes;
    m_headerOffset = offset;
    // Whole seconds: 4,800,000 bytes are 38,400 kbit, which at 128 kbit/s last 300 s.
    m_songLength = (m_audioSize * 8 / 1000) / bitRate;
    m_mpegVer = kVersions[version];
    m_layers = layer;
    m_privateBit = (b[2] & 1) != 0;
    m_channelMode = QString::fromLatin1(kChannelModes[b[3] >> 6]);
    m_emphasis = QString::fromLatin1(kEmphases[b[3] & 3]);
    m_protected = (b[1] & 1) == 0;
    m_copyrighted = (b[3] & 0x08) != 0;
    m_original = (b[3] & 0x04) != 0;
    m_validMP3 = true;
    return true;
}

void cMP3::readXing(FileSource& src) {
    // The Xing header follows the side information, whose size depends on version and channels.
    const bool mono = m_channelMode == QLatin1String(kChannelModes[3]);
    const qint64 side = m_mpegVer == 1.f ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const qint64 at = m_headerOffset + 4 + side;
    uint8_t x[12] = {};
    if (at + 12 <= m_fileSize) readPadded(src, at, 12, x);
    m_isVBR = std::memcmp(x, "Xing", 4) == 0;
    if (!m_isVBR) return;
    // Bit 0 of the flags says that a frame count follows; without it the file is marked not valid
    // and the constant-rate figures stay.
    m_validMP3 = (x[7] & 1) != 0;
    if (!m_validMP3) return;
    const qint64 frames = (qint64(x[8]) << 24) | (qint64(x[9]) << 16) | (qint64(x[10]) << 8) | x[11];
    if (frames == 0) return;  // the first frame's facts stay
    // Average rate from the bytes per frame; rounded half to even, then twelfths dropped.
    const double q = double(m_fileSize) / double(frames) * m_frequency / (m_samplesPerFrame * 125.0 / 12.0);
    // Written as a negation so that a NaN is turned away too. With 418 bytes per frame, 44,100 Hz
    // and 1,152 samples, q is 1536.15, rounded to 1536, and the rate is 128.
    if (!(q < 1e12)) return;
    const qint64 rate = qint64(std::nearbyint(q)) / 12;
    if (rate <= 0 || rate > INT32_MAX) return;
    m_numFrames = frames;
    m_bitRate = int32_t(rate);
    m_songLength = (m_audioSize * 8 / 1000) / rate;
}

QString cMP3::lengthText(qint64 seconds) {
    auto two = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    if (seconds < 3600) return two(seconds / 60) + QLatin1Char(':') + two(seconds % 60);
    return QString::number(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') +
           two(seconds % 60);
}

QString cMP3::FormattedTime() const { return lengthText(m_songLength); }

int32_t cMP3::GenreCount() const { return Id3Genres::kCount; }

QString cMP3::GenreString() const { return Id3Genres::mp3ListName(m_genre); }

uint8_t cMP3::IDFromGenreString(const QString& name) const {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return 255;
    for (int g = 0; g < Id3Genres::kCount; ++g)
        if (Id3Genres::mp3ListName(g).compare(wanted, Qt::CaseInsensitive) == 0) return uint8_t(g);
    return 255;
}

QString cMP3::field(Field f) const { return Id3Text::decodeField(m_fields[f]); }

// Pads with zero bytes to the exact width, which WriteTag needs to arrive at 128 bytes.
void cMP3::setField(Field f, const QString& v) {
    QByteArray b = Id3Text::encodeField(v, kFieldWidth[f]);
    m_fields[f] = b + QByteArray(kFieldWidth[f] - b.size(), '\0');
}

// A text with anything but ASCII digits among its first four characters is ignored and the old
// year stays; an empty text passes the check.
void cMP3::Year(const QString& v) {
    const QStringView head = QStringView(v).left(4);
    for (QChar c : head)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return;
    setField(kYear, v);
}

void cMP3::TrackNum(uint8_t v) {
    m_track = v;
    m_trackPresent = v != 0;
}

bool cMP3::WriteTag(bool keepTimes) {
    QByteArray tag("TAG");
    for (int f = 0; f < kFieldCount; ++f) tag += m_fields[f];
    tag += char(m_genre);
    // The track takes the last two bytes of the comment field, leaving 28 for the comment.
    if (m_trackPresent) {
        tag[125] = 0;
        tag[126] = char(m_track);
    }
    const FileRewrite::Times times = keepTimes ? FileRewrite::saveTimes(m_fileName) : FileRewrite::Times{};
    {
        FileRewrite out(m_fileName, errorSource());
        const qint64 length = out.oldSize();
        // The old tag is replaced only where it still is; otherwise the new one is appended.
        const bool replace = m_id3Present && length >= 128 && out.readOld(length - 128, 3) == "TAG";
        out.copy(0, replace ? length - 128 : length);
        out.write(tag);
        out.commit();
    }
    // m_fileSize keeps the old length: after a tag is appended to 5,000 bytes the file has 5,128,
    // and the mismatch makes RemoveTag read it again.
    m_id3Present = true;
    FileRewrite::restoreTimes(m_fileName, times);
    return true;
}

bool cMP3::RemoveTag(bool keepTimes) {
    // A copy is needed because a second read that finds no frame clears m_fileName.
    const QString path = m_fileName;
    qint64 length = 0;
    if (!fileLength(path, length) || !m_id3Present) return false;
    // Saved before the read below, which sets the access time.
    const FileRewrite::Times times = keepTimes ? FileRewrite::saveTimes(path) : FileRewrite::Times{};
    if (length != m_fileSize) {
        // The size changed since the last read, so flags and offsets are taken anew; field values
        // set but not yet written are lost with this.
        fileName(path);
        if (!m_id3Present) return false;
    }
    const qint64 n = m_fileSize - 128;
    if (n < 1) return false;
    {
        FileRewrite out(path, errorSource());
        out.copy(0, n);
        out.commit();
    }
    m_id3Present = false;
    FileRewrite::restoreTimes(path, times);
    return true;
}

bool cMP3::RemovePreHeader(bool keepTimes) {
    const QString path = m_fileName;
    qint64 length = 0;
    if (!fileLength(path, length) || m_headerOffset == 0) return false;
    const FileRewrite::Times times = keepTimes ? FileRewrite::saveTimes(path) : FileRewrite::Times{};
    if (length != m_fileSize) {
        fileName(path);
        if (m_headerOffset == 0) return false;
    }
    // Everything before the first frame goes, a leading ID3v2 tag included. m_headerOffset is not
    // reset, but the shorter file no longer matches m_fileSize, so a second call reads again,
    // finds offset 0 and returns false.
    const qint64 n = m_fileSize - m_headerOffset;
    if (n < 1) return false;
    {
        FileRewrite out(path, errorSource());
        out.copy(m_headerOffset, n);
        out.commit();
    }
    if (m_id3v2Present && m_id3v2Offset == 0) {
        m_id3v2Present = false;
        m_id3v2Size = 0;
    }
    FileRewrite::restoreTimes(path, times);
    return true;
}
