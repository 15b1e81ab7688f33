// The explorer's folder commands through the real main window: whole drives refused, the new
// folder named in place, the two folder deletes with their questions, the usage counter and a
// failure shown.
#include "ExplorerFixture.h"
#include "core/AppState.h"
#include "core/StringTable.h"
#include "platform/Toolbox.h"
#include "platform/Trash.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "ui/controls/AutoLabel.h"
#include "ui/tools/frmTools.h"
#include "ui/generic/frmGeneric.h"
#include <QPointer>
#include <QAbstractButton>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <sys/mount.h>
#include <sys/stat.h>
#include <cerrno>

namespace ExplorerFoldersParts {
const QString kWholeDrive = QStringLiteral("You cannot use this function against a whole drive");

// Names the folder being edited in place and presses Enter.
void typeFolderName(cExplorer* pane, const QString& name) {
    QLineEdit* editor = pane->nameEditor();
    ASSERT_TRUE(editor);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
}
}
using namespace ExplorerFoldersParts;

// "/" and mount points are refused by every folder command before anything is listed or asked.
TEST_F(ExplorerTest, ExplorerWholeDriveRefusals) {
    EXPECT_TRUE(cExplorer::isWholeDrive(QStringLiteral("/")));
    EXPECT_FALSE(cExplorer::isWholeDrive(dir.folder("plain")));
    struct stat proc {}, top {};
    if (::stat("/proc", &proc) == 0 && ::stat("/", &top) == 0 && proc.st_dev != top.st_dev)
        EXPECT_TRUE(cExplorer::isWholeDrive(QStringLiteral("/proc")));
    cExplorer* pane = explorer(QStringLiteral("/"));
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->folderTree()->selectedFolder(), QStringLiteral("/"));
    for (const char* caption : {"Move Folder", "Copy Folder", "Delete Folder"}) {
        SCOPED_TRACE(caption);
        DialogService::instance().clearHistory();
        TestEnv::answer(kWholeDrive, QStringLiteral("OK"));
        pane->MenuClick(QString::fromLatin1(caption));
        EXPECT_EQ(DialogService::instance().history().size(), 1);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    }
    EXPECT_EQ(pane->treeFileList(), nullptr);
    for (auto deleteIt : {+[](frmMain& w) { w.ExplorerFolderDelete(1, 1); }, +[](frmMain& w) { w.shellFolderDelete(); }}) {
        DialogService::instance().clearHistory();
        TestEnv::answer(kWholeDrive, QStringLiteral("OK"));
        deleteIt(*win);
        EXPECT_EQ(DialogService::instance().history().size(), 1);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    }
    // A drive has no parent to list again: the parent path stays as it was.
    EXPECT_TRUE(pane->parentFolderPath().isEmpty());
    closeExplorer();
}

// "Add New Folder" makes the first free "New Folder" name and edits it in place; Enter renames
// without replacing; names that name no entry get the invalid-name text; "Rename Folder" edits
// the selected folder through the main window's command timer.
TEST_F(ExplorerTest, ExplorerNewFolderAndRename) {
    const QString root = dir.folder("base");
    dir.folder("base/Taken");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Add New Folder"));
    ASSERT_TRUE(QFileInfo(root + QStringLiteral("/New Folder")).isDir());
    ASSERT_TRUE(pane->nameEditor());
    EXPECT_EQ(pane->nameEditor()->text(), QStringLiteral("New Folder"));
    EXPECT_EQ(pane->currentFolderPath(), root + QStringLiteral("/New Folder"));
    typeFolderName(pane, QStringLiteral("Projects"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Projects")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/New Folder")));
    EXPECT_EQ(pane->currentFolderPath(), root + QStringLiteral("/Projects"));

    select(pane, root);
    pane->MenuClick(QStringLiteral("Add New Folder"));
    typeFolderName(pane, QStringLiteral("New Folder"));
    select(pane, root);
    pane->MenuClick(QStringLiteral("Add New Folder"));
    EXPECT_EQ(pane->nameEditor()->text(), QStringLiteral("New Folder (2)"));

    struct Case {
        const char* name;
        const char* box;
    };
    const Case refused[] = {{"", "is not a valid file name"},     {".", "is not a valid file name"},
                            {"..", "is not a valid file name"},   {"a/b", "is not a valid file name"},
                            {"Taken", "A file by this name"}};
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        DialogService::instance().clearHistory();
        TestEnv::answer(QString::fromLatin1(k.box), QStringLiteral("OK"));
        typeFolderName(pane, QString::fromLatin1(k.name));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("/New Folder (2)")).isDir());
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Taken")).isDir());
        // The next try edits the same folder again.
        pane->MenuClick(QStringLiteral("Rename Folder"));
        ASSERT_TRUE(waitFor([&] { return pane->nameEditor() != nullptr; }));
        EXPECT_EQ(pane->nameEditor()->text(), QStringLiteral("New Folder (2)"));
    }
    typeFolderName(pane, QStringLiteral("Second"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Second")).isDir());
    EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"New Folder", "Projects", "Second", "Taken"}));
    closeExplorer();
}

