/*
 * Runs exports to XML, a workbook, an RTF document and an SQLite database, then reads the results
 * back from disk to check them. A test builds a grid, whose first list is the header row, and
 * hands it to an export object with the field names wanted. Replies to message boxes are
 * registered before the createExport call that raises them. What the export announces, opens or
 * aborts lands in the shared log, where order matters, so checks look at its last entries.
 * Workbooks are read as zip members and databases through a read-only connection, and the Exports
 * folder is listed to show that no temporary file stays behind.
 */
#include "ExportFixture.h"
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <sqlite3.h>
#include <zip.h>
#include "core/AppState.h"
#include "core/Format.h"
#include "core/StringTable.h"
#include "files/formats/RtfText.h"
#include "platform/PathText.h"

namespace ExportGridTestParts {

// Workbooks and databases are written under a private temporary name: once renamed into place
// they must carry the mode any new file of the user gets, as the text exports do.
QFileDevice::Permissions modeOfExport(const QString& path) { return QFileInfo(path).permissions(); }
// Measures the expected mode instead of fixing it in the test, because the umask of the user
// running the tests decides it. The probe is removed again, and the callers pass the workspace
// root, so it never shows up in a listing of Exports.
QFileDevice::Permissions modeOfNewFile(const QString& folder) {
    QFile probe(folder + QStringLiteral("/mode-probe"));
    probe.open(QIODevice::WriteOnly);
    probe.close();
    const QFileDevice::Permissions mode = QFileInfo(probe.fileName()).permissions();
    probe.remove();
    return mode;
}

// Failures come back as marker text instead of stopping the test, so a later contains check fails
// and can print what it got. A marker holds no cell text either, so a check that something is
// absent needs a positive check on the same bytes beside it.
QByteArray zipMember(const QString& archive, const char* member) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za) return "<no archive>";
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(za, member, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(za, member, 0);
        // st.size is the uncompressed size, so the buffer holds the whole member before the read.
        out.resize(static_cast<qsizetype>(st.size));
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
    } else out = "<no member>";
    zip_close(za);
    return out;
}

// The rows of a table, each cell as text; a table's names in creation order.
struct Db {
    // Without the create flag, opening a missing path makes no file, so a check cannot bring about
    // the database it is looking for. A failed open shows up later, when rows() cannot prepare its
    // statement.
    explicit Db(const QString& path) { sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr); }
    // sqlite3_close refuses to close while a statement is still open, which is why rows()
    // finalizes its own before returning.
    ~Db() { sqlite3_close(db); }
    std::vector<QStringList> rows(const QString& sql) const {
        std::vector<QStringList> out;
        sqlite3_stmt* st = nullptr;
        // A failed statement gives one row with one cell, so callers that index [0][0] get a
        // readable mismatch and not an access past the end. No statement exists at this point, so
        // there is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return {{"<error>"}};
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            // The type is asked before the text, since fetching the text may convert the value and
            // leave the type undefined. NULL becomes the word "NULL", which keeps it apart from an
            // empty string.
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                r.append(sqlite3_column_type(st, c) == SQLITE_NULL ? QStringLiteral("NULL")
                                                                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            out.push_back(r);
        }
        sqlite3_finalize(st);
        return out;
    }
    QStringList tables() const {
        QStringList names;
        for (const QStringList& r : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"))) names.append(r[0]);
        return names;
    }
    sqlite3* db = nullptr;
};

}  // namespace ExportGridTestParts
using namespace ExportGridTestParts;

