#pragma once
#include "core/cObject.h"
#include <QString>
#include <cstdint>

// The ID3v1 tag at the end of one MP3 file: read at each MP3File let, written back by Update.
// Errors carry the source "kavrix4.cMP3ID3v1".
class cMP3ID3v1 : public cObject {
public:
    cMP3ID3v1();

    const QString& Album() const { return m_album; }
    void Album(const QString& v) { m_album = v; }
    const QString& Artist() const { return m_artist; }
    void Artist(const QString& v) { m_artist = v; }
    const QString& Comment() const { return m_comment; }
    void Comment(const QString& v) { m_comment = v; }
    uint8_t Genre() const { return m_genre; }
    void Genre(uint8_t v) { m_genre = v; }
    static QString GenreName(uint8_t genre);
    bool HasID3v1Tag() const { return m_hasTag; }
    const QString& MP3File() const { return m_file; }
    void MP3File(const QString& path);
    const QString& Title() const { return m_title; }
    void Title(const QString& v) { m_title = v; }
    uint8_t Track() const { return m_track; }
    void Track(uint8_t v) { m_track = v; }
    const QString& Year() const { return m_year; }
    void Year(const QString& v) { m_year = v; }

    void clearClass() override {}
    // Writes the stored values as the file's tag (a new one after the last byte when it has none).
    void Update();

    static QString errorSource();

private:
    QString m_file, m_title, m_artist, m_album, m_year, m_comment;
    uint8_t m_genre = 255;
    uint8_t m_track = 0;
    bool m_hasTag = false;
};
