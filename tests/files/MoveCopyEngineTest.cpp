// The move, copy and archive engine against a recording dialog: target names, collision
// choices, stop and cancel, faults injected through the file layer, and the archive run read
// back with libzip.
#include "core/AppState.h"
#include "files/MoveCopyDialog.h"
#include "files/cFileMoveCopyArchive.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include "platform/SourceOpener.h"
#include "support/OpenDescriptors.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>
#include <cerrno>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace MoveCopyEngineTestDetail {
// Records what the engine writes and answers its collision prompts from a queue.
class RecordingMoveCopyDialog : public MoveCopyDialog {
public:
    // Not owned. It must be set again whenever the fixture makes a new engine; while it is null,
    // pump answers no prompt.
    cFileMoveCopyArchive* engine = nullptr;
    // One answer is used up per prompt, from the front. A prompt that finds the queue empty fails
    // the test, so the queue's length is also the highest number of prompts a test allows.
    std::deque<std::function<void(cFileMoveCopyArchive&)>> answers;
    std::function<void()> onPump;
    std::function<void()> onEntry;  // after each entry of a copy or move, before each of an archive
    // Grows over all runs of a test, as run does not empty it; a test with several runs clears it
    // or counts the earlier prompts in.
    QStringList collisions;
    QString statusLine, finalLine, summary, archive = QStringLiteral("Archive.zip"), password;
    bool alert = false, cancel = false, closingNow = false;
    // The row numbers the engine reports as moved, in the order of the reports; these are the
    // numbers given to loadArray, not positions in the list.
    std::vector<qint32> moved;

    int progressMaximum = -1;
    std::vector<int> progress;

    void progressRange(int, int maximum) override { progressMaximum = maximum; }
    void progressCaption(const QString&) override {}
    void progressValue(int value) override {
        progress.push_back(value);
        if (onEntry) onEntry();
    }
    void progressHide() override {}
    void status(const QString& text) override { statusLine = text; }
    void instructionsHide() override {}
    void finalText(const QString& text, int, bool red) override {
        finalLine = text;
        alert = red;
    }
    void summaryText(const QString& text) override { summary = text; }
    void commandVisible(int, bool) override {}
    void commandEnabled(int, bool) override {}
    void commandCaption(int, const QString&) override {}
    void commandLeft(int, int) override {}
    void showCollision(const QString&, const QString& fileName) override { collisions << fileName; }
    void overwriteCaptionReset() override {}
    void archivePanelHide() override {}
    QString archiveName() const override { return archive; }
    QString archivePassword() const override { return password; }
    void showTarget(const QString&) override {}
    void busyPointer(bool) override {}
    void moveFile(qint32 row) override { moved.push_back(row); }
    bool globalCancel() const override { return cancel; }
    void globalCancel(bool on) override { cancel = on; }
    void workForm(bool on) override {
        if (on && onEntry) onEntry();
    }
    bool closing() const override { return closingNow; }
    // Stands in for the user. When the engine waits for a choice, the next answer sets the options
    // first and the waiting flag falls after it, so the choice is in place before the engine goes
    // on. The onPump hook runs before that, while the prompt is still open.
    void pump() override {
        if (onPump) onPump();
        if (engine && engine->processWaiting()) {
            if (answers.empty()) {
                ADD_FAILURE() << "an unexpected collision prompt: " << collisions.last().toStdString();
                // Cancelling and clearing the flag lets the engine leave its wait; otherwise the
                // missing answer would hang the test instead of failing it.
                engine->processCancelled(true);
                engine->processWaiting(false);
                return;
            }
            // Copied out before the pop, which destroys the stored function.
            auto a = answers.front();
            answers.pop_front();
            a(*engine);
            engine->processWaiting(false);
        }
    }
};

enum class CollisionChoice { ByPass, Overwrite, ByPassAll, OverwriteAll, Rename, Undo };
// Sets all six options, one true and the others false, so that nothing of an earlier choice stays
// on. The choice is captured by value because the returned function runs long after this call.
std::function<void(cFileMoveCopyArchive&)> chooseCollision(CollisionChoice c) {
    return [c](cFileMoveCopyArchive& e) {
        e.problemOptionByPass(c == CollisionChoice::ByPass);
        e.problemOptionOverwrite(c == CollisionChoice::Overwrite);
        e.problemOptionByPassAll(c == CollisionChoice::ByPassAll);
        e.problemOptionOverwriteAll(c == CollisionChoice::OverwriteAll);
        e.problemOptionRename(c == CollisionChoice::Rename);
        e.problemOptionUndo(c == CollisionChoice::Undo);
    };
}
}  // namespace MoveCopyEngineTestDetail
using namespace MoveCopyEngineTestDetail;

class MoveCopyEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog service and the counts in AppState are shared by the whole process, so what
        // an earlier test left there would show up in this one's boxes and totals.
        DialogService::instance().clearHistory();
        DialogService::instance().clearAnswers();
        AppState::copiedStuff.clear();
        AppState::movedStuff.clear();
        AppState::zippedStuff.clear();
    }
    // Runs one function over the files (relative to the test folder) into the target folder.
    void run(const QString& word, const QStringList& files, const QString& target, bool maintain = false,
             const QString& folderSource = QString()) {
        engine = std::make_unique<cFileMoveCopyArchive>();
        // Must follow the line above at once: that assignment destroys the previous engine, to
        // which the dialog still points.
        dialog.engine = engine.get();
        // The number of real files; the trailing record loaded below is not counted.
        engine->useCount(static_cast<qint32>(files.size()));
        engine->maintainPath(maintain);
        engine->targetFolder(target);
        if (!folderSource.isEmpty()) engine->folderSourceName(folderSource);
        engine->usefunction(word);
        // Rows start at 100, so that a row number cannot be mistaken for an index: the first file
        // is row 100, the second 101.
        qint32 row = 100;
        // A name with a leading slash is taken as it is, others are placed in the test folder.
        // Each file is given the size 1 whatever it holds, which is why the archive test expects
        // "2 Bytes" for two files.
        for (const QString& f : files) engine->loadArray(f.startsWith(QLatin1Char('/')) ? f : dir.path(f), row++, 1);
        engine->loadArray(QStringLiteral("/"), 0, 0);  // the list's trailing record
        engine->doActivity(dialog);
    }
    // Answers the next `count` boxes holding `text` with OK.
    static void expectBoxes(const QString& text, int count = 1) {
        for (int i = 0; i < count; ++i) DialogService::instance().addAnswer(text, QStringLiteral("OK"));
    }
    QStringList boxes() const {
        QStringList texts;
        // A history line is split by tabs, and its fourth field is the box's text. Line breaks
        // inside it are written as a backslash and an n, hence the doubled backslashes in the
        // expected texts.
        for (const QString& line : DialogService::instance().history()) texts << line.section(QLatin1Char('\t'), 3, 3);
        return texts;
    }
    // Every file below a folder, relative to the test folder.
    QStringList tree(const QString& folder) const {
        QStringList out;
        // Hidden and System also bring up dot files and links that lead nowhere, so leftovers of a
        // copy cannot escape the comparison.
        QDirIterator it(dir.path(folder), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next().mid(dir.path().size() + 1);
        // The iterator promises no order; sorting makes the lists comparable.
        out.sort();
        return out;
    }

    TestDir dir;
    TestSettings settings;
    // Publishes a pointer into settings, so settings has to be declared before it and thereby
    // outlives it.
    ScopedPublish<cCommon> common{&settings.common};
    RecordingMoveCopyDialog dialog;
    std::unique_ptr<cFileMoveCopyArchive> engine;
};

