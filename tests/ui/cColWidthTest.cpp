#include "core/SettingsFixture.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"
#include "ui/controls/Twips.h"
#include "support/widgets/GridInput.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace col_width_test {
GridView* gridWith(const QStringList& headers, GridView& g) {
    g.Cols(static_cast<int>(headers.size()));
    for (int c = 0; c < headers.size(); ++c) {
        g.TextMatrix(0, c, headers[c]);
        g.ColWidth(c, 3000);
    }
    g.AddItem(QStringLiteral("1234"));
    return &g;
}

void apply(GridView& g) {
    cColWidth layout;
    layout.regClass(QStringLiteral("cColWidth"), QStringLiteral("TEST"));
    layout.SetColWidths(g);
}
}
using namespace col_width_test;

// Headers the table does not list: in a lettered group ("A" to "C", "D", "E" to "F", "H" to "L",
// "M" to "O", "P" to "R", by the upper-cased first letter) the column keeps its settings quietly;
// every other first character gets the "Not Programmed" box, one per column in order.
TEST(ColumnLayout, UnlistedHeadersBoxOnlyOutsideTheLetteredGroups) {
    SettingsFixture s;
    const QStringList quiet = {"Aqz", "Cqz", "cqz", "Dqz", "Eqz", "Fqz", "Hqz", "Lqz", "Mqz", "Oqz", "Pqz", "Rqz", "rqz"};
    const QStringList boxed = {"Gqz", "Sqz", "Zqz", "9qz", "_qz", "[qz", "@qz"};
    GridView g;
    gridWith(quiet + boxed, g);
    for (const QString& h : boxed) TestEnv::answer(QStringLiteral("ColWidth: ") + h + QStringLiteral(" Not Programmed"), QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    apply(g);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), boxed.size()) << boxes.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < boxed.size(); ++i)
        EXPECT_TRUE(boxes[i].contains(QStringLiteral("ColWidth: ") + boxed[i] + QStringLiteral(" Not Programmed"))) << i;
}

// The table by header: widths from the settings (their defaults written on first read),
// alignment, type and format as listed, the rows that set nothing, the hidden column, and one
// message per unknown header of the last group, in column order. Names with blanks, "/" and "#"
// come back from the settings file unchanged.
TEST(ColumnLayout, TableByHeader) {
    SettingsFixture s;
    const QStringList headers = {"Size", "size", "hiBound", "HIDDENFILENAME", "Physical Location",
                                 "ZIPPED", "", "Gadget", "#", "Doc Count/w Spaces"};
    GridView g;
    gridWith(headers, g);
    TestEnv::answer(QStringLiteral("ColWidth: size Not Programmed"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("ColWidth: Gadget Not Programmed"), QStringLiteral("OK"));
    QList<int> redraws;
    DialogService::instance().clearHistory();
    apply(g);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("ColWidth: size Not Programmed")));
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("ColWidth: Gadget Not Programmed")));
    EXPECT_EQ(g.Redraw(), 2);

    const struct {
        int width, alignment, type;
        const char* format;
        bool hidden;
    } expected[] = {
        // "hiBound": designed 900, as wide as its heading drawn bold where that needs more
        {1100, 7, 20, "#,##0", false}, {3000, 0, 0, "", false}, {-1, 0, 3, "#,##0", false},
        {3000, 0, 0, "", true},        {3000, 1, 8, "", false}, {3000, 0, 0, "", false},
        {3000, 0, 0, "", false},       {3000, 0, 0, "", false}, {500, 4, 3, "#,##0", false},
        {-1, 7, 3, "#,##0", false},  // designed 1800, widened where its heading needs more
    };
    for (int c = 0; c < headers.size(); ++c) {
        const auto& e = expected[c];
        if (e.width >= 0) EXPECT_EQ(g.ColWidth(c), e.width) << c;
        else EXPECT_GE(g.ColWidth(c), c == 2 ? 900 : 1800) << c;
        EXPECT_EQ(g.ColAlignment(c), e.alignment) << c;
        EXPECT_EQ(g.ColDataType(c), e.type) << c;
        EXPECT_EQ(g.ColFormat(c), QString::fromLatin1(e.format)) << c;
        EXPECT_EQ(g.ColHidden(c), e.hidden) << c;
    }

    // Read back from the file by a reader of its own.
    IniFile file(s.path());
    const QStringList keys = file.keys(QStringLiteral("Constants")).filter(QStringLiteral("colWidth:"));
    EXPECT_EQ(keys, (QStringList{"colWidth:Size", "colWidth:hiBound", "colWidth:#", "colWidth:Doc Count/w Spaces"}));
    EXPECT_EQ(file.value(QStringLiteral("Constants"), QStringLiteral("colWidth:Size"), QString()), QStringLiteral("1100"));
    EXPECT_EQ(file.value(QStringLiteral("Constants"), QStringLiteral("colWidth:#"), QString()), QStringLiteral("500"));
    // The heading wider than its designed width at our fonts: the settings keep the designed
    // width, the column on screen takes the heading's.
    EXPECT_EQ(file.value(QStringLiteral("Constants"), QStringLiteral("colWidth:Doc Count/w Spaces"), QString()), QStringLiteral("1800"));
    const int margin = g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    const int heading = QFontMetrics(QApplication::font(g.horizontalHeader())).horizontalAdvance(QStringLiteral("Doc Count/w Spaces"));
    EXPECT_GT(g.ColWidth(9), 1800);
    EXPECT_GE(g.ColWidth(9) / 15, heading + 2 * margin);
    // A width the user gave narrower than the heading stays as given.
    s.common.RegDB_SetValue(QStringLiteral("colWidth:Doc Count/w Spaces"), QStringLiteral("1200"));
    TestEnv::answer(QStringLiteral("ColWidth: size Not Programmed"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("ColWidth: Gadget Not Programmed"), QStringLiteral("OK"));
    apply(g);
    EXPECT_EQ(g.ColWidth(9), 1200);
}