// Head lines, a Row element per file with one line per field, names made valid, values trimmed
// and escaped; a header-only grid has just the head and the closing line.
TEST_F(ExportTest, XmlFileHasItsLinesAndParses) {
    // The cells cover outer spaces, markup characters, a line break, a tab and the CDATA end mark.
    // The column names hold a space, a slash and a period, which an element name cannot all keep.
    auto grid = gridOf({{"File Name", "Doc Count/w Spaces", "Orig. File Name"},
                        {"  a & b  ", "12", "<x>"}, {"l\nf", "", "t\tq"}, {"c.txt", "3", "]]>"}});
    auto e = exportOf(grid, {"File Name", "Doc Count/w Spaces", "Orig. File Name"});
    e->createExport(QStringLiteral("XML"));
    const QString path = ws.path() + QStringLiteral("/Exports/EXPORTED.XML");
    const QByteArray bytes = read("Exports/EXPORTED.XML");
    const QList<QByteArray> lines = bytes.split('\n');
    // Three head lines, then five lines for each of three rows (opening tag, three fields, closing
    // tag), the closing line, and the empty piece after the last line break: 3 + 15 + 1 + 1 = 20.
    // The fixed indexes below rely on this, so a mismatch stops the test.
    ASSERT_EQ(lines.size(), 3 + 3 * (3 + 2) + 1 + 1);
    EXPECT_EQ(lines[0], "<?xml version='1.0'?>\r");
    EXPECT_EQ(lines[1], QByteArray("<!-- This file represents the exported output from the Kavrix application -->") + '\r');
    EXPECT_EQ(lines[2], "<QueryResult>\r");
    EXPECT_EQ(lines[3], "     <Row>\r");
    EXPECT_EQ(lines[4], "          <FileName>a &amp; b</FileName>\r");
    // Spaces are dropped and the slash becomes an underscore; the period in the next column's name
    // stays.
    EXPECT_EQ(lines[5], "          <DocCount_wSpaces>12</DocCount_wSpaces>\r");
    EXPECT_EQ(lines[6], "          <Orig.FileName>&lt;x&gt;</Orig.FileName>\r");
    EXPECT_EQ(lines[9], "          <FileName>l&#10;f</FileName>\r");
    EXPECT_EQ(lines[10], "          <DocCount_wSpaces></DocCount_wSpaces>\r");
    EXPECT_EQ(lines[18], "</QueryResult>\r");
    QXmlStreamReader xml(bytes);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Orig.FileName")) texts.append(xml.readElementText());
    // The loop also ends when the parser meets an error, so only this check tells a complete parse
    // from a broken one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, (QStringList{"<x>", "t\tq", "]]>"}));
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"status:" + StringTable::text(586) + path, "xml:" + path}));

    auto header = exportOf(gridOf({{"File Name"}}), {"File Name"});
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    header->createExport(QStringLiteral("XML"));
    // Three head lines and the closing line, with no Row element between them.
    EXPECT_EQ(read("Exports/EXPORTED.XML").count('\n'), 4);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("Cancel"));
    header->createExport(QStringLiteral("XML"));
    EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + path + QStringLiteral(" Aborted."));
}

// The spreadsheet takes 65,536 grid rows, header included; one more is refused whatever is selected.
TEST_F(ExportTest, SpreadsheetRowLimitCountsTheWholeGrid) {
    auto grid = gridOf({{"File Name"}, {"a.txt"}});
    // The count is set by hand, so the grid need not be filled. With only two rows selected the
    // message still names 65,537, which shows that the selection plays no part.
    grid->rowCount = 65537;
    grid->selection = {1, 2};
    auto e = exportOf(grid, {"File Name"});
    TestEnv::answer(QStringLiteral("The number of files selected for export [ 65,537 ] exceeds the capacity of Excel.  Excel can "
                                   "only accept 65,536 rows of data.  This operation will terminate."),
                    QStringLiteral("OK"));
    e->createExport(QStringLiteral("EXCEL"));
    // The refusal comes before anything is put in the folder, a temporary file included.
    EXPECT_TRUE(filesIn(QStringLiteral("Exports")).isEmpty());
    grid->rowCount = 65536;
    grid->selection.clear();
    e->createExport(QStringLiteral("EXCEL"));
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"Kavrix.xlsx"});
    EXPECT_EQ(modeOfExport(ws.path() + QStringLiteral("/Exports/Kavrix.xlsx")), modeOfNewFile(ws.path()));
    const QByteArray sheet = zipMember(ws.path() + QStringLiteral("/Exports/Kavrix.xlsx"), "xl/worksheets/sheet1.xml");
    // Sheet rows count from 1 with the header as the first, so the last row allowed has the same
    // number as the limit. Finding it also shows that the member was really read, which gives the
    // next check its meaning.
    EXPECT_TRUE(sheet.contains("<row r=\"65536\"")) << sheet.right(300).toStdString();
    EXPECT_FALSE(sheet.contains("<row r=\"65537\""));
}

