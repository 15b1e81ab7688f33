/*
 * Checks how cDriveRoutines lists and describes drives from a mount table the tests supply in
 * place of the machine's own. FixedMounts installs the table through MountTable's static source,
 * and the lists and descriptions are then compared with what that table should give.
 */
#include "core/cDriveRoutines.h"
#include "core/cStackTrace.h"
#include "platform/MountTable.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
// Lines in Linux's mountinfo layout: the third field is the device's major:minor number, the
// fourth the folder mounted, the fifth the mount point, and after " - " come type and source.
// "\040" is an escaped space.
const QByteArray kDriveTable =
    "21 27 0:20 / /proc rw - proc proc rw\n"
    "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
    "29 27 0:30 / /tmp rw - tmpfs tmpfs rw\n"
    "32 27 8:17 / /media/me/My\\040Stick rw - vfat /dev/sdb1 rw\n"
    "33 27 11:0 / /mnt/cdrom ro - udf /dev/sr0 ro\n"
    "34 27 0:51 / /mnt/share rw - nfs server:/x rw\n"
    "35 27 2:0 / /mnt/floppy rw - vfat /dev/fd0 rw\n"
    "36 27 8:2 /srv /mnt/srv rw - ext4 /dev/sda2 rw\n";

struct FixedMounts {
    explicit FixedMounts(const QByteArray& table) {
        // The table is captured by value, as the source outlives the constructor's argument. The
        // second function is true only for major number 2, here /dev/fd0.
        MountTable::setSource([table] { return table; }, [](quint32 major, quint32) { return major == 2; });
    }
    // The source is static, so it would otherwise outlast the test.
    ~FixedMounts() { MountTable::setSource(nullptr); }
};
}

TEST(cDriveRoutines, ListsAndDescribesDrives) {
    TestEnv::Workspace ws;
    FixedMounts m(kDriveTable);
    cDriveRoutines d;
    EXPECT_EQ(d.className(), QStringLiteral("cDriveRoutines"));
    EXPECT_TRUE(ws.trace().trace().endsWith(QStringLiteral(">>Instanciation of cDriveRoutines\r\n")));
    EXPECT_EQ(d.getAllDrives(), QStringLiteral("/|/tmp|/media/me/My Stick|/mnt/cdrom|/mnt/share|/mnt/floppy||"));
    EXPECT_EQ(d.GetDriveString(), QStringLiteral("/|/tmp|/media/me/My Stick|/mnt/cdrom|/mnt/share|/mnt/floppy||")
                                      .replace(QLatin1Char('|'), QChar(u'\0')));

    // "/tmp/" shows that a closing "/" does not hinder the match.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "Hard drive; can not be removed"},
        {"/tmp/", "RAM disk"},
        {"/media/me/My Stick", "Removable drive"},
        {"/mnt/cdrom", "Optical drive (CD or DVD)"},
        {"/mnt/share", "Remote (network) drive"},
        {"/mnt/floppy", "Floppy drive"},
        {"/mnt/srv", ""},    // a bind mount is no drive of its own
        {"/proc", ""},       // nor is a pseudo file system
        {"/home", ""},       // a folder, not a drive
        {"", ""},            // the empty part after the last separator
    };
    for (const auto& [root, text] : cases)
        EXPECT_EQ(d.GetDriveDescription(QString::fromUtf8(root)), QString::fromUtf8(text)) << root;
}

// A root is a name: one holding "|" or "%" is written escaped in the "|" list and read back whole.
TEST(cDriveRoutines, RootsHoldingABarComeBackWhole) {
    TestEnv::Workspace ws;
    FixedMounts m("27 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                  "32 27 8:17 / /media/a|b rw - vfat /dev/sdb1 rw\n"
                  "33 27 8:18 / /media/100%7C rw - vfat /dev/sdc1 rw\n");
    cDriveRoutines d;
    // "%" must be escaped too: left as it is, "/media/100%7C" would read back as "/media/100|".
    EXPECT_EQ(d.getAllDrives(), QStringLiteral("/|/media/a%7Cb|/media/100%257C||"));
    EXPECT_EQ(cDriveRoutines::drivesIn(d.getAllDrives()), (QStringList{"/", "/media/a|b", "/media/100%7C"}));
    EXPECT_TRUE(cDriveRoutines::drivesIn(QString()).isEmpty());
}

TEST(cDriveRoutines, NoDrivesGiveEmptyLists) {
    TestEnv::Workspace ws;
    FixedMounts m("21 27 0:20 / /proc rw - proc proc rw\n");
    cDriveRoutines d;
    // Without drives even the closing separators are left out.
    EXPECT_EQ(d.getAllDrives(), QString());
    EXPECT_EQ(d.GetDriveString(), QString());
}
