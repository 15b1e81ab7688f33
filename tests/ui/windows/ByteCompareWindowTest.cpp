#include "panes/FoundFilesFixture.h"
#include "panes/cResultPane.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "ui/windows/cCompareForm.h"
#include "ui/generic/frmGeneric.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace ByteCompareWindowTestParts {
// 2,000 bytes: "0123456789abcdef", then "AB" and fourteen zeros at position 17, then "x"s.
QByteArray sample() {
    QByteArray bytes("0123456789abcdef");
    bytes += QByteArray("AB") + QByteArray(14, '\0');
    bytes += QByteArray(2000 - bytes.size(), 'x');
    return bytes;
}
}
using namespace ByteCompareWindowTestParts;

class ByteCompareWindowTest : public FoundFilesPaneTest {
protected:
    // The row of a file in the comparison list.
    static int rowOf(GridView* g, const QString& name) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 3) == name) return r;
        return -1;
    }
    // "Compare" and "Base" cells by file name.
    static QMap<QString, QString> results(GridView* g) {
        QMap<QString, QString> out;
        for (int r = 1; r < g->Rows(); ++r) out[g->TextMatrix(r, 3)] = g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
        return out;
    }
};

// Four files from the found-files pane: the first listed is the base; an equal file, one that
// differs at byte 1,500 and one of another size; the rows, sizes and dumps; then ticking another
// row's Base box and moving the dump to position 17 through the tools dialog compare again.
TEST_F(ByteCompareWindowTest, CompareFilesFromTheFoundFilesPane) {
    const QByteArray bytes = sample();
    QByteArray late = bytes;
    late[1499] = 'y';
    dir.file("searched/a.bin", bytes);
    dir.file("searched/b.bin", bytes);
    dir.file("searched/c.bin", late);
    dir.file("searched/d.bin", QByteArray("short"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* list = pane->grid();
    ASSERT_EQ(list->Rows(), 5);
    list->Select(1, 0, 4, list->Cols() - 1);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));

    auto* compare = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
    ASSERT_TRUE(compare);
    frmGeneric* w = compare->window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Compare Files"));
    EXPECT_EQ(w->Tag(), QStringLiteral("Compare"));
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(headersOf(*g), (QStringList{"#", "Compare", "Base", "File Name", "Folder Path", "Size", "Content"}));
    for (int r = 1; r < 5; ++r) EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r));
    const QString base = g->TextMatrix(1, 3);
    ASSERT_EQ(base, list->TextMatrix(1, 1)) << "the first selected file is the base";
    ASSERT_EQ(base, QStringLiteral("a.bin"));
    EXPECT_EQ(results(g), (QMap<QString, QString>{{"a.bin", "Base File|True"},
                                                  {"b.bin", "Identical|False"},
                                                  {"c.bin", "At Pos 1,500|False"},
                                                  {"d.bin", "Size Diff|False"}}));
    const int a = rowOf(g, QStringLiteral("a.bin"));
    EXPECT_EQ(g->TextMatrix(a, 4), dir.path("searched/"));
    EXPECT_EQ(g->TextMatrix(a, 5), QStringLiteral("2,000"));
    EXPECT_TRUE(g->TextMatrix(a, 6).startsWith(
        QStringLiteral("0000:0000|0123456789abcdef  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 -\r\n0000:0010|AB..............")));
    EXPECT_EQ(g->TextMatrix(a, 6).count(QStringLiteral("\r\n")), 3) << "four lines, the last without a break";
    {
        // The dump is drawn as its four lines in the four-line row, not as one line with the
        // breaks' stand-ins; the column is as wide as a line.
        const QModelIndex dump = g->model()->index(a - g->FixedRows(), 6), name = g->model()->index(a - g->FixedRows(), 3);
        ASSERT_EQ(dump.data().toString(), g->TextMatrix(a, 6));
        QStyleOptionViewItem option;
        option.initFrom(g->viewport());
        const QSize drawn = g->itemDelegate()->sizeHint(option, dump), oneLine = g->itemDelegate()->sizeHint(option, name);
        EXPECT_GE(drawn.height(), 4 * QFontMetrics(option.font).height());
        EXPECT_GT(drawn.height(), 3 * oneLine.height());
        const QString shown = g->displayText(a, 6);
        EXPECT_FALSE(shown.contains(QLatin1String("%0D"))) << shown.toStdString();
        EXPECT_EQ(shown.split(QChar::LineSeparator).size(), 4);
        const QString firstLine = g->TextMatrix(a, 6).section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_LT(g->columnWidth(6), 2 * QFontMetrics(g->font()).horizontalAdvance(firstLine));
        // Every file's row is four lines high, the first one too.
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(g->rowHeight(r - g->FixedRows()), 4 * g->verticalHeader()->defaultSectionSize()) << "row " << r;
    }

    // Ticking the Base box of c.bin makes it the base; every other box is cleared.
    const int c = rowOf(g, QStringLiteral("c.bin"));
    g->TextMatrix(c, 2, QStringLiteral("True"));
    QApplication::processEvents();
    ASSERT_EQ(compare->window(), w) << "the same window is refilled";
    EXPECT_EQ(results(g), (QMap<QString, QString>{{"a.bin", "At Pos 1,500|False"},
                                                  {"b.bin", "At Pos 1,500|False"},
                                                  {"c.bin", "Base File|True"},
                                                  {"d.bin", "Size Diff|False"}}));

    // "Set Base for Content": the dialog starts at position 1; 17 moves every dump.
    QString offered;
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            if (d.Tag() != QLatin1String("Set Base for Content")) return;
            EXPECT_FALSE(win->Qmatte->isEnabled());
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Base for Content"));
            EXPECT_EQ(d.Label(0)->Caption(), QStringLiteral("This feature allows you to designate the starting position of the content "
                                                            "dump for the files being compared.\r\n\r\nPlease enter a starting "
                                                            "position and press Continue."));
            EXPECT_EQ(d.CommandCtl(0)->text(), QStringLiteral("Continue"));
            EXPECT_NEAR(leftTw(d.TextCtl(0)), 1000, 15);
            EXPECT_NEAR(topTw(d.TextCtl(0)), 3000, 15);
            EXPECT_NEAR(topTw(d.CommandCtl(0)), 3800, 15);
            offered = d.TextCtl(0)->text();
            d.TextCtl(0)->setText(QStringLiteral("17"));
            d.CommandCtl(0)->click();
        });
        w->genericMenuClick(QStringLiteral("Set Base for Content"));
        EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Set Base for Content")});
    }
    EXPECT_EQ(offered, QStringLiteral("1"));
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_FALSE(compare->positionDialog());
    const QStringList lines = g->TextMatrix(rowOf(g, QStringLiteral("b.bin")), 6).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("0000:0010|AB..............  41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0000:0020|xxxxxxxxxxxxxxxx")));
    EXPECT_EQ(g->TextMatrix(rowOf(g, QStringLiteral("d.bin")), 6).split(QStringLiteral("\r\n"))[3],
              QStringLiteral("0000:0040|................  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -"))
        << "a file shorter than the position dumps zeros";
    EXPECT_EQ(results(g)[QStringLiteral("c.bin")], QStringLiteral("Base File|True"));

    // Closing the window tells the pane, which drops the object.
    w->close();
    EXPECT_TRUE(waitFor([&] { return !pane->owned(cResultPane::Owned::Compare); }));
}

