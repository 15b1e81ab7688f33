#include "PendingFixture.h"
#include "core/AppState.h"
#include "platform/DialogService.h"
#include "platform/DeepPath.h"
#include "platform/PathText.h"
#include "platform/ZipCallbacks.h"
#include "platform/ZipEngine.h"
#include "support/DeepTree.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QDirIterator>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <utility>

namespace PendingActionsTestParts {
QStringList boxTexts() {
    QStringList texts;
    for (const QString& line : DialogService::instance().history()) texts << line.section(QLatin1Char('\t'), 3, 3);
    return texts;
}

// Marks the files and fills the grid.
void markAll(PendingFixture& f, TableGrid& grid, const QStringList& files) {
    f.list.loadSavedZappedFiles();
    for (const QString& file : files) ASSERT_TRUE(f.list.zapFile(file, QStringLiteral("test"), QString())) << file.toStdString();
    f.fill(grid);
}

// Clears an injection hook whatever way the test ends.
struct HookReset {
    ~HookReset() {
        PinnedFile::failureHook(nullptr);
        Trash::refusalHook(nullptr);
    }
};
}
using namespace PendingActionsTestParts;

TEST(PendingActions, EmptyGridAnswersWithoutSaving) {
    PendingFixture f;
    TableGrid grid;
    f.list.loadSavedZappedFiles();
    f.writeList("untouched");
    TestEnv::answer(QStringLiteral("No files to Delete"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("No files to Process!"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("No files to Process!"), QStringLiteral("OK"));
    f.list.processDelete(grid);
    f.list.processMoveArchive(QStringLiteral("MOVE"), grid);
    f.list.processMoveArchive(QStringLiteral("ARCHIVE"), grid);
    EXPECT_EQ(f.listBytes(), QByteArray("untouched"));
}

// Delete counts every file it removes, asks once per error code and keeps the files that failed.
TEST(PendingActions, DeleteCountsAndAsksOncePerErrorCode) {
    PendingFixture f;
    HookReset reset;
    TableGrid grid;
    AppState::deletedStuff = QStringLiteral("0,0");
    const QStringList files{f.dir.file("ok.txt", "12345"), f.dir.file("busy1"), f.dir.file("busy2"), f.dir.file("busy3"), f.dir.file("denied")};
    markAll(f, grid, files);
    grid.selectAll();
    PinnedFile::failureHook([](const QByteArray& path) {
        if (path.endsWith("denied")) return EACCES;
        return path.contains("busy") ? EBUSY : 0;
    });
    TestEnv::answer(QStringLiteral("busy1 Cannot be Deleted"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("denied Cannot be Deleted"), QStringLiteral("No"));
    f.list.processDelete(grid);
    EXPECT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts().first().endsWith(QStringLiteral("Bypass messages on additional files with this problem?")));
    EXPECT_FALSE(QFile::exists(files.at(0)));
    for (int i = 1; i < files.size(); ++i) EXPECT_TRUE(QFile::exists(files.at(i)));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("1,5"));
    EXPECT_EQ(f.list.zapCount(), 4);
    EXPECT_EQ(f.host.statuses.filter(QStringLiteral("Deleting ")), QStringList{QStringLiteral("Deleting 5 Files")});

    // The next run asks again.
    DialogService::instance().clearHistory();
    grid.selected = {1};
    TestEnv::answer(QStringLiteral("busy1 Cannot be Deleted"), QStringLiteral("No"));
    f.list.processDelete(grid);
    EXPECT_EQ(boxTexts().size(), 1);
}

// A link on the list's place is removed as a name, never followed: its target stays.
TEST(PendingActions, ReplacedOrVanishedFilesTouchNothingElse) {
    PendingFixture f;
    TableGrid grid;
    const QString victim = f.dir.file("victim.txt", "keep me");
    const QStringList files{f.dir.file("swapped.txt", "a"), f.dir.file("gone.txt", "b"), f.dir.file("plain.txt", "c")};
    markAll(f, grid, files);
    // After the fill: one name now holds another file (a link to the victim), one is gone.
    ASSERT_TRUE(QFile::remove(files.at(0)));
    f.dir.symLink(f.dir.bytesPath("victim.txt"), "swapped.txt");
    ASSERT_TRUE(QFile::remove(files.at(1)));
    grid.selectAll();
    TestEnv::answer(QStringLiteral("swapped.txt Cannot be Deleted"), QStringLiteral("OK"));
    f.list.processDelete(grid);
    EXPECT_EQ(f.dir.read("victim.txt"), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(files.at(0)).isSymLink());
    EXPECT_FALSE(QFile::exists(files.at(2)));
    EXPECT_EQ(boxTexts(), QStringList{files.at(0) + QStringLiteral(" Cannot be Deleted")});
    EXPECT_EQ(f.list.zapCount(), 0);

    // The same for erase: the link's target is never written.
    f.list.loadSavedZappedFiles();
    const QString other = f.dir.file("other.txt", "x");
    ASSERT_TRUE(f.list.zapFile(other, QStringLiteral("r"), QString()));
    f.fill(grid, {1});
    ASSERT_TRUE(QFile::remove(other));
    f.dir.symLink(f.dir.bytesPath("victim.txt"), "other.txt");
    TestEnv::answer(QStringLiteral("other.txt Cannot be Erased or Deleted"), QStringLiteral("OK"));
    f.list.processErase(grid);
    EXPECT_EQ(f.dir.read("victim.txt"), QByteArray("keep me"));
}

// A row is resolved through its "#" cell: with an entry hidden, the later rows still reach their own files.
TEST(PendingActions, RowsReachTheirEntryAcrossAGap) {
    PendingFixture f;
    TableGrid grid;
    const QStringList files{f.dir.file("1.txt"), f.dir.file("2.txt"), f.dir.file("3.txt")};
    f.list.loadSavedZappedFiles();
    for (const QString& file : files) ASSERT_TRUE(f.list.zapFile(file, QStringLiteral("r"), QString()));
    f.list.persistZappedFiles();
    // The second file vanishes once the fill has read the list, before its row is made.
    bool loaded = false;
    f.host.onStatus = [&](const QString& text) {
        if (text == QLatin1String("Loading Pending Deletes List")) loaded = true;
        if (loaded && text.isEmpty()) QFile::remove(files.at(1));
    };
    grid.Rows(1);
    f.list.loadGrid(grid);
    f.host.onStatus = nullptr;
    EXPECT_EQ(grid.numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    grid.selected = {2};
    f.list.processDelete(grid);
    EXPECT_TRUE(QFile::exists(files.at(0)));
    EXPECT_FALSE(QFile::exists(files.at(2)));

    // A row whose cells no longer match its entry is refused.
    TableGrid forged;
    f.fill(forged);
    forged.rows[1][2] = QStringLiteral("3.txt");
    forged.selected = {1};
    TestEnv::answer(QStringLiteral("3.txt Cannot be Deleted"), QStringLiteral("OK"));
    f.list.processDelete(forged);
    EXPECT_TRUE(QFile::exists(files.at(0)));
}

TEST(PendingActions, RecycleSendsToTheTrashAndReportsFailuresOnce) {
    PendingFixture f;
    HookReset reset;
    TableGrid grid;
    const QStringList files{f.dir.file("trash me.txt", "t"), f.dir.file("refused.txt", "r")};
    markAll(f, grid, files);
    grid.selectAll();
    Trash::refusalHook([](const QByteArray& path) { return path.endsWith("refused.txt") ? EXDEV : 0; });
    TestEnv::answer(QStringLiteral("One or more files could not be deleted."), QStringLiteral("OK"));
    f.list.processRecycle(grid);
    EXPECT_FALSE(QFile::exists(files.at(0)));
    EXPECT_TRUE(QFile::exists(files.at(1)));
    const QString trash = Trash::homeTrash();
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/trash me.txt")));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/trash me.txt.trashinfo")));
    // One box after the refresh, the same whatever failed: the list shows what stayed.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("One or more files could not be deleted.")});
    EXPECT_TRUE(f.host.statuses.contains(QStringLiteral("To Trash: ") + files.at(0)));
    EXPECT_EQ(f.list.zapCount(), 1);
    QDir(trash).removeRecursively();
}

