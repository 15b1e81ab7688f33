// The file-information report as a user reaches it: a double click on a found file in the real
// main window, a row change refilling it, and its close leaving no object of its behind.
#include "FoundFilesFixture.h"
#include "core/cStackTrace.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "shell/RealExportFixture.h"
#include "support/widgets/Trigger.h"
#include "support/ExifBuilder.h"
#include "support/LargestAllocation.h"
#include "support/PictureBuilder.h"
#include "support/TestEnv.h"
#include "support/widgets/GridInput.h"
#include "platform/ImageLibrary.h"
#include "ui/Forms.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/PictureBox.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QMimeDatabase>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <sqlite3.h>

namespace FileInfoFromPaneTestParts {

frmGeneric* reportWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == QLatin1String("File Information"))
            return g;
    return nullptr;
}

QString reportValue(frmGeneric* w, const QString& label) {
    GridView* g = w->Grid(0);
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == label) return g->TextMatrix(r, 1);
    return QStringLiteral("<none>");
}

// The report a double click on the found file `name` opens.
frmGeneric* reportOnRow(GridView* grid, const QString& name) {
    int row = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 1) == name) row = r;
    if (row == 0) return nullptr;
    const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    return reportWindow();
}

void closeReport(frmGeneric* w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A cell of the grid's row by its column's header.
QString cellOf(const GridView& grid, int row, const char* header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(header)) return grid.TextMatrix(row, c);
    return QStringLiteral("<no column>");
}

// The one value a query of the exported database gives.
double databaseValue(const char* sql) {
    const QByteArray path = QFile::encodeName(AppState::workspaceFolder + QStringLiteral("/Exports/KavrixExport.db"));
    sqlite3* db = nullptr;
    double v = -1;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

}  // namespace FileInfoFromPaneTestParts
using namespace FileInfoFromPaneTestParts;

TEST_F(FoundFilesPaneTest, FileInformationFromARow) {
    dir.file("searched/a.txt", QByteArray(1536, 'a'));
    dir.file("searched/b.txt", QByteArray(99, 'b'));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    grid->Row(1);
    const QString first = grid->TextMatrix(1, 1), second = grid->TextMatrix(2, 1);
    const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(0) + grid->rowHeight(0) / 2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QPointer<frmGeneric> w = reportWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), first);
    EXPECT_EQ(reportValue(w, QStringLiteral("Path: ")), dir.path("searched") + QLatin1Char('/'));
    auto registered = [&](const QString& className) {
        for (const QString& entry : ws->trace().debugActiveClasses()->items())
            if (entry.split(QChar(cStackTrace::kFieldSep)).value(1) == className) return true;
        return false;
    };
    EXPECT_TRUE(registered(QStringLiteral("cFileInfoForm")));

    // The next row refills the same window.
    QTest::keyPress(grid, Qt::Key_Down);
    QTest::keyRelease(grid, Qt::Key_Down);
    ASSERT_TRUE(w);
    EXPECT_EQ(reportWindow(), w.data());
    EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), second);
    EXPECT_EQ(reportValue(w, QStringLiteral("Size: ")), QStringLiteral("  99 Bytes"));

    // Closing reaches the pane through the main window: the report goes, and with it every object it held.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w);
    for (const char* name : {"cFileInfoForm", "cLinkInfo", "cImageProperties", "cIsPEInfo", "cID3v1", "cID3v2"})
        EXPECT_FALSE(registered(QString::fromLatin1(name))) << name;
    // A second double click opens a fresh report.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(reportWindow());
    reportWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A program file on Linux has no extension to name its type: the report's "File Type: " row names
