#include "core/AppError.h"
#include "search/GridDataSource.h"
#include "support/TestEnv.h"
#include "ui/controls/GridFormat.h"
#include "ui/controls/GridView.h"
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <gtest/gtest.h>

// Row 0 is the header; the user's header clicks ask before sorting, alternating the order, and
// the answer decides whether the grid sorts.
TEST(GridView, RowsHeaderAndSortRequests) {
    GridView grid;
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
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
    ASSERT_EQ(scrolled.size(), 2);
    EXPECT_EQ(scrolled[1], grid.TopRow());
    EXPECT_GT(grid.TopRow(), 1);

    for (auto [key, code] : {std::pair{int(Qt::Key_A), 65}, {int(Qt::Key_7), 55}, {int(Qt::Key_Return), 13},
                             {int(Qt::Key_Escape), 27}, {int(Qt::Key_Down), 40}, {int(Qt::Key_Delete), 46}, {int(Qt::Key_F5), 116}})
        EXPECT_EQ(GridView::keyCodeOf(key), code) << key;
}

namespace grid_view_test {
// A virtual source of `records` rows and three columns that counts the cells it is asked for.
class CountingSource : public GridDataSource {
public:
    explicit CountingSource(qint32 records) : records(records) {}
    qint32 GetFieldCount() override { return 3; }
    qint32 GetRecordCount() override { return records; }
    QString GetFieldName(qint32 field) override { return QStringList{"#", "Name", "Select"}.value(field); }
    QString GetData(qint32 field, qint32 record) override {
        ++asked;
        if (field == 2) return ticks.value(record, QStringLiteral("0"));
        return field == 0 ? QString::number(record + 1) : QStringLiteral("file%1").arg(record);
    }
    void SetData(qint32 field, qint32 record, const QString& text) override {
        if (field == 2) ticks[record] = text;
    }
    qint32 records;
    qint64 asked = 0;
    QHash<qint32, QString> ticks;
};

void fill(GridView& g, const QStringList& lines) {
    g.Cols(lines.first().count(QLatin1Char('\t')) + 1);
    g.Rows(0);
    for (const QString& l : lines) g.AddItem(l);
}
}
using namespace grid_view_test;

TEST(GridFormat, WholeNumberPatternsOnPlainNumbersOnly) {
    const struct {
        const char* text;
        const char* withZero;   // "#,##0"
        const char* noZero;     // "#,###"
        const char* plain;      // "####"
    } cases[] = {
        {"0", "0", "", ""},
        {"1234567", "1,234,567", "1,234,567", "1234567"},
        {"1,536", "1,536", "1,536", "1,536"},
        {"", "", "", ""},
        {"-42.6", "-43", "-43", "-43"},
        {"abc", "abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(GridFormat::apply(t, QStringLiteral("#,##0")), QString::fromLatin1(c.withZero)) << c.text;
        EXPECT_EQ(GridFormat::apply(t, QStringLiteral("#,###")), QString::fromLatin1(c.noZero)) << c.text;
        EXPECT_EQ(GridFormat::apply(t, QStringLiteral("####")), QString::fromLatin1(c.plain)) << c.text;
    }
}

// Stored rows: the fixed row is row 0 and the header; without it row 0 is a data row. Columns
// keep their settings through a move; the display applies the column's format.
TEST(GridView, StoredRowsShapeAndColumns) {
    GridView g;
    fill(g, {"Name\tSize", "b\t1536", "a\t0"});
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
    g.ColFormat(1, QStringLiteral("#,###"));
    g.ColWidth(1, 1100);
    g.ColAlignment(1, GridView::AlignRight);
    EXPECT_EQ(g.displayText(1, 1), QStringLiteral("1,536"));
    EXPECT_EQ(g.displayText(2, 1), QString());
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("0"));
    EXPECT_EQ(g.ColWidth(1), 1100);

    g.ColPosition(1, 0);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Size"));
    EXPECT_EQ(g.ColFormat(0), QStringLiteral("#,###"));
    EXPECT_EQ(g.ColWidth(0), 1100);
    EXPECT_EQ(g.ColAlignment(1), 0);

    g.Sort(0, 1);  // numbers by value
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("a"));
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 2);
    g.FixedRows(0);
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
    g.Rows(1);
    EXPECT_EQ(g.model()->rowCount(), 1);
    g.Rows(0);
    EXPECT_EQ(g.Rows(), 0);
}

