// The file explorer through the real main window: F6 at a test tree, the listing of each
// selected folder, sort, Delete to the pending-deletes list, held keys, quick find and the
// comparison's thresholds.
#include "ExplorerFixture.h"
#include "core/cFileAssociations.h"
#include "shell/MoveCopyDriver.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/PaintedTexts.h"
#include "platform/widgets/FolderTreeModel.h"
#include "ui/windows/frmMoveCopy.h"
#include "shell/RealExportFixture.h"
#include "ui/tools/frmTools.h"
#include "core/AppState.h"
#include "core/StringTable.h"
#include "ui/controls/ThumbnailView.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "support/EnvGuard.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include <QApplication>
#include "ui/controls/AutoLabel.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/Twips.h"
#include <QListView>
#include <algorithm>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QTest>

// Dot files are listed, links and folders are not; one path is listed once; a missing folder
// leaves the header row; "Size" sorts both ways; Delete flags the selected files without
// touching them; a held arrow key refreshes the row once, at its release.
TEST_F(ExplorerTest, ExplorerListsSortsDeletesAndHoldsKeys) {
    const QString root = dir.folder("tree");
    dir.file("tree/.hidden", QByteArray(5, 'h'));
    const QString a = dir.file("tree/a.txt", QByteArray(30, 'a'));
    const QString b = dir.file("tree/b.txt", QByteArray(10, 'b'));
    dir.file("tree/sub/inner.txt", "i");
    dir.file("outside/o.txt", "o");
    ASSERT_TRUE(QFile::link(a, dir.path("tree/alias.txt")));
    ASSERT_TRUE(QFile::link(dir.path("outside"), dir.path("tree/outlink")));
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(pane->currentFolderPath(), root);
    EXPECT_EQ(explorerColumn(*grid, 1), (QStringList{".hidden", "a.txt", "b.txt"}));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(win->LabelCtl.at(7)->Caption(), QStringLiteral("FOLDER PATH: ") + root);
    const int listings = pane->listingCount();

    // The same path again keeps its list; another path makes a new one.
    select(pane, root);
    EXPECT_EQ(pane->listingCount(), listings);
    select(pane, dir.path("tree/sub"));
    EXPECT_EQ(pane->listingCount(), listings + 1);
    EXPECT_EQ(explorerColumn(*grid, 1), QStringList{"inner.txt"});
    EXPECT_EQ(pane->thumbnailView()->CurrentFolder(), dir.path("tree/sub"));
    select(pane, root);
    EXPECT_EQ(pane->listingCount(), listings + 2);

    // A folder gone since the tree showed it: the header row alone, no refresh requested.
    win->EX_OnAfterNodeSelect(1, dir.path("tree/gone"));
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_FALSE(pane->refreshPending());
    select(pane, root);
    ASSERT_EQ(grid->Rows(), 4);

    // "Size" twice: one order, then the other, the first row current each time.
    const int size = explorerColumnOf(*grid, QStringLiteral("Size"));
    ASSERT_GT(size, 0);
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(size) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    const QStringList first = explorerColumn(*grid, 1);
    EXPECT_EQ(grid->Row(), 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QStringList second = explorerColumn(*grid, 1);
    EXPECT_EQ(grid->Row(), 1);
    std::reverse(second.begin(), second.end());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first == (QStringList{".hidden", "b.txt", "a.txt"}) || first == (QStringList{"a.txt", "b.txt", ".hidden"}))
        << first.join(QLatin1Char(',')).toStdString();

    // Held Down: no refresh while held, one at the release.
    grid->setFocus();
    grid->Select(1, 0, 1, grid->Cols() - 1);
    QApplication::processEvents();
    const int before = pane->refreshCount();
    QTest::keyPress(grid, Qt::Key_Down);
    QTest::keyPress(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(pane->refreshCount(), before);
    QTest::keyRelease(grid, Qt::Key_Down);
    EXPECT_EQ(pane->refreshCount(), before + 1);

    // Delete: the exact pending-deletes lines, the files intact, the rows marked.
    cZappedFiles list;
    cZappedFiles::current(&list);
    FormsDirectory windows;
    cFormUtil cautions(&windows);
    ScopedPublish<cFormUtil> published(&cautions);
    select(pane, dir.path("tree/sub"));
    select(pane, root);
    const int rowA = static_cast<int>(explorerColumn(*grid, 1).indexOf(QStringLiteral("a.txt"))) + 1;
    const int rowB = static_cast<int>(explorerColumn(*grid, 1).indexOf(QStringLiteral("b.txt"))) + 1;
    ASSERT_EQ(rowB, rowA + 1);
    grid->Select(rowA, 0, rowB, grid->Cols() - 1);
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(grid, Qt::Key_Delete);
    QFile pendingFile(cZappedFiles::listFile());
    ASSERT_TRUE(pendingFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pendingFile.readAll(), a.toUtf8() + "\tManual Delete [ Kavrix Explorer ]|\r\n" + b.toUtf8() +
                                         "\tManual Delete [ Kavrix Explorer ]|\r\n");
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
    EXPECT_TRUE(grid->TextMatrix(rowA, 1).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("2 Files Flagged for Deletion.  Load The Pending Deletes List from the Main Form to Manage "
                             "Disposition of these files."));
    cZappedFiles::current(nullptr);

    // A right press on a tree node lists that folder before the folder menu pops up.
    win->EX_ShowPopUp(1, dir.path("tree/sub"));
    EXPECT_EQ(pane->currentFolderPath(), dir.path("tree/sub"));
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    closeExplorer();
}

// A file the pending-deletes list held before it was listed shows as pending in each new
// listing: the folder the explorer opens at, and each folder clicked in the tree afterwards.
TEST_F(ExplorerTest, ExplorerMarksFilesPendingBeforeTheirListing) {
    const QString root = dir.folder("marked");
    const QString a = dir.file("marked/a.txt", "a");
    dir.file("marked/b.txt", "b");
    const QString inner = dir.file("marked/sub/inner.txt", "i");
    dir.file("marked/sub/other.txt", "o");
    cZappedFiles list;
    cZappedFiles::current(&list);
    ASSERT_TRUE(list.zapFile(a, QStringLiteral("Manual Delete [ Kavrix Explorer ]"), QString()));
    ASSERT_TRUE(list.zapFile(inner, QStringLiteral("Manual Delete [ Kavrix Explorer ]"), QString()));
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(explorerColumn(*grid, 1), (QStringList{"Deleted: a.txt", "b.txt"}));
    // A click on a node of the tree lists its folder anew.
    FolderTreeView* tree = pane->folderTree();
    auto clickNode = [&](const QString& folder) {
        ASSERT_TRUE(tree->makeVisible(folder));
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), FolderTreeModel::PathRole, folder, 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << folder.toStdString();
        const int listings = pane->listingCount();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found.first()).center());
        QApplication::processEvents();
        EXPECT_EQ(pane->listingCount(), listings + 1);
        EXPECT_EQ(pane->currentFolderPath(), folder);
    };
    clickNode(dir.path("marked/sub"));
    EXPECT_EQ(explorerColumn(*grid, 1), (QStringList{"Deleted: inner.txt", "other.txt"}));
    clickNode(root);
    EXPECT_EQ(explorerColumn(*grid, 1), (QStringList{"Deleted: a.txt", "b.txt"}));
    cZappedFiles::current(nullptr);
    closeExplorer();
}

