// The wasted-space tool through the real main window: its panel, and runs whose result dialog
// reports what went to the pending-deletes list and what left the browsers' caches.
#include "shell/PanelFixture.h"
#include "files/cZappedFiles.h"
#include "platform/MountTable.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include "panes/cleanup/cWastedSpace.h"
#include "support/ToolsDialogDriver.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "support/widgets/Trigger.h"
#include <QPushButton>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

namespace WastedSpaceToolParts {
class WastedSpaceToolTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        win->createPendingList(QStringLiteral("frmMain"));
        // One drive, the test's folder: the tool never reaches the machine's own drives or trash.
        const QByteArray drive = dir.bytesPath("drive");
        dir.folder("drive");
        MountTable::setSource([drive] { return QByteArray("36 1 8:1 / ") + drive + " rw,relatime shared:1 - ext4 /dev/sda1 rw\n"; });
        showWithClient(1000, 700);
        // As after the start-up, with no function starting.
        win->startUpInProgress(false);
        win->allowNoMenuClick(false);
        EXPECT_TRUE(trigger(*win, QStringLiteral("Cleanup Common Wasted Space")));
        // The menu command runs once the window's own event has returned.
        ASSERT_TRUE(waitFor([this] { return win->cWastedSpace != nullptr; }));
        tool = std::dynamic_pointer_cast<cWastedSpace>(win->cWastedSpace);
        ASSERT_TRUE(tool);
    }
    void TearDown() override {
        tool.reset();
        MountTable::setSource(nullptr);
        win.reset();
        ProcessObjects::instance().zappedFiles.reset();
        PanelTest::TearDown();
    }
    void proceed() {
        TestEnv::answer(QStringLiteral("Wasted Space Cleanup"), QStringLiteral("OK"));
        win->CommandCtl.at(1)->click();
    }
    // A file of the drive last touched well before the run's day.
    QString oldFile(const QByteArray& relative, const QByteArray& bytes = "x") {
        return dir.file("drive/" + relative, bytes, QDateTime(QDate(2008, 7, 1), QTime(12, 0)));
    }

    TestDir dir;
    std::shared_ptr<cWastedSpace> tool;
};
}
using namespace WastedSpaceToolParts;

TEST_F(WastedSpaceToolTest, PanelOffersTheKindsAndTheDrives) {
    EXPECT_EQ(tool->box(cWastedSpace::TmpBox)->text(), QStringLiteral("  Delete TMP [ Temporary: *.TMP ] Files."));
    EXPECT_EQ(tool->box(cWastedSpace::ExclusionBox)->text(), QStringLiteral(" Exclude Folders that are also excluded from Searches."));
    for (int b = cWastedSpace::TmpBox; b <= cWastedSpace::ExclusionBox; ++b)
        EXPECT_FALSE(tool->box(static_cast<cWastedSpace::Box>(b))->isChecked());
    ASSERT_EQ(tool->driveList()->count(), 1);
    EXPECT_TRUE(tool->driveList()->item(0)->text().startsWith(dir.path("drive") + QLatin1Char('\t')));
    EXPECT_EQ(tool->driveList()->currentRow(), 0);
    EXPECT_FALSE(tool->counterLabel()->isVisible());
    // Still unless animations are asked for.
    EXPECT_FALSE(tool->animation()->isRunning());
}

// The drive list shows each entry whole, the root and its kind side by side, as opened on the
// main window's smallest screen: a hard drive's "Hard drive; can not be removed" is not cut.
TEST_F(WastedSpaceToolTest, DriveListShowsEachEntryWhole) {
    win->CommandCtl.at(2)->click();
    ASSERT_TRUE(waitFor([this] { return win->cWastedSpace == nullptr; }));
    tool.reset();
    MountTable::setSource([] {
        return QByteArray("36 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                          "37 36 11:0 / /media/cdrom ro,relatime shared:2 - iso9660 /dev/sr0 ro\n");
    });
    showWithClient(1024, 768);
    EXPECT_TRUE(trigger(*win, QStringLiteral("Cleanup Common Wasted Space")));
    ASSERT_TRUE(waitFor([this] { return win->cWastedSpace != nullptr; }));
    tool = std::dynamic_pointer_cast<cWastedSpace>(win->cWastedSpace);
    ASSERT_TRUE(tool);
    QApplication::processEvents();
    QListWidget* drives = tool->driveList();
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->item(0)->text(), QStringLiteral("/\tHard drive; can not be removed"));
    EXPECT_EQ(drives->item(1)->text(), QStringLiteral("/media/cdrom\tOptical drive (CD or DVD)"));
    for (int i = 0; i < drives->count(); ++i) {
        const QRect row = drives->visualItemRect(drives->item(i));
        EXPECT_LE(row.right(), drives->viewport()->rect().right()) << drives->item(i)->text().toStdString();
    }
    EXPECT_EQ(drives->horizontalScrollBar()->maximum(), 0);
}

