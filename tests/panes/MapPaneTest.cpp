// The folder map pane in the real main window: the folder rows of a fixture tree with their
// totals, the layout, the progress dialog, the file lists of the selected folders, their sort,
// held keys and closing.
#include "MapPaneFixture.h"
#include "core/AppState.h"
#include "platform/ArchiveMaker.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include "ui/tools/frmTools.h"
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

// The rows of the searched tree and every folder above it, own and nested totals; an empty
// folder has no row; the first row with files of its own is the one selected and listed; the
// layout, the title, the menus; the progress dialog is gone; Close Results goes home.
TEST_F(MapPaneTest, RowsTotalsLayoutAndClose) {
    dir.file("searched/top.txt", QByteArray(10, 't'));
    dir.file("searched/Data/x.bin", QByteArray(100, 'x'));
    dir.file("searched/Data/Old/y.bin", QByteArray(1000, 'y'));
    dir.file("searched/Data 2/z.bin", QByteArray(5, 'z'));
    dir.file("searched/Data2/w.bin", QByteArray(7, 'w'));
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/empty")));

    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    GridView* files = pane->grid();
    ASSERT_TRUE(folders && files);
    EXPECT_EQ(folders, win->Grid.at(2));
    EXPECT_EQ(files, win->Grid.at(1));
    EXPECT_FALSE(pane->mapStatusWindow());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == QStringLiteral("Folder Structure Analysis Progress"));

    QStringList headers;
    for (int c = 0; c < 8; ++c) headers << folders->TextMatrix(0, c);
    EXPECT_EQ(headers, (QStringList{"#", "Folder Name", "Map Path", "File Array", "File Count", "Files Size", "Nested Files", "Nested Size"}));
    for (int c = 0; c < 9; ++c) EXPECT_EQ(folders->ColHidden(c), c == 2 || c == 3 || c == 8) << c;
    EXPECT_EQ(folders->OutlineBar(), 1);
    EXPECT_EQ(folders->OutlineCol(), 1);
    EXPECT_EQ(folders->ExplorerBar(), 7);

    // "/" is the only level-0 row and every folder above the searched one has a row.
    EXPECT_EQ(folders->TextMatrix(1, 2), QStringLiteral("/"));
    EXPECT_EQ(folders->RowOutlineLevel(1), 0);
    const QString root = dir.path("searched");
    struct Expect {
        const char* sub;
        const char* count;
        const char* size;
        const char* nestedCount;
        const char* nestedSize;
    };
    const Expect expected[] = {
        {"", "1", "10", "4", "1112"},
        {"/Data", "1", "100", "1", "1000"},
        {"/Data/Old", "1", "1000", "0", "0"},
        {"/Data 2", "1", "5", "0", "0"},
        {"/Data2", "1", "7", "0", "0"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.sub);
        const int row = mapRowOf(*folders, root + QString::fromLatin1(e.sub));
        ASSERT_GT(row, 0);
        EXPECT_EQ(folders->TextMatrix(row, 4), QString::fromLatin1(e.count));
        EXPECT_EQ(folders->TextMatrix(row, 5), QString::fromLatin1(e.size));
        EXPECT_EQ(folders->TextMatrix(row, 6), QString::fromLatin1(e.nestedCount));
        EXPECT_EQ(folders->TextMatrix(row, 7), QString::fromLatin1(e.nestedSize));
        EXPECT_EQ(folders->TextMatrix(row, 8), QStringLiteral("FOLDER"));
    }
    EXPECT_EQ(mapRowOf(*folders, root + QStringLiteral("/empty")), 0);
    // "Data/Old" follows "Data" directly, before "Data 2".
    EXPECT_EQ(mapRowOf(*folders, root + QStringLiteral("/Data/Old")), mapRowOf(*folders, root + QStringLiteral("/Data")) + 1);
    // The folder above the searched one: no files of its own, the tree's totals nested.
    const int above = mapRowOf(*folders, QFileInfo(root).absolutePath());
    ASSERT_GT(above, 0);
    {
        EXPECT_EQ(folders->TextMatrix(above, 3), QString());
        EXPECT_EQ(folders->TextMatrix(above, 4), QStringLiteral("0"));
        EXPECT_EQ(folders->TextMatrix(above, 7), QStringLiteral("1122"));
    }

    // The first row with files of its own is current and listed.
    EXPECT_EQ(folders->Row(), mapRowOf(*folders, root));
    EXPECT_EQ(mapCells(*files, QStringLiteral("File Name")), QStringList{"top.txt"});
    EXPECT_EQ(win->LabelCtl.at(4)->Caption(), QStringLiteral("1 Files\r\n10 Bytes"));

    // Layout in twips: folder grid 0, 500, 3900 wide, H - 1000 high; the bar at its edge; the
    // list from 90 further to the right edge; Close Results at its right less 1900; the strip
    // under the list alone.
    PictureBox* area = win->QWinChild;
    const int w = pixelsToTwips(area->contentsRect().width());
    const int h = pixelsToTwips(area->contentsRect().height());
    EXPECT_EQ(leftTw(folders), 0);
    EXPECT_NEAR(topTw(folders), 500, 15);
    const int border = widthTw(folders);
    EXPECT_EQ(border, 3900);
    EXPECT_NEAR(heightTw(folders), h - 1000, 15);
    EXPECT_NEAR(leftTw(win->SplitBar.at(1)), border, 15);
    EXPECT_NEAR(leftTw(files), border + 90, 15);
    EXPECT_NEAR(widthTw(files), w - border - 90, 15);
    EXPECT_NEAR(leftTw(win->CommandCtl.at(1)), leftTw(files) + widthTw(files) - 1900, 15);
    EXPECT_NEAR(topTw(win->pic.at(1)), topTw(files) + heightTw(files), 15);
    EXPECT_EQ(leftTw(win->pic.at(1)), leftTw(files));
    EXPECT_EQ(widthTw(win->pic.at(1)), widthTw(files));
    EXPECT_EQ(win->CommandCtl.at(1)->text(), QStringLiteral("        Close Results"));
    EXPECT_EQ(win->LabelCtl.at(7)->text(), QStringLiteral("Folder Structure with Storage Totals"));
    for (int g = 0; g <= 12; ++g)
        EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g == 1 || g == 6 || g == 9 || g == 11 || g == 12) << g;

    // Reports after the dialog closed change nothing.
    pane->mapCount(50);
    pane->mapProgress(20);
    EXPECT_FALSE(pane->mapStatusWindow());

    win->CommandCtl_Click(1);
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_EQ(win->QSpecialTimer->interval(), 300);
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cMapFiles);
    EXPECT_FALSE(win->Grid.exists(2));
}

