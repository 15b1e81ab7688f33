// The report's later sections over files the tests make: shortcut and desktop entries, Office
// documents, executable images, pictures with EXIF tags and metafiles; their order, a FIFO, and
// the window's print button and menus.
#include "ui/controls/ShortcutGroup.h"
#include "platform/DialogService.h"
#include "FileInfoFixture.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "files/cOfficeDoc.h"
#include "files/CVersion.h"
#include "support/CfbBuilder.h"
#include "support/ExifBuilder.h"
#include "support/LnkBuilder.h"
#include "support/PeBuilder.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include <QBuffer>
#include <QSet>
#include <QImageWriter>
#include <QMenu>
#include <QFileInfo>
#include <QPrinter>
#include "ui/cPrintFunctions.h"
#include "ui/controls/Twips.h"
#include <QWindow>
#include <QRegularExpression>
#include <sys/stat.h>

namespace FileInfoSectionsTestParts {

// WriteOnly truncates, so a second write under the same name replaces the first; ShortcutRows
// relies on this when it writes app.lnk twice. The file is closed before the path is returned, so
// the bytes are out of QFile's buffer by the time a report reads them.
QString writeFile(const TestDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.path() + QLatin1Char('/') + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return f.fileName();
}

// The rows of a full report on `name` after the general section.
QStringList reportOn(const TestDir& dir, const QString& name, qint64 size, bool linkOnly = false) {
    // Fills a report for a file that is already on disk and hands back its rows. The link-only
    // switch is set before the fill. That mode returns the whole list, because its expected labels
    // begin with the general Category, Name and Path rows; the full report is cut down to what
    // follows the general section.
    cFileInfoForm report;
    report.ShowLinkOnly(linkOnly);
    report.passFileInfo(madeRecord(dir.path(), name, size), QStringLiteral("NEW"));
    const QStringList rows = linkOnly ? rowsOf(report) : sectionRows(report);
    // The rows were copied into a list of strings above, so the report can be released before they
    // are compared.
    report.clearClass();
    return rows;
}

// Writes the bytes first and passes their real count as the record's size, so that record and file
// agree. Tests that must not open the path for writing, such as the FIFO one, call reportOn
// directly instead.
QStringList reportOnFile(const TestDir& dir, const QString& name, const QByteArray& bytes, bool linkOnly = false) {
    writeFile(dir, name, bytes);
    return reportOn(dir, name, bytes.size(), linkOnly);
}

QByteArray pngAt(int dotsPerMeter) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return out;
}

}  // namespace FileInfoSectionsTestParts
using namespace FileInfoSectionsTestParts;

// Runs the same kind of check over shortcuts in two formats, comparing the labels as a whole list
// so that a missing, extra or misplaced row fails. APP.LNK holds the same bytes as app.lnk and is
// expected to give no rows: the shortcut extension is matched with its case, unlike the metafile
// extension tested further down.
TEST(FileInfoSections, ShortcutRows) {
    FileInfoEnv env;
    LnkBuilder link;
    link.localPath = QStringLiteral("C:\\app\\run.exe");
    link.description = QStringLiteral("Runs it");
    // Show command 3 is the maximised state, which the row check below expects as "Displays the
    // window maximised".
    link.showCommand = 3;
    const QByteArray lnk = link.build();
    // The Exec line is divided at the first space: /bin/sh is the program and "-c true" becomes
    // the value of the Link Arguments row. The .lnk case sets no arguments, and its label list has
    // no such row.
    const QByteArray desktop = "[Desktop Entry]\nType=Application\nName=Tool\nComment=The tool\nExec=/bin/sh -c true\n";
    // Shared by the full and the link-only case of app.lnk, so both modes are held to the same
    // link rows in the same order; link-only puts three general rows before them.
    const QStringList lnkLabels = {"Link Description:", "Link Type:", "Link Target:", "Link Hot Key:", "Link Icon:",
                                   "Link Window Style:", "Link PIDL:", "Link Test:"};
    // One file to report on. The labels are the complete expected list in order, and an empty list
    // means that the link section must add nothing.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool linkOnly;
        QStringList labels;
    };
    const Case cases[] = {
        {"app.lnk", lnk, false, lnkLabels},
        {"APP.LNK", lnk, false, {}},
        {"tool.desktop", desktop, false,
         {"Link Description:", "Link Type:", "Link Arguments:", "Link Target:", "Link Hot Key:", "Link Icon:",
          "Link Window Style:", "Link PIDL:", "Link Test:"}},
        // Not a shortcut at all: the reader's error text in its own row, before the test's.
        {"broken.lnk", QByteArray("no shortcut here"), false,
         {"Link Hot Key:", "Link Icon:", "Link PIDL:", "Link Error:", "Link Test:"}},
        {"app.lnk", lnk, true, QStringList{"Category", "Name: ", "Path: "} + lnkLabels},
    };
    for (const Case& c : cases) {
        const QStringList rows = reportOnFile(env.dir, QString::fromLatin1(c.name), c.bytes, c.linkOnly);
        // The joined rows are printed on failure, since a difference in labels alone would not
        // show which values the reader produced.
        EXPECT_EQ(labelsOf(rows), c.labels) << c.name << "\n" << rows.join(QLatin1Char('\n')).toStdString();
        // The name occurs in two cases, so the values are checked in the full report and in the
        // link-only one.
        if (QString::fromLatin1(c.name) == QLatin1String("app.lnk")) {
            EXPECT_TRUE(rows.contains(QStringLiteral("Link Description:=Runs it")));
            EXPECT_TRUE(rows.contains(QStringLiteral("Link Window Style:=Displays the window maximised")));
        }
        if (QString::fromLatin1(c.name) == QLatin1String("tool.desktop")) {
            EXPECT_TRUE(rows.contains(QStringLiteral("Link Description:=The tool")));
            EXPECT_TRUE(rows.contains(QStringLiteral("Link Arguments:=-c true")));
        }
    }
}