// The drive list as it opens on a machine whose root file system is not the first drive: the
// root ("C:" here) is the one selected.
TEST_F(WastedSpaceToolTest, TheRootDriveIsSelectedWhereverItStands) {
    ASSERT_TRUE(press(*win, QStringLiteral("Close Wasted Space Tool")));
    tool.reset();
    ASSERT_TRUE(waitFor([this] { return win->cWastedSpace == nullptr; }));
    const QByteArray first = dir.bytesPath("drive");
    const QByteArray last = dir.bytesPath("other");
    dir.folder("other");
    MountTable::setSource([first, last] {
        return QByteArray("36 1 8:1 / ") + first + " rw,relatime shared:1 - ext4 /dev/sda1 rw\n" +
               "37 1 8:2 / / rw,relatime shared:2 - ext4 /dev/sda2 rw\n" +
               "38 1 8:3 / " + last + " rw,relatime shared:3 - ext4 /dev/sda3 rw\n";
    });
    EXPECT_TRUE(trigger(*win, QStringLiteral("Cleanup Common Wasted Space")));
    ASSERT_TRUE(waitFor([this] { return win->cWastedSpace != nullptr; }));
    tool = std::dynamic_pointer_cast<cWastedSpace>(win->cWastedSpace);
    ASSERT_TRUE(tool);
    QListWidget* list = tool->driveList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().startsWith(dir.path("drive") + QLatin1Char('\t')));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("/\tHard drive; can not be removed"));
    EXPECT_EQ(list->selectedItems().size(), 1);
}

// With the exclusion box ticked, an excluded folder keeps its own files, while its sub-folders are
// judged by their own paths.
TEST_F(WastedSpaceToolTest, AnExcludedFoldersSubFoldersAreStillScanned) {
    const QString own = oldFile("excluded/own.tmp");
    const QString deep = oldFile("excluded/sub/deep.tmp");
    const QString kept = oldFile("excluded/sub/kept/k.tmp");
    const QString elsewhere = oldFile("a/b.tmp");
    sessionOptions().ExcludeFoldersAll(dir.path("drive/excluded") + QStringLiteral("|") + dir.path("drive/excluded/sub/kept") +
                                       QStringLiteral("|"));
    QTest::mouseClick(tool->box(cWastedSpace::TmpBox), Qt::LeftButton);
    QTest::mouseClick(tool->box(cWastedSpace::ExclusionBox), Qt::LeftButton);
    ASSERT_TRUE(tool->box(cWastedSpace::TmpBox)->isChecked());
    ASSERT_TRUE(tool->box(cWastedSpace::ExclusionBox)->isChecked());
    proceed();
    cZappedFiles& list = *ProcessObjects::instance().zappedFiles;
    EXPECT_TRUE(list.checkDictionaryExists(deep));
    EXPECT_TRUE(list.checkDictionaryExists(elsewhere));
    EXPECT_FALSE(list.checkDictionaryExists(own));
    EXPECT_FALSE(list.checkDictionaryExists(kept));
    EXPECT_EQ(tool->filesSent(), 2);
}

TEST_F(WastedSpaceToolTest, NothingTickedSavesTheListAndReportsNothing) {
    oldFile("a.tmp");
    proceed();
    EXPECT_EQ(tool->filesSent(), 0);
    EXPECT_EQ(tool->cacheFilesDeleted(), 0);
    EXPECT_EQ(tool->cacheBytesDeleted(), 0);
    EXPECT_TRUE(tool->counterLabel()->isVisible());
    EXPECT_TRUE(win->CommandCtl.at(1)->isEnabled());
}

