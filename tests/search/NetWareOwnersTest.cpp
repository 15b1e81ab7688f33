// NetWare owners in listings: asked only while the features are on, and only on NetWare drives.
#include "TreeFixture.h"
#include "core/netware/NetWare.h"
#include "platform/Toolbox.h"
#include "support/FakeNetWareClient.h"

// Puts a fake client and a fake volume reader in place for each test. Both are installed through
// static calls, so TearDown has to take them out again or they would reach into later tests.
class NetWareOwnersTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        auto c = std::make_unique<FakeNetWareClient>();
        // Ownership moves to NetWareClient below, so this plain pointer is kept for the tests to
        // steer the fake. It is valid only while that client stays installed.
        client = c.get();
        client->names = {{11, "CN=Bob"}, {12, "CN=Eve"}};
        // Ids 11 and 12 lead to the names above, so a successful query must give CN=Bob as owner
        // and CN=Eve as last accessor.
        client->entry.ownerId = 11;
        client->entry.lastAccessorId = 12;
        NetWareClient::set(std::move(c));
        NETWARE::forgetRememberedFolder();
        // Folders below "nw" lie on a NetWare volume.
        NETWARE::setVolumeReader([this](const QString& drive, VolumeRecord& r) {
            r = VolumeRecord();
            r.rootPath = text("nw");
            // The file system name is what sets the two kinds of folder apart: a path starting
            // with the root's nw folder reports NWFS, anything else ext4.
            r.fileSystemName = drive.startsWith(text("nw"), Qt::CaseInsensitive) ? QStringLiteral("NWFS") : QStringLiteral("ext4");
            return 0;
        });
    }
    void TearDown() override {
        NetWareClient::set(nullptr);
        // The reader captures this fixture and must not outlive it.
        NETWARE::setVolumeReader(nullptr);
        NETWARE::forgetRememberedFolder();
        TreeFixture::TearDown();
    }
    FakeNetWareClient* client = nullptr;
};

TEST_F(NetWareOwnersTest, OwnersOnNetWareDrivesOnly) {
    file("nw/a.txt");
    file("nw/b.txt");
    file("local/c.txt");
    struct Case { bool on; const char* folder; const char* owner; const char* accessed; bool asked; };
    // Both conditions are needed. With the feature off nothing is asked even below nw, and with it
    // on nothing is asked for the local folder.
    const Case cases[] = {
        {false, "nw", "", "", false},
        {true, "nw", "CN=Bob", "CN=Eve", true},
        {true, "local", "", "", false},
    };
    for (const Case& c : cases) {
        services.novell = c.on;
        // The fake lives through all cases, so calls from an earlier one would count as asked.
        client->calls.clear();
        cFindFilesPtr f = make(QStringLiteral("list"));
        f->exploreFolder(text(c.folder));
        // With an empty listing the loop below would check nothing and the case could pass
        // unnoticed.
        ASSERT_GT(f->filesFound(), 0) << c.folder;
        for (qint32 i = 0; i < f->filesFound(); ++i) {
            EXPECT_EQ(f->results().netwareOwner.get(i), QString::fromUtf8(c.owner)) << c.folder << c.on;
            EXPECT_EQ(f->results().netwareAccessedBy.get(i), QString::fromUtf8(c.accessed)) << c.folder << c.on;
        }
        EXPECT_EQ(!client->calls.isEmpty(), c.asked) << c.folder << c.on;
        EXPECT_EQ(f->novellAttributesFound(), c.asked) << c.folder << c.on;
        clearObj(f, QStringLiteral("TEST"));
    }
}

TEST_F(NetWareOwnersTest, AnEarlyExitStoresNoEarlierOwner) {
    // The second file's query fails before any name is known: its fields must not repeat the first's.
    file("nw/a.txt");
    file("nw/b.txt");
    services.novell = true;
    // The first query succeeds and the second fails.
    client->scanStatuses = {0, 0x89FF};
    cFindFilesPtr f = make(QStringLiteral("list"));
    f->exploreFolder(text("nw"));
    ASSERT_EQ(f->filesFound(), 2);
    QStringList owners;
    for (qint32 i = 0; i < 2; ++i) owners << f->results().netwareOwner.get(i);
    EXPECT_TRUE(owners.contains(QStringLiteral("CN=Bob")));
    // Which file is queried first is left open, so the names are counted instead of tied to a
    // file: exactly one of the two entries may hold CN=Bob.
    EXPECT_EQ(owners.filter(QStringLiteral("CN=Bob")).size(), 1) << owners.join(QLatin1Char('|')).toStdString();
    clearObj(f, QStringLiteral("TEST"));
}
