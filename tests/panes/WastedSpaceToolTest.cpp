// The wasted-space tool through the real main window: its panel, and runs whose result dialog
// reports what went to the pending-deletes list and what left the browsers' caches.
#include "shell/PanelFixture.h"
#include "files/cZappedFiles.h"
#include "platform/MountTable.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include "panes/cleanup/cWastedSpace.h"
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>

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
