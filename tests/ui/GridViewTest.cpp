/*
 * Drives GridView over plain QStandardItemModels with real header clicks and scroll bar moves,
 * then reads the outcome through its row-and-column calls. Those calls count the header as row 0,
 * so model row 0 is grid row 1. Signal handlers record what the grid reports, and the recorded
 * lists are compared afterwards.
 */
#include "ui/GridView.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

// Row 0 is the header; the user's header clicks ask before sorting, alternating the order, and
// the answer decides whether the grid sorts.
TEST(GridView, RowsHeaderAndSortRequests) {
    GridView grid;
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    // The rows hold c, b, a, so an ascending sort is visible as a change in the first data row.
    for (int r = 0; r < 3; ++r) model.setItem(r, 0, new QStandardItem(QString(QChar(u'c' - r))));
    grid.setModel(&model);
    grid.resize(300, 200);
    grid.show();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Size"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));

    QList<int> asked;
    int answer = -1;  // keep the grid's own order
    QObject::connect(&grid, &GridView::BeforeSort, [&](int col, int* order) {
        // The offered order is logged before the answer overwrites it, so the list shows what the
        // grid proposed: 1 (ascending), 2 (descending), then 1 again, even though that last sort
        // is declined.
        asked << col << *order;
        if (answer >= 0) *order = answer;
    });
    QHeaderView* header = grid.horizontalHeader();
    const QPoint name(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("a"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));
    answer = 0;  // the receiver sorts itself: the grid leaves its rows
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));
    EXPECT_EQ(asked, (QList<int>{0, 1, 0, 2, 0, 1}));
}

TEST(GridView, ScrollAndKeyCodes) {
    GridView grid;
    QStandardItemModel model(200, 1);
    grid.setModel(&model);
    grid.resize(200, 100);
    grid.show();
    QList<int> scrolled;
    QObject::connect(&grid, &GridView::AfterScroll, [&](int oldTop, int, int newTop, int) { scrolled << oldTop << newTop; });
    grid.verticalScrollBar()->setValue(10);
    // Exactly one signal, two numbers, is expected. This has to be an ASSERT because the next line
    // indexes the list.
    ASSERT_EQ(scrolled.size(), 2);
    EXPECT_EQ(scrolled[1], grid.TopRow());
    EXPECT_GT(grid.TopRow(), 1);

    // The first element spells out std::pair so that the braced ones after it can take its type.
    // Qt's values for letters and digits already equal the expected codes (A is 65), while Return,
    // Escape, Down, Delete and F5 have large Qt values that must be translated.
    for (auto [key, code] : {std::pair{int(Qt::Key_A), 65}, {int(Qt::Key_7), 55}, {int(Qt::Key_Return), 13},
                             {int(Qt::Key_Escape), 27}, {int(Qt::Key_Down), 40}, {int(Qt::Key_Delete), 46}, {int(Qt::Key_F5), 116}})
        EXPECT_EQ(GridView::keyCodeOf(key), code) << key;
}