// The export of the listed folder names the explorer, counts the selected rows, and tells the
// export that every row's folder is the listed folder and its name is in column 1.
TEST_F(ExplorerTest, ExplorerExportNamesTheExplorerAndItsFolder) {
    const QString root = dir.folder("listed");
    dir.file("listed/a.txt", "a");
    dir.file("listed/b.txt", "b");
    dir.file("listed/c.txt", "c");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 4);
    std::shared_ptr<RecordingExport> made;
    ScopedExportMaker maker([&] { return made = std::make_shared<RecordingExport>(&log); });
    for (const auto& [rows, label] : {std::pair{1, "Exporting: ALL"}, std::pair{3, "Exporting: 3 Items"}}) {
        SCOPED_TRACE(rows);
        grid->Select(1, 0, rows, grid->Cols() - 1);
        pane->MenuClick(QStringLiteral("Export Selected Results"));
        ASSERT_TRUE(pane->exportWindow());
        EXPECT_EQ(pane->exportWindow()->exportFrom, QStringLiteral("Kavrix Explorer"));
        EXPECT_EQ(pane->exportWindow()->exportSelectionSet, QStringLiteral("Files"));
        EXPECT_EQ(pane->exportWindow()->exportSelection, QString::fromLatin1(label));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->folderColumn, -1);
        EXPECT_EQ(made->nameColumn, 1);
        EXPECT_EQ(made->listedFolder, root);
        EXPECT_TRUE(win->QWinChild->isEnabled());
        pane->exportWindow()->close();
        QApplication::processEvents();
    }
    closeExplorer();
}