// A row from whole cells keeps a TAB inside a cell (a name may hold one), where the same text as a
// tab-separated row would split; the cell shows the TAB by its stand-in.
TEST(GridView, WholeCellsKeepATab) {
    GridView g;
    fill(g, {"#\tName\tSize"});
    g.AddCells({QStringLiteral("1"), QStringLiteral("a\tb.txt"), QStringLiteral("9")});
    g.AddItem(QStringLiteral("2\ta\tb.txt\t9"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("a\tb.txt"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("9"));
    EXPECT_EQ(g.displayText(1, 1), QStringLiteral("a%09b.txt"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("a"));
    g.AddCells({QStringLiteral("0"), QStringLiteral("first")}, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("first"));
    EXPECT_EQ(g.Rows(), 4);
}

// Looks of several cells of one row: each cell keeps its own, a second setting adds to the first,
// they move with their column, go with columns cut off and with Clear; the view is given them.
TEST(GridView, CellLooksFollowTheirCells) {
    GridView g;
    fill(g, {"A\tB\tC\tD", "a\tb\tc\td", "e\tf\tg\th"});
    QPixmap red(16, 16);
    red.fill(Qt::red);
    g.CellBackColor(1, 0, Qt::green);
    g.CellPicture(1, 2, red);
    g.CellFontBold(1, 3, true);
    g.CellForeColor(1, 3, Qt::blue);
    g.CellAlignment(1, 2, GridView::AlignRight);
    g.CellFontBold(2, 1, true);
    // The looks of each column of row 1: back, fore, bold, picture, alignment.
    const auto looks = [&](int row) {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c) {
            const QModelIndex i = g.model()->index(row - 1, c);
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(g.CellBackColor(row, c).name(), g.CellForeColor(row, c).name())
                       .arg(int(g.CellFontBold(row, c)))
                       .arg(int(!g.CellPicture(row, c).isNull() && !i.data(Qt::DecorationRole).isNull()))
                       .arg(g.CellAlignment(row, c));
            EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), g.CellBackColor(row, c)) << c;
            EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), g.CellForeColor(row, c)) << c;
        }
        return out;
    };
    const QString none = QStringLiteral("#000000/#000000/0/0/0");
    EXPECT_EQ(looks(1), (QStringList{"#00ff00/#000000/0/0/0", none, "#000000/#000000/0/1/7", "#000000/#0000ff/1/0/0"}));
    EXPECT_EQ(looks(2), (QStringList{none, "#000000/#000000/1/0/0", none, none}));
    g.ColPosition(3, 0);
    EXPECT_EQ(looks(1), (QStringList{"#000000/#0000ff/1/0/0", "#00ff00/#000000/0/0/0", none, "#000000/#000000/0/1/7"}));
    EXPECT_EQ(looks(2), (QStringList{none, none, "#000000/#000000/1/0/0", none}));
    g.Cols(3);
    g.Cols(4);
    EXPECT_EQ(looks(1), (QStringList{"#000000/#0000ff/1/0/0", "#00ff00/#000000/0/0/0", none, none}));
    g.Clear();
    EXPECT_EQ(looks(1), (QStringList{none, none, none, none}));
    EXPECT_EQ(looks(2), (QStringList{none, none, none, none}));
}

// A column fitted to its contents leaves each outline row its indent and box besides its text:
// the deepest row's text shows whole.
TEST(GridView, FittedOutlineColumnShowsEveryLevelsText) {
    GridView g;
    g.resize(400, 400);
    fill(g, {"Tag\tValue", "root\t", "item\t1", "item\t2"});
    for (int r = 1; r < g.Rows(); ++r) {
        g.IsSubtotal(r, true);
        g.RowOutlineLevel(r, r == 1 ? 0 : 1);
    }
    g.AutoSize(0, 1);
    const int plain = g.columnWidth(0);
    g.OutlineBar(1);
    g.AutoSize(0, 1);
    // A level-one row is drawn a level's step and the box further right than a plain cell.
    EXPECT_GE(g.columnWidth(0) - plain, 12 + 9);
}

