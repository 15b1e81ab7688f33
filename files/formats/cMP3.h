#pragma once
#include "core/cObject.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

class FileSource;

// One MP3 file's facts: its ID3v1 tag (kept as a record that can be edited and written back),
// where an ID3v2 tag lies, the first valid MPEG audio frame header and a Xing header after it.
// Setting fileName reads the file at once; the rewrites (WriteTag, RemoveTag, RemovePreHeader)
// go through a save file beside the file, so a failure leaves it as it was.
class cMP3 : public cObject {
public:
    // The audio bytes: from the first frame header to the end, less an ID3v1 tag.
    struct Range {
        qint64 offset = 0;
        qint64 length = 0;
    };

    cMP3();
    ~cMP3() override;

    QString Album() const { return field(kAlbum); }
    void Album(const QString& v) { setField(kAlbum, v); }
    QString Artist() const { return field(kArtist); }
    void Artist(const QString& v) { setField(kArtist, v); }
    int32_t BitRate() const { return m_bitRate; }
    const QString& ChannelMode() const { return m_channelMode; }
    QString Comment() const { return field(kComment); }
    void Comment(const QString& v) { setField(kComment, v); }
    bool Copyrighted() const { return m_copyrighted; }
    const QString& Emphasis() const { return m_emphasis; }
    const QString& fileName() const { return m_fileName; }
    void fileName(const QString& path);
    qint64 fileSize() const { return m_fileSize; }
    QString FormattedTime() const;
    int32_t FrameLength() const { return m_frameLength; }
    int32_t Frequency() const { return m_frequency; }
    int32_t GenreCount() const;
    uint8_t GenreID() const { return m_genre; }
    void GenreID(uint8_t v) { m_genre = v; }
    QString GenreString() const;
    qint64 HeaderOffset() const { return m_headerOffset; }
    bool ID3Present() const { return m_id3Present; }
    qint64 ID3v2Offset() const { return m_id3v2Offset; }
    bool ID3v2Present() const { return m_id3v2Present; }
    qint64 ID3v2Size() const { return m_id3v2Size; }
    bool isVBR() const { return m_isVBR; }
    int32_t Layers() const { return m_layers; }
    float MPEGVer() const { return m_mpegVer; }
    qint64 NumFrames() const { return m_numFrames; }
    bool Original() const { return m_original; }
    uint8_t Padding() const { return m_padding; }
    bool PrivateBit() const { return m_privateBit; }
    bool Protected() const { return m_protected; }
    qint64 SongLength() const { return m_songLength; }
    QString Title() const { return field(kTitle); }
    void Title(const QString& v) { setField(kTitle, v); }
    uint8_t TrackNum() const { return m_track; }
    void TrackNum(uint8_t v);
    bool ValidMP3() const { return m_validMP3; }
    QString Year() const { return field(kYear); }
    void Year(const QString& v);

    qint64 AudioSize() const { return m_audioSize; }
    Range audioRange() const { return {m_headerOffset, m_audioSize}; }

    uint8_t IDFromGenreString(const QString& name) const;
    bool WriteTag(bool keepTimes);
    bool RemoveTag(bool keepTimes);
    bool RemovePreHeader(bool keepTimes);

    // The same reading over bytes in memory (the fuzz run and the dump tool); fileName stays empty.
    void readBytes(const QByteArray& bytes);
    // `seconds` as the length text: "04:05", "1:02:03".
    static QString lengthText(qint64 seconds);

private:
    enum Field { kTitle, kArtist, kAlbum, kYear, kComment, kFieldCount };
    QString field(Field f) const;
    void setField(Field f, const QString& v);
    void reset(bool keepName);
    void clearRecord();
    void read(FileSource& src);
    bool validHeader(const uint8_t* b, qint64 offset);
    void readXing(FileSource& src);
    QString errorSource() const;

    QString m_fileName;
    qint64 m_fileSize = 0;
    bool m_id3Present = false;
    QByteArray m_fields[kFieldCount];
    uint8_t m_genre = 0;
    uint8_t m_track = 0;
    bool m_trackPresent = false;
    bool m_id3v2Present = false;
    qint64 m_id3v2Offset = 0;
    qint64 m_id3v2Size = 0;
    qint64 m_headerOffset = 0;
    float m_mpegVer = 0;
    int32_t m_layers = 0;
    bool m_protected = false;
    bool m_privateBit = false;
    int32_t m_bitRate = 0;
    int32_t m_frequency = 0;
    uint8_t m_padding = 0;
    QString m_channelMode;
    bool m_copyrighted = false;
    bool m_original = false;
    QString m_emphasis;
    int32_t m_frameLength = 0;
    int32_t m_samplesPerFrame = 0;
    qint64 m_audioSize = 0;
    qint64 m_numFrames = 0;
    qint64 m_songLength = 0;
    bool m_isVBR = false;
    bool m_validMP3 = false;
};
