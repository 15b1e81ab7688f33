#include "platform/MountTable.h"
#include <gtest/gtest.h>

TEST(MountTable, ParsesMountInfoLines) {
    const QByteArray info =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "30 22 0:40 / /mnt/my\\040share rw master:2 shared:3 - cifs //server/public\\040docs rw,vers=3.0\n"
        "31 22 0:41 /export /mnt/nfs rw - nfs4 fileserver:/export rw\n"
        "broken line\n"
        "32 22 0:42 / /proc rw,nosuid - proc proc rw\n";
    const QList<MountTable::Entry> m = MountTable::parse(info);
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0].mountPoint, QStringLiteral("/"));
    EXPECT_EQ(m[0].fsType, QStringLiteral("ext4"));
    EXPECT_EQ(m[0].source, QStringLiteral("/dev/sda1"));
    EXPECT_EQ(m[1].mountPoint, QStringLiteral("/mnt/my share"));
    EXPECT_EQ(m[1].fsType, QStringLiteral("cifs"));
    EXPECT_EQ(m[1].source, QStringLiteral("//server/public docs"));
    EXPECT_EQ(m[2].source, QStringLiteral("fileserver:/export"));
    EXPECT_EQ(m[3].mountPoint, QStringLiteral("/proc"));

    EXPECT_TRUE(MountTable::isNetworkType(QStringLiteral("cifs")));
    EXPECT_TRUE(MountTable::isNetworkType(QStringLiteral("nfs4")));
    EXPECT_TRUE(MountTable::isNetworkType(QStringLiteral("fuse.sshfs")));
    EXPECT_FALSE(MountTable::isNetworkType(QStringLiteral("ext4")));
    EXPECT_FALSE(MountTable::isNetworkType(QStringLiteral("tmpfs")));
}

TEST(MountTable, ReadsThisProcessTable) {
    const QList<MountTable::Entry> m = MountTable::read();
    ASSERT_FALSE(m.isEmpty());
    bool root = false;
    for (const auto& e : m) root = root || e.mountPoint == QLatin1String("/");
    EXPECT_TRUE(root);
}