// Quick find: the $PATH folders first; else the chosen root's tree (its text cut at the three
// blanks), on its file system, no link entered, the name without regard to case; the file's
// folder is listed with its row selected, and later folders open at a file of that name.
TEST_F(ExplorerTest, ExplorerQuickFind) {
    const QString bin = dir.folder("bin");
    dir.file("bin/kxtool", "#!");
    const QString deep = dir.file("root with  blanks/x/y/Deep.TXT", "d");
    dir.file("root with  blanks/a.txt", "a");
    dir.file("elsewhere/zzz.txt", "z");
    dir.file("elsewhere/DEEP.txt", "D");
    dir.file("outside/target.dat", "t");
    dir.folder("linked");
    ASSERT_TRUE(QFile::link(dir.path("outside"), dir.path("linked/out")));
    EnvGuard env;
    env.set("PATH", QStringLiteral("/nonexistent:") + bin);
    cExplorer* pane = explorer(dir.path());
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();

    struct Case {
        const char* name;
        QString entry;
        const char* file;
        QString folder;  // empty: not found
    };
    const Case cases[] = {
        {"on the program path", QStringLiteral("/   Root"), "kxtool", bin},
        {"deep below a root with blanks", dir.path("root with  blanks") + QStringLiteral("   Local Disk"), "deep.txt",
         QFileInfo(deep).absolutePath()},
        {"a linked folder is not entered", dir.path("linked") + QStringLiteral("   Local Disk"), "target.dat", QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DialogService::instance().clearHistory();
        if (k.folder.isEmpty()) TestEnv::answer(QStringLiteral("No file by that name was found."), QStringLiteral("OK"));
        win->fastFindFile(k.entry, QString::fromLatin1(k.file));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        if (k.folder.isEmpty()) {
            EXPECT_EQ(DialogService::instance().history().size(), 1);
            continue;
        }
        EXPECT_TRUE(DialogService::instance().history().isEmpty());
        EXPECT_EQ(pane->currentFolderPath(), k.folder);
        ASSERT_GE(grid->SelectedRows(), 1);
        EXPECT_EQ(grid->TextMatrix(grid->SelectedRow(0), 1).compare(QString::fromLatin1(k.file), Qt::CaseInsensitive), 0);
    }
    // The name found last selects its row in a later folder, whatever its case.
    EXPECT_EQ(pane->fileToSelect(), QStringLiteral("deep.txt"));
    select(pane, dir.path("elsewhere"));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), QStringLiteral("DEEP.txt"));
    closeExplorer();
}

namespace ExplorerPaneParts {
// Clicks the quick-find dialog's "Find the File" button by its caption; without it, closes the dialog.
void pressFindTheFile(frmTools& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == QLatin1String("Find the File")) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            return;
        }
    ADD_FAILURE() << "no Find the File button";
    d.close();
}
}  // namespace ExplorerPaneParts
using ExplorerPaneParts::pressFindTheFile;

