#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Builds compound files (OLE2 structured storage, 512-byte sectors) for the document tests:
// streams in the root storage, those under 4,096 bytes in the mini stream; plus the property set,
// "\001CompObj" and minimal Word 97 streams that go into them.
struct CfbBuilder {
    struct Stream {
        QString name;
        QByteArray data;
    };
    QByteArray rootClsid;  // 16 bytes; empty: all zero
    QList<Stream> streams;
    bool loopDirectory = false;   // the directory's chain points back at itself
    bool loopFirstBigStream = false;  // the first stream of 4,096 bytes or more: its first sector points at itself

    QByteArray build() const;

    // One property of a set: its id, variant type and value bytes (after the type word).
    struct Prop {
        uint32_t id;
        uint16_t type;
        QByteArray raw;
        static Prop text(uint32_t id, const QByteArray& encoded);  // VT_LPSTR, NUL added
        static Prop wideText(uint32_t id, const QString& text);    // VT_LPWSTR
        static Prop i4(uint32_t id, int32_t value);
        static Prop i2(uint32_t id, int16_t value);
        static Prop boolean(uint32_t id, bool value);
        static Prop fileTime(uint32_t id, uint64_t ticks);
        static Prop clip(uint32_t id, int32_t format, const QByteArray& data);  // VT_CF, format after -1
    };
    // A property set stream with one section; `summary` picks the summary set's FMTID, else the
    // document summary's. A code page property (1) is written first when codePage is not 0.
    static QByteArray propertySet(bool summary, const QList<Prop>& props, int16_t codePage = 1252);
    static QByteArray compObj(const QByteArray& userType, const QByteArray& format, const QByteArray& progId);
    // "{00020906-0000-0000-C000-000000000046}" as the 16 stored bytes.
    static QByteArray clsid(const QString& text);
    // FILETIME ticks of a UTC time given in seconds since the Unix epoch.
    static uint64_t ticksOfUnix(qint64 seconds) { return uint64_t(seconds) * 10000000ull + 116444736000000000ull; }
};

// The streams of a minimal Word 97 document: "WordDocument" (FIB and text) and "1Table" (the
// piece table), the main story made of the pieces in order, each stored 8-bit (Windows-1252) or
// UTF-16.
struct DocBuilder {
    struct Piece {
        QString text;
        bool compressed = true;
    };
    QList<Piece> pieces;
    // The goal height and width (twips) of each 0x01 picture character, in order; each gets
    // character properties pointing at a picture descriptor in a "Data" stream.
    QList<std::pair<int16_t, int16_t>> pictures;
    bool encrypted = false;
    QString appName = QStringLiteral("Microsoft Office Word");
    QString title;

    // A compound file with the two streams, a summary set and "\001CompObj".
    QByteArray build() const;
};
