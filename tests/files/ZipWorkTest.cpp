// The zip helper on archives the tests make: listing, extraction (hostile names among them),
// facts, deletion, archiving, text search and digests, with boxes answered by the dialog service.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "files/cZipWork.h"
#include "files/modZip.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "platform/ZipCallbacks.h"
#include "platform/ZipEngine.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <utility>

// The fixture stays outside an unnamed namespace: its tests derive from it.
class ZipWorkFixture : public ::testing::Test {
protected:
    // The message tables and the workspace folder are shared by the whole process. The tables are
    // loaded anew because a test here clears them, and the old folder is remembered for TearDown.
    void SetUp() override {
        cZipWork::loadZipMessages();
        DialogService::instance().clearHistory();
        m_workspace = AppState::workspaceFolder;
        AppState::workspaceFolder = dir.folder("ws");
    }
    // Runs even after a failed ASSERT, so neither a workspace inside a deleted test folder nor a
    // failing write hook can reach the next test.
    void TearDown() override {
        AppState::workspaceFolder = m_workspace;
        ZipEngine::writeHook({});
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the archive
    // cannot be written, the test is marked as failed and still gets the path.
    QString make(const char* name, const QList<ArchiveMaker::Member>& members) {
        const QString path = dir.path(name);
        EXPECT_TRUE(ArchiveMaker::writeZip(path, members));
        return path;
    }
    // Lines up the reply for a box whose text contains the substring. It has to be called before
    // the action that shows the box.
    void answer(const QString& substring, const QString& reply = QStringLiteral("OK")) {
        DialogService::instance().addAnswer(substring, reply);
    }
    // Counts the boxes since the history was last cleared. Several tests never clear it in
    // between, so their expected numbers are running totals.
    qsizetype boxes() const { return DialogService::instance().history().size(); }
    // Joins folder and name with a backslash, the form in which the helper itself writes its list,
    // even though the archives store "/".
    static QStringList names(const cZipWork& z) {
        QStringList out;
        for (const cZipWork::Member& m : z.members()) out << (m.folder.isEmpty() ? m.name : m.folder + QLatin1Char('\\') + m.name);
        return out;
    }

    // Declared before the helper, so it is destroyed after it: the folder still exists while the
    // helper shuts down.
    TestDir dir;
    cZipWork zip;

private:
    QString m_workspace;
};

TEST_F(ZipWorkFixture, PathHelpersAndTheResetPassword) {
    struct Split {
        QString full, base, spec;
    };
    // The cut is at the backslash, which stays with the first part; the "/" within the member's
    // name does not matter. Without a backslash both functions return the whole input.
    const Split splits[] = {
        {"/data/Old.zip\\docs/plan.txt", "/data/Old.zip\\", "docs/plan.txt"},
        {"no backslash", "no backslash", "no backslash"},
    };
    for (const Split& s : splits) {
        EXPECT_EQ(cZipWork::extractBaseFile(s.full), s.base);
        EXPECT_EQ(cZipWork::extractFileSpec(s.full), s.spec);
    }
    // The setter wraps the name in the work area's path. "Old.zip" and "Old.zip/" must give the
    // same result, so a slash at the end is not doubled.
    zip.strZipWorkArea(QStringLiteral("Old.zip"));
    EXPECT_EQ(zip.strZipWorkArea(), QStringLiteral("/ZipWorkArea/Old.zip/"));
    zip.strZipWorkArea(QStringLiteral("Old.zip/"));
    EXPECT_EQ(zip.strZipWorkArea(), QStringLiteral("/ZipWorkArea/Old.zip/"));
    zip.unZipToTemp(true);
    EXPECT_EQ(zip.unZipToWhere(), QDir::tempPath());

    // The stored password as each reset reads it; the markers mean none.
    TestSettings settings;
    // The object needs a name: as a temporary it would end with this statement and the settings
    // would be withdrawn before they are read. Being declared after the settings, it also ends
    // before them.
    ScopedPublish<cCommon> common(&settings.common);
    const QString path = make("p.zip", {{"a.txt", "x"}});
    struct Stored {
        QString value, password;
    };
    // The stored value is set before the archive is named and counted, because the engine's
    // password is read from the settings in the course of those calls.
    for (const Stored& s : {Stored{"nnone", ""}, Stored{"lwtrl", ""}, Stored{"Sesame", "Sesame"}}) {
        settings.common.RegDB_SetValue(QStringLiteral("ZP"), s.value);
        zip.ZIPFile(path);
        zip.countZipMembers();
        EXPECT_EQ(zip.unzipEngine().password(), s.password) << s.value.toStdString();
        EXPECT_EQ(zip.unzipEngine().callerLabel(), QStringLiteral("Kavrix 4: UnZip Module"));
    }
    // Mode 0 only adds a name to the pending list, and mode 1 runs the list. The name is added
    // before the archive is chosen, and the successful run shows that naming the archive leaves
    // the list alone.
    zip.Perform_Zip(dir.file("in.txt", "in"), 0);
    zip.ZIPFile(dir.path("out.zip"));
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));
    EXPECT_EQ(zip.zipEngine().callerLabel(), QString());
    EXPECT_EQ(zip.zipEngine().password(), QString());  // not kept after the run
}

