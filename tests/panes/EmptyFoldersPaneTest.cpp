// The empty-folders pane in the real main window: both views and their numbering, the view
// switch's captions and texts, the delete of a folder and a folder below it, a sub-folder that
// gained a file since the search, a link inside, and the tree button.
#include "ResultPaneToolsFixture.h"
#include "panes/emptyfolders/cEmptyFolders.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QFile>
#include "ui/controls/ImageList.h"
#include "ui/controls/PictureBox.h"
#include "ui/host/FormHost.h"
#include <QIcon>
#include <QFileInfo>
#include <QPushButton>
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"

namespace EmptyFoldersPaneParts {
QStringList emptyColumn(const GridView& grid, int col) {
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
    return out;
}
}
using namespace EmptyFoldersPaneParts;

class EmptyFoldersPaneTest : public ResultPaneToolsTest {
protected:
    cEmptyFolders* emptyFolders() {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Find Empty Folders"));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no criteria panel";
            return nullptr;
        }
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        return dynamic_cast<cEmptyFolders*>(win->cEmptyFolders.get());
    }
    QString root() { return dir.path("searched"); }
};

TEST_F(EmptyFoldersPaneTest, ViewsDeleteAndButtons) {
    dir.file("searched/keep.txt", "k");
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/a/b/c")));
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/z")));
    dir.file("searched/withfiles/sub/f.txt", "f");
    dir.file("outside/target.txt", "t");
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/linked")));
    ASSERT_TRUE(QFile::link(dir.path("outside"), dir.path("searched/linked/out")));
    cEmptyFolders* pane = emptyFolders();
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Empty Folder Name"));
    const QStringList truly = emptyColumn(*grid, 2);
    EXPECT_TRUE(truly.contains(root() + QStringLiteral("/a/")) && truly.contains(root() + QStringLiteral("/a/b/c/")) &&
                truly.contains(root() + QStringLiteral("/z/")))
        << truly.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(truly.contains(root() + QStringLiteral("/withfiles/")));
    EXPECT_EQ(emptyColumn(*grid, 0).value(0), QStringLiteral("1"));
    EXPECT_EQ(win->LabelCtl.at(1)->Caption(), QStringLiteral("Empty Folders"));
    EXPECT_EQ(win->CommandCtl.at(4)->text(), QStringLiteral("With Embedded Files"));

    // The other view lists the folder with files below it, with their count; "#" from 1.
    pane->useCommandControl(4);
    EXPECT_FALSE(pane->showTrulyEmpty());
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(win->CommandCtl.at(4)->text(), QStringLiteral("Hide Folders with Files"));
    EXPECT_EQ(win->CommandCtl.at(4)->toolTip(), QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
    EXPECT_TRUE(win->LabelCtl.at(2)->Caption().startsWith(
        QStringLiteral("Shown below are all of the folders found on your system that do not have any files within them but do have embedded files within Sub-Folders.\r\n")));
    const int with = static_cast<int>(emptyColumn(*grid, 3).indexOf(root() + QStringLiteral("/withfiles/"))) + 1;
    ASSERT_GT(with, 0);
    EXPECT_EQ(grid->TextMatrix(with, 2), QStringLiteral("1"));
    EXPECT_EQ(emptyColumn(*grid, 0).value(0), QStringLiteral("1"));
    pane->useCommandControl(4);
    EXPECT_TRUE(pane->showTrulyEmpty());
    EXPECT_EQ(win->CommandCtl.at(4)->text(), QStringLiteral("With Embedded Files"));
    EXPECT_TRUE(win->LabelCtl.at(2)->Caption().contains(QStringLiteral("NONE OF THESE FOLDERS HAVE EMBEDDED FILES.")));

    // "a" and "a/b/c" selected with "z": Yes deletes the trees; a sub-folder of "z" that gained
    // a file since the search keeps "z". The link inside "linked" goes, its target stays.
    dir.file("searched/z/late/new.txt", "n");
    const QStringList rows = emptyColumn(*grid, 2);
    grid->clearSelection();
    for (const QString& p : {root() + QStringLiteral("/a/"), root() + QStringLiteral("/a/b/c/"), root() + QStringLiteral("/z/"),
                             root() + QStringLiteral("/linked/")}) {
        const int r = static_cast<int>(rows.indexOf(p)) + 1;
        if (r == 0) continue;
        grid->selectionModel()->select(grid->model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    TestEnv::answer(QStringLiteral("Are you sure you want to delete these Folders?"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("Folder Not Deleted"), QStringLiteral("OK"));
    DialogService::instance().clearHistory();
    pane->useCommandControl(3);
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("Folder Not Deleted: ") + root() + QStringLiteral("/z/")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/a")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/z/late/new.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.path("outside/target.txt")));
    const QStringList after = emptyColumn(*grid, 2);
    EXPECT_FALSE(after.contains(root() + QStringLiteral("/a/")));
    EXPECT_FALSE(after.contains(root() + QStringLiteral("/a/b/c/")));

    // No deletes nothing and reloads.
    TestEnv::answer(QStringLiteral("Are you sure you want to delete these Folders?"), QStringLiteral("No"));
    pane->useCommandControl(3);
    EXPECT_EQ(emptyColumn(*grid, 2), after);

    // The tree button widens and narrows the tree; a new layout restores the captions.
    FolderTreeView* tree = pane->tree();
    const int narrow = widthTw(tree);
    pane->useCommandControl(5);
    EXPECT_EQ(win->CommandCtl.at(5)->text(), QStringLiteral("Compress Structure"));
    EXPECT_GT(widthTw(tree), narrow);
    pane->useCommandControl(5);
    EXPECT_NEAR(widthTw(tree), narrow, 15);
    EXPECT_NEAR(topTw(tree), 4000, 15);
    pane->useCommandControl(5);
    pane->widgetsSet();
    EXPECT_EQ(win->CommandCtl.at(5)->text(), QStringLiteral("Expand Structure"));
    EXPECT_NEAR(topTw(tree), 3000, 15);

    TestEnv::answer(QStringLiteral("not programmed File Menu Click"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("View Text"));
    EXPECT_TRUE(DialogService::instance().history().join(QLatin1Char('\n')).contains(QStringLiteral("not programmed File Menu ClickView Text")));

    win->CommandCtl_Click(2);
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cEmptyFolders);
}

// The layout in twips as a user meets it: the title and the explanation over the grid, the
// buttons left of the grid with their captions and pictures, the tree under "Folder Reference"
// down to the tree button; the delete button carries no tip of the view switch.
TEST_F(EmptyFoldersPaneTest, LayoutCaptionsAndPictures) {
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/a")));
    dir.file("searched/keep.txt", "k");
    cEmptyFolders* pane = emptyFolders();
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(grid);
    PictureBox* area = win->QWinChild;
    const int W = pixelsToTwips(area->contentsRect().width());
    const int H = pixelsToTwips(area->contentsRect().height());
    ASSERT_GT(W, 3050);
    AutoLabel* title = win->LabelCtl.at(1);
    AutoLabel* text = win->LabelCtl.at(2);
    EXPECT_EQ(title->Caption(), QStringLiteral("Empty Folders"));
    EXPECT_TRUE(title->font().bold());
    EXPECT_NEAR(title->font().pointSizeF(), 14, 0.5);
    EXPECT_NEAR(leftTw(title), 3000, 15);
    EXPECT_NEAR(topTw(title), 100, 15);
    EXPECT_EQ(text->Caption(),
              QStringLiteral("Shown below are all of the folders found on your system that do not have any files within them or embedded "
                             "within Sub-Folders.\r\nYou can select one or more of these folders and press the Delete Button.\r\n\r\n"
                             "Note: Deleting a folder will also delete any sub-folders\r\nNote: Use caution when deleting Empty "
                             "Folders.  They may be required by some other application that expects them to be there."));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NEAR(text->font().pointSizeF(), 8, 0.5);
    EXPECT_FALSE(text->font().bold());
    EXPECT_NEAR(leftTw(text), 3000, 15);
    EXPECT_NEAR(topTw(text), topTw(title) + heightTw(title) + 100, 15);
    EXPECT_NEAR(widthTw(text), W - 3050, 15);
    EXPECT_NEAR(leftTw(grid), 3000, 15);
    EXPECT_NEAR(topTw(grid), topTw(text) + heightTw(text) + 100, 15);
    EXPECT_NEAR(widthTw(grid), W - 3050, 15);
    EXPECT_NEAR(heightTw(grid), H - topTw(grid) - 370, 30);  // two roundings to whole pixels

    struct Button {
        int index;
        const char* caption;
        QRect place;        // twips
        const char* icon;   // 16-pixel list key; nullptr: none asked for
    };
    const int gridBottom = topTw(grid) + heightTw(grid);
    const Button buttons[] = {
        {1, "Print Empty Folders Report", QRect(1400, 200, 1200, 1000), nullptr},
        {2, "Close Results", QRect(1400, 1275, 1200, 1000), "redx"},
        {3, "Delete Selected Folder(s)", QRect(200, 200, 1200, 1000), "trash"},
        {4, "With Embedded Files", QRect(200, 1275, 1200, 1000), "blankpage"},
        {5, "Expand Structure", QRect(200, gridBottom - 400, 2400, 400), nullptr},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        QPushButton* button = win->CommandCtl.at(b.index);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
        EXPECT_NEAR(leftTw(button), b.place.left(), 15);
        EXPECT_NEAR(topTw(button), b.place.top(), 15);
        EXPECT_NEAR(widthTw(button), b.place.width(), 15);
        EXPECT_NEAR(heightTw(button), b.place.height(), 15);
        if (!b.icon) continue;
        const QImage want = QIcon(win->QiconImages16->picture(QString::fromLatin1(b.icon))).pixmap(16, 16).toImage();
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage(), want);
    }
    EXPECT_EQ(win->CommandCtl.at(5)->toolTip(), QStringLiteral("Expand Width of Folder Reference Tree"));
    // The view switch's first tip tells what its click shows; the delete button has none of it.
    EXPECT_EQ(win->CommandCtl.at(4)->toolTip(), QStringLiteral("Show Empty Folders which have files within Embedded Folders"));
    EXPECT_NE(win->CommandCtl.at(3)->toolTip(), QStringLiteral("Show Empty Folders which have files within Embedded Folders"));

    AutoLabel* reference = win->LabelCtl.at(3);
    EXPECT_EQ(reference->Caption(), QStringLiteral("Folder Reference"));
    EXPECT_NEAR(leftTw(reference), 75, 15);
    EXPECT_NEAR(topTw(reference), 2500, 15);
    EXPECT_NEAR(reference->font().pointSizeF(), 12, 0.5);
    EXPECT_TRUE(reference->font().bold());
    EXPECT_EQ(reference->palette().color(QPalette::WindowText), QColor(Qt::red));
    FolderTreeView* tree = pane->tree();
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_NEAR(leftTw(tree), 15, 15);
    EXPECT_NEAR(topTw(tree), 3000, 15);
    EXPECT_NEAR(widthTw(tree), leftTw(grid) - 15, 15);
    EXPECT_NEAR(heightTw(tree), topTw(win->CommandCtl.at(5)) - 3050, 15);

    win->CommandCtl_Click(2);
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cEmptyFolders);
}

// The grid draws its rows in the session's colours: the standard text colour on the background
// colour (here green text on light blue, as a user may choose them).
TEST_F(EmptyFoldersPaneTest, GridDrawsInTheSessionColours) {
    for (const char* name : {"searched/first", "searched/second", "searched/third"}) ASSERT_TRUE(QDir().mkpath(dir.path(name)));
    dir.file("searched/keep.txt", "k");
    sessionOptions().standardTextColor(0x00C000);  // &H00C000&: blue 0, green 192, red 0
    sessionOptions().backGroundColorRed(200);
    sessionOptions().backGroundColorGreen(230);
    sessionOptions().backGroundColorBlue(255);
    cEmptyFolders* pane = emptyFolders();
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(grid && grid->isVisible());
    ASSERT_GE(grid->Rows(), 4);
    grid->clearSelection();
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor text(0, 192, 0), back(200, 230, 255);
    auto near = [](QRgb p, const QColor& c) {
        return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) <= 40;
    };
    // The rows below the header: the folders' paths in the text colour, the cells' ground behind them.
    int inText = 0, inBack = 0, all = 0;
    const QRect rows = grid->visualRect(grid->model()->index(0, 0)).united(grid->visualRect(grid->model()->index(2, grid->Cols() - 1)));
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = rows.left(); x <= rows.right() && x < shot.width(); ++x, ++all) {
            const QRgb p = shot.pixel(x, y);
            if (near(p, text)) ++inText;
            if (near(p, back)) ++inBack;
        }
    EXPECT_GT(inText, 30) << "of " << all;
    EXPECT_GT(inBack, all / 2) << "of " << all;
    win->CommandCtl_Click(2);
    win->QSpecialTimer->stop();
    win->callStart();
}