// Builds a compound file with one property set and expects its properties as rows, then feeds
// files that are no documents and expects silence. The dialog history is the evidence that the
// reader kept its failures to itself.
TEST(FileInfoSections, OfficeDocument) {
    FileInfoEnv env;
    cOfficeDoc doc;
    // Declared after the document object, so it is destroyed first and the object is no longer
    // published when it goes away.
    ScopedPublish<cOfficeDoc> publishDoc(&doc);
    using Prop = CfbBuilder::Prop;
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    // The stream name starts with the control character 5, as the names of OLE property sets do.
    // The octal escape takes at most three digits, so the S after it stays a letter. Property 2
    // comes back as the Title row and property 18 as the Application row.
    b.streams = {{QStringLiteral("\005SummaryInformation"),
                  CfbBuilder::propertySet(true, {Prop::text(2, "Quarterly\tfigures"), Prop::text(18, "Microsoft Word")})}};
    // Cleared before the first report, so the check at the end covers the boxes of all three files
    // and none from earlier tests.
    DialogService::instance().clearHistory();
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("q.doc"), b.build());
    // The reader's rows go below the general ones, a TAB kept inside its value.
    EXPECT_TRUE(rows.contains(QStringLiteral("Title: =Quarterly\tfigures"))) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Application: =Microsoft Word")));
    // A plain text file, or one that only looks like a document: nothing, and no box.
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("notes.txt"), "plain\n"), QStringList());
    // These are the first four of the eight signature bytes of a compound file, followed by
    // filler, so a reader that compares the whole signature fails at the fifth byte. The length 4
    // is given explicitly because the bytes are not meant as text.
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("fake.doc"), QByteArray("\xD0\xCF\x11\xE0", 4) + QByteArray(600, 'x')),
              QStringList());
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join('\n').toStdString();
}

// Builds small PE images that each bring out different sections of the executable report. The
// first twelve rows are common to all of them and checked by label; the rest is compared exactly,
// so a section with nothing to say must leave no row behind.
TEST(FileInfoSections, ExecutableImages) {
    FileInfoEnv env;
    // The value of the section heading rows. The export heading is the exception: its value is
    // expected to be twenty null characters, not twenty equals signs, so the two are not
    // interchangeable in the table below.
    const QString heading(20, QLatin1Char('='));
    PeBuilder program;
    // The number 7 beside the function name is what the report prints after "Ordinal:", giving the
    // row "KERNEL32.dll Ordinal: 7=ExitProcess". The library itself is listed under its position,
    // 0, in the dependencies.
    program.imports = {{"KERNEL32.dll", {{"ExitProcess", 7}}, false}};
    PeBuilder library;
    // An export's ordinal is the base plus its index in the function table: with base 1, index 0
    // gives 00001 and index 1 gives 00002. The second number in the row, 0 or 1, is the hint, the
    // position in the table of names.
    library.exportBase = 1;
    library.exportFunctions = 2;
    // The second name is decorated in the Microsoft C++ scheme and is expected back as a readable
    // declaration, while the plain name One passes through unchanged.
    library.exports = {{"One", 0}, {"??0File@@QAE@XZ", 1}};
    PeBuilder byOrdinal;
    // An empty name stands for an import by number, here 23. The library still appears among the
    // dependencies, and the Imported Functions heading still appears, with no row under it.
    byOrdinal.imports = {{"WS2_32.dll", {{QByteArray(), 23}}, false}};
    byOrdinal.sectionFlags = 0;
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList rows;  // the rows after the twelve header rows ("" for none at all)
    };
    const QByteArray programBytes = program.build();
    const Case cases[] = {
        {"prog.exe", programBytes,
         {"Dependencies: =" + heading, "0: =KERNEL32.dll", "Sections (Size): =" + heading,
          ".rdataSize=N: =Contains Initialized Data/Can be read", "Imported Functions: =" + heading,
          "KERNEL32.dll Ordinal: 7=ExitProcess"}},
        {"lib.dll", library.build(), {"Exported Functions:  =" + QString(20, QChar(0)), "(Ordinal, Hint): =" + heading,
                                      "00001 (&H1), 0: =One", "00002 (&H2), 1: =public: __thiscall File::File(void)"}},
        // Empty characteristics: the section gives no row; an import by ordinal none either.
        {"ordinal.exe", byOrdinal.build(),
         {"Dependencies: =" + heading, "0: =WS2_32.dll", "Sections (Size): =" + heading, "Imported Functions: =" + heading}},
    };
    for (const Case& c : cases) {
        const QStringList rows = reportOnFile(env.dir, QString::fromLatin1(c.name), c.bytes);
        // The checks below take rows 1, 8 and 9 by index, which a shorter list does not have.
        // ASSERT leaves the whole test, so the remaining cases are not run after such a failure.
        ASSERT_GE(rows.size(), 12) << c.name;
        EXPECT_EQ(labelsOf(rows.mid(0, 12)),
                  (QStringList{"Executable Info: ", "Image size", "Sections", "Image ver", "OS ver", "Linker ver",
                               "SubSystem ver", "SubSystem", "Machine", "Preferred Base", "Header CheckSum", "Real CheckSum"}))
            << c.name;
        // The size row must equal the length of the file as built, so it is derived from the bytes
        // and follows any change in the builder.
        EXPECT_EQ(rows[1], QStringLiteral("Image size=") + QString::number(c.bytes.size()));
        EXPECT_EQ(rows[8], QStringLiteral("Machine=x86 (&H14C)"));
        EXPECT_EQ(rows[9], QStringLiteral("Preferred Base=400000"));
        // The section's size is the builder's: only its form is compared.
        QStringList rest = rows.mid(12);
        // The section's label carries its own equals sign and size, as in ".rdataSize=1,024: =",
        // which becomes ".rdataSize=N: =". The comma in the character class admits thousands
        // separators, and the anchor keeps the change to rows that begin with that section name.
        for (QString& row : rest) row.replace(QRegularExpression(QStringLiteral("^\\.rdataSize=[0-9,]+: =")), QStringLiteral(".rdataSize=N: ="));
        EXPECT_EQ(rest, c.rows) << c.name << "\n" << rows.join(QLatin1Char('\n')).toStdString();
    }
    // No PE image: a zero-length file, text, an ELF program.
    for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, QByteArray>>{
             {"empty.exe", QByteArray()}, {"notes.exe", QByteArray("MZ but nothing else follows")},
             {"tool", QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(120, '\0')}})
        EXPECT_EQ(reportOnFile(env.dir, QString::fromLatin1(name), bytes), QStringList()) << name;
}

