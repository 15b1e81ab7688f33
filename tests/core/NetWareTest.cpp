/*
 * Drives the NetWare queries against a scripted client and a replaced volume reader, so no server
 * or mounted volume is needed. The fixture installs both before a test and removes them
 * afterwards. A test sets statuses, flags, volumes and names on the client, calls the code and
 * then checks the returned values, the client's call log, the boxes shown and the error log.
 * GetNovell keeps a remembered folder between calls, so that state has to be forgotten wherever a
 * case must start fresh.
 */
#include "core/netware/NetWare.h"
#include "core/netware/cNovell.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "support/FakeNetWareClient.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace netware_test {

// Installs a scripted client and drives whose labels and file systems the test names.
class NetWare : public ::testing::Test {
protected:
    // The workspace comes first because the boxes and logs of the code under test go through it.
    void SetUp() override {
        ws = std::make_unique<TestEnv::Workspace>();
        auto c = std::make_unique<FakeNetWareClient>();
        // The raw pointer is taken before ownership moves to NetWareClient. It goes stale as soon
        // as another client is set, so a test that installs a fresh one must repoint it as well.
        client = c.get();
        NetWareClient::set(std::move(c));
        // The reader captures this fixture, so TearDown has to take it out again before the
        // fixture is destroyed.
        NETWARE::setVolumeReader([this](const QString& drive, VolumeRecord& r) {
            r = VolumeRecord();
            // A drive counts as readable when it has an entry in labels, even an empty one.
            // Without an entry the query fails with -1 and the record stays blank.
            if (!labels.contains(drive)) return -1;
            r.volumeName = labels.value(drive);
            r.fileSystemName = fileSystems.value(drive);
            r.rootPath = drive;
            return 0;
        });
        // The remembered folder outlives a test, so without this line the outcome would depend on
        // the order in which the tests run.
        NETWARE::forgetRememberedFolder();
    }
    void TearDown() override {
        NetWareClient::set(nullptr);
        NETWARE::setVolumeReader(nullptr);
        NETWARE::forgetRememberedFolder();
        ws.reset();
    }
    // Volume 0 is SYS and volume 1 is DATA; asking for number 2 finds nothing, which ends a walk
    // over the volumes.
    void twoVolumes() {
        client->volumes = {{"SYS", {}}, {"DATA", {}}};
    }
    // Each entry is one line of tab-separated fields: kind, title, buttons, then the message text.
    QStringList boxes() const { return DialogService::instance().history(); }

    std::unique_ptr<TestEnv::Workspace> ws;
    FakeNetWareClient* client = nullptr;
    // An entry in labels decides whether the query succeeds; fileSystems merely supplies a name
    // and may lack the drive.
    QHash<QString, QString> labels, fileSystems;
};

TEST_F(NetWare, DriveTestMatchesTheLabelOfALoggedInConnection) {
    // The flags pass as 0x5 or 0xA, while 0x1, 0x4 and 0x24 fail even though DATA exists. The
    // label is compared with case, so "data" fails, but the trailing blank of "DATA " does no
    // harm. The first case shows that a failed initialization outweighs flags and a label that
    // would otherwise match.
    struct Case { quint32 init; quint16 flags; const char* label; bool expected; };
    const Case cases[] = {
        {0x88FF, 0x5, "DATA", false}, {0, 0x1, "DATA", false}, {0, 0x4, "DATA", false}, {0, 0x24, "DATA", false},
        {0, 0x5, "DATA", true},       {0, 0xA, "DATA", true},  {0, 0x5, "data", false}, {0, 0x5, "ARCHIVE", false},
        {0, 0x5, "DATA ", true},      {0, 0x5, "SYS", true},
    };
    for (const Case& c : cases) {
        twoVolumes();
        client->initStatus = c.init;
        client->connection.flags = c.flags;
        labels[QStringLiteral("/mnt/n")] = QString::fromLatin1(c.label);
        EXPECT_EQ(NETWARE::IsNovellDrive(QStringLiteral("/mnt/n")), c.expected) << c.label << " flags " << c.flags;
    }
    // It never shows a box, whatever failed.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
    // An unknown label walks to the first missing volume and stops there.
    client->calls.clear();
    // The client still has the last case's script, initialization 0 and flags 0x5, so the walk
    // over the volumes is reached.
    labels[QStringLiteral("/mnt/n")] = QStringLiteral("ARCHIVE");
    NETWARE::IsNovellDrive(QStringLiteral("/mnt/n"));
    EXPECT_EQ(client->calls.filter(QStringLiteral("NWGetVolumeInfoWithNumber")),
              QStringList({"NWGetVolumeInfoWithNumber:0", "NWGetVolumeInfoWithNumber:1", "NWGetVolumeInfoWithNumber:2"}));
}