// Only the first show fits the columns and selects row 1: a refresh after a Base tick keeps the
// widths the user gave and selects no row of its own.
TEST_F(ByteCompareWindowTest, ARefreshKeepsTheWidthsAndSelectsNoRow) {
    const QByteArray bytes = sample();
    dir.file("searched/a.bin", bytes);
    dir.file("searched/b.bin", bytes);
    dir.file("searched/c.bin", QByteArray("short"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* list = pane->grid();
    ASSERT_EQ(list->Rows(), 4);
    list->Select(1, 0, 3, list->Cols() - 1);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    auto* compare = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
    ASSERT_TRUE(compare);
    QPointer<frmGeneric> w = compare->window();
    ASSERT_TRUE(w);
    w->resize(1200, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->SelectedRows(), 1);

    // The user widens "File Name" and "Folder Path" and picks row 3, then ticks row 2's Base box.
    g->ColWidth(3, 4000);
    g->ColWidth(4, 300);
    auto cellAt = [&](int row, int col) { return g->visualRect(g->model()->index(row - 1, col)).center(); };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(3, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(2, 2));
    QApplication::processEvents();
    ASSERT_EQ(compare->window(), w);
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("Base File"));
    EXPECT_NEAR(g->ColWidth(3), 4000, 15);
    EXPECT_NEAR(g->ColWidth(4), 300, 15);
    EXPECT_NE(g->Row(), 1) << "the refresh selected row 1";
    w->close();
    EXPECT_TRUE(waitFor([&] { return !pane->owned(cResultPane::Owned::Compare); }));
}

// The compare display as a user meets it: every column left and top but the Base ticks, in
// Courier New 8; clicks add rows to the selection; a header click reorders nothing; a double
// click opens no editor outside Base; a tick on row 3 makes file 2 the base and clearing it asks
// for file 2 again; with mass delete on, one row at a time.
TEST_F(ByteCompareWindowTest, CompareDisplayByMouse) {
    const QByteArray bytes = sample();
    QByteArray late = bytes;
    late[1499] = 'y';
    dir.file("searched/a.bin", bytes);
    dir.file("searched/b.bin", bytes);
    dir.file("searched/c.bin", late);
    dir.file("searched/d.bin", QByteArray("short"));
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* list = pane->grid();
    ASSERT_EQ(list->Rows(), 5);
    list->Select(1, 0, 4, list->Cols() - 1);
    pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
    auto* compare = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
    ASSERT_TRUE(compare);
    QPointer<frmGeneric> w = compare->window();
    ASSERT_TRUE(w);
    w->resize(1200, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(g->font().pointSize(), 8);
    for (int c : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(g->ColAlignment(c), GridView::AlignLeftTop) << c;
    auto cellAt = [&](int row, int col) { return g->visualRect(g->model()->index(row - 1, col)).center(); };
    auto names = [&] {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 3);
        return out;
    };

    const QStringList order = names();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(2, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(3, 3));
    EXPECT_GE(g->SelectedRows(), 2) << "several rows at once";
    QHeaderView* header = g->horizontalHeader();
    for (int click = 0; click < 2; ++click) {  // ascending, then descending where a list sorts
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
        EXPECT_EQ(names(), order) << click;
    }
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellAt(2, 3));
    EXPECT_EQ(QApplication::focusWidget(), g) << "no editor for File Name";
    EXPECT_EQ(g->TextMatrix(2, 3), order[1]);

    const QString third = order[2];
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(3, 2));
        QApplication::processEvents();
        ASSERT_EQ(compare->window(), w);
        QStringList ticks;
        for (int r = 1; r < g->Rows(); ++r) ticks << g->TextMatrix(r, 2);
        EXPECT_EQ(ticks, (QStringList{"False", "False", "True", "False"})) << round;
        EXPECT_EQ(results(g)[third], QStringLiteral("Base File|True")) << round;
    }

    // Mass delete on: the next refill's layout selects one row at a time.
    w->AllowMassDelete(true);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(4, 2));
    QApplication::processEvents();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(1, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellAt(2, 3));
    EXPECT_EQ(g->SelectedRows(), 1);
    EXPECT_EQ(g->Row(), 2);
    w->close();
    EXPECT_TRUE(waitFor([&] { return !pane->owned(cResultPane::Owned::Compare); }));
}