// The split between the folder map and the file list, dragged through the main window's split
// bar: the release moves the bar and both grids and leaves Close Results and the summary strip
// where the layout put them; the pointer left of 90 twips keeps the split where it was; past the
// right limit the line stops 90 twips short of the edge and the file list is left no width; a new
// layout (a resize) puts the split back.
TEST_F(MapPaneTest, SplitDragAndANewLayout) {
    dir.file("searched/a.txt", "a");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    GridView* files = pane->grid();
    QPushButton* bar = win->SplitBar.at(1);
    QPushButton* line = win->DragLine.at(1);
    QPushButton* close = win->CommandCtl.at(1);
    PictureBox* strip = win->pic.at(1);
    ASSERT_TRUE(bar && line && close && strip);
    pane->widgetsSet();
    const int inner = pixelsToTwips(win->QWinChild->contentsRect().width());
    const int border = widthTw(folders);
    const QRect closeAt(leftTw(close), topTw(close), widthTw(close), heightTw(close));
    const QRect stripAt(leftTw(strip), topTw(strip), widthTw(strip), heightTw(strip));
    struct Case {
        const char* name;
        int moveTo;  // x across the bar, twips
        int line;    // where the line stands and the split goes
    };
    for (const Case& c : {Case{"right", 600, border + 600}, Case{"too far left", 45 - border, border},
                          Case{"too far right", inner, inner - 90}}) {
        SCOPED_TRACE(c.name);
        pane->widgetsSet();
        win->SplitBar_MouseDown(1, 1, 0, 0, 0);
        EXPECT_TRUE(line->isVisible());
        win->SplitBar_MouseMove(1, 1, 0, c.moveTo, 0);
        EXPECT_EQ(leftTw(line), c.line);
        EXPECT_EQ(widthTw(folders), border);
        win->SplitBar_MouseUp(1, 1, 0, c.moveTo, 0);
        EXPECT_TRUE(line->isHidden());
        EXPECT_EQ(leftTw(bar), c.line);
        EXPECT_EQ(widthTw(folders), c.line);
        EXPECT_EQ(leftTw(files), c.line + 90);
        EXPECT_EQ(widthTw(files), inner - c.line - 90);
        EXPECT_EQ(QRect(leftTw(close), topTw(close), widthTw(close), heightTw(close)), closeAt);
        EXPECT_EQ(QRect(leftTw(strip), topTw(strip), widthTw(strip), heightTw(strip)), stripAt);
    }
    pane->widgetsSet();
    EXPECT_EQ(widthTw(folders), border);
    EXPECT_EQ(leftTw(bar), border);
    EXPECT_EQ(leftTw(files), border + 90);
    closeResults();
}