// Checks a PNG without tags for its complete list of rows, then a JPEG with tags for the place and
// form of a few of them, and last a text file for no rows.
TEST(FileInfoSections, ImageProperties) {
    FileInfoEnv env;
    // The expected list is the whole section: a heading and five rows. A picture without tags
    // therefore ends at the pixel format, which is where the tag rows of the JPEG below start, at
    // index 6.
    const QStringList plain = reportOnFile(env.dir, QStringLiteral("p.png"), pngAt(2835));
    EXPECT_EQ(plain, (QStringList{"Image Properties: =" + QString(20, QLatin1Char('=')), "Height: =3", "Width: =4",
                                  "Horizontal Resolution: =72", "Vertical Resolution: =72",
                                  "Pixel Format: =24 bits per pixel; 8 bits each used for red, green, and blue"}));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // An entry is the directory, the tag number, the TIFF type and the raw value. Directory 0 is
    // the main one and 2 the Exif one. Type 2 is text whose count includes the closing null, so
    // the 11 letters of "Ann Painter" are stored as 12 bytes; type 5 is a fraction of two longs,
    // here 1/60; type 7 is UNDEFINED.
    const QList<ExifBuilder::Entry> tags = {
        {0, 0x013B, 2, QByteArray("Ann Painter\0", 12)},
        {0, 0x0132, 2, QByteArray("2026:01:02 03:04:05\0", 20)},
        {2, 0x829A, 5, ExifBuilder::longs({1, 60}, false)},
        {2, 0x9000, 7, "0230"},
    };
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("photo.jpg"),
                                          ExifBuilder::jpegWithExif(image, ExifBuilder::block(tags, false)));
    const QStringList labels = labelsOf(rows);
    // The artist right after the pixel format and again in its TIFF place; UNDEFINED items absent.
    ASSERT_GE(labels.size(), 7) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(labels[6], QStringLiteral("Artist: "));
    const qsizetype date = labels.indexOf(QStringLiteral("Date/Time: "));
    // Looks beyond index 6, so the artist found next to the date is the second one and not the one
    // already checked.
    ASSERT_GT(date, 6);
    // value() yields an empty string past the end, so a date in the last row fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(labels.value(date + 1), QStringLiteral("Artist: "));
    EXPECT_EQ(rows.count(QStringLiteral("Artist: =Ann Painter")), 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("Exposure Time: =1/60")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Exif Ver: ")));
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("t.txt"), "not a picture"), QStringList());
}

// A JPEG's resolution is the whole number its header states; the thumbnail's directory gives
// the thumbnail's rows, not the picture's.
TEST(FileInfoSections, JpegResolutionAndThumbnailRows) {
    // The first half writes plain JPEGs at three resolutions and the second half one JPEG with a
    // thumbnail directory. In both, the figures expected in the rows are the ones put into the
    // file.
    FileInfoEnv env;
    for (const int dpi : {72, 96, 150}) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // QImage keeps whole dots per metre, so the value is rounded: 96 / 0.0254 = 3779.5 becomes
        // 3780, and 3780 * 0.0254 = 96.01. A report that showed this unrounded would not match the
        // expected 96.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpg").write(image);
        const QStringList rows = reportOnFile(env.dir, QStringLiteral("r.jpg"), jpeg);
        EXPECT_TRUE(rows.contains(QStringLiteral("Horizontal Resolution: =%1").arg(dpi))) << rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral("Vertical Resolution: =%1").arg(dpi)));
    }
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // Directory 1 describes the thumbnail. Its entries use the ordinary TIFF numbers, 0x0103 for
    // compression and 0x011A for the horizontal resolution, yet the report is expected to list
    // them under the Thumbnail labels, which the table of the next test ties to 0x5023 and 0x502D.
    const QList<ExifBuilder::Entry> tags = {
        {0, 0x010F, 2, QByteArray("Camera\0", 7)},
        {1, 0x0103, 3, ExifBuilder::shorts({6}, false)},
        {1, 0x011A, 5, ExifBuilder::longs({72, 1}, false)},
        {1, 0x011B, 5, ExifBuilder::longs({72, 1}, false)},
        {1, 0x0128, 3, ExifBuilder::shorts({2}, false)},
    };
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("thumb.jpg"),
                                          ExifBuilder::jpegWithExif(image, ExifBuilder::block(tags, false)));
    const qsizetype make = rows.indexOf(QStringLiteral("Equipment Make: =Camera"));
    // Without this a missing row would leave -1, and mid(0) below would compare the entire report.
    ASSERT_GE(make, 0) << rows.join(QLatin1Char('\n')).toStdString();
    // Everything after the maker must be these four rows, so a thumbnail resolution that leaked
    // into the picture's own X Resolution row would be seen here. The fraction is expected as
    // 72/1, not reduced to 72.
    EXPECT_EQ(rows.mid(make + 1), (QStringList{"Thumbnail Compression: =6", "Thumbnail Resolution X: =72/1",
                                                "Thumbnail Resolution Y: =72/1", "Thumbnail Resolution Unit: =2"}));
}

