#include "platform/PathText.h"
#include <QFile>
#include <gtest/gtest.h>

TEST(PathText, EveryNameRoundTripsAndDistinctNamesStayDistinct) {
    const QByteArray names[] = {
        QByteArray("plain.txt"),
        QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"),  // é, €, an emoji
        QByteArray("latin1 caf\xe9"),
        QByteArray("a\xff" "b"),
        QByteArray("a\xfe" "b"),
        QByteArray("a\xef\xbf\xbd" "b"),  // the real U+FFFD, which Qt makes of both above
        QByteArray("trunc\xe2\x82"),
        QByteArray("overlong \xc0\xaf"),
        QByteArray("surrogate \xed\xa0\x80"),
        QByteArray("line\nbreak\ttab"),
        QByteArray("\x80\x81\xbf"),
    };
    QStringList texts;
    for (const QByteArray& n : names) {
        SCOPED_TRACE(n.toHex().toStdString());
        const QString t = PathText::decode(n);
        EXPECT_EQ(PathText::encode(t), n);
        texts << t;
    }
    // Qt's own conversion merges the three; ours keeps them apart.
    EXPECT_EQ(QFile::decodeName(names[3]), QFile::decodeName(names[5]));
    EXPECT_NE(texts[3], texts[4]);
    EXPECT_NE(texts[3], texts[5]);
}

TEST(PathText, ValidUtf8ReadsAsQtReadsItAndOnlyRawBytesAreMarked) {
    const QByteArray good("caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x98\x80");
    EXPECT_EQ(PathText::decode(good), QString::fromUtf8(good));
    EXPECT_EQ(PathText::encode(QString::fromUtf8(good)), good);
    QByteArray joined("/raw\xff/");
    PathText::appendEncoded(joined, PathText::decode(good + "\xfe"));
    EXPECT_EQ(joined, "/raw\xff/" + good + "\xfe");
    EXPECT_FALSE(PathText::hasRawBytes(PathText::decode(good)));
    EXPECT_TRUE(PathText::hasRawBytes(PathText::decode(QByteArray("x\xff"))));
    // A stray surrogate that no decode made has no byte: it is written as U+FFFD.
    const QChar stray[] = {QChar(u'a'), QChar(char16_t(0xD800)), QChar(u'b')};
    EXPECT_EQ(PathText::encode(QStringView(stray, 3)), QByteArray("a\xef\xbf\xbd" "b"));
}

// A name as one line of a display: whatever would break the line or stand there unseen shows as
// its UTF-8 bytes in "%XX"; everything else, raw bytes included, as it is.
TEST(PathText, ShownOnOneLine) {
    const struct {
        QString name;
        const char* shown;
    } cases[] = {
        {QStringLiteral("line1\nline2.txt"), "line1%0Aline2.txt"},
        {QStringLiteral("cr\rtab\t.txt"), "cr%0Dtab%09.txt"},
        {QStringLiteral("del\x7f" "bell\a"), "del%7Fbell%07"},
        {QStringLiteral("next\u0085line"), "next%C2%85line"},
        {QStringLiteral("para\u2028graph\u2029end"), "para%E2%80%A8graph%E2%80%A9end"},
        {QStringLiteral("100% caf\u00e9 \u20ac.txt"), "100% caf\u00e9 \u20ac.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathText::shown(c.name), QString::fromUtf8(c.shown)) << c.shown;
    const QString raw = PathText::decode(QByteArray("raw\xff.bin"));
    EXPECT_EQ(PathText::shown(raw), raw);
    // In pieces the stand-ins stand apart from a name's own "%0A", so a display can draw them apart.
    QStringList pieces;
    for (const PathText::ShownPiece& p : PathText::shownPieces(QStringLiteral("a\nb%0A\r\u2028")))
        pieces << (p.standIn ? QLatin1Char('[') + p.text + QLatin1Char(']') : p.text);
    EXPECT_EQ(pieces, (QStringList{"a", "[%0A]", "b%0A", "[%0D]", "[%E2%80%A8]"}));
    EXPECT_TRUE(PathText::hasStandIns(QStringLiteral("x\ty")));
    EXPECT_FALSE(PathText::hasStandIns(QStringLiteral("x%09y")));
}
