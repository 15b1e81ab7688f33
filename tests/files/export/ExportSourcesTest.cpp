#include "ExportFixture.h"
#include <sys/stat.h>
#include <zip.h>
#include "support/CabBuilder.h"
#include "support/CfbBuilder.h"
#include "support/PeBuilder.h"
#include "support/TestDir.h"

namespace ExportSourcesTestParts {

QByteArray zipBytes(const TestDir& dir) {
    const QString path = dir.path("made.zip");
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_source_t* src = zip_source_buffer(za, "hello", 5, 0);
    zip_file_add(za, "m.txt", src, ZIP_FL_OVERWRITE);
    zip_close(za);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray versionedProgram() {
    PeBuilder b;
    const std::array<uint32_t, 13> fixed{0, 0, 0x00080000, 0x9C400000, 0x00020000, 0x00030004, 0x3F, 0, 0x00040004, 1, 0, 0, 0};
    b.resources = {{16, 1, {}, 0x0409,
                    PeBuilder::versionBlock(fixed, 0x04B00409, "040904b0",
                                            {{"LegalCopyright", "(c) Brellum"}, {"LegalTradeMarks", "Kavrix(tm)"}, {"ProductName", "Kavrix Test"}})}};
    return b.build();
}

QByteArray summaryDocument(const QByteArray& appName) {
    CfbBuilder b;
    b.streams = {{QStringLiteral("\005SummaryInformation"),
                  CfbBuilder::propertySet(true, {CfbBuilder::Prop::text(2, "Quarterly"), CfbBuilder::Prop::text(4, "Ann"),
                                                 CfbBuilder::Prop::text(18, appName), CfbBuilder::Prop::i4(15, 1234)})}};
    return b.build();
}

}  // namespace ExportSourcesTestParts
using namespace ExportSourcesTestParts;

// Fields the grid shows come from its cells; the others from the row's file, each source read
// once per row: facts, compression, version block, document properties and shortcuts; a FIFO,
// a missing file and a status prefix are handled without touching the wrong file.
TEST_F(ExportTest, ComputedFieldsComeFromTheRowsFile) {
    TestDir dir;
    const QString plain = dir.file("plain.txt", "12345");
    dir.file("made.zip", zipBytes(dir));
    dir.file("made.cab", [] {
        CabBuilder cab;
        cab.add("m.txt", "hello");
        return cab.bytes();
    }());
    dir.file("prog.exe", versionedProgram());
    dir.file("report.doc", summaryDocument("Microsoft Word"));
    dir.file("blank.doc", summaryDocument(""));
    dir.file("app.desktop", "[Desktop Entry]\nType=Application\nName=Sh\nComment=A shell\nExec=/bin/sh -c \"exit 0\"\nPath=/tmp\n");
    dir.file("app.desktop.txt", "[Desktop Entry]\nType=Application\nExec=/bin/sh\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("pipe")).constData(), 0600), 0);
    const QString folder = dir.path() + QLatin1Char('/');
    auto grid = gridOf({{"File Name", "Folder Path", "Size"},
                        {"plain.txt", folder, "12 KB"},
                        {"made.zip", folder, ""},
                        {"prog.exe", folder, ""},
                        {"report.doc", folder, ""},
                        {"blank.doc", folder, ""},
                        {"app.desktop", folder, ""},
                        {"app.desktop.txt", folder, ""},
                        {"pipe", folder, ""},
                        {"Deleted: made.zip", folder, ""},
                        {"gone.txt", folder, ""},
                        {"made.cab", folder, ""}});
    grid->hidden = {2};  // "Size" offered unticked: it is read from its hidden column
    const QStringList fieldNames{"File Name", "Size", "Compressed", "Trademarks", "Copyright", "Doc App Name", "Doc Title",
                                 "Doc Author", "Macros", "Link Type", "Resolved", "Link Description", "Starting Folder",
                                 "NT Owner", "Extension"};
    auto e = exportOf(grid, fieldNames, 0, 0);
    auto value = [&](int row, const char* field) { return e->rowValue(row, static_cast<int>(e->exportFieldNames().indexOf(QLatin1String(field)))); };
    EXPECT_EQ(value(1, "Size"), QVariant(QStringLiteral("12 KB")));  // the cell, not the size on disk
    EXPECT_EQ(value(1, "Compressed"), QVariant(false));
    EXPECT_EQ(value(2, "Compressed"), QVariant(true));
    EXPECT_EQ(value(11, "Compressed"), QVariant(true));  // a cabinet counts as a zip does
    EXPECT_EQ(value(3, "Trademarks"), QVariant(QStringLiteral("Kavrix(tm)")));
    EXPECT_EQ(value(3, "Copyright"), QVariant(QStringLiteral("(c) Brellum")));
    EXPECT_EQ(value(1, "Trademarks"), QVariant(QString()));
    EXPECT_EQ(value(4, "Doc App Name"), QVariant(QStringLiteral("Microsoft Word")));
    EXPECT_EQ(value(4, "Doc Author"), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(value(4, "Macros"), QVariant(QString()));
    EXPECT_EQ(value(5, "Doc Title"), QVariant(QString()));  // no application name: no document data
    EXPECT_EQ(value(6, "Link Type"), QVariant(QStringLiteral("File system link")));
    EXPECT_EQ(value(6, "Resolved"), QVariant(QStringLiteral("Link is valid, target found")));
    EXPECT_EQ(value(6, "Link Description"), QVariant(QStringLiteral("A shell")));
    EXPECT_EQ(value(6, "Starting Folder"), QVariant(QStringLiteral("/tmp")));
    EXPECT_EQ(value(7, "Link Type"), QVariant(QString()));
    EXPECT_EQ(value(8, "Compressed"), QVariant(false));  // a FIFO is never opened
    EXPECT_EQ(value(8, "Doc App Name"), QVariant(QString()));
    EXPECT_EQ(value(9, "Compressed"), QVariant(true));  // the status prefix is no part of the name
    EXPECT_EQ(value(10, "Compressed"), QVariant(false));
    EXPECT_EQ(value(10, "Doc App Name"), QVariant(QString()));
    EXPECT_FALSE(value(1, "NT Owner").isValid());  // no computed value: stays empty

    // Not in the grid: the size on disk as a number and the time as a day count.
    auto bare = exportOf(gridOf({{"File Name"}, {plain}}), {"File Name", "Size", "Modified"}, -99, 0);
    EXPECT_EQ(bare->rowValue(1, 1), QVariant(qint64(5)));
    EXPECT_EQ(bare->rowValue(1, 2).typeId(), QMetaType::Double);
    EXPECT_GT(bare->rowValue(1, 2).toDouble(), 40000.0);

    // "Folder Path" from the explorer's folder, else the message for each row.
    auto explorer = exportOf(gridOf({{"File Name"}, {"plain.txt"}, {"made.zip"}}), {"File Name", "Folder Path", "Size"}, -1, 0);
    explorer->explorerFolderPath(dir.path());
    EXPECT_EQ(explorer->rowValue(2, 1), QVariant(dir.path()));
    EXPECT_EQ(explorer->rowValue(1, 2), QVariant(qint64(5)));
    auto noFolder = exportOf(gridOf({{"File Name"}, {"plain.txt"}, {"made.zip"}}), {"File Name", "Folder Path"}, -99, 0);
    TestEnv::answer(QStringLiteral("Not Programmed Folder Path selection"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Not Programmed Folder Path selection"), QStringLiteral("OK"));
    noFolder->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), "|File Name|Folder Path\r\n|plain.txt|\r\n|made.zip|\r\n\r\n");
}