// Every tag the image section asks for, each carried by the picture as a short text: the rows
// come in the report's order under their labels. The IFD pointers and the thumbnail's offset
// and length are the EXIF structure itself and carry no value of their own.
TEST(FileInfoSections, ImageTagRowsInOrder) {
    // The table is the expected order of the report. From it the test derives both the tags to put
    // into the picture and the rows to expect, so a label or position is changed in one place.
    FileInfoEnv env;
    // A tag the report asks for. The label is compared exactly, including its trailing space and
    // any irregular spelling or missing colon, so these texts must not be tidied on their own.
    struct Tag {
        uint16_t id;
        int ifd;  // -1: a pointer the structure holds
        const char* label;
    };
    const Tag tags[] = {
        {0x013B, 0, "Artist: "},
        {0x8769, -1, "Exif Tags: "},
        {0x8825, -1, "Gps Tags: "},
        {0x00FE, 0, "New Sub file Type: "},
        {0x00FF, 0, "Sub file Type: "},
        {0x0100, 0, "Image Width: "},
        {0x0101, 0, "Image Height: "},
        {0x0102, 0, "Bits per Sample: "},
        {0x0103, 0, "Compression: "},
        {0x0106, 0, "Photometric Interp: "},
        {0x0107, 0, "ThreshHolding: "},
        {0x0108, 0, "Cell Width: "},
        {0x0109, 0, "Cell Height: "},
        {0x010A, 0, "Fill Order: "},
        {0x010D, 0, "Document Name: "},
        {0x010E, 0, "Image Description: "},
        {0x010F, 0, "Equipment Make: "},
        {0x0110, 0, "Equipment Model: "},
        {0x0111, 0, "Strip Offsets: "},
        {0x0112, 0, "Tag Orientation: "},
        {0x0115, 0, "Samples per Pixel: "},
        {0x0116, 0, "Rows per Strip: "},
        {0x0117, 0, "Strip Bytes Count: "},
        {0x0118, 0, "Min Sample Value: "},
        {0x0119, 0, "Max Sample Value: "},
        {0x011A, 0, "X Resolution: "},
        {0x011B, 0, "Y Resolution: "},
        {0x011C, 0, "Planer Config: "},
        {0x011D, 0, "Page Name: "},
        {0x011E, 0, "X Position: "},
        {0x011F, 0, "Y Position: "},
        {0x0120, 0, "Free Offset: "},
        {0x0121, 0, "Free Byte Counts: "},
        {0x0122, 0, "Response Unit: "},
        {0x0123, 0, "Response Curve: "},
        {0x0124, 0, "T4 Option: "},
        {0x0125, 0, "T6 Option: "},
        {0x0128, 0, "Resolution Unit: "},
        {0x0129, 0, "Page Number: "},
        {0x012D, 0, "Transfer Function: "},
        {0x0131, 0, "Software Used: "},
        {0x0132, 0, "Date/Time: "},
        {0x013B, 0, "Artist: "},
        {0x013C, 0, "Host Computer: "},
        {0x013D, 0, "Predictor: "},
        {0x013E, 0, "White Point: "},
        {0x013F, 0, "Primary Chromaticities: "},
        {0x0140, 0, "Color Map: "},
        {0x0141, 0, "Halftone Hints: "},
        {0x0142, 0, "Tile Width: "},
        {0x0143, 0, "Tile Length: "},
        {0x0144, 0, "Tile Offset: "},
        {0x0145, 0, "Tile Byte Counts: "},
        {0x014C, 0, "Ink Set: "},
        {0x014D, 0, "Ink Names: "},
        {0x014E, 0, "Number Of Inks: "},
        {0x0150, 0, "Dot Range: "},
        {0x0151, 0, "Target Printer: "},
        {0x0152, 0, "Extra Samples: "},
        {0x0153, 0, "Sample Format: "},
        {0x0154, 0, "Min Sample Value: "},
        {0x0155, 0, "Max Sample Value: "},
        {0x0156, 0, "Transfer Range: "},
        {0x0200, 0, "JPEG Proc: "},
        {0x0201, 0, "JPEG Inter Format: "},
        {0x0202, 0, "JPEG Inter Length: "},
        {0x0203, 0, "JPEG Restart Interval: "},
        {0x0205, 0, "JPEG Lossless Predictors: "},
        {0x0206, 0, "JPEG Point Transforms: "},
        {0x0207, 0, "JPEG Q Tables: "},
        {0x0208, 0, "JPEG DC Tables: "},
        {0x0209, 0, "JPEG AC Tables: "},
        {0x0211, 0, "YCbCr Coefficients: "},
        {0x0212, 0, "YCbCr Subsampling: "},
        {0x0213, 0, "YCbCr Positioning: "},
        {0x0214, 0, "REF vbblack White: "},
        {0x8773, 0, "ICC Profile: "},
        {0x0301, 0, "Gamma: "},
        {0x0302, 0, "Profile Descriptor: "},
        {0x0303, 0, "RGB Rendering Intent: "},
        {0x0320, 0, "Image Title: "},
        {0x8298, 0, "Copyright: "},
        {0x5001, 0, "Resolution X Unit: "},
        {0x5002, 0, "Resolution Y Unit: "},
        {0x5003, 0, "Resolution X Length Unit: "},
        {0x5004, 0, "Resolution Y Length Unit: "},
        {0x5005, 0, "Print Flags: "},
        {0x5006, 0, "Print Flags Version: "},
        {0x5007, 0, "Print Flags Crop: "},
        {0x5008, 0, "Print Flags Bleed Width: "},
        {0x5009, 0, "Print Flags Bleed Width Scale: "},
        {0x500A, 0, "Halftone LPI: "},
        {0x500B, 0, "Halftone LPI Unit: "},
        {0x500C, 0, "Halftone Degree: "},
        {0x500D, 0, "Halftone Shape: "},
        {0x500E, 0, "Halftone Misc: "},
        {0x500F, 0, "Halftone Screen: "},
        {0x5010, 0, "JPEG Quality: "},
        {0x5011, 0, "Grid Size: "},
        {0x5012, 0, "Thumbnail Format: "},
        {0x5013, 0, "Thumbnail Width: "},
        {0x5014, 0, "Thumbnail Height: "},
        {0x5015, 0, "Thumbnail Color Depth: "},
        {0x5016, 0, "Thumbnail Planes: "},
        {0x5017, 0, "Thumbnail Raw Bytes: "},
        {0x5018, 0, "Thumbnail Size: "},
        {0x5019, 0, "Thumbnail Compressed Size: "},
        {0x501A, 0, "Color Transfer Function: "},
        {0x501B, 0, "Thumbnail Data: "},
        {0x5020, 0, "Thumbnail Image Width: "},
        {0x5021, 0, "Thumbnail Image Height: "},
        {0x5022, 0, "Thumbnail Bits Per Sample: "},
        {0x5023, 0, "Thumbnail Compression: "},
        {0x5024, 0, "Thumbnail Photometric Interp: "},
        {0x5025, 0, "Thumbnail Image Description: "},
        {0x5026, 0, "Thumbnail Equipment Make: "},
        {0x5027, 0, "Thumbnail Equipment Model: "},
        {0x5028, 0, "Thumbnail Strip Offsets: "},
        {0x5029, 0, "Thumbnail Orientation: "},
        {0x502A, 0, "Thumbnail Samples Per Pixel: "},
        {0x502B, 0, "Thumbnail Rows Per Strip: "},
        {0x502C, 0, "Thumbnail Strip Bytes Count: "},
        {0x502D, 0, "Thumbnail Resolution X: "},
        {0x502E, 0, "Thumbnail Resolution Y: "},
        {0x502F, 0, "Thumbnail Planar Config: "},
        {0x5030, 0, "Thumbnail Resolution Unit: "},
        {0x5031, 0, "Thumbnail Transfer Function: "},
        {0x5032, 0, "Thumbnail Software Used: "},
        {0x5033, 0, "Thumbnail Date Time: "},
        {0x5034, 0, "Thumbnail Artist: "},
        {0x5035, 0, "Thumbnail White Point: "},
        {0x5036, 0, "Thumbnail PrimaryChromaticities: "},
        {0x5037, 0, "Thumbnail YCbCr Coefficients: "},
        {0x5038, 0, "Thumbnail YCbCr Subsampling: "},
        {0x5039, 0, "Thumbnail YCbCr Positioning: "},
        {0x503A, 0, "Thumbnail Ref vbblack White: "},
        {0x503B, 0, "Thumbnail CopyRight: "},
        {0x5090, 0, "Luminance Table: "},
        {0x5091, 0, "Chrominance Table: "},
        {0x5100, 0, "Frame Delay: "},
        {0x5101, 0, "Loop Count: "},
        {0x5110, 0, "Pixel Unit: "},
        {0x5111, 0, "Pixel Unit X: "},
        {0x5112, 0, "Pixel Unit Y "},
        {0x5113, 0, "Palette Histogram: "},
        {0x829A, 2, "Exposure Time: "},
        {0x829D, 2, "F Number: "},
        {0x8822, 2, "Exposure Program: "},
        {0x8824, 2, "Exif Spectral Sense: "},
        {0x8827, 2, "Exif ISO Speed: "},
        {0x8828, 2, "Exif OE CF: "},
        {0x9000, 2, "Exif Ver: "},
        {0x9003, 2, "Exif DT Orig: "},
        {0x9004, 2, "Exif DT Digitized: "},
        {0x9101, 2, "Exif Comp Config: "},
        {0x9102, 2, "Exif Comp BPP: "},
        {0x9201, 2, "Exif Shutter Speed: "},
        {0x9202, 2, "Exif Aperture: "},
        {0x9203, 2, "Exif Brightness: "},
        {0x9204, 2, "Exif Exposure Bias: "},
        {0x9205, 2, "Exif Max Aperture: "},
        {0x9206, 2, "Exif Subject Dist: "},
        {0x9207, 2, "Exif Metering Mode: "},
        {0x9208, 2, "Exif Light Source: "},
        {0x9209, 2, "Exif Flash: "},
        {0x920A, 2, "Exif Focal Length: "},
        {0x927C, 2, "Exif Maker Note: "},
        {0x9286, 2, "Exif User Comment: "},
        {0x9290, 2, "Exif DT Subsec: "},
        {0x9291, 2, "Exif DT Orig SS: "},
        {0x9292, 2, "Exif DT Dig SS: "},
        {0xA000, 2, "Exif FPX Ver: "},
        {0xA001, 2, "Exif Color Space: "},
        {0xA002, 2, "Exif Pix X Dim: "},
        {0xA003, 2, "Exif Pix Y Dim: "},
        {0xA004, 2, "Exif Related Wav: "},
        {0xA005, 2, "Exif Interop: "},
        {0xA20B, 2, "Exif Flash Energy: "},
        {0xA20C, 2, "Exif Spatial FR: "},
        {0xA20E, 2, "Exif Focal X Res: "},
        {0xA20F, 2, "Exif Focal Y Res: "},
        {0xA210, 2, "Exif Focal Res Unit: "},
        {0xA214, 2, "Exif Subject Loc: "},
        {0xA215, 2, "Exif Exposure Index: "},
        {0xA217, 2, "Exif Sensing Method: "},
        {0xA300, 2, "Exif File Source: "},
        {0xA301, 2, "Exif Scene Type: "},
        {0xA302, 2, "Exif Cfa Pattern: "},
        {0x0000, 3, "Gps Ver: "},
        {0x0001, 3, "Gps Latitude Ref: "},
        {0x0002, 3, "Gps Latitude: "},
        {0x0003, 3, "Gps Longitude Ref: "},
        {0x0004, 3, "Gps Longitude: "},
        {0x0005, 3, "Gps Altitude Ref: "},
        {0x0006, 3, "Tag Gps Altitude: "},
        {0x0007, 3, "Gps Time: "},
        {0x0008, 3, "Gps Satellites: "},
        {0x0009, 3, "Gps Status: "},
        {0x000A, 3, "Gps Measure Mode: "},
        {0x000B, 3, "Gps Dop: "},
        {0x000C, 3, "Gps Speed Ref: "},
        {0x000D, 3, "Gps Speed: "},
        {0x000E, 3, "Gps Track Ref: "},
        {0x000F, 3, "Gps Track: "},
        {0x0010, 3, "Gps Img Dir Ref: "},
        {0x0011, 3, "Gps Img Dir: "},
        {0x0012, 3, "Gps Map Datum: "},
        {0x0013, 3, "Gps Dest Lat Ref: "},
        {0x0014, 3, "Gps Dest Lat: "},
        {0x0015, 3, "Gps Dest Long Ref: "},
        {0x0016, 3, "Gps Dest Long: "},
        {0x0017, 3, "Gps Dest Bear Ref: "},
        {0x0018, 3, "Gps Dest Bear: "},
        {0x0019, 3, "Gps Dest Dist Ref: "},
        {0x001A, 3, "Gps Dest Dist: "},
    };
    // Fixes the length of the table, so a line dropped or added by accident is noticed even though
    // rows and tags would still agree with each other.
    ASSERT_EQ(std::size(tags), 215u);
    // Left out of both the entries and the expected rows: 0x8769, 0x8825 and 0xA005 point to other
    // directories, 0x0201 and 0x0202 locate the thumbnail. Both table lines with directory -1 are
    // in this set, so -1 never reaches the builder.
    const QSet<uint16_t> structural = {0x8769, 0x8825, 0x0201, 0x0202, 0xA005};
    // Gives each tag a value of its own made from its number in four lower-case hex digits: 0x013B
    // becomes "v013b" and 0 becomes "v0000". A row filled from the wrong tag therefore shows which
    // tag it came from.
    auto textOf = [](uint16_t id) { return QStringLiteral("v%1").arg(id, 4, 16, QLatin1Char('0')); };
    QList<ExifBuilder::Entry> entries;
    QSet<uint16_t> seen;
    QStringList expected;
    for (const Tag& t : tags) {
        if (structural.contains(t.id)) continue;
        // Added before the check for repeats, because the report asks for the artist twice: the
        // picture carries the tag once but two rows are expected. Of the 215 lines, 5 are
        // structural, which leaves 210 rows from 209 entries.
        expected << QString::fromLatin1(t.label) + QLatin1Char('=') + textOf(t.id);
        // The number alone identifies a tag here, without its directory. That holds because the
        // GPS numbers, 0x0000 to 0x001A, lie below all the others in the table.
        if (seen.contains(t.id)) continue;
        seen.insert(t.id);
        // Type 2 is text, and the appended null is part of the stored value as the format
        // requires.
        entries.append({t.ifd, t.id, 2, textOf(t.id).toLatin1() + '\0'});
    }
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("tags.jpg"),
                                          ExifBuilder::jpegWithExif(image, ExifBuilder::block(entries, false)));
    // The pixel format is the last row that comes from the picture itself; what follows must be
    // the tag rows and nothing else. The label is looked up so that the number of rows before it
    // does not matter.
    const qsizetype format = labelsOf(rows).indexOf(QStringLiteral("Pixel Format: "));
    ASSERT_GE(format, 0) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows.mid(format + 1), expected);
}

