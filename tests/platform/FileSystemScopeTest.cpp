// Which folders below a top lie beyond its file system, with real mounts below it.
#include "platform/FileSystemScope.h"
#include "platform/MountTable.h"
#include "support/TestDir.h"
#include "support/TestMount.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

// Three scopes judge the same four folders, so each row shows what a scope's settings change.
TEST(FileSystemScope, MountsBelowTheTopAndKernelInterfaces) {
    TestDir dir;
    for (const char* f : {"top/tmp", "top/bound", "top/proc"}) dir.folder(f);
    // Lies on the same file system as top, so the bind mount below shares top's device number and
    // only its being a mount root tells it apart.
    dir.file("outside/kept.txt", "k");
    TestMount tmp(dir.bytesPath("top/tmp"), "tmpfs");
    // Only a refusal of the first mount skips the test; once one has worked, the others must too.
    if (!tmp.mounted()) GTEST_SKIP() << "mounting is refused here";
    TestMount bound(dir.bytesPath("top/bound"), "bind", dir.bytesPath("outside"));
    TestMount proc(dir.bytesPath("top/proc"), "proc");
    ASSERT_TRUE(bound.mounted());
    ASSERT_TRUE(proc.mounted());
    const auto statxOf = [&](const char* folder) {
        struct statx st {};
        // The device numbers and the mount root attribute are filled in whatever the mask asks
        // for, so STATX_TYPE is enough.
        EXPECT_EQ(::statx(AT_FDCWD, dir.bytesPath(folder).constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &st), 0);
        return st;
    };
    // Taken after the mounting, since an earlier table could lack the new devices.
    const QHash<quint64, QString> types = MountTable::fileSystemTypes();
    const quint64 top = FileSystemScope::deviceOf(statxOf("top"));
    using Place = FileSystemScope::Place;
    using Roots = FileSystemScope::MountRoots;
    // With no top device given, only kernel interfaces such as proc fall outside.
    const FileSystemScope anywhere = FileSystemScope().skipPseudo(types);
    const FileSystemScope walk = FileSystemScope(top).skipPseudo(types);
    // Has no table of types, so proc counts as just another file system here, and a mount root is
    // outside even on top's own device.
    const FileSystemScope treeDelete(top, Roots::Beyond);
    struct Case {
        const char* folder;
        Place anywhere, walk, treeDelete;
    };
    for (const Case& c : {Case{"top", Place::Inside, Place::Inside, Place::Inside},
                          Case{"top/tmp", Place::Inside, Place::OtherFileSystem, Place::OtherFileSystem},
                          Case{"top/bound", Place::Inside, Place::Inside, Place::OtherFileSystem},
                          Case{"top/proc", Place::PseudoFileSystem, Place::PseudoFileSystem, Place::OtherFileSystem}}) {
        SCOPED_TRACE(c.folder);
        const struct statx st = statxOf(c.folder);
        const quint64 device = FileSystemScope::deviceOf(st);
        const bool root = FileSystemScope::isMountRoot(st);
        EXPECT_EQ(anywhere.placeOf(device, root), c.anywhere);
        EXPECT_EQ(walk.placeOf(device, root), c.walk);
        EXPECT_EQ(treeDelete.placeOf(device, root), c.treeDelete);
        EXPECT_EQ(treeDelete.holds(st), c.treeDelete == Place::Inside);
        // A stat names the same device, but no mount root: a bind mount is inside by it.
        struct stat old {};
        ASSERT_EQ(::stat(dir.bytesPath(c.folder).constData(), &old), 0);
        EXPECT_EQ(FileSystemScope::deviceOf(old), device);
        // For top/bound this is true although the statx answer above was false; for top/tmp and
        // top/proc the device alone already differs.
        EXPECT_EQ(treeDelete.holds(old), device == top);
    }
}
