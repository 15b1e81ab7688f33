#include "core/SettingsFixture.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"
#include "support/widgets/GridInput.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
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
        {1100, 7, 20, "#,##0", false}, {3000, 0, 0, "", false}, {900, 0, 3, "#,##0", false},
        {3000, 0, 0, "", true},        {3000, 1, 8, "", false}, {3000, 0, 0, "", false},
        {3000, 0, 0, "", false},       {3000, 0, 0, "", false}, {500, 4, 3, "#,##0", false},
        {-1, 7, 3, "#,##0", false},  // designed 1800, widened where its heading needs more
    };
    for (int c = 0; c < headers.size(); ++c) {
        const auto& e = expected[c];
        if (e.width >= 0) EXPECT_EQ(g.ColWidth(c), e.width) << c;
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

// A stored width wins over the default in every grid; a stored width that is no number raises
// the error box with the column's key values, and Ignore keeps the width and sets the rest.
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
// the date show whole; a name widens to its text but not past three times its designed width
// (2000 twips for "File Name"); a column whose width the user gave keeps it.
TEST(ColumnLayout, CellsWiderThanTheDesignedWidth) {
    SettingsFixture s;
    const QString date = QStringLiteral("Wednesday, 30 September 2026 23:59:59");
    const QString name = QString(200, QLatin1Char('w'));
    GridView g;
    gridWith({"Size", "Modified", "File Name", "Created"}, g);
    g.RemoveItem(1);
    g.AddItem(QStringLiteral("123456789012345\t") + date + QLatin1Char('\t') + name + QLatin1Char('\t') + date);
    s.common.RegDB_SetValue(QStringLiteral("colWidth:Created"), QStringLiteral("900"));
    apply(g);
    EXPECT_GE(g.ColWidth(0) / 15, GridInput::wholeWidth(g, QStringLiteral("123,456,789,012,345")));
    EXPECT_GE(g.ColWidth(1) / 15, GridInput::wholeWidth(g, date));
    EXPECT_EQ(g.ColWidth(2), 3 * 2000);
    EXPECT_EQ(g.ColWidth(3), 900);
    // The settings keep the designed widths.
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("colWidth:Modified"), QString()), QStringLiteral("1800"));
}