// The metafile listing by extension, the section order, and a FIFO that no section opens.
TEST(FileInfoSections, MetafilesOrderAndFifo) {
    FileInfoEnv env;
    // The lengths are explicit because the literals contain nulls, which would otherwise end them.
    // WMF sizes count 16-bit words: 12 in the header is listed as 24 bytes and 3 as 6 bytes. The
    // file is really 36 bytes long, so the File Size row reports what the header states, not the
    // length on disk.
    const QByteArray wmf = QByteArray("\x01\x00\x09\x00\x00\x03\x0C\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00", 18) +
                           QByteArray("\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x1E\x00\x03\x00\x00\x00\x00\x00", 18);
    // A record of size 0 and function 0 is listed, and the walk goes on past it.
    const QStringList listing = {"WMF Metafile Coding: =" + QString(20, QLatin1Char('=')), "Placeable: =No", "DIB Support: =Yes",
                                 "File Size: =24 bytes", "Bigest Record: =6 bytes", "Header Size: =18 bytes",
                                 "unknown=0 bytes: Arguements: ", "META_SAVEDC=6 bytes: Arguements: ",
                                 "**** TERMINATING BLOCK ****=6 bytes: Arguements: ", "Total instructions: =3"};
    // The same bytes under three names: the extension decides, in either case, and the .emf name
    // gets no listing although the content is identical.
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("a.wmf"), wmf), listing);
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("b.WMF"), wmf), listing);
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("c.emf"), wmf), QStringList());
    // A PE image named as a metafile: the executable rows first, the listing last.
    const QStringList both = labelsOf(reportOnFile(env.dir, QStringLiteral("d.wmf"), PeBuilder().build()));
    // first() and last() need a list that is not empty.
    ASSERT_FALSE(both.isEmpty());
    EXPECT_EQ(both.first(), QStringLiteral("Executable Info: "));
    EXPECT_EQ(both.last(), QStringLiteral("Total instructions: "));
    for (const char* name : {"pipe.wmf", "pipe.lnk", "pipe.zip"}) {
        const QString path = env.dir.path() + QLatin1Char('/') + QString::fromLatin1(name);
        // Opening a FIFO for reading blocks until a writer appears, and none does here, so a
        // section that opened it would hang the test. The names carry extensions that would
        // otherwise invite a reader. The size passed to the report is 0, and writeFile is avoided
        // because it would open the pipe as well.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(reportOn(env.dir, QString::fromLatin1(name), 0), QStringList()) << name;
    }
}