TEST(PendingActions, EraseRefusesHardLinkedFiles) {
    PendingFixture f;
    TableGrid grid;
    const QString erased = f.dir.file("secret.txt", "secret");
    const QString linked = f.dir.file("shared.txt", "shared");
    f.dir.hardLink("shared.txt", "second-name.txt");
    markAll(f, grid, {erased, linked});
    grid.selectAll();
    TestEnv::answer(QStringLiteral("shared.txt Cannot be Erased or Deleted"), QStringLiteral("OK"));
    f.list.processErase(grid);
    EXPECT_FALSE(QFile::exists(erased));
    EXPECT_EQ(f.dir.read("shared.txt"), QByteArray("shared"));
    EXPECT_EQ(f.dir.read("second-name.txt"), QByteArray("shared"));
    EXPECT_EQ(f.host.statuses.filter(QStringLiteral("Preparing")), QStringList{QStringLiteral("Preparing to Erase and Delete 2.00 Files")});
}

TEST(PendingActions, MoveHandsFilesToTheWindowWithoutMembers) {
    PendingFixture f;
    TableGrid grid;
    const QString a = f.dir.file("a.txt", "a");
    const QString ro1 = f.dir.file("ro1.txt", "1");
    const QString ro2 = f.dir.file("ro2.txt", "2");
    QFile::setPermissions(ro1, QFile::ReadOwner);
    QFile::setPermissions(ro2, QFile::ReadOwner);
    const QString zip = f.zipFile("z.zip", {{"m.txt", "m"}});
    f.list.loadSavedZappedFiles();
    for (const QString& file : {a, ro1, ro2}) ASSERT_TRUE(f.list.zapFile(file, QStringLiteral("r"), QString()));
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\m.txt"), QStringLiteral("r"), QStringLiteral("Z")));
    f.fill(grid);
    grid.selectAll();
    TestEnv::answer(QStringLiteral("cannot be used to MOVE these files."), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Remove Archived Files Marked READ ONLY?"), QStringLiteral("Yes"));
    f.list.processMoveArchive(QStringLiteral("MOVE"), grid);
    EXPECT_EQ(f.host.windows, QStringList{QStringLiteral("Move Pending")});
    EXPECT_EQ(f.host.handed, (QStringList{a, ro1, ro2}));
    EXPECT_EQ(f.host.list.record(1).rowPointer, 1);
    // The mode bits, not isWritable(): a run as root may write whatever the bits say.
    EXPECT_TRUE(QFile::permissions(ro1).testFlag(QFileDevice::WriteOwner));
    EXPECT_TRUE(QFile::permissions(ro2).testFlag(QFileDevice::WriteOwner));
    EXPECT_EQ(boxTexts().size(), 2);
    EXPECT_EQ(f.list.zapCount(), 4);  // nothing moved: everything stays listed

    // Without a move window yet: "Not Programmed", and the list reads back unchanged.
    const QByteArray before = f.listBytes();
    f.host.hasMoveWindow = false;
    grid.selected = {1};
    TestEnv::answer(QStringLiteral("Not Programmed: Archive Pending"), QStringLiteral("OK"));
    f.list.processMoveArchive(QStringLiteral("ARCHIVE"), grid);
    EXPECT_EQ(f.listBytes(), before);
    EXPECT_EQ(f.list.zapCount(), 4);
}

// Members leave their archive one at a time; the archive goes only with its last member, and an
// archive replaced since the fill is left whole.
TEST(PendingActions, MembersAreDeletedInsideTheirArchive) {
    PendingFixture f;
    TableGrid grid;
    const QString zip = f.zipFile("z.zip", {{"keep.txt", "k"}, {"go.txt", "gg"}, {"go2.txt", "g2"}});
    const QString single = f.zipFile("one.zip", {{"only.txt", "o"}});
    const QString swapped = f.zipFile("swap.zip", {{"s.txt", "s"}});
    f.list.loadSavedZappedFiles();
    AppState::deletedStuff = QStringLiteral("0,0");
    for (const QString& m : {zip + QStringLiteral("\\go.txt"), zip + QStringLiteral("\\go2.txt"), single + QStringLiteral("\\only.txt"), swapped + QStringLiteral("\\s.txt")})
        ASSERT_TRUE(f.list.zapFile(m, QStringLiteral("r"), QStringLiteral("ZIPPED")));
    f.fill(grid);
    grid.selectAll();
    ASSERT_EQ(grid.Rows(), 5);
    const QByteArray swappedBytes = f.dir.read("swap.zip");
    ASSERT_TRUE(QFile::remove(swapped));
    f.zipFile("swap.zip", {{"s.txt", "s"}});  // a new archive of the same name
    const QByteArray replacement = f.dir.read("swap.zip");
    TestEnv::answer(QStringLiteral("swap.zip\\s.txt Cannot be Deleted"), QStringLiteral("OK"));
    f.list.processDelete(grid);
    EXPECT_EQ(PendingFixture::membersOf(zip), QStringList{QStringLiteral("keep.txt")});
    EXPECT_FALSE(QFile::exists(single));
    EXPECT_EQ(f.dir.read("swap.zip"), replacement);
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("3,5"));
    Q_UNUSED(swappedBytes);
    // No temporary archive is left beside them.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("swap.zip"), QStringLiteral("z.zip")}));
}