// Every header of the layout table as the table lists it: its width (the designed width kept in
// the settings; on screen at least that), alignment, type and format; the rows that set nothing
// keep what the grid had and store no width.
TEST(ColumnLayout, EveryListedHeader) {
    SettingsFixture s;
    const struct {
        const char16_t* header;
        int width, alignment, type;
        const char* format;
    } table[] = {
        {u"Accessed", 1800, 1, 7, ""},
        {u"Accessed By", 800, 1, 8, ""},
        {u"All", 800, 4, 11, ""},
        {u"Actual Size", 1100, 7, 20, "#,##0"},
        {u"Application Functions", 4800, 1, 8, ""},
        {u"Associated With", 3500, 1, 8, ""},
        {u"Attributes", 900, 1, 8, ""},
        {u"Average File", 1100, 7, 20, "#,##0"},
        {u"Base Name", 1400, 1, 8, ""},
        {u"Cautions", 1400, 1, 8, ""},
        {u"Comments", 1800, 1, 8, ""},
        {u"Company", 1800, 1, 8, ""},
        {u"Command Line", 1800, 1, 8, ""},
        {u"Compressed", 900, 1, 8, ""},
        {u"Copyright", 1800, 1, 8, ""},
        {u"Count", 1100, 7, 3, "#,##0"},
        {u"Created", 1800, 1, 7, ""},
        {u"Date Created", 1200, 1, 7, ""},
        {u"Dependent", 1100, 1, 8, ""},
        {u"Description", 1800, 1, 8, ""},
        {u"Display Name", 2500, 1, 8, ""},
        {u"Display Version", 1500, 1, 8, ""},
        {u"Doc App Name", 1800, 1, 8, ""},
        {u"Doc Name", 1800, 1, 8, ""},
        {u"Doc Title", 1800, 1, 8, ""},
        {u"Doc Author", 1800, 1, 8, ""},
        {u"Doc Comments", 1800, 1, 8, ""},
        {u"Doc Subject", 1800, 1, 8, ""},
        {u"Doc Category", 1800, 7, 8, ""},
        {u"Doc Date Created", 1800, 1, 7, ""},
        {u"Doc Last Printed", 1800, 1, 7, ""},
        {u"Doc Last Save", 1800, 1, 7, ""},
        {u"Doc Editing Time", 1800, 7, 3, "#,##0"},
        {u"Doc Version", 1800, 1, 8, ""},
        {u"Doc Revision", 1800, 7, 3, "#,##0"},
        {u"Doc Company", 1800, 1, 8, ""},
        {u"Doc Manager", 1800, 1, 8, ""},
        {u"Doc CLSID", 1800, 1, 8, ""},
        {u"Doc Program ID", 1800, 1, 8, ""},
        {u"Doc Word Count", 1800, 7, 3, "#,##0"},
        {u"Doc Page Count", 1800, 7, 3, "#,##0"},
        {u"Doc Para Count", 1800, 7, 3, "#,##0"},
        {u"Doc Line Count", 1800, 7, 3, "#,##0"},
        {u"Doc Char Count", 1800, 7, 3, "#,##0"},
        {u"Doc Count/w Spaces", 1800, 7, 3, "#,##0"},
        {u"Doc Byte Count", 1800, 7, 3, "#,##0"},
        {u"Doc Slide Count", 1800, 7, 3, "#,##0"},
        {u"Doc Presentation Notes", 1800, 7, 3, "#,##0"},
        {u"Doc Presentation Format", 1800, 1, 8, ""},
        {u"Doc Hidden Slides", 1800, 7, 3, "#,##0"},
        {u"Doc Media Clips", 1800, 7, 3, "#,##0"},
        {u"Doc Edited By", 1800, 1, 8, ""},
        {u"Doc Template Name", 1800, 1, 8, ""},
        {u"Duplicate", 900, 4, 11, ""},
        {u"Dup Set", 900, 7, 3, "#,##0"},
        {u"Each File", 1100, 7, 20, "#,##0"},
        {u"Enabled", 800, 4, 11, ""},
        {u"Environment", 1800, 1, 8, ""},
        {u"EXE Name", 1800, 1, 8, ""},
        {u"EXE Type", 1800, 1, 8, ""},
        {u"Executable", 2500, 1, 8, ""},
        {u"Extension", 900, 1, 8, ""},
        {u"Field Name", 1800, 1, 8, ""},
        {u"File Array", -1, 0, 0, ""},
        {u"File Count", 900, 7, 3, "#,##0"},
        {u"File Date", 1200, 1, 7, ""},
        {u"File Exists", 1100, 1, 8, ""},
        {u"File Name", 2000, 1, 8, ""},
        {u"File Type", 2000, 1, 8, ""},
        {u"File Version", 1800, 1, 8, ""},
        {u"Files", 900, 7, 3, "#,##0"},
        {u"Files Size", 1100, 7, 3, "#,##0"},
        {u"Files Affected", 1100, 7, 3, "#,##0"},
        {u"Folder", 1800, 1, 8, ""},
        {u"Folder Name (Note: Sub Folders Are Not Excluded Unless Listed)", 3800, 1, 8, ""},
        {u"Folder Path", 4000, 1, 8, ""},
        {u"Folders", 3500, 1, 8, ""},
        {u"Function", 1500, 7, 8, ""},
        {u"HIDDENFILENAME", -1, 0, 0, ""},
        {u"H E X   V A L U E S", 2000, 1, 8, ""},
        {u"hiBound", 900, 0, 3, "#,##0"},
        {u"hiItem", -1, 0, 0, ""},
        {u"Hot Key", 1800, 1, 8, ""},
        {u"Icon File", 1800, 1, 8, ""},
        {u"Include", 900, 4, 11, ""},
        {u"Install Path", 2000, 1, 8, ""},
        {u"Internal Name", 1800, 1, 8, ""},
        {u"Item", 900, 7, 3, "#,##0"},
        {u"Launched", 1100, 4, 3, "#,##0"},
        {u"Link Type", 1800, 1, 8, ""},
        {u"Link Description", 1800, 1, 8, ""},
        {u"loBound", 900, 0, 3, "#,##0"},
        {u"loItem", -1, 0, 0, ""},
        {u"Macros", 800, 4, 11, ""},
        {u"Map Path", -1, 0, 0, ""},
        {u"Memory Usage (kBytes)", 1800, 7, 3, "#,###"},
        {u"Method", 1000, 1, 8, ""},
        {u"Modified", 1800, 1, 7, ""},
        {u"Modules", 900, 7, 3, "#,###"},
        {u"Nested Files", 1800, 7, 3, "#,##0"},
        {u"Nested Size", 1800, 7, 3, "#,##0"},
        {u"New File Name", 2000, 1, 8, ""},
        {u"Not Shown", -1, 0, 0, ""},
        {u"NT Owner", 1300, 1, 8, ""},
        {u"Orig. File Name", 1800, 1, 8, ""},
        {u"Owner", 800, 1, 8, ""},
        {u"Percent", 1100, 7, 14, ""},
        {u"PIDL", 1800, 1, 8, ""},
        {u"Private Build", 1800, 1, 8, ""},
        {u"Process ID", 1200, 4, 3, "####"},
        {u"Product Name", 1800, 1, 8, ""},
        {u"Product Version", 1800, 1, 8, ""},
        {u"Physical Location", -1, 1, 8, ""},
        {u"Reason", 2000, 1, 8, ""},
        {u"Registered Shared DLLs", 2000, 1, 8, ""},
        {u"Registry Entry", 1500, 1, 8, ""},
        {u"Resolved", 1800, 1, 8, ""},
        {u"Row #", 2000, 4, 3, "#,##0"},
        {u"Select", 800, 4, 11, ""},
        {u"Size", 1100, 7, 20, "#,##0"},
        {u"Special Build", 1800, 1, 8, ""},
        {u"Special Folder", 3500, 7, 8, ""},
        {u"Starting Folder", 1800, 1, 8, ""},
        {u"Target", 1800, 1, 8, ""},
        {u"Target Type", 1800, 1, 8, ""},
        {u"Time Stamp", 1800, 1, 7, ""},
        {u"Total Bytes", 1100, 7, 20, "#,##0"},
        {u"Trademarks", 1800, 1, 8, ""},
        {u"Type", 2000, 1, 8, ""},
        {u"Uninstallable", 1100, 4, 11, ""},
        {u"Usage", 1100, 7, 3, "#,##0"},
        {u"Usage Count", 1800, 7, 3, "#,##0"},
        {u"Version", 1800, 1, 8, ""},
        {u"Window Style", 1800, 1, 8, ""},
        {u"Zipped Size", 1100, 7, 20, "#,##0"},
        {u"ZIPPED", -1, 0, 0, ""},
        {u"#", 500, 4, 3, "#,##0"},
        {u"", -1, 0, 0, ""},
    };
    QStringList headers;
    for (const auto& r : table) headers << QString::fromUtf16(r.header);
    GridView g;
    gridWith(headers, g);
    DialogService::instance().clearHistory();
    apply(g);
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    IniFile file(s.path());
    for (int c = 0; c < headers.size(); ++c) {
        const auto& r = table[c];
        SCOPED_TRACE(headers[c].toStdString());
        const bool hidden = headers[c] == QStringLiteral("HIDDENFILENAME");
        const QString stored = file.value(QStringLiteral("Constants"), QStringLiteral("colWidth:") + headers[c], QStringLiteral("none"));
        if (r.width >= 0) {
            EXPECT_EQ(stored, QString::number(r.width));
            EXPECT_GE(g.ColWidth(c), r.width);
        } else {
            EXPECT_EQ(stored, QStringLiteral("none"));
            EXPECT_EQ(g.ColWidth(c), 3000);
        }
        EXPECT_EQ(g.ColAlignment(c), r.alignment);
        EXPECT_EQ(g.ColDataType(c), r.type);
        EXPECT_EQ(g.ColFormat(c), QString::fromLatin1(r.format));
        EXPECT_EQ(g.ColHidden(c), hidden);
    }
}