TEST_F(WastedSpaceToolTest, ARunSendsTheDrivesFilesAndEmptiesTrashAndCache) {
    oldFile("a.tmp");
    oldFile("sub/b.TMP");
    oldFile("c.txt");
    dir.file("drive/today.tmp", "t", QDateTime(QDate(2008, 7, 23), QTime(9, 0)));
    const QString trash = Trash::homeTrash();
    QDir().mkpath(trash + "/files");
    QFile(trash + "/files/gone.txt").open(QIODevice::WriteOnly);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString entry = cache + "/mozilla/firefox/p.default/cache2/entries/E1";
    const QString cookie = cache + "/mozilla/firefox/p.default/cache2/entries/cookies.sqlite";
    for (const QString& f : {entry, cookie}) {
        QDir().mkpath(QFileInfo(f).path());
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12345");
    }
    tool->box(cWastedSpace::TmpBox)->setChecked(true);
    tool->box(cWastedSpace::RecycleBinBox)->setChecked(true);
    tool->box(cWastedSpace::CacheBox)->setChecked(true);
    proceed();
    EXPECT_EQ(tool->filesSent(), 2);
    EXPECT_EQ(tool->cacheFilesDeleted(), 1);
    EXPECT_EQ(tool->cacheBytesDeleted(), 5);
    cZappedFiles& list = *ProcessObjects::instance().zappedFiles;
    EXPECT_EQ(list.retrieveReason(dir.path("drive/a.tmp")), QStringLiteral("Wasted Space"));
    EXPECT_FALSE(QFileInfo::exists(trash + "/files/gone.txt"));
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(QFileInfo::exists(cookie));
    // Nothing of the drive itself was deleted: the files wait on the list.
    EXPECT_TRUE(QFileInfo::exists(dir.path("drive/a.tmp")));
}

TEST_F(WastedSpaceToolTest, DriveKindsWithoutADriveSaySo) {
    oldFile("a.tmp");
    tool->driveList()->setCurrentRow(-1);
    tool->box(cWastedSpace::TmpBox)->setChecked(true);
    TestEnv::answer(QStringLiteral("No Drive Selected in Drive List"), QStringLiteral("OK"));
    proceed();
    EXPECT_EQ(tool->filesSent(), 0);
}

