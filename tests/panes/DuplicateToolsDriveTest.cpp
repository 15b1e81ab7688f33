// "Delete From Drive" on a fixture mount table: "/" and a mount "m" inside the searched folder,
// beside a plain folder "mx". Drives are compared whole, never as a text prefix.
#include "DuplicateToolsFixture.h"
#include "shell/FileInfoWindows.h"
#include "shell/FunctionFactory.h"
#include "shell/MoveCopyDriver.h"
#include "platform/PathText.h"
#include "core/EntryText.h"
#include "files/cZipWork.h"
#include "ui/controls/Twips.h"
#include <QColor>
#include <QDir>
#include <QFont>
#include <QPalette>
#include <QTest>
#include <cstdlib>
#include <QFileInfo>
#include <zip.h>

namespace DuplicateToolsDriveParts {
void mountTable(const QStringList& mountPoints) {
    QByteArray text;
    int id = 1;
    for (const QString& m : mountPoints) {
        text += QByteArray::number(id) + ' ' + QByteArray::number(id == 1 ? 0 : 1) + " 8:" + QByteArray::number(id) + " / " +
                m.toUtf8() + " rw - ext4 /dev/sd" + char('a' + id) + " rw\n";
        ++id;
    }
    MountTable::setSource([text] { return text; }, [](quint32, quint32) { return false; });
}
}
using DuplicateToolsDriveParts::mountTable;

// Discovery texts, the restricted sets grid, the list of the copies on "/", and the
// confirmation: only "/" copies are marked ("mx" is no part of the mount "m"), a set whose copy
// off the drive is pending already is skipped, the files stay, the panel closes.
TEST_F(DuplicateToolsDrive, RootDriveMarksOnlyItsCopies) {
    file("m/x.txt", "same one");
    const QString mx = file("mx/x.txt", "same one");
    const QString my = file("m/y.txt", "same two");
    const QString other = file("other/y.txt", "same two");
    file("a.txt", "same three");
    file("b/a.txt", "same three");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_EQ(sets->Rows(), 4);
    EXPECT_EQ(label(7)->text(), QStringLiteral("3 Duplicate Sets Found"));

    menu(QStringLiteral("Delete From Drive"));
    EXPECT_TRUE(win->pic.at(3)->isVisible());
    EXPECT_FALSE(pane->isFileListVisible());
    EXPECT_EQ(label(8)->text(), QStringLiteral("Delete From Drive"));
    EXPECT_EQ(label(10)->text(), QStringLiteral("Found 2 drives - Select Target Drive"));
    EXPECT_EQ(label(9)->text().toStdString(),
              "This option allows you to delete all duplicated files that are located on a specific disk drive. \n\n"
              "This tool is useful when you that you want to keep an original instance of a file but remove all duplicates "
              "from other drives.\n\n");
    EXPECT_EQ(label(11)->text(), StringTable::text(476) + "\n\n" + StringTable::text(477));
    QListWidget* drives = win->ListCtl.at(1);
    QStringList offered;
    for (int i = 0; i < drives->count(); ++i) offered << drives->item(i)->text();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"/", root() + "/m"}));
    EXPECT_TRUE(drives->isVisible());
    EXPECT_EQ(sets->Rows(), 3);
    EXPECT_EQ(sets->Row(), 1);
    EXPECT_EQ(sets->SelectedRows(), 1);
    // The count under the sets grid follows the sets it now shows.
    EXPECT_EQ(label(7)->text(), QStringLiteral("2 Duplicate Sets Found"));
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_TRUE(button(2)->isVisible());
    // Before a pick: the list 200 right of the status and 200 below it, the instruction 100 below
    // the list, "Confirmation" 200 below that at the title's left, "Close Duplicate Tools" 200 to its right.
    {
        auto near = [](int a, int b) { return std::abs(a - b) <= 2 * kTwipsPerPixel; };
        auto bottom = [](const QWidget* w) { return topTw(w) + heightTw(w); };
        EXPECT_TRUE(near(leftTw(drives), leftTw(label(10)) + 200));
        EXPECT_TRUE(near(topTw(drives), bottom(label(10)) + 200));
        EXPECT_TRUE(near(topTw(label(11)), bottom(drives) + 100));
        EXPECT_TRUE(near(topTw(button(2)), bottom(label(11)) + 200));
        EXPECT_TRUE(near(leftTw(button(2)), leftTw(label(8))));
        EXPECT_TRUE(near(leftTw(button(3)), leftTw(button(2)) + widthTw(button(2)) + 200));
        EXPECT_EQ(topTw(button(3)), topTw(button(2)));
    }

    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == QLatin1String("/")) drives->setCurrentRow(i);
    ASSERT_EQ(drives->currentItem()->text(), QStringLiteral("/"));
    win->ListCtl_Click(1);
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_TRUE(button(5)->isVisible() && button(4)->isVisible());
    sets->Select(1, 0, sets->Rows() - 1, sets->Cols() - 1);

    // What the confirmation would mark, in a list window.
    win->CommandCtl_Click(5);
    frmGeneric* list = pane->listWindow(cDuplicates::DupList::OnDrive);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Files that would be deleted on Selected Drive"));
    QStringList rows = rowsOf(list->Grid.at(0));
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"mx/x.txt", "other/y.txt"}));
    EXPECT_EQ(list->Grid.at(0)->TextMatrix(0, 1), QStringLiteral("File Name"));

    // The only copy of set "y" off "/" is pending already: its "/" copy stays off the list.
    ASSERT_TRUE(pending.zapFile(my, QStringLiteral("test"), QString()));
    pending.persistZappedFiles();
    TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
    win->CommandCtl_Click(2);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QByteArray expected = PathText::encode(my) + "\ttest|\r\n" + PathText::encode(mx) + "\tDuplicate: Delete From Drive|\r\n";
    EXPECT_EQ(pendingBytes(), expected);
    EXPECT_TRUE(QFile::exists(mx) && QFile::exists(other));
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_FALSE(button(2)->isEnabled());
}