// an ELF program as the system's type database does; a file without extension that is no program
// still shows no such row.
TEST_F(FoundFilesPaneTest, FileInformationOnAProgramNamesItsType) {
    // An ELF header: 64-bit, little-endian, an executable (e_type 2) for x86-64.
    QByteArray elf("\x7F" "ELF\x02\x01\x01", 7);
    elf += QByteArray(9, '\0');
    elf += QByteArray("\x02\x00\x3E\x00\x01\x00\x00\x00", 8);
    elf += QByteArray(200, '\0');
    dir.file("searched/tool", elf);
    dir.file("searched/notes", "plain words, no program");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    const QString program = QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-executable")).comment();
    ASSERT_FALSE(program.isEmpty());
    for (const auto& [name, type] : {std::pair<QString, QString>{QStringLiteral("tool"), program}, {QStringLiteral("notes"), QStringLiteral("<none>")}}) {
        SCOPED_TRACE(name.toStdString());
        int row = 0;
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == name) row = r;
        ASSERT_GT(row, 0);
        const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QPointer<frmGeneric> w = reportWindow();
        ASSERT_TRUE(w);
        EXPECT_EQ(reportValue(w, QStringLiteral("Name: ")), name);
        EXPECT_EQ(reportValue(w, QStringLiteral("File Type: ")), type);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A zip's members are numbered as the report counts them, with the group separator from the
// thousandth on: 999, then 1,000 and 1,001.
TEST_F(FoundFilesPaneTest, FileInformationNumbersTheMembersOfAnArchive) {
    QList<ArchiveMaker::Member> members;
    for (int i = 1; i <= 1001; ++i) members.append({QStringLiteral("m%1.txt").arg(i, 4, 10, QLatin1Char('0')).toUtf8(), "x"});
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("searched/many.zip"), members));
    // The program's zip object, made at start.
    cZipWork zip;
    ScopedPublish<cZipWork> published(ProcessContext::zipWork() ? ProcessContext::zipWork() : &zip);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->grid()->setFocus();
    QPointer<frmGeneric> w = reportOnRow(pane->grid(), QStringLiteral("many.zip"));
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("Zipped Contents: ")), QString(20, QLatin1Char('=')));
    EXPECT_EQ(reportValue(w, QStringLiteral("1")), QStringLiteral("m0001.txt"));
    EXPECT_EQ(reportValue(w, QStringLiteral("999")), QStringLiteral("m0999.txt"));
    EXPECT_EQ(reportValue(w, QStringLiteral("1,000")), QStringLiteral("m1000.txt"));
    EXPECT_EQ(reportValue(w, QStringLiteral("1,001")), QStringLiteral("m1001.txt"));
    EXPECT_EQ(reportValue(w, QStringLiteral("1000")), QStringLiteral("<none>"));
    closeReport(w);
}

// A TIFF whose directory follows its 360,000 bytes of pixels shows its tags; a bitmap of 4 bits
// per pixel shows that pixel format.
TEST_F(FoundFilesPaneTest, FileInformationOnALateTiffDirectoryAndA4BitBitmap) {
    using ExifBuilder::longs;
    using ExifBuilder::shorts;
    dir.file("searched/late.tif",
             ExifBuilder::tiffAfterPixels(
                 QByteArray(400 * 300 * 3, '\x80'),
                 {{0, 0x0100, 3, shorts({400}, false)}, {0, 0x0101, 3, shorts({300}, false)},
                  {0, 0x0102, 3, shorts({8, 8, 8}, false)}, {0, 0x0106, 3, shorts({2}, false)},
                  {0, 0x010F, 2, QByteArray("Kavrix\0", 7)}, {0, 0x0111, 4, longs({8}, false)},
                  {0, 0x0115, 3, shorts({3}, false)}, {0, 0x0117, 4, longs({360000}, false)}},
                 false));
    // 4 by 2 pixels: the file header, the information header, 16 palette colours, two rows.
    QByteArray bmp = "BM" + longs({14 + 40 + 64 + 8, 0, 14 + 40 + 64}, false) + longs({40, 4, 2}, false) +
                     shorts({1, 4}, false) + longs({0, 8, 2835, 2835, 0, 0}, false) + QByteArray(64, '\x40') +
                     QByteArray::fromHex("0123000045670000");
    dir.file("searched/sixteen.bmp", bmp);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->grid()->setFocus();
    QPointer<frmGeneric> w = reportOnRow(pane->grid(), QStringLiteral("late.tif"));
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("Width: ")), QStringLiteral("400"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Image Width: ")), QStringLiteral("400"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Image Height: ")), QStringLiteral("300"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Bits per Sample: ")), QStringLiteral("888"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Equipment Make: ")), QStringLiteral("Kavrix"));
    closeReport(w);
    w = reportOnRow(pane->grid(), QStringLiteral("sixteen.bmp"));
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("Pixel Format: ")), QStringLiteral("4 bits per pixel, indexed"));
    closeReport(w);
}

