// The delimited exports of a grid bound to a result set read its cells as bytes from the records;
// the files must equal those the cell texts give, byte for byte.
#include <QDate>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "core/Format.h"
#include "core/cCommon.h"
#include "files/export/ExportFixture.h"
#include "files/export/cExport.h"
#include "platform/PathText.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include "support/EnvGuard.h"
#include "support/FakeSearchServices.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"
#include "ui/controls/GridExportSource.h"
#include "ui/controls/GridView.h"

namespace {

// The grid as the export read it before: every cell as its text.
class TextOnlyGrid : public GridExportSource {
public:
    using GridExportSource::GridExportSource;
    bool cellBytes(int, int, QByteArray&) const override { return false; }
};

}  // namespace

TEST(ExportBoundCells, BytesFromTheRecordsWriteWhatTheTextsWrite) {
    TestEnv::Workspace ws;
    cCommon common;
    ScopedPublish<cCommon> publishCommon{&common};
    PlainSearchHost host;
    FakeSearchServices services;
    services.registeredTypes.insert(QStringLiteral(".txt"), QStringLiteral("Text, \"plain\"|100%"));
    services.registeredTypes.insert(QString::fromUtf8(".d\xC3\xA9"), QString::fromUtf8("D\xC3\xA9j\xC3\xA0"));
    cFindFilesPtr f = cFindFiles::create(services, host);
    f->regClass(QStringLiteral("cFindFilesExport"), QStringLiteral("TEST"));
    f->createSubSet();
    f->createFolderDict(QStringLiteral("TEST"));
    // A day count from a wall-clock time, without the local clock (a skipped hour is still a count).
    const auto wall = [](int y, int mo, int d, int h, int mi, int sec) {
        return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, mo, d))) + (h * 3600 + mi * 60 + sec) / 86400.0;
    };
    // Name, folder and extension in the entry form (%XX for bytes), size, attributes, day count
    // (0: no date). 16 Mar 2008 02:30 is a local time a spring-forward zone skips.
    struct Entry {
        const char *name, *folder, *ext, *size;
        int attributes;
        double day;
    };
    // A name longer than a block written at once, quotes and commas all along it.
    std::string longName;
    for (int i = 0; i < 200000; ++i) longName += i % 1000 == 0 ? '"' : (i % 777 == 0 ? ',' : static_cast<char>('a' + i % 26));
    longName += ".txt";
    const Entry entries[] = {
        {"plain.txt", "/d/", ".txt", "0", 32, 39000.5},
        {"a, \"b\".txt", "/d, \"q\"/", ".txt", "1234567", 33, 39523.1041666667},
        {"%7Cpipe%09tab%25.txt", "/p%7Cq%09/", ".txt", "-5", 0, 39523.0},
        {"cr%0Dlf%0A.txt", "/x%0D%0A/", ".txt", "99999999999999", 2049, 0},
        {"raw%FF%C3.txt", "/b%FE/", "", "12", 1, 0.75},
        {"%C3%A9t%C3%A9.d%C3%A9", "/%C3%BC/", ".d%C3%A9", "1000", 4, 39523.0833333333},
        {"deleted.txt", "/d/", ".txt", "7", 32, 45000.999999},
        // Clock changes of the zones below (skipped and doubled hours), before 1970 and 1900,
        // past 2038 and the four-digit years, a day the zone's offset changed off the hour.
        {"berlin-spring.txt", "/d/", ".txt", "-1234567", 32, wall(2024, 3, 31, 2, 30, 0)},
        {"berlin-autumn.txt", "/d/", ".txt", "-123456789012345", 32, wall(2024, 10, 27, 2, 30, 0)},
        {"stjohns-spring.txt", "/d/", ".txt", "922337203685477", 32, wall(2024, 3, 10, 2, 30, 0)},
        {"stjohns-autumn.txt", "/d/", ".txt", "-1", 32, wall(2024, 11, 3, 1, 30, 0)},
        {"old.txt", "/d/", ".txt", "100", 32, wall(1950, 6, 1, 12, 0, 0)},
        {"older.txt", "/d/", ".txt", "1000000", 32, -1.25},
        {"future.txt", "/d/", ".txt", "12345678901", 32, wall(2040, 7, 1, 23, 59, 59)},
        {"far.txt", "/d/", ".txt", "55", 32, wall(9999, 12, 31, 12, 0, 0)},
        {"beyond.txt", "/d/", ".txt", "66", 32, 3.1e6 + 0.25},
        {"kolkata.txt", "/d/", ".txt", "999", 32, wall(1945, 10, 15, 0, 30, 0)},
        {longName.c_str(), "/d/", ".txt", "3", 32, 39000.25},
    };
    int n = 0;
    for (const Entry& e : entries) {
        const QString date = e.day == 0 ? QString() : Format::generalDate(e.day);
        f->filePointer(n++);
        f->passFile(date + QLatin1Char('|') + date + QStringLiteral("||") + QLatin1String(e.size) + QLatin1Char('|') +
                    QString::number(e.attributes) + QLatin1Char('|') + QLatin1String(e.name) + QLatin1Char('|') +
                    QLatin1String(e.folder) + QLatin1Char('|') + QString::fromUtf8(e.ext) + QStringLiteral("||||"));
    }
    f->redimArray(n - 1);
    f->convertFolderDict();
    f->SortFile(1);
    f->filePointer(f->usePointer(n - 2));
    f->fileDeleted(true);
    f->colHeaders(QStringLiteral("#|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|Created|Attributes"));
    GridView grid;
    grid.FlexDataSource(f.get());
    grid.FixedRows(1);
    grid.DataRefresh();

    auto exportWith = [&](std::shared_ptr<GridExportSource> source, const char* key, const char* file,
                          qint64 pieceLimit = cExport::kPieceLimit) {
        QStringList log;
        cExport e(std::make_unique<RecordingExportHost>(&log));
        e.exportFilePath(0);
        e.fileName(1);
        e.dataGrid(std::move(source));
        e.typeOfExport(QStringLiteral("Files"));
        MemoryFieldGrid fields;
        e.fieldGrid(fields);
        e.selectedCols(fields);
        e.pieceLimit(pieceLimit);
        QFile::remove(ws.path() + QLatin1Char('/') + QLatin1String(file));
        e.createExport(QLatin1String(key));
        return ws.read(QLatin1String(file));
    };
    // Zones with and without summer time, and locales grouping with "," or ".".
    const struct {
        const char* zone;
        QLocale locale;
    } settings[] = {{"UTC", QLocale(QLocale::English, QLocale::UnitedStates)},
                    {"America/St_Johns", QLocale(QLocale::English, QLocale::UnitedStates)},
                    {"Europe/Berlin", QLocale(QLocale::German, QLocale::Germany)},
                    {"Asia/Kolkata", QLocale(QLocale::English, QLocale::India)}};
    const QLocale saved;
    for (const auto& s : settings) {
        EnvGuard env;
        env.set("TZ", QString::fromLatin1(s.zone));
        QLocale::setDefault(s.locale);
        // Every cell read as bytes is the text's own bytes.
        int asBytes = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < f->GetFieldCount(); ++c) {
                QByteArray bytes;
                if (!f->GetDataBytes(c, r, bytes)) continue;
                ++asBytes;
                EXPECT_EQ(bytes, PathText::encode(f->GetData(c, r))) << s.zone << " row " << r << " col " << c;
            }
        EXPECT_EQ(asBytes, n * f->GetFieldCount()) << s.zone;
        for (const auto& [key, file] : {std::pair{"CSV", "Exports/EXPORTED.CSV"}, std::pair{"PIPE", "Exports/EXPORTED.TXT"},
                                        std::pair{"TAB", "Exports/EXPORTED.TXT"}}) {
            const QByteArray fromBytes = exportWith(std::make_shared<GridExportSource>(&grid), key, file);
            const QByteArray fromTexts = exportWith(std::make_shared<TextOnlyGrid>(&grid), key, file);
            EXPECT_EQ(fromBytes, fromTexts) << s.zone << ' ' << key;
            // The file begun after the first rows, the rest written block by block.
            EXPECT_EQ(exportWith(std::make_shared<GridExportSource>(&grid), key, file, 100), fromTexts) << s.zone << ' ' << key;
            // Header, rows, closing line; the comma form keeps the folder's CR LF inside its quotes.
            EXPECT_EQ(fromBytes.count("\r\n"), n + (QLatin1String(key) == QLatin1String("CSV") ? 3 : 2)) << s.zone << ' ' << key;
        }
    }
    QLocale::setDefault(saved);
    // The awkward cells reach the file as the forms write them.
    const QByteArray tab = ws.read(QStringLiteral("Exports/EXPORTED.TXT"));
    EXPECT_TRUE(tab.contains("\traw%FF%C3.txt\t/b%FE/\t")) << tab.constData();
    EXPECT_TRUE(tab.contains("\tDeleted: %7Cpipe%09tab%25.txt\t/p%7Cq%09/\t")) << tab.constData();
    const QByteArray csv = ws.read(QStringLiteral("Exports/EXPORTED.CSV"));
    EXPECT_TRUE(csv.contains("\"raw\xFF\xC3.txt\",\"/b\xFE/\"")) << csv.constData();
    EXPECT_TRUE(csv.contains("\"a, \"\"b\"\".txt\",\"/d, \"\"q\"\"/\"")) << csv.constData();
    EXPECT_TRUE(csv.contains("\"cr\rlf\n.txt\",\"/x\r\n/\"")) << csv.constData();
    clearObj(f, QStringLiteral("TEST"));
}
