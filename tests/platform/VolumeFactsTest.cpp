// Volume facts read below a fixture root: labels, serials and sector sizes as udev and sysfs
// give them, and a statvfs that cannot hang the window.
#include "platform/MountTable.h"
#include "platform/Toolbox.h"
#include "platform/VolumeFacts.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sys/statvfs.h>
#include <sys/xattr.h>

namespace volume_facts_test {

class VolumeFactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys.file("dev/sda1");
        sys.file("dev/sdb1");
        sys.file("dev/sdc1");
        sys.symLink("../../sda1", "dev/disk/by-label/My\\x20Disk");
        sys.symLink("../../sdc1", QByteArray("dev/disk/by-label/\\xff\\xfeRaw"));
        sys.symLink("../../sdb1", "dev/disk/by-uuid/ABCD-1234");
        sys.symLink("../../sda1", "dev/disk/by-uuid/0a1b2c3d-0000-4000-8000-00000000beef");
        sys.file("sys/devices/pci0/block/sda/queue/logical_block_size", "4096\n");
        sys.folder("sys/devices/pci0/block/sda/sda1");
        sys.symLink("../../devices/pci0/block/sda/sda1", "sys/dev/block/8:1");
        VolumeFacts::setRoot(sys.path());
    }
    void TearDown() override {
        VolumeFacts::setRoot(QString());
        VolumeFacts::setStatvfsCall(nullptr);
        MountTable::setSource(nullptr);
    }
    TestDir sys, mounts;
};

TEST_F(VolumeFactsTest, LabelSerialAndSectorOfADevice) {
    struct Case { const char* source; const char* label; const char* serial; };
    const Case cases[] = {
        {"/dev/sda1", "My Disk", "A1B2C3D00004000800000000000BEEF"},
        {"/dev/sdb1", "", "ABCD1234"},
        {"/dev/sdd1", "", ""},
        {"server:/export", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeFacts::labelOf(QString::fromLatin1(c.source)), QString::fromUtf8(c.label)) << c.source;
        EXPECT_EQ(VolumeFacts::serialOf(QString::fromLatin1(c.source)), QString::fromLatin1(c.serial)) << c.source;
    }
    // A label that is no UTF-8 is kept as its bytes.
    EXPECT_EQ(VolumeFacts::labelOf(QStringLiteral("/dev/sdc1")).size(), 5);
    EXPECT_EQ(VolumeFacts::sectorSize(8, 1), 4096);  // a partition asks its disk
    EXPECT_EQ(VolumeFacts::sectorSize(8, 16), 512);  // unknown to sysfs
}

TEST_F(VolumeFactsTest, DrivesOfAMountTable) {
    const QByteArray a = mounts.bytesPath("a"), b = mounts.bytesPath("b"), n = mounts.bytesPath("n");
    for (const char* f : {"a", "b", "n"}) mounts.folder(f);
    MountTable::setSource([=] {
        return "36 1 8:1 / " + a + " rw - ext4 /dev/sda1 rw\n37 1 8:17 / " + b + " ro - vfat /dev/sdb1 ro\n38 1 0:50 / " + n +
               " rw - nfs server:/export rw\n";
    });
    VolumeRecord r;
    ASSERT_EQ(stamVolumeInfo(QString::fromUtf8(a), r), 0);
    EXPECT_EQ(r.volumeName, QStringLiteral("My Disk"));
    EXPECT_EQ(r.serialText, QStringLiteral("A1B2C3D00004000800000000000BEEF"));
    EXPECT_EQ(r.bytesPerSector, 4096);
    struct statvfs s {};
    ASSERT_EQ(::statvfs(a.constData(), &s), 0);
    EXPECT_EQ(r.sectorsPerCluster, static_cast<qint32>(s.f_frsize / 4096));
    // Cut, not rounded.
    EXPECT_EQ(r.percentFree, static_cast<qint32>(static_cast<__int128>(s.f_bavail) * 1000 / s.f_blocks));
    ASSERT_EQ(stamVolumeInfo(QString::fromUtf8(b), r), 0);
    EXPECT_EQ(r.serialText, QStringLiteral("ABCD1234"));
    EXPECT_EQ(r.serialNumber, 0xABCD1234u);
    EXPECT_EQ(r.fileSystemName, QStringLiteral("vfat"));
    // The network drive is read on a worker; a server that does not answer gives up.
    ASSERT_EQ(stamVolumeInfo(QString::fromUtf8(n), r), 0);
    EXPECT_EQ(r.driveType, 4);
    EXPECT_EQ(r.serialText, QStringLiteral("0"));
}

