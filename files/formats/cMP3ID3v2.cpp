/*
 * Parses an ID3v2 tag into a frame store and a set of text properties, and writes the store back
 * as a new tag. A read resets both, finds the tag, then walks its frames, and storeFrame fills
 * store and property together. The property setters also replace the frame in the store, because
 * Update builds the tag from the store alone; AddTag, RemoveFrame and RemoveTag leave the
 * properties as they are. The store exists only after a read or clearClass, and until then the
 * methods that need it throw ObjectNotSet.
 */
#include "files/formats/cMP3ID3v2.h"
#include "core/AppError.h"
#include "core/ErrorNumbers.h"
#include "files/formats/FileRewrite.h"
#include "files/formats/FileSource.h"
#include "files/formats/Id3Genres.h"
#include "files/formats/Id3Text.h"

namespace {
constexpr qint64 kTagWindow = 4096;
constexpr qint64 kTagWindowStep = 4093;  // windows overlap by three bytes, so "ID3" across a border is found

// The caller must have checked that all the bytes are there; readFrames does so in its loop
// condition.
uint32_t bigEndian(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Takes seven bits from each byte and drops the top one: 00 00 02 01 gives 2 * 128 + 1 = 257. The
// result has at most 28 bits, so it fits an int32_t.
uint32_t synchSafe4(const QByteArray& b, qsizetype at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 7) | (uint8_t(b[at + i]) & 0x7F);
    return v;
}

// The reverse of synchSafe4: 257 becomes 00 00 02 01. Bits above the 28th are lost.
QByteArray synchSafeBytes(uint32_t v) {
    QByteArray out(4, '\0');
    for (int i = 3; i >= 0; --i, v >>= 7) out[i] = char(v & 0x7F);
    return out;
}

// Turns a three-letter id of version 2.2 into its four-letter form, so that the store and the
// properties work with one set of ids. An id outside the table gives an empty string.
QString mapFrameId22(const QByteArray& id) {
    static const char* const kMap[][2] = {{"TP1", "TPE1"}, {"TT2", "TIT2"}, {"TAL", "TALB"}, {"COM", "COMM"},
                                         {"TRK", "TRCK"}, {"TEN", "TENC"}, {"TYE", "TYER"}, {"TCO", "TCON"}};
    for (const auto& m : kMap)
        if (id == m[0]) return QString::fromLatin1(m[1]);
    return {};
}

QString frameKey(const QString& id, int32_t n) { return id + QLatin1Char(':') + QString::number(n); }
}  // namespace

cMP3ID3v2::cMP3ID3v2() : cObject(QStringLiteral("cMP3ID3v2"), NoLines) {}

QString cMP3ID3v2::errorSource() { return QStringLiteral("kavrix4.cMP3ID3v2"); }

QString cMP3ID3v2::GenreName(uint8_t genre) { return Id3Genres::tagName(genre); }

cMP3ID3v2::Store& cMP3ID3v2::store() {
    if (!m_store) throw AppError::of(ErrorNumbers::ObjectNotSet, errorSource());
    return *m_store;
}

const cMP3ID3v2::Store& cMP3ID3v2::store() const {
    if (!m_store) throw AppError::of(ErrorNumbers::ObjectNotSet, errorSource());
    return *m_store;
}

// Gives an empty store to work on without reading a file; the properties keep their values.
void cMP3ID3v2::clearClass() { m_store.emplace(); }

void cMP3ID3v2::resetProperties() {
    m_store.emplace();
    m_tagPosition = 0;
    m_version = 0;
    for (QString* s : {&m_title, &m_artist, &m_album, &m_year, &m_comment, &m_track, &m_playCounter, &m_encodedBy,
                       &m_otherGenreName, &m_linkTo, &m_originalArtist, &m_composer, &m_copyright, &m_audioURL,
                       &m_buyURL, &m_artistURL, &m_lyrics})
        s->clear();
    m_genre = 255;
}

void cMP3ID3v2::MP3File(const QString& path) {
    m_file = path;
    resetProperties();
    FileSource src;
    if (const int err = src.open(path)) throw AppError::fromErrno(err, errorSource());
    read(src);
}

void cMP3ID3v2::readBytes(const QByteArray& bytes) {
    m_file.clear();
    resetProperties();
    FileSource src;
    src.setBytes(bytes);
    read(src);
}