TEST_F(ZipWorkFixture, MessageTablesAndAreTheyTheSame) {
    // Every text a box can show, code by code; the other unzip codes up to 50 have none.
    const std::pair<int, const char*> unzipTexts[] = {
        {2, "Unexpected end of zip file"}, {3, "Zip file structure invalid"}, {4, "Out of memory"}, {5, "Out of memory"},
        {9, "File not found"}, {11, "No files to test, UNZIP_EXTRACT, etc."}, {25, "Index out of bounds"},
        {28, "Error creating output file"}, {29, "Error opening archive"}, {39, "Bad CRC"}, {40, "Application cancelled operation"},
        {41, "File skipped, encrypted"}, {42, "File skipped, unknown compression method"}, {44, "Bad or missing decrypt code"},
        {45, "Busy, can't enter now"}, {46, "Can't UNZIP_EXTRACT a Volume ID item"}, {47, "Command syntax error"},
        {48, "Operation cancelled"}, {49, "Operation skipped"}, {50, "Disk full"}};
    // Starts as 51 empty strings for codes 0 to 50, so the codes missing from the table are
    // compared too and have to give an empty text.
    QStringList unzipExpected(51);
    for (const auto& [code, text] : unzipTexts) unzipExpected[code] = QString::fromLatin1(text);
    for (int code = 0; code <= 50; ++code) EXPECT_EQ(modZip::unzipMessageText(code), unzipExpected[code]) << code;
    // The position in the array is the code. These 22 texts cover 0 to 21 without a gap, so an
    // insertion would shift every code after it.
    const char* const zipTexts[] = {"", "Busy, can't enter now", "Unexpected end of zip file", "Zip file structure invalid",
                                    "Out of memory", "Internal logic error", "Entry too big to split", "Invalid comment format",
                                    "Zip file invalid or insufficient memory", "Application cancelled operation",
                                    "Temporary file failure", "Input file read failure", "Nothing to do!", "Missing or empty zip file",
                                    "Output file write failure, possible disk full", "Could not create output file",
                                    "Invalid control parameters", "Could not complete operation", "File not found or no read permission",
                                    "Media Error", "Invalid Multi-Volume control parameters", "Improper usage of Multi-Volume Zip file"};
    for (int code = 0; code <= 21; ++code) EXPECT_EQ(modZip::zipMessageText(code), QString::fromLatin1(zipTexts[code])) << code;

    EXPECT_EQ(modZip::unzipMessageText(5), QStringLiteral("Out of memory"));
    // The two tables number the same event differently: a cancelled run is 40 for unzip and 9 for
    // zip. A code therefore means something only together with its own table.
    EXPECT_EQ(modZip::unzipMessageText(40), modZip::zipMessageText(9));
    // Gaps within the table and codes beyond either end, -1 and 51, give an empty text instead of
    // reading outside it.
    for (int code : {0, 1, 6, 10, 12, 24, 26, 30, 38, 43, 51, -1}) EXPECT_EQ(modZip::unzipMessageText(code), QString()) << code;
    EXPECT_EQ(modZip::zipMessageText(0), QString());
    EXPECT_EQ(modZip::zipMessageText(22), QString());
    EXPECT_EQ(modZip::zipMessageText(16), QStringLiteral("Invalid control parameters"));
    // Clearing empties the shared table for everyone, so it is loaded again at once for the rest
    // of the process.
    modZip::clearZipMessages();
    EXPECT_EQ(modZip::unzipMessageText(5), QString());
    modZip::loadZipMessages();

    // "abcd" and "abce" have the same length and differ in the last byte, so only the comparison
    // with the last argument true tells them apart. A missing file equals nothing, even in the
    // weaker comparison.
    const QString a = dir.file("a", "abcd"), b = dir.file("b", "abce"), c = dir.file("c", "abcd");
    EXPECT_TRUE(cZipWork::AreTheyTheSame(a, b, false));
    EXPECT_FALSE(cZipWork::AreTheyTheSame(a, b, true));
    EXPECT_TRUE(cZipWork::AreTheyTheSame(a, c, true));
    EXPECT_FALSE(cZipWork::AreTheyTheSame(a, dir.path("missing"), false));
}

