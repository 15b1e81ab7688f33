/*
 * Checks the path from a grid's header to the columns an export writes. Header names are looked up
 * in a fixed catalogue, the result is offered as ticked and unticked rows under headings, and the
 * ticked rows become the names, types and source columns of the export. The last case follows a
 * format key to its writer. An answer for an expected box is set before the call that raises it,
 * because the box comes up inside that call.
 */
#include "ExportFixture.h"

namespace ExportFieldsTestParts {
// Of these ten columns "#" has a catalogue entry, at index 77, but is not offered as a field. The
// other nine are offered in this order, which is not the catalogue's: File Type comes before Size
// here, while the catalogue has Size at 4 and File Type at 5.
QStringList foundFilesHeader() {
    return {"#", "File Name", "Folder Path", "Extension", "File Type", "Size", "Modified", "Accessed", "Created", "Attributes"};
}
// Both ends are included, so 14 to 28 gives fifteen names. They are read from the catalogue
// itself, so a list built from them checks grouping and order, while the spelling is checked by
// the test of all 88 entries.
QStringList range(int first, int last) {
    QStringList out;
    for (int i = first; i <= last; ++i)
        if (i != 10) out.append(cExport::catalogueName(i));  // the second "Compressed" is never listed again
    return out;
}
// Gives names the form that MemoryFieldGrid::listing() uses for an unticked row: "Dup Set" becomes
// "False:Dup Set".
QStringList unticked(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out.append(QStringLiteral("False:") + n);
    return out;
}
}  // namespace ExportFieldsTestParts
using namespace ExportFieldsTestParts;

// The catalogue's fixed entries and the first-entry rule for repeated names.
TEST_F(ExportTest, CatalogueHasItsFixedFieldsAndRepeatedNamesResolveToTheFirst) {
    cExport e(std::make_unique<RecordingExportHost>(&log));
    const struct {
        int index;
        const char* name;
        const char* type;
    } cases[] = {{0, "File Name", "STRING"},     {2, "Compressed", "BOOLEAN"}, {9, "Attributes", "STRING"},
                 {12, "Dup Set", "LONG"},        {28, "Time Stamp", "DATEVAL"}, {41, "Doc Revision", "LONG"},
                 {51, "Doc Count/w Spaces", "LONG"}, {60, "Macros", "BOOLEAN"}, {71, "PIDL", "STRING"},
                 {73, "Size", "CURRENCY"},     {87, "Nested Size", "CURRENCY"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cExport::catalogueName(c.index), QLatin1String(c.name)) << c.index;
        EXPECT_EQ(cExport::catalogueType(c.index), QLatin1String(c.type)) << c.index;
    }
    // Indexes run from 0 to 87, so 88 is the first one past the end; it gives an empty name.
    EXPECT_EQ(cExport::catalogueName(88), QString());
    // "Size" stands at 4, 73 and 80, "Extension" at 3 and 78, "Compressed" at 2 and 10. A lookup
    // that kept the last match would give 80, 78 and 10 here.
    EXPECT_EQ(e.resolveName(QStringLiteral("Size")), 4);
    EXPECT_EQ(e.resolveName(QStringLiteral("Extension")), 3);
    EXPECT_EQ(e.resolveName(QStringLiteral("Compressed")), 2);
    // Internal columns are passed over quietly; anything else is reported.
    EXPECT_EQ(e.resolveName(QStringLiteral("HIDDENFILENAME")), -1);
    EXPECT_EQ(e.resolveName(QStringLiteral("loItem")), -1);
    EXPECT_TRUE(boxes().isEmpty());
    // The lookup is case-sensitive, so "size" does not find "Size". It returns the same -1 as an
    // internal column, and only the box tells the two apart.
    TestEnv::answer(QStringLiteral("Field: [size] - the Export for this field has not been programmed"), QStringLiteral("OK"));
    EXPECT_EQ(e.resolveName(QStringLiteral("size")), -1);
}