// A stored width wins over the default in every grid; a stored width that is no number raises
// the error box with the column's key values, and Ignore keeps the width, however wide the
// cells, and sets the rest.
TEST(ColumnLayout, StoredWidthsAndABadOne) {
    SettingsFixture s;
    s.common.RegDB_SetValue(QStringLiteral("colWidth:Size"), QStringLiteral("2500"));
    s.common.RegDB_SetValue(QStringLiteral("colWidth:Count"), QStringLiteral("abc"));
    GridView first, second;
    gridWith({"Name", "Size"}, first);
    gridWith({"Size", "Count", "Created"}, second);
    apply(first);
    EXPECT_EQ(first.ColWidth(1), 2500);
    EXPECT_EQ(first.ColFormat(1), QStringLiteral("#,##0"));

    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    apply(second);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(second.ColWidth(0), 2500);
    EXPECT_EQ(second.ColWidth(1), 3000);
    EXPECT_EQ(second.ColAlignment(1), 7);
    EXPECT_EQ(second.ColDataType(1), 3);
    EXPECT_EQ(second.ColFormat(1), QStringLiteral("#,##0"));
    EXPECT_EQ(second.ColWidth(2), 1800);  // the walk went on
    EXPECT_TRUE(s.ws.read(QStringLiteral("Logs/errors.log")).contains("i=1GridCols=3"));
    EXPECT_EQ(second.Redraw(), 2);

    // A name column whose stored width was ignored does not widen to a long name either.
    s.common.RegDB_SetValue(QStringLiteral("colWidth:File Name"), QStringLiteral("wide"));
    GridView third;
    gridWith({"File Name"}, third);
    third.TextMatrix(1, 0, QStringLiteral("a rather long file name that needs more room than its column gives.txt"));
    TestEnv::answer(QStringLiteral("Type mismatch"), QStringLiteral("Ignore"));
    apply(third);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(third.ColWidth(0), 3000);
}