// "Show File Count" counts the tree below the selected folder and waits on "Folder Statistics"
// with the main window's matte disabled: the pane and the left bar take no click until OK; a
// click on the bar's "Delete Folder" meanwhile opens nothing.
TEST_F(ExplorerTest, ExplorerFileCountWaitsWithTheMatteDisabled) {
    const QString root = dir.folder("counted");
    dir.file("counted/a.txt", QByteArray(1234, 'a'));
    dir.file("counted/sub/b.txt", QByteArray(10, 'b'));
    dir.folder("counted/other");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    // The left bar's "Folder Functions" group, opened by a click on its header.
    for (QAbstractButton* header : win->QShortcutBar->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        if (header->isVisible() && header->text() == QLatin1String("Folder Functions")) QTest::mouseClick(header, Qt::LeftButton);
    QApplication::processEvents();
    QPushButton* barDelete = nullptr;
    for (int i = 0; i <= win->QBarButton.UBound(); ++i)
        if (QPushButton* b = win->QBarButton.at(i); b && b->isVisible() && b->text().trimmed() == QLatin1String("Delete Folder")) barDelete = b;
    ASSERT_TRUE(barDelete);
    bool matte = true, bar = true, files = true;
    QString counts;
    ToolsDialogDriver driver([&](frmTools& d) {
        matte = win->Qmatte->isEnabled();
        bar = win->QShortcutBar->isEnabled();
        files = pane->grid()->isEnabled();
        counts = d.Label(0)->Caption();
        QTest::mouseClick(barDelete, Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(d.CommandCtl(0), Qt::LeftButton);
    });
    pane->MenuClick(QStringLiteral("Show File Count"));
    EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Folder Statistics")});
    EXPECT_FALSE(pane->filesInFolderWindow());
    EXPECT_FALSE(pane->treeFileList());
    EXPECT_EQ(counts, QStringLiteral("Files Found: 2\r\nTotal Size: 1,244 Bytes\r\nSub-Folders: 2"));
    EXPECT_FALSE(matte);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(files);
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_TRUE(win->QShortcutBar->isEnabled());
    EXPECT_FALSE(pane->folderStatsDialog());
    closeExplorer();
}

// "Delete Folder": with files anywhere below, the "Files Within Selected Folder" window opens;
// without, the trash question (No keeps the folder, Yes puts it in the trash with its info).
TEST_F(ExplorerTest, ExplorerDeleteFolderWindowOrTrash) {
    const QString root = dir.folder("top");
    dir.file("top/full/deep/f.txt", "f");
    const QString empty = dir.folder("top/empty/inner");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    select(pane, dir.path("top/full"));
    pane->MenuClick(QStringLiteral("Delete Folder"));
    ASSERT_TRUE(pane->treeFileList());
    EXPECT_EQ(pane->treeFileList()->filesFound(), 1);
    QPointer<frmGeneric> window = pane->filesInFolderWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Tag(), QStringLiteral("Files Within Selected Folder"));
    EXPECT_EQ(window->Grid.at(0)->Rows(), 2);
    EXPECT_TRUE(QFileInfo::exists(dir.path("top/full/deep/f.txt")));
    // Its close lists the parent of a deleted folder again; none was deleted, so the tree keeps its folder.
    window->close();
    ASSERT_TRUE(waitFor([&] { return pane->filesInFolderWindow() == nullptr; }));
    EXPECT_EQ(pane->currentFolderPath(), dir.path("top/full"));

    const QString question = QStringLiteral("Move ") + dir.path("top/empty") + QStringLiteral(" and everything in it to the Trash?");
    select(pane, dir.path("top/empty"));
    TestEnv::answer(question, QStringLiteral("No"));
    pane->MenuClick(QStringLiteral("Delete Folder"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(QFileInfo(empty).isDir());
    TestEnv::answer(question, QStringLiteral("Yes"));
    pane->MenuClick(QStringLiteral("Delete Folder"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path("top/empty")));
    EXPECT_TRUE(QFileInfo(Trash::homeTrash() + QStringLiteral("/files/empty/inner")).isDir());
    EXPECT_TRUE(QFileInfo(Trash::homeTrash() + QStringLiteral("/info/empty.trashinfo")).isFile());
    EXPECT_EQ(pane->currentFolderPath(), root);
    closeExplorer();
}

// The delete at once: Cancel deletes nothing; OK deletes the tree without following its link
// to an outside folder and adds the window's count and bytes to "DeletedStuff"; a failure is
// shown and counts nothing; the window's close lists the parent.
TEST_F(ExplorerTest, ExplorerFolderDeleteAfterOk) {
    const QString root = dir.folder("top");
    for (int i = 0; i < 12; ++i) dir.file(QStringLiteral("top/victim/d%1/f%2.bin").arg(i % 3).arg(i), QByteArray(250, 'v'));
    const QString target = dir.file("outside/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(dir.path("outside"), dir.path("top/victim/link")));
    dir.file("top/stuck/a.txt", "a");
    dir.file("top/stuck/b.txt", "b");
    AppState::deletedStuff = QStringLiteral("5,100");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    select(pane, dir.path("top/victim"));
    const QString question = dir.path("top/victim") +
                             QStringLiteral(" with all embedded sub-folders and files will be Deleted.  Press OK to Confirm, CANCEL to Abort");
    TestEnv::answer(question, QStringLiteral("Cancel"));
    win->ExplorerFolderDelete(12, 3000);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.path("top/victim/d0/f0.bin")));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("5,100"));
    EXPECT_TRUE(pane->parentFolderPath().isEmpty());

    TestEnv::answer(question, QStringLiteral("OK"));
    win->ExplorerFolderDelete(12, 3000);
    EXPECT_FALSE(QFileInfo::exists(dir.path("top/victim")));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("17,3100"));
    EXPECT_EQ(pane->parentFolderPath(), root);
    win->handBackByName(QStringLiteral("killDeleteFilesInFolder"));
    EXPECT_EQ(pane->currentFolderPath(), root);

    // One file refused: the rest goes, the failure is shown, the counter stays.
    stamDeleteTreeRefusalHook([](const QByteArray& path) { return path.endsWith("/b.txt") ? EACCES : 0; });
    select(pane, dir.path("top/stuck"));
    TestEnv::answer(QStringLiteral(" with all embedded sub-folders"), QStringLiteral("OK"));
    TestEnv::answer(dir.path("top/stuck") + QStringLiteral(" could not be deleted completely: "), QStringLiteral("OK"));
    win->ExplorerFolderDelete(2, 2);
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path("top/stuck/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.path("top/stuck/b.txt")));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("17,3100"));
    closeExplorer();
}

// With the "Files Within Selected Folder" window open over one folder, a click on another folder
// in the tree moves both deletes of the window onto that folder: the question names it and it
// goes, the listed one stays; "DeletedStuff" takes the window's count and bytes. A delete that
// fails is shown and changes no counter.
TEST_F(ExplorerTest, DeleteFolderStructureActsOnTheFolderSelectedSince) {
    const QString root = dir.folder("top");
    dir.file("top/listed/a.bin", QByteArray(100, 'a'));
    dir.file("top/listed/sub/b.bin", QByteArray(20, 'b'));
    dir.file("top/listed/sub/stuck.bin", QByteArray(3, 's'));
    dir.file("top/other/keep.bin", "keep");
    dir.file("top/other/inner/x.bin", "x");
    dir.file("top/third/y.bin", "y");
    AppState::deletedStuff = QStringLiteral("5,100");
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    struct Case {
        const char* caption;
        const char* moved;
        const char* before;  // the question: before, the folder's path, after
        const char* after;
        const char* answer;
        const char* counter;  // the trash counts nothing
    };
    const Case cases[] = {
        {"Delete Folder Structure", "top/other", "",
         " with all embedded sub-folders and files will be Deleted.  Press OK to Confirm, CANCEL to Abort", "OK", "8,223"},
        {"Delete Folder Structure (Recycle)", "top/third", "Move ", " and everything in it to the Trash?", "Yes", "8,223"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        clickFolder(pane, dir.path("top/listed"));
        pane->MenuClick(QStringLiteral("Delete Folder"));
        QPointer<frmGeneric> window = pane->filesInFolderWindow();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->Grid.at(0)->Rows(), 4);
        clickFolder(pane, dir.path(k.moved));
        TestEnv::answer(QString::fromLatin1(k.before) + dir.path(k.moved) + QString::fromLatin1(k.after), QString::fromLatin1(k.answer));
        window->genericMenuClick(QString::fromLatin1(k.caption));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir.path(k.moved)));
        for (const char* kept : {"top/listed/a.bin", "top/listed/sub/b.bin", "top/listed/sub/stuck.bin"})
            EXPECT_TRUE(QFileInfo::exists(dir.path(kept))) << kept;
        EXPECT_EQ(AppState::deletedStuff, QString::fromLatin1(k.counter));
        // The window's close lists the deleted folder's parent.
        ASSERT_TRUE(waitFor([&] { return pane->filesInFolderWindow() == nullptr; }));
        EXPECT_EQ(pane->currentFolderPath(), root);
    }

    // The listed folder itself, one file refused: the rest goes, the box says so, no counter change.
    clickFolder(pane, dir.path("top/listed"));
    pane->MenuClick(QStringLiteral("Delete Folder"));
    QPointer<frmGeneric> window = pane->filesInFolderWindow();
    ASSERT_TRUE(window);
    stamDeleteTreeRefusalHook([](const QByteArray& path) { return path.endsWith("/stuck.bin") ? EACCES : 0; });
    TestEnv::answer(dir.path("top/listed") + QStringLiteral(" with all embedded sub-folders and files will be Deleted."), QStringLiteral("OK"));
    TestEnv::answer(dir.path("top/listed") + QStringLiteral(" could not be deleted completely: "), QStringLiteral("OK"));
    window->genericMenuClick(QStringLiteral("Delete Folder Structure"));
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path("top/listed/a.bin")));
    EXPECT_TRUE(QFileInfo::exists(dir.path("top/listed/sub/stuck.bin")));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("8,223"));
    closeExplorer();
}

// A file system mounted inside the tree is not entered: its file stays and the delete is
// reported incomplete (only where the test may mount one).
TEST_F(ExplorerTest, ExplorerFolderDeleteStaysOnItsFileSystem) {
    const QString root = dir.folder("top");
    const QString mountPoint = dir.folder("top/victim/mnt");
    dir.file("top/victim/own.txt", "o");
    if (::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mountPoint.toLocal8Bit()};
    QFile inside(mountPoint + QStringLiteral("/other.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("x");
    inside.close();
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    select(pane, dir.path("top/victim"));
    TestEnv::answer(QStringLiteral(" with all embedded sub-folders"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral(" could not be deleted completely: "), QStringLiteral("OK"));
    win->ExplorerFolderDelete(1, 1);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path("top/victim/own.txt")));
    EXPECT_TRUE(QFileInfo::exists(mountPoint + QStringLiteral("/other.txt")));
    closeExplorer();
}
