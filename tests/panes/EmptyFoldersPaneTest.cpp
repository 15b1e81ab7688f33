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
#include <QFileInfo>
#include <QPushButton>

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
