/*
 * Reads the 128-byte ID3v1 tag at the end of a file and writes it back there. MP3File resets the
 * values and refills them when a tag is found; the setters change them in memory, and Update
 * encodes them and rewrites the file through FileRewrite. MP3File must come before Update, which
 * takes its path from it.
 */
#include "files/formats/cMP3ID3v1.h"
#include "core/AppError.h"
#include "files/formats/FileRewrite.h"
#include "files/formats/FileSource.h"
#include "files/formats/Id3Genres.h"
#include "files/formats/Id3Text.h"

namespace {
constexpr int kNotAnMp3 = int(0x80041001u);

QByteArray spacePadded(const QString& text, int width) {
    QByteArray b = Id3Text::encodeField(text, width);
    return b + QByteArray(width - b.size(), ' ');
}
}  // namespace

cMP3ID3v1::cMP3ID3v1() : cObject(QStringLiteral("cMP3ID3v1")) {}

QString cMP3ID3v1::errorSource() { return QStringLiteral("kavrix4.cMP3ID3v1"); }

QString cMP3ID3v1::GenreName(uint8_t genre) { return Id3Genres::tagName(genre); }

void cMP3ID3v1::MP3File(const QString& path) {
    m_file = path;
    m_hasTag = false;
    m_title.clear();
    m_artist.clear();
    m_album.clear();
    m_year.clear();
    m_comment.clear();
    m_genre = 255;
    m_track = 0;
    FileSource src;
    if (const int err = src.open(path)) throw AppError::fromErrno(err, errorSource());
    if (src.size() <= 128) return;
    const QByteArray tag = src.read(src.size() - 128, 128);
    if (tag.size() != 128 || !tag.startsWith("TAG")) return;
    m_hasTag = true;
    const QByteArrayView t(tag);
    m_title = Id3Text::decodeField(t.sliced(3, 30));
    m_artist = Id3Text::decodeField(t.sliced(33, 30));
    m_album = Id3Text::decodeField(t.sliced(63, 30));
    m_year = Id3Text::decodeField(t.sliced(93, 4));
    // The comment ends at byte 124, leaving byte 125 for the zero that Update writes and 126 for
    // the track.
    m_comment = Id3Text::decodeField(t.sliced(97, 28));
    m_track = uint8_t(tag[126]);  // always the track form, whatever byte 125 holds
    m_genre = uint8_t(tag[127]);
}

void cMP3ID3v1::Update() {
    FileRewrite out(m_file, errorSource());
    const qint64 length = out.oldSize();
    if (length == 0)
        throw AppError(kNotAnMp3, m_file + QStringLiteral(" is not a valid MP3 file."), errorSource());
    if (length <= 128) return;
    // The file is asked again, since m_hasTag dates from the last MP3File.
    const bool tagged = out.readOld(length - 128, 3) == "TAG";
    QByteArray tag("TAG");
    tag += spacePadded(m_title, 30);
    tag += spacePadded(m_artist, 30);
    tag += spacePadded(m_album, 30);
    tag += spacePadded(m_year, 4);
    tag += spacePadded(m_comment, 28);
    tag += char(0);
    tag += char(m_track);
    tag += char(m_genre);
    // Of 5000 tagged bytes, 4872 are copied and the result is 5000 again; untagged, all are copied
    // and the file grows to 5128.
    out.copy(0, tagged ? length - 128 : length);
    out.write(tag);
    out.commit();
}