// A mount point is a name: one holding "|" and "%" is offered whole, and its copies are the ones
// the confirmation marks.
TEST_F(DuplicateToolsDrive, MountPointHoldingABar) {
    const QString onMount = file("m|n%7C/x.txt", "same one");
    file("other/x.txt", "same one");
    const QString mount = root() + QStringLiteral("/m|n%7C");
    mountTable({QStringLiteral("/"), mount});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete From Drive"));
    EXPECT_EQ(label(10)->text(), QStringLiteral("Found 2 drives - Select Target Drive"));
    QListWidget* drives = win->ListCtl.at(1);
    QStringList offered;
    for (int i = 0; i < drives->count(); ++i) offered << drives->item(i)->text();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"/", mount}));
    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == mount) drives->setCurrentRow(i);
    ASSERT_TRUE(drives->currentItem());
    win->ListCtl_Click(1);
    TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
    win->CommandCtl_Click(2);
    EXPECT_EQ(pendingBytes(), EntryText::escapeBytes(PathText::encode(onMount)).toUtf8() + "\tDuplicate: Delete From Drive|\r\n");
}

// "View Files in a List" for a set with no copy on the chosen drive opens its window over one
// blank entry.
TEST_F(DuplicateToolsDrive, AListWithNoCopyOnTheDriveShowsOneBlankEntry) {
    file("m/x.txt", "same one");
    file("n/x.txt", "same one");
    file("a.txt", "same two");
    file("m/a.txt", "same two");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m"), root() + QStringLiteral("/n")});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete From Drive"));
    QListWidget* drives = win->ListCtl.at(1);
    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == QLatin1String("/")) drives->setCurrentRow(i);
    ASSERT_TRUE(drives->currentItem() && drives->currentItem()->text() == QLatin1String("/"));
    win->ListCtl_Click(1);
    GridView* sets = pane->setsGrid();
    // The set of the copies in "m" and "n": the one with a copy in "n".
    int x = 0;
    cFindFiles* results = pane->results();
    for (int r = 1; r < sets->Rows(); ++r)
        for (int q = sets->TextMatrix(r, sets->Cols() - 2).toInt(); q <= sets->TextMatrix(r, sets->Cols() - 1).toInt(); ++q) {
            results->filePointer(results->usePointer(q));
            if (results->FilePath().startsWith(root() + QStringLiteral("/n"))) x = r;
        }
    ASSERT_GT(x, 0);
    sets->Select(x, 0, x, sets->Cols() - 1);
    win->CommandCtl_Click(5);
    frmGeneric* list = pane->listWindow(cDuplicates::DupList::OnDrive);
    ASSERT_TRUE(list && list->isVisible());
    GridView* g = list->Grid.at(0);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(rowsOf(g), QStringList{QString()});
    closeResults();
}