// A member delete while the shared zip reader is busy (an extraction that yields, here to the
// delete itself): the count of what the archive has left cannot be had, and a count that failed
// reads 0 as an empty archive does. The archive still holds a member, so it stays.
TEST(PendingActions, AnArchiveWhoseCountFailsIsKeptAfterAMemberDelete) {
    PendingFixture f;
    TableGrid grid;
    const QString zip = f.zipFile("z.zip", {{"keep.txt", "keep"}, {"go.txt", "gg"}});
    const QString other = f.zipFile("other.zip", {{"x.txt", "x"}});
    f.list.loadSavedZappedFiles();
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\go.txt"), QStringLiteral("r"), QStringLiteral("ZIPPED")));
    f.fill(grid);
    grid.selectAll();
    struct DuringExtraction : ZipCallbacks {
        std::function<void()> act;
        bool zipCancelPoll(ZipEngine&) override { return false; }
        bool zipProgress(ZipEngine&, int) override { return false; }
        bool unzipCancelPoll(ZipEngine&) override { return false; }
        bool unzipItemProgress(ZipEngine&, const QString&, int) override { return false; }
        void zipMessage(ZipEngine&, int, QString&, QString&, int&) override {}
        void unzipMessage(ZipEngine&, int, QString&, QString&, int&) override {}
        void unzipMemoryOutput(ZipEngine&, int, const QString&, int, int&) override {
            if (act) std::exchange(act, nullptr)();
        }
    } during;
    during.act = [&] { f.list.processDelete(grid); };
    ZipEngine& reader = f.zipWork.unzipEngine();
    ASSERT_EQ(reader.open(other), 0);
    reader.callbacks(&during);
    reader.extractToMemory(QStringLiteral("x.txt"));
    EXPECT_FALSE(during.act);  // the delete ran
    ASSERT_TRUE(QFile::exists(zip));
    EXPECT_EQ(PendingFixture::membersOf(zip), QStringList{QStringLiteral("keep.txt")});
}

