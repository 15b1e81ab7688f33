// The Office reader's rows in a real grid, its two questions and the thumbnail it shows, on
// documents the tests build (compound files, OOXML and ODF packages).
#include "core/DayCount.h"
#include "core/cStackTrace.h"
#include "core/Format.h"
#include "files/cOfficeDoc.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "support/CfbBuilder.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridReport.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
using Prop = CfbBuilder::Prop;

// Builds a tiny bitmap for the thumbnail test: a 40-byte BITMAPINFOHEADER giving width 2, height
// 2, one plane and 24 bits a pixel, then the pixels. A row of two pixels takes 6 bytes, padded to
// 8, so the two rows need the 16 bytes appended. The fields left at zero include the compression,
// which means plain uncompressed pixels.
QByteArray dib2x2() {
    QByteArray h(40, '\0');
    qToLittleEndian<uint32_t>(40, h.data());
    qToLittleEndian<int32_t>(2, h.data() + 4);
    qToLittleEndian<int32_t>(2, h.data() + 8);
    qToLittleEndian<uint16_t>(1, h.data() + 12);
    qToLittleEndian<uint16_t>(24, h.data() + 14);
    return h + QByteArray(16, '\x7F');
}

// Packs the property lists into a compound file with a Word class id at its root. The stream for
// `si` is written even when the list is empty; the one for `dsi` only when it holds something.
// With the default `progId` none is given to the CompObj stream, and the reader then has to derive
// the ProgID from the class id.
QByteArray compound(const QList<Prop>& si, const QList<Prop>& dsi = {}, const QByteArray& progId = QByteArray()) {
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    // The leading control character is a three-digit octal escape because such an escape ends
    // after three digits. A hexadecimal one would swallow the letters that follow when they are
    // hex digits, as the C of CompObj and the D of Document are.
    b.streams = {{QStringLiteral("\005SummaryInformation"), CfbBuilder::propertySet(true, si)},
                 {QStringLiteral("\001CompObj"), CfbBuilder::compObj("Microsoft Word 97-2003 Document", "MSWordDoc", progId)}};
    if (!dsi.isEmpty()) b.streams.append({QStringLiteral("\005DocumentSummaryInformation"), CfbBuilder::propertySet(false, dsi)});
    return b.build();
}

}  // namespace

// The fixture stays outside the unnamed namespace: its tests derive from it.
class OfficeDocFixture : public ::testing::Test {
protected:
    // Gives each row as "label|value", so that a test can compare whole rows as plain strings or
    // cut them at the first bar.
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < grid.Rows(); ++r) out.append(grid.TextMatrix(r, 0) + QLatin1Char('|') + grid.TextMatrix(r, 1));
        return out;
    }
    // The grid has to be handed over before each load. Tests that expect rows come through here;
    // calling doc.loadGrid directly shows what happens without that step.
    void load(const QString& path) {
        doc.passGrid(&report);
        doc.loadGrid(path);
    }
    // Two columns for label and value, and no rows, so a count of 0 later means that the reader
    // added nothing. The dialog history sits in a shared instance, and messages left by an earlier
    // test would otherwise fail TearDown.
    void SetUp() override {
        grid.Cols(2);
        grid.Rows(0);
        DialogService::instance().clearHistory();
    }
    // Makes silence a condition of each test in this fixture: a missing or damaged file that
    // raised a message would fail here even when the test's own checks pass.
    void TearDown() override { EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join('\n').toStdString(); }
    TestDir dir;
    // The order of these members matters: `report` refers to `grid` and `doc` is given the address
    // of `forms`, so both must be built before their users and destroyed after them.
    GridView grid;
    GridReport report{grid};
    // The forms collection, through which the reader finds the main window's thumbnail picture.
    FormsDirectory forms;
    cOfficeDoc doc{&forms};
};

