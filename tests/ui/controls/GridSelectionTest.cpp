#include "support/widgets/GridInput.h"
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace grid_selection_test {
QList<int> selected(const GridView& g) {
    QList<int> rows;
    for (int i = 0; i < g.SelectedRows(); ++i) rows << g.SelectedRow(i);
    return rows;
}
}
using namespace grid_selection_test;

// The selected rows follow every change that moves or drops rows, not only new selections:
// a removed row, an added row before the selection, a sort, a new selection and emptying.
TEST(GridSelection, SelectedRowsFollowRowChanges) {
    GridView g;
    g.setSelectionMode(QAbstractItemView::ExtendedSelection);
    g.setSelectionBehavior(QAbstractItemView::SelectRows);
    g.Cols(2);
    g.Rows(1);
    g.FixedRows(1);
    for (const char* row : {"e\t5", "d\t4", "c\t3", "b\t2", "a\t1"}) g.AddItem(QString::fromLatin1(row));
    g.Select(2, 0, 3, 1);
    EXPECT_EQ(selected(g), (QList<int>{2, 3}));
    g.RemoveItem(2);
    EXPECT_EQ(selected(g), (QList<int>{2}));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("c"));
    g.AddItem(QStringLiteral("f\t6"), 1);
    EXPECT_EQ(selected(g), (QList<int>{3}));
    g.Sort(0, 1);
    EXPECT_EQ(selected(g), (QList<int>{3}));
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("c"));
    g.Select(1, 0, 1, 1);
    EXPECT_EQ(selected(g), (QList<int>{1}));
    g.Rows(1);
    EXPECT_EQ(g.SelectedRows(), 0);
    EXPECT_EQ(g.SelectedRow(0), -1);
}

// Each selection event, raised by a click, a key or a call, finds the selection it reports in
// place: the last one of an action names the current row and sees the rows the user selected.
TEST(GridSelection, EventsComeAfterTheClickSelected) {
    GridView g;
    g.setSelectionMode(QAbstractItemView::ExtendedSelection);
    g.Cols(6);
    g.Rows(1);
    g.FixedRows(1);
    for (int r = 1; r <= 8; ++r) g.AddItem(QStringLiteral("%1\tname %1\tb\tc\td\te").arg(r));
    for (int c = 0; c < 6; ++c) g.ColWidth(c, 2400);
    g.resize(420, 400);
    g.show();
    QApplication::processEvents();
    struct Seen {
        int row;
        QList<int> rows;
    };
    std::vector<Seen> seen;
    QObject::connect(&g, &GridView::AfterSelChange, &g, [&](int, int, int newRow, int) { seen.push_back({newRow, GridInput::selected(g)}); });

    struct Step {
        const char* what;
        std::function<void()> act;
        int row;
        QList<int> rows;
    };
    const Step steps[] = {
        {"click", [&] { GridInput::click(g, 3); }, 3, {3}},
        {"click another", [&] { GridInput::click(g, 5); }, 5, {5}},
        {"ctrl-click", [&] { GridInput::click(g, 2, 1, Qt::ControlModifier); }, 2, {2, 5}},
        {"click inside the selection", [&] { GridInput::click(g, 5); }, 5, {5}},
        {"shift-click", [&] { GridInput::click(g, 7, 1, Qt::ShiftModifier); }, 7, {5, 6, 7}},
        {"arrow up", [&] { GridInput::key(g, Qt::Key_Up); }, 6, {6}},
        {"select a range", [&] { g.Select(4, 0, 4, g.Cols() - 1); }, 4, {4}},
        {"current row", [&] { g.Row(1); }, 1, {1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        seen.clear();
        s.act();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().row, s.row);
        EXPECT_EQ(seen.back().rows, s.rows);
        EXPECT_EQ(g.Row(), s.row);
        EXPECT_EQ(GridInput::selected(g), s.rows);
    }

    // A press below the last row keeps the cursor row and its selection, and raises nothing.
    seen.clear();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, g.viewport()->height() - 3));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(GridInput::selected(g), (QList<int>{1}));

    // Every row selected from the last column on: the names stay in sight.
    g.horizontalScrollBar()->setValue(0);
    g.Select(1, g.Cols() - 1, g.Rows() - 1, g.Cols() - 1);
    EXPECT_EQ(g.SelectedRows(), 8);
    EXPECT_EQ(g.LeftCol(), 0);
}

// Under a desktop style that scrolls item views by pixels, a notch of the wheel still leaves a
// whole row at the top: grids kept on the same top row would otherwise stand part of a row apart.
TEST(GridSelection, WheelLeavesAWholeRowAtTheTop) {
    class PixelScrollStyle : public QProxyStyle {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
            if (hint == SH_ItemView_ScrollMode) return QAbstractItemView::ScrollPerPixel;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    };
    const QString kept = QApplication::style()->name();
    QApplication::setStyle(new PixelScrollStyle);
    {
        GridView g;
        g.Cols(2);
        g.Rows(1);
        g.FixedRows(1);
        for (int r = 1; r <= 60; ++r) g.AddItem(QStringLiteral("%1\tname").arg(r));
        g.resize(300, 203);
        g.show();
        QApplication::processEvents();
        for (int notches : {-1, -2, 1}) {
            GridInput::wheel(g, notches);
            EXPECT_GT(g.TopRow(), 1);
            EXPECT_EQ(g.visualRect(g.model()->index(g.TopRow() - 1, 0)).top(), 0) << notches;
        }
    }
    QApplication::setStyle(QStyleFactory::create(kept));
}