TEST_F(ZipWorkFixture, ListingRecordsAndItsFailures) {
    // Folder entries are not members; a file in folders keeps its folder with "\".
    zip.ZIPFile(make("folders.zip", {{"docs/", "", 0, "", true}, {"docs/2007/", "", 0, "", true}}));
    // Listing succeeds because the archive does have entries. The records hold files only, so the
    // last index is -1, while the entry count still gives 2.
    EXPECT_TRUE(zip.investigateZipFile());
    EXPECT_EQ(zip.uboundFoundFiles(), -1);
    EXPECT_EQ(zip.returnStringOfFiles(), QString());
    EXPECT_EQ(zip.zippedCount(), 2);

    QByteArray noise(1000, Qt::Uninitialized);
    // A fixed seed gives the same noise on every run. The unsigned arithmetic wraps by definition,
    // and the top byte is taken because the low bits of such a generator repeat after short
    // periods.
    quint32 seed = 12345;
    for (char& ch : noise) ch = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    zip.ZIPFile(make("docs.zip", {{"docs/", "", 0, "", true}, {"docs/2007/plan.txt", QByteArray(1000, 'a')},
                                  {"Read.ME", noise, 0100644, "pw"}, {"docs/2007/", "", 0, "", true}, {"last", ""}}));
    ASSERT_TRUE(zip.investigateZipFile());
    EXPECT_EQ(names(zip), QStringList({"docs\\2007\\plan.txt", "Read.ME", "last"}));
    EXPECT_EQ(zip.returnStringOfFiles(), QStringLiteral("docs\\2007\\plan.txt|Read.ME|last|"));
    // Selects the record that the getBase functions below read, so it has to come before them.
    zip.foundZipIndex(0);
    EXPECT_EQ(zip.getBaseName(), QStringLiteral("plan.txt"));
    EXPECT_EQ(zip.getBaseExt(), QStringLiteral(".txt"));
    EXPECT_EQ(zip.getBaseFileSize(), 1000.0);
    // The record carries a single time, which is handed out as the creation time; the last write
    // time stays 0.
    EXPECT_EQ(zip.getBaseLastWriteTime(), 0.0);
    EXPECT_GT(zip.getBaseCreationTime(), 40000.0);
    const cZipWork::Member& plan = zip.members()[0];
    EXPECT_EQ(plan.method, QStringLiteral("Deflated"));
    EXPECT_EQ(plan.itemNumber, 1);
    EXPECT_GT(plan.percentSaved, 90.0);
    // Encrypted noise takes more room than it had: nothing saved.
    EXPECT_GT(zip.members()[1].compressedSize, zip.members()[1].size);
    // The saving is held at 0 when the stored form is larger than the original, so it does not go
    // negative. The empty member below must also give 0 and not divide by its size.
    EXPECT_EQ(zip.members()[1].percentSaved, 0.0);
    EXPECT_EQ(zip.members()[1].ext, QStringLiteral(".me"));
    EXPECT_EQ(zip.members()[2].percentSaved, 0.0);  // empty

    // Extensions as the path splitter gives them: none for a leading or a trailing dot.
    zip.ZIPFile(make("dots.zip", {{".bashrc", "a"}, {"notes.", "b"}, {"sub/arch.tar.GZ", "c"}}));
    ASSERT_TRUE(zip.investigateZipFile());
    QStringList exts;
    for (const cZipWork::Member& m : zip.members()) exts << m.name + QLatin1Char('=') + m.ext;
    EXPECT_EQ(exts.join(QLatin1Char('|')).toStdString(), ".bashrc=|notes.=|arch.tar.GZ=.gz");

    // An impossible DOS date (month 0) reads as 0, in the listing and the facts.
    QByteArray bytes = dir.read("docs.zip");
    // The name also stands in the local header, so the search starts at the first directory entry.
    // The fixed part of a directory entry is 46 bytes and the name follows it, so 46 back from the
    // name is the entry's start; the next line checks this by its signature.
    const qsizetype cd = bytes.indexOf("docs/2007/plan.txt", bytes.indexOf(QByteArray("PK\x01\x02", 4))) - 46;
    ASSERT_EQ(bytes.mid(cd, 4), QByteArray("PK\x01\x02", 4));
    // The DOS date is the little-endian word at offset 14, with the day in bits 0 to 4 and the
    // month in bits 5 to 8. The value 0x0001 is therefore day 1 of month 0.
    bytes[cd + 14] = 0x01;  // day 1 of month 0
    bytes[cd + 15] = 0x00;
    dir.file("baddate.zip", bytes);
    zip.ZIPFile(dir.path("baddate.zip"));
    ASSERT_TRUE(zip.investigateZipFile());
    EXPECT_EQ(zip.members()[0].name, QStringLiteral("plan.txt"));
    EXPECT_EQ(zip.members()[0].creationTime, 0.0);

    // No entries, or no zip at all: the information box and False; the records go.
    dir.file("empty.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    dir.file("text.zip", "not a zip");
    for (const char* name : {"empty.zip", "text.zip", "missing.zip"}) {
        DialogService::instance().clearHistory();
        answer(QStringLiteral(" has no zipped files within it"));
        zip.ZIPFile(dir.path(name));
        EXPECT_FALSE(zip.investigateZipFile()) << name;
        EXPECT_EQ(boxes(), 1) << name;
        // The records of the archive listed before must be gone, or a caller would go on working
        // with members of another file.
        EXPECT_EQ(zip.uboundFoundFiles(), -1);
    }
}

TEST_F(ZipWorkFixture, HostileMembersTouchNothingOutsideTheTarget) {
    const QString outside = dir.file("outside/keep.txt", "keep");
    const QString target = dir.folder("target");
    // These two links are in the target before the extraction. One stands in for a folder on the
    // way to a member, the other for the member's own file; following either would write outside
    // the target.
    dir.symLink(PathText::encode(dir.path("outside")), "target/planted");
    dir.symLink(PathText::encode(outside), "target/leaf.txt");
    // The mode 0120777 marks the entry as a symbolic link whose content is the path it points to.
    // "link/x" after it would pass through that link if it had been created.
    const QString archive = make("evil.zip", {{"../x", "bad"},
                                             {"a/../../x", "bad"},
                                             {"/abs", "bad"},
                                             {"C:\\x", "bad"},
                                             {"link", PathText::encode(dir.path("outside")), 0120777},
                                             {"link/x", "bad"},
                                             {"planted/keep.txt", "bad"},
                                             {"leaf.txt", "bad"},
                                             {"ok.txt", "good"},
                                             {"./dot.txt", "dot"},
                                             {"a/./b/../in.txt", "in"}});
    zip.ZIPFile(archive);
    QString where = target;
    for (const char* spec : {"../x", "a/../../x", "/abs", "C:\\x", "link", "planted/keep.txt", "leaf.txt"}) {
        DialogService::instance().clearHistory();
        answer(QStringLiteral("Error creating output file"));
        zip.FileSpec(QString::fromLatin1(spec));
        EXPECT_EQ(zip.unzipFile(where), QString()) << spec;
        EXPECT_EQ(boxes(), 1) << spec;
    }
    EXPECT_EQ(dir.read("outside/keep.txt"), "keep");
    EXPECT_FALSE(dir.exists("x"));
    EXPECT_FALSE(dir.exists("outside/x"));
    // Comparing the complete listing also catches a file written there under an unexpected name,
    // which the single checks above would miss.
    EXPECT_EQ(QDir(dir.path("outside")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"keep.txt"});
    // The link was refused, so "link/x" lands in a real folder inside the target.
    zip.FileSpec(QStringLiteral("link/x"));
    EXPECT_EQ(zip.unzipFile(where), target + QStringLiteral("/link/x"));
    // lstat looks at the entry itself. stat would follow a link to the outside folder and report a
    // directory as well, so it could not prove the point.
    struct stat st {};
    ASSERT_EQ(::lstat(PathText::encode(dir.path("target/link")).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    zip.FileSpec(QStringLiteral("ok.txt"));
    EXPECT_EQ(zip.unzipFile(where), target + QStringLiteral("/ok.txt"));
    EXPECT_EQ(dir.read("target/ok.txt"), "good");
    // Names that come back inside the target land where they point.
    DialogService::instance().clearHistory();
    zip.FileSpec(QStringLiteral("./dot.txt"));
    EXPECT_EQ(zip.unzipFile(where), target + QStringLiteral("/dot.txt"));
    EXPECT_EQ(dir.read("target/dot.txt"), "dot");
    zip.FileSpec(QStringLiteral("a/./b/../in.txt"));
    EXPECT_EQ(zip.unzipFile(where), target + QStringLiteral("/a/in.txt"));
    EXPECT_EQ(dir.read("target/a/in.txt"), "in");
    // The name is resolved to a/in.txt before folders are made, so the folder b, which the path
    // enters and leaves again, is not created.
    EXPECT_FALSE(dir.exists("target/a/b"));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(ZipWorkFixture, OneMemberIntoTheWorkArea) {
    const QString archive = make("photos.zip", {{"docs/2019/plan.txt", "plan"}, {"readme.txt", "read"}});
    // Single extraction takes its archive from here and its destination from unZipToWhere, not
    // from an argument as unzipFile does. All of it must be set before unzipFileSpec.
    zip.fileToUnzip(archive);
    zip.strZipWorkArea(QStringLiteral("photos.zip"));
    zip.unZipToWhere(AppState::workspaceFolder + zip.strZipWorkArea());
    zip.overWriteOption(false);
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/photos.zip/");
    // Either separator; twice (the copy is replaced even without overwrite).
    for (const char* spec : {"docs/2019/plan.txt", "docs\\2019\\plan.txt", "docs/2019/plan.txt"}) {
        zip.FileSpec(QString::fromLatin1(spec));
        EXPECT_EQ(zip.unzipFileSpec(), area + QStringLiteral("docs/2019/plan.txt")) << spec;
        // Extraction leaves the member name with forward slashes, whichever separator was given.
        EXPECT_EQ(zip.FileSpec(), QStringLiteral("docs/2019/plan.txt"));
    }
    zip.FileSpec(QStringLiteral("readme.txt"));
    EXPECT_EQ(zip.unzipFileSpec(), area + QStringLiteral("readme.txt"));

    // A failure keeps the old copy: a missing member (a box), and a member that cannot be read.
    QFile copy(area + QStringLiteral("readme.txt"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text differs from the member's "read", so a replaced copy could not be mistaken for a
    // kept one.
    copy.write("old copy");
    copy.close();
    answer(QStringLiteral("No files to test"));
    zip.FileSpec(QStringLiteral("absent.txt"));
    EXPECT_EQ(zip.unzipFileSpec(), QString());
    EXPECT_EQ(boxes(), 1);
    QByteArray bytes = dir.read("photos.zip");
    // The first local header is at offset 0. Searching from 1 skips it and finds the second, which
    // belongs to readme.txt.
    const qsizetype local = bytes.indexOf(QByteArray("PK\x03\x04", 4), 1);  // readme.txt's header
    // Reads a little-endian 16-bit value. The casts to quint8 matter because a plain char may be
    // negative and would spoil the sum.
    const auto u16 = [&](qsizetype at) { return qsizetype(quint8(bytes[at])) | (qsizetype(quint8(bytes[at + 1])) << 8); };
    // A local header has 30 fixed bytes, then the name and the extra field, whose lengths stand at
    // offsets 26 and 28. The member's data begins after both.
    const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
    bytes[data] = static_cast<char>(bytes[data] ^ 0x55);
    dir.file("broken.zip", bytes);
    zip.fileToUnzip(dir.path("broken.zip"));
    zip.FileSpec(QStringLiteral("readme.txt"));
    answer(QStringLiteral("Specific Zipped Content: readme.txt"));
    EXPECT_EQ(zip.unzipFileSpec(), QString());
    EXPECT_EQ(boxes(), 2);
    // The archive's directory is intact here, so the fault shows only while the member's data is
    // read. The old copy must outlast that, which means it cannot be removed or truncated
    // beforehand.
    QFile kept(area + QStringLiteral("readme.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old copy");
}

TEST_F(ZipWorkFixture, WholeArchiveHonoursOverwrite) {
    zip.ZIPFile(make("three.zip", {{"a.txt", "new a"}, {"sub/b.txt", "new b"}, {"c.txt", "new c"}}));
    QString target = dir.folder("out");
    zip.overWriteOption(false);
    // Both calls work from the records that investigateZipFile fills. Before the listing there are
    // none, so nothing counts as existing and nothing is extracted.
    EXPECT_EQ(zip.seeIfExistingFiles(target), 0);  // nothing listed yet
    zip.loopForUnzipProcess(target);
    EXPECT_FALSE(dir.exists("out/a.txt"));
    ASSERT_TRUE(zip.investigateZipFile());
    dir.file("out/sub/b.txt", "old b");
    // Only sub/b.txt is in the way of the three members. The call also changes its argument by
    // adding a slash at the end, so it needs a variable of its own.
    EXPECT_EQ(zip.seeIfExistingFiles(target), 1);
    EXPECT_TRUE(target.endsWith(QLatin1Char('/')));
    // With overwriting off the existing file is passed over silently and the others are still
    // written; the box count at the end confirms that no question was asked.
    zip.loopForUnzipProcess(target);
    EXPECT_EQ(dir.read("out/a.txt"), "new a");
    EXPECT_EQ(dir.read("out/sub/b.txt"), "old b");
    EXPECT_EQ(dir.read("out/c.txt"), "new c");
    zip.overWriteOption(true);
    zip.loopForUnzipProcess(target);
    EXPECT_EQ(dir.read("out/sub/b.txt"), "new b");
    EXPECT_EQ(boxes(), 0);
}

TEST_F(ZipWorkFixture, FactsAndDeletion) {
    const QString archive = make("case.zip", {{"docs/Plan.txt", "upper"}, {"docs/plan.txt", "lower!"}, {"x.txt", "x"}});
    zip.fileToUnzip(archive);
    struct Lookup {
        QString spec;
        bool found;
        qint64 size;
    };
    // The order of the rows matters. The names differ only in case, the sizes are 6 for "lower!"
    // and 5 for "upper", and the miss in the third row still shows the 5 of the second.
    const Lookup lookups[] = {{"docs/plan.txt", true, 6}, {"docs\\Plan.txt", true, 5}, {"docs/PLAN.txt", false, 5}};
    for (const Lookup& l : lookups) {
        zip.FileSpec(l.spec);
        EXPECT_EQ(zip.unzipFileAttributes(QStringLiteral("QUIET")), l.found) << l.spec.toStdString();
        EXPECT_EQ(zip.zippedSize(), l.size);  // a miss keeps the facts
    }
    EXPECT_EQ(boxes(), 0);
    answer(QStringLiteral("Specific Zipped Content: docs\\PLAN.txt"));
    zip.FileSpec(QStringLiteral("docs/PLAN.txt"));
    // The same miss as in the table, but with an argument other than QUIET it brings up the box.
    EXPECT_FALSE(zip.unzipFileAttributes(QStringLiteral("LOUD")));
    EXPECT_EQ(boxes(), 1);

    // The function takes variables because it rewrites the member name in place with backslashes.
    QString member = QStringLiteral("docs/plan.txt"), file = archive;
    EXPECT_TRUE(zip.doesZippedContentExists(member, file));
    EXPECT_EQ(member, QStringLiteral("docs\\plan.txt"));
    member = QStringLiteral("nope");
    EXPECT_FALSE(zip.doesZippedContentExists(member, file));

    // Deletion by either separator; a missing member; the last member leaves an empty archive.
    zip.ZIPFile(archive);
    for (const char* spec : {"docs\\Plan.txt", "docs/plan.txt"}) {
        zip.FileSpec(QString::fromLatin1(spec));
        EXPECT_TRUE(zip.deleteItemInZip()) << spec;
    }
    answer(QStringLiteral("Nothing to do!"));
    zip.FileSpec(QStringLiteral("docs/plan.txt"));
    // The member went in the loop above, so nothing matches now. The total of two boxes includes
    // the one from the loud lookup.
    EXPECT_FALSE(zip.deleteItemInZip());
    EXPECT_EQ(boxes(), 2);
    // The count is read anew from the archive, so it shows what the deletion left on disk: x.txt
    // alone.
    zip.countZipMembers();
    EXPECT_EQ(zip.zippedCount(), 1);
    zip.FileSpec(QStringLiteral("x.txt"));
    EXPECT_TRUE(zip.deleteItemInZip());
    zip.countZipMembers();
    EXPECT_EQ(zip.zippedCount(), 0);
    EXPECT_TRUE(dir.exists("case.zip"));

    // Folder entries count: an archive left with its folders alone is not empty.
    zip.ZIPFile(make("folders.zip", {{"docs/", "", 0, "", true}, {"docs/2007/", "", 0, "", true}}));
    zip.countZipMembers();
    EXPECT_EQ(zip.zippedCount(), 2);
    // A missing archive counts as 0 entries without a box, and the lookup further down is silent
    // too. Only the deletion reports it, which makes three boxes in total.
    zip.ZIPFile(dir.path("missing.zip"));
    zip.countZipMembers();
    EXPECT_EQ(zip.zippedCount(), 0);
    answer(QStringLiteral("Missing or empty zip file"));
    EXPECT_FALSE(zip.deleteItemInZip());
    member = QStringLiteral("x.txt");
    file = dir.path("missing.zip");
    EXPECT_FALSE(zip.doesZippedContentExists(member, file));
    EXPECT_EQ(boxes(), 3);
}

// The outside tools that read what the helper writes.
class ZipWriteFixture : public ZipWorkFixture {
protected:
    // Gives the tool's exit code, or -1 when it did not start, crashed or took longer than a
    // minute. The output is filled only when the tool has finished, and holds standard output
    // alone.
    static int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
        QProcess p;
        // No terminal and no input: a tool that would ask for a passphrase fails at once.
        p.setStandardInputFile(QProcess::nullDevice());
        // A new session has no controlling terminal, so the tool cannot open one to ask for a
        // passphrase behind the redirected input.
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(program, args);
        if (!p.waitForFinished(60000)) return -1;
        if (out) *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Lets a test skip itself when a tool is not installed, instead of failing for a reason that
    // has nothing to do with the archive.
    static bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }
};

TEST_F(ZipWriteFixture, ArchivingThreeNamesThenFlush) {
    if (!have("unzip") || !have("bsdtar")) GTEST_SKIP() << "unzip and bsdtar are installed by scripts/deps.sh";
    const QString a = dir.file("src/a.txt", "alpha"), b = dir.file("src/sub/b.txt", "beta"), c = dir.file("src/c.txt", "gamma");
    ::chmod(PathText::encode(c).constData(), 0640);
    zip.ZIPFile(dir.path("plain.zip"));
    for (const QString& f : {a, b, c}) ASSERT_TRUE(zip.Perform_Zip(f, 0));
    // In mode 1 the name is not used: the listing below shows just the three files added before.
    ASSERT_TRUE(zip.Perform_Zip(QStringLiteral("ignored"), 1));
    QByteArray listing;
    ASSERT_EQ(run("unzip", {"-Z1", dir.path("plain.zip")}, &listing), 0);
    // Members are stored under their full path without the leading slash, which is what mid(1)
    // cuts off.
    const QByteArray prefix = dir.root().mid(1) + "/src/";
    EXPECT_EQ(listing, prefix + "a.txt\n" + prefix + "sub/b.txt\n" + prefix + "c.txt\n");
    EXPECT_EQ(run("unzip", {"-tq", dir.path("plain.zip")}), 0);
    ZipEngine reader;
    ASSERT_EQ(reader.open(dir.path("plain.zip")), 0);
    EXPECT_EQ(reader.members()[2].attributes & 0x1, 0u);
    QByteArray modes;
    ASSERT_EQ(run("unzip", {"-Zl", dir.path("plain.zip")}, &modes), 0);
    EXPECT_TRUE(modes.contains("-rw-r-----")) << modes.constData();

    // With a password every member is AES-256: bsdtar opens it with the passphrase only.
    zip.noFolders(true);
    zip.Password(QStringLiteral("Sesame-42"));
    zip.ZIPFile(dir.path("locked.zip"));
    ASSERT_TRUE(zip.Perform_Zip(a, 0));
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));
    QByteArray content;
    EXPECT_EQ(run("bsdtar", {"-xOf", dir.path("locked.zip"), "--passphrase", "Sesame-42", "a.txt"}, &content), 0);
    EXPECT_EQ(content, "alpha");
    // The counterpart to the successful read: without the passphrase the tool must fail, or the
    // first result would not prove encryption.
    EXPECT_NE(run("bsdtar", {"-xOf", dir.path("locked.zip"), "a.txt"}, &content), 0);
    EXPECT_FALSE(dir.read("locked.zip").contains("alpha"));
    EXPECT_EQ(boxes(), 0);
}

// Every member of the helper's archives keeps its file's time as Info-ZIP's zip keeps it, in an
// extended timestamp beside the DOS date: `unzip` restores 1970, 1975, mid-2038 and 2106 to the
// second, and so does the engine. Before 1970 the field holds a negative time, which the engine
// takes and unzip (as for Info-ZIP's own archives) turns into the DOS date, 1 January 1980; a
// time no field holds (2200) keeps the DOS date's last day, 31 December 2107, never a made-up one
// (unzip's own reading of a DOS date after 2100 is a day late: not compared).
TEST_F(ZipWriteFixture, MembersKeepTheirTimesForUnzipAndTheEngine) {
    if (!have("unzip")) GTEST_SKIP() << "unzip is installed by scripts/deps.sh";
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
    };
    const auto iso = [](qint64 t) { return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate).toStdString(); };
    struct Dated {
        const char* name;
        qint64 time;
        qint64 byUnzip;   // the time unzip gives the file; -1 not compared
        qint64 byEngine;  // the time the engine lists and gives
    };
    // The two ends of the DOS date's range. It counts in steps of two seconds, so the last moment
    // it can hold ends in 58, not 59.
    const qint64 y1980 = utc(1980, 1, 1, 0, 0, 0), y2107 = utc(2107, 12, 31, 23, 59, 58);
    // The times end in odd seconds, which a DOS date cannot hold. A match to the second therefore
    // proves that the extended timestamp was written and read.
    const Dated dated[] = {
        {"d1969.txt", utc(1969, 12, 31, 12, 0, 1), y1980, utc(1969, 12, 31, 12, 0, 1)},
        {"d1970.txt", utc(1970, 1, 2, 1, 0, 1), utc(1970, 1, 2, 1, 0, 1), utc(1970, 1, 2, 1, 0, 1)},
        {"d1975.txt", utc(1975, 6, 7, 8, 9, 11), utc(1975, 6, 7, 8, 9, 11), utc(1975, 6, 7, 8, 9, 11)},
        {"d2024.txt", utc(2024, 2, 29, 23, 59, 59), utc(2024, 2, 29, 23, 59, 59), utc(2024, 2, 29, 23, 59, 59)},
        {"d2038.txt", utc(2038, 6, 1, 12, 0, 1), utc(2038, 6, 1, 12, 0, 1), utc(2038, 6, 1, 12, 0, 1)},
        {"d2106.txt", utc(2106, 1, 1, 0, 0, 1), utc(2106, 1, 1, 0, 0, 1), utc(2106, 1, 1, 0, 0, 1)},
        {"d2200.txt", utc(2200, 3, 4, 5, 6, 7), -1, y2107},
    };
    zip.noFolders(true);
    zip.ZIPFile(dir.path("dated.zip"));
    for (const Dated& d : dated) {
        const QString f = dir.file(QByteArray("src/") + d.name, d.name);
        // The second element is the modification time, the one an archive keeps. Setting both
        // avoids a special value for the access time.
        const struct timespec times[2] = {{static_cast<time_t>(d.time), 0}, {static_cast<time_t>(d.time), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, PathText::encode(f).constData(), times, 0), 0);
        ASSERT_TRUE(zip.Perform_Zip(f, 0));
    }
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));
    ASSERT_EQ(run("unzip", {"-q", "-d", dir.folder("out"), dir.path("dated.zip")}), 0);
    ZipEngine reader;
    ASSERT_EQ(reader.open(dir.path("dated.zip")), 0);
    for (const Dated& d : dated) {
        SCOPED_TRACE(d.name);
        if (d.byUnzip >= 0)
            EXPECT_EQ(iso(QFileInfo(dir.path(QByteArray("out/") + d.name)).lastModified().toSecsSinceEpoch()), iso(d.byUnzip));
        const qint64 index = reader.indexOf(QString::fromLatin1(d.name));
        // A name that is not found gives a negative index, which the cast below would turn into a
        // huge position.
        ASSERT_GE(index, 0);
        EXPECT_EQ(iso(reader.members()[size_t(index)].modified), iso(d.byEngine));
    }
    EXPECT_EQ(boxes(), 0);
}