TEST_F(NetWare, VolumeRowsOfAMatchingVolume) {
    // The space values stand in the order total, available, purgeable and not yet purgeable
    // blocks, total and available directory entries, sectors per block.
    struct Case {
        NWDirSpaceInfo space;
        QStringList values;  // rows 3 to 13
    };
    // The expected sizes equal blocks times sectors divided by 2,000, with halves going to the
    // even number: 5,000 x 1 gives 2.5 and shows 2, 7,000 x 1 gives 3.5 and shows 4. Available
    // bytes take in all three block counts, 220,000 / 2,000 = 110, while the total of available
    // blocks adds the first two, 150,000. A directory total of -1 turns both directory rows into
    // "Not Used". With 300,000,000 blocks of 8 sectors the product exceeds 32 bits.
    const Case cases[] = {
        {{1000, 10, 5, 7, 500, 20, 8},
         {"DATA", "1,000", "8", "4 MBytes", "10", "5", "7", "15", "0 MBytes", "500", "20"}},
        {{5000, 100000, 50000, 70000, -1, 33, 1},
         {"DATA", "5,000", "1", "2 MBytes", "100,000", "50,000", "70,000", "150,000", "110 MBytes", "Not Used", "Not Used"}},
        {{7000, 100000, 50000, 70000, 12, 3, 8},
         {"DATA", "7,000", "8", "28 MBytes", "100,000", "50,000", "70,000", "150,000", "880 MBytes", "12", "3"}},
        {{300000000, 0, 0, 0, 0, 0, 8},
         {"DATA", "300,000,000", "8", "1,200,000 MBytes", "0", "0", "0", "0", "0 MBytes", "0", "0"}},
        {{7000, 0, 0, 0, 0, 0, 1}, {"DATA", "7,000", "1", "4 MBytes", "0", "0", "0", "0", "0 MBytes", "0", "0"}},
    };
    // The order matters as much as the wording, since the values are matched to these labels by
    // row alone.
    const QStringList labelsExpected = {"Novell File Server Name", "Novell User Name ", "Novell Volume Name", "Novell Total Blocks",
                                        "Novell Sectors Per Block", "Novell Volume Size", "Novell Available Blocks",
                                        "Novell Purgeable Blocks", "Novell Not Yet Purgeable Blocks", "Novell Total Available Blocks",
                                        "Novell Available Bytes", "Novell Total Directory Entries", "Novell Available Directory Entries"};
    for (const Case& c : cases) {
        client->volumes = {{"SYS", {}}, {"DATA", c.space}};
        labels[QStringLiteral("/mnt/n")] = QStringLiteral("DATA");
        // Column 0 holds the labels and the others hold one drive each. All start with 29 rows,
        // standing for what was filled in before this call.
        QList<QStringList> table{QStringList(29, QStringLiteral("label")), QStringList(29), QStringList(29)};
        qint16 row = 29;
        NETWARE::UpdateVolumeStats2(QStringLiteral("/mnt/n"), table, 2, row);
        // The row comes back as the last one written, not the next free one: 13 rows starting at
        // 29 end at 41.
        EXPECT_EQ(row, 41);
        EXPECT_EQ(table[0].mid(29), labelsExpected);
        // The server and user names come from the fake's own defaults, as no case sets them.
        EXPECT_EQ(table[2].mid(29), QStringList({"SERVER1", "ALICE"}) + c.values);
        EXPECT_TRUE(table[1].mid(29).join(QString()).isEmpty());  // another drive's column stays empty
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(NetWare, VolumeRowsWhenTheConnectionFails) {
    // The three statuses belong to successive calls, and the first failing one gives the box and
    // ends the query with no rows. The last number counts rows added below the 29 existing ones.
    struct Case { quint32 init, id, status; quint16 flags; const char* label; QString box; int rows; };
    const Case cases[] = {
        {0x88FF, 0, 0, 5, "DATA",
         "MSGBOX\tNWCallsInit\tOK\tError in initialization. Either the Shell or the VLM redirector is not loaded OR NETWARE.DRV cannot be found. Status = 88FF",
         0},
        {0x8801, 0, 0, 5, "DATA", "MSGBOX\tNWCallsInit\tOK\tError in initialization. Status = 8801", 0},
        {0, 0x8800, 0, 5, "DATA", "MSGBOX\tNWGetDefaultConnectionID\tOK\tError getting Default Connection Handle. Status = 8800", 0},
        {0, 0, 0x8801, 5, "DATA", "MSGBOX\tNWGetConnectionStatus\tOK\tError getting Connection Status. Status = 8801", 0},
        // Attached but not logged in: the two connection rows, the warning, and the walk goes on.
        {0, 0, 0, 0x24, "DATA",
         "MSGBOX\tNWGetConnectionStatus\tOK\tThe NetWare drivers are loaded. You are currently attached but not logged-in to File Server SERVER1", 13},
        // No volume of that name: the connection rows only.
        {0, 0, 0, 5, "ARCHIVE", QString(), 2},
    };
    for (const Case& c : cases) {
        DialogService::instance().clearHistory();
        // The expected answer is keyed by the message text, which is the fourth tab field of the
        // box line. It must be queued before the call that shows the box.
        if (!c.box.isEmpty()) TestEnv::answer(c.box.section(QLatin1Char('\t'), 3), QStringLiteral("OK"));
        // Volumes and all statuses are set anew in each pass because the one client serves every
        // case.
        twoVolumes();
        client->initStatus = c.init;
        client->connectionIdStatus = c.id;
        client->connectionStatus = c.status;
        client->connection.flags = c.flags;
        labels[QStringLiteral("/mnt/n")] = QString::fromLatin1(c.label);
        QList<QStringList> table{QStringList(29), QStringList(29)};
        qint16 row = 29;
        NETWARE::UpdateVolumeStats2(QStringLiteral("/mnt/n"), table, 1, row);
        const QStringList seen = boxes();
        if (c.box.isEmpty())
            EXPECT_TRUE(seen.isEmpty()) << c.label;
        else
            ASSERT_EQ(seen.size(), 1) << c.box.toStdString();
        // The comparison covers the beginning of the recorded line. Calling first() is possible
        // here because the assertion above leaves the test when the list is not of size one.
        if (!c.box.isEmpty()) EXPECT_TRUE(seen.first().startsWith(c.box)) << seen.first().toStdString();
        // A count of 13 is the two connection rows plus eleven volume rows; 2 means that no volume
        // matched.
        EXPECT_EQ(table[1].size() - 29, c.rows) << c.box.toStdString();
    }
}

// Contrasts with a volume that is merely missing: here the number after SYS answers with 0x8801,
// which is an error and not the end of the list.
TEST_F(NetWare, VolumeErrorIsReportedAndIgnoreKeepsTheRowsWritten) {
    client->volumes = {{"SYS", {}}};
    client->otherVolumeStatus = 0x8801;
    labels[QStringLiteral("/mnt/n")] = QStringLiteral("DATA");
    // Ignore lets the procedure leave normally, so the server and user rows written before the
    // failure must still be there.
    TestEnv::answer(QStringLiteral("An error has occurred within the application"), QStringLiteral("Ignore"));
    QList<QStringList> table{QStringList(29), QStringList(29)};
    qint16 row = 29;
    NETWARE::UpdateVolumeStats2(QStringLiteral("/mnt/n"), table, 1, row);
    EXPECT_EQ(table[1].mid(29), QStringList({"SERVER1", "ALICE"}));
    const QByteArray log = ws->read(QStringLiteral("Logs/errors.log"));
    EXPECT_TRUE(log.contains("Err=99974")) << log.constData();
    EXPECT_TRUE(log.contains("Error getting Volume Information. Status = 8801")) << log.constData();
    EXPECT_TRUE(log.contains("NETWARE=>UpdateVolumeStats2"));
}

TEST_F(NetWare, OwnerQueryOutcomes) {
    const double day = 45000;  // a date the fake's packed values unpack to is checked separately
    (void)day;
    // The owner text doubles as the error text: when the result is false it carries the failing
    // call, its status and the values it was given.
    struct Case {
        const char* what;
        std::function<void(FakeNetWareClient&)> script;
        bool result;
        const char* owner;
        const char* accessed;
    };
    // Owner id 11 and accessor id 12 are looked up in names. An unknown id still gives true with
    // "Object Not Found", whereas a failed lookup under major version 3 gives "?". A name of
    // blanks is trimmed to nothing. "not assigned" marks failures that came before an accessor
    // text was set; the allocation failure has already put the directory path there.
    const Case cases[] = {
        {"directory service", [](FakeNetWareClient& f) { f.names = {{11, "CN=Bob"}, {12, "CN=Eve"}}; }, true, "CN=Bob", "CN=Eve"},
        {"object not found", [](FakeNetWareClient& f) { f.names = {{12, "CN=Eve"}}; }, true, "Object Not Found", "CN=Eve"},
        {"bindery", [](FakeNetWareClient& f) { f.majorVersion = 3; f.names = {{11, "BOB"}, {12, "   "}}; }, true, "BOB", ""},
        {"bindery failure", [](FakeNetWareClient& f) { f.majorVersion = 3; }, true, "?", "?"},
        {"parse failure", [](FakeNetWareClient& f) { f.parseStatus = 0x880F; }, false,
         "NWParseNetWarePath error880F>>/MNT/N/PUB/FILE.TXT", "not assigned"},
        {"quiet allocation failure", [](FakeNetWareClient& f) { f.allocStatus = 0x899C; }, false,
         "NWAllocTempNSDirHandle2 error899CDATA:/PUB||/MNT/N/PUB/||FILE.TXT", "DATA:/PUB"},
        {"scan 89FF three times", [](FakeNetWareClient& f) { f.scanStatuses = {0x89FF}; }, false, "NWIntScanExtendedInfo error89FFFILE.TXT",
         "not assigned"},
        {"context setting", [](FakeNetWareClient& f) { f.setContextStatus = 0x8802; }, false, "NWDSSetContext error8802", "not assigned"},
    };
    // A new client per case keeps one script's statuses from leaking into the next.
    for (const Case& c : cases) {
        auto fresh = std::make_unique<FakeNetWareClient>();
        client = fresh.get();
        NetWareClient::set(std::move(fresh));
        // The cases share one folder, so a remembered failure would make the next case end early
        // with "Last=path error".
        NETWARE::forgetRememberedFolder();
        client->entry.ownerId = 11;
        client->entry.lastAccessorId = 12;
        c.script(*client);
        // Folder and name are passed by reference and come back in upper case, so they are built
        // again for each case.
        QString folder = QStringLiteral("/mnt/n/pub"), name = QStringLiteral("file.txt");
        double d1 = 1, d2 = 1, d3 = 1, d4 = 1;
        // The old texts show that both results are overwritten in all these cases, failures
        // included.
        QString owner = QStringLiteral("old"), accessed = QStringLiteral("old");
        EXPECT_EQ(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed), c.result) << c.what;
        EXPECT_EQ(owner, QString::fromUtf8(c.owner)) << c.what;
        EXPECT_EQ(accessed, QString::fromUtf8(c.accessed)) << c.what;
        EXPECT_EQ(folder, QStringLiteral("/MNT/N/PUB")) << c.what;
        EXPECT_EQ(name, QStringLiteral("FILE.TXT")) << c.what;
        // The temporary handle is released on every exit after it was obtained.
        const bool allocated = client->calls.contains(QStringLiteral("NWIntScanExtendedInfo"));
        // The scan needs the handle, so its presence in the log tells that one was obtained.
        // Comparing for equality also catches a release without an allocation.
        EXPECT_EQ(client->calls.contains(QStringLiteral("NWDeallocateDirectoryHandle")), allocated) << c.what;
    }
    // The last case scanned three times, the third with search attributes 2.
    auto fresh = std::make_unique<FakeNetWareClient>();
    client = fresh.get();
    NetWareClient::set(std::move(fresh));
    NETWARE::forgetRememberedFolder();
    // One scripted status serves all three scans.
    client->scanStatuses = {0x89FF};
    QString folder = QStringLiteral("/mnt/n/pub"), name = QStringLiteral("file.txt"), owner, accessed;
    double d1, d2, d3, d4;
    NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed);
    EXPECT_EQ(client->scanAttributes, QList<quint8>({0, 0, 2}));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(NetWare, OwnerQueryRemembersAFolderThatFailed) {
    QString owner = QStringLiteral("kept"), accessed = QStringLiteral("kept");
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    // The very first call with an empty folder: the remembered folder starts empty and failed.
    QString folder, name = QStringLiteral("a");
    EXPECT_FALSE(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed));
    EXPECT_EQ(owner, QStringLiteral("Last=path error"));
    // Not a NetWare drive: the first file leaves both texts, the second ends at once.
    client->driveStatusWord = 0;
    owner = accessed = QStringLiteral("kept");
    folder = QStringLiteral("/home/u");
    name = QStringLiteral("a");
    EXPECT_FALSE(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed));
    EXPECT_EQ(owner, QStringLiteral("kept"));
    // With the log emptied, the check below proves that the second file was answered from memory,
    // without asking the client.
    client->calls.clear();
    // Set again because the previous call changed the text to upper case.
    folder = QStringLiteral("/home/u");
    name = QStringLiteral("b");
    EXPECT_FALSE(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed));
    EXPECT_EQ(owner, QStringLiteral("Last=path error"));
    EXPECT_EQ(accessed, QStringLiteral("kept"));
    EXPECT_TRUE(client->calls.isEmpty());
    // A quiet allocation failure is not remembered: the next file of the folder asks again.
    client->driveStatusWord = 0x2000;
    client->allocStatus = 0x899C;
    for (const char* file : {"a", "b"}) {
        client->calls.clear();
        // A folder not used before, so the failure remembered for /home/u cannot decide the
        // outcome.
        folder = QStringLiteral("/srv/v");
        name = QString::fromLatin1(file);
        EXPECT_FALSE(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed));
        EXPECT_TRUE(client->calls.contains(QStringLiteral("NWAllocTempNSDirHandle2"))) << file;
    }
}