TEST_F(OfficeDocFixture, RowsOfAnOtherwiseEmptyCompoundDocument) {
    // Id 15 occurs in both lists with different meanings: the word count in the first set, the
    // company in the second.
    const QString path = dir.file("a.doc", compound({Prop::text(18, "Microsoft Office Word"), Prop::i4(15, 1234567)},
                                                     {Prop::text(15, "Left\tRight")}));
    load(path);
    // A count that is not stored still gets its row, showing 0, while an absent title, author or
    // date gets no row. Comparing the whole list also proves that nothing else slipped in.
    const QStringList expected{
        "Document Name: |a.doc", "Application: |Microsoft Office Word", "Company: |Left\tRight",
        "WordCount: |1,234,567", "PageCount: |0", "ParagraphCount: |0", "LineCount: |0", "CharacterCount: |0",
        "CharacterCount (w/spaces): |0", "ByteCount: |0", "SlideCount: |0", "NoteCount: |0", "HiddenSlides: |0",
        "MultimediaClips: |0", "TotalEditingTime (mins): |0", "IsShared: |False",
        "CLSID: |{00020906-0000-0000-C000-000000000046}", "ProgID: |Word.Document.8", "OleFormat: |MSWordDoc",
        "OleType: |Microsoft Word 97-2003 Document"};
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(grid.CellAlignment(3, 1), 1);  // a count reads as a number: left-aligned
    EXPECT_EQ(grid.CellAlignment(0, 1), 0);
    EXPECT_EQ(grid.CellAlignment(2, 1), 0);
}

// Every property filled: each row under its own label, in the report's order.
TEST_F(OfficeDocFixture, EveryPropertyInItsRow) {
    // 1614834368 seconds are 2021-03-04 05:06:08 UTC, here turned into file-time ticks of 100
    // nanoseconds.
    const uint64_t saved = CfbBuilder::ticksOfUnix(1614834368);
    // The counts run from 2 to 12 without repeating, so two of them swapped between rows would
    // show. A day is 864000000000 ticks, which puts id 11 one day and id 12 two days before the
    // save. Id 10 uses the same ticks for a length of time, not a date.
    const QString path = dir.file(
        "all.doc",
        compound({Prop::text(2, "T"), Prop::text(3, "Su"), Prop::text(4, "Au"), Prop::text(5, "Kw"), Prop::text(6, "Co"),
                  Prop::text(7, "Normal.dot"), Prop::text(8, "La"), Prop::text(9, "7"),
                  Prop::fileTime(10, 90ull * 60 * 10000000), Prop::fileTime(11, saved - 864000000000ull),
                  Prop::fileTime(12, saved - 2 * 864000000000ull), Prop::fileTime(13, saved), Prop::i4(14, 2),
                  Prop::i4(15, 3), Prop::i4(16, 4), Prop::text(18, "App")},
                 {Prop::text(2, "Ca"), Prop::text(3, "Pf"), Prop::i4(4, 5), Prop::i4(5, 6), Prop::i4(6, 7), Prop::i4(7, 8),
                  Prop::i4(8, 9), Prop::i4(9, 10), Prop::i4(10, 11), Prop::text(14, "Ma"), Prop::text(15, "Cy"),
                  Prop::i4(17, 12), Prop::boolean(19, true), Prop::i4(23, 0x000B0000)}));
    load(path);
    const QStringList got = rows();
    QStringList labels;
    for (const QString& row : got) labels << row.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(labels, (QStringList{"Document Name: ", "Title: ", "Author: ", "Comments: ", "Application: ", "Version: ",
                                   "Subject: ", "Category: ", "Company: ", "Keywords: ", "Manager: ", "LastSaved by: ",
                                   "WordCount: ", "PageCount: ", "ParagraphCount: ", "LineCount: ", "CharacterCount: ",
                                   "CharacterCount (w/spaces): ", "ByteCount: ", "PresFormat: ", "SlideCount: ",
                                   "NoteCount: ", "HiddenSlides: ", "MultimediaClips: ", "DateCreated: ",
                                   "DateLastPrinted: ", "DateLastSaved: ", "TotalEditingTime (mins): ", "Template: ",
                                   "Revision: ", "IsShared: ", "CLSID: ", "ProgID: ", "OleFormat: ", "OleType: "}))
        << got.join(QLatin1Char('\n')).toStdString();
    // These follow the order of the labels for the first 24 rows, up to MultimediaClips. The empty
    // string at Version leaves that value uncompared. The rows after them start with the dates, so
    // the later ones are looked up by their text instead.
    const QStringList values = {"all.doc", "T", "Au", "Co", "App", "", "Su", "Ca", "Cy", "Kw", "Ma", "La", "3", "2", "7",
                                "6", "4", "12", "5", "Pf", "8", "9", "10", "11"};
    // Bounded by both lists, so that a report with rows missing fails on the labels above and does
    // not read past its end here.
    for (qsizetype i = 0; i < values.size() && i < got.size(); ++i)
        if (!values[i].isEmpty()) EXPECT_EQ(got[i].section(QLatin1Char('|'), 1), values[i]) << labels.value(i).toStdString();
    // 90 * 60 * 10000000 ticks come back as 90 whole minutes.
    EXPECT_TRUE(got.contains(QStringLiteral("TotalEditingTime (mins): |90")));
    EXPECT_TRUE(got.contains(QStringLiteral("Template: |Normal.dot")));
    EXPECT_TRUE(got.contains(QStringLiteral("Revision: |7")));
    EXPECT_TRUE(got.contains(QStringLiteral("IsShared: |True")));
}