// Value names with parentheses, inner and outer blanks and a leading "#" or ";" after the
// prefix are stored and found again exactly, and never taken for one another.
TEST(ColumnLayout, ValueNamesRoundTrip) {
    SettingsFixture s;
    const QStringList names = {"colWidth:Memory Usage (kBytes)", "colWidth:H E X   V A L U E S", "colWidth: Lead",
                               "colWidth:Trail ", "colWidth:Trail", "colWidth:;x", "colWidth:#", "\"colWidth:q\""};
    for (int i = 0; i < names.size(); ++i) s.common.RegDB_SetValue(names[i], QString::number(100 + i));
    cCommon fresh;
    fresh.ProductName(QStringLiteral("Kavrix 4.0"));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(fresh.RegDB_GetValue(names[i], QStringLiteral("missing")), QString::number(100 + i)) << names[i].toStdString();
    EXPECT_TRUE(s.bytes().contains("colWidth:Memory Usage (kBytes)=100\r\n"));
    IniFile file(s.path());
    EXPECT_EQ(file.value(QStringLiteral("Constants"), QStringLiteral("\"colWidth:Trail \""), QString()), QStringLiteral("103"));
    EXPECT_EQ(file.value(QStringLiteral("Constants"), QStringLiteral("colWidth:Trail"), QString()), QStringLiteral("104"));
}