// Every set on one drive (also with a second drive mounted): the single-drive state.
TEST_F(DuplicateToolsDrive, SingleDriveState) {
    file("one/a.txt", "same");
    file("two/a.txt", "same");
    file("m/b.txt", "other");
    file("m/c/b.txt", "other");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete From Drive"));
    EXPECT_EQ(label(10)->text(), QStringLiteral("Only one drive found."));
    EXPECT_EQ(label(9)->text(), StringTable::text(341) + "\n\n");
    EXPECT_EQ(label(11)->text(), StringTable::text(475) + "\n\nPress Close Duplicate Tools to Continue.");
    EXPECT_TRUE(label(11)->isVisible());
    EXPECT_EQ(label(11)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label(11)->font().bold());
    EXPECT_FALSE(win->ListCtl.at(1)->isVisible());
    for (int b : {2, 4, 5, 6, 7, 8, 10}) EXPECT_FALSE(button(b)->isVisible()) << b;
    EXPECT_TRUE(button(3)->isVisible() && button(3)->isEnabled());
    // No drive list: the instruction 100 below the status, "Close Duplicate Tools" 200 below the
    // instruction at the title's left.
    {
        auto near = [](int a, int b) { return std::abs(a - b) <= 2 * kTwipsPerPixel; };
        auto bottom = [](const QWidget* w) { return topTw(w) + heightTw(w); };
        EXPECT_TRUE(near(topTw(label(11)), bottom(label(10)) + 100));
        EXPECT_TRUE(near(leftTw(label(11)), leftTw(label(8))));
        EXPECT_TRUE(near(topTw(button(3)), bottom(label(11)) + 200));
        EXPECT_TRUE(near(leftTw(button(3)), leftTw(label(8))));
    }
    EXPECT_EQ(pane->setsGrid()->Rows(), 3);
    // Close Duplicate Tools: the full list, the files grid in view again.
    win->CommandCtl_Click(3);
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_TRUE(pane->isFileListVisible());
    EXPECT_TRUE(button(3)->isEnabled());
}

namespace DuplicateToolsDriveParts {
QString zipWith(const TestDir& dir, const QString& relative, const QByteArray& member, const QByteArray& content) {
    const QByteArray path = dir.bytesPath(TestDir::Name(relative));
    dir.folder(TestDir::Name(relative.left(relative.lastIndexOf(QLatin1Char('/')))));
    int err = 0;
    zip_t* za = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(za, nullptr);
    zip_source_t* src = zip_source_buffer(za, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
    EXPECT_GE(zip_file_add(za, member.constData(), src, ZIP_FL_ENC_UTF_8), 0);
    EXPECT_EQ(zip_close(za), 0);
    return QString::fromUtf8(path);
}
}
using DuplicateToolsDriveParts::zipWith;

namespace DuplicateToolsDriveParts {
// Reloaded results of one set: the member "x.txt" of `archive` and "mx/x.txt" (saved rows: set,
// name, folder, member).
cDuplicates* reloadMember(frmMain& win, const QString& archive, const QString& root) {
    const QString saved = cDuplicates::savedResultsPath();
    QDir().mkpath(QFileInfo(saved).path());
    QFile f(saved);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n1,\"x.txt\",\"" + archive.toUtf8() +
            "\\\",\"x.txt\"\r\n1,\"x.txt\",\"" + root.toUtf8() + "/mx/,\"\r\n\r\n");
    f.close();
    win.reloadSavedDupSearch();
    return dynamic_cast<cDuplicates*>(win.cDuplicates.get());
}
}
using DuplicateToolsDriveParts::reloadMember;

