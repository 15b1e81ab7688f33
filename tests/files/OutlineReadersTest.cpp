// The XML and INI outlines as rows, with their bounds against hostile files.
#include "files/formats/IniOutline.h"
#include "files/formats/XmlOutline.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace OutlineReadersTestParts {
// "level|tag|value|g" per row (g: a grey value cell).
QStringList xmlRows(const QByteArray& xml) {
    QStringList out;
    for (const XmlOutline::Row& r : XmlOutline::parse(xml).rows)
        out << QString::number(r.level) + QLatin1Char('|') + r.tag + QLatin1Char('|') + r.value + (r.leaf ? QStringLiteral("|g") : QString());
    return out;
}
QStringList iniRows(const QByteArray& ini) {
    TestDir dir;
    QStringList out;
    for (const IniOutline::Row& r : IniOutline::read(dir.file("x.ini", ini)).rows)
        out << (r.section ? QStringLiteral("[") + r.name : r.name + QLatin1Char('=') + r.value);
    return out;
}
}  // namespace OutlineReadersTestParts
using namespace OutlineReadersTestParts;

TEST(XmlOutline, RowsOfElements) {
    struct Case {
        const char* xml;
        QStringList rows;
    };
    const Case cases[] = {
        {R"(<a x="1" y="2"/>)", {R"(0|a|x="1"; y="2"|g)"}},
        {R"(<a x="1">text</a>)", {"0|a|text|g"}},
        {R"(<a x="1"><b/></a>)", {"0|a|", "1|b||g"}},
        {"<a>  </a>", {"0|a||g"}},
        {"<r><!-- c --><a>1</a><b><!-- d --></b></r>", {"0|r|", "1|a|1|g", "1|b|"}},
        // A leaf's value is all its text; its element children get no rows.
        {"<a>one<b>two</b></a>", {"0|a|onetwo|g"}},
        // Text after element children: a row without a tag.
        {"<a><b>1</b>tail</a>", {"0|a|", "1|b|1|g", "1||tail|g"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(xmlRows(c.xml), c.rows);
    }
}

TEST(XmlOutline, HostileDocumentsAreBounded) {
    TestDir dir;
    // Billion laughs and one big entity used often: refused before parsing.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><l>&l9;</l>";
    const QByteArray quadratic = "<!DOCTYPE q [<!ENTITY a \"" + QByteArray(50000, 'a') + "\">]><q>" +
                                 QByteArray("&a;").repeated(100) + "</q>";
    for (const QByteArray& bomb : {laughs, quadratic}) {
        const XmlOutline out = XmlOutline::parse(bomb);
        EXPECT_EQ(out.outcome, XmlOutline::Outcome::Refused);
        EXPECT_EQ(out.note, XmlOutline::Note::Entities);
    }
    // An external entity naming a file is never read.
    const QString marker = dir.file("marker.txt", "SECRET");
    const QByteArray external = "<!DOCTYPE e [<!ENTITY ext SYSTEM \"file://" + marker.toUtf8() + "\">]><e>a&ext;b</e>";
    const XmlOutline ext = XmlOutline::parse(external);
    for (const XmlOutline::Row& r : ext.rows) EXPECT_FALSE(r.value.contains(QStringLiteral("SECRET")));
    // 40,000 levels: the rows to the bound are kept, with the note of the syntax box.
    const QByteArray deep = QByteArray("<d>").repeated(40000) + QByteArray("</d>").repeated(40000);
    const XmlOutline d = XmlOutline::parse(deep);
    EXPECT_EQ(d.note, XmlOutline::Note::TooDeep);
    EXPECT_EQ(d.rows.size(), XmlOutline::kMaxDepth - 1);
    // Not XML at all, a missing file and a file over 32 MiB are refused.
    EXPECT_EQ(XmlOutline::parse("<a><b></a>").outcome, XmlOutline::Outcome::Refused);
    EXPECT_EQ(XmlOutline::read(dir.path("none.xml")).note, XmlOutline::Note::Unreadable);
    const QString big = dir.file("big.xml", QByteArray());
    ASSERT_EQ(::truncate(big.toLocal8Bit().constData(), XmlOutline::kMaxBytes + 1), 0);
    EXPECT_EQ(XmlOutline::read(big).note, XmlOutline::Note::TooLarge);
}

TEST(IniOutline, LinesAsTheyStand) {
    EXPECT_EQ(iniRows("a=1\n[Options]\n[Options\n[]\nkey=value=more\n=value\nkey=\n; comment\n\n; note=1\n [x]\n [y]=2\r\nlast=z"),
              QStringList({"a=1", "[Options", "[Option", "[", "key=value=more", "=value", "key=", "; note=1", " [y]=2", "last=z"}));
    // UTF-16 with its BOM.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("[S]\r\nk=\u00E9\r\n")) utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    EXPECT_EQ(iniRows(utf16), QStringList({"[S", "k=\u00E9"}));
}

// A 2 GiB line "k=" followed by NULs: read in pieces, its cell cut to the bound.
TEST(IniOutline, HugeLineIsCutNotHeld) {
    TestDir dir;
    const QString path = dir.file("huge.ini", "[s]\nk=");
    ASSERT_EQ(::truncate(path.toLocal8Bit().constData(), 2LL << 30), 0);
    const IniOutline out = IniOutline::read(path);
    ASSERT_EQ(out.rows.size(), 2);
    EXPECT_EQ(out.rows[1].name, QStringLiteral("k"));
    EXPECT_EQ(out.rows[1].value.size(), IniOutline::kMaxCell);
}