TEST(PendingActions, RecycleOfAMemberAsksAndCancelKeepsIt) {
    PendingFixture f;
    TableGrid grid;
    const QString zip = f.zipFile("z.zip", {{"a.txt", "a"}, {"b.txt", "b"}});
    f.list.loadSavedZappedFiles();
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\a.txt"), QStringLiteral("r"), QStringLiteral("ZIPPED")));
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\b.txt"), QStringLiteral("r"), QStringLiteral("ZIPPED")));
    f.fill(grid);
    grid.selectAll();
    TestEnv::answer(QStringLiteral("z.zip\\a.txt is contained within a zip file."), QStringLiteral("Cancel"));
    TestEnv::answer(QStringLiteral("z.zip\\b.txt is contained within a zip file."), QStringLiteral("OK"));
    f.list.processRecycle(grid);
    EXPECT_EQ(PendingFixture::membersOf(zip), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(f.list.zapCount(), 1);
}

// The two remove commands' work: entries leave the list, files stay, the order holds.
TEST(PendingActions, RemovingEntriesTouchesNoFile) {
    PendingFixture f;
    TableGrid grid;
    const QStringList files{f.dir.file("a"), f.dir.file("b"), f.dir.file("c")};
    markAll(f, grid, files);
    f.list.removeFromZapped(2);
    f.list.removePurgedItemsFromZapped();
    f.fill(grid);
    for (const QString& file : files) EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("a"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("c"));
}

// Files below a path longer than one lookup takes are deleted and erased like any other.
TEST(PendingActions, FilesBelowPathMaxAreDeletedAndErased) {
    PendingFixture f;
    TableGrid grid;
    const DeepTree tree(f.dir.root());
    const QByteArray deep = tree.chain("", QByteArray(39, 'd'), 110);
    ASSERT_FALSE(deep.isEmpty());
    ASSERT_TRUE(tree.file(deep + "deleted.txt", "12345"));
    ASSERT_TRUE(tree.file(deep + "erased.txt", "secret"));
    const QByteArray top = f.dir.root() + '/' + deep;
    ASSERT_GE(top.size(), PATH_MAX);
    struct stat st {};
    for (const char* action : {"deleted.txt", "erased.txt"}) {
        SCOPED_TRACE(action);
        const QByteArray path = top + action;
        markAll(f, grid, {PathText::decode(path)});
        grid.selectAll();
        if (qstrcmp(action, "deleted.txt") == 0) f.list.processDelete(grid);
        else f.list.processErase(grid);
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('\n')).toStdString();
        errno = 0;
        EXPECT_EQ(DeepPath::lstat(path, &st), -1);
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(f.list.zapCount(), 0);
    }
}