namespace FileInfoSectionsTestParts {
// A standard metafile header (version 0x0300) followed by the given records.
QByteArray metafile(const QByteArray& records) {
    // The size fields of this header stay 0 whatever records follow. The listing is still expected
    // to show the records, so its walk cannot depend on the file size stated here.
    return QByteArray("\x01\x00\x09\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18) + records;
}
// Builds one record: its size in 16-bit words, then the function number, then the parameter words.
// The size includes the three words of the record's own head, so eight parameters need 11. It is
// written as given and not checked against the words, which lets a test declare a record longer
// than its data.
QByteArray wmfRecord(uint32_t size, uint16_t function, const QList<int16_t>& words = {}) {
    QByteArray b;
    // Size and function go out as three little-endian words, the low half of the size first. Each
    // value is at most 0xFFFF, so two bytes hold it.
    for (uint32_t v : {size & 0xFFFF, size >> 16, uint32_t(function)}) b.append(char(v & 0xFF)).append(char(v >> 8));
    // The cast to unsigned comes before the shift so that negative words keep their bit pattern:
    // -4 is 0xFFFC and is written as FC FF.
    for (int16_t w : words) b.append(char(uint16_t(w) & 0xFF)).append(char(uint16_t(w) >> 8));
    return b;
}
}  // namespace FileInfoSectionsTestParts

// The four bit-block transfers give their parameter bytes, every other record its words from the
// last one back; a record cut by the end of the file lists its missing words as 0.
TEST(FileInfoSections, MetafileRecordWords) {
    FileInfoEnv env;
    const QList<int16_t> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    // The fifth record, 0x0F43, has the same size and parameters as the four before it but is
    // listed word by word, which separates it from the bit-block transfers. The last one declares
    // 8 words, 5 of them parameters, and supplies 2; read from the last back, that gives
    // 0,0,0,2,1. It has to stay last, since its missing words must lie beyond the end of the file.
    const QByteArray records = wmfRecord(11, 0x0940, eight) + wmfRecord(11, 0x0B41, eight) + wmfRecord(11, 0x0922, eight) +
                               wmfRecord(11, 0x0B23, eight) + wmfRecord(11, 0x0F43, eight) + wmfRecord(5, 0x020B, {-4, 9}) +
                               wmfRecord(8, 0x0324, {1, 2});
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("words.wmf"), metafile(records));
    ASSERT_GE(rows.size(), 6) << rows.join(QLatin1Char('\n')).toStdString();
    // Six heading rows come before the records. There is no terminating record, so the count of 7
    // also shows that the walk stops at the end of the data.
    EXPECT_EQ(rows.mid(6), (QStringList{"META_DIBBITBLT=22 bytes: Arguements: (16 bytes)",
                                        "META_DIBSTRETCHBLT=22 bytes: Arguements: (16 bytes)",
                                        "META_BITBLT=22 bytes: Arguements: (16 bytes)",
                                        "META_STRETCHBLT=22 bytes: Arguements: (16 bytes)",
                                        "META_STRETCHDIB=22 bytes: Arguements: 8,7,6,5,4,3,2,1",
                                        "META_SETWINDOWORG=10 bytes: Arguements: 9,-4",
                                        "META_POLYGON=16 bytes: Arguements: 0,0,0,2,1", "Total instructions: =7"}));
}