// The application name decides whether a document gets rows at all: a title alone brings none.
TEST_F(OfficeDocFixture, NothingWithoutAnApplicationNameOrAGrid) {
    const QString noApp = dir.file("b.doc", compound({Prop::text(2, "Has a title")}));
    load(noApp);
    EXPECT_EQ(grid.Rows(), 0);
    load(dir.path("missing.doc"));
    EXPECT_EQ(grid.Rows(), 0);
    const QString plain = dir.file("c.doc", "plain text named like a document");
    load(plain);
    EXPECT_EQ(grid.Rows(), 0);
    // The grid is let go after each load: a second load without passGrid adds nothing.
    const QString good = dir.file("d.doc", compound({Prop::text(18, "App")}));
    load(good);
    const int after = grid.Rows();
    EXPECT_GT(after, 0);
    doc.loadGrid(good);
    EXPECT_EQ(grid.Rows(), after);
    // A damaged compound file ends quietly.
    CfbBuilder damaged;
    damaged.loopDirectory = true;
    // The rows of d.doc are still in the grid; without this the 0 below could not speak for the
    // damaged file.
    grid.Rows(0);
    load(dir.file("e.doc", damaged.build()));
    EXPECT_EQ(grid.Rows(), 0);
}

TEST_F(OfficeDocFixture, HeadingAndDateRows) {
    // The title starts with twenty equals signs, which makes the reader treat it as a heading and
    // set both of its cells in bold.
    const QString path = dir.file("f.doc", compound({Prop::text(18, "App"), Prop::text(2, QByteArray(20, '=') + " heading"),
                                                      Prop::fileTime(12, CfbBuilder::ticksOfUnix(1614834368))}));
    load(path);
    // Stops the test before it reads cells of rows that do not exist.
    ASSERT_GE(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Title: "));
    EXPECT_TRUE(grid.CellFontBold(1, 0));
    EXPECT_TRUE(grid.CellFontBold(1, 1));
    EXPECT_FALSE(grid.CellFontBold(0, 0));
    const double created = DayCount::fromDateTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));  // TZ=UTC
    EXPECT_TRUE(rows().contains(QStringLiteral("DateCreated: |") + Format::generalDate(created))) << rows().join(';').toStdString();
    EXPECT_FALSE(rows().join(';').contains(QLatin1String("DateLastPrinted")));  // an empty date gives no row
}