// A zip member lies on its archive's drive and goes to the pending-deletes list under the
// archive's name and its path inside, typed "Z"; the older-files tool then offers the creation
// date alone, after caution 11.
TEST_F(DuplicateToolsDrive, ZipMemberOnTheChosenDrive) {
    const QString archive = zipWith(dir, QStringLiteral("searched/m/arch.zip"), "x.txt", "zipped");
    const QString plain = file("mx/x.txt", "plain");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    cZipWork zipWork;
    ScopedPublish<cZipWork> publishedZip(&zipWork);
    cDuplicates* pane = reloadMember(*win, archive, root());
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->setsGrid()->Rows(), 2);
    ASSERT_TRUE(pane->engine()->oneOrMoreZips());

    publishedCautions.emplace(&cautions);
    TestEnv::answer(StringTable::text(621).left(40), QStringLiteral("OK"));
    menu(QStringLiteral("Delete Older Files"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_FALSE(win->Opt.at(1)->isEnabled() || win->Opt.at(2)->isEnabled());
    EXPECT_TRUE(win->Opt.at(3)->isChecked());
    // A wider main window lays the tool out again, and warns again.
    DialogService::instance().clearHistory();
    TestEnv::answer(StringTable::text(621).left(40), QStringLiteral("OK"));
    win->resize(win->width() + 150, win->height());
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(DialogService::instance().history().size(), 1) << DialogService::instance().history().join('\n').toStdString();
    // The combined list warns the same way.
    TestEnv::answer(QStringLiteral("Warning: The files selected for this display include files which are contained within Zipped Files."),
                    QStringLiteral("OK"));
    menu(QStringLiteral("Use Combined List"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    menu(QStringLiteral("Delete From Drive"));
    QListWidget* drives = win->ListCtl.at(1);
    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == root() + QStringLiteral("/m")) drives->setCurrentRow(i);
    ASSERT_TRUE(drives->currentItem());
    win->ListCtl_Click(1);
    TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
    win->CommandCtl_Click(2);
    const QByteArray list = pendingBytes();
    EXPECT_TRUE(list.startsWith(PathText::encode(archive) + "\\x.txt\tDuplicate: Delete From Drive|Z")) << list.constData();
    EXPECT_FALSE(list.contains("mx/x.txt"));
    EXPECT_TRUE(QFile::exists(archive) && QFile::exists(plain));
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("No"));
    closeResults();
}

// A list holding a zip member shows the "ZIPPED" column last; the saved results never do and keep
// "ZipHolder".
TEST_F(DuplicateToolsDrive, ZippedColumnOnlyInTheShownLists) {
    const QString archive = zipWith(dir, QStringLiteral("searched/m/arch.zip"), "x.txt", "zipped");
    file("mx/x.txt", "plain");
    cDuplicates* pane = reloadMember(*win, archive, root());
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->engine()->oneOrMoreZips());
    auto headers = [](frmGeneric* w) {
        QStringList out;
        if (GridView* g = w ? w->Grid.at(0) : nullptr)
            for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(0, c);
        return out.join(QLatin1Char('|')).toStdString();
    };
    menu(QStringLiteral("Use Combined List"));
    win->CommandCtl_Click(8);
    EXPECT_EQ(headers(pane->listWindow(cDuplicates::DupList::Combined)),
              "#|Dup Set|File Name|Folder Path|Size|File Type|Modified|Accessed|Created|Attributes|ZIPPED");
    menu(QStringLiteral("Save Search Results"));
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    EXPECT_EQ(headers(pane->listWindow(cDuplicates::DupList::Saved)), "#|Dup Set|File Name|Folder Path|ZipHolder");
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("No"));
    closeResults();
}

// The Delete key on a member's row marks it under its archive's name, typed "Z"; nothing is
// extracted or deleted.
TEST_F(DuplicateToolsDrive, DeleteKeyOnAMember) {
    const QString archive = zipWith(dir, QStringLiteral("searched/m/arch.zip"), "x.txt", "zipped");
    file("mx/x.txt", "plain");
    cZipWork zipWork;
    ScopedPublish<cZipWork> publishedZip(&zipWork);
    cDuplicates* pane = reloadMember(*win, archive, root());
    ASSERT_TRUE(pane);
    cFindFiles* files = pane->engine();
    int memberRow = 0;
    for (int r = 1; r < pane->grid()->Rows(); ++r) {
        files->filePointer(files->usePointer(r - 1));
        if (files->isZipContent()) memberRow = r;
    }
    ASSERT_GT(memberRow, 0);
    publishedCautions.emplace(&cautions);
    pane->grid()->setFocus();
    pane->grid()->Select(memberRow, 0, memberRow, pane->grid()->Cols() - 1);
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(pane->grid(), Qt::Key_Delete);
    EXPECT_EQ(pendingBytes().left(pendingBytes().indexOf('|') + 2),
              PathText::encode(archive) + "\\x.txt\tManual Delete [ Duplicate Files ]|Z");
    EXPECT_TRUE(QFile::exists(archive));
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("No"));
    closeResults();
}