// The whole catalogue, index by index, with its type words, as the field list is written down.
TEST_F(ExportTest, CatalogueListsItsEightyEightFieldsInOrder) {
    const char* const S = "STRING";
    const char* const D = "DATEVAL";
    const char* const L = "LONG";
    const char* const C = "CURRENCY";
    const char* const B = "BOOLEAN";
    // A repeated name may carry another type: "Compressed" is BOOLEAN at 2 but STRING at 10, so
    // its position decides how the value is typed.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"File Name", S}, {"Folder Path", S}, {"Compressed", B}, {"Extension", S}, {"Size", C}, {"File Type", S},
        {"Modified", D}, {"Accessed", D}, {"Created", D}, {"Attributes", S}, {"Compressed", S}, {"NT Owner", S},
        {"Dup Set", L}, {"ZipHolder", S},
        {"File Version", S}, {"Description", S}, {"Copyright", S}, {"Trademarks", S}, {"Environment", S}, {"EXE Name", S},
        {"EXE Type", S}, {"Internal Name", S}, {"Orig. File Name", S}, {"Private Build", S}, {"Product Name", S},
        {"Product Version", S}, {"Special Build", S}, {"Comments", S}, {"Time Stamp", D},
        {"Doc App Name", S}, {"Doc Name", S}, {"Doc Title", S}, {"Doc Author", S}, {"Doc Comments", S}, {"Doc Subject", S},
        {"Doc Category", S}, {"Doc Date Created", D}, {"Doc Last Printed", D}, {"Doc Last Save", D}, {"Doc Editing Time", L},
        {"Doc Version", S}, {"Doc Revision", L}, {"Doc Company", S}, {"Doc Manager", S}, {"Doc CLSID", S},
        {"Doc Program ID", S}, {"Doc Word Count", L}, {"Doc Page Count", L}, {"Doc Para Count", L}, {"Doc Line Count", L},
        {"Doc Char Count", L}, {"Doc Count/w Spaces", L}, {"Doc Byte Count", L}, {"Doc Slide Count", L},
        {"Doc Hidden Slides", L}, {"Doc Presentation Notes", L}, {"Doc Presentation Format", S}, {"Doc Media Clips", L},
        {"Doc Edited By", S}, {"Doc Template Name", S}, {"Macros", B},
        {"Link Type", S}, {"Resolved", S}, {"Link Description", S}, {"Target", S}, {"Target Type", S},
        {"Starting Folder", S}, {"Window Style", S}, {"Hot Key", S}, {"Icon File", S}, {"Command Line", S}, {"PIDL", S},
        {"Count", L}, {"Size", C}, {"Each File", C}, {"Average File", C}, {"Field Type", S}, {"#", L}, {"Extension", S},
        {"Files", L}, {"Size", C}, {"Type", S}, {"Folder Name", S}, {"Map Path", S}, {"File Count", L}, {"Files Size", C},
        {"Nested Files", L}, {"Nested Size", C}};
    // Both sizes are asserted before the loop, which indexes the table up to 87 and would read
    // past the end of a shorter one.
    ASSERT_EQ(expected.size(), 88u);
    ASSERT_EQ(cExport::catalogueSize(), 88);
    for (int i = 0; i < 88; ++i) {
        EXPECT_EQ(cExport::catalogueName(i), QLatin1String(expected[size_t(i)].first)) << i;
        EXPECT_EQ(cExport::catalogueType(i), QLatin1String(expected[size_t(i)].second)) << i;
    }
}