// Positions from findTag count from 1 so that 0 can mean "no tag". With "ID3" at offset 0 it
// returns 4, and the version byte is read at offset 3.
void cMP3ID3v2::read(FileSource& src) {
    const qint64 position = findTag(src);
    if (position <= 0) return;
    m_tagPosition = position;
    readFrames(src, position - 1);
}

qint64 cMP3ID3v2::findTag(FileSource& src) const {
    const qint64 size = src.size();
    for (qint64 start = 0; start < size; start += kTagWindowStep) {
        const QByteArray window = src.read(start, kTagWindow);
        if (window.isEmpty()) break;
        // This test comes before the one for audio, so a tag counts wherever it lies in the
        // window, even behind the bytes FF FB.
        const qsizetype at = window.indexOf("ID3");
        if (at >= 0) return start + at + 3 + 1;  // 1-based position of the version byte
        if (window.contains(QByteArrayView("\xFF\xFB", 2))) return 0;  // audio begins: no tag in front of it
        // This window reached the end of the file; another step could only reread its last bytes.
        if (start + kTagWindow >= size) break;
    }
    return 0;
}

void cMP3ID3v2::readFrames(FileSource& src, qint64 versionAt) {
    // Counted from the version byte, the size field is at 3 to 6, after the revision and the
    // flags.
    const QByteArray head = src.read(versionAt, 7);
    if (head.isEmpty()) return;
    m_version = uint8_t(head[0]);
    // A version outside 2 to 4 is still reported by TagVersion, but no frames are read for it.
    if (m_version < 2 || m_version > 4 || head.size() < 7) return;
    m_headerSize = int32_t(synchSafe4(head, 3));
    // Only the bytes the file still holds are read, whatever the size field claims.
    const QByteArray body = src.read(versionAt + 7, m_headerSize);
    const qint64 tagSize = m_headerSize;
    const int headerBytes = m_version == 2 ? 6 : 10;
    const int idBytes = m_version == 2 ? 3 : 4;
    qint64 consumed = 0;
    // Both limits are needed: tagSize is what the tag claims, body.size() what could be read.
    while (consumed + headerBytes <= tagSize && consumed + headerBytes <= body.size()) {
        const QByteArray id = body.mid(qsizetype(consumed), idBytes);
        // The size has three plain bytes in version 2.2, four plain ones in 2.3 and four of seven
        // bits in 2.4. The bytes 00 00 02 01 mean 513 in 2.3 but 257 in 2.4.
        const uint32_t dataSize = m_version == 2   ? bigEndian(body, qsizetype(consumed) + 3, 3)
                                  : m_version == 4 ? synchSafe4(body, qsizetype(consumed) + 4)
                                                   : bigEndian(body, qsizetype(consumed) + 4, 4);
        consumed += headerBytes;
        if (id.count('\0') == idBytes) break;  // the zero fill after the last frame
        // A frame that runs past the end stops the walk, and the frames before it stay stored. The
        // sum is 64-bit, so a huge dataSize cannot wrap round and pass the test.
        if (consumed + dataSize > tagSize || consumed + dataSize > body.size()) break;
        const QByteArray data = body.mid(qsizetype(consumed), qsizetype(dataSize));
        consumed += dataSize;
        const QString storedId = m_version == 2 ? mapFrameId22(id) : QString::fromLatin1(id);
        const QByteArray textId = storedId.toLatin1();
        std::optional<QByteArray> raw;
        // Frames that are not text keep their bytes, so buildTag can write them back without
        // encoding the decoded text again.
        if (!Id3Text::isTextFrame(textId)) raw = data;
        storeFrame(storedId, Id3Text::decodeFrame(textId, data), raw);
    }
}

// Adds one value under the next number of its id. A second COMM is stored as "COMM:2" and the
// count becomes 2, while ids still lists COMM once.
void cMP3ID3v2::storeFrame(const QString& id, const QString& text, std::optional<QByteArray> raw) {
    Store& s = store();
    int32_t n = 1;
    if (s.counts.contains(id)) {
        n = s.counts[id] + 1;
    } else {
        s.ids.append(id);
    }
    s.counts[id] = n;
    s.values[frameKey(id, n)] = Value{text, std::move(raw)};
    assignProperty(id, text);
}

