#include "ExportFixture.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/AppState.h"
#include "core/StringTable.h"
#include "platform/PathText.h"

namespace ExportTextTestParts {


// RFC 4180: quoted fields with doubled quotes, CR LF between records.
std::vector<QStringList> readCsv(const QByteArray& bytes) {
    const QString t = QString::fromUtf8(bytes);
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) field += c, ++i;
            else if (c == QLatin1Char('"')) quoted = false;
            else field += c;
        } else if (c == QLatin1Char('"')) quoted = wasQuoted = true;
        else if (c == QLatin1Char(',')) record.append(field), field.clear();
        else if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) {
            record.append(field);
            records.push_back(record);
            record.clear(), field.clear(), ++i;
        } else field += c;
    }
    (void)wasQuoted;
    return records;
}

QString dateText() { return Format::generalDate(39652.5); }

}  // namespace ExportTextTestParts
using namespace ExportTextTestParts;

// One row of a name, a size with grouping and a date in the three text forms and the grid form.
TEST_F(ExportTest, TextFormsRenderEachTypeAsTheirLayoutsSay) {
    auto grid = gridOf({{"File Name", "Size", "Modified"}, {"a.txt", "1,234,567", dateText()}});
    auto e = exportOf(grid, {"File Name", "Size", "Modified"});
    e->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV"),
              "\"File Name\",\"Size\",\"Modified\"\r\n\"a.txt\",1234567,\"" + dateText().toUtf8() + "\"\r\n\r\n");
    EXPECT_EQ(log.last(), QStringLiteral("text:") + ws.path() + QStringLiteral("/Exports/EXPORTED.CSV"));
    e->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), "|File Name|Size|Modified\r\n|a.txt|1234567|39652.5\r\n\r\n");
    // Shown in the text display, then named on the status line.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("text:") + ws.path() + QStringLiteral("/Exports/EXPORTED.TXT"),
                                                     QStringLiteral("status:") + StringTable::text(586) + ws.path() +
                                                         QStringLiteral("/Exports/EXPORTED.TXT")}));
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    e->createExport(QStringLiteral("TAB"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), "\tFile Name\tSize\tModified\r\n\ta.txt\t1234567\t39652.5\r\n\r\n");
    log.clear();
    e->createExport(QStringLiteral("GRID"));
    EXPECT_EQ(log.filter(QStringLiteral("grid:")), (QStringList{"grid:File Name|Size|Modified", "grid:a.txt|1234567|" + dateText()}));

    // Values that are no numbers, truth values, empty values and values that cannot be converted.
    auto types = gridOf({{"Dup Set", "Compressed", "Size", "File Name", "Doc Word Count", "Macros"},
                         {"n/a", "0", "", "", "5000000000", "Yes"}});
    auto t = exportOf(types, {"Dup Set", "Compressed", "Size", "File Name", "Doc Word Count", "Macros"});
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Overflow"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    t->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV").split('\n').value(1), "\"n/a\",False,,\"\",,\r");
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Overflow"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    t->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT").split('\n').value(1), "|n/a|False||||\r");
    log.clear();
    TestEnv::answer(QStringLiteral("Overflow"), QStringLiteral("Ignore"));
    t->createExport(QStringLiteral("GRID"));
    EXPECT_EQ(log.filter(QStringLiteral("grid:")).value(1), QStringLiteral("grid:n/a|False||||Yes"));
}

// A size is written as the nearest whole number, without grouping, in every form.
TEST_F(ExportTest, SizesAreWrittenAsTheNearestWholeNumber) {
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {{"1,234.6", "1235"}, {"12.4", "12"}, {"-3.7", "-4"}, {"0.0001", "0"}, {"999.9999", "1000"}};
    std::vector<QStringList> rows{{"Size"}};
    QByteArray pipe = "|Size\r\n", csv = "\"Size\"\r\n";
    QStringList grid{"grid:Size"};
    for (const auto& c : cases) {
        rows.push_back({QString::fromLatin1(c.cell)});
        pipe += "|" + QByteArray(c.written) + "\r\n";
        csv += QByteArray(c.written) + "\r\n";
        grid << QStringLiteral("grid:") + QLatin1String(c.written);
    }
    auto e = exportOf(gridOf(rows), {"Size"});
    e->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), pipe + "\r\n");
    e->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV"), csv + "\r\n");
    log.clear();
    e->createExport(QStringLiteral("GRID"));
    EXPECT_EQ(log.filter(QStringLiteral("grid:")), grid);
}