// The field list of a found-files grid, for the selection sets "Files" and "Group", with hidden
// columns, internal columns and a header that names no field.
TEST_F(ExportTest, FieldListShowsTheGridsFieldsTickedThenTheGroups) {
    // A header without data rows is enough, since the field list is built from column names alone.
    auto grid = std::make_shared<MemoryExportGrid>(std::vector<QStringList>{foundFilesHeader()});
    auto e = exportOf(grid, {});
    fields = MemoryFieldGrid();
    e->fieldGrid(fields);
    QStringList expected{"[Fields From Grid Display]", "True:File Name", "True:Folder Path", "True:Extension",
                         "True:File Type",             "True:Size",      "True:Modified",    "True:Accessed",
                         "True:Created",               "True:Attributes", "[Additional File Fields]"};
    // These are what remains of indexes 0 to 13 once the grid's nine fields are taken out.
    // "Compressed" appears once, although both 2 and 10 carry that name.
    expected += unticked({"Compressed", "NT Owner", "Dup Set", "ZipHolder"});
    expected += QStringLiteral("[Version Information]");
    expected += unticked(range(14, 28));
    expected += QStringLiteral("[MS Office Information]");
    expected += unticked(range(29, 60));
    expected += QStringLiteral("[Link File Information]");
    expected += unticked(range(61, 71));
    EXPECT_EQ(fields.listing(), expected);

    MemoryFieldGrid group;
    // The same export is switched to another set and fills a fresh list. Only the heading and the
    // grid's nine ticked fields stay, which are the first ten rows of the longer list.
    e->typeOfExport(QStringLiteral("Group"));
    e->fieldGrid(group);
    EXPECT_EQ(group.listing(), expected.mid(0, 10));

    // A hidden field column is offered unticked; hidden internal columns say nothing; "size" is reported.
    auto other = std::make_shared<MemoryExportGrid>(std::vector<QStringList>{{"File Name", "Size", "HIDDENFILENAME", "size"}});
    // Hides "Size" and "HIDDENFILENAME"; "File Name" and the unknown "size" stay visible.
    other->hidden = {1, 2};
    // Must come before exportOf, which already fills a field list from this header.
    TestEnv::answer(QStringLiteral("Field: [size]"), QStringLiteral("OK"));
    auto e2 = exportOf(other, {});
    EXPECT_EQ(e2->fieldDictionary().value(QStringLiteral("Size")), QStringLiteral("NO"));
    EXPECT_EQ(e2->fieldDictionary().value(QStringLiteral("File Name")), QStringLiteral("YESGRID"));
    MemoryFieldGrid offered;
    e2->fieldGrid(offered);
    // "Size" is missing from the grid's block because its column is hidden; it has to turn up
    // further down, unticked.
    EXPECT_EQ(offered.listing().mid(0, 3), (QStringList{"[Fields From Grid Display]", "True:File Name", "[Additional File Fields]"}));
    EXPECT_TRUE(offered.listing().contains(QStringLiteral("False:Size")));
    // The explorer's folder is ticked among the grid's fields.
    e2->explorerFolderPath(QStringLiteral("/data"));
    // This grid has no "Folder Path" column, so the ticked row can only come from the folder path
    // set on the export.
    MemoryFieldGrid explorer;
    e2->fieldGrid(explorer);
    EXPECT_TRUE(explorer.listing().contains(QStringLiteral("True:Folder Path")));
}

// Ticks become the field list in row order; none ticked is an empty list; a ticked field whose
// column is hidden is read from that column.
TEST_F(ExportTest, SelectedColsTakesTheTickedRowsAndLocatesHiddenColumns) {
    auto grid = std::make_shared<MemoryExportGrid>(std::vector<QStringList>{{"File Name", "Size", "Dup Set"}, {"a.txt", "12", "3"}});
    grid->hidden = {2};
    // The names are given in reverse on purpose: the result follows the rows of the field list,
    // not the order of this argument.
    auto e = exportOf(grid, {"Dup Set", "File Name"});
    EXPECT_EQ(e->exportFieldNames(), (QStringList{"File Name", "Dup Set"}));
    EXPECT_EQ(e->exportFieldTypes(), (QStringList{"STRING", "LONG"}));
    // Field 1 is "Dup Set", counted from 0 among the chosen fields, and it lies in grid column 2.
    // Using the field number as the column would read "12" from "Size".
    EXPECT_EQ(e->rowValue(1, 1), QVariant(QStringLiteral("3")));
    auto none = exportOf(grid, {});
    EXPECT_TRUE(none->exportFieldNames().isEmpty());
}

// Keys other than the eight are not programmed and write nothing; "GRID" reaches the grid writer.
TEST_F(ExportTest, CreateExportDispatchesByExactKey) {
    auto grid = std::make_shared<MemoryExportGrid>(std::vector<QStringList>{{"File Name"}, {"a.txt"}});
    auto e = exportOf(grid, {"File Name"});
    // The key is matched with its case, so "csv" is unknown although "CSV" is a format.
    TestEnv::answer(QStringLiteral("Not ProgrammedcExportcreateExport:csv"), QStringLiteral("OK"));
    e->createExport(QStringLiteral("csv"));
    EXPECT_TRUE(filesIn(QStringLiteral("Exports")).isEmpty());
    // Drops what the refused key logged, so the lines checked below belong to the GRID export.
    log.clear();
    e->createExport(QStringLiteral("GRID"));
    EXPECT_EQ(e->formatKey(), QStringLiteral("GRID"));
    // The header goes to the grid writer as its first row, and no file is made for this key.
    EXPECT_EQ(log.filter(QStringLiteral("grid:")), (QStringList{"grid:File Name", "grid:a.txt"}));
    EXPECT_TRUE(filesIn(QStringLiteral("Exports")).isEmpty());
    // The grid is off while it is read and back on after.
    EXPECT_EQ(grid->enabledLog.mid(0, 2), (QList<bool>{false, true}));
}
