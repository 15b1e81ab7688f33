#include "core/AppError.h"
#include "core/cKeepers.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Keepers, BootFilesOfTheRunningKernelBelowTheRoot) {
    TestEnv::Workspace ws;
    const TestDir root;
    const QString r = root.path();
    root.file("proc/sys/kernel/osrelease", "6.1.0-kvx-amd64\n");
    QStringList present;
    for (const char* boot : {"boot/vmlinuz-6.1.0-kvx-amd64", "boot/initrd.img-6.1.0-kvx-amd64", "boot/grub/grub.cfg", "etc/fstab"})
        present << root.file(boot, "x");
    // Another kernel's files and a folder where a file is expected are no boot files.
    root.file("boot/vmlinuz-5.10.0-old-amd64", "x");
    root.folder("boot/grub2/grub.cfg");

    cKeepers keepers(r);
    keepers.regClass(QStringLiteral("cKeepers"), QStringLiteral("INITIALIZATION=>"));
    for (const QString& p : present) EXPECT_EQ(keepers.checkFile(p), QStringLiteral("BOOT")) << p.toStdString();
    EXPECT_EQ(keepers.checkFile(r + QStringLiteral("/boot/vmlinuz-5.10.0-old-amd64")), QString());
    EXPECT_EQ(keepers.checkFile(r + QStringLiteral("/boot/grub2/grub.cfg")), QString());

    // A root without boot files gives an empty list.
    const TestDir empty;
    cKeepers none(empty.path());
    for (const QString& p : cKeepers::bootFileCandidates(empty.path())) EXPECT_EQ(none.checkFile(p), QString());
}

TEST(Keepers, ReasonsJoinedForOnePath) {
    TestEnv::Workspace ws;
    const TestDir empty;
    const QString a = QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6");
    const struct {
        QStringList reasons;
        const char* expected;
    } cases[] = {
        {{"ACTIVE"}, "ACTIVE"},
        {{"ACTIVE", "ACTIVE"}, "ACTIVE"},
        {{"ACTIVE", "Protected File"}, "ACTIVE|Protected File"},
        {{"Shared DLL", "Protected File", "ACTIVE", "On Dependency List"}, "Shared DLL|Protected File|ACTIVE|On Dependency List"},
        // The reasons are searched as text: a part of one already there is not added again.
        {{"Protected File", "File"}, "Protected File"},
        {{"Protected File", "ACTIVE", "Protected File", "ACTIVE"}, "Protected File|ACTIVE"},
        {{"", "ACTIVE"}, "ACTIVE"},
    };
    for (const auto& c : cases) {
        cKeepers keepers(empty.path());
        for (const QString& reason : c.reasons) keepers.addKeeperFile(a, reason);
        EXPECT_EQ(keepers.checkFile(a), QString::fromLatin1(c.expected)) << c.reasons.join(QLatin1Char(',')).toStdString();
    }

    // A boot file gathers the later reasons after "BOOT"; names differing in case are different files.
    const TestDir root;
    root.file("etc/fstab", "x");
    cKeepers keepers(root.path());
    const QString fstab = root.path() + QStringLiteral("/etc/fstab");
    keepers.addKeeperFile(fstab, QStringLiteral("On Dependency List"));
    keepers.addKeeperFile(root.path() + QStringLiteral("/etc/FSTAB"), QStringLiteral("ACTIVE"));
    EXPECT_EQ(keepers.checkFile(fstab), QStringLiteral("BOOT|On Dependency List"));
    EXPECT_EQ(keepers.checkFile(root.path() + QStringLiteral("/etc/FSTAB")), QStringLiteral("ACTIVE"));
    EXPECT_EQ(keepers.checkFile(QStringLiteral("/not/listed")), QString());
}

TEST(Keepers, UnusableAfterClearClass) {
    TestEnv::Workspace ws;
    const TestDir empty;
    cKeepers keepers(empty.path());
    keepers.addKeeperFile(QStringLiteral("/a"), QStringLiteral("ACTIVE"));
    keepers.clearClass();
    keepers.clearClass();  // a second clear does no harm
    try {
        keepers.checkFile(QStringLiteral("/a"));
        FAIL() << "no error after clearClass";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_THROW(keepers.addKeeperFile(QStringLiteral("/a"), QStringLiteral("ACTIVE")), AppError);
}

// Paths meet with their folders resolved: a link to a folder, "..", a folder that does not
// exist (kept as given); the name itself is never resolved.
TEST(Keepers, PathsMeetWithTheirFoldersResolved) {
    TestEnv::Workspace ws;
    const TestDir root;
    root.folder("usr/bin");
    root.symLink("usr/bin", "bin");
    root.file("usr/bin/real", "r");
    root.symLink("real", "usr/bin/alias");
    cKeepers keepers(root.path("none"));
    keepers.addKeeperFile(root.path("bin/x"), QStringLiteral("Protected File"));
    keepers.addKeeperFile(root.path("usr/bin/x"), QStringLiteral("ACTIVE"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/lib/../bin/x")), QString());  // usr/lib does not exist: as given
    root.folder("usr/lib");
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/../../bin/x")), QStringLiteral("Protected File|ACTIVE"));
    keepers.addKeeperFile(root.path("bin/alias"), QStringLiteral("Shared DLL"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/real")), QString());
    EXPECT_EQ(keepers.checkFile(root.path("gone/x")), QString());
    keepers.addKeeperFile(root.path("gone/x"), QStringLiteral("ACTIVE"));
    EXPECT_EQ(keepers.checkFile(root.path("gone/x")), QStringLiteral("ACTIVE"));
}