// What the drive display reads of this system: what is mounted, a volume btrfs compresses, and
// what the kernel reports of extended attributes and file handles.
TEST_F(VolumeFactsTest, WhatTheSystemReportsOfAVolume) {
    const QByteArray c = mounts.bytesPath("c"), d = mounts.bytesPath("d"), e = mounts.bytesPath("e");
    for (const char* f : {"c", "d", "e"}) mounts.folder(f);
    MountTable::setSource([=] {
        return "40 1 8:17 / " + c + " rw - btrfs /dev/sdb1 rw,compress=zstd:3,space_cache=v2\n41 1 8:33 / " + d +
               " rw - btrfs /dev/sdd1 rw,space_cache=v2\n42 1 0:60 / " + e + " rw - tmpfs tmpfs rw,size=10240k\n";
    });
    ASSERT_EQ(MountTable::drives().size(), 3);
    EXPECT_EQ(MountTable::drives().first().options, QStringLiteral("rw,compress=zstd:3,space_cache=v2"));
    const struct {
        const char* folder;
        const char* source;
        bool compressed;
    } cases[] = {{"c", "/dev/sdb1", true}, {"d", "/dev/sdd1", false}, {"e", "tmpfs", false}};
    for (const auto& k : cases) {
        VolumeRecord r;
        ASSERT_EQ(stamVolumeInfo(mounts.path(k.folder), r), 0) << k.source;
        EXPECT_EQ(r.source, QString::fromLatin1(k.source));
        EXPECT_EQ(stamTestBit(r.fileSystemFlags, 15), k.compressed) << k.source;
        // A user attribute can be set on a file here exactly where the volume reports keeping them.
        const QByteArray file = QFile::encodeName(mounts.file(QString::fromLatin1(k.folder) + QStringLiteral("/probe"), "x"));
        const bool keeps = ::setxattr(file.constData(), "user.kavrix4.test", "1", 1, 0) == 0;
        EXPECT_EQ(stamTestBit(r.fileSystemFlags, 18), keeps) << k.source;
    }
    EXPECT_FALSE(VolumeFacts::keepsExtendedAttributes(mounts.path("none")));
    // The kernel's own files give no handles; a path that is not there neither.
    EXPECT_FALSE(VolumeFacts::givesFileHandles(QStringLiteral("/proc/self")));
    EXPECT_FALSE(VolumeFacts::givesFileHandles(mounts.path("none")));
    EXPECT_TRUE(VolumeFacts::labelAt(mounts.path("none")).isEmpty());
}

// The space of a volume whose blocks are partly kept for the system account: the free space is
// what the user may still write, the free blocks those kept included (what is not used).
TEST_F(VolumeFactsTest, FreeSpaceIsTheUsersAndFreeBlocksTheKeptOnesToo) {
    const QByteArray n = mounts.bytesPath("n");
    mounts.folder("n");
    // A network drive, whose statvfs goes through the replaceable call.
    MountTable::setSource([=] { return "38 1 0:50 / " + n + " rw - nfs server:/export rw\n"; });
    VolumeFacts::setStatvfsCall([](const char*, struct statvfs* out) {
        *out = {};
        out->f_bsize = out->f_frsize = 4096;
        out->f_blocks = 1000;
        out->f_bfree = 400;
        out->f_bavail = 100;
        out->f_namemax = 255;
        return 0;
    });
    VolumeRecord r;
    ASSERT_EQ(stamVolumeInfo(QString::fromUtf8(n), r), 0);
    EXPECT_EQ(r.totalBytes, 4096000);
    EXPECT_EQ(r.freeBytes, 409600);
    EXPECT_EQ(r.unusedBytes, 1638400);
    EXPECT_EQ(r.percentFree, 100);
}

TEST_F(VolumeFactsTest, AStatvfsThatHangsGivesUp) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> finished{0};
    VolumeFacts::setStatvfsCall([&](const char*, struct statvfs*) {
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return release; });
        ++finished;
        return 0;
    });
    struct statvfs s {};
    errno = 0;
    EXPECT_FALSE(VolumeFacts::statvfsWithin("/x", 50, s));
    EXPECT_EQ(errno, ETIMEDOUT);
    {
        std::lock_guard<std::mutex> g(m);
        release = true;
    }
    cv.notify_all();
    // The blocked call ends on its own; the test waits for it before its state goes away.
    while (finished.load() == 0) std::this_thread::yield();
    VolumeFacts::setStatvfsCall([](const char*, struct statvfs*) {
        errno = EACCES;
        return -1;
    });
    EXPECT_FALSE(VolumeFacts::statvfsWithin("/x", 1000, s));
    EXPECT_EQ(errno, EACCES);
}

}