// A mark the list no longer holds leaves the result set too, once the window that may have
// changed the list is done: the pending-deletes window ("Show Pending Deletes") and a File
// Information window closing. "Confirmation" then sends the set's copy on the chosen drive, as the
// copy off the drive is no longer pending.
TEST_F(DuplicateToolsDrive, MarksTakenOffTheListLeaveTheResultSet) {
    const QString onM = file("m/x.txt", "same one");
    const QString offM = file("o/x.txt", "same one");
    mountTable({QStringLiteral("/"), root() + QStringLiteral("/m")});
    // No never-delete lists of the machine in the pending-deletes window.
    struct NoNeverDeleteLists {
        FunctionFactory::Services saved = FunctionFactory::services();
        NoNeverDeleteLists() {
            FunctionFactory::services().GetSharedFiles = [](const QString&) {};
            FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
            FunctionFactory::services().getActiveFiles = [] {};
        }
        ~NoNeverDeleteLists() { FunctionFactory::services() = saved; }
    } noLists;
    cDuplicates* pane = search();
    ASSERT_TRUE(pane && pane->setsGrid()->Rows() == 2);
    auto confirmOn = [&](const QString& drive) {
        menu(QStringLiteral("Delete From Drive"));
        QListWidget* drives = win->ListCtl.at(1);
        for (int i = 0; i < drives->count(); ++i)
            if (drives->item(i)->text() == drive) drives->setCurrentRow(i);
        ASSERT_TRUE(drives->currentItem() && drives->currentItem()->text() == drive);
        win->ListCtl_Click(1);
        TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
        win->CommandCtl_Click(2);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    };
    const QByteArray reason = "\tDuplicate: Delete From Drive|\r\n";

    confirmOn(QStringLiteral("/"));
    ASSERT_EQ(pendingBytes(), PathText::encode(offM) + reason);
    // The user takes it off the list in the pending-deletes window.
    {
        MoveCopyDriver driver;
        driver.onPending = [](frmPending& w) {
            w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
            w.genericMenuClick(QStringLiteral("Remove Selected Items (NO DELETE)"));
        };
        DialogService::BackendOverride over(driver);
        menu(QStringLiteral("Show Pending Deletes"));
        QApplication::processEvents();
    }
    ASSERT_EQ(pendingBytes(), QByteArray());
    confirmOn(root() + QStringLiteral("/m"));
    EXPECT_EQ(pendingBytes(), PathText::encode(onM) + reason);

    // Taken off the list while a File Information window is open.
    menu(QStringLiteral("File Information"));
    QApplication::processEvents();
    ASSERT_EQ(FileInfoWindows::shown().size(), 1);
    // As another window does it: the list as saved, the entry taken off, the list saved again.
    pending.loadSavedZappedFiles();
    pending.removeFromZapped(1);
    pending.removePurgedItemsFromZapped();
    pending.persistZappedFiles();
    ASSERT_FALSE(pending.checkDictionaryExists(onM));
    FileInfoWindows::close();
    confirmOn(QStringLiteral("/"));
    EXPECT_EQ(pendingBytes(), PathText::encode(offM) + reason);

    // Taken off by another window, which put a file of its own on the list, and then the user
    // looks at the pending-deletes window and closes it: opening it reads the marks again.
    const QString elsewhere = file("elsewhere.txt", "not a duplicate");
    pending.loadSavedZappedFiles();
    pending.removeFromZapped(1);
    pending.removePurgedItemsFromZapped();
    ASSERT_TRUE(pending.zapFile(elsewhere, QStringLiteral("Elsewhere"), QString()));
    pending.persistZappedFiles();
    {
        MoveCopyDriver driver;
        DialogService::BackendOverride over(driver);
        menu(QStringLiteral("Show Pending Deletes"));
        QApplication::processEvents();
    }
    confirmOn(root() + QStringLiteral("/m"));
    EXPECT_EQ(pendingBytes(), PathText::encode(elsewhere) + "\tElsewhere|\r\n" + PathText::encode(onM) + reason);
    EXPECT_TRUE(QFile::exists(onM) && QFile::exists(offM));
}