// The panel as it opens: its texts shown in their places (twips from its own layout), the notes
// and the drives caption shown by the layout, the counter and its note hidden until a run.
TEST_F(WastedSpaceToolTest, PanelShowsItsTextsInTheirPlaces) {
    auto label = [this](int n) { return win->LabelCtl.at(n); };
    auto at = [](const QWidget* w, int left, int top) {
        return ::testing::AssertionResult(w->x() == twipsToPixels(left) && w->y() == twipsToPixels(top))
               << w->objectName().toStdString() << " at " << w->x() << "," << w->y() << " px";
    };
    AutoLabel* heading = label(1);
    AutoLabel* instruction = label(5);
    EXPECT_EQ(heading->Caption(), QStringLiteral("Cleanup commonly used areas of wasted space."));
    EXPECT_TRUE(heading->isVisible());
    EXPECT_TRUE(at(heading, 2800, 500));
    EXPECT_EQ(instruction->Caption(), QStringLiteral("Choose Options and Select Proceed to Process Deletions"));
    EXPECT_TRUE(instruction->isVisible());
    EXPECT_EQ(instruction->y(), heading->y() + heading->height() + twipsToPixels(200));
    EXPECT_TRUE(label(2)->isVisible());  // the notes
    EXPECT_TRUE(label(2)->Caption().contains(QLatin1String("Pending Deletes")));
    EXPECT_EQ(label(3)->Caption(), QStringLiteral("...File Count"));
    EXPECT_TRUE(label(3)->isVisible());
    AutoLabel* drives = label(4);
    EXPECT_EQ(drives->Caption(), QStringLiteral("Available Drives"));
    EXPECT_TRUE(drives->isVisible());
    QListWidget* list = tool->driveList();
    EXPECT_TRUE(at(list, 6000, topTw(tool->box(cWastedSpace::BakBox))));
    // Over the list, 280 twips above it (the kind boxes' ends keep it from reaching further left).
    EXPECT_GE(drives->x(), list->x());
    EXPECT_EQ(drives->geometry().right(), list->geometry().right());
    EXPECT_EQ(drives->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(drives->y(), twipsToPixels(topTw(list) - 280));
    EXPECT_FALSE(label(6)->isVisible());
    EXPECT_FALSE(label(7)->isVisible());
    for (int b = cWastedSpace::TmpBox; b <= cWastedSpace::CacheBox; ++b) {
        QCheckBox* box = tool->box(static_cast<cWastedSpace::Box>(b));
        EXPECT_TRUE(box->isVisible()) << b;
        EXPECT_TRUE(at(box, 1350, 350 + 400 * (b - 1))) << b;
    }
    QPushButton* proceed = win->CommandCtl.at(1);
    QPushButton* close = win->CommandCtl.at(2);
    EXPECT_EQ(proceed->text(), QStringLiteral("Proceed with Selection"));
    EXPECT_EQ(close->text(), QStringLiteral("Close Wasted Space Tool"));
    EXPECT_EQ(win->CommandCtl.at(4)->text(), QStringLiteral("Show Count"));
    EXPECT_EQ(proceed->x(), twipsToPixels(4200));
    EXPECT_EQ(close->x(), proceed->x() + proceed->width() + twipsToPixels(180));
    EXPECT_EQ(close->y(), proceed->y());
}

// Two runs in one panel: the result dialog reports, with thousands separators, only the files
// each run sent, and the bytes the caches gave up; the count and its note stay shown after the
// first run; Continue closes the dialog.
TEST_F(WastedSpaceToolTest, EachRunsResultDialogReportsWhatThatRunDid) {
    oldFile("a.tmp");
    oldFile("sub/b.TMP");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString entry = cache + "/mozilla/firefox/p.default/cache2/entries/E1";
    QDir().mkpath(QFileInfo(entry).path());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'c'));
    file.close();
    QStringList reports;
    ToolsDialogDriver driver([&](frmTools& d) {
        if (d.Tag() != QLatin1String("WastedSpace")) return;
        reports << d.Label(0)->Caption();
        EXPECT_TRUE(press(d, QStringLiteral("Continue")));
    });
    tool->box(cWastedSpace::TmpBox)->setChecked(true);
    tool->box(cWastedSpace::CacheBox)->setChecked(true);
    ASSERT_TRUE(press(*win, QStringLiteral("Proceed with Selection")));
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1 && win->CommandCtl.at(1)->isEnabled(); }));
    EXPECT_TRUE(tool->counterLabel()->isVisible());
    EXPECT_TRUE(win->LabelCtl.at(7)->isVisible());
    oldFile("c.tmp");
    ASSERT_TRUE(press(*win, QStringLiteral("Proceed with Selection")));
    ASSERT_TRUE(waitFor([&] { return reports.size() == 2 && win->CommandCtl.at(1)->isEnabled(); }));
    EXPECT_EQ(reports.value(0), QStringLiteral("Wasted Space Operation Completed\r\nFiles Moved to Pending List: 2\r\n"
                                               "Files Deleted from Internet Cache: 1\r\nBytes Deleted from Internet Cache: 1,234"));
    EXPECT_EQ(reports.value(1), QStringLiteral("Wasted Space Operation Completed\r\nFiles Moved to Pending List: 1\r\n"
                                               "Files Deleted from Internet Cache: 0\r\nBytes Deleted from Internet Cache: 0"));
    EXPECT_EQ(ProcessObjects::instance().zappedFiles->zapCount(), 3);
}

// Show Count lists the caches without changing them: every entry, cookies too, with sizes that
// add up past 4 GB, in the "#,##0" form; the button takes clicks again afterwards.
TEST_F(WastedSpaceToolTest, ShowCountTotalsTheCachesWithoutTouchingThem) {
    const QString browser = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/mozilla";
    const QString cache = browser + "/firefox/p.default/cache2/entries/";
    QDir(browser).removeRecursively();  // what other tests left there
    struct Cleanup {
        QString folder;
        ~Cleanup() { QDir(folder).removeRecursively(); }
    } cleanup{browser};
    QDir().mkpath(cache);
    const qint64 big = qint64(3) << 30;  // 3 GiB each, sparse
    for (const char* name : {"E1", "E2", "cookies.sqlite"}) {
        QFile f(cache + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(QByteArray(name) == "cookies.sqlite" ? 10 : big));
    }
    ASSERT_TRUE(press(*win, QStringLiteral("Show Count")));
    EXPECT_EQ(win->LabelCtl.at(3)->Caption(), QStringLiteral("3 Files, Using 6,442,450,954 Bytes"));
    EXPECT_TRUE(QFileInfo::exists(cache + "E1"));
    EXPECT_TRUE(win->CommandCtl.at(4)->isEnabled());
}
