// What the clean-up removes at once: the user's trash and the browsers' caches, nothing else.
#include "files/cIntCache.h"
#include "platform/MountTable.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// Putting the reset in a destructor makes it run even when a failed ASSERT leaves the test early.
// Otherwise the lambda set below would stay installed and keep answering with this test's folder.
struct MountReset {
    ~MountReset() { MountTable::setSource(nullptr); }
};
}

TEST(WasteCleanup, EmptyingTheTrashTouchesOnlyTheUsersTrashFolders) {
    MountReset reset;
    TestDir dir;
    const QByteArray mnt = dir.bytesPath("mnt");
    dir.folder("mnt");
    // One real file system mounted at the test's folder.
    MountTable::setSource([mnt] { return QByteArray("36 1 8:1 / ") + mnt + " rw,relatime shared:1 - ext4 /dev/sda1 rw\n"; });
    const QString uid = QString::number(::getuid());
    const QString home = Trash::homeTrash();
    QDir().mkpath(home);
    // The parent folders come first, because opening a QFile for writing does not create them. The
    // ASSERT inside leaves only this lambda, so after a failed open the test itself runs on.
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(home + "/files/a.txt", "a");
    put(home + "/files/folder/b.txt", "b");
    put(home + "/info/a.txt.trashinfo", "[Trash Info]");
    put(home + "/directorysizes", "1 2 folder");
    put(home + "/other/kept.txt", "k");  // not a part of the trash layout
    dir.file("outside/precious.txt", "p");
    // A link inside the trash leads to a folder outside it. Emptying has to remove the link itself
    // without following it, which the check on outside/precious.txt proves.
    dir.symLink(dir.bytesPath("outside"), QByteArray("mnt/.Trash-") + uid.toUtf8() + "/files/link");
    dir.file(QByteArray("mnt/.Trash-") + uid.toUtf8() + "/files/c.txt", "c");
    dir.file(QByteArray("mnt/.Trash/") + uid.toUtf8() + "/files/d.txt", "d");
    dir.file("mnt/.Trash-54321/files/theirs.txt", "t");
    dir.file("mnt/.Trash/54321/files/theirs.txt", "t");
    dir.file("mnt/data/keep.txt", "k");

    // List equality also fixes the order: the home trash, then .Trash-uid, then .Trash/uid. The
    // folders of user 54321 must not appear.
    EXPECT_EQ(Trash::userTrashFolders(), (QStringList{home, dir.path("mnt/.Trash-" + uid), dir.path("mnt/.Trash/" + uid)}));
    Trash::emptyUserTrash();
    EXPECT_TRUE(QDir(home + "/files").isEmpty());
    EXPECT_TRUE(QDir(home + "/info").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + "/directorysizes"));
    EXPECT_TRUE(QFileInfo::exists(home + "/other/kept.txt"));
    EXPECT_TRUE(QDir(dir.path("mnt/.Trash-" + uid) + "/files").isEmpty());
    EXPECT_TRUE(QDir(dir.path("mnt/.Trash/" + uid) + "/files").isEmpty());
    for (const char* kept : {"mnt/.Trash-54321/files/theirs.txt", "mnt/.Trash/54321/files/theirs.txt", "mnt/data/keep.txt",
                             "outside/precious.txt"})
        EXPECT_TRUE(QFileInfo::exists(dir.path(kept))) << kept;
}

TEST(WasteCleanup, TheCacheListCountsBrowserCachesAndKeepsCookies) {
    TestDir dir;
    dir.file("cache/mozilla/firefox/abc.default/cache2/entries/AAA", "12345");
    dir.file("cache/chromium/Default/Cache/Cache_Data/f_0001", "1234567");
    dir.file("cache/chromium/Default/Cache/Cache_Data/CookieJar", "12");
    dir.file("cache/chromium/Default/Cookies", "not a cache");
    dir.file("cache/google-chrome/Profile 1/Code Cache/js/x", "123");
    dir.file("cache/epiphany/y", "1");
    dir.file("cache/other-app/z", "kept");
    dir.file("outside/o", "o");
    dir.symLink(dir.bytesPath("outside"), "cache/epiphany/link");

    // The five counted files hold 5 + 7 + 2 + 3 + 1 = 18 bytes. Cookies beside the Cache folder,
    // the other application's file and the file behind the link add nothing.
    cIntCache cache;
    cache.cacheHome(dir.path("cache"));
    cache.GetCacheURLList();
    EXPECT_EQ(cache.cacheCount(), 5);
    EXPECT_EQ(cache.cacheCountSize(), 18);
    cache.deleteInternetCache();
    cache.clearClass();

    // A second object lists the disk again, so its numbers show what was really deleted. Only
    // CookieJar with its 2 bytes is left: it is counted as cache, but the deletion spares it.
    cIntCache after;
    after.cacheHome(dir.path("cache"));
    after.GetCacheURLList();
    EXPECT_EQ(after.cacheCount(), 1);
    EXPECT_EQ(after.cacheCountSize(), 2);
    for (const char* kept : {"cache/chromium/Default/Cookies", "cache/other-app/z", "outside/o"})
        EXPECT_TRUE(QFileInfo::exists(dir.path(kept))) << kept;

    // A cache folder that does not exist gives zero counts.
    cIntCache empty;
    empty.cacheHome(dir.path("none"));
    empty.GetCacheURLList();
    EXPECT_EQ(empty.cacheCount(), 0);
    EXPECT_EQ(empty.cacheCountSize(), 0);
}
