// The metafile listing over records the tests lay out: header facts, names, sizes and words,
// and the walk's ends (terminator, end of the file, claimed sizes past it).
#include "files/formats/FileSource.h"
#include "files/formats/WmfRecords.h"
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

namespace WmfRecordsTestParts {

void putU16(QByteArray& b, uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void putU32(QByteArray& b, uint32_t v) {
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}

QByteArray wmfHeader(uint16_t version = 0x0300, uint32_t sizeWords = 100, uint32_t maxRecord = 14, bool placeable = false) {
    QByteArray b;
    if (placeable) {
        putU32(b, 0x9AC6CDD7);
        b.append(QByteArray(18, '\0'));
    }
    putU16(b, 1);          // mtType
    putU16(b, 9);          // mtHeaderSize
    putU16(b, version);
    putU32(b, sizeWords);
    putU16(b, 0);          // mtNoObjects
    putU32(b, maxRecord);
    putU16(b, 0);          // mtNoParameters
    return b;
}

QByteArray wmfRecord(uint32_t size, uint16_t function, const QList<int16_t>& words = {}) {
    QByteArray b;
    putU32(b, size);
    putU16(b, function);
    for (int16_t w : words) putU16(b, uint16_t(w));
    return b;
}

const QByteArray kEnd = wmfRecord(3, 0);

QStringList listed(const QByteArray& bytes) {
    FileSource src;
    src.setBytes(bytes);
    QStringList out;
    for (const WmfRecords::Row& r : WmfRecords::list(src)) out << r.label + QLatin1Char('=') + r.value;
    return out;
}

}  // namespace WmfRecordsTestParts
using namespace WmfRecordsTestParts;

TEST(WmfRecords, HeaderFacts) {
    const QString heading = QStringLiteral("WMF Metafile Coding: =") + QString(20, QLatin1Char('='));
    struct Case {
        QByteArray header;
        QStringList rows;
    };
    const Case cases[] = {
        {wmfHeader(0x0300, 100, 14, false),
         {heading, "Placeable: =No", "DIB Support: =Yes", "File Size: =200 bytes", "Bigest Record: =28 bytes", "Header Size: =18 bytes"}},
        {wmfHeader(0x0100, 0x80000000u, 0xFFFFFFFFu, true),
         {heading, "Placeable: =Yes", "DIB Support: =No", "File Size: =4294967296 bytes", "Bigest Record: =8589934590 bytes",
          "Header Size: =18 bytes"}},
    };
    for (const Case& c : cases) {
        const QStringList rows = listed(c.header + kEnd);
        EXPECT_EQ(rows.mid(0, 6), c.rows);
        EXPECT_EQ(rows.mid(6), (QStringList{"**** TERMINATING BLOCK ****=6 bytes: Arguements: ", "Total instructions: =1"}));
    }
}

TEST(WmfRecords, RecordRows) {
    QList<int16_t> eleven(11, 7);
    QList<int16_t> many(5000);
    for (int i = 0; i < many.size(); ++i) many[i] = int16_t(i);
    struct Case {
        const char* what;
        QByteArray records;
        QStringList rows;  // the record rows and the count
    };
    const Case cases[] = {
        {"save and window extent", wmfRecord(3, 0x001E) + wmfRecord(5, 0x020C, {600, 800}) + kEnd,
         {"META_SAVEDC=6 bytes: Arguements: ", "META_SETWINDOWEXT=10 bytes: Arguements: 800,600",
          "**** TERMINATING BLOCK ****=6 bytes: Arguements: ", "Total instructions: =3"}},
        {"bit block and negative words", wmfRecord(14, 0x0922, eleven) + wmfRecord(5, 0x0214, {-1, 32767}) + kEnd,
         {"META_BITBLT=28 bytes: Arguements: (22 bytes)", "META_MOVETO=10 bytes: Arguements: 32767,-1",
          "**** TERMINATING BLOCK ****=6 bytes: Arguements: ", "Total instructions: =3"}},
        {"unknown function", wmfRecord(4, 0x0777, {5}) + kEnd,
         {"unknown=8 bytes: Arguements: 5", "**** TERMINATING BLOCK ****=6 bytes: Arguements: ", "Total instructions: =2"}},
        // No terminator: the walk ends with the file, no record made up after it.
        {"no terminator", wmfRecord(3, 0x001E) + wmfRecord(3, 0x0035),
         {"META_SAVEDC=6 bytes: Arguements: ", "META_REALIZEPALETTE=6 bytes: Arguements: ", "Total instructions: =2"}},
        // Words past the end: the missing ones are 0, listed first, and the walk stops there.
        {"words past the end", wmfRecord(3, 0x001E) + wmfRecord(8, 0x0325, {1, 2}),
         {"META_SAVEDC=6 bytes: Arguements: ", "META_POLYLINE=16 bytes: Arguements: 0,0,0,2,1", "Total instructions: =2"}},
        // Size and function 0: listed, counted, and the walk goes on to the terminator or the end.
        {"size 0 then records", wmfRecord(0, 0) + wmfRecord(3, 0x001E) + kEnd,
         {"unknown=0 bytes: Arguements: ", "META_SAVEDC=6 bytes: Arguements: ", "**** TERMINATING BLOCK ****=6 bytes: Arguements: ",
          "Total instructions: =3"}},
        {"zeros to the end", QByteArray(12, '\0'),
         {"unknown=0 bytes: Arguements: ", "unknown=0 bytes: Arguements: ", "Total instructions: =2"}},
        // A size near 2^31 words: the bytes are told in 64 bits; of the missing words as many are
        // listed as the whole file holds (13 here), after an ellipsis for the rest.
        {"huge size", wmfRecord(0x40000000, 0x0324, {9}),
         {"META_POLYGON=2147483648 bytes: Arguements: \u2026," + QString(QStringLiteral("0,")).repeated(13) + "9",
          "Total instructions: =1"}},
        // A record start cut by the end: its missing bytes are 0 too.
        {"cut record start", wmfRecord(3, 0x001E) + QByteArray("\x05\x00", 2),
         {"META_SAVEDC=6 bytes: Arguements: ", "unknown=10 bytes: Arguements: 0,0", "Total instructions: =2"}},
    };
    for (const Case& c : cases) {
        const QStringList rows = listed(wmfHeader() + c.records);
        EXPECT_EQ(rows.mid(6), c.rows) << c.what;
    }
    // 5,000 words: every one listed, from the last one back.
    const QStringList rows = listed(wmfHeader() + wmfRecord(5003, 0x0538, many) + kEnd);
    ASSERT_EQ(rows.size(), 9);
    QStringList words;
    for (int i = 4999; i >= 0; --i) words << QString::number(i);
    EXPECT_EQ(rows[6], QStringLiteral("META_POLYPOLYGON=10006 bytes: Arguements: ") + words.join(QLatin1Char(',')));

    // A row lists 8,192 words at most, from the last one back, then an ellipsis: a record of
    // 9,000 words, and one that claims all but the whole 32-bit size over 20,000 words of file
    // (its zeros alone fill the row).
    QList<int16_t> longer(9000);
    for (int i = 0; i < longer.size(); ++i) longer[i] = int16_t(i);
    QStringList last;
    for (int i = 8999; i > 8999 - 8192; --i) last << QString::number(i);
    const QStringList cut = listed(wmfHeader() + wmfRecord(9003, 0x0538, longer) + kEnd);
    ASSERT_EQ(cut.size(), 9);
    EXPECT_EQ(cut[6], QStringLiteral("META_POLYPOLYGON=18006 bytes: Arguements: ") + last.join(QLatin1Char(',')) + ",\u2026");
    const QStringList claimed = listed(wmfHeader() + wmfRecord(0xFFFFFFFFu, 0x0324, QList<int16_t>(20000, 7)));
    ASSERT_EQ(claimed.size(), 8);
    EXPECT_EQ(claimed[6], QStringLiteral("META_POLYGON=8589934590 bytes: Arguements: \u2026,") +
                              QString(QStringLiteral("0,")).repeated(8192) + "\u2026");
}

TEST(WmfRecords, RecordNames) {
    const struct { int32_t function; const char* name; } cases[] = {
        {0x001E, "META_SAVEDC"}, {0x00F8, "META_CREATEBRUSH"}, {0x062F, "META_DRAWTEXT"}, {0x06FE, "META_CREATEBITMAP"},
        {0x0F43, "META_STRETCHDIB"}, {0x0000, ""}, {0x0149, ""}, {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WmfRecords::wmfRecordName(c.function), QString::fromLatin1(c.name)) << c.function;
    // Every name of the format, in the order of the record numbers.
    const QStringList expected = {
        "META_SAVEDC", "META_REALIZEPALETTE", "META_SETPALENTRIES", "META_CREATEPALETTE", "META_CREATEBRUSH",
        "META_SETBKMODE", "META_SETMAPMODE", "META_SETROP2", "META_SETRELABS", "META_SETPOLYFILLMODE",
        "META_SETSTRETCHBLTMODE", "META_SETTEXTCHAREXTRA", "META_RESTOREDC", "META_INVERTREGION", "META_PAINTREGION",
        "META_SELECTCLIPREGION", "META_SELECTOBJECT", "META_SETTEXTALIGN", "META_RESIZEPALETTE",
        "META_DIBCREATEPATTERNBRUSH", "META_DELETEOBJECT", "META_CREATEPATTERNBRUSH", "META_SETBKCOLOR",
        "META_SETTEXTCOLOR", "META_SETTEXTJUSTIFICATION", "META_SETWINDOWORG", "META_SETWINDOWEXT",
        "META_SETVIEWPORTORG", "META_SETVIEWPORTEXT", "META_OFFSETWINDOWORG", "META_OFFSETVIEWPORTORG",
        "META_LINETO", "META_MOVETO", "META_OFFSETCLIPRGN", "META_FILLREGION", "META_SETMAPPERFLAGS",
        "META_SELECTPALETTE", "META_CREATEPENINDIRECT", "META_CREATEFONTINDIRECT", "META_CREATEBRUSHINDIRECT",
        "META_CREATEBITMAPINDIRECT", "META_POLYGON", "META_POLYLINE", "META_SCALEWINDOWEXT", "META_SCALEVIEWPORTEXT",
        "META_EXCLUDECLIPRECT", "META_INTERSECTCLIPRECT", "META_ELLIPSE", "META_FLOODFILL", "META_RECTANGLE",
        "META_SETPIXEL", "META_FRAMEREGION", "META_ANIMATEPALETTE", "META_TEXTOUT", "META_POLYPOLYGON",
        "META_ROUNDRECT", "META_PATBLT", "META_ESCAPE", "META_DRAWTEXT", "META_CREATEBITMAP", "META_CREATEREGION",
        "META_ARC", "META_PIE", "META_CHORD", "META_BITBLT", "META_DIBBITBLT", "META_EXTTEXTOUT", "META_STRETCHBLT",
        "META_DIBSTRETCHBLT", "META_SETDIBTODEV", "META_STRETCHDIB"};
    QStringList named;
    for (int32_t f = 0; f < 0x10000; ++f)
        if (const QString name = WmfRecords::wmfRecordName(f); !name.isEmpty()) named << name;
    EXPECT_EQ(named, expected);
}

// Damaged metafiles: every listing stays bounded, whatever the bytes claim.
TEST(WmfRecords, DamagedInputStaysBounded) {
    const QByteArray seed = wmfHeader(0x0300, 100, 14, true) + wmfRecord(5, 0x020C, {600, 800}) +
                            wmfRecord(14, 0x0922, QList<int16_t>(11, 1)) + wmfRecord(4, 0x0777, {5}) + kEnd;
    std::mt19937 rng(20261214);
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = seed;
        const int steps = 1 + int(rng() % 4);
        for (int s = 0; s < steps && !b.isEmpty(); ++s) {
            const qsizetype at = qsizetype(rng() % uint32_t(b.size()));
            switch (rng() % 4) {
            case 0: b[at] = char(b[at] ^ char(1 << (rng() % 8))); break;
            case 1: b[at] = "\x00\xFF\x7F\x80"[rng() % 4]; break;
            case 2: b.truncate(at); break;
            default: b.insert(at, b.mid(at, 6).repeated(int(rng() % 50))); break;
            }
        }
        FileSource src;
        src.setBytes(b);
        const QList<WmfRecords::Row> rows = WmfRecords::list(src);
        // The header rows, one row per 6 bytes at most, and the count; no row lists more words
        // than twice the file holds (its own and as many zeros), each at most "-32768,".
        ASSERT_LE(rows.size(), 7 + b.size() / 6 + 1);
        for (const WmfRecords::Row& r : rows) ASSERT_LE(r.value.size(), 40 + 2 + 9 * (b.size() / 2));
    }
}

// Every record is listed and counted, however many the file holds; a walk ends early when the
// rows are no longer wanted.
TEST(WmfRecords, EveryRecordToTheEnd) {
    QByteArray saves = wmfHeader();
    for (int i = 0; i < 150000; ++i) saves += wmfRecord(3, 0x001E);
    FileSource src;
    src.setBytes(saves + kEnd);
    const QList<WmfRecords::Row> rows = WmfRecords::list(src);
    ASSERT_EQ(rows.size(), 6 + 150001 + 1);
    EXPECT_EQ(rows[6 + 149999].label, QStringLiteral("META_SAVEDC"));
    EXPECT_EQ(rows[6 + 150000].label, QStringLiteral("**** TERMINATING BLOCK ****"));
    EXPECT_EQ(rows.last().label + rows.last().value, QStringLiteral("Total instructions: 150,001"));
    int handed = 0;
    WmfRecords::walk(src, [&](const WmfRecords::Row&) { return ++handed < 9; });
    EXPECT_EQ(handed, 9);
}