TEST_F(MoveCopyEngineFixture, TargetNamesByFunctionWordCutOnceAsALeadingPrefix) {
    struct Case {
        const char* word;
        bool maintain;
        const char* folderSource;  // relative to the test folder
        const char* target;        // "" + the target folder's name below "out"
        const char* expected;      // relative to "out"
    };
    const QString src = dir.path("src").mid(1);  // the source folders below "/", as a kept path shows them
    // Without a kept path the bare file name goes into the target. With one, Copy and Move put the
    // whole source path below the target, while the folder words drop what stands before the
    // chosen folder's name. In the last row the target itself ends in "Photos", and that name is
    // not repeated: the file lands in out/Photos/Sub, not in out/Photos/Photos/Sub.
    const Case cases[] = {
        {"Copy", false, "", "", "Beach.jpg"},
        {"Copy", true, "", "", "<src>/Data/Photos/Sub/Beach.jpg"},
        {"Move", true, "", "", "<src>/Data/Photos/Sub/Beach.jpg"},
        {"FolderCopy", true, "src/Data/Photos/", "", "Photos/Sub/Beach.jpg"},
        {"FolderCopy", true, "src/Data/", "", "Data/Photos/Sub/Beach.jpg"},
        {"FolderCopy", false, "src/Data/", "", "Beach.jpg"},
        {"FolderMove", true, "src/Data/", "Photos", "Photos/Sub/Beach.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.word)).arg(c.maintain).arg(QLatin1String(c.folderSource)).toStdString());
        // Written again for each case, because the move cases take it away.
        dir.file("src/Data/Photos/Sub/Beach.jpg", "sand");
        const QString out = dir.folder("out");
        run(QLatin1String(c.word), {QStringLiteral("src/Data/Photos/Sub/Beach.jpg")}, out + QLatin1Char('/') + QLatin1String(c.target), c.maintain,
            *c.folderSource ? dir.path(c.folderSource) : QString());
        // The placeholder stands for the source folder's full path without its leading slash: for
        // a test folder /t it becomes "t/src", which gives out/t/src/Data/Photos/Sub/Beach.jpg.
        const QString expected = QStringLiteral("out/") + QString::fromLatin1(c.expected).replace(QStringLiteral("<src>"), src);
        EXPECT_EQ(tree(QStringLiteral("out")), QStringList{expected});
        EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation Completed"));
        // The next case expects a single file below "out", so the folder has to be gone by then;
        // the assertion ends the test if it is not.
        ASSERT_EQ(::system(("rm -rf '" + dir.path("out").toStdString() + "'").c_str()), 0);
    }
    // A nested "Data" below the chosen folder keeps its place; "MyData" is not the prefix.
    dir.file("src/Data/Photos/Data/x.jpg", "x");
    dir.file("src/MyData/y.jpg", "y");
    run(QStringLiteral("FolderCopy"), {QStringLiteral("src/Data/Photos/Data/x.jpg"), QStringLiteral("src/MyData/y.jpg")}, dir.folder("out"), true,
        dir.path("src/Data/Photos") + QLatin1Char('/'));
    // For x.jpg the part up to and including "src/Data/" is cut once from the front, and the later
    // "Data" stays. The other file does not lie in the chosen folder, so it keeps its whole path.
    EXPECT_EQ(tree(QStringLiteral("out")), (QStringList{QStringLiteral("out/Photos/Data/x.jpg"), QStringLiteral("out/") + src + QStringLiteral("/MyData/y.jpg")}));
}

TEST_F(MoveCopyEngineFixture, AFileInTheRootIsNamedFromTheRootAndAVanishedSourceIsTold) {
    // One answer, for the move. The copy below gets none, as it is to pass over the missing file
    // without a box.
    expectBoxes(QStringLiteral("File Not Found"));
    run(QStringLiteral("Move"), {QStringLiteral("/kavrix-move-test-vanished.txt")}, dir.folder("out"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("[Process Move] - File Not Found: /kavrix-move-test-vanished.txt")});
    EXPECT_TRUE(dialog.moved.empty());
    // Without this the move's box would still be in the history and the check for no boxes would
    // fail.
    DialogService::instance().clearHistory();
    run(QStringLiteral("Copy"), {QStringLiteral("/kavrix-move-test-vanished.txt")}, dir.folder("out"));
    EXPECT_TRUE(boxes().isEmpty());  // a copy skips it silently
    EXPECT_EQ(dialog.statusLine, QStringLiteral("0 of 1 files copied."));
}

// The bar's range is 0 to the file count; after each written or refused entry it stands at that
// entry's index, so it never reaches its end; a copy's vanished source moves it not at all.
TEST_F(MoveCopyEngineFixture, TheBarStandsAtTheIndexOfEachEntryHandled) {
    // b.txt, the second in the list, is left out on purpose: it is the vanished source.
    for (const char* name : {"src/a.txt", "src/c.txt", "src/d.txt"}) dir.file(name, name);
    dir.file("out/d.txt", "old");
    dialog.answers = {chooseCollision(CollisionChoice::ByPass)};
    run(QStringLiteral("Copy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt"), QStringLiteral("src/c.txt"), QStringLiteral("src/d.txt")},
        dir.path("out"));
    EXPECT_EQ(dialog.progressMaximum, 4);
    // Index 1 is missing for the vanished b.txt. Index 3 is there although d.txt was bypassed, and
    // the maximum 4 is not reached.
    EXPECT_EQ(dialog.progress, (std::vector<int>{0, 2, 3}));
}