// String cells under a bold, solid yellow header with a thin bottom edge; opened once written.
TEST_F(ExportTest, SpreadsheetReadsBackWithItsSheetAndHeader) {
    auto grid = gridOf({{"File Name", "Size"}, {QString::fromUtf8("\xC3\xA9t\xC3\xA9 & co.txt"), "1,234"}, {"b.txt", "5"}});
    auto e = exportOf(grid, {"File Name", "Size"});
    e->createExport(QStringLiteral("EXCEL"));
    const QString path = ws.path() + QStringLiteral("/Exports/Kavrix.xlsx");
    EXPECT_TRUE(zipMember(path, "xl/workbook.xml").contains("name=\"Results from Kavrix\""));
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    // The size is stored as a string too, but without its grouping: "1,234" becomes "1234".
    for (const char* s : {"File Name", "Size", "\xC3\xA9t\xC3\xA9 &amp; co.txt", "1234", "b.txt"}) EXPECT_TRUE(strings.contains(s)) << s;
    const QByteArray styles = zipMember(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("patternType=\"solid\""));
    EXPECT_TRUE(styles.contains("FFFFFF00"));
    EXPECT_TRUE(styles.contains("<bottom style=\"thin\">"));
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<col min=\"1\" max=\"1\""));
    EXPECT_TRUE(sheet.contains("<c r=\"C1\" s=\"1\"/>"));  // the header band reaches one column past the fields
    EXPECT_EQ(log.last(), QStringLiteral("launch:") + path);
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"Kavrix.xlsx"});

    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("Cancel"));
    e->createExport(QStringLiteral("EXCEL"));
    EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + path + QStringLiteral(" Aborted."));

    // A workbook that cannot take the old one's place: the in-use message, nothing opened, no
    // temporary file left.
    QFile::remove(path);
    // A folder holding another folder takes the workbook's name, so a file cannot be renamed over
    // it. The old workbook has to go first, as no folder can be made beneath a file.
    QDir().mkpath(path + QStringLiteral("/held"));
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Excel Export cannot be saved because the default file name is in use.  Please close it and try again"),
                    QStringLiteral("OK"));
    e->createExport(QStringLiteral("EXCEL"));
    EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + path + QStringLiteral(" Aborted."));
    // The name listed here is now the blocking folder.
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"Kavrix.xlsx"});
}

// The document table reads back through the RTF reader: one row per line, cells by tabs.
TEST_F(ExportTest, DocumentTableReadsBackThroughTheRtfReader) {
    // Braces and the backslash are RTF syntax and the accented letter is not ASCII, so the name
    // survives only if the writer escapes each of them.
    auto grid = gridOf({{"File Name", "Folder Path", "Size"}, {QString::fromUtf8("a{b}\\\xC3\xA9.txt"), "/d/", "12"}, {"c.txt", "/e/", ""}});
    auto e = exportOf(grid, {"File Name", "Folder Path", "Size"});
    e->createExport(QStringLiteral("WORD"));
    const QString path = ws.path() + QStringLiteral("/Exports/Kavrix.doc");
    const QByteArray doc = read("Exports/Kavrix.doc");
    EXPECT_TRUE(RtfText::looksLikeRtf(doc));
    // A tab follows each cell, the last one included, so the empty size in the last row shows as
    // two tabs in a row. The extra line break comes after the table.
    EXPECT_EQ(RtfText::parse(doc).text, QString::fromUtf8("File Name\tFolder Path\tSize\t\r\na{b}\\\xC3\xA9.txt\t/d/\t12\t\r\nc.txt\t/e/\t\t\r\n\r\n"));
    // Only the first row is marked as a header, and the three shaded cells counted next match its
    // three columns.
    EXPECT_EQ(doc.count("\\trhdr"), 1);
    EXPECT_EQ(doc.count("\\clcbpat1"), 3);
    EXPECT_TRUE(doc.contains("\\b File Name\\b0\\cell"));
    EXPECT_EQ(log.last(), QStringLiteral("launch:") + path);
}