TEST_F(ZipWriteFixture, FailedRunsLeaveArchiveAndSourcesAlone) {
    // Both files are called a.txt. Without folders their member names collide, which is the second
    // case below.
    const QString a = dir.file("a.txt", "alpha"), b = dir.file("sub/a.txt", "other a");
    zip.ZIPFile(dir.path("keep.zip"));
    ASSERT_TRUE(zip.Perform_Zip(a, 0));
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));
    const QByteArray before = dir.read("keep.zip");

    struct Case {
        const char* what;
        QStringList files;
        bool noFolders;
        const char* box;
        // Called during writing; an errno it returns makes the write fail with that reason. ENOSPC
        // is reported as a full disk and ECANCELED as a cancelled run. An empty function lets the
        // writes through.
        std::function<int(const QByteArray&)> hook;
    };
    const Case cases[] = {
        {"empty list", {}, false, "Nothing to do!", {}},
        {"one name twice", {b, a}, true, "Invalid control parameters", {}},
        {"write failure", {b}, false, "Output file write failure", [](const QByteArray&) { return ENOSPC; }},
        {"cancel", {b}, false, "Application cancelled operation", [](const QByteArray&) { return ECANCELED; }},
        {"missing source", {dir.path("gone.txt")}, false, "File not found or no read permission", {}},
    };
    for (const Case& c : cases) {
        DialogService::instance().clearHistory();
        answer(QString::fromLatin1(c.box));
        ZipEngine::writeHook(c.hook);
        // Deletion after archiving is switched on for the runs that fail, so the checks on the
        // sources prove that a failed run deletes none of them.
        zip.deleteAfter(true);
        zip.noFolders(c.noFolders);
        // A failed run may leave its names pending. Clearing the list first keeps one case from
        // adding to the next.
        zip.clearZipWorkString();
        for (const QString& f : c.files) zip.Perform_Zip(f, 0);
        EXPECT_FALSE(zip.Perform_Zip(QString(), 1)) << c.what;
        EXPECT_EQ(boxes(), 1) << c.what;
        EXPECT_EQ(dir.read("keep.zip"), before) << c.what;
        EXPECT_EQ(dir.read("a.txt"), "alpha") << c.what;
        EXPECT_EQ(dir.read("sub/a.txt"), "other a") << c.what;
        // The filter also lets through hidden files whose names contain the archive's, so a
        // temporary file left beside it would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("keep.zip")), QStringList{"keep.zip"});
    }
    ZipEngine::writeHook({});

    // The archive in its own list is passed over; deleteAfter removes only this run's unchanged,
    // writable files.
    const QString ro = dir.file("ro.txt", "read only");
    ::chmod(PathText::encode(ro).constData(), 0444);
    zip.clearZipWorkString();
    zip.noFolders(false);
    // Of these three only sub/a.txt may be deleted: the archive is passed over and ro.txt is not
    // writable. a.txt was packed by an earlier run and is not in this list, so it stays as well.
    for (const QString& f : {dir.path("keep.zip"), b, ro}) zip.Perform_Zip(f, 0);
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));
    EXPECT_FALSE(dir.exists("sub/a.txt"));
    EXPECT_TRUE(dir.exists("ro.txt"));
    EXPECT_TRUE(dir.exists("a.txt"));
    ZipEngine reader;
    ASSERT_EQ(reader.open(dir.path("keep.zip")), 0);
    EXPECT_EQ(reader.members().size(), 3u);

    // Every call, an added name as a run, forgets the members an earlier listing gave.
    zip.deleteAfter(false);
    // The first round adds a name (mode 0) and the second runs the list (mode 1). Each begins with
    // a fresh listing of three members, last index 2, so the -1 afterwards comes from that one
    // call.
    for (const QString& name : {a, QString()}) {
        ASSERT_TRUE(zip.investigateZipFile());
        ASSERT_EQ(zip.uboundFoundFiles(), 2);
        zip.Perform_Zip(name, name.isEmpty() ? 1 : 0);
        EXPECT_EQ(zip.uboundFoundFiles(), -1) << name.toStdString();
    }
}