TEST_F(MoveCopyEngineFixture, EachCollisionChoiceOnTheEntryAndOnLaterOnes) {
    struct Case {
        CollisionChoice choice;
        const char* word;
        QStringList expected;  // "name=content" in the target after the run
        int prompts;
    };
    // ByPass and Overwrite hold for one file, so each of the two files prompts. The "All" choices
    // and Rename hold for the rest of the run and prompt once.
    const Case cases[] = {
        {CollisionChoice::ByPass, "Copy", {"a.txt=old", "b.txt=old"}, 2},
        {CollisionChoice::Overwrite, "Copy", {"a.txt=new a", "b.txt=new b"}, 2},
        {CollisionChoice::ByPassAll, "Copy", {"a.txt=old", "b.txt=old"}, 1},
        {CollisionChoice::OverwriteAll, "Move", {"a.txt=new a", "b.txt=new b"}, 1},
        {CollisionChoice::Rename, "Copy", {"a(1).txt=new a", "a.txt=old", "b(1).txt=new b", "b.txt=old"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        TestDir here;
        here.file("src/a.txt", "new a");
        here.file("src/b.txt", "new b");
        here.file("out/a.txt", "old");
        here.file("out/b.txt", "old");
        // Two answers for every case, even where one prompt is expected. What is left over
        // vanishes with the next case's assignment, and the count of collisions below does the
        // checking.
        dialog.answers = {chooseCollision(c.choice), chooseCollision(c.choice)};
        dialog.collisions.clear();
        engine.reset();
        // Set up by hand instead of through run, with no trailing record: a list holding just the
        // counted files has to work as well.
        engine = std::make_unique<cFileMoveCopyArchive>();
        dialog.engine = engine.get();
        engine->useCount(2);
        engine->targetFolder(here.path("out"));
        engine->usefunction(QLatin1String(c.word));
        engine->loadArray(here.path("src/a.txt"), 1, 5);
        engine->loadArray(here.path("src/b.txt"), 2, 5);
        engine->doActivity(dialog);
        QStringList got;
        QDirIterator it(here.path("out"), QDir::Files);
        while (it.hasNext()) {
            it.next();
            // Name and content in one string, so a single comparison shows both which files are
            // there and whose bytes they hold.
            got << it.fileName() + QLatin1Char('=') + QString::fromLatin1(here.read("out/" + it.fileName().toUtf8()));
        }
        got.sort();
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(dialog.collisions.size(), c.prompts);
    }
}

// A name of the longest length the folder takes grows past it with its suffix: the target name
// is refused, its OK skips that file alone.
TEST_F(MoveCopyEngineFixture, UniqueSuffixSkipsTakenNamesAndNamesWithoutExtension) {
    // 251 letters and ".txt" make 255 bytes, the usual limit for one name on Linux file systems;
    // with "(1)" it would be 258.
    const QByteArray longest = QByteArray(251, 'n') + ".txt";
    dir.file("src/a.txt", "new");
    dir.file("src/README", "new");
    dir.file("src/" + longest, "new");
    for (const QByteArray& name : {QByteArray("out/a.txt"), QByteArray("out/a(1).txt"), QByteArray("out/a(2).txt"), QByteArray("out/README"),
                                   "out/" + longest})
        dir.file(name, "old");
    // One answer serves all three files, as the choice to rename holds for the rest of the run.
    dialog.answers = {chooseCollision(CollisionChoice::Rename)};
    expectBoxes(QStringLiteral("Target Folder/File Name Invalid:"));
    run(QStringLiteral("Copy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/README"), QStringLiteral("src/") + QString::fromLatin1(longest)},
        dir.path("out"));
    // (1) and (2) are taken, so the count goes on to 3. README has no extension, so its suffix
    // goes at the very end.
    EXPECT_EQ(dir.read("out/a(3).txt"), "new");
    EXPECT_EQ(dir.read("out/README(1)"), "new");
    EXPECT_EQ(dialog.collisions.size(), 1);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Target Folder/File Name Invalid:\\n\\n") + dir.path("out/") + QString(251, QLatin1Char('n')) +
                                   QStringLiteral("(1).txt\\n\\nSelect OK to bypass this file or Cancel to Cancel Operation.")});
    EXPECT_EQ(dir.read("out/" + longest), "old");
    // The five old files plus a(3).txt and README(1); the refused name left nothing behind.
    EXPECT_EQ(tree(QStringLiteral("out")).size(), 7);
}