// Tables FileTable, FileTablev2, v3 on Yes; values bound as they are; a value the column refuses
// leaves its row out; No replaces the file; Cancel and a file that is no database touch nothing.
TEST_F(ExportTest, DatabaseTablesValuesAndPrompts) {
    // One row converts in full, one is empty past its name, and one has a size that is no number.
    // The first also carries quotes, SQL text and a size beyond 32 bits.
    auto grid = gridOf({{"File Name", "Orig. File Name", "Size", "Dup Set", "Modified", "Compressed"},
                        {"q\"uote'.txt", "'); DROP TABLE t;--", "5,000,000,000", "7", Format::generalDate(39652.5), "True"},
                        {"e.txt", "", "", "", "", ""},
                        {"k.txt", "", "12 KB", "1", "", "False"}});
    auto e = exportOf(grid, {"File Name", "Orig. File Name", "Size", "Dup Set", "Modified", "Compressed"});
    const QString path = ws.path() + QStringLiteral("/Exports/KavrixExport.db");
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    e->createExport(QStringLiteral("DATABASE"));
    EXPECT_EQ(log.last(), QStringLiteral("launch:") + path);
    EXPECT_EQ(modeOfExport(path), modeOfNewFile(ws.path()));
    {
        // The inner scope closes this connection before the next export works on the same file.
        Db db(path);
        EXPECT_EQ(db.tables(), QStringList{"FileTable"});
        const auto cols = db.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('FileTable')"));
        ASSERT_EQ(cols.size(), 6u);
        // The column name loses the period that the XML element name keeps.
        EXPECT_EQ(cols[1], (QStringList{"Orig File Name", "TEXT"}));
        EXPECT_EQ(cols[2], (QStringList{"Size", "NUMERIC"}));
        EXPECT_EQ(cols[3], (QStringList{"Dup Set", "INTEGER"}));
        EXPECT_EQ(cols[4], (QStringList{"Modified", "REAL"}));
        const auto rows = db.rows(QStringLiteral("SELECT * FROM FileTable ORDER BY rowid"));
        ASSERT_EQ(rows.size(), 2u);  // "12 KB" left its row out
        // The SQL text comes back as plain data, the size loses its grouping, the date returns to
        // its day count and True is stored as -1.
        EXPECT_EQ(rows[0], (QStringList{"q\"uote'.txt", "'); DROP TABLE t;--", "5000000000", "7", "39652.5", "-1"}));
        // Empty cells become zero in the number columns and not NULL, which the helper would print
        // as such. The REAL column gives "0.0" where the others give "0".
        EXPECT_EQ(rows[1], (QStringList{"e.txt", "", "0", "0", "0.0", "0"}));
    }
    // Each round meets the "12 KB" row again, so both replies are registered anew.
    for (const char* reply : {"Yes", "Yes"}) {
        TestEnv::answer(QStringLiteral("Already Exists!\r\n\r\nSelect YES to Use This Database"), QString::fromLatin1(reply));
        TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
        e->createExport(QStringLiteral("DATABASE"));
    }
    EXPECT_EQ(Db(path).tables(), (QStringList{"FileTable", "FileTablev2", "FileTablev3"}));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing all bytes also catches a rewrite that would leave the same tables and rows.
    const QByteArray before = f.readAll();
    f.close();
    TestEnv::answer(QStringLiteral("Select CANCEL to Abort Export to Database"), QStringLiteral("Cancel"));
    e->createExport(QStringLiteral("DATABASE"));
    EXPECT_EQ(read("Exports/KavrixExport.db"), before);
    EXPECT_EQ(log.last(), QStringLiteral("status:Export to ") + path + QStringLiteral(" Aborted."));

    TestEnv::answer(QStringLiteral("Select NO to Erase Existing Database"), QStringLiteral("No"));
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    e->createExport(QStringLiteral("DATABASE"));
    // A replaced file starts again at FileTable and does not go on to a fourth version.
    EXPECT_EQ(Db(path).tables(), QStringList{"FileTable"});
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"KavrixExport.db"});

    // Abort at a value the column refuses commits nothing: the new file never takes the old one's place.
    const QByteArray kept = read("Exports/KavrixExport.db");
    TestEnv::answer(QStringLiteral("Select NO to Erase Existing Database"), QStringLiteral("No"));
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Abort"));
    e->createExport(QStringLiteral("DATABASE"));
    EXPECT_EQ(read("Exports/KavrixExport.db"), kept);
    EXPECT_EQ(filesIn(QStringLiteral("Exports")), QStringList{"KavrixExport.db"});
    // This flag is static and outlives the export object, so it is put back before the next export
    // and the tests that follow.
    AppState::exitFlag = false;

    // Yes asks to add a table to a file without the SQLite header. The text has to come back
    // unchanged after the message.
    write(QStringLiteral("Exports/KavrixExport.db"), "not a database at all, just text that is long enough");
    TestEnv::answer(QStringLiteral("Select YES to Use This Database"), QStringLiteral("Yes"));
    TestEnv::answer(StringTable::text(667), QStringLiteral("OK"));
    e->createExport(QStringLiteral("DATABASE"));
    EXPECT_EQ(read("Exports/KavrixExport.db"), "not a database at all, just text that is long enough");
}