// Cells wider than their column's designed width at our fonts: the number in its "#,##0" form and
// the dates show whole, at any width (a date at a narrower width the user once gave its heading);
// a name widens its column into the room the grid has beside its columns and to half the grid's
// width, whole where that holds it, else cut there with the columns after it in sight, also after
// the grid is made narrower; a text column keeps the width the user gave it.
TEST(ColumnLayout, CellsWiderThanTheDesignedWidth) {
    SettingsFixture s;
    const QString date = QStringLiteral("Wednesday, 30 September 2026 23:59:59");
    const struct {
        int nameLength;
        const char* cut;
        const char* narrower;
    } cases[] = {{30, "Folder Path", "Folder Path"}, {250, "File Name|Folder Path", "File Name|Folder Path"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLength);
        const QString name = QString(c.nameLength, QLatin1Char('w'));
        GridView g;
        gridWith({"Size", "Modified", "File Name", "Created", "Folder Path"}, g);
        g.resize(1200, 200);
        g.show();
        g.RemoveItem(1);
        g.AddItem(QStringLiteral("123456789012345\t") + date + QLatin1Char('\t') + name + QLatin1Char('\t') + date + QLatin1Char('\t') + name);
        s.common.RegDB_SetValue(QStringLiteral("colWidth:Created"), QStringLiteral("900"));
        s.common.RegDB_SetValue(QStringLiteral("colWidth:Folder Path"), QStringLiteral("900"));
        apply(g);
        QApplication::processEvents();
        EXPECT_EQ(GridInput::cutColumns(g).join(QLatin1Char('|')).toStdString(), c.cut);
        EXPECT_GT(g.columnWidth(2), twipsToPixels(2000));
        EXPECT_LE(g.columnWidth(2), std::max(g.viewport()->width() / 2, g.viewport()->width() - (g.horizontalHeader()->length() - g.columnWidth(2))));
        EXPECT_LT(g.columnViewportPosition(3), g.viewport()->width());
        EXPECT_EQ(g.ColWidth(4), 900);
        g.resize(900, 200);
        QApplication::processEvents();
        EXPECT_EQ(GridInput::cutColumns(g).join(QLatin1Char('|')).toStdString(), c.narrower);
        EXPECT_LT(g.columnViewportPosition(3), g.viewport()->width());
        // The settings keep the designed widths and the user's.
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:Modified"), QString()), QStringLiteral("1800"));
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QString()), QStringLiteral("2000"));
        EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:Created"), QString()), QStringLiteral("900"));
    }
}

