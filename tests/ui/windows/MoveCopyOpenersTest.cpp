// Where the folder map, the explorer and a generic list place the move, copy and archive dialog over the real
// main window, and the explorer's folder move carried out through the dialog.
#include "panes/ExplorerFixture.h"
#include "panes/MapPaneFixture.h"
#include "shell/MoveCopyDriver.h"
#include "support/GenericCommandsFixture.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/GridView.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmMoveCopy.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace MoveCopyOpenersTestParts {
int screenTwips() { return pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width()); }

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Centred over the main window's work area, the screen width less 1000 wide and 7000 high.
QRect centredOver(const FormHost& main) {
    const int width = screenTwips() - 1000;
    return twipsRect((main.ScaleWidth() - width) / 2, (main.ScaleHeight() - 7000) / 2, width, 7000);
}
}  // namespace MoveCopyOpenersTestParts
using namespace MoveCopyOpenersTestParts;

TEST_F(MapPaneTest, MapOpensMoveCopyCentredOverTheMainWindow) {
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "b");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    selectFolder(pane, mapRowOf(*pane->folderGrid(), dir.path("searched")));
    pane->MenuClick(QStringLiteral("Select All Files"));
    MoveCopyDriver driver;
    int listed = 0;
    driver.act = [&](frmMoveCopy& w) { listed = w.Grid[0]->Rows() - 1; };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    ASSERT_EQ(driver.shown, 1);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(driver.place, centredOver(*win));
}

// The explorer's file command and its two folder commands each place the dialog their own way;
// a folder move lands below the chosen target under the moved folder's name.
TEST_F(ExplorerTest, ExplorerPlacesMoveCopyAndMovesAFolderUnderItsName) {
    dir.file("data/Photos/top.jpg", "top");
    dir.file("data/Photos/Sub/Beach.jpg", "beach");
    dir.file("data/loose.txt", "loose");
    const QString out = dir.folder("out");
    cExplorer* pane = explorer(dir.path("data"));
    ASSERT_TRUE(pane);
    const int sw = screenTwips();
    {
        MoveCopyDriver driver;
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Select All Files"));
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
        ASSERT_EQ(driver.shown, 1);
        EXPECT_EQ(driver.place, twipsRect(1000, 1500, sw - 1800, 7600));
    }
    select(pane, dir.path("data/Photos"));
    {
        MoveCopyDriver driver;
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Copy Folder"));
        ASSERT_EQ(driver.shown, 1);
        EXPECT_EQ(driver.caption, QStringLiteral("Folder Copy"));
        EXPECT_EQ(driver.place, twipsRect(1000, 1500, sw - 2000, 7000));
    }
    select(pane, dir.path("data/Photos"));
    MoveCopyDriver driver;
    QString finalText;
    driver.act = [&](frmMoveCopy& w) {
        EXPECT_TRUE(w.ex->selectFolder(out));
        EXPECT_EQ(w.CommandCtl[0]->Caption(), QStringLiteral("Process Folder Move"));
        w.CommandCtl_Click(0);
        finalText = w.Label[5]->Caption();
    };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move Folder"));
    }
    ASSERT_EQ(driver.shown, 1);
    EXPECT_EQ(driver.caption, QStringLiteral("Folder Move"));
    EXPECT_EQ(driver.place, centredOver(*win));
    EXPECT_EQ(finalText, QStringLiteral("Operation Completed"));
    EXPECT_EQ(dir.read("out/Photos/top.jpg"), "top");
    EXPECT_EQ(dir.read("out/Photos/Sub/Beach.jpg"), "beach");
    EXPECT_FALSE(dir.exists("data/Photos"));
    EXPECT_EQ(dir.read("data/loose.txt"), "loose");
    closeExplorer();
}

// A generic list hands its selected rows to the move, copy and archive dialog: the dialog stands
// at 1000, 1500, the screen's width less 2000 wide and 7000 high, the list holds it while it
// shows, and its close empties that reference and frees the list for its next command.
TEST_F(MainWindowTest, GenericListPlacesMoveCopyAndHoldsIt) {
    QPointer<frmGeneric> list = genericCommandsList(
        QStringLiteral("Listing of Files"),
        {QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes"),
         QStringLiteral("1\ta.txt\t") + ws->path() + QStringLiteral("\t.txt\tText\t10\t\t\t\tA"),
         QStringLiteral("2\tb.txt\t") + ws->path() + QStringLiteral("\t.txt\tText\t20\t\t\t\tA")});
    list->Grid(0)->Row(1);
    list->Grid(0)->Select(1, 0, 2, 9);
    MoveCopyDriver driver;
    bool held = false;
    int listed = 0;
    driver.act = [&](frmMoveCopy& w) {
        held = list->childWindow("moveCopyDialog") == &w;
        listed = w.Grid[0]->Rows() - 1;
    };
    {
        DialogService::BackendOverride over(driver);
        list->genericMenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    QApplication::processEvents();
    ASSERT_EQ(driver.shown, 1);
    EXPECT_TRUE(held);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(driver.place, twipsRect(1000, 1500, screenTwips() - 2000, 7000));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->childWindow("moveCopyDialog"), nullptr);
    EXPECT_FALSE(list->menuClickBusy());
    delete list.data();
}