void cMP3ID3v2::assignProperty(const QString& id, const QString& text) {
    const struct {
        const char* id;
        QString* member;
    } kTargets[] = {{"PCNT", &m_playCounter}, {"TRCK", &m_track},     {"TENC", &m_encodedBy}, {"WXXX", &m_linkTo},
                    {"TCOP", &m_copyright},   {"TOPE", &m_originalArtist}, {"TCOM", &m_composer},
                    {"TYER", &m_year},        {"TIT2", &m_title},     {"TPE1", &m_artist},    {"TALB", &m_album},
                    {"WOAF", &m_audioURL},    {"WOAR", &m_artistURL}, {"WCOM", &m_buyURL},    {"USLT", &m_lyrics}};
    if (id == QLatin1String("TCON")) return genreText(text);
    if (id == QLatin1String("COMM")) {
        // Several comments are kept together, each after a NUL and a line break.
        m_comment = m_comment.isEmpty() ? text : m_comment + QChar(0) + QStringLiteral("\r\n") + text;
        return;
    }
    // When a frame is repeated, its last value wins here; the store holds them all.
    for (const auto& t : kTargets)
        if (id == QLatin1String(t.id)) *t.member = text;
}

// Splits a genre text into number and name: "(17)Rock" gives 17 and "Rock", while "(17)" gives 17
// and the name looked up for it. Without a number in brackets the whole text is the name and
// m_genre stays as it was.
void cMP3ID3v2::genreText(const QString& text) {
    const qsizetype a = text.indexOf(QLatin1Char('(')), b = text.indexOf(QLatin1Char(')'));
    if (a >= 0 && b > a + 1) {
        bool ok = false;
        const qlonglong n = text.mid(a + 1, b - a - 1).toLongLong(&ok);
        if (ok) {
            // Only the low byte is kept, so "(300)" gives 44.
            m_genre = uint8_t(n & 0xFF);
            m_otherGenreName = text.size() - (b + 1) >= 2 ? text.mid(b + 1) : GenreName(m_genre);
            return;
        }
    }
    m_otherGenreName = text;
}

QString cMP3ID3v2::Frame(int32_t index) const {
    const Store& s = store();
    if (index < 1 || index > s.ids.size()) throw AppError::of(ErrorNumbers::SubscriptOutOfRange, errorSource());
    return s.ids[index - 1];
}

int32_t cMP3ID3v2::FrameCount() const { return int32_t(store().ids.size()); }

int32_t cMP3ID3v2::TagsInFrame(const QString& id) const { return store().counts.value(id, 0); }

QString cMP3ID3v2::FrameValue(const QString& id, int32_t n) const { return store().values.value(frameKey(id, n)).text; }

void cMP3ID3v2::AddTag(const QString& id, const QString& value) {
    Store& s = store();
    int32_t n = 1;
    if (s.counts.contains(id))
        n = s.counts[id] + 1;
    else
        s.ids.append(id);
    s.counts[id] = n;
    // Without raw bytes the value is encoded from its text when the tag is built.
    s.values[frameKey(id, n)] = Value{value, std::nullopt};
}

void cMP3ID3v2::RemoveFrame(const QString& id) {
    Store& s = store();
    if (!s.ids.contains(id)) throw AppError::of(ErrorNumbers::InvalidCall, errorSource());
    s.ids.removeAll(id);
    s.counts.remove(id);
    // Stops at the first number that is missing, so the numbers of an id must run from 1 without
    // gaps; RemoveTag keeps them so.
    for (int32_t n = 1; s.values.remove(frameKey(id, n)); ++n) {
    }
}

void cMP3ID3v2::RemoveTag(const QString& id, int32_t index) {
    Store& s = store();
    if (!s.values.contains(frameKey(id, index))) throw AppError::of(ErrorNumbers::InvalidCall, errorSource());
    const int32_t count = s.counts.value(id, 0);
    // Later values move down one place to close the gap. Removing 2 of 3 copies value 3 to number
    // 2, then drops number 3 and leaves a count of 2.
    for (int32_t n = index; n < count; ++n) s.values[frameKey(id, n)] = s.values.value(frameKey(id, n + 1));
    s.values.remove(frameKey(id, count));
    if (count <= 1) {
        s.ids.removeAll(id);
        s.counts.remove(id);
    } else {
        s.counts[id] = count - 1;
    }
}

void cMP3ID3v2::replaceFrame(const QString& id, const QString& value) {
    // RemoveFrame throws for an id that is not there, hence the test. The replaced id goes to the
    // end of ids and so is written last.
    if (store().ids.contains(id)) RemoveFrame(id);
    AddTag(id, value);
}

void cMP3ID3v2::setFrame(const char* id, QString& member, const QString& value) {
    // Called for its check alone: without a store it throws before the member has changed.
    store();
    member = value;
    replaceFrame(QString::fromLatin1(id), value);
}