// The columns follow their rows after the table was applied: a longer number or a bold group
// heading added later widens its column at once, rows taken away give the width back down to
// the designed one (1100 twips for "Size"), and a width set afterwards holds.
TEST(ColumnLayout, ColumnsFollowTheRowsAfterwards) {
    SettingsFixture s;
    GridView g;
    gridWith({"Size", "Field Name"}, g);
    g.resize(600, 200);
    g.show();
    apply(g);
    ASSERT_EQ(g.ColWidth(0), 1100);
    g.AddItem(QStringLiteral("98765432109876\tFields From Grid Display"));
    g.CellFontBold(2, 1, true);
    EXPECT_EQ(GridInput::cutColumns(g).join(QLatin1Char('|')).toStdString(), "");
    EXPECT_GT(g.ColWidth(0), 1100);
    g.RemoveItem(2);
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidth(0), 1100);
    g.ColWidth(1, 600);
    g.AddItem(QStringLiteral("1\tA field name longer than six hundred twips"));
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidth(1), 600);
}

// Rows that come while the user holds the mouse on a heading widen their column, but only a drag
// of a heading's border is the user's resize: a plain click leaves every stored width as it was.
TEST(ColumnLayout, RowsAddedWhileAHeadingIsHeldAreNoResizeOfTheUser) {
    SettingsFixture s;
    GridView g;
    gridWith({"Size", "File Name"}, g);
    QObject::connect(&g, &GridView::AfterUserResize, &g, [&g](int row, int col) { cColWidth::afterUserResize(g, row, col, QStringLiteral("TEST")); });
    apply(g);
    g.resize(600, 200);
    g.show();
    QApplication::processEvents();
    ASSERT_EQ(g.ColWidth(0), 1100);
    QHeaderView* header = g.horizontalHeader();
    const QPoint name(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, name);
    g.AddItem(QStringLiteral("98765432109876\tlater.txt"));
    QApplication::processEvents();
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, name);
    QApplication::processEvents();
    EXPECT_EQ(GridInput::cutColumns(g).join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:Size"), QString()).toStdString(), "1100");
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:File Name"), QString()).toStdString(), "2000");
}