TEST_F(ZipWorkFixture, TextSearchTable) {
    // Proximity measures each place of term 1 against the first place of term 2 alone.
    QByteArray farFirst(300, '.'), nearFirst(400, '.'), wide;
    // Buffer offsets start at 0 and the places in the search at 1, so offset 99 is place 100.
    farFirst.replace(99, 4, "ONE!");   // term 1 at 100
    farFirst.replace(9, 3, "two");     // term 2 at 10 ...
    farFirst.replace(104, 3, "two");   // ... and at 105
    nearFirst.replace(99, 3, "one");   // term 1 at 100
    nearFirst.replace(94, 3, "two");   // term 2 at 95 ...
    nearFirst.replace(299, 3, "two");  // ... and at 300
    // A zero byte after every letter is how UTF-16 little-endian stores plain Latin text. The
    // search for "Unicode TEXT" must find it in spite of the zeros and the different case.
    for (char ch : QByteArray("unicode text")) wide.append(ch).append('\0');
    const QString words = make("t.zip", {{"far.txt", farFirst}, {"wide.txt", wide}, {"abc.txt", "alpha gamma"}});
    const QString near = make("near.zip", {{"near.txt", nearFirst}});
    struct Case {
        QString zipFile;
        QStringList fp;
        bool found;
    };
    // "O" needs one term and ignores blank ones; "A" needs two of its three. "P" takes a distance,
    // limit included: in near.txt the places 100 and 95 are 5 apart, so 5 matches and 4 does not.
    // In far.txt the distance is 100 - 10 = 90. A "]" after the number is tolerated, and an empty
    // mode finds nothing.
    const Case cases[] = {
        {words, {"O", "", "", "", "", ""}, false},
        {words, {"O", "", "", "", "", "GAMMA"}, true},
        {words, {"A", "alpha", "", ""}, false},
        {words, {"A", "alpha", "gamma", "delta"}, true},  // terms 1 and 2, term 3 absent
        {words, {"A", "alpha", "beta", "gamma"}, true},
        {words, {"A", "beta", "alpha", "gamma"}, true},
        {words, {"A", "alpha", "beta", "delta"}, false},
        {words, {"A", "beta", "delta", "gamma"}, false},  // term 3 alone
        {words, {"P", "one", "two", "10"}, false},         // 105 is near 100, but 10 is the first
        {words, {"P", "one", "two", "90]"}, true},
        {near, {"P", "one", "two", "10]"}, true},
        {near, {"P", "one", "two", "5"}, true},
        {near, {"P", "one", "two", "4"}, false},
        {near, {"P", "two", "one", "5"}, true},  // term 1 before the first place of term 2
        {words, {"O", "Unicode TEXT"}, true},
        {words, {"", "alpha"}, false},
    };
    for (const Case& c : cases) {
        zip.ZIPFile(c.zipFile);
        zip.FP(c.fp);
        EXPECT_EQ(zip.textSearchZipFiles(), c.found) << c.fp.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(boxes(), 0);
}

TEST_F(ZipWorkFixture, DigestsAreThoseOfTheExactBytes) {
    // The blanks and the line end belong to the content. If the helper trimmed them, the digest
    // would no longer equal that of the same bytes on disk.
    const QByteArray blanks("content   \n  ");
    const QString archive = make("d.zip", {{"docs/2007/plan.txt", blanks}, {"trimmed.txt", "content"}});
    const QString onDisk = dir.file("plan.txt", blanks);
    QString member = QStringLiteral("docs/2007/plan.txt"), file = archive;
    // The last argument is the member's size in bytes. The name is given with "/" and comes back
    // with backslashes, as checked below.
    const QString digest = zip.unZipToMD5(member, file, static_cast<qint32>(blanks.size()));
    EXPECT_EQ(digest, stamFileMD5(onDisk));
    EXPECT_EQ(digest.size(), 32);
    EXPECT_EQ(member, QStringLiteral("docs\\2007\\plan.txt"));
    member = QStringLiteral("trimmed.txt");
    EXPECT_EQ(zip.unZipToMD5(member, file, 7), stamTextMD5(QByteArray("content")));
    answer(QStringLiteral("Specific Zipped Content: absent"));
    member = QStringLiteral("absent");
    EXPECT_EQ(zip.unZipToMD5(member, file, 0), QString());
    EXPECT_EQ(boxes(), 1);
}

TEST_F(ZipWorkFixture, AHugeMemberIsSearchedAndDigestedInBoundedMemory) {
    // 300 MB of zeros, deflated to a few hundred kilobytes, with a word at its very end.
    const qint64 size = 300LL * 1024 * 1024;
    {
        int err = 0;
        zip_t* z = zip_open(dir.bytesPath("big.zip").constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        struct Zeros {
            qint64 left;
            zip_error_t error;
        };
        // Lives on the heap because libzip reads the source only in zip_close, after this block's
        // locals could have been left behind. The FREE command deletes it, so the test must not.
        auto* state = new Zeros{size, {}};
        zip_source_t* src = zip_source_function(
            z,
            [](void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
                auto* s = static_cast<Zeros*>(ud);
                switch (cmd) {
                case ZIP_SOURCE_OPEN: return 0;
                case ZIP_SOURCE_READ: {
                    // Hands out at most what was asked for and counts down what is left. When
                    // nothing is left it returns 0, which libzip takes as the end of the data.
                    const zip_int64_t n = std::min<zip_int64_t>(static_cast<zip_int64_t>(len), s->left);
                    std::memset(data, 0, static_cast<size_t>(n));
                    // The chunk is the last one exactly when it takes all that is left, so this
                    // test must come before the subtraction. The word then fills the member's
                    // final four bytes.
                    if (n > 0 && n == s->left && n >= 4) std::memcpy(static_cast<char*>(data) + n - 4, "END!", 4);
                    s->left -= n;
                    return n;
                }
                case ZIP_SOURCE_CLOSE: return 0;
                case ZIP_SOURCE_STAT: {
                    auto* st = static_cast<zip_stat_t*>(data);
                    // Leaves the size unset, so libzip learns the length only by reading to the
                    // end.
                    zip_stat_init(st);
                    return sizeof(zip_stat_t);
                }
                case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, len);
                case ZIP_SOURCE_FREE: delete s; return 0;
                case ZIP_SOURCE_SUPPORTS:
                    // The bitmap tells libzip which commands the function handles. The list has a
                    // variable length and must end with -1.
                    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
                default: return -1;
                }
            },
            state);
        ASSERT_GE(zip_file_add(z, "zeros.bin", src, 0), 0);
        zip_set_file_compression(z, 0, ZIP_CM_DEFLATE, 1);
        // The adding above only registers the source. Reading and compressing the 300 MB happen
        // here.
        ASSERT_EQ(zip_close(z), 0);
    }
    // The figure is the highest memory use the process has reached so far. It is taken after the
    // archive is built, so the building is part of the starting value and not of the growth.
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    zip.ZIPFile(dir.path("big.zip"));
    // The word stands at the very end in capitals, so finding it requires reading the whole member
    // and ignoring case.
    zip.FP({QStringLiteral("O"), QStringLiteral("end!")});
    EXPECT_TRUE(zip.textSearchZipFiles());
    QString member = QStringLiteral("zeros.bin"), file = dir.path("big.zip");
    const QString digest = zip.unZipToMD5(member, file, static_cast<qint32>(size));
    EXPECT_EQ(digest.size(), 32);
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps up to 256 MB of freed blocks in quarantine: still below the member.
    const long bound = 280 * 1024;
#else
    // On Linux the figure is in kilobytes, so this is 64 MB. Holding the 300 MB member in memory
    // as a whole would go far beyond it.
    const long bound = 64 * 1024;
#endif
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, bound) << "kilobytes grown";
}