namespace MapPaneTestParts {
bool descendingNoCase(const QStringList& names) {
    for (int i = 1; i < names.size(); ++i)
        if (names[i - 1].compare(names[i], Qt::CaseInsensitive) < 0) return false;
    return true;
}
}

// A folder's own files listed, by name descending, then by the user's sort column; a folder
// without own files lists nothing ("0 Files", "0 Bytes"); a Down held over 30 folders rebuilds
// once, at its release; nothing found builds nothing and goes home.
TEST_F(MapPaneTest, FileListsSortsHeldKeysAndNothingFound) {
    dir.file("searched/alpha.txt", QByteArray(30, 'a'));
    dir.file("searched/Beta.txt", QByteArray(10, 'b'));
    dir.file("searched/gamma.txt", QByteArray(20, 'g'));
    dir.file("searched/sub/one.bin", QByteArray(3, '1'));
    dir.file("searched/sub/two.bin", QByteArray(9, '2'));
    for (int i = 0; i < 31; ++i) dir.file(QStringLiteral("searched/nest/f%1/k.bin").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i + 1, 'k'));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    GridView* files = pane->grid();
    const QString root = dir.path("searched");
    const QStringList first = mapCells(*files, QStringLiteral("File Name"));
    EXPECT_EQ(first.size(), 3);
    EXPECT_TRUE(descendingNoCase(first)) << first.join(QLatin1Char(',')).toStdString();

    int order = 1;
    pane->Grid_Sort(1, QStringLiteral("Size"), order);
    selectFolder(pane, mapRowOf(*folders, root + QStringLiteral("/sub")));
    EXPECT_EQ(mapCells(*files, QStringLiteral("File Name")), (QStringList{"two.bin", "one.bin"}));
    EXPECT_EQ(pane->engine()->lastSortCol(), QStringLiteral("Size"));

    // "nest" has no files of its own.
    const int nest = mapRowOf(*folders, root + QStringLiteral("/nest"));
    ASSERT_GT(nest, 0);
    selectFolder(pane, nest);
    EXPECT_EQ(files->Rows(), 1);
    EXPECT_EQ(win->LabelCtl.at(4)->Caption(), QStringLiteral("0 Files\r\n0 Bytes"));

    // Held Down over the 31 sub-folders: no rebuild until the key is released, then one.
    folders->IsCollapsed(nest, 0);
    const int before = pane->rebuildCount();
    pane->Grid_KeyDown(2, 40);
    for (int r = nest + 1; r <= nest + 31; ++r) {
        folders->Select(r, 1, r, 1);
        QApplication::processEvents();
        pane->Grid_AfterSelChange(2);
    }
    EXPECT_EQ(pane->rebuildCount(), before);
    pane->Grid_KeyUp(2, 40);
    EXPECT_EQ(pane->rebuildCount(), before + 1);
    EXPECT_EQ(folders->TextMatrix(folders->Row(), 2), root + QStringLiteral("/nest/f30"));
    EXPECT_EQ(mapCells(*files, QStringLiteral("Size")), QStringList{"31"});
    closeResults();

    ASSERT_TRUE(QDir(root).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(root));
    TestEnv::answer(QStringLiteral("No files were found"), QStringLiteral("OK"));
    folderMap();
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("No files were found using the search parameters supplied.")));
    EXPECT_FALSE(win->Grid.exists(2));
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    win->QSpecialTimer->stop();
    win->callStart();
}

