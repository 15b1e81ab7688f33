// Listings without criteria: one folder, a whole tree listed or counted.
#include "TreeFixture.h"
#include "platform/AccountNames.h"
#include "platform/SwapFiles.h"
#include <unistd.h>

// Base of the listing tests. It adds a way to fill a folder with many files and to read results
// back as short names, and it undoes the swap source that a test may install.
class ListingsTest : public TreeFixture {
protected:
    void TearDown() override {
        // The source is static and a test's lambda captures its fixture, so it has to go before
        // the base class tears down.
        SwapFiles::setSource(nullptr);
        TreeFixture::TearDown();
    }
    // Writes count empty files named f0 upwards, so a count of 3 gives f0, f1 and f2.
    void many(const QByteArray& folder, int count) {
        for (int i = 0; i < count; ++i) dir().file(folder + "/f" + QByteArray::number(i), QByteArray());
    }
    // Full names of the entries in sort-index order, below the root.
    QStringList names(cFindFiles& f) const {
        QStringList out;
        for (qint32 r = 0; r < f.filesFound(); ++r) {
            // usePointer turns sort position r into an entry number, and filePointer makes that
            // entry the current one, which completeFileName then reads. The caller's current entry
            // is lost.
            f.filePointer(f.usePointer(r));
            out << f.completeFileName().mid(text("").size());
        }
        return out;
    }
};

TEST_F(ListingsTest, ArraysGrowOnlyPastTheirFirstSize) {
    enum class Listing { OneFolder, Tree, Count };
    struct Case { int files; Listing listing; qint32 capacity; bool grew; };
    // Each pair straddles a first size: 3500 files just fit, while one more doubles the capacity
    // to 7000.
    const Case cases[] = {{3500, Listing::OneFolder, 3500, false}, {3501, Listing::OneFolder, 7000, true},
                          {10000, Listing::Tree, 10000, false},    {10001, Listing::Tree, 20000, true},
                          {5000, Listing::Count, 5000, false},     {5001, Listing::Count, 10000, true}};
    int n = 0;
    for (const Case& c : cases) {
        const QByteArray folder = "set" + QByteArray::number(n++);
        many(folder, c.files);
        // The host is shared by all cases, so a message left by a grown listing would fail the
        // next case, which must not grow.
        host.progressText.clear();
        cFindFilesPtr f = make(QStringLiteral("list"));
        switch (c.listing) {
        case Listing::OneFolder: f->exploreFolder(text(folder)); break;
        case Listing::Tree: f->findAllFilesInPath(text(folder)); break;
        case Listing::Count: f->SeeIfFilesInPath(text(folder)); break;
        }
        EXPECT_EQ(f->filesFound(), c.files) << c.files;
        EXPECT_EQ(f->arrayCapacity(), c.capacity) << c.files;
        EXPECT_EQ(host.progressText == QStringLiteral("Enlarging Memory Space"), c.grew) << c.files;
        clearObj(f, QStringLiteral("TEST"));
    }
}

TEST_F(ListingsTest, OneFolderLeavesSwapFilesOutAndListsInNameOrder) {
    file("one/swapfile", 4);
    file("one/swapfile.bak", 2);
    file("one/.hidden", 1);
    file("one/B.txt", 3);
    folder("one/sub");
    file("one/sub/inner.txt");
    // The text has the layout of /proc/swaps. Only one/swapfile is named in it, so swapfile.bak
    // must stay listed although its name begins the same way.
    SwapFiles::setSource([this] {
        return QByteArray("Filename\tType\tSize\tUsed\tPriority\n") + path("one/swapfile") + "\tfile\t4\t0\t-2\n/dev/sda2 partition 100 0 -3\n";
    });
    ff->exploreFolder(text("one"));
    EXPECT_EQ(names(*ff), (QStringList{"/one/.hidden", "/one/B.txt", "/one/swapfile.bak"}));
    // Owners only with the ownership option on.
    EXPECT_EQ(ff->results().ntOwner(0), QString());
    services.ntOwnership = true;
    cFindFilesPtr owned = make(QStringLiteral("owned"));
    owned->exploreFolder(text("one"));
    EXPECT_EQ(owned->results().ntOwner(0), AccountNames().name(::getuid()));
    clearObj(owned, QStringLiteral("TEST"));
    cFindFilesPtr empty = make(QStringLiteral("empty"));
    // This folder was never created; listing it gives no entries.
    empty->exploreFolder(text("one/sub/none"));
    EXPECT_EQ(empty->filesFound(), 0);
    clearObj(empty, QStringLiteral("TEST"));
}

TEST_F(ListingsTest, TreesEnterDotFoldersAndFollowNoLink) {
    file("tree/a.txt", 10);
    file("tree/.git/HEAD", 20);
    file("tree/sub/deep/b.txt", 30);
    folder("tree/empty");
    file("outside/c.txt", 40);
    link(path("outside"), "tree/to-outside");
    link(path("outside/c.txt"), "tree/c-link.txt");
    ff->findAllFilesInPath(text("tree"));
    // Neither link adds an entry: c.txt is not reached through the folder link, and c-link.txt
    // itself is not listed.
    EXPECT_EQ(names(*ff), (QStringList{"/tree/a.txt", "/tree/sub/deep/b.txt", "/tree/.git/HEAD"}));
    EXPECT_EQ(ff->folderCount(), 5);

    cFindFilesPtr count = make(QStringLiteral("count"));
    count->SeeIfFilesInPath(text("tree"));
    EXPECT_EQ(count->filesFound(), 3);
    EXPECT_EQ(count->folderCount(), 5);  // tree, .git, empty, sub, sub/deep
    // 10 + 20 + 30; the 40 bytes of the linked file are left out.
    EXPECT_EQ(count->fileSizeTotal(), 60);
    // The same object counts again, so the earlier totals must not carry over. The starting folder
    // counts itself, hence one folder.
    count->SeeIfFilesInPath(text("tree/empty"));
    EXPECT_EQ(count->filesFound(), 0);
    EXPECT_EQ(count->folderCount(), 1);
    clearObj(count, QStringLiteral("TEST"));
}