// Callbacks that start another action of the same helper while one runs.
class ReenteringCallbacks : public ZipCallbacks {
public:
    explicit ReenteringCallbacks(cZipWork& zip) : m_zip(zip) {}
    bool zipCancelPoll(ZipEngine&) override { return cancel; }
    bool zipProgress(ZipEngine&, int) override {
        // Lets only the first callback start another action. The mark is set before the nested
        // call, so a callback raised by that call could not start one more.
        if (!m_entered) {
            m_entered = true;
            nested = m_zip.deleteItemInZip() ? 1 : 0;
        }
        return false;
    }
    bool unzipCancelPoll(ZipEngine&) override { return false; }
    bool unzipItemProgress(ZipEngine&, const QString&, int) override {
        if (!m_entered) {
            m_entered = true;
            nestedName = m_zip.unzipFileSpec();
        }
        return false;
    }
    void zipMessage(ZipEngine&, int, QString&, QString&, int&) override {}
    void unzipMessage(ZipEngine&, int, QString&, QString&, int&) override {}
    void unzipMemoryOutput(ZipEngine&, int, const QString&, int, int&) override {}
    void reset() { m_entered = false; }
    // The start values differ from both possible results, so a callback that did not run is not
    // mistaken for a refusal: -1 against 0 here, and "untouched" against an empty name below.
    int nested = -1;
    QString nestedName = QStringLiteral("untouched");
    bool cancel = false;

private:
    cZipWork& m_zip;
    bool m_entered = false;
};