TEST_F(MoveCopyEngineFixture, OverwriteNeverReplacesReadOnlyFilesFoldersOrTheSourceAndReplacesALinkNotItsTarget) {
    for (const char* word : {"Copy", "Move"}) {
        SCOPED_TRACE(word);
        TestDir here;
        here.file("src/ro.txt", "new");
        here.file("out/ro.txt", "keep");
        ::chmod(here.bytesPath("out/ro.txt").constData(), 0444);
        here.file("src/dir.txt", "new");
        here.folder("out/dir.txt");
        here.file("src/same.txt", "only copy");
        // Both names lead to one file. Replacing the target and then removing the source, as a
        // move does, would work on the same data, so the engine has to tell them apart from two
        // files of equal name.
        here.hardLink("src/same.txt", "out/same.txt");
        here.file("src/link.txt", "new");
        here.file("elsewhere.txt", "untouched");
        here.symLink(here.bytesPath("elsewhere.txt"), "out/link.txt");
        DialogService::instance().clearHistory();
        // Three boxes for four files: the read-only file, the folder and the hard link are
        // refused, the symbolic link is replaced.
        expectBoxes(QStringLiteral(" Cannot be overwritten.  The source file "), 3);
        dialog.answers = {chooseCollision(CollisionChoice::OverwriteAll)};
        run(QLatin1String(word), {here.path("src/ro.txt"), here.path("src/dir.txt"), here.path("src/same.txt"), here.path("src/link.txt")}, here.path("out"));
        EXPECT_EQ(here.read("out/ro.txt"), "keep");
        EXPECT_EQ(here.read("src/ro.txt"), "new");
        EXPECT_EQ(here.read("src/dir.txt"), "new");
        EXPECT_EQ(here.read("src/same.txt"), "only copy");
        EXPECT_EQ(here.read("out/same.txt"), "only copy");
        EXPECT_EQ(here.read("elsewhere.txt"), "untouched");
        struct stat st {};
        // lstat looks at the entry itself, where stat would follow a link. A regular file here,
        // together with the untouched elsewhere.txt, shows that the link was replaced and not
        // written through.
        ASSERT_EQ(::lstat(here.bytesPath("out/link.txt").constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(here.read("out/link.txt"), "new");
        EXPECT_EQ(boxes().size(), 3);
    }
}

TEST_F(MoveCopyEngineFixture, AMoveNeverOverwritesAFileItJustMovedThere) {
    dir.file("one/a.txt", "first");
    dir.file("two/a.txt", "second");
    dir.file("out/a.txt", "old");
    // The choice covers every later collision, yet it must not reach the file that the first entry
    // has just put there: its source is already gone, so out/a.txt is the one copy of "first".
    dialog.answers = {chooseCollision(CollisionChoice::OverwriteAll)};
    expectBoxes(QStringLiteral(" Cannot be overwritten.  The source file "));
    run(QStringLiteral("Move"), {QStringLiteral("one/a.txt"), QStringLiteral("two/a.txt")}, dir.path("out"));
    EXPECT_EQ(dir.read("out/a.txt"), "first");
    EXPECT_EQ(dir.read("two/a.txt"), "second");
    // Row 100 alone. The refused second file, row 101, must not be reported, since it is still at
    // its source.
    EXPECT_EQ(dialog.moved, std::vector<qint32>{100});
    EXPECT_EQ(dialog.statusLine, QStringLiteral("1 of 2 files moved."));
}

TEST_F(MoveCopyEngineFixture, UndoDeletesOnlyTheFilesThisRunWrote) {
    for (const char* name : {"src/1.txt", "src/2.txt", "src/3.txt", "src/4.txt"}) dir.file(name, "new");
    dir.file("out/4.txt", "old");
    dir.file("out/other.txt", "old");
    // The first three files are written without a prompt; the fourth collides, and Undo there
    // takes those three away again. The colliding file and the one the run had nothing to do with
    // stay.
    dialog.answers = {chooseCollision(CollisionChoice::Undo)};
    run(QStringLiteral("Copy"), {"src/1.txt", "src/2.txt", "src/3.txt", "src/4.txt"}, dir.path("out"));
    EXPECT_EQ(tree(QStringLiteral("out")), (QStringList{QStringLiteral("out/4.txt"), QStringLiteral("out/other.txt")}));
    EXPECT_EQ(dir.read("out/4.txt"), "old");
    // An undone run still ends with the ordinary completion text.
    EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation Completed"));
    EXPECT_EQ(tree(QStringLiteral("src")).size(), 4);
}

TEST_F(MoveCopyEngineFixture, StopEndsBeforeTheNextFileAndCancelSkipsTheRestWithoutAnEndDisplay) {
    for (const char* name : {"src/1.txt", "src/2.txt", "src/3.txt"}) dir.file(name, "x");
    // Stop after the first file.
    dialog.onEntry = [&] { engine->stopWork(); };
    run(QStringLiteral("Copy"), {"src/1.txt", "src/2.txt", "src/3.txt"}, dir.folder("out"));
    // The hook runs when the first file's progress is reported, so that file is complete and the
    // stop takes effect ahead of the second.
    EXPECT_EQ(tree(QStringLiteral("out")), QStringList{QStringLiteral("out/1.txt")});
    EXPECT_TRUE(dialog.finalLine.isEmpty());
    EXPECT_EQ(dialog.statusLine, QStringLiteral("Copy in Progress...Please Wait"));  // nothing written after the stop
    // Another window cancelling during a prompt: nothing more is written and there is no end
    // display, yet the next existing target is still asked about.
    dialog.onEntry = nullptr;
    // 1.txt is already there from the stopped run, so this makes two collisions, while 3.txt has a
    // free name.
    dir.file("out/2.txt", "old");
    // The first answer cancels without choosing anything. The second chooses to overwrite, and
    // 2.txt must keep its old content all the same: the cancel outweighs a later choice.
    dialog.answers = {[](cFileMoveCopyArchive& e) { e.processCancelled(true); }, chooseCollision(CollisionChoice::Overwrite)};
    run(QStringLiteral("Move"), {"src/1.txt", "src/2.txt", "src/3.txt"}, dir.path("out"));
    EXPECT_EQ(dialog.collisions, (QStringList{"1.txt", "2.txt"}));
    EXPECT_EQ(dir.read("out/2.txt"), "old");
    EXPECT_TRUE(dir.exists("src/1.txt") && dir.exists("src/2.txt") && dir.exists("src/3.txt"));
    // No prompt stands in the way of 3.txt, so its absence shows that the cancel also holds for
    // files without a collision.
    EXPECT_FALSE(dir.exists("out/3.txt"));
    EXPECT_TRUE(dialog.finalLine.isEmpty());
    // The dialog itself closing during a prompt: nothing more is asked.
    dialog.collisions.clear();
    // A single answer is queued, so a second prompt would fail in pump.
    dialog.answers = {[this](cFileMoveCopyArchive& e) {
        dialog.closingNow = true;
        e.processCancelled(true);
    }};
    run(QStringLiteral("Move"), {"src/1.txt", "src/2.txt", "src/3.txt"}, dir.path("out"));
    dialog.closingNow = false;
    EXPECT_EQ(dialog.collisions, QStringList{"1.txt"});
    EXPECT_EQ(dir.read("out/2.txt"), "old");
    EXPECT_FALSE(dir.exists("out/3.txt"));
    EXPECT_TRUE(dialog.finalLine.isEmpty());
}

TEST_F(MoveCopyEngineFixture, AMoveRemovesOnlyTheSourceFoldersItEmptied) {
    dir.file("src/a/1.txt", "1");
    // Folders that hold nothing but empty folders count as emptied too: src/a has to go together
    // with this branch, though the run's list does not name it.
    dir.folder("src/a/empty/deeper");
    dir.file("src/b/2.txt", "2");
    dir.file("src/b/stays.txt", "3");
    run(QStringLiteral("Move"), {QStringLiteral("src/a/1.txt"), QStringLiteral("src/b/2.txt")}, dir.folder("out"));
    EXPECT_FALSE(dir.exists("src/a"));
    EXPECT_TRUE(dir.exists("src/b/stays.txt"));
    EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation completed. Empty source file folders have been removed"));
    // This ending is passed with the red flag set, unlike a plain completion.
    EXPECT_TRUE(dialog.alert);
    EXPECT_EQ(AppState::movedStuff, QStringLiteral("2,2"));
}

// A 40-file tree moved across file systems while the file layer fails at one point: every file
// stays whole at its source or its target, nothing partial or temporary is left, the failure's
// box is shown and exactly the moved files are told to the result pane.
TEST_F(MoveCopyEngineFixture, FaultsMidwayAcrossFileSystemsLoseNothing) {
    struct Fault {
        const char* name;
        // Builds the file calls for one fault. The hooks keep a reference to the counter, so the
        // counter must live for as long as the calls are installed.
        std::function<FileTransfer::Calls(int& counter)> calls;
        const char* box;
    };
    // Kept so that a hook can still do the real work up to the point where it fails.
    const FileTransfer::Calls real = FileTransfer::realCalls();
    // EXDEV is what rename reports between two file systems, so each move has to copy the file and
    // then remove its source. That makes the later steps reachable within one test folder.
    auto acrossDevices = [](FileTransfer::Calls c) {
        c.renameNoReplace = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        };
        return c;
    };
    const Fault faults[] = {
        {"full target", [&](int& bytes) {
             FileTransfer::Calls c;
             c.copyChunk = [&bytes, real](int in, int out, size_t len) -> ssize_t {
                 // Half of the tree's 40 * 1000 bytes: once 20000 are copied, every further chunk
                 // is refused.
                 if (bytes >= 40 * 1000 / 2) {
                     errno = ENOSPC;
                     return -1;
                 }
                 // At most 300 bytes a call, so a file of 1000 bytes takes at least four chunks
                 // and the engine has to cope with short ones.
                 const ssize_t n = real.copyChunk(in, out, std::min<size_t>(len, 300));
                 if (n > 0) bytes += static_cast<int>(n);
                 return n;
             };
             return acrossDevices(c);
         }, "No space left on device"},
        {"sync fails", [&](int& calls) {
             FileTransfer::Calls c;
             c.fsync = [&calls](int fd) {
                 // The first twenty syncs are real, all later ones fail, as on a disk that has
                 // gone bad.
                 if (++calls > 20) {
                     errno = EIO;
                     return -1;
                 }
                 return ::fsync(fd);
             };
             return acrossDevices(c);
         }, "Input/output error"},
        {"rename refused", [&](int& calls) {
             FileTransfer::Calls c;
             c.renameNoReplace = [&calls](const char*, const char*) {
                 // This hook replaces the rename itself, so acrossDevices is not applied. Ten
                 // calls report another file system and lead to a copy; from the eleventh on the
                 // refusal is final for that file.
                 errno = ++calls > 10 ? EPERM : EXDEV;
                 return -1;
             };
             return c;
         }, "Operation not permitted"},
        {"unlink refused", [&](int& calls) {
             FileTransfer::Calls c;
             c.unlinkAt = [&calls](int d, const char* name) {
                 // Calls 3, 6, 9 and so on are refused. A file whose source cannot be removed is
                 // then in both places, and both must be whole.
                 if (++calls % 3 == 0) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::unlinkat(d, name, 0);
             };
             return acrossDevices(c);
         }, "original source file could not be removed"},
        {"write refused at file 17", [&](int& calls) {
             FileTransfer::Calls c;
             c.create = [&calls](int dir, const char* path, int flags, mode_t mode) {
                 // Just the seventeenth call fails, so files after the failure must still be
                 // moved.
                 if (++calls == 17) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::openat(dir, path, flags, mode);
             };
             return acrossDevices(c);
         }, "Permission denied"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        TestDir here;
        QStringList files;
        std::map<QString, QByteArray> content;
        for (int i = 0; i < 40; ++i) {
            const QByteArray rel = QStringLiteral("src/d%1/f%2.bin").arg(i % 4).arg(i).toUtf8();
            // 1000 equal letters, chosen by the file's number, so a file cut short or filled from
            // its neighbour is noticed.
            const QByteArray bytes = QByteArray(1000, char('a' + i % 26));
            here.file(rel, bytes);
            files << here.path(rel);
            // The key is the path below "src": "src/d1/f5.bin" is kept as "d1/f5.bin", the form
            // the checks below look up.
            content[QString::fromUtf8(rel.mid(4))] = bytes;
        }
        DialogService::instance().clearHistory();
        DialogService::instance().clearAnswers();
        // Enough answers for every file to fail in either way; "Ignore" lets the run go on to the
        // next file. Unused ones are cleared before the next fault.
        for (int i = 0; i < 40; ++i) {
            DialogService::instance().addAnswer(QStringLiteral("Move operation failed: "), QStringLiteral("Ignore"));
            DialogService::instance().addAnswer(QStringLiteral("could not be removed"), QStringLiteral("OK"));
        }
        // Declared outside the block below, because the installed hooks write to it until the
        // block ends. After that the checks run with the real calls again.
        int counter = 0;
        {
            FileTransfer::ScopedCalls calls(f.calls(counter));
            engine = std::make_unique<cFileMoveCopyArchive>();
            dialog.engine = engine.get();
            dialog.moved.clear();
            engine->useCount(40);
            engine->maintainPath(true);
            engine->targetFolder(here.folder("out"));
            engine->usefunction(QStringLiteral("FolderMove"));
            engine->folderSourceName(here.path() + QLatin1Char('/'));
            // The target ends in the moved folder's own name, which is not repeated: src/d0/f0.bin
            // goes to out/src/d0/f0.bin.
            engine->targetFolder(here.path("out") + QStringLiteral("/src"));
            qint32 row = 0;
            for (const QString& file : files) engine->loadArray(file, row++, 1000);
            engine->doActivity(dialog);
        }
        int atSource = 0, atTarget = 0;
        std::vector<qint32> movedRows;
        qint32 row = 0;
        for (const QString& file : files) {
            const QString rel = file.mid(here.path("src").size() + 1);
            const bool source = here.exists(("src/" + rel).toUtf8());
            const bool target = here.exists(("out/src/" + rel).toUtf8());
            EXPECT_TRUE(source || target) << "lost: " << rel.toStdString();
            if (source) EXPECT_EQ(here.read(("src/" + rel).toUtf8()), content[rel]) << rel.toStdString();
            if (target) EXPECT_EQ(here.read(("out/src/" + rel).toUtf8()), content[rel]) << rel.toStdString();
            atSource += source;
            atTarget += target;
            // A row counts as moved when the file has arrived and its source is gone. One left in
            // both places after a refused removal must not be among the reported rows.
            if (target && !source) movedRows.push_back(row);
            ++row;
        }
        // Both counts above zero show that the fault struck midway; a run that moved everything or
        // nothing would prove little.
        EXPECT_GT(atSource, 0);
        EXPECT_GT(atTarget, 0);
        EXPECT_EQ(dialog.moved, movedRows);
        // Nothing partial or temporary: every file in the target is one of the run's, whole.
        QDirIterator it(here.path("out"), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int inTarget = 0;
        while (it.hasNext()) {
            it.next();
            ++inTarget;
        }
        // The walk counts whatever lies below "out", the other count holds just the files expected
        // there. A temporary or partial file would make the first one larger.
        EXPECT_EQ(inTarget, atTarget);
        // A failed move's box says in one sentence which file was not moved where, and the system's
        // reason; on a full or failing disk it says that alone, else it is the error report's.
        const bool failedMove = !QByteArray(f.box).contains("could not be removed");
        const bool diskFailure = QByteArray(f.box) == "No space left on device" || QByteArray(f.box) == "Input/output error";
        // For a disk failure the pattern is anchored at both ends, so the box may hold nothing but
        // this sentence; otherwise text may stand around it. The paths are escaped, as their
        // characters could mean something in a pattern.
        const QRegularExpression moveBox((diskFailure ? QStringLiteral("^") : QString()) + QStringLiteral("Move operation failed: ") +
                                         QRegularExpression::escape(here.path("src/")) + QStringLiteral("d\\d/f\\d+\\.bin could not be moved to ") +
                                         QRegularExpression::escape(here.path("out/src/")) + QStringLiteral("d\\d/f\\d+\\.bin: ") +
                                         QRegularExpression::escape(QLatin1String(f.box)) + QStringLiteral("\\.") + (diskFailure ? QStringLiteral("$") : QString()));
        bool told = false;
        for (const QString& line : DialogService::instance().history()) {
            const QString t = line.section(QLatin1Char('\t'), 3, 3);
            // The box about a source that could not be removed has its own wording, so there a
            // search for the text is enough.
            told = told || (failedMove ? moveBox.match(t).hasMatch() : t.contains(QLatin1String(f.box)));
        }
        EXPECT_TRUE(told) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
        // The same ending for each fault, even though files stayed behind.
        EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation completed. Empty source file folders have been removed"));
        if (QByteArray(f.box) == "No space left on device") {
            // A full disk fails every later file the same way: one box, and the folder move ends
            // there, saying how many of its files went.
            EXPECT_EQ(DialogService::instance().history().size(), 1) << DialogService::instance().history().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(dialog.statusLine, QStringLiteral("%1 of 40 files moved.").arg(movedRows.size()));
        }
    }
}

// A copy the target's disk refuses names the target and the system's reason; the source stays.
TEST_F(MoveCopyEngineFixture, AFailedCopyGivesItsReason) {
    dir.file("src/a.txt", "alpha");
    // Just the chunk copy is replaced; the remaining calls work as usual, so the failure comes
    // when the data is written.
    FileTransfer::Calls full;
    full.copyChunk = [](int, int, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    FileTransfer::ScopedCalls calls(full);
    expectBoxes(QStringLiteral("Cannot be Copied."));
    run(QStringLiteral("Copy"), {QStringLiteral("src/a.txt")}, dir.folder("out"));
    // The box gives both the error number and the system's text; 28 is ENOSPC on Linux.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("File: \\n\\n") + dir.path("out/a.txt") +
                                   QStringLiteral("\\n\\n Cannot be Copied.\\n\\nError: 28 - No space left on device\\n\\n"
                                                  "Select OK to bypass this file or Cancel to Cancel Operation.")});
    // The refused copy must not leave an empty or partial file under the target's name.
    EXPECT_TRUE(tree(QStringLiteral("out")).isEmpty());
    EXPECT_EQ(dir.read("src/a.txt"), "alpha");
}

TEST_F(MoveCopyEngineFixture, ACopyIntoOneFolderKeepsModeAndTimesAndNeverReplacesAFileThatAppearedMeanwhile) {
    for (const char* name : {"src/a.txt", "src/b.txt", "src/c.txt"}) dir.file(name, name);
    ::chmod(dir.bytesPath("src/c.txt").constData(), 0640);
    // The first entry is the access time, the second the modification time. Its odd nanoseconds
    // show whether a copy keeps the time below whole seconds.
    const struct timespec times[2] = {{1500000000, 0}, {1600000000, 123456789}};
    ::utimensat(AT_FDCWD, dir.bytesPath("src/c.txt").constData(), times, AT_SYMLINK_NOFOLLOW);
    const QString out = dir.folder("out");
    // The second file's name is taken after the engine looked at it, while its copy is written.
    int chunks = 0;
    FileTransfer::Calls calls;
    calls.copyChunk = [&](int in, int o, size_t length) {
        // Counts on each of these small files being copied in one call: the first is a.txt, the
        // second b.txt. The name is thus taken after the engine found it free, and finishing the
        // copy has to fail instead of replacing the file.
        if (++chunks == 2) dir.file("out/b.txt", "appeared");
        return FileTransfer::realCalls().copyChunk(in, o, length);
    };
    FileTransfer::ScopedCalls scoped(calls);
    expectBoxes(QStringLiteral("Cannot be Copied."));
    run(QStringLiteral("Copy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt"), QStringLiteral("src/c.txt")}, out);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("File: \\n\\n") + dir.path("out/b.txt") +
                                   QStringLiteral("\\n\\n Cannot be Copied.\\n\\nError: 17 - File exists\\n\\n"
                                                  "Select OK to bypass this file or Cancel to Cancel Operation.")});
    // Each source holds its own path as content, so a mix-up between files would show.
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "appeared");
    EXPECT_EQ(dir.read("out/c.txt"), "src/c.txt");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.bytesPath("out/c.txt").constData(), &st), 0);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(dialog.statusLine, QStringLiteral("2 of 3 files copied."));
}

