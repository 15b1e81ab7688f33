// The tree delete: entry by entry below open folders, links removed as entries, on past a
// failure, and -1 whenever anything stayed. Failures come from the refusal hook, since the tests
// may run as root.
#include "platform/FileTransfer.h"
#include "platform/Toolbox.h"
#include "support/TestDir.h"
#include "support/TestMount.h"
#include <gtest/gtest.h>
#include <QFileInfo>
#include <cerrno>

namespace {
struct HookReset {
    ~HookReset() { stamDeleteTreeRefusalHook(nullptr); }
};
}

TEST(TreeDelete, GoesOnPastAFailureAndSaysSomethingStayed) {
    HookReset reset;
    TestDir dir;
    dir.file("tree/a/locked.txt", "x");
    dir.file("tree/a/other.txt", "x");
    dir.file("tree/b/c/d.txt", "x");
    dir.file("tree/.hidden/e", "x");
    const QByteArray locked = dir.bytesPath("tree/a/locked.txt");
    QByteArrayList asked;
    stamDeleteTreeRefusalHook([&](const QByteArray& p) {
        asked << p;
        return p == locked ? EBUSY : 0;
    });
    EXPECT_EQ(stamDeleteTree(dir.path("tree")), -1);
    EXPECT_EQ(stamLastError(), EBUSY);
    // Everything but the refused file and the folders holding it went.
    EXPECT_TRUE(QFileInfo::exists(dir.path("tree/a/locked.txt")));
    for (const char* gone : {"tree/a/other.txt", "tree/b", "tree/.hidden"}) EXPECT_FALSE(QFileInfo::exists(dir.path(gone))) << gone;
    // The folders above the failure were never asked for.
    EXPECT_FALSE(asked.contains(dir.bytesPath("tree/a")));
    EXPECT_FALSE(asked.contains(dir.bytesPath("tree")));

    stamDeleteTreeRefusalHook(nullptr);
    EXPECT_EQ(stamDeleteTree(dir.path("tree")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path("tree")));
}

TEST(TreeDelete, LinksGoAsEntriesAndTheirTargetsStay) {
    TestDir dir;
    dir.file("outside/keep.txt", "keep");
    dir.folder("tree/sub");
    dir.symLink(dir.bytesPath("outside"), "tree/sub/to-outside");
    dir.symLink(dir.bytesPath("outside"), "top-link");
    EXPECT_EQ(stamDeleteTree(dir.path("tree")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path("tree")));
    // A link named as the tree goes itself; what it points to stays.
    EXPECT_EQ(stamDeleteTree(dir.path("top-link")), 0);
    EXPECT_FALSE(QFileInfo(dir.path("top-link")).isSymLink());
    EXPECT_EQ(dir.read("outside/keep.txt"), "keep");
    // The root is a mount point and is never deleted.
    EXPECT_EQ(stamDeleteTree(QStringLiteral("/")), -1);
}

// What is mounted below the tree, another file system or a folder of this one bound there, is
// never entered: it stays with everything on it and the delete says so; the rest goes. A mount
// point named as the tree is not deleted either.
TEST(TreeDelete, WhatIsMountedBelowStays) {
    TestDir dir;
    dir.file("tree/own.txt", "o");
    dir.folder("tree/tmp");
    dir.folder("tree/bound");
    dir.file("outside/kept.txt", "k");
    dir.folder("outside/empty");
    TestMount tmp(dir.bytesPath("tree/tmp"), "tmpfs");
    if (!tmp.mounted()) GTEST_SKIP() << "mounting is refused here";
    TestMount bound(dir.bytesPath("tree/bound"), "bind", dir.bytesPath("outside"));
    ASSERT_TRUE(bound.mounted());
    dir.file("tree/tmp/on-tmpfs.txt", "t");
    EXPECT_EQ(stamDeleteTree(dir.path("tree")), -1);
    EXPECT_EQ(stamLastError(), EXDEV);
    EXPECT_FALSE(dir.exists("tree/own.txt"));
    for (const char* kept : {"tree/tmp/on-tmpfs.txt", "outside/kept.txt", "outside/empty"}) EXPECT_TRUE(dir.exists(kept)) << kept;
    EXPECT_EQ(stamDeleteTree(dir.path("tree/tmp")), -1);
    EXPECT_EQ(stamLastError(), EXDEV);
    EXPECT_TRUE(dir.exists("tree/tmp/on-tmpfs.txt"));
}

// Removing a tree of empty folders leaves it whole when something is mounted below, another file
// system or a folder bound there from elsewhere (whose empty folders are not the tree's to remove);
// a mount point named as the tree stays.
TEST(TreeDelete, EmptyFoldersGoOnlyOnTheirOwnFileSystem) {
    TestDir dir;
    for (const char* f : {"tmp-tree/a", "tmp-tree/tmp", "bind-tree/a", "bind-tree/bound", "outside/empty"}) dir.folder(f);
    TestMount tmp(dir.bytesPath("tmp-tree/tmp"), "tmpfs");
    if (!tmp.mounted()) GTEST_SKIP() << "mounting is refused here";
    TestMount bound(dir.bytesPath("bind-tree/bound"), "bind", dir.bytesPath("outside"));
    ASSERT_TRUE(bound.mounted());
    EXPECT_EQ(FileTransfer::removeEmptyTree(dir.bytesPath("tmp-tree")), ENOTEMPTY);
    EXPECT_EQ(FileTransfer::removeEmptyTree(dir.bytesPath("bind-tree")), ENOTEMPTY);
    EXPECT_EQ(FileTransfer::removeEmptyTree(dir.bytesPath("tmp-tree/tmp")), EBUSY);
    EXPECT_EQ(FileTransfer::removeEmptyTree(dir.bytesPath("bind-tree/bound")), EBUSY);
    for (const char* kept : {"tmp-tree/a", "bind-tree/a", "outside/empty"}) EXPECT_TRUE(dir.exists(kept)) << kept;
    EXPECT_EQ(FileTransfer::removeEmptyTree(dir.bytesPath("bind-tree/a")), 0);
    EXPECT_FALSE(dir.exists("bind-tree/a"));
}