TEST_F(ZipWorkFixture, AnActionStartedFromACallbackIsBusy) {
    ReenteringCallbacks callbacks(zip);
    cZipWork::installCallbacks(&callbacks);
    zip.fileToUnzip(make("r.zip", {{"a.txt", "alpha"}}));
    zip.strZipWorkArea(QString());
    zip.FileSpec(QStringLiteral("a.txt"));
    // This box belongs to the nested call, which is refused while the outer extraction still
    // finishes with its file.
    answer(QStringLiteral("Busy, can't enter now"));
    EXPECT_FALSE(zip.unzipFileSpec().isEmpty());  // the outer extraction goes on
    EXPECT_EQ(callbacks.nestedName, QString());
    // Allows one more nested call, this time from the progress callback of the archiving run.
    callbacks.reset();
    zip.ZIPFile(dir.path("w.zip"));
    zip.FileSpec(QStringLiteral("a.txt"));
    zip.Perform_Zip(dir.file("big.txt", QByteArray(4 << 20, 'b')), 0);
    answer(QStringLiteral("Busy, can't enter now"));
    EXPECT_TRUE(zip.Perform_Zip(QString(), 1));
    // 0 means that the nested deletion ran and was refused, while the outer run reported success.
    EXPECT_EQ(callbacks.nested, 0);
    EXPECT_EQ(boxes(), 2);

    // The cancel flag ends a run: the archive stays as it was, the sources too.
    const QByteArray before = dir.read("w.zip");
    callbacks.cancel = true;
    // Deletion of the sources is on, so more.txt surviving shows that a cancelled run does not
    // reach that step.
    zip.deleteAfter(true);
    zip.Perform_Zip(dir.file("more.txt", QByteArray(1 << 20, 'm')), 0);
    answer(QStringLiteral("Application cancelled operation"));
    EXPECT_FALSE(zip.Perform_Zip(QString(), 1));
    EXPECT_EQ(dir.read("w.zip"), before);
    EXPECT_TRUE(dir.exists("more.txt"));
    EXPECT_EQ(boxes(), 3);
    // The callbacks are a local object, so they must be taken out before it goes out of scope; the
    // installation is not tied to one helper.
    cZipWork::installCallbacks(nullptr);
}