// An outline of four levels: collapsing every node below level 2 hides their rows, expanding
// shows them again; a hidden row stays hidden throughout. The saved grid loads back equal.
TEST(GridView, OutlineLevelsAndSavedContents) {
    TestEnv::Workspace ws;
    GridView g;
    g.resize(400, 400);
    fill(g, {"Folder\tSize", "root\t10", "a\t5", "a1\t2", "a1x\t1", "file\t1", "b\t5", "b1\t5"});
    const int levels[] = {0, 1, 2, 3, 4, -1, 2, 3};
    for (int r = 1; r < g.Rows(); ++r) {
        if (levels[r] < 0) continue;
        g.IsSubtotal(r, true);
        g.RowOutlineLevel(r, levels[r]);
    }
    g.RowHidden(7, true);
    g.OutlineBar(1);
    const auto shown = [&] {
        QList<int> rows;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.isRowHidden(r - 1)) rows << r;
        return rows;
    };
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 5, 6}));
    g.Outline(3);  // nodes of level 3 and deeper close
    EXPECT_EQ(g.IsCollapsed(3), GridView::Collapsed);
    EXPECT_EQ(g.IsCollapsed(2), GridView::Expanded);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 6}));
    g.IsCollapsed(2, GridView::Collapsed);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 6}));
    g.Outline(-1);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 5, 6}));

    g.ColWidth(0, 2000);
    g.ColDataType(1, GridView::TypeLong);
    g.ColFormat(1, QStringLiteral("#,##0"));
    g.ColHidden(1, true);
    g.IsCollapsed(3, GridView::Collapsed);
    const QString file = ws.path() + QStringLiteral("/grid.kxg");
    g.SaveGrid(file);
    GridView back;
    back.LoadGrid(file);
    ASSERT_EQ(back.Rows(), g.Rows());
    ASSERT_EQ(back.Cols(), g.Cols());
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(back.TextMatrix(r, c), g.TextMatrix(r, c));
        EXPECT_EQ(back.RowOutlineLevel(r), g.RowOutlineLevel(r));
        EXPECT_EQ(back.IsSubtotal(r), g.IsSubtotal(r));
        EXPECT_EQ(back.IsCollapsed(r), g.IsCollapsed(r));
        EXPECT_EQ(back.RowHidden(r), g.RowHidden(r));
    }
    EXPECT_EQ(back.ColWidth(0), 2000);
    EXPECT_TRUE(back.ColHidden(1));
    EXPECT_EQ(back.ColFormat(1), QStringLiteral("#,##0"));
    EXPECT_EQ(back.ColDataType(1), GridView::TypeLong);
    EXPECT_EQ(back.isRowHidden(3), true);  // row 4 lies under the closed node of row 3

    // A file that is no grid file leaves the grid as it was.
    QFile junk(ws.path() + QStringLiteral("/junk.kxg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a grid");
    junk.close();
    const auto number = [&](const QString& f) {
        try {
            back.LoadGrid(f);
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number(junk.fileName()), 321);
    EXPECT_EQ(number(ws.path() + QStringLiteral("/missing.kxg")), 53);
    EXPECT_EQ(back.Rows(), g.Rows());
}

// A bound grid of 200,000 records asks only for the cells it paints, reports its selected rows
// in ascending order and writes a tick-box toggle to the source unless the edit is cancelled.
TEST(GridView, BoundToALargeSource) {
    CountingSource source(200000);
    GridView g;
    g.resize(400, 300);
    g.FlexDataSource(&source);
    g.ColDataType(2, GridView::TypeBoolean);
    g.show();
    ASSERT_EQ(g.Rows(), 200001);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Name"));
    g.verticalScrollBar()->setValue(100000);
    source.asked = 0;
    g.grab();
    const int visibleRows = g.viewport()->height() / g.rowHeight(0) + 2;
    EXPECT_GT(source.asked, 0);
    EXPECT_LE(source.asked, qint64(visibleRows) * 3 * 2);
    EXPECT_EQ(g.TextMatrix(g.TopRow(), 1), QStringLiteral("file%1").arg(g.TopRow() - 1));

    g.setSelectionMode(QAbstractItemView::MultiSelection);
    g.Select(150000, 0, 150002, 2);
    g.selectionModel()->select(g.model()->index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(g.SelectedRows(), 4);
    EXPECT_EQ(g.SelectedRow(0), 10);
    EXPECT_EQ(g.SelectedRow(1), 150000);
    EXPECT_EQ(g.SelectedRow(3), 150002);
    EXPECT_EQ(g.SelectedRow(4), -1);

    QList<int> edits;
    bool refuse = true;
    QObject::connect(&g, &GridView::BeforeEdit, [&](int row, int col, bool* cancel) {
        edits << row << col;
        *cancel = refuse;
    });
    QObject::connect(&g, &GridView::AfterEdit, [&](int row, int) { edits << -row; });
    EXPECT_FALSE(g.toggleTick(5, 2));  // not editable: nothing asked
    g.Editable(2);
    EXPECT_FALSE(g.toggleTick(5, 2));
    EXPECT_TRUE(source.ticks.isEmpty());
    refuse = false;
    g.scrollTo(g.model()->index(4, 2));
    const QRect cell = g.visualRect(g.model()->index(4, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(source.ticks.value(4), QStringLiteral("-1"));
    EXPECT_TRUE(g.toggleTick(5, 2));
    EXPECT_EQ(source.ticks.value(4), QStringLiteral("0"));
    EXPECT_EQ(edits, (QList<int>{5, 2, 5, 2, -5, 5, 2, -5}));
    EXPECT_FALSE(g.toggleTick(5, 1));  // not a tick box
    g.FlexDataSource(nullptr);
}

// A tick-box column over a picture under the rows (the clouds) shows empty white boxes, not the
// picture's missing colour.
TEST(GridView, TickBoxesOverAPictureShowTheirBoxes) {
    GridView g;
    g.resize(300, 200);
    QPixmap sky(64, 64);
    sky.fill(QColor(200, 220, 240));
    QPalette pal = g.palette();
    pal.setBrush(QPalette::Base, QBrush(sky));
    g.setPalette(pal);
    g.Cols(2);
    g.Rows(3);
    g.FixedRows(1);
    g.ColDataType(0, GridView::TypeBoolean);
    g.TextMatrix(0, 0, QStringLiteral("Select"));
    g.TextMatrix(1, 0, QStringLiteral("False"));
    g.TextMatrix(2, 0, QStringLiteral("True"));
    g.show();
    const QImage shot = g.viewport()->grab().toImage();
    for (int row : {0, 1}) {
        const QRect cell = g.visualRect(g.model()->index(row, 0));
        int dark = 0, all = 0;
        for (int y = cell.top() + 4; y < cell.bottom() - 3; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x, ++all)
                if (qGray(shot.pixel(x, y)) < 60) ++dark;
        // A box's frame and tick are dark; a box filled black is 13 by 13 pixels or more.
        EXPECT_LT(dark, 100) << row << " of " << all;
    }
}

// Outline rows show the style's drive and folder pictures; after the style changes, rows added
// later show the new style's.
TEST(GridView, RowPicturesFollowTheStyle) {
    class PlainIcons : public QProxyStyle {
    public:
        QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
            if (which != SP_DirIcon && which != SP_DriveHDIcon) return QProxyStyle::standardIcon(which, option, widget);
            QPixmap p(16, 16);
            p.fill(which == SP_DirIcon ? Qt::red : Qt::blue);
            return QIcon(p);
        }
    };
    GridView grid;
    grid.Cols(2);
    for (int r = 0; r < 4; ++r) grid.AddItem(QStringLiteral("%1\tx").arg(r));
    auto image = [&](QStyle::StandardPixmap which) { return grid.style()->standardIcon(which).pixmap(16, 16).toImage(); };
    grid.rowPicture(1, 1, ResultGrid::RowPicture::Drive);
    grid.rowPicture(2, 1, ResultGrid::RowPicture::Folder);
    EXPECT_EQ(grid.CellPicture(1, 1).toImage(), image(QStyle::SP_DriveHDIcon));
    EXPECT_EQ(grid.CellPicture(2, 1).toImage(), image(QStyle::SP_DirIcon));
    PlainIcons* plain = new PlainIcons;
    grid.setStyle(plain);
    grid.rowPicture(3, 1, ResultGrid::RowPicture::Folder);
    EXPECT_EQ(grid.CellPicture(3, 1).toImage().pixelColor(8, 8), QColor(Qt::red));
    grid.setStyle(nullptr);
    delete plain;
}