// "Find a File" from the explorer's menu: the quick-find dialog stands modal over the main window
// with the name box taking the keys; the name typed there and the folder typed as the drive
// entry bring the explorer to the file, and the dialog goes.
TEST_F(ExplorerTest, QuickFindDialogIsModalAndFindsTheTypedName) {
    const QString root = dir.folder("find");
    const QString wanted = dir.file("find/deeper/below/wanted.txt", "w");
    dir.file("find/other.txt", "o");
    EnvGuard env;
    env.set("PATH", QStringLiteral("/nonexistent"));
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    bool modal = false, mainBlocked = false, nameHasFocus = false;
    QStringList captions;
    ToolsDialogDriver driver([&](frmTools& d) {
        modal = d.isModal() && QApplication::activeModalWidget() == &d;
        mainBlocked = QApplication::activeModalWidget() && QApplication::activeModalWidget() != win.get();
        d.activateWindow();
        QApplication::processEvents();
        nameHasFocus = QApplication::focusWidget() == d.TextCtl(0);
        QTest::keyClicks(d.TextCtl(0), QStringLiteral("  wanted.txt "));
        d.QCombo1->setEditText(root + QStringLiteral("   Test folder"));
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisible()) captions << b->text();
        pressFindTheFile(d);
    });
    win->menuProcess(QStringLiteral("Find a File"));
    ASSERT_EQ(driver.captions, QStringList{QStringLiteral("Find a File")});
    EXPECT_NEAR(driver.placed[0].width(), 6500, 14);  // to the pixel
    EXPECT_NEAR(driver.placed[0].height(), 4500, 14);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(mainBlocked);
    EXPECT_TRUE(nameHasFocus);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"About Find a File", "Cancel", "Find the File"}));
    EXPECT_EQ(pane->currentFolderPath(), QFileInfo(wanted).absolutePath());
    GridView* grid = pane->grid();
    ASSERT_GE(grid->SelectedRows(), 1);
    EXPECT_EQ(grid->TextMatrix(grid->SelectedRow(0), 1), QStringLiteral("wanted.txt"));
    EXPECT_TRUE(waitFor([] { return Forms::count() == 1; }));  // the main window alone
    closeExplorer();
}

// After "Find a File" found a name, a folder clicked later in the tree that holds that name in
// another letter case opens with that file's row current, selected alone and at the top.
TEST_F(ExplorerTest, QuickFindNameOpensLaterFoldersAtItsFileInAnyCase) {
    const QString root = dir.folder("cases");
    dir.file("cases/found/Report.TXT", "r");
    for (int i = 0; i < 30; ++i) dir.file(QStringLiteral("cases/later/a%1.txt").arg(i, 2, 10, QLatin1Char('0')), "a");
    dir.file("cases/later/REPORT.txt", "R");
    for (int i = 0; i < 60; ++i) dir.file(QStringLiteral("cases/later/z%1.txt").arg(i, 2, 10, QLatin1Char('0')), "z");
    EnvGuard env;
    env.set("PATH", QStringLiteral("/nonexistent"));
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    ToolsDialogDriver driver([&](frmTools& d) {
        d.activateWindow();
        QApplication::processEvents();
        QWidget* name = QApplication::focusWidget();
        EXPECT_EQ(name, d.TextCtl(0));
        if (name) QTest::keyClicks(name, QStringLiteral("report.txt"));
        d.QCombo1->setEditText(root + QStringLiteral("   Test folder"));
        pressFindTheFile(d);
    });
    win->menuProcess(QStringLiteral("Find a File"));
    ASSERT_EQ(pane->currentFolderPath(), dir.path("cases/found"));
    clickFolder(pane, dir.path("cases/later"));
    GridView* grid = pane->grid();
    // a00 to a29 come first: the file is row 31 of 91.
    ASSERT_EQ(grid->Rows(), 92);
    ASSERT_EQ(grid->TextMatrix(31, 1), QStringLiteral("REPORT.txt"));
    EXPECT_EQ(grid->Row(), 31);
    ASSERT_EQ(grid->SelectedRows(), 1);
    EXPECT_EQ(grid->SelectedRow(0), 31);
    EXPECT_EQ(grid->TopRow(), 31);
    closeExplorer();
}

// "Select All Files" from the menu on 1,234 files: "Selecting Items" while it selects, then the
// count with its thousands separator, and the strip's selection label for all of them.
TEST_F(ExplorerTest, SelectAllFilesShowsTheCountOfThousands) {
    const QString folder = dir.folder("thousands");
    for (int i = 0; i < 1234; ++i) dir.file(QStringLiteral("thousands/s%1.txt").arg(i, 4, 10, QLatin1Char('0')), "xy");
    cExplorer* pane = explorer(folder);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 1235);
    PaintedTexts painted(win->QlblProgramStatus);
    win->menuProcess(QStringLiteral("Select All Files"));
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("Selecting Items"))) << painted.texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(grid->SelectedRows(), 1234);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("1,234 Items Selected"));
    EXPECT_EQ(win->LabelCtl.at(3)->text(), QStringLiteral("1,234 Files\r\n2,468 Bytes"));
    closeExplorer();
}