// A saved search edited by hand to look inside zip and cabinet archives, run from the command
// line: the map totals the bytes on disk and its progress panel has no archive bar, so it runs
// without the archive choice. The archive is one file of its folder, no member is listed, and no
// box comes up.
TEST_F(MapPaneTest, SavedSearchIntoArchivesMapsTheArchiveAsOneFile) {
    dir.file("searched/a.txt", QByteArray(5, 'a'));
    const QString zip = dir.path("searched/pack.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(zip, {{"inner/one.txt", QByteArray(1000, 'x')}, {"two.txt", "yy"}}));
    const qint64 zipBytes = QFileInfo(zip).size();
    // The map search saves its criteria; the user copies the file and edits its archive choice.
    ASSERT_TRUE(folderMap());
    closeResults();
    QFile saved(AppState::sub(QStringLiteral("Searches")) + QStringLiteral("/lastSaved.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray ini = saved.readAll();
    const QByteArray choice = "[CompressedFiles]\r\nOption=0\r\n";
    ASSERT_TRUE(ini.contains(choice)) << ini.toStdString();
    ini.replace(choice, "[CompressedFiles]\r\nOption=7\r\n");
    QFile edited(AppState::sub(QStringLiteral("Searches")) + QStringLiteral("/into archives.ini"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(ini);
    edited.close();

    DialogService::instance().clearHistory();
    AppState::commandLineSearch = QStringLiteral("into archives");
    win->INIFile(edited.fileName());
    win->allowNoMenuClick(false);
    win->menuProcess(QStringLiteral("Display Folder Structure with Storage Totals"));
    win->QTimerCtl->stop();
    win->beginSearch();
    auto* pane = dynamic_cast<cMapFiles*>(win->cMapFiles.get());
    ASSERT_TRUE(pane);
    EXPECT_EQ(DialogService::instance().history(), QStringList());
    GridView* folders = pane->folderGrid();
    const int searched = mapRowOf(*folders, dir.path("searched"));
    ASSERT_GT(searched, 0);
    EXPECT_EQ(folders->TextMatrix(searched, 4), QStringLiteral("2"));
    EXPECT_EQ(folders->TextMatrix(searched, 5), QString::number(5 + zipBytes));
    EXPECT_EQ(folders->TextMatrix(searched, 6), QStringLiteral("0"));
    for (int r = 1; r < folders->Rows(); ++r) EXPECT_FALSE(folders->TextMatrix(r, 2).contains(QStringLiteral("pack.zip"))) << r;
    EXPECT_EQ(mapCells(*pane->grid(), QStringLiteral("File Name")), (QStringList{"pack.zip", "a.txt"}));
    closeResults();
}