// Progress every 500 rows, none at the end; a header-only array makes the table without rows.
TEST_F(ExportTest, DatabaseProgressAndEmptyTable) {
    std::vector<QStringList> rows{{"File Name"}};
    // 1,200 is a multiple of 400 but not of 500, so gathering reports its last row while filling
    // the table falls silent after 1,000.
    for (int i = 0; i < 1200; ++i) rows.push_back({QStringLiteral("f%1").arg(i)});
    auto e = exportOf(gridOf(rows), {"File Name"});
    e->createExport(QStringLiteral("DATABASE"));
    // The rows gathered every 400, then those put in the table every 500, and nothing at the end.
    EXPECT_EQ(log.filter(QStringLiteral("status:Exported ")),
              (QStringList{"status:Exported 400 Rows", "status:Exported 800 Rows", "status:Exported 1,200 Rows",
                           "status:Exported 500 Rows", "status:Exported 1,000 Rows"}));
    // Then the launch is announced, the windows repaint, and the file is named and opened.
    const QString path = ws.path() + QStringLiteral("/Exports/KavrixExport.db");
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"status:Launching the Database Program", "status:" + StringTable::text(586) + path, "launch:" + path}));
    EXPECT_EQ(Db(ws.path() + QStringLiteral("/Exports/KavrixExport.db")).rows(QStringLiteral("SELECT count(*) FROM FileTable"))[0][0], QStringLiteral("1200"));
    // The database from the first export is still there, so Yes puts this table beside it as
    // FileTablev2.
    auto header = exportOf(gridOf({{"File Name", "Size"}}), {"File Name", "Size"});
    TestEnv::answer(QStringLiteral("Select YES"), QStringLiteral("Yes"));
    header->createExport(QStringLiteral("DATABASE"));
    Db db(ws.path() + QStringLiteral("/Exports/KavrixExport.db"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT count(*) FROM FileTablev2"))[0][0], QStringLiteral("0"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT count(*) FROM pragma_table_info('FileTablev2')"))[0][0], QStringLiteral("2"));
}

// A name whose bytes are no UTF-8 goes into the XML file, the workbook and the database as the
// pipe form writes it: such bytes and "%" as %XX, the rest as it is; a name of valid text keeps
// its "%". The XML file byte for byte, the workbook's cells, the database's rows.
TEST_F(ExportTest, NamesThatAreNoUtf8GoAsTheirEscape) {
    // A lone E9 byte before a space, and FF anywhere, are not valid UTF-8. In this name E9 becomes
    // %E9, "%" becomes %25 and "|" becomes %7C, giving "caf%E9 50%25%7Cx.txt".
    const QString raw = PathText::decode(QByteArray("caf\xE9 50%|x.txt"));
    const QString folder = PathText::decode(QByteArray("/d\xFF/"));
    auto grid = gridOf({{"File Name", "Folder Path"}, {raw, folder}, {QStringLiteral("plain 50%.txt"), QStringLiteral("/e/")}});
    auto e = exportOf(grid, {"File Name", "Folder Path"});
    e->createExport(QStringLiteral("XML"));
    EXPECT_EQ(read("Exports/EXPORTED.XML"), "<?xml version='1.0'?>\r\n" + QByteArray("<!-- This file represents the exported output from the Kavrix application -->") +
                                                "\r\n<QueryResult>\r\n"
                                                "     <Row>\r\n"
                                                "          <FileName>caf%E9 50%25%7Cx.txt</FileName>\r\n"
                                                "          <FolderPath>/d%FF/</FolderPath>\r\n"
                                                "     </Row>\r\n"
                                                "     <Row>\r\n"
                                                "          <FileName>plain 50%.txt</FileName>\r\n"
                                                "          <FolderPath>/e/</FolderPath>\r\n"
                                                "     </Row>\r\n"
                                                "</QueryResult>\r\n");
    e->createExport(QStringLiteral("EXCEL"));
    const QByteArray strings = zipMember(ws.path() + QStringLiteral("/Exports/Kavrix.xlsx"), "xl/sharedStrings.xml");
    // The enclosing tags make each match cover a whole cell, so an escape added to the valid name
    // would be noticed.
    for (const char* s : {"<t>caf%E9 50%25%7Cx.txt</t>", "<t>/d%FF/</t>", "<t>plain 50%.txt</t>", "<t>/e/</t>"})
        EXPECT_TRUE(strings.contains(s)) << s << "\n" << strings.constData();
    // These bytes are the UTF-8 form of the replacement character, which a lossy conversion would
    // leave in place of the odd bytes.
    EXPECT_FALSE(strings.contains("\xEF\xBF\xBD"));
    e->createExport(QStringLiteral("DATABASE"));
    EXPECT_EQ(Db(ws.path() + QStringLiteral("/Exports/KavrixExport.db")).rows(QStringLiteral("SELECT * FROM FileTable ORDER BY rowid")),
              (std::vector<QStringList>{{"caf%E9 50%25%7Cx.txt", "/d%FF/"}, {"plain 50%.txt", "/e/"}}));
}