// Modified at 23:59:59.8 on 31 March 2025, accessed at 23:59:59.7 on 31 December 2024 (the tests
// run in UTC): the grid, the comma-delimited file, the database and the report all keep the
// second, where rounding would move both to the next day (and the year).
TEST_F(FoundFilesPaneTest, ATimeLateInItsSecondKeepsItsDay) {
    RealExportMaker maker;
    const QDateTime modified(QDate(2025, 3, 31), QTime(23, 59, 59, 800), Qt::UTC);
    const QDateTime accessed(QDate(2024, 12, 31), QTime(23, 59, 59, 700), Qt::UTC);
    dir.file("searched/late.txt", "late", modified, accessed);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 2);
    // "General Date": the short date, a blank and the long time.
    const QString modifiedText = QStringLiteral("31 Mar 2025 23:59:59"), accessedText = QStringLiteral("31 Dec 2024 23:59:59");
    EXPECT_EQ(cellOf(*grid, 1, "Modified"), modifiedText);
    EXPECT_EQ(cellOf(*grid, 1, "Accessed"), accessedText);

    const QList<QPointer<frmGeneric>> before = [] {
        QList<QPointer<frmGeneric>> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w)) out << g;
        return out;
    }();
    for (const char* caption : {"Standard Comma Delimited Ascii Format", "SQLite Database"}) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        frmTools* dialog = exportDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(trigger(*dialog, QString::fromLatin1(caption)));
        ASSERT_TRUE(trigger(*dialog, QStringLiteral("Process Export")));
        QApplication::processEvents();
    }
    const QByteArray csv = exportedCsv();
    EXPECT_TRUE(csv.contains(",\"" + modifiedText.toUtf8() + "\",\"" + accessedText.toUtf8() + "\",")) << csv.constData();
    // Day counts: 31 March 2025 is day 45747, 31 December 2024 day 45657; both at their last second.
    for (const auto& [sql, day] : {std::pair{"SELECT Modified FROM FileTable", 45747}, std::pair{"SELECT Accessed FROM FileTable", 45657}}) {
        SCOPED_TRACE(sql);
        const double v = databaseValue(sql);
        EXPECT_EQ(std::floor(v), day) << v;
        EXPECT_EQ(std::llround((v - day) * 86400.0), 86399) << v;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && !g->closing() && !before.contains(g)) g->Unload();
    QApplication::processEvents();

    // The report of the row: the same seconds, the access time no later than the others.
    grid->setFocus();
    QPointer<frmGeneric> report = reportOnRow(grid, QStringLiteral("late.txt"));
    ASSERT_TRUE(report);
    EXPECT_EQ(reportValue(report, QStringLiteral("Last Modifed: ")), modifiedText);
    EXPECT_EQ(reportValue(report, QStringLiteral("Last Accessed: ")), accessedText);
    closeReport(report);
}

// The pixel format a picture stores, by the texts of the reader's table: a GIF (one picture or an
// animation) holds 8-bit palette indexes; a CMYK JPEG and a PNG of 2-bit greys store formats the
// table does not list, so no "Pixel Format: " row is written.
TEST_F(FoundFilesPaneTest, FileInformationGivesThePixelFormatTheFileStores) {
    QImage palette(160, 120, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(200, 30, 30), qRgb(30, 200, 30)});
    palette.fill(1);
    QImage frame(16, 16, QImage::Format_Indexed8);
    frame.setColorTable(palette.colorTable());
    frame.fill(2);
    dir.file("searched/palette.gif", PictureBuilder::gif({palette}));
    dir.file("searched/moving.gif", PictureBuilder::gif({frame, frame, frame}));
    dir.file("searched/print.jpg", PictureBuilder::cmykJpeg(16, 8));
    dir.file("searched/grey2.png", PictureBuilder::png(8, 4, 2, 0));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->grid()->setFocus();
    const struct {
        const char* name;
        const char* width;
        const char* format;
    } cases[] = {{"palette.gif", "160", "8 bits per pixel, indexed"},
                 {"moving.gif", "16", "8 bits per pixel, indexed"},
                 {"print.jpg", "16", "<none>"},
                 {"grey2.png", "8", "<none>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmGeneric> w = reportOnRow(pane->grid(), QString::fromLatin1(c.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(reportValue(w, QStringLiteral("Width: ")), QLatin1String(c.width));
        EXPECT_EQ(reportValue(w, QStringLiteral("Pixel Format: ")), QLatin1String(c.format));
        closeReport(w);
    }
}