void cMP3ID3v2::Genre(uint8_t v) {
    store();
    m_genre = v;
    // TCON holds both number and name, so setting one writes the other again with its present
    // value.
    replaceFrame(QStringLiteral("TCON"), QLatin1Char('(') + QString::number(v) + QLatin1Char(')') + m_otherGenreName);
}

void cMP3ID3v2::OtherGenreName(const QString& v) {
    store();
    m_otherGenreName = v;
    replaceFrame(QStringLiteral("TCON"), QLatin1Char('(') + QString::number(m_genre) + QLatin1Char(')') + v);
}

QByteArray cMP3ID3v2::buildTag() const {
    const Store& s = store();
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag.append(4, '\0');  // the size, filled in by Update
    for (const QString& id : s.ids) {
        const int32_t count = s.counts.value(id, 0);
        if (id.contains(QLatin1String("ID3")) || count <= 0) continue;
        // A frame id takes four bytes in the file; a longer id is cut to its first four, a shorter
        // one stops the write.
        if (id.size() < 4) throw AppError::of(ErrorNumbers::InvalidCall, errorSource());
        const QByteArray frameId = id.left(4).toLatin1();
        for (int32_t n = 1; n <= count; ++n) {
            const Value v = s.values.value(frameKey(id, n));
            const QByteArray data = v.raw ? *v.raw : Id3Text::encodeFrame(frameId, v.text);
            tag += frameId;
            // Version 2.3 sizes are plain big-endian, unlike the size in the tag header.
            for (int shift = 24; shift >= 0; shift -= 8) tag += char((uint32_t(data.size()) >> shift) & 0xFF);
            tag.append(2, '\0');
            tag += data;
        }
    }
    // These zeros end the frame walk in readFrames. They matter when Update writes over a longer
    // tag, because remains of old frames may follow them.
    tag.append(4, '\0');
    return tag;
}

void cMP3ID3v2::Update() {
    QByteArray tag = buildTag();  // a store that cannot be written fails before the file is touched
    const qint64 length = tag.size();
    FileRewrite out(m_file, errorSource());
    const qint64 oldSize = out.oldSize();
    // Rounds up to the next multiple of 2048, always above length: 100 gives 2048 and 2048 gives
    // 4096. The size field leaves out the ten header bytes, hence n + 10 where the zeros are
    // counted.
    auto paddedSize = [&] { return (length / 2048 + 1) * 2048; };
    // Only a tag at the very start is replaced; "ID3" further in may be audio and stays.
    const QByteArray head = out.readOld(0, 10);
    // Size bytes with the top bit set cannot belong to a real tag header, so such a file is
    // treated as having no tag.
    const bool tagAtStart = head.size() == 10 && head.startsWith("ID3") && uint8_t(head[3]) >= 2 &&
                            uint8_t(head[3]) <= 4 && ((head[6] | head[7] | head[8] | head[9]) & 0x80) == 0;
    if (tagAtStart) {
        // A version 2.4 tag may end in a ten-byte footer, which its size field does not count. The
        // new tag has none, so those bytes are replaced too.
        const qint64 footer = (uint8_t(head[3]) == 4 && (head[5] & 0x10)) ? 10 : 0;
        // The limit keeps the copy lengths below from going negative when the old header claims
        // more than the file holds.
        const qint64 oldTotal = std::min<qint64>(oldSize, synchSafe4(head, 6) + 10 + footer);
        const qint64 room = oldTotal - 10;
        // With an old tag of 2058 bytes, room is 2048. A new one of 2000 keeps 2048 in its size
        // field, and the audio stays at its offset.
        if (length < room) {
            // The new tag fits: written over the old one, whose remaining bytes stay as padding.
            tag.replace(6, 4, synchSafeBytes(uint32_t(room)));
            out.write(tag);
            out.copy(length, oldSize - length);
        } else {
            const qint64 n = paddedSize();
            tag.replace(6, 4, synchSafeBytes(uint32_t(n)));
            out.write(tag);
            out.writeZeros(n + 10 - length);
            // The old tag is left out as a whole, and the audio moves back behind the larger one.
            out.copy(oldTotal, oldSize - oldTotal);
        }
    } else {
        const qint64 n = paddedSize();
        tag.replace(6, 4, synchSafeBytes(uint32_t(n)));
        out.write(tag);
        out.writeZeros(n + 10 - length);
        out.copy(0, oldSize);
    }
    out.commit();
}
