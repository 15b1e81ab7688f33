// The report's later sections over files the tests make: shortcut and desktop entries, Office
// documents, executable images, pictures with EXIF tags and metafiles; their order, a FIFO, and
// the window's print button and menus.
#include "ui/controls/ShortcutGroup.h"
#include "platform/DialogService.h"
#include "FileInfoFixture.h"
#include "core/AppState.h"
#include "files/cOfficeDoc.h"
#include "support/CfbBuilder.h"
#include "support/ExifBuilder.h"
#include "support/LnkBuilder.h"
#include "support/PeBuilder.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include <QBuffer>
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

QString writeFile(const TestDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.path() + QLatin1Char('/') + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return f.fileName();
}

// The rows of a full report on `name` after the general section.
QStringList reportOn(const TestDir& dir, const QString& name, qint64 size, bool linkOnly = false) {
    cFileInfoForm report;
    report.ShowLinkOnly(linkOnly);
    report.passFileInfo(madeRecord(dir.path(), name, size), QStringLiteral("NEW"));
    const QStringList rows = linkOnly ? rowsOf(report) : sectionRows(report);
    report.clearClass();
    return rows;
}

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

TEST(FileInfoSections, ShortcutRows) {
    FileInfoEnv env;
    LnkBuilder link;
    link.localPath = QStringLiteral("C:\\app\\run.exe");
    link.description = QStringLiteral("Runs it");
    link.showCommand = 3;
    const QByteArray lnk = link.build();
    const QByteArray desktop = "[Desktop Entry]\nType=Application\nName=Tool\nComment=The tool\nExec=/bin/sh -c true\n";
    const QStringList lnkLabels = {"Link Description:", "Link Type:", "Link Target:", "Link Hot Key:", "Link Icon:",
                                   "Link Window Style:", "Link PIDL:", "Link Test:"};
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
        EXPECT_EQ(labelsOf(rows), c.labels) << c.name << "\n" << rows.join(QLatin1Char('\n')).toStdString();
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

TEST(FileInfoSections, OfficeDocument) {
    FileInfoEnv env;
    cOfficeDoc doc;
    ScopedPublish<cOfficeDoc> publishDoc(&doc);
    using Prop = CfbBuilder::Prop;
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    b.streams = {{QStringLiteral("\005SummaryInformation"),
                  CfbBuilder::propertySet(true, {Prop::text(2, "Quarterly\tfigures"), Prop::text(18, "Microsoft Word")})}};
    DialogService::instance().clearHistory();
    const QStringList rows = reportOnFile(env.dir, QStringLiteral("q.doc"), b.build());
    // The reader's rows go below the general ones, a TAB kept inside its value.
    EXPECT_TRUE(rows.contains(QStringLiteral("Title: =Quarterly\tfigures"))) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Application: =Microsoft Word")));
    // A plain text file, or one that only looks like a document: nothing, and no box.
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("notes.txt"), "plain\n"), QStringList());
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("fake.doc"), QByteArray("\xD0\xCF\x11\xE0", 4) + QByteArray(600, 'x')),
              QStringList());
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join('\n').toStdString();
}

TEST(FileInfoSections, ExecutableImages) {
    FileInfoEnv env;
    const QString heading(20, QLatin1Char('='));
    PeBuilder program;
    program.imports = {{"KERNEL32.dll", {{"ExitProcess", 7}}, false}};
    PeBuilder library;
    library.exportBase = 1;
    library.exportFunctions = 2;
    library.exports = {{"One", 0}};
    PeBuilder byOrdinal;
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
                                      "00001 (&H1), 0: =One"}},
        // Empty characteristics: the section gives no row; an import by ordinal none either.
        {"ordinal.exe", byOrdinal.build(),
         {"Dependencies: =" + heading, "0: =WS2_32.dll", "Sections (Size): =" + heading, "Imported Functions: =" + heading}},
    };
    for (const Case& c : cases) {
        const QStringList rows = reportOnFile(env.dir, QString::fromLatin1(c.name), c.bytes);
        ASSERT_GE(rows.size(), 12) << c.name;
        EXPECT_EQ(labelsOf(rows.mid(0, 12)),
                  (QStringList{"Executable Info: ", "Image size", "Sections", "Image ver", "OS ver", "Linker ver",
                               "SubSystem ver", "SubSystem", "Machine", "Preferred Base", "Header CheckSum", "Real CheckSum"}))
            << c.name;
        EXPECT_EQ(rows[1], QStringLiteral("Image size=") + QString::number(c.bytes.size()));
        EXPECT_EQ(rows[8], QStringLiteral("Machine=x86 (&H14C)"));
        EXPECT_EQ(rows[9], QStringLiteral("Preferred Base=400000"));
        // The section's size is the builder's: only its form is compared.
        QStringList rest = rows.mid(12);
        for (QString& row : rest) row.replace(QRegularExpression(QStringLiteral("^\\.rdataSize=[0-9,]+: =")), QStringLiteral(".rdataSize=N: ="));
        EXPECT_EQ(rest, c.rows) << c.name << "\n" << rows.join(QLatin1Char('\n')).toStdString();
    }
    // No PE image: a zero-length file, text, an ELF program.
    for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, QByteArray>>{
             {"empty.exe", QByteArray()}, {"notes.exe", QByteArray("MZ but nothing else follows")},
             {"tool", QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(120, '\0')}})
        EXPECT_EQ(reportOnFile(env.dir, QString::fromLatin1(name), bytes), QStringList()) << name;
}

