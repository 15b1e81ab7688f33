// The font readers on sfnt builder files and on the system's DejaVu fonts (read only): names
// with the locale rule, styles, whether the system knows the font, a sample font registered for
// this process and withdrawn again, and the labelled rows of the font file information.
#include "core/AppState.h"
#include "files/formats/CFontPreview.h"
#include "files/formats/cFont.h"
#include "platform/DialogService.h"
#include "support/SfntBuilder.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QFontDatabase>
#include <QFont>
#include <QFontInfo>
#include <QObject>
#include <gtest/gtest.h>

namespace {
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kDejaVuBoldOblique = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf");

// DejaVu Sans under a family name of the same length that no system has.
QByteArray uniqueDejaVu(const QString& family) {
    QFile f(kDejaVu);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // The new name must have the length of the old one, since the tables of a font are found by
    // stored offsets and a longer or shorter name would shift whatever follows. The name is
    // replaced twice because the file holds it both as single bytes and as big-endian UTF-16.
    bytes.replace("DejaVu Sans", family.toLatin1());
    bytes.replace(SfntBuilder::utf16be(QStringLiteral("DejaVu Sans")), SfntBuilder::utf16be(family));
    return bytes;
}

std::unique_ptr<CFontPreview> preview(const QString& path, uint32_t locale = 0x0409) {
    auto p = std::make_unique<CFontPreview>();
    // The locale has to be set before FontFile, which reads the names and picks the family by it.
    p->systemLocale(locale);
    p->FontFile(path);
    return p;
}
}  // namespace

TEST(FontPreview, NamesStylesAndTheLocaleRule) {
    SfntBuilder fam;
    // Bit 0 is italic and bit 5 is bold, so 0x0021 sets both.
    fam.fsSelection = 0x0021;
    fam.names = {SfntBuilder::ms(1, "English", 0x0409), SfntBuilder::ms(1, "Deutsch", 0x0407),
                 {1, 0, 0, 2, "MacSub"}, SfntBuilder::ms(2, "Sub", 0x0409),
                 {3, 1, 0x0409, 4, "Bytes"},  // first byte not 0: single bytes, even on platform 3
                 {3, 1, 0x0409, 0, QByteArray("\x00\x41\x00\x42\x00", 5)}, {3, 1, 0x0409, 7, QByteArray()},
                 {1, 0, 0, 6, "OnlyMac"}};
    SfntBuilder wrongMagic = fam;
    // One more than the magic number the head table must hold, 0x5F0F3CF5.
    wrongMagic.magic = 0x5F0F3CF6;
    SfntBuilder noOs2 = fam;
    noOs2.os2 = false;
    TestDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        uint32_t locale;
        bool valid;
        QString family, sub, full, copyright, postscript;
        bool bold, italic;
    };
    // With 0x0409 the family stays "English" although "Deutsch" comes later, because an exact
    // locale match beats the order. With 0x0411 neither record matches and the later one is kept.
    // The short file's 20 bytes are the 12-byte sfnt header and half of the first 16-byte table
    // record, so no table can be reached.
    const Case cases[] = {
        {"system locale 0x0407 wins whatever the order", fam.build(), 0x0407, true, "Deutsch", "Sub", "Bytes", "AB",
         "OnlyMac", true, true},
        {"locale 0x0409", fam.build(), 0x0409, true, "English", "Sub", "Bytes", "AB", "OnlyMac", true, true},
        {"another locale: the last Microsoft record", fam.build(), 0x0411, true, "Deutsch", "Sub", "Bytes", "AB",
         "OnlyMac", true, true},
        {"another magic: nothing read", wrongMagic.build(), 0x0409, false, "", "", "", "", "", false, false},
        {"no OS/2: no styles", noOs2.build(), 0x0409, true, "English", "Sub", "Bytes", "AB", "OnlyMac", false, false},
        {"a short file", fam.build().left(20), 0x0409, false, "", "", "", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = preview(dir.file("f.ttf", c.bytes), c.locale);
        EXPECT_EQ(p->ValidTrueTypeFile(), c.valid);
        EXPECT_EQ(p->FamilyName(), c.family);
        EXPECT_EQ(p->SubFamilyName(), c.sub);
        EXPECT_EQ(p->fullName(), c.full);
        EXPECT_EQ(p->Copyright(), c.copyright);
        EXPECT_EQ(p->PostscriptName(), c.postscript);
        EXPECT_EQ(p->Trademark(), "");
        EXPECT_EQ(p->Bold(), c.bold);
        EXPECT_EQ(p->Italic(), c.italic);
        EXPECT_FALSE(p->Underlined());
        EXPECT_FALSE(p->StrikeOut());
        // The builder's file has names but is no font that Qt can load, so even the valid cases
        // have no face to draw a sample with.
        EXPECT_FALSE(p->Installed());
        EXPECT_EQ(p->FaceName(), "");
    }
    EXPECT_EQ(CFontPreview::lcidOf(QLocale(QLocale::German, QLocale::Germany)), 0x0407u);
    EXPECT_EQ(CFontPreview::lcidOf(QLocale(QLocale::English, QLocale::UnitedStates)), 0x0409u);
    // The C locale names no country and counts as US English.
    EXPECT_EQ(CFontPreview::lcidOf(QLocale::c()), 0x0409u);
    EXPECT_EQ(CFontPreview::lcidOf(QLocale(QLocale::Japanese, QLocale::Japan)), 0x0411u);
    // Bits count from 0, so 15 is the top bit of a 16-bit word. Bit 16 lies outside it and is
    // answered with false even when the whole word is set.
    EXPECT_TRUE(CFontPreview::IsStyleBitSet(0x8000, 15));
    EXPECT_FALSE(CFontPreview::IsStyleBitSet(0xFFFF, 16));
}