// Names that would break a record come back whole from each form's reader.
TEST_F(ExportTest, AwkwardNamesReadBackFromEachForm) {
    const QStringList names{"a,b.txt", "q\"uote.txt", "p|ipe", "t\tab", "c\rr", "l\nf", "100%.txt", QString::fromUtf8("\xC3\xA9t\xC3\xA9.txt")};
    std::vector<QStringList> rows{{"File Name", "Folder Path"}};
    for (const QString& n : names) rows.push_back({n, "/d,ir/"});
    auto e = exportOf(gridOf(rows), {"File Name", "Folder Path"});
    e->createExport(QStringLiteral("CSV"));
    const auto csv = readCsv(read("Exports/EXPORTED.CSV"));
    ASSERT_EQ(csv.size(), names.size() + 2);
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(csv[size_t(i) + 1], (QStringList{names[i], "/d,ir/"})) << i;
    EXPECT_EQ(csv.back(), QStringList{QString()});

    e->createExport(QStringLiteral("PIPE"));
    const QList<QByteArray> lines = read("Exports/EXPORTED.TXT").split('\n');
    ASSERT_EQ(lines.size(), names.size() + 3);
    for (int i = 0; i < names.size(); ++i) {
        const QStringList f = QString::fromUtf8(lines[i + 1].chopped(1)).split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 3) << i;
        EXPECT_EQ(EntryText::unescape(f[1]), names[i]) << i;
    }
}

// One selected row exports all rows, hidden ones too; two export just those, in the grid's order
// of its selection; a grid without rows gives the header and the empty line.
TEST_F(ExportTest, RowsAreAllOrTheSelection) {
    auto grid = gridOf({{"File Name"}, {"a"}, {"b"}, {"c"}});
    auto e = exportOf(grid, {"File Name"});
    grid->selection = {2};
    e->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), "|File Name\r\n|a\r\n|b\r\n|c\r\n\r\n");
    grid->selection = {3, 1};
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    e->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(read("Exports/EXPORTED.TXT"), "|File Name\r\n|c\r\n|a\r\n\r\n");
    auto empty = exportOf(gridOf({{"File Name", "Size"}}), {"File Name", "Size"});
    empty->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV"), "\"File Name\",\"Size\"\r\n\r\n");
}

// The progress line comes when the row counter is a multiple of 400: the grid row of an export of
// all rows, the place in the selection (from 0) of one of selected rows, which so shows 0 at its
// first row; nothing more at the end, in the text and the grid-based forms alike.
TEST_F(ExportTest, ProgressComesEvery400RowsAndNotAtTheEnd) {
    std::vector<QStringList> rows{{"File Name"}};
    for (int i = 0; i < 642; ++i) rows.push_back({QStringLiteral("f%1").arg(i)});
    auto grid = gridOf(rows);
    auto e = exportOf(grid, {"File Name"});
    struct Case {
        const char* key;
        QList<int> selection;
        QStringList progress;
    };
    QList<int> nineteen, many;
    for (int r = 1; r <= 19; ++r) nineteen << r;
    for (int r = 1; r <= 401; ++r) many << r;
    const Case cases[] = {{"CSV", {}, {"status:Exported 400 Rows"}},
                          {"CSV", nineteen, {"status:Exported 0 Rows"}},
                          {"PIPE", many, {"status:Exported 0 Rows", "status:Exported 400 Rows"}},
                          {"XML", {}, {"status:Exported 400 Rows"}},
                          {"GRID", nineteen, {"status:Exported 0 Rows"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.selection.size()));
        grid->selection = c.selection;
        log.clear();
        if (QFile::exists(ws.path() + QStringLiteral("/Exports/EXPORTED.CSV")) && c.key == QByteArray("CSV"))
            TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
        e->createExport(QString::fromLatin1(c.key));
        EXPECT_EQ(log.filter(QStringLiteral("status:Exported ")), c.progress);
    }
    auto empty = exportOf(gridOf({{"File Name"}}), {"File Name"});
    log.clear();
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    empty->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(log.filter(QStringLiteral("status:Exported ")), QStringList());
}