// The listing yields while it fills the report; a close of the report's window at any of its
// yields ends the walk there, without a box.
TEST(FileInfoSections, MetafileWalkEndsWhenTheWindowCloses) {
    // Repeats the same report, closing its window at the first yield, then at the second, and so
    // on, until a run finishes with no close. In this way each yield of the listing gets its turn
    // as the moment of closing.
    FileInfoEnv env;
    QByteArray records;
    for (int i = 0; i < 6; ++i) records += wmfRecord(3, 0x001E);
    const QByteArray bytes = metafile(records + wmfRecord(3, 0));
    writeFile(env.dir, QStringLiteral("walk.wmf"), bytes);
    // The count at the end of the loop assumes a yield for each row, so yields must not be skipped
    // because little time has passed.
    DoEventsSliceOverride everyCall(0);
    for (int k = 1;; ++k) {
        DialogService::instance().clearHistory();
        cFileInfoForm report;
        int open = 0, afterClose = 0;
        bool closed = false;
        // The hook refers to this round's locals, so it must be removed before they go out of
        // scope. It counts the yields that come after the close, which should be none if the walk
        // has really ended.
        setDoEventsHook([&] {
            if (closed) {
                ++afterClose;
                return;
            }
            // Because of the short circuit, yields before the window exists are not counted; the
            // first counted one comes with the window already there.
            if (!report.window() || ++open < k) return;
            // Set before the close, so a yield raised during the close itself is counted as coming
            // after it and does not close a second time.
            closed = true;
            report.window()->close();
        });
        report.passFileInfo(madeRecord(env.dir.path(), QStringLiteral("walk.wmf"), bytes.size()), QStringLiteral("NEW"));
        setDoEventsHook({});
        // Objects released with deleteLater go away when their event is delivered, and the test
        // runs no event loop of its own here. Delivering these events now destroys the window
        // within the round that closed it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!closed) {
            // The window's opening, then one yield a row: the six header rows, seven records, the count.
            EXPECT_GE(k, 15);
            report.clearClass();
            break;
        }
        EXPECT_EQ(afterClose, 0) << k;
        EXPECT_TRUE(DialogService::instance().history().isEmpty())
            << k << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
        // Also called after the user's close, so releasing a report whose window has gone must
        // work.
        report.clearClass();
    }
}

// Runs once with the explorer bar and once without. The menus and the modeless window are expected
// both times, the button and the bar in the first run alone.
TEST(FileInfoSections, PrintButtonAndMenus) {
    for (const bool explorer : {true, false}) {
        FileInfoEnv env;
        env.options.ShowExplorerMenu(explorer);
        QWidget owner;
        // Asking for the id creates the native window. Without it the owner's windowHandle() would
        // be null and there would be no window to compare the transient parent with.
        owner.winId();
        cFileInfoForm report;
        report.classOwnedByForm(&owner);
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        frmGeneric* w = report.window();
        ASSERT_TRUE(w);
        // Shown modeless, kept above the window that asked for it.
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), owner.windowHandle());
        EXPECT_TRUE(w->isVisible());
        // Finds the buttons by caption, since their index depends on what else is on the bar. The
        // upper bound is inclusive, and slots without a button are skipped.
        auto printButtons = [&] {
            QList<PowerButton*> out;
            for (int i = 0; i <= w->QBarButton.ubound(); ++i)
                if (PowerButton* b = w->QBarButton.at(i); b && b->Caption() == QLatin1String("Print File Information"))
                    out << b;
            return out;
        };
        for (int m : {0, 1, 3, 9}) EXPECT_TRUE(w->QGenericMenu[m]->menuAction()->isVisible()) << m;
        EXPECT_TRUE(w->QGenericMenuB[0]->isVisible());
        const QList<PowerButton*> buttons = printButtons();
        // ASSERT, because buttons[0] is used below when the bar is on.
        ASSERT_EQ(buttons.size(), explorer ? 1 : 0);
        EXPECT_EQ(w->barVisible(), explorer);
        if (explorer) {
            EXPECT_EQ(buttons[0]->parentWidget(), w->QOutlookContainer(1));
            EXPECT_EQ(twipsOf(buttons[0]).topLeft(), QPoint(100, 600));
            // The printer picture of the main window's 24-pixel list (each key has its own colour there).
            const int key = int(GenericShellHost::keys().indexOf(QStringLiteral("printers2")));
            // Recomputes the colour the host gives a picture from its position in the key list:
            // position 3 would be (25, 188, 111). The formula stays within the colour range up to
            // position 49.
            EXPECT_EQ(buttons[0]->Picture().toImage().pixelColor(0, 0), QColor(10 + key * 5, 200 - key * 4, (key * 37) % 256));
            EXPECT_EQ(w->btnCounter(), w->QBarButton.ubound() + 1);
            EXPECT_TRUE(w->QShortcutBar->Group(QStringLiteral("GENNAVIGATION"))->isOpen());
            // Its click prints the report's grid.
            cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
            cPrintFunctions printing;
            const QString pdf = env.dir.path() + QStringLiteral("/report.pdf");
            // Output goes to a PDF file in the test's directory, so the print can be checked by
            // the file's size. The printer is then moved into the print object, which owns it from
            // there on.
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printing.usePrinter(std::move(printer), QStringLiteral("Test PDF"));
            printing.deviceCheck([](const QString&) { return true; });
            // The window class receives the address of a local object. It must be set to null
            // again before the end of this block, or later prints would use an object that no
            // longer exists.
            frmGeneric::printService(&printing);
            buttons[0]->click();
            frmGeneric::printService(nullptr);
            cPrintFunctions::overridePrinters(std::nullopt);
            EXPECT_GT(QFileInfo(pdf).size(), 0);
        }
        // A refill keeps the one button.
        report.passFileInfo(infoRecord(10, 0, QStringLiteral("b.txt")), QStringLiteral("OLD"));
        EXPECT_EQ(printButtons().size(), explorer ? 1 : 0);
        report.clearClass();
    }
}