// A zero-byte file clicked in the grid: the outside viewer and both file-information commands
// each give their one zero-bytes box, in their words, and open nothing.
TEST_F(ExplorerTest, ZeroByteFileGetsTheZeroBytesBoxes) {
    const QString folder = dir.folder("zero");
    dir.file("zero/a.txt", "abc");
    dir.file("zero/empty.txt", "");
    cExplorer* pane = explorer(folder);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(explorerColumn(*grid, 1), (QStringList{"a.txt", "empty.txt"}));
    GridInput::click(*grid, 2);
    ASSERT_EQ(grid->Row(), 2);
    struct Case {
        const char* caption;
        const char* box;
    };
    const Case cases[] = {
        {"View File with QuikView Plus", "File is zero bytes in length therefore it cannot be Displayed."},
        {"File Information", "empty.txt is Zero bytes in length and cannot be shown"},
        {"Show Shortcut Information", "empty.txt is Zero bytes in length and cannot be shown"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        DialogService::instance().clearHistory();
        TestEnv::answer(QString::fromLatin1(k.box), QStringLiteral("OK"));
        win->menuProcess(QString::fromLatin1(k.caption));
        ASSERT_EQ(DialogService::instance().history().size(), 1);
        const QStringList box = DialogService::instance().history().first().split(QLatin1Char('\t'));
        ASSERT_GE(box.size(), 4);
        EXPECT_EQ(box[1], QStringLiteral("Kavrix 4"));
        EXPECT_EQ(box[3], QString::fromLatin1(k.box));
        EXPECT_FALSE(pane->owned(cResultPane::Owned::FileInfo));
    }
    closeExplorer();
}

// The comparison of rows marked "Deleted: ": 49 compare without a question, 50 and 1,000 ask,
// 1,001 are refused; the names given are the files', never the marked cells'.
TEST_F(ExplorerTest, ExplorerCompareThresholds) {
    const QString folder = dir.folder("many");
    for (int i = 0; i < 1001; ++i) dir.file(QStringLiteral("many/c%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    registerTools({{"cCompareForm", "killCompare"}});
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cExplorer* pane = explorer(folder);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 1002);
    pane->MenuClick(QStringLiteral("Select All Files"));
    pane->MenuClick(QStringLiteral("Delete Selected File(s)"));
    ASSERT_TRUE(grid->TextMatrix(1, 1).startsWith(QStringLiteral("Deleted: ")));
    struct Case {
        int rows;
        const char* box;
        bool compared;
    };
    const Case cases[] = {{49, nullptr, true}, {50, "You have selected over 50 files", false},
                          {1000, "You have selected over 50 files", true}, {1001, "You have selected over 1000 files", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rows);
        log.clear();
        DialogService::instance().clearHistory();
        if (k.box) TestEnv::answer(QString::fromLatin1(k.box), k.rows == 1001 ? QStringLiteral("OK") : k.compared ? QStringLiteral("Yes") : QStringLiteral("No"));
        grid->Select(1, 0, k.rows, grid->Cols() - 1);
        pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
        EXPECT_EQ(DialogService::instance().history().size(), k.box ? 1 : 0);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        const QStringList compared = explorerEntries(log, QStringLiteral("cCompareForm"));
        ASSERT_EQ(compared.size(), k.compared ? 1 : 0);
        if (!k.compared) continue;
        const QStringList names = compared[0].section(QLatin1Char(':'), 2).split(QLatin1Char('|'));
        ASSERT_EQ(names.size(), k.rows + 1);
        EXPECT_TRUE(names.last().isEmpty());
        EXPECT_EQ(names.first(), folder + QStringLiteral("/c0000.txt"));
        for (int i = 0; i < k.rows; ++i) EXPECT_TRUE(QFileInfo::exists(names[i])) << names[i].toStdString();
    }
    closeExplorer();
    cZappedFiles::current(nullptr);
}

// A type listed twice reads "[...] " and its descriptions; pressing its cell opens the floating
// box over the pane: from the grid's left, the box ends 300 twips left of the pointer, so it
// lies inside the work area though the grid stands right of the folder tree; the release hides it.
TEST_F(ExplorerTest, ExplorerFloatingTypeBoxOpensLeftOfThePointer) {
    TestDir tables;
    tables.file("FILETYPES", "\".ZQM\",\"Quick measure\"\r\n\".zqm\",\"Zipped queue\"\r\n");
    cFileAssociations types;
    cFileAssociations::resourceFolder(tables.path());
    types.doCommonFiles();
    cFileAssociations::resourceFolder(QString());
    const ScopedPublish<cFileAssociations> published(&types);
    const QString root = dir.folder("typed");
    dir.file("typed/a.zqm", "q");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const int col = explorerColumnOf(*grid, QStringLiteral("File Type"));
    ASSERT_GT(col, 0);
    ASSERT_TRUE(grid->TextMatrix(1, col).startsWith(QStringLiteral("[...] ")));
    QWidget* box = win->pic.at(2);
    ASSERT_TRUE(box);
    const int widthBefore = box->width();
    const QPoint at = GridInput::cellPoint(*grid, 1, col);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(win->LabelCtl.at(5)->caption(), QStringLiteral("Quick measure\r\nZipped queue"));
    // The pointer in the box's parent; a pixel of the grid's frame either way.
    const QPoint pointer = grid->viewport()->mapTo(box->parentWidget(), at);
    EXPECT_LE(std::abs(box->x() + widthBefore + twipsToPixels(300) - pointer.x()), 2) << box->x() << ' ' << pointer.x();
    EXPECT_GE(box->x(), 0);
    EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry().topLeft()));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->isVisible());
    closeExplorer();
}

