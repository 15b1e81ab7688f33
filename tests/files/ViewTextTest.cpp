// What the text viewer shows of a file: plain text as it stands, within its bounds, and rich
// text through our RTF reader.
#include "files/formats/RtfDocument.h"
#include "files/formats/ViewText.h"
#include "support/TestDir.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ViewText, PlainTextAsItStands) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString shown;
    };
    // Bytes that contain NUL are given with their length, since a plain literal would end at the
    // first one. "a\xFF" and "b" are separate literals because the hex escape would otherwise take
    // the b as another digit.
    const Case cases[] = {
        {"markup stays literal", "<b>x</b>", QStringLiteral("<b>x</b>")},
        {"UTF-8", "caf\xC3\xA9", QStringLiteral("caf\u00E9")},
        {"UTF-8 BOM", "\xEF\xBB\xBFok", QStringLiteral("ok")},
        {"UTF-16LE BOM", QByteArray("\xFF\xFEh\0i\0", 6), QStringLiteral("hi")},
        {"UTF-16BE BOM", QByteArray("\xFE\xFF\0h\0i", 6), QStringLiteral("hi")},
        {"invalid bytes", "a\xFF" "b", QStringLiteral("a\uFFFDb")},
        {"controls but TAB CR LF FF", QByteArray("a\0b\x01\t\r\n\f\x1B", 9), QStringLiteral("a\uFFFDb\uFFFD\t\r\n\f\uFFFD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ViewText::plainText(c.bytes), c.shown);
    }
    // A line runs to 16,384 characters and goes on on the next.
    const QString broken = ViewText::plainText(QByteArray(40000, 'x'));
    // 40,000 characters break into 16,384, 16,384 and the remaining 7,232.
    const QStringList lines = broken.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 16384);
    EXPECT_EQ(lines[2].size(), 40000 - 2 * 16384);
}

TEST(ViewText, FilesWithinTheirBounds) {
    TestDir dir;
    const QString small = dir.file("s.txt", "hello");
    ViewText v = ViewText::load(small);
    EXPECT_EQ(v.outcome, ViewText::Outcome::Shown);
    EXPECT_EQ(v.bytes, QByteArray("hello"));
    EXPECT_TRUE(v.truncationNote().isEmpty());

    const QString big = dir.file("big.txt", QByteArray());
    // Extends the empty file to 20 MiB without writing any content, so the test stays quick; only
    // the first 8 MiB may be loaded.
    ASSERT_EQ(::truncate(big.toLocal8Bit().constData(), 20LL << 20), 0);
    v = ViewText::load(big);
    EXPECT_EQ(v.outcome, ViewText::Outcome::Truncated);
    EXPECT_EQ(v.bytes.size(), 8 * 1024 * 1024);
    EXPECT_EQ(v.truncationNote(), QStringLiteral("   [first 8,388,608 of 20,971,520 bytes shown]"));

    // A FIFO would hang the window: it is refused, not opened.
    const QString fifo = dir.path("p");
    // Opening a FIFO for reading blocks until a writer comes, and none ever does here, so this
    // test would hang if load opened it.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(ViewText::load(fifo).outcome, ViewText::Outcome::Refused);
    EXPECT_EQ(ViewText::load(dir.path("none")).outcome, ViewText::Outcome::Refused);
    EXPECT_TRUE(ViewText::load(dir.file("r.rtf", "{\\rtf1 x}")).rtf);
}

namespace ViewTextTestParts {
// A stretch of text in one character format, with the alignment of the paragraph it stands in.
struct RtfRun {
    QString text;
    QTextCharFormat format;
    Qt::Alignment align;
};
// Reads the RTF into a document and walks its blocks and their fragments. Neighbouring text of
// equal format is one fragment, and an empty paragraph has none and so adds no run.
QList<RtfRun> runsOf(const QByteArray& rtf) {
    QTextDocument doc;
    RtfDocument::read(rtf, doc);
    QList<RtfRun> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat(), b.blockFormat().alignment()});
    return runs;
}
QString plainOf(const QByteArray& rtf) {
    QTextDocument doc;
    RtfDocument::read(rtf, doc);
    return doc.toPlainText();
}
}  // namespace ViewTextTestParts
using namespace ViewTextTestParts;

TEST(RtfDocument, FormatsTablesAndText) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\b bold\\b0  {\\i\\f1\\fs40\\cf1 red}\\par"
        "\\pard\\qr caf\\'e9 \\uc1\\u8364?x\\par}";
    const QList<RtfRun> runs = runsOf(rtf);
    ASSERT_GE(runs.size(), 4);
    EXPECT_EQ(runs[0].text, QStringLiteral("bold"));
    EXPECT_EQ(runs[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(runs[0].align, Qt::AlignHCenter);
    // Index 2, because the blank between "bold" and "red" is a run of its own: the first space
    // after \b0 ends the control word, the second is text. \fs counts half points, so 40 gives 20,
    // and \cf1 is red because the table's entry 0 is the empty one before the first semicolon.
    const RtfRun& red = runs[2];
    EXPECT_EQ(red.text, QStringLiteral("red"));
    EXPECT_TRUE(red.format.fontItalic());
    EXPECT_EQ(red.format.fontPointSize(), 20.0);
    EXPECT_EQ(red.format.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(red.format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(runs.last().align, Qt::AlignRight);
    EXPECT_EQ(plainOf(rtf), QStringLiteral("bold red\ncaf\u00E9 \u20ACx\n"));
}

TEST(RtfDocument, HostileAndBrokenInput) {
    struct Case {
        const char* what;
        QByteArray rtf;
        QString shown;
    };
    // In the \bin4 case the four braces are data and must not close groups: the b still belongs to
    // the skipped group, the next brace ends it, and only a and c remain. The huge count reaches
    // past the end of the input, so nothing after it is shown.
    const Case cases[] = {
        {"a field shows its result, never its instruction",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} end}", QStringLiteral("link end")},
        {"pictures and objects are skipped", "{\\rtf1 a{\\pict\\pngblip 89504e47}{\\object{\\*\\objdata 01}}b}", QStringLiteral("ab")},
        {"truncated shows what was read", "{\\rtf1 {\\b half", QStringLiteral("half")},
        {"binary data skipped by its count", "{\\rtf1 a{\\*\\blip\\bin4 }}}}b}c}", QStringLiteral("ac")},
        {"a huge binary count ends the file", "{\\rtf1 a\\bin999999999999 rest", QStringLiteral("a")},
        {"destinations skipped", "{\\rtf1{\\info{\\title T}}{\\stylesheet{s}}x}", QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plainOf(c.rtf), c.shown);
    }
    // 2,000 nested groups: past 1,000 the text goes on plainly, and the closing braces do no harm.
    QByteArray deep = "{\\rtf1 ";
    // The groups past 1,000 still have to be counted when they close. If their braces closed the
    // outer groups instead, the document would end early and " after" would be lost.
    for (int i = 0; i < 2000; ++i) deep += "{\\b ";
    deep += "deep";
    for (int i = 0; i < 2000; ++i) deep += "}";
    deep += " after}";
    EXPECT_EQ(plainOf(deep), QStringLiteral("deep after"));
}