TEST_F(MoveCopyEngineFixture, AFileListedTwiceMeetsItsCollisionInAFolderTheRunMade) {
    dir.file("src/a.txt", "alpha");
    dir.file("src/b.txt", "beta");
    dialog.answers = {chooseCollision(CollisionChoice::Rename)};
    // The target's folders do not exist before the run, so the file that the third entry collides
    // with is one the run wrote itself. What the engine knows about a folder must therefore
    // include its own files.
    run(QStringLiteral("Copy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt"), QStringLiteral("src/a.txt")}, dir.path("out"), true);
    const QString kept = QStringLiteral("out") + dir.path("src");
    EXPECT_EQ(tree(QStringLiteral("out")), (QStringList{kept + QStringLiteral("/a(1).txt"), kept + QStringLiteral("/a.txt"), kept + QStringLiteral("/b.txt")}));
    EXPECT_EQ(dialog.collisions.size(), 1);
    EXPECT_TRUE(boxes().isEmpty());
}

// The engine works out each folder's names once for the files listed together; a list that goes
// back to a folder, a link, a name that is no UTF-8 and a renamed file must each still land where
// their own entry says.
TEST_F(MoveCopyEngineFixture, EachEntryLandsByItsOwnFolderWhenTheListGoesBackAndForth) {
    // The byte E9 is not valid UTF-8 where it stands here, so this name survives only if its bytes
    // are carried through unchanged.
    const QByteArray raw = QByteArray("src/B/r\xE9sum\xE9.txt");
    dir.file("src/A/x.txt", "x");
    dir.file(raw, "raw");
    dir.file("src/A/z.txt", "z");
    dir.symLink("x.txt", "src/A/link.txt");
    // A full path, so run passes it on without putting the test folder in front.
    const QString rawName = PathText::decode(dir.bytesPath(raw));
    // The order is folder A, folder B, then A again twice.
    run(QStringLiteral("Copy"), {QStringLiteral("src/A/x.txt"), rawName, QStringLiteral("src/A/z.txt"), QStringLiteral("src/A/link.txt")},
        dir.path("out"), true);
    const QString kept = QStringLiteral("out") + dir.path("src");
    EXPECT_EQ(dir.read(kept + QStringLiteral("/A/x.txt")), "x");
    EXPECT_EQ(dir.read(kept + QStringLiteral("/A/z.txt")), "z");
    EXPECT_EQ(dir.read(QByteArray("out") + dir.bytesPath(raw)), "raw");
    char link[64] = {};
    // readlink adds no terminating zero; the array is zeroed and one byte is held back for it. The
    // result 5 is the length of "x.txt": the link is copied as a link, with its relative target
    // unchanged.
    EXPECT_EQ(::readlink(dir.bytesPath(kept + QStringLiteral("/A/link.txt")).constData(), link, sizeof link - 1), 5);
    EXPECT_STREQ(link, "x.txt");
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation Completed"));

    // Into one new folder: a renamed copy's new name is taken for the files after it (the choice
    // to rename holds for the rest of the run).
    dir.file("other/x(1).txt", "other");
    dialog.answers = {chooseCollision(CollisionChoice::Rename)};
    run(QStringLiteral("Copy"), {QStringLiteral("src/A/x.txt"), QStringLiteral("src/A/x.txt"), QStringLiteral("other/x(1).txt")},
        dir.path("flat"));
    // The second x.txt prompts and becomes x(1).txt. The third source is itself named x(1).txt,
    // meets that new file and, without another prompt, becomes x(1)(1).txt.
    EXPECT_EQ(dialog.collisions, QStringList{QStringLiteral("x.txt")});
    EXPECT_EQ(tree(QStringLiteral("flat")),
              (QStringList{QStringLiteral("flat/x(1)(1).txt"), QStringLiteral("flat/x(1).txt"), QStringLiteral("flat/x.txt")}));
    EXPECT_EQ(dir.read("flat/x(1)(1).txt"), "other");
    EXPECT_TRUE(boxes().isEmpty());
}