// In the view with embedded files the folder path is the fourth column: a click on a folder's row
// shows that folder in the "Folder Reference" tree, and the delete takes that folder, with the
// files below it, and no other.
TEST_F(EmptyFoldersPaneTest, TheOtherViewShowsAndDeletesTheClickedFolder) {
    dir.file("searched/keep.txt", "k");
    dir.file("searched/holder/sub/f.txt", "f");
    ASSERT_TRUE(QDir().mkpath(dir.path("searched/z")));
    cEmptyFolders* pane = emptyFolders();
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(press(*win, QStringLiteral("With Embedded Files")));
    ASSERT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Empty Folder Name"));
    const QString holder = root() + QStringLiteral("/holder/");
    const int row = static_cast<int>(emptyColumn(*grid, 3).indexOf(holder)) + 1;
    ASSERT_GT(row, 0);
    GridInput::click(*grid, row);
    ASSERT_EQ(grid->Row(), row);
    ASSERT_EQ(pane->tree()->selectedFolder(), root() + QStringLiteral("/holder"));

    TestEnv::answer(QStringLiteral("Are you sure you want to delete these Folders?"), QStringLiteral("Yes"));
    ASSERT_TRUE(press(*win, QStringLiteral("Delete Selected Folder(s)")));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(holder));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/z")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/keep.txt")));
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_FALSE(emptyColumn(*grid, 3).contains(holder));
    EXPECT_TRUE(emptyColumn(*grid, 3).contains(root() + QStringLiteral("/z/")));

    win->CommandCtl_Click(2);
    win->QSpecialTimer->stop();
    win->callStart();
}