// "Move, Copy, or Archive Selected File(s)" with no row selected (an empty folder) opens the
// dialog with an empty list and no message.
TEST_F(ExplorerTest, ExplorerMoveCopyOpensWithAnEmptyList) {
    const QString root = dir.folder("empty");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->Rows(), 1);
    MoveCopyDriver driver;
    int listed = -1;
    driver.act = [&](frmMoveCopy& w) { listed = w.Grid.value(0) ? w.Grid.value(0)->Rows() - w.Grid.value(0)->FixedRows() : -1; };
    {
        DialogService::BackendOverride over(driver);
        pane->MenuClick(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    }
    QApplication::processEvents();
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(driver.texts.join(QLatin1Char('\n')).contains(StringTable::text(504))) << driver.texts.join(QLatin1Char('|')).toStdString();
    closeExplorer();
}

// The layout from the work area's size: the placeholder header of an unlisted grid, the tree
// 3700 twips wide, the split drag held inside the area (the hidden view follows), a resize
// undoing the drag, and the thumbnail view swapped onto the grid's place.
TEST_F(ExplorerTest, ExplorerLayoutSplitAndThumbnails) {
    cExplorer* pane = explorer(dir.path("missing"));
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    // Eight names (nine with the owner column) in one column more.
    const bool ntOwner = sessionOptions().showNTOwnership();
    EXPECT_EQ(grid->Cols(), ntOwner ? 10 : 9);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(grid->TextMatrix(0, 7), QStringLiteral("Attributes"));
    EXPECT_EQ(grid->TextMatrix(0, 8), ntOwner ? QStringLiteral("NT Owner") : QString());
    EXPECT_TRUE(grid->TextMatrix(0, grid->Cols() - 1).isEmpty());
    EXPECT_EQ(win->CommandCtl.at(3)->text(), QStringLiteral("Add Favorite"));
    // The thumbnail view is pointed at the default folder even when it is missing.
    EXPECT_EQ(pane->thumbnailView()->CurrentFolder(), dir.path("missing"));
    FolderTreeView* tree = pane->folderTree();
    auto near = [](int a, int b) { return std::abs(a - b) <= 15; };
    EXPECT_TRUE(near(widthTw(tree), 3700)) << widthTw(tree);
    EXPECT_TRUE(near(leftTw(pane->splitBar()), widthTw(tree)));
    EXPECT_TRUE(near(leftTw(grid), leftTw(pane->splitBar()) + 90));
    const int areaWidth = pixelsToTwips(grid->parentWidget()->contentsRect().width());
    EXPECT_TRUE(near(widthTw(win->LabelCtl.at(7)), areaWidth - 1000));

    // The window's own layout settles first: a resize of the work area lays the pane out anew.
    win->layout()->activate();
    QApplication::processEvents();
    pane->SplitBar_MouseDown(0);
    pane->SplitBar_MouseMove(-5000);
    EXPECT_TRUE(near(leftTw(pane->dragLine()), leftTw(pane->splitBar())));
    pane->SplitBar_MouseMove(100000);
    EXPECT_TRUE(near(leftTw(pane->dragLine()), areaWidth - 90));
    pane->SplitBar_MouseMove(5000 - leftTw(pane->splitBar()));
    EXPECT_TRUE(near(leftTw(pane->dragLine()), 5000));
    pane->SplitBar_MouseUp();
    EXPECT_TRUE(near(widthTw(tree), leftTw(pane->splitBar())));
    EXPECT_TRUE(near(leftTw(pane->splitBar()), 5000));
    EXPECT_TRUE(near(leftTw(grid), 5090));
    EXPECT_EQ(pane->thumbnailView()->geometry(), grid->geometry());
    EXPECT_FALSE(pane->dragLine()->isVisible());
    // The strip under the grid keeps its place until the next layout.
    QWidget* strip = win->pic.at(1);
    EXPECT_TRUE(near(leftTw(strip), 3790)) << leftTw(strip);

    pane->MenuClick(QStringLiteral("Toggle Thumbnail Images"));
    EXPECT_TRUE(pane->thumbnailView()->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(pane->thumbnailView()->geometry(), grid->geometry());
    pane->MenuClick(QStringLiteral("Toggle Thumbnail Images"));
    EXPECT_FALSE(pane->thumbnailView()->isVisible());
    EXPECT_TRUE(grid->isVisible());

    pane->widgetsSet();
    EXPECT_TRUE(near(widthTw(tree), 3700));
    EXPECT_EQ(strip->x(), grid->x());
    EXPECT_EQ(strip->width(), grid->width());
    closeExplorer();
}

// The favourites window as a user meets it: its four buttons in a row by their captions, Add
// writes the listed folder once as a quoted line (a second Add leaves the file as it is), Select
// opens the chosen favourite and hides the window, Delete of the last leaves an empty file,
// Close hides it.
TEST_F(ExplorerTest, ExplorerFavoritesButtons) {
    const QString first = dir.folder("first");
    const QString second = dir.folder("second");
    cExplorer* pane = explorer(first);
    ASSERT_TRUE(pane);
    const QString file = AppState::sub(QStringLiteral("favorite.dat"));
    auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    auto line = [](const QString& folder) { return "\"" + folder.toUtf8() + "\"\r\n"; };
    pane->MenuClick(QStringLiteral("Show Favorites"));
    QWidget* box = pane->favoritesBox();
    ASSERT_TRUE(box->isVisible());
    // Left to right, 1600 twips wide, 90 apart, from 120 at the top of the window.
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList captions;
    for (QPushButton* b : buttons) captions << b->text();
    ASSERT_EQ(captions, (QStringList{"Select Favorite", "Add Favorite", "Delete Favorite", "Close Favorite"}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(leftTw(buttons[i]), 120 + i * 1690, 15 * (i + 1));
        EXPECT_NEAR(topTw(buttons[i]), 90, 15);
        EXPECT_NEAR(widthTw(buttons[i]), 1600, 15);
        EXPECT_TRUE(buttons[i]->isVisible());
    }
    auto press = [&](const char* caption) {
        for (QPushButton* b : buttons)
            if (b->text() == QLatin1String(caption)) {
                ASSERT_TRUE(b->isVisible() && b->isEnabled()) << caption;
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        FAIL() << caption;
    };

    press("Add Favorite");
    EXPECT_EQ(bytes(), line(first));
    press("Add Favorite");
    EXPECT_EQ(bytes(), line(first));
    EXPECT_TRUE(buttons[1]->isEnabled());
    select(pane, second);
    press("Add Favorite");
    EXPECT_EQ(bytes(), line(first) + line(second));

    GridView* list = pane->favoritesList();
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->TextMatrix(0, 0), QStringLiteral("Favorites"));
    list->Select(1, 0, 1, 0);
    list->Row(1);
    press("Select Favorite");
    EXPECT_EQ(pane->currentFolderPath(), first);
    EXPECT_FALSE(box->isVisible());

    pane->MenuClick(QStringLiteral("Show Favorites"));
    ASSERT_TRUE(box->isVisible());
    list->Select(1, 0, 1, 0);
    list->Row(1);
    press("Delete Favorite");
    EXPECT_EQ(bytes(), line(second));
    list->Select(1, 0, 1, 0);
    list->Row(1);
    press("Delete Favorite");
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_TRUE(box->isVisible());
    press("Close Favorite");
    EXPECT_FALSE(box->isVisible());
    closeExplorer();
}