// The sources are opened ahead of the run: a later source the run itself replaced first is read
// as the run left it, not as it was opened ahead.
TEST_F(MoveCopyEngineFixture, ASourceTheRunReplacedIsReadAsReplacedAndNothingStaysOpen) {
    const QString kept = QStringLiteral("out") + dir.path("src");
    dir.file("src/x.txt", "new");
    // This file has two parts: it is the target of the first entry, since the path is kept, and
    // the source of the second.
    dir.file(kept + QStringLiteral("/x.txt"), "old");
    dir.file("src/y.txt", "y");
    dialog.answers = {chooseCollision(CollisionChoice::Overwrite)};
    // The first file's collision waits a little, time enough for the later sources to be opened ahead.
    dialog.onPump = [this] {
        if (engine && engine->processWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    run(QStringLiteral("Copy"), {QStringLiteral("src/x.txt"), kept + QStringLiteral("/x.txt"), QStringLiteral("src/y.txt")}, dir.path("out"),
        true);
    dialog.onPump = nullptr;
    EXPECT_EQ(dir.read(kept + QStringLiteral("/x.txt")), "new");
    // The second entry's own target, a level deeper. "old" here would mean that it was read
    // through a descriptor opened before the first entry replaced the file.
    EXPECT_EQ(dir.read(QStringLiteral("out") + dir.path(kept) + QStringLiteral("/x.txt")), "new");
    EXPECT_EQ(dir.read(kept + QStringLiteral("/y.txt")), "y");
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation Completed"));

    // Every file it opened, read or wrote is closed once the run is over.
    const int before = openDescriptors();
    run(QStringLiteral("Copy"), {QStringLiteral("src/x.txt"), QStringLiteral("src/y.txt")}, dir.path("again"), true);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(dir.read(QStringLiteral("again") + dir.path("src/y.txt")), "y");
}

// A worker that gets no processor time (held back here until the run's last file) never lets the
// files it is to close pile up: past the budget the run closes its own, so a copy of many more
// files than descriptors allowed completes with no more than the budget's open, where the
// descriptors allowed are too few for a worker and where they are just enough for one.
TEST_F(MoveCopyEngineFixture, ACopyWhoseWorkerIsHeldBackKeepsWithinItsDescriptors) {
    // Far above both descriptor limits below, so a run that left its files open for the worker to
    // close would run out.
    constexpr int kFiles = 2000;
    constexpr int kBudget = 66;  // the descriptors a run and its worker may hold besides the program's
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("src/d%1/f%2.txt").arg(i / 500).arg(i);
        dir.file(name, QByteArray::number(i));
        files << name;
    }
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    for (const rlim_t limit : {rlim_t(256), rlim_t(390)}) {
        SCOPED_TRACE(limit);
        // Shared with the worker, which may still be in the hook when the test goes on.
        struct Gate {
            std::mutex lock;
            std::condition_variable opened;
            // Remembers the release, so that a worker arriving after the notification does not
            // wait for one that has already passed.
            bool open = false;
            void release() {
                std::lock_guard<std::mutex> hold(lock);
                open = true;
                opened.notify_all();
            }
        };
        const auto gate = std::make_shared<Gate>();
        // The hook holds its own share of the gate, which keeps it alive for a worker that
        // outlasts this pass of the loop.
        SourceOpener::WorkerHook held([gate] {
            std::unique_lock<std::mutex> hold(gate->lock);
            // The condition is tested before and after each wake-up, so an early release and a
            // spurious wake-up are both handled.
            gate->opened.wait(hold, [&] { return gate->open; });
        });
        int entries = 0;
        int most = 0;
        const int before = openDescriptors();
        dialog.onEntry = [&] {
            // Measured against the count before the run, as the test program has descriptors of
            // its own.
            most = std::max(most, openDescriptors() - before);
            // The last file opens the gate, so the end of the run does not have to wait for a
            // worker that is still held.
            if (++entries == kFiles) gate->release();
        };
        struct rlimit few = was;
        // The hard limit stays as it was; that is what allows the soft limit to be raised again
        // afterwards.
        few.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
        // A folder for each limit, so the second copy meets no files of the first and no prompt
        // comes up.
        const QString target = dir.path("out") + QString::number(limit);
        run(QStringLiteral("Copy"), files, target, false);
        ::setrlimit(RLIMIT_NOFILE, &was);
        // A second release does no harm, and it frees the worker if the run ended before its last
        // file.
        gate->release();
        // The hook refers to variables of this pass, so it must be gone before they are.
        dialog.onEntry = nullptr;
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialog.finalLine, QStringLiteral("Operation Completed"));
        // QDir counts "." and ".." as well, hence the 2 on top of the files.
        EXPECT_EQ(QDir(target).count(), kFiles + 2u);
        EXPECT_EQ(dir.read(target.mid(dir.path().size() + 1) + QStringLiteral("/f1999.txt")), "1999");
        EXPECT_LE(most, kBudget);
        EXPECT_EQ(openDescriptors(), before);
    }
}

