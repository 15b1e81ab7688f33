// The result panes' columns as the user sees them in the shown main window: after a click on a
// type or a folder, every cell of the lists shows whole (dates and numbers in any locale, names
// and paths of ordinary length), and a list shown again keeps the layout it had.
#include "ByTypeFixture.h"
#include "MapPaneFixture.h"
#include "SysInfoFixture.h"
#include "panes/sysinfo/cShowSpecialFolders.h"
#include "support/widgets/GridInput.h"
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QProgressBar>
#include <QSet>
#include <map>
#include <string>

namespace ColumnsShownTestParts {
// Dates in the United States' form carry the time of day with AM or PM ("12/17/2026 4:06:15 AM"),
// wider than the day-month form of the C locale.
class UsDates {
public:
    UsDates() : m_saved(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~UsDates() { QLocale::setDefault(m_saved); }
    UsDates(const UsDates&) = delete;
    UsDates& operator=(const UsDates&) = delete;

private:
    QLocale m_saved;
};

// Every value the folder map's progress dialog sets on its bar once the bar shows.
class MapStatusBarValues : public QObject {
public:
    MapStatusBarValues() { qApp->installEventFilter(this); }
    ~MapStatusBarValues() override { qApp->removeEventFilter(this); }
    MapStatusBarValues(const MapStatusBarValues&) = delete;
    MapStatusBarValues& operator=(const MapStatusBarValues&) = delete;
    QList<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* bar = event->type() == QEvent::Show ? qobject_cast<QProgressBar*>(watched) : nullptr;
        if (bar && !m_bars.contains(bar) && bar->window()->windowTitle() == QLatin1String("Folder Structure Analysis Progress")) {
            m_bars.insert(bar);
            connect(bar, &QProgressBar::valueChanged, this, [this](int v) { values << v; });
        }
        return false;
    }

private:
    QSet<QProgressBar*> m_bars;
};

// The headings of the grid's columns whose cells are cut, as one line.
std::string cutHeadings(const GridView& grid) { return GridInput::cutColumns(grid).join(QStringLiteral(", ")).toStdString(); }
}
using namespace ColumnsShownTestParts;

// Each click on a type lists its files with every name, path, size and date whole, at the first
// display and after each click; a type clicked again shows its list as it did the first time.
TEST_F(ByTypePaneTest, FileListShowsItsCellsWholeAfterEachClick) {
    UsDates dates;
    dir.file("searched/reports/the quarterly report of the northern region.txt", QByteArray(123456, 'q'));
    dir.file("searched/reports/second quarter.txt", "q");
    dir.file("searched/pictures of the summer holidays/beach at sunset.png", "p");
    dir.file("searched/pictures of the summer holidays/a.png", QByteArray(2345, 'p'));
    dir.file("searched/letter.doc", "d");
    showWithClient(1900, 1000);
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    GridView& types = *pane->typeGrid();
    GridView& files = *pane->grid();
    EXPECT_EQ(cutHeadings(files), "") << "first display";

    std::map<QString, QStringList> layouts;
    for (const char* ext : {".txt", ".png", ".doc", ".txt", ".png"}) {
        SCOPED_TRACE(ext);
        const int row = byTypeRowOf(types, QString::fromLatin1(ext));
        ASSERT_GT(row, 0);
        GridInput::click(types, row);
        ASSERT_EQ(GridInput::selected(types), QList<int>{row});
        ASSERT_EQ(files.Rows() - 1, types.TextMatrix(row, 2).toInt());
        EXPECT_EQ(cutHeadings(files), "");
        const QStringList widths = GridInput::shownWidths(files);
        auto [was, first] = layouts.emplace(QString::fromLatin1(ext), widths);
        if (!first) EXPECT_EQ(widths, was->second);
    }
}

// A thousand folders and a folder of a thousand files: while the 2,001 files are mapped the
// progress dialog's bar stands at every hundredth (0, 100, ... 2,000); the row numbers from 1,000
// on, the counts and totals show whole in the folder grid; a click on a folder lists its files
// with every cell whole, the dates and the row numbers among them.
TEST_F(MapPaneTest, FolderGridAndFileListShowTheirCellsWhole) {
    UsDates dates;
    for (int i = 0; i < 1000; ++i) dir.file(QStringLiteral("searched/folders/folder %1/one.txt").arg(i), "1");
    for (int i = 0; i < 1000; ++i) dir.file(QStringLiteral("searched/many/file number %1.txt").arg(i), QByteArray(i, 'x'));
    dir.file("searched/few/a rather long name for a plain text file.txt", "few");
    showWithClient(1900, 1000);
    MapStatusBarValues bar;
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    QList<int> everyHundredth;
    for (int r = 0; r <= 2000; r += 100) everyHundredth << r;
    EXPECT_EQ(bar.values, everyHundredth);
    GridView& folders = *pane->folderGrid();
    GridView& files = *pane->grid();
    ASSERT_GT(folders.Rows(), 1000);
    EXPECT_EQ(folders.displayText(1000, 0), QStringLiteral("1,000"));
    EXPECT_EQ(cutHeadings(folders), "");

    for (const char* folder : {"searched/many", "searched/few", "searched/many"}) {
        SCOPED_TRACE(folder);
        const int row = mapRowOf(folders, dir.path(folder));
        ASSERT_GT(row, 0);
        GridInput::click(folders, row);
        ASSERT_EQ(folders.Row(), row);
        ASSERT_EQ(files.Rows() - 1, folders.TextMatrix(row, 4).toInt());
        EXPECT_EQ(cutHeadings(files), "");
    }
    EXPECT_EQ(files.displayText(1000, 0), QStringLiteral("1,000"));
}

// The special folders' paths show whole, and with the labels they fill the grid's width.
TEST_F(SysInfoTest, SpecialFolderPathsFillTheGrid) {
    auto panel = open<cShowSpecialFolders>(QStringLiteral("Identify Special Folders"), &frmMain::cShowSpecialFolders);
    ASSERT_TRUE(panel);
    GridView& folders = grid();
    ASSERT_GT(folders.Rows(), 2);
    EXPECT_EQ(cutHeadings(folders), "");
    EXPECT_GE(folders.columnWidth(0) + folders.columnWidth(1), folders.viewport()->width());
}