// Pieces give the same bytes; Cancel at the first piece or at the end, and a failed write, leave
// the old file as it was and no temporary file.
TEST_F(ExportTest, PiecesCancelAndFailuresKeepTheOldFile) {
    std::vector<QStringList> rows{{"File Name", "Size"}};
    for (int i = 0; i < 50; ++i) rows.push_back({QStringLiteral("file%1.txt").arg(i), QString::number(i * 1000)});
    auto whole = exportOf(gridOf(rows), {"File Name", "Size"});
    whole->createExport(QStringLiteral("CSV"));
    const QByteArray expected = read("Exports/EXPORTED.CSV");
    ASSERT_TRUE(expected.endsWith("\"file49.txt\",49000\r\n\r\n"));
    QFile::remove(ws.path() + QStringLiteral("/Exports/EXPORTED.CSV"));
    whole->pieceLimit(64);
    whole->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV"), expected);

    write(QStringLiteral("Exports/EXPORTED.CSV"), "old");
    log.clear();
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("Cancel"));
    whole->createExport(QStringLiteral("CSV"));  // asked at the first piece: the export just ends
    EXPECT_EQ(read("Exports/EXPORTED.CSV"), "old");
    EXPECT_TRUE(log.filter(QStringLiteral("Aborted")).isEmpty());
    whole->pieceLimit(cExport::kPieceLimit);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("Cancel"));
    whole->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("Exports/EXPORTED.CSV"), "old");
    EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + ws.path() + QStringLiteral("/Exports/EXPORTED.CSV Aborted."));
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"EXPORTED.CSV"});

    // A file that cannot be replaced (a folder holds its name): the error box, nothing left behind.
    QDir().mkpath(ws.path() + QStringLiteral("/Exports/EXPORTED.TXT"));
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("EXPORTED.TXT"), QStringLiteral("Ignore"));
    whole->createExport(QStringLiteral("PIPE"));
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), (QStringList{"EXPORTED.CSV", "EXPORTED.TXT"}));
    EXPECT_TRUE(QFileInfo(ws.path() + QStringLiteral("/Exports/EXPORTED.TXT")).isDir());
}

// A grid that goes while the export yields ends it with nothing written.
TEST_F(ExportTest, AGridGoneMidRunWritesNothing) {
    std::vector<QStringList> rows{{"File Name"}};
    for (int i = 0; i < 3; ++i) rows.push_back({QStringLiteral("f%1").arg(i)});
    auto grid = gridOf(rows);
    auto e = exportOf(grid, {"File Name"});
    grid->gone = true;
    e->createExport(QStringLiteral("CSV"));
    EXPECT_TRUE(filesIn(QStringLiteral("Exports")).isEmpty());
}

// The saved-duplicates file: criterion, header, one line per file, the empty line; names with
// commas and quotes escaped so the reader's plain cut at commas still finds four fields.
TEST_F(ExportTest, SavedDuplicatesFileHasTheReadersLayout) {
    auto grid = gridOf({{"#", "Dup Set", "File Name", "Folder Path", "ZipHolder"},
                        {"1", "1", "a.txt", "/d/,", ""},
                        {"2", "1", "a.txt", "/e/,", ""},
                        {"3", "2", "b,\"c\".txt", "/d/,", ""},
                        {"4", "2", "m.txt", "/z/a.zip", "/z/a.zip\\dir/m.txt"}});
    auto e = exportOf(grid, {"Dup Set", "File Name", "Folder Path", "ZipHolder"}, 0, 2);
    e->doingDupSave(true);
    AppState::savedDupCriterion = 2;
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    e->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(AppState::savedDupCriterion, -1);
    const QByteArray bytes = read("DupSave/DUPSAVE.DAT");
    EXPECT_EQ(bytes, "2\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                     "1,\"a.txt\",\"/d/,\",\"\"\r\n1,\"a.txt\",\"/e/,\",\"\"\r\n"
                     "2,\"b%2C%22c%22.txt\",\"/d/,\",\"\"\r\n2,\"m.txt\",\"/z/a.zip\",\"/z/a.zip\\dir/m.txt\"\r\n\r\n");
    // The reader's rules: lines between the header and the closing line, cut at every comma,
    // quotes dropped, escapes decoded.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.size(), 8);
    const QList<QByteArray> third = lines[4].chopped(1).split(',');
    ASSERT_GE(third.size(), 4);
    EXPECT_EQ(EntryText::unescape(QString::fromUtf8(third[1]).remove(QLatin1Char('"'))), QStringLiteral("b,\"c\".txt"));
    EXPECT_EQ(QString::fromUtf8(third[3]).remove(QLatin1Char('"')), QString());
    EXPECT_EQ(QString::fromUtf8(lines[5].chopped(1).split(',')[3]).remove(QLatin1Char('"')), QStringLiteral("/z/a.zip\\dir/m.txt"));
    EXPECT_TRUE(log.filter(QStringLiteral("text:")).isEmpty());
    // The save ends with its message, titled with the application title, and opens no text display.
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().constLast().section(QLatin1Char('\t'), 1, 3),
              QStringLiteral("Kavrix 4\tOK\tSave Completed!  A button that reloads the results will be visible on the Search Criteria "
                             "Display on the Duplicate Files Tab."));

    // Written without the overwrite question; a file that cannot be replaced asks the in-use question.
    QFile::remove(ws.path() + QStringLiteral("/DupSave/DUPSAVE.DAT"));
    QDir().mkpath(ws.path() + QStringLiteral("/DupSave/DUPSAVE.DAT"));
    TestEnv::answer(QStringLiteral("is in use.  This operation cannot continue until it is closed."), QStringLiteral("Retry"));
    TestEnv::answer(QStringLiteral("is in use.  This operation cannot continue until it is closed."), QStringLiteral("Cancel"));
    e->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(filesIn(QStringLiteral("DupSave")), QStringList{"DUPSAVE.DAT"});
    QDir(ws.path() + QStringLiteral("/DupSave/DUPSAVE.DAT")).removeRecursively();
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    auto empty = exportOf(gridOf({{"#", "Dup Set", "File Name", "Folder Path", "ZipHolder"}}), {"Dup Set", "File Name", "Folder Path", "ZipHolder"}, 0, 2);
    empty->doingDupSave(true);
    empty->createExport(QStringLiteral("CSV"));
    EXPECT_EQ(read("DupSave/DUPSAVE.DAT"), "-1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n\r\n");
}