TEST_F(MoveCopyEngineFixture, TheArchiveRunWritesOneZipReadBackWithLibzip) {
    cZipWork zip;
    // Declared after zip, so the publication ends before the object does.
    ScopedPublish<cZipWork> published(&zip);
    cZipWork::loadZipMessages();
    dir.file("src/d/a.txt", "alpha");
    dir.file("src/b.txt", "beta beta");
    struct Case {
        const char* typed;
        const char* written;
        bool maintain;
        const char* password;
    };
    // A name gets ".zip" added unless it ends so already, in whichever case: "Files.ZIP" stays,
    // but "a.zipx" becomes "a.zipx.zip". A password of spaces counts as none and leaves the
    // entries unencrypted.
    const Case cases[] = {
        {"backup", "backup.zip", true, ""},
        {"Files.ZIP", "Files.ZIP", false, "  secret "},
        {"a.zipx", "a.zipx.zip", false, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.archive = QLatin1String(c.typed);
        dialog.password = QLatin1String(c.password);
        run(QStringLiteral("Zip"), {QStringLiteral("src/d/a.txt"), QStringLiteral("src/b.txt")}, dir.folder("out"), c.maintain);
        const QByteArray archive = dir.bytesPath(QByteArray("out/") + c.written);
        int err = 0;
        zip_t* za = zip_open(archive.constData(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        // Two entries for two files: the folders of a kept path get no entries of their own.
        ASSERT_EQ(zip_get_num_entries(za, 0), 2);
        QStringList names;
        bool encrypted = false;
        for (zip_int64_t i = 0; i < 2; ++i) {
            zip_stat_t st;
            zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
            names << QString::fromUtf8(st.name);
            encrypted = encrypted || st.encryption_method != ZIP_EM_NONE;
        }
        zip_close(za);
        // The entries need not come in alphabetical order, as a.txt from "d" was listed first.
        names.sort();
        if (c.maintain)
            EXPECT_EQ(names, (QStringList{dir.path("src/b.txt").mid(1), dir.path("src/d/a.txt").mid(1)}));
        else
            EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        EXPECT_EQ(encrypted, QByteArray(c.password).trimmed().size() > 0);
        struct stat st {};
        ::stat(archive.constData(), &st);
        // The total adds up the sizes given in the list, 1 for each file, not the bytes read; the
        // compressed size is that of the archive on disk, with English digit grouping.
        EXPECT_EQ(dialog.summary, QStringLiteral("2 Files, totaling 2 Bytes... Compressed to %1 Bytes").arg(QLocale(QLocale::English).toString(qint64(st.st_size))));
        EXPECT_EQ(dialog.finalLine, QStringLiteral("Archive Operation Completed"));
    }
    // Three runs of two files: the count adds up over the runs, since SetUp clears it just once
    // per test.
    EXPECT_EQ(AppState::zippedStuff.section(QLatin1Char(','), 0, 0), QStringLiteral("6"));
    // A stop before the final call writes no archive; the next run holds only its own files.
    dialog.archive = QStringLiteral("stopped.zip");
    dialog.onEntry = [&] { engine->stopWork(); };
    run(QStringLiteral("Zip"), {QStringLiteral("src/d/a.txt"), QStringLiteral("src/b.txt")}, dir.path("out"));
    EXPECT_FALSE(dir.exists("out/stopped.zip"));
    dialog.onEntry = nullptr;
    dialog.archive = QStringLiteral("after.zip");
    run(QStringLiteral("Zip"), {QStringLiteral("src/b.txt")}, dir.path("out"));
    int err = 0;
    zip_t* za = zip_open(dir.bytesPath("out/after.zip").constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    // The same cZipWork serves every run, so entries gathered by the stopped one must not turn up
    // in this archive.
    EXPECT_EQ(zip_get_num_entries(za, 0), 1);
    zip_close(za);
}