TEST_F(OfficeDocFixture, WordDocumentsByProgId) {
    const QByteArray app = "<Properties><Application>Microsoft Office Word</Application></Properties>";
    const QString docx = dir.path("w.docx");
    ASSERT_TRUE(ArchiveMaker::writeZip(docx, {{"docProps/app.xml", app}, {"word/document.xml", "<w:document/>"}}));
    const QString xlsx = dir.path("x.xlsx");
    ASSERT_TRUE(ArchiveMaker::writeZip(xlsx, {{"docProps/app.xml", "<Properties><Application>Excel</Application></Properties>"},
                                              {"xl/workbook.xml", "<workbook/>"}}));
    const QString odt = dir.path("o.odt");
    ASSERT_TRUE(ArchiveMaker::writeZip(odt, {{"meta.xml", "<office:document-meta><office:meta><meta:generator>LO</meta:generator>"
                                                          "</office:meta></office:document-meta>"}}));
    struct Case {
        QString path;
        bool word;
    };
    // The compound files here hold no application name, yet the first two count as Word documents:
    // this question goes by the ProgID. "Word.Documen", one letter short, shows that a shorter
    // beginning is not enough.
    const Case cases[] = {
        {dir.file("table.doc", compound({})), true},  // no ProgID stored: the class id's
        {dir.file("stored.doc", compound({}, {}, "Word.Document.8")), true},
        {dir.file("lower.doc", compound({}, {}, "word.document.8")), false},  // letter case counts
        {dir.file("short.doc", compound({}, {}, "Word.Documen")), false},
        {docx, true},
        {xlsx, false},
        {odt, false},
        {dir.path("missing.doc"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(doc.isWordDoc(c.path), c.word) << c.path.toStdString();
    EXPECT_TRUE(doc.IsOfficeDoc(docx));
    // Same content as table.doc, which passes as a Word document above, but this question needs an
    // application name and the file has none.
    EXPECT_FALSE(doc.IsOfficeDoc(dir.file("noapp.doc", compound({}))));
}

TEST_F(OfficeDocFixture, ThumbnailIntoTheMainWindowsPicture) {
    QWidget main;
    main.setObjectName(QStringLiteral("frmMain"));
    // The reader is given no pointer to this box, so the two object names are what it can be found
    // by. The window owns the box and deletes it.
    auto* box = new PictureBox(&main);
    box->setObjectName(QStringLiteral("Qthumbnail"));
    // Hidden first, so that the check after the first thumbnail proves the reader showed it.
    // isHidden reads the box's own flag; isVisible would stay false because the window is never
    // shown.
    box->hide();
    // The second argument is the Windows clipboard format: 8 is a device-independent bitmap, which
    // the reader can show, and 3 a metafile picture, for which it answers False.
    const QString withDib = dir.file("dib.doc", compound({Prop::text(18, "App"), Prop::clip(17, 8, dib2x2())}));
    const QString withWmf = dir.file("wmf.doc", compound({Prop::text(18, "App"), Prop::clip(17, 3, "metafile bytes")}));
    EXPECT_TRUE(doc.hasThumbnail(withDib));
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->picture().size(), QSize(2, 2));
    EXPECT_FALSE(doc.hasThumbnail(withWmf));
    EXPECT_TRUE(box->picture().isNull());  // cleared, visibility left as it was
    EXPECT_FALSE(box->isHidden());
    // Fills the box again; otherwise it would already be empty and the missing file could not be
    // seen to clear it.
    EXPECT_TRUE(doc.hasThumbnail(withDib));
    EXPECT_FALSE(doc.hasThumbnail(dir.path("missing.doc")));
    EXPECT_TRUE(box->picture().isNull());
    // An ODF package's PNG thumbnail.
    QImage png(3, 5, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    {
        QBuffer b(&pngBytes);
        b.open(QIODevice::WriteOnly);
        png.save(&b, "PNG");
    }
    const QString odt = dir.path("t.odt");
    ASSERT_TRUE(ArchiveMaker::writeZip(odt, {{"meta.xml", "<x/>"}, {"Thumbnails/thumbnail.png", pngBytes}}));
    EXPECT_TRUE(doc.hasThumbnail(odt));
    EXPECT_EQ(box->picture().size(), QSize(3, 5));
}

// A damaged document: the thumbnail question only traces it; the other questions also dump the
// trace into the error log.
TEST_F(OfficeDocFixture, ADamagedDocumentIsDumpedToTheLogExceptByTheThumbnail) {
    TestEnv::Workspace ws;
    CfbBuilder damaged;
    damaged.loopDirectory = true;
    const QString path = dir.file("e.doc", damaged.build());
    // Taken before the question, so that only trace text written from here on is searched. The
    // position counts from 1 and the string from 0, hence the "from - 1" below.
    const int from = ws.trace().writePosition();
    // The thumbnail question has to come first: IsOfficeDoc writes the dump into the log, and the
    // check for its absence would then fail.
    EXPECT_FALSE(doc.hasThumbnail(path));
    EXPECT_TRUE(ws.trace().buffer().mid(from - 1).contains(QStringLiteral(">>UNHANDLED EXCEPTION:"))) << ws.trace().buffer().mid(from - 1).toStdString();
    EXPECT_FALSE(ws.read(QStringLiteral("Logs/errors.log")).contains("BEGIN PARTIAL TRACE"));
    EXPECT_FALSE(doc.IsOfficeDoc(path));
    EXPECT_TRUE(ws.read(QStringLiteral("Logs/errors.log")).contains("BEGIN PARTIAL TRACE"));
}
