#pragma once
#include "core/cObject.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class FileSource;

// The ID3v2 tag of one MP3 file: its frames as seventeen text properties and a frame store
// (ids in first-seen order, a count per id, values under "id:n"), and Update, which writes the
// store back as a version 2.3 tag at the front of the file. Errors carry "kavrix4.cMP3ID3v2".
class cMP3ID3v2 : public cObject {
public:
    cMP3ID3v2();

    // Each setter stores its value and replaces every value of its frame by that one.
    const QString& Album() const { return m_album; }
    void Album(const QString& v) { setFrame("TALB", m_album, v); }
    const QString& Artist() const { return m_artist; }
    void Artist(const QString& v) { setFrame("TPE1", m_artist, v); }
    const QString& ArtistURL() const { return m_artistURL; }
    void ArtistURL(const QString& v) { setFrame("WOAR", m_artistURL, v); }
    const QString& AudioURL() const { return m_audioURL; }
    void AudioURL(const QString& v) { setFrame("WOAF", m_audioURL, v); }
    const QString& BuyURL() const { return m_buyURL; }
    void BuyURL(const QString& v) { setFrame("WCOM", m_buyURL, v); }
    const QString& Comment() const { return m_comment; }
    void Comment(const QString& v) { setFrame("COMM", m_comment, v); }
    const QString& Composer() const { return m_composer; }
    void Composer(const QString& v) { setFrame("TCOM", m_composer, v); }
    const QString& Copyright() const { return m_copyright; }
    void Copyright(const QString& v) { setFrame("TCOP", m_copyright, v); }
    const QString& EncodedBy() const { return m_encodedBy; }
    void EncodedBy(const QString& v) { setFrame("TENC", m_encodedBy, v); }
    const QString& LinkTo() const { return m_linkTo; }
    void LinkTo(const QString& v) { setFrame("WXXX", m_linkTo, v); }
    const QString& Lyrics() const { return m_lyrics; }
    void Lyrics(const QString& v) { setFrame("USLT", m_lyrics, v); }
    const QString& OriginalArtist() const { return m_originalArtist; }
    void OriginalArtist(const QString& v) { setFrame("TOPE", m_originalArtist, v); }
    const QString& PlayCounter() const { return m_playCounter; }
    void PlayCounter(const QString& v) { setFrame("PCNT", m_playCounter, v); }
    const QString& Title() const { return m_title; }
    void Title(const QString& v) { setFrame("TIT2", m_title, v); }
    const QString& Track() const { return m_track; }
    void Track(const QString& v) { setFrame("TRCK", m_track, v); }
    const QString& Year() const { return m_year; }
    void Year(const QString& v) { setFrame("TYER", m_year, v); }
    const QString& OtherGenreName() const { return m_otherGenreName; }
    void OtherGenreName(const QString& v);
    uint8_t Genre() const { return m_genre; }
    void Genre(uint8_t v);

    QString Frame(int32_t index) const;
    int32_t FrameCount() const;
    static QString GenreName(uint8_t genre);
    bool HasID3v2Tag() const { return m_tagPosition > 0; }
    int32_t headerSize() const { return m_headerSize; }
    uint8_t ID3v2TagVersion() const { return m_version; }
    uint8_t TagVersion() const { return m_version; }
    const QString& MP3File() const { return m_file; }
    void MP3File(const QString& path);
    int32_t TagsInFrame(const QString& id) const;
    // The value stored under "id:n" (n from 1); empty when none.
    QString FrameValue(const QString& id, int32_t n) const;

    void AddTag(const QString& id, const QString& value);
    void RemoveFrame(const QString& id);
    void RemoveTag(const QString& id, int32_t index);
    void clearClass() override;
    void Update();

    // The same reading over bytes in memory (the fuzz run and the dump tool).
    void readBytes(const QByteArray& bytes);
    static QString errorSource();

private:
    struct Value {
        QString text;
        std::optional<QByteArray> raw;  // a frame read from the file that is not text, written back as it was
    };
    struct Store {
        QStringList ids;
        QHash<QString, int32_t> counts;
        QHash<QString, Value> values;
    };

    void resetProperties();
    void read(FileSource& src);
    qint64 findTag(FileSource& src) const;
    void readFrames(FileSource& src, qint64 versionAt);
    void storeFrame(const QString& id, const QString& text, std::optional<QByteArray> raw);
    void assignProperty(const QString& id, const QString& text);
    void genreText(const QString& text);
    void setFrame(const char* id, QString& member, const QString& value);
    void replaceFrame(const QString& id, const QString& value);
    Store& store();
    const Store& store() const;
    QByteArray buildTag() const;

    QString m_file;
    qint64 m_tagPosition = 0;
    uint8_t m_version = 0;
    int32_t m_headerSize = 0;
    QString m_title, m_artist, m_album, m_year, m_comment, m_track, m_playCounter, m_encodedBy, m_otherGenreName,
        m_linkTo, m_originalArtist, m_composer, m_copyright, m_audioURL, m_buyURL, m_artistURL, m_lyrics;
    uint8_t m_genre = 255;
    std::optional<Store> m_store;
};
