#include "ui/GridView.h"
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