TEST(FileInfoSections, ImageProperties) {
    FileInfoEnv env;
    const QStringList plain = reportOnFile(env.dir, QStringLiteral("p.png"), pngAt(2835));
    EXPECT_EQ(plain, (QStringList{"Image Properties: =" + QString(20, QLatin1Char('=')), "Height: =3", "Width: =4",
                                  "Horizontal Resolution: =72", "Vertical Resolution: =72",
                                  "Pixel Format: =24 bits per pixel; 8 bits each used for red, green, and blue"}));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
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
    ASSERT_GT(date, 6);
    EXPECT_EQ(labels.value(date + 1), QStringLiteral("Artist: "));
    EXPECT_EQ(rows.count(QStringLiteral("Artist: =Ann Painter")), 2);
    EXPECT_TRUE(rows.contains(QStringLiteral("Exposure Time: =160")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Exif Ver: ")));
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("t.txt"), "not a picture"), QStringList());
}

// The metafile listing by extension, the section order, and a FIFO that no section opens.
TEST(FileInfoSections, MetafilesOrderAndFifo) {
    FileInfoEnv env;
    const QByteArray wmf = QByteArray("\x01\x00\x09\x00\x00\x03\x0C\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00", 18) +
                           QByteArray("\x03\x00\x00\x00\x1E\x00\x03\x00\x00\x00\x00\x00", 12);
    const QStringList listing = {"WMF Metafile Coding: =" + QString(20, QLatin1Char('=')), "Placeable: =No", "DIB Support: =Yes",
                                 "File Size: =24 bytes", "Bigest Record: =6 bytes", "Header Size: =18 bytes",
                                 "META_SAVEDC=6 bytes: Arguements: ", "**** TERMINATING BLOCK ****=6 bytes: Arguements: ",
                                 "Total instructions: =2"};
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("a.wmf"), wmf), listing);
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("b.WMF"), wmf), listing);
    EXPECT_EQ(reportOnFile(env.dir, QStringLiteral("c.emf"), wmf), QStringList());
    // A PE image named as a metafile: the executable rows first, the listing last.
    const QStringList both = labelsOf(reportOnFile(env.dir, QStringLiteral("d.wmf"), PeBuilder().build()));
    ASSERT_FALSE(both.isEmpty());
    EXPECT_EQ(both.first(), QStringLiteral("Executable Info: "));
    EXPECT_EQ(both.last(), QStringLiteral("Total instructions: "));
    for (const char* name : {"pipe.wmf", "pipe.lnk", "pipe.zip"}) {
        const QString path = env.dir.path() + QLatin1Char('/') + QString::fromLatin1(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(reportOn(env.dir, QString::fromLatin1(name), 0), QStringList()) << name;
    }
}

TEST(FileInfoSections, PrintButtonAndMenus) {
    for (const bool explorer : {true, false}) {
        FileInfoEnv env;
        env.options.ShowExplorerMenu(explorer);
        QWidget owner;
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
        ASSERT_EQ(buttons.size(), explorer ? 1 : 0);
        EXPECT_EQ(w->barVisible(), explorer);
        if (explorer) {
            EXPECT_EQ(buttons[0]->parentWidget(), w->QOutlookContainer(1));
            EXPECT_EQ(twipsOf(buttons[0]).topLeft(), QPoint(100, 600));
            EXPECT_EQ(w->btnCounter(), w->QBarButton.ubound() + 1);
            EXPECT_TRUE(w->QShortcutBar->Group(QStringLiteral("GENNAVIGATION"))->isOpen());
            // Its click prints the report's grid.
            cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
            cPrintFunctions printing;
            const QString pdf = env.dir.path() + QStringLiteral("/report.pdf");
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printing.usePrinter(std::move(printer), QStringLiteral("Test PDF"));
            printing.deviceCheck([](const QString&) { return true; });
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
    Operation currentOperation() const override { return operation; }
    Operation operation = Operation{};
};
}  // namespace FileInfoSectionsTestParts

// A refill copies the caller's icon, except from the shared-libraries and protected-files displays.
TEST(FileInfoSections, RefillIconByOperation) {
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
        report.pic(&icon);
        report.passFileInfo(infoRecord(), QStringLiteral("NEW"));
        ASSERT_TRUE(report.window());
        const qint64 before = report.window()->QFileIcon->picture().cacheKey();
        report.passFileInfo(infoRecord(10, 0, QStringLiteral("b.txt")), QStringLiteral("OLD"));
        const QPixmap after = report.window()->QFileIcon->picture();
        EXPECT_EQ(after.cacheKey() != before && after.toImage().pixelColor(0, 0) == QColor(Qt::red), c.copied) << int(c.op);
        EXPECT_EQ(valueOf(report, QStringLiteral("Name: ")), QStringLiteral("b.txt"));
        report.clearClass();
    }
}