TEST(FontPreview, InstalledDejaVu) {
    const auto p = preview(kDejaVu);
    EXPECT_TRUE(p->ValidTrueTypeFile());
    EXPECT_EQ(p->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(p->SubFamilyName(), "Book");
    EXPECT_EQ(p->fullName(), "DejaVu Sans");
    EXPECT_EQ(p->PostscriptName(), "DejaVuSans");
    EXPECT_TRUE(p->Installed());
    EXPECT_EQ(p->FaceName(), "DejaVu Sans");
    EXPECT_FALSE(p->Bold());
    EXPECT_FALSE(CFontPreview::drawsAs(QStringLiteral("dejavu sans")));  // a name differing only in case is no match
    p->clearClass();  // installed: nothing to withdraw
    EXPECT_EQ(p->FaceName(), "DejaVu Sans");

    const auto bold = preview(kDejaVuBoldOblique);
    EXPECT_TRUE(bold->Bold());
    EXPECT_TRUE(bold->Italic());
    EXPECT_EQ(bold->SubFamilyName(), "Bold Oblique");
    // A folder or a missing file changes nothing.
    bold->FontFile(QStringLiteral("/usr/share/fonts"));
    bold->FontFile(QStringLiteral("/nonexistent/x.ttf"));
    // The path is still the last one that could be read, and the face stays because this font
    // belongs to the system and was not added by the reader.
    EXPECT_EQ(bold->FontFile(), kDejaVuBoldOblique);
    EXPECT_EQ(bold->FaceName(), "DejaVu Sans");
}

TEST(FontPreview, UnknownFontIsRegisteredForTheSampleAndWithdrawn) {
    TestDir dir;
    const QString family = QStringLiteral("KavrixZeta1");  // as long as "DejaVu Sans"
    const QString path = dir.file("zeta.ttf", uniqueDejaVu(family));
    // The name must be unknown beforehand, or the checks below could not tell the reader's
    // registration from a font of the system.
    ASSERT_FALSE(CFontPreview::drawsAs(family));
    const auto p = preview(path);
    // Installed tells whether the system had the font before the reader added it, so it stays
    // false while drawsAs is true.
    EXPECT_FALSE(p->Installed());
    EXPECT_EQ(p->FamilyName(), family);
    EXPECT_EQ(p->FaceName(), family);
    EXPECT_TRUE(CFontPreview::drawsAs(family));
    p->clearClass();
    EXPECT_EQ(p->FaceName(), "");
    // The valid flag and the face name are reset together with the registration.
    EXPECT_FALSE(p->ValidTrueTypeFile());
    EXPECT_EQ(p->FamilyName(), family);  // the names stay
    EXPECT_FALSE(CFontPreview::drawsAs(family));
    EXPECT_FALSE(QFontDatabase::families().contains(family));

    // A missing path given to a reader that had added its font withdraws it and changes nothing else.
    const auto q = preview(path);
    ASSERT_EQ(q->FaceName(), family);
    q->FontFile(dir.path("missing.ttf"));
    EXPECT_EQ(q->FaceName(), "");
    EXPECT_EQ(q->FontFile(), path);
    EXPECT_FALSE(CFontPreview::drawsAs(family));
}

TEST(FontInfo, RowsOfUsEnglishMicrosoftNames) {
    TestEnv::Workspace ws;
    TestDir dir;
    SfntBuilder b;
    // Twelve records give eight rows: the German family, the Mac record, the "?hidden" text of id
    // 3 and the empty version are left out. An id without a label of its own, such as 300, is
    // listed as "Unknown".
    b.names = {SfntBuilder::ms(0, "(c) Maker"), SfntBuilder::ms(1, "Fam"), SfntBuilder::ms(1, "Familie", 0x0407),
               {1, 0, 0, 4, "Mac"}, SfntBuilder::ms(2, "Sub"), SfntBuilder::ms(3, "?hidden"),
               SfntBuilder::ms(4, "Fam Bold"), SfntBuilder::ms(5, "Version 1.0"), SfntBuilder::ms(6, "Fam-Bold"),
               SfntBuilder::ms(7, "Fam(tm)"), SfntBuilder::ms(300, "Odd"), {3, 1, 0x0409, 5, QByteArray()}};
    cFont font;
    font.LoadFontInfo(dir.file("f.ttf", b.build()));
    EXPECT_EQ(font.FontName(), "Fam");  // Qt cannot load it: the family of the name table
    ASSERT_EQ(font.rowsOfInfo(), 8);
    // The toolbox trim keeps the tab that ends each label.
    const QStringList expected = {"Copyright: \t  (c) Maker",     "Font Family: \t  Fam",
                                  "Font sub-family: \t  Sub",     "Full Font Name: \t  Fam Bold",
                                  "Version: \t  Version 1.0",     "Postscript name: \t  Fam-Bold",
                                  "Trademark: \t  Fam(tm)",        "Unknown: \t  Odd",
                                  ""};
    // pointer(i) chooses the row that fontText returns. The loop goes one step past the last row,
    // index 8, which must read as empty.
    for (int i = 0; i <= 8; ++i) {
        font.pointer(i);
        EXPECT_EQ(font.fontText(), expected[i]) << i;
    }
    EXPECT_FALSE(QFile::exists(ws.path() + "/~TEMP.FOT"));

    // The same object is loaded again from a file without a name table, so rows left from the
    // first load would show here.
    b.name = false;
    font.LoadFontInfo(dir.file("none.ttf", b.build()));
    EXPECT_EQ(font.rowsOfInfo(), 0);
    font.pointer(0);
    EXPECT_EQ(font.fontText(), "");

    cFont dejavu;
    dejavu.LoadFontInfo(kDejaVu);
    EXPECT_EQ(dejavu.FontName(), "DejaVu Sans");
    dejavu.pointer(1);
    EXPECT_EQ(dejavu.fontText(), "Font Family: \t  DejaVu Sans");
}

TEST(FontInfo, MissingFileAndTooManyRowsGoToTheErrorBox) {
    TestEnv::Workspace ws;
    TestDir dir;
    // The answer is set up before the call that raises the box; it is matched by a part of the
    // box's text and names the button to press.
    TestEnv::answer(" - File not found.  It may have been deleted.", "Ignore");
    cFont font;
    font.LoadFontInfo(dir.path("gone.ttf"));
    // value(0) gives an empty string when no box came up, so the check below fails instead of
    // reading past the end.
    const QString box = DialogService::instance().history().value(0);
    EXPECT_TRUE(box.contains("Err=99982 Desc=" + dir.path("gone.ttf") + " - File not found.  It may have been deleted."))
        << box.toStdString();
    // Nothing was listed, so 100 is the highest index of rows 0 to 100 here and no count of filled
    // rows; the full listing below reports 101.
    EXPECT_EQ(font.rowsOfInfo(), 100);  // the 101 empty rows

    SfntBuilder many;
    // F0 to F100 fill rows 0 to 100, and F101 is the first name without room.
    for (int i = 0; i < 110; ++i) many.names.append(SfntBuilder::ms(1, QStringLiteral("F%1").arg(i)));
    // Retry raises the error again (the rows have no more room); Ignore ends the listing there,
    // with no box for each further row.
    TestEnv::answer("Err=9 ", "Retry");
    TestEnv::answer("Err=9 ", "Retry");
    TestEnv::answer("Err=9 ", "Ignore");
    font.LoadFontInfo(dir.file("many.ttf", many.build()));
    // One box for the missing file and three for F101: two retries and the Ignore. F102 to F109
    // add none.
    EXPECT_EQ(DialogService::instance().history().size(), 4);
    EXPECT_EQ(font.rowsOfInfo(), 101);
    font.pointer(100);
    EXPECT_EQ(font.fontText(), "Font Family: \t  F100");
}

TEST(FontInfo, SampleFontProbesAndNames) {
    TestEnv::Workspace ws;
    // The sample box as the font window gives it: a control with a font and a text.
    QObject box;
    // Setting a name that QObject does not declare creates a dynamic property, which is enough to
    // stand in for the control.
    box.setProperty("font", QFont());
    box.setProperty("text", QString());
    // The lambdas read the property afresh, so a check sees what the latest Set_Font wrote.
    const auto boxFont = [&box] { return box.property("font").value<QFont>(); };
    const auto boxText = [&box] { return box.property("text").toString(); };
    cFont font;
    // Set_Font writes through this pointer later, so the box must outlive the reader; it is
    // declared first and destroyed last.
    font.textBoxControl(&box);
    font.LoadFontInfo(kDejaVuBoldOblique);
    font.Set_Font();
    EXPECT_EQ(boxFont().family(), "DejaVu Sans");
    EXPECT_EQ(boxFont().pointSize(), 16);
    // The expected weight is taken from the face name in use, so the check holds whether or not
    // that name contains the word.
    EXPECT_EQ(boxFont().bold(), font.FontName().toUpper().contains("BOLD"));
    EXPECT_TRUE(boxText().startsWith("1234567890 Aa Bb"));

    TestDir dir;
    SfntBuilder b;
    // The family is still unknown once "Bold" is stripped, so Set_Font falls back to 12 points and
    // an explanation in place of the sample text.
    b.names = {SfntBuilder::ms(1, "NoSuchFaceAnywhere"), SfntBuilder::ms(4, "NoSuchFaceAnywhere Bold")};
    font.LoadFontInfo(dir.file("f.ttf", b.build()));
    font.Set_Font();
    EXPECT_EQ(boxFont().pointSize(), 12);
    // Only the start and end of the message are fixed; what stands between them is not compared.
    EXPECT_TRUE(boxText().startsWith("This font cannot be accurately displayed by this program. "));
    EXPECT_TRUE(boxText().endsWith(" has been substituted.  Open it in the desktop's font viewer to view this font."));

    // Style words are removed as whole words: "DemiBold" goes, but "ExtraBold" stays and its
    // "Bold" is not cut out of it.
    const std::pair<const char*, const char*> strips[] = {{"Arial Bold Italic", "Arial"},
                                                          {"Verdana ExtraBold Italic", "Verdana ExtraBold"},
                                                          {"Times DemiBold Regular", "Times"},
                                                          {"Sans Oblique", "Sans"}};
    for (const auto& [name, stripped] : strips) EXPECT_EQ(font.StripFont(name), stripped) << name;
    // The bytes 01 90 read as little-endian give 0x9001; swapped they are 0x0190, which is 400. In
    // the same way 00 01 F4 80 become 0x0001F480, which is 128128.
    EXPECT_EQ(cFont::SwapInteger(int16_t(0x9001)), 400);  // stored bytes 01 90
    EXPECT_EQ(cFont::SwapLong(int32_t(0x80F40100u)), 128128);  // stored bytes 00 01 F4 80
    // Bytes are swapped in pairs, and the third one has no partner and stays where it is.
    QByteArray pairs("\x01\x02\x03", 3);
    cFont::SwapArray(pairs);
    EXPECT_EQ(pairs, QByteArray("\x02\x01\x03", 3));
}

// The sample's style follows the face name: italic where it holds "Italic", bold where it holds
// "Bold"; "Oblique" makes no italic. Each face here is drawn as the family left
// once the style words are stripped.
TEST(FontInfo, SampleStyleFollowsTheFaceName) {
    TestEnv::Workspace ws;
    TestDir dir;
    QObject box;
    box.setProperty("font", QFont());
    box.setProperty("text", QString());
    // QFontInfo gives the family really used for drawing, so a substitute shows up here and the
    // test is skipped.
    const QString family = QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family();
    if (family != QLatin1String("DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
    const struct {
        const char* name;
        bool italic, bold;
    } cases[] = {{"DejaVu Sans Italic", true, false},   {"DejaVu Sans Bold Italic", true, true},
                 {"DejaVu Sans Oblique", false, false},
                 {"DejaVu Sans Bold", false, true},     {"DejaVu Sans Regular", false, false}};
    // The box is shared by the cases and keeps its font between them. "Bold Italic" leaves both
    // styles on and "Oblique" follows it, so Set_Font must also switch styles off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SfntBuilder b;
        b.names = {SfntBuilder::ms(1, QString::fromLatin1(c.name))};
        cFont font;
        font.textBoxControl(&box);
        font.LoadFontInfo(dir.file("style.ttf", b.build()));
        // The style is taken from this name, so the checks below mean nothing if another one was
        // loaded.
        ASSERT_EQ(font.FontName(), QLatin1String(c.name));
        font.Set_Font();
        const QFont shown = box.property("font").value<QFont>();
        EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(shown.italic(), c.italic);
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(shown.pointSize(), 16);
    }
}

TEST(FontPreview, FifoIsNeverOpened) {
    TestDir dir;
    // Opening a pipe for reading waits for a writer, and there is none here. The name ends in .ttf
    // like that of a font, so the kind of file has to be checked before it is opened.
    const auto p = preview(dir.fifo("pipe.ttf"));  // a reader that opened it would block here
    EXPECT_FALSE(p->ValidTrueTypeFile());
    EXPECT_EQ(p->FaceName(), "");
    EXPECT_FALSE(p->Installed());
}