// The comma-, pipe- and tab-delimited rows of grid cells are written as the general formatter
// writes them: the same grid exported once with grid fields only and once with a computed field
// beside them.
TEST_F(ExportTest, DelimitedGridRowsMatchTheGeneralFormatter) {
    const char* const sizes[] = {"0", "007", "-5", "-0", "1,234", "12,345,678", "12,34", "1,2345", "0,123", ",123",
                                 "123,", "123456789012345", " 5", "5 ", "+5", "12 KB", "1.5", "", "1e3", "-"};
    const char* const counts[] = {"0", "17", "-3", "2,000", "x", "", "2147483647", "-2147483648", "0012"};
    // Names with quotes and commas, then the same past a character that is no ASCII, with a line
    // break, with a byte that is no UTF-8, and with the characters the delimited forms escape.
    const QString names[] = {QStringLiteral("n%1 \"q\", x"), QString::fromUtf8("\xC3\xA9 %1 \"q\",\nx"),
                             PathText::decode("r\xFF %1 \"q\", x"), QString::fromUtf8("p|%1\tt%\r\xC3\xA9|")};
    const QString dates[] = {QString(), dateText(), QStringLiteral("no date")};
    std::vector<QStringList> rows{{"File Name", "Size", "Dup Set", "Modified"}};
    int i = 0;
    for (const char* size : sizes)
        for (const char* count : counts) {
            rows.push_back({names[i % 4].arg(i), QString::fromLatin1(size), QString::fromLatin1(count), dates[i % 3]});
            ++i;
        }
    auto grid = gridOf(rows);
    struct Form {
        const char* key;
        const char* file;
        QByteArray computedHeader, emptyComputed;  // what the computed field adds to each line
        QByteArray sample;                          // a field as the form writes it
    };
    const Form forms[] = {
        {"CSV", "Exports/EXPORTED.CSV", ",\"Doc Title\"\r\n", ",\"\"\r\n", "\"r\xFF 2 \"\"q\"\", x\""},
        {"PIPE", "Exports/EXPORTED.TXT", "|Doc Title\r\n", "|\r\n", "|r%FF 2 \"q\", x|"},
        {"TAB", "Exports/EXPORTED.TXT", "\tDoc Title\r\n", "\t\r\n", "\tp%7C3%09t%25%0D\xC3\xA9%7C\t"},
    };
    auto exportTo = [&](const QStringList& fields, const Form& form) {
        auto e = exportOf(grid, fields);
        if (QFile::exists(ws.path() + QLatin1Char('/') + QLatin1String(form.file)))
            TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
        e->createExport(QLatin1String(form.key));
        return read(form.file);
    };
    for (const Form& form : forms) {
        const QByteArray fastBytes = exportTo({"File Name", "Size", "Dup Set", "Modified"}, form);
        // A computed field (no such file: empty) sends every row through the general formatter.
        QByteArray generalBytes = exportTo({"File Name", "Size", "Dup Set", "Modified", "Doc Title"}, form);
        generalBytes.replace(form.computedHeader, "\r\n").replace(form.emptyComputed, "\r\n");
        EXPECT_EQ(fastBytes, generalBytes) << form.key;
        EXPECT_TRUE(fastBytes.contains(form.sample)) << form.key;
        EXPECT_EQ(fastBytes.count("\r\n"), qsizetype(rows.size()) + 1) << form.key;
    }
    EXPECT_TRUE(read("Exports/EXPORTED.CSV").contains("\"\xC3\xA9 1 \"\"q\"\",\nx\""));
}