// Damaged and unusual archives: a table code and its box, the archive as it was, no crash.
TEST_F(ZipWorkFixture, BadInputGivesACodeAndItsBox) {
    const QString good = make("good.zip", {{"a.txt", QByteArray(5000, 'a')}, {"b.txt", "bee"}});
    const QByteArray bytes = dir.read("good.zip");
    // The end record is the last 22 bytes. Cutting off 30 removes it and the tail of the
    // directory.
    dir.file("truncated.zip", bytes.left(bytes.size() - 30));
    // An end record whose directory is not there: the first entry's signature broken.
    QByteArray directory = bytes;
    directory[directory.indexOf(QByteArray("PK\x01\x02", 4)) + 3] = 0x7F;
    dir.file("directory.zip", directory);
    QByteArray crc = bytes;
    // The header has 30 fixed bytes and the name has 5, so the data starts at 35. A single bit
    // flipped inside it leaves the directory readable, and the listing still works.
    const qsizetype data = 30 + 5;  // a.txt's data after its local header (no extra field)
    crc[data + 3] = static_cast<char>(crc[data + 3] ^ 0x01);
    dir.file("crc.zip", crc);
    dir.file("setup.exe", ArchiveMaker::selfExtracting(bytes, "MZ" + QByteArray(3000, '\x90')));
    make("locked.zip", {{"s.txt", "secret", 0100644, "right"}});
    // A name that is no UTF-8 and has no UTF-8 flag reads as code page 437.
    QByteArray cp437 = dir.read("good.zip");
    // The replacement changes the name in the local header and in the directory alike. Both names
    // are 5 bytes long, so no offset in the archive moves. In code page 437 the byte 0x82 is é.
    cp437.replace("b.txt", "\x82.txt");
    dir.file("cp437.zip", cp437);

    struct Case {
        const char* archive;
        const char* member;
        const char* box;  // "" for none
    };
    const Case cases[] = {
        // A damaged zip is told as damaged, not as one without members.
        {"truncated.zip", "a.txt", "Error: Unexpected end of zip file\r\n\r\nThis file will be skipped"},
        {"directory.zip", "a.txt", "Error: Zip file structure invalid\r\n\r\nThis file will be skipped"},
        {"crc.zip", "a.txt", "Specific Zipped Content: a.txt"},
        {"setup.exe", "b.txt", ""},
        {"locked.zip", "s.txt", "File skipped, encrypted"},
        {"cp437.zip", "\xc3\xa9.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        DialogService::instance().clearHistory();
        const QByteArray before = dir.read(c.archive);
        zip.ZIPFile(dir.path(c.archive));
        // In these two the directory cannot be read, so the listing itself must fail. The other
        // archives can be listed, and their faults show only when the member is extracted.
        if (QByteArray(c.archive).startsWith("truncated") || QByteArray(c.archive).startsWith("directory")) {
            answer(QString::fromLatin1(c.box));
            EXPECT_FALSE(zip.investigateZipFile());
        } else {
            ASSERT_TRUE(zip.investigateZipFile());
            zip.FileSpec(QString::fromUtf8(c.member));
            QString target = dir.folder(QByteArray("out-") + c.archive);
            if (*c.box) answer(QString::fromLatin1(c.box));
            const QString out = zip.unzipFile(target);
            // An empty result and a box go together: no failure is silent, and no success brings a
            // message.
            EXPECT_EQ(out.isEmpty(), *c.box != 0);
        }
        EXPECT_EQ(boxes(), *c.box ? 1 : 0);
        EXPECT_EQ(dir.read(c.archive), before);
    }
    EXPECT_EQ(dir.read("out-setup.exe/b.txt"), "bee");
    EXPECT_EQ(dir.read(QByteArray("out-cp437.zip/\xc3\xa9.txt")), "bee");
    EXPECT_FALSE(dir.exists("out-crc.zip/a.txt"));
    // Hidden entries are included, so a partly written temporary file would be noticed too.
    EXPECT_EQ(QDir(dir.path("out-crc.zip")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ZipWorkFixture, AHundredThousandEntries) {
    const QByteArray path = dir.bytesPath("many.zip");
    int err = 0;
    zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // 100000 entries are more than the 65535 a plain end record can count, so the archive needs
    // the Zip64 form. The division by 1000 spreads them over the folders d0 to d99.
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = "d" + QByteArray::number(i / 1000) + "/f" + QByteArray::number(i);
        zip_int64_t at = zip_file_add(z, name.constData(), zip_source_buffer(z, nullptr, 0, 0), 0);
        ASSERT_GE(at, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
    zip.ZIPFile(PathText::decode(path));
    ASSERT_TRUE(zip.investigateZipFile());
    // This is the last index, one less than the number of members. The 100000 counted below would
    // not fit in 16 bits either.
    EXPECT_EQ(zip.uboundFoundFiles(), 99999);
    EXPECT_EQ(zip.members()[99999].folder, QStringLiteral("d99"));
    zip.countZipMembers();
    EXPECT_EQ(zip.zippedCount(), 100000);
    zip.fileToUnzip(PathText::decode(path));
    zip.FileSpec(QStringLiteral("d99/f99999"));
    EXPECT_TRUE(zip.unzipFileAttributes(QStringLiteral("QUIET")));
    EXPECT_EQ(boxes(), 0);
}