TEST_F(NetWare, OwnerQueryDatesAndErrors) {
    // Packed 2001-02-03: year 21 << 9 | month 2 << 5 | day 3.
    const quint16 packed = static_cast<quint16>((21 << 9) | (2 << 5) | 3);
    client->entry.lastAccessDate = packed;
    // These three fields carry the date in their upper 16 bits. The low half 0x1234 of the update
    // value must not show in the result, which stays a whole day.
    client->entry.creationDateTime = static_cast<quint32>(packed) << 16;
    client->entry.updateDateTime = static_cast<quint32>(packed) << 16 | 0x1234;
    client->entry.archiveDateTime = 0;
    // The entry's owner and accessor ids are left untouched here, so the name is registered under
    // id 0.
    client->names = {{0, "X"}};
    QString folder = QStringLiteral("/mnt/n/"), name = QStringLiteral("f"), owner, accessed;
    // Starting at 9 proves that an archive value of 0 is written back as 0.0 and not just left
    // alone.
    double d1 = 9, d2 = 9, d3 = 9, d4 = 9;
    EXPECT_TRUE(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed));
    // Days are counted from 30 December 1899: 1 January 2001 is 36892, and 33 days later is 36925.
    EXPECT_EQ(d1, 36925.0);  // 3 February 2001
    EXPECT_EQ(d2, 36925.0);
    EXPECT_EQ(d3, 36925.0);
    EXPECT_EQ(d4, 0.0);

    // Reported errors: the number, the key values recorded with it (the NetWare path is
    // DATA:/PUB/FILE.TXT, its directory part DATA:/PUB), and what Ignore leads to.
    struct Case { const char* what; std::function<void(FakeNetWareClient&)> script; const char* number; bool result; const char* keys; };
    // After Ignore, a failed handle or release still ends in true, while a failed server query or
    // context ends in false. The keys are compared from the start of the recorded values; a null
    // leaves that check out.
    const Case cases[] = {
        {"handle", [](FakeNetWareClient& f) { f.allocStatus = 0x8801; }, "Err=99989", true, "DATA:/PUB/FILE.TXT|DATA:/PUB"},
        {"server 8996", [](FakeNetWareClient& f) { f.serverStatus = 0x8996; }, "Err=99970", false, "/MNT/N|DATA:/PUB/FILE.TXTDATA:/PUB"},
        {"server other", [](FakeNetWareClient& f) { f.serverStatus = 0x8801; }, "Err=99971", false,
         "Error getting File Server Information. Status = 8801DATA:/PUB/FILE.TXT"},
        {"context", [](FakeNetWareClient& f) { f.createContextStatus = 0x8801; }, "Err=99972", false,
         "NWDSCreateContextHandle error8801DATA:/PUB/FILE.TXT"},
        {"release", [](FakeNetWareClient& f) { f.deallocStatus = 0x8801; }, "Err=99973", true, nullptr},
    };
    for (const Case& c : cases) {
        ws.reset();  // one workspace at a time: its trace takes the error records
        ws = std::make_unique<TestEnv::Workspace>();
        auto fresh = std::make_unique<FakeNetWareClient>();
        client = fresh.get();
        NetWareClient::set(std::move(fresh));
        NETWARE::forgetRememberedFolder();
        c.script(*client);
        TestEnv::answer(QStringLiteral("An error has occurred within the application"), QStringLiteral("Ignore"));
        // Both texts are reset because each call changes them in place.
        folder = QStringLiteral("/mnt/n");
        name = QStringLiteral("f");
        EXPECT_EQ(NETWARE::GetNovell(folder, name, d1, d2, d3, d4, owner, accessed), c.result) << c.what;
        const QByteArray log = ws->read(QStringLiteral("Logs/errors.log"));
        EXPECT_TRUE(log.contains(c.number)) << c.what << log.constData();
        if (c.keys) EXPECT_TRUE(log.contains(QByteArray("KeyValues=") + c.keys)) << c.what << log.constData();
    }
}

TEST_F(NetWare, DriveTestOfTheSearchNeedsNoClient) {
    cNovell novell;
    struct Case { const char* fs; bool expected; };
    const Case cases[] = {{"NWFS", true}, {"nwfs", false}, {"NTFS", false}, {"FAT32", false}};
    for (const Case& c : cases) {
        // An empty label is still an entry, so the volume query succeeds and the file system name
        // alone decides. The comparison is exact, so "nwfs" fails.
        labels[QStringLiteral("/mnt/n")] = QString();
        fileSystems[QStringLiteral("/mnt/n")] = QString::fromLatin1(c.fs);
        EXPECT_EQ(novell.isNovellDrive(QStringLiteral("/mnt/n")), c.expected) << c.fs;
    }
    EXPECT_FALSE(novell.isNovellDrive(QStringLiteral("/nowhere")));  // the volume query fails
    EXPECT_TRUE(client->calls.isEmpty());
}

}