namespace FileInfoSectionsTestParts {
// The main window at a chosen operation.
class OperationHost : public GenericShellHost {
public:
    using GenericShellHost::GenericShellHost;
    // Reads the field on each call, so a test can choose the operation after the host has been
    // constructed.
    Operation currentOperation() const override { return operation; }
    Operation operation = Operation{};
};
}  // namespace FileInfoSectionsTestParts

// A refill copies the caller's icon, except from the shared-libraries and protected-files displays.
TEST(FileInfoSections, RefillIconByOperation) {
    // Fills a report once, then again under each operation, and tells from the icon whether the
    // refill replaced it. The name is checked as well, so a refill that leaves the icon alone must
    // still update the text.
    FileInfoEnv env;
    const struct { Operation op; bool copied; } cases[] = {
        {Operation{}, true}, {Operation::RegisteredSharedDlls, false}, {Operation::ProtectedFiles, false}};
    for (const auto& c : cases) {
        OperationHost host(env.dir);
        host.operation = c.op;
        ImageBox icon;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        icon.setPicture(red);
        cFileInfoForm report;
        // The report gets the address of the image box, which is declared earlier and so outlives
        // it.
        report.pic(&icon);
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        ASSERT_TRUE(report.window());
        // Taken after the first fill, because that fill may already have set a picture; what
        // matters is whether the second one changes it.
        const qint64 before = report.window()->QFileIcon->picture().cacheKey();
        report.passFileInfo(infoRecord(10, 0, QStringLiteral("b.txt")), QStringLiteral("OLD"));
        const QPixmap after = report.window()->QFileIcon->picture();
        // Both halves are needed. A red pixel alone could be left from the first fill, and a new
        // cache key alone could belong to some other picture.
        EXPECT_EQ(after.cacheKey() != before && after.toImage().pixelColor(0, 0) == QColor(Qt::red), c.copied) << int(c.op);
        EXPECT_EQ(valueOf(report, QStringLiteral("Name: ")), QStringLiteral("b.txt"));
        report.clearClass();
    }
}


// The owner releases the report when the user closes its window; a close at any yield of the
// sections (the image section yields for every single-number tag) ends the report quietly.
TEST(FileInfoSections, ClosedWhileTheSectionsYield) {
    // Uses the same closing scheme as the metafile walk, over two files whose sections yield for
    // different reasons: a picture with number tags and a library with a version block. Here the
    // hook releases the report itself in the middle of passFileInfo, not just its window.
    FileInfoEnv env;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // Type 4 is a long, and each tag holds a single one, so the picture gives two yields. Text
    // tags would not serve here.
    const QList<ExifBuilder::Entry> tags = {{2, 0xA002, 4, ExifBuilder::longs({4}, false)},
                                            {2, 0xA003, 4, ExifBuilder::longs({3}, false)}};
    writeFile(env.dir, QStringLiteral("photo.jpg"), ExifBuilder::jpegWithExif(image, ExifBuilder::block(tags, false)));
    // The version reader yields while it loads a block.
    CVersion ver;
    ScopedPublish<CVersion> publishVersion(&ver);
    PeBuilder library;
    // The language and code page appear in two forms: the number 0x04B00409 has the code page in
    // its high half, while the text key "040904b0" starts with the language. The two must name the
    // same pair for the strings to be found under the translation.
    library.resources = {{16, 1, {}, 0x0409,
                          PeBuilder::versionBlock({0, 0, 0x00010002, 0x00030004, 0x00010000, 0, 0x3F, 0, 0x00040004, 2, 0, 0, 0},
                                                  0x04B00409, "040904b0", {{"CompanyName", "Brellum"}})}};
    const QByteArray dll = library.build();
    writeFile(env.dir, QStringLiteral("lib.dll"), dll);
    for (const auto& [name, size] : {std::pair{QStringLiteral("photo.jpg"), qint64(100)},
                                     std::pair{QStringLiteral("lib.dll"), qint64(dll.size())}})
    for (int k = 1;; ++k) {
        const QString record = madeRecord(env.dir.path(), name, size);
        DialogService::instance().clearHistory();
        cFileInfoForm report;
        int yields = 0, open = 0;
        bool closed = false;
        setDoEventsHook([&] {
            ++yields;
            // Yields before the window exists, or after the release, are passed over, so the
            // report is released once, at the k-th yield with a window.
            if (!report.window() || closed || ++open < k) return;
            closed = true;
            report.clearClass();
        });
        report.passFileInfo(record, QStringLiteral("NEW"));
        // Removed straight after the fill, as the hook holds references to this round's report and
        // counters.
        setDoEventsHook({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!closed) {
            // The window's opening, then the two tags or the version load.
            EXPECT_GE(k, 3) << name.toStdString();
            report.clearClass();
            break;
        }
        // The release happened inside passFileInfo, so this also shows that the rest of the call
        // did not open a new window after it.
        EXPECT_FALSE(report.window()) << k;
        EXPECT_TRUE(DialogService::instance().history().isEmpty())
            << name.toStdString() << k << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
    }
}