// An EXIF rational shows as its fraction: 1/125 s, f/2.8 stored as 28/10, 300 dots per inch as
// 300/1; three of them (a GPS latitude) apart by a comma. Run together they read as the numbers
// 1125, 2810 and 3001.
TEST_F(FoundFilesPaneTest, FileInformationShowsRationalsAsFractions) {
    using ExifBuilder::longs;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QList<ExifBuilder::Entry> tags = {
        {0, 0x011A, 5, longs({300, 1}, false)},
        {2, 0x829A, 5, longs({1, 125}, false)},
        {2, 0x829D, 5, longs({28, 10}, false)},
        {2, 0x9204, 10, longs({uint32_t(-1), 3}, false)},
        {3, 0x0002, 5, longs({51, 1, 30, 1, 2644, 100}, false)},
    };
    dir.file("searched/photo.jpg", ExifBuilder::jpegWithExif(image, ExifBuilder::block(tags, false)));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->grid()->setFocus();
    QPointer<frmGeneric> w = reportOnRow(pane->grid(), QStringLiteral("photo.jpg"));
    ASSERT_TRUE(w);
    EXPECT_EQ(reportValue(w, QStringLiteral("X Resolution: ")), QStringLiteral("300/1"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Exposure Time: ")), QStringLiteral("1/125"));
    EXPECT_EQ(reportValue(w, QStringLiteral("F Number: ")), QStringLiteral("28/10"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Exif Exposure Bias: ")), QStringLiteral("-1/3"));
    EXPECT_EQ(reportValue(w, QStringLiteral("Gps Latitude: ")), QStringLiteral("51/1, 30/1, 2644/100"));
    closeReport(w);
}

// A PNG of a few hundred bytes whose text chunk claims 1.78 GB: the report, the left bar's
// thumbnail and the image display each take no more memory than such a file can need (the
// largest single allocation stays far below what the chunk claims), and show nothing of it; the
// same picture with a true chunk still shows.
TEST_F(FoundFilesPaneTest, APictureClaimingMoreThanItHoldsCostsOnlyItsFile) {
    if (!LargestAllocation::measurable()) GTEST_SKIP() << "allocations are seen through the address sanitizer";
    const QByteArray text("Comment\0a picture", 17);
    const QByteArray claims = PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text, 1780000000));
    ASSERT_LT(claims.size(), 1000);
    dir.file("searched/claims.png", claims);
    dir.file("searched/true.png", PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text)));
    ImageLibrary images;
    ScopedPublish<ImageLibrary> imagesPublished{&images};
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    grid->setFocus();
    ShortcutGroup* thumbs = win->QShortcutBar->Group(QStringLiteral("THUMBNAIL"));
    ASSERT_TRUE(thumbs);
    thumbs->Visible(true);
    thumbs->Open();
    constexpr size_t kBound = 64u << 20;
    for (const char* name : {"claims.png", "true.png"}) {
        SCOPED_TRACE(name);
        const bool claiming = qstrcmp(name, "claims.png") == 0;
        int row = 0;
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == QLatin1String(name)) row = r;
        ASSERT_GT(row, 0);
        {
            LargestAllocation largest;
            GridInput::click(*grid, row);
            QApplication::processEvents();
            EXPECT_LT(largest.bytes(), kBound);
        }
        EXPECT_EQ(win->Qthumbnail->picture().isNull(), claiming);
        {
            LargestAllocation largest;
            QPointer<frmGeneric> w = reportOnRow(grid, QString::fromLatin1(name));
            ASSERT_TRUE(w);
            EXPECT_LT(largest.bytes(), kBound);
            EXPECT_EQ(reportValue(w, QStringLiteral("Width: ")), claiming ? QStringLiteral("<none>") : QStringLiteral("16"));
            closeReport(w);
        }
        {
            LargestAllocation largest;
            ASSERT_TRUE(trigger(*win, QStringLiteral("View Image")));
            QApplication::processEvents();
            EXPECT_LT(largest.bytes(), kBound);
        }
        EXPECT_EQ(images.heldImages(), claiming ? 0 : 1);
        for (QWidget* w : Forms::all())
            if (Forms::Caption(w) == QLatin1String("Image Display")) dynamic_cast<frmGeneric*>(w)->Unload();
        QApplication::processEvents();
    }
}

// A metafile of many records: at the report's size its last rows lie below the window, and still
// the Category column is wide enough for each of them, the terminating record's name whole.
TEST_F(FoundFilesPaneTest, FileInformationFitsTheCategoryColumnToEveryMetafileRow) {
    const auto word = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    const int records = 1200;
    // The standard header (type 1, 9 words, version 0x0300, the size and largest record), then
    // META_SAVEDC records of three words and the terminating record.
    QByteArray wmf = word(1) + word(9) + word(0x0300) + word((9 + 3 * (records + 1)) & 0xFFFF) + word((9 + 3 * (records + 1)) >> 16) +
                     word(0) + word(3) + word(0) + word(0);
    for (int i = 0; i < records; ++i) wmf += word(3) + word(0) + word(0x001E);
    wmf += word(3) + word(0) + word(0);
    dir.file("searched/drawing.wmf", wmf);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->grid()->setFocus();
    QPointer<frmGeneric> w = reportOnRow(pane->grid(), QStringLiteral("drawing.wmf"));
    ASSERT_TRUE(w);
    GridView* g = w->Grid(0);
    int last = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == QLatin1String("**** TERMINATING BLOCK ****")) last = r;
    ASSERT_GT(last, 0);
    EXPECT_EQ(g->TextMatrix(last + 1, 0), QStringLiteral("Total instructions: "));
    // Below the rows in sight, as the report opens.
    EXPECT_GT(g->rowViewportPosition(last - 1), g->viewport()->height());
    EXPECT_GE(g->columnWidth(0), GridInput::wholeWidth(*g, QStringLiteral("**** TERMINATING BLOCK ****"), GridInput::cellFont(*g, last, 0)));
    EXPECT_EQ(GridInput::cutColumns(*g), QStringList());
    closeReport(w);
}
