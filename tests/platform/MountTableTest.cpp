#include "platform/MountTable.h"
#include <gtest/gtest.h>

using MountTable::DriveType;

namespace {
// A desktop's mount table: plumbing, an automounted share, a stick with a blank in its name,
// an over-mounted /tmp, bind mounts, btrfs sub-volumes, an overlay and a snap image.
const QByteArray kMountInfo =
    "21 27 0:20 / /proc rw,relatime shared:12 - proc proc rw\n"
    "22 27 0:21 / /sys rw,relatime shared:2 - sysfs sysfs rw\n"
    "23 27 0:6 / /dev rw,relatime shared:8 - devtmpfs udev rw,size=8k\n"
    "27 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "24 23 0:23 / /dev/shm rw shared:9 - tmpfs tmpfs rw\n"
    "25 27 0:24 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,mode=755\n"
    "26 25 0:40 / /run/user/1000 rw shared:300 - tmpfs tmpfs rw\n"
    "28 27 8:1 / /boot/efi rw,relatime shared:3 - vfat /dev/sda1 rw\n"
    "29 27 0:30 / /tmp rw shared:4 - tmpfs tmpfs rw\n"
    "30 27 0:35 /@home /home rw,relatime shared:6 - btrfs /dev/sda3 rw\n"
    "31 27 0:41 / /mnt/net rw,relatime shared:7 - autofs systemd-1 rw,fd=48\n"
    "not a mount line\n"
    "32 27 8:17 / /media/me/My\\040Stick rw,nosuid shared:10 master:1 - vfat /dev/sdb1 rw\n"
    "33 27 11:0 / /media/me/DVD ro shared:11 - iso9660 /dev/sr0 ro\n"
    "34 27 8:33 / /mnt/backup rw shared:13 - ext4 /dev/sdc1 rw\n"
    "35 27 8:2 /srv/data /mnt/data rw shared:1 - ext4 /dev/sda2 rw\n"
    "36 30 0:35 /@home/me/Music /mnt/music rw shared:6 - btrfs /dev/sda3 rw\n"
    "37 27 0:50 / /var/lib/docker/overlay2/ab/merged rw - overlay overlay rw,lowerdir=/x\n"
    "38 27 0:51 / /mnt/share rw shared:14 - cifs //nas/share rw\n"
    "39 27 0:52 / /mnt/sftp rw shared:15 - fuse.sshfs me@host:/ rw\n"
    "40 27 7:0 / /snap/core22/1122 ro shared:16 - squashfs /dev/loop0 ro\n"
    "41 31 0:53 / /mnt/net rw shared:17 - nfs4 server:/export rw\n"
    "42 29 0:54 / /tmp rw shared:18 - ext4 /dev/sdd1 rw\n"
    "43 27 2:0 / /mnt/floppy rw shared:19 - vfat /dev/fd0 rw\n"
    "44 27 0:55 / /mnt/ram rw shared:20 - ramfs ramfs rw\n"
    "45 27 8:65 / /mnt/back\\134slash\\011tab rw shared:21 - ext4 /dev/sde1 rw\n"
    "46 27 0:56 / /mnt/usr\\134 rw shared:22 - tmpfs tmp\\04x rw\n";

// Answers for minors 32 to 47 of major 8 and for major 2, so 8:33 is removable and 8:65 is not.
// The stick at 8:17 gets no here and is still expected as Removable, so the type does not rest on
// this answer alone.
bool fixtureRemovable(quint32 major, quint32 minor) { return (major == 8 && minor >= 32 && minor < 48) || major == 2; }
}

TEST(MountTable, DrivesFromFixture) {
    const QList<MountTable::Drive> drives = MountTable::drivesFrom(kMountInfo, fixtureRemovable);
    // Each mount point keeps the place of its first line, so /tmp comes before /home although the
    // ext4 line is near the end. /home counts although its root is /@home; /mnt/music, from inside
    // that same sub-volume, does not, nor does the bind mount /mnt/data.
    const QList<std::pair<QString, DriveType>> expected = {
        {"/", DriveType::Fixed},
        {"/boot/efi", DriveType::Fixed},
        {"/tmp", DriveType::Fixed},  // the visible mount is the ext4 over the tmpfs
        {"/home", DriveType::Fixed},
        {"/mnt/net", DriveType::Remote},  // the automount's place, the share's type
        {"/media/me/My Stick", DriveType::Removable},
        {"/media/me/DVD", DriveType::CdRom},
        {"/mnt/backup", DriveType::Removable},
        {"/mnt/share", DriveType::Remote},
        {"/mnt/sftp", DriveType::Remote},
        {"/mnt/floppy", DriveType::Removable},
        {"/mnt/ram", DriveType::RamDisk},
        {"/mnt/back\\slash\ttab", DriveType::Fixed},
        {"/mnt/usr\\", DriveType::RamDisk},
    };
    QList<std::pair<QString, DriveType>> got;
    // Mount points arrive decoded: the table writes a blank as \040, a tab as \011 and a backslash
    // as \134.
    for (const MountTable::Drive& d : drives) got.append({d.mountPoint, d.type});
    EXPECT_EQ(got, expected);
    EXPECT_EQ(drives.at(5).source, QStringLiteral("/dev/sdb1"));
    EXPECT_EQ(drives.at(13).source, QStringLiteral("tmp\\04x"));  // not an escape: kept as it stands
}

TEST(MountTable, EmptyOrBrokenTableHasNoDrives) {
    EXPECT_TRUE(MountTable::drivesFrom(QByteArray()).isEmpty());
    // The lone "-" before the file system type is missing, so the line is skipped.
    EXPECT_TRUE(MountTable::drivesFrom("27 1 8:2 / / rw no separator ext4 /dev/sda2 rw\n").isEmpty());
}

TEST(MountTable, RunningSystemHasItsRoot) {
    const QList<MountTable::Drive> drives = MountTable::drives();
    ASSERT_FALSE(drives.isEmpty());
    // Counts the drives whose mount point matches no drive but themselves. If that is all of them,
    // no mount point is listed twice.
    EXPECT_EQ(drives.count(), std::count_if(drives.begin(), drives.end(), [&](const MountTable::Drive& d) {
                  return std::count_if(drives.begin(), drives.end(),
                                       [&](const MountTable::Drive& e) { return e.mountPoint == d.mountPoint; }) == 1;
              }));
    EXPECT_NE(MountTable::driveType(QStringLiteral("/")), DriveType::NoRootDir);
    MountTable::Space s;
    ASSERT_TRUE(MountTable::space(QStringLiteral("/"), s));
    EXPECT_GT(s.total, 0);
    EXPECT_LE(s.available, s.total);
    // A path that does not exist gives false, not a size of zero.
    EXPECT_FALSE(MountTable::space(QStringLiteral("/no/such/folder/here"), s));
}
