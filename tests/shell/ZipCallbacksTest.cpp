// The main window's answers to the zip engine, and a row click on a zip member through it.
#include "MainWindowFixture.h"
#include "files/cZipWork.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "platform/ZipEngine.h"
#include "search/ProcessSearchServices.h"
#include "search/cFindFiles.h"
#include "shell/Initialzation.h"
#include "support/TestDir.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include <QDirIterator>
#include <QList>
#include <cerrno>
#include <QProgressBar>

// The fixture stays outside an unnamed namespace: its tests derive from it.
class ZipCallbacksTest : public MainWindowTest {
protected:
    // The base SetUp has to come first, as it prepares the window the tests use. The dialog
    // history and the password are process-wide, so the one is emptied and the other remembered
    // here to keep the tests independent of their order.
    void SetUp() override {
        MainWindowTest::SetUp();
        DialogService::instance().clearHistory();
        m_savedPassword = Initialzation::zipPassword;
    }
    void TearDown() override {
        // Goes back before the base teardown, so the value a test typed or set does not reach the
        // next one.
        Initialzation::zipPassword = m_savedPassword;
        MainWindowTest::TearDown();
    }
    ZipEngine engine;

private:
    QString m_savedPassword;
};


TEST_F(ZipCallbacksTest, CancelAnswersComeFromTheGlobalFlagBeforeAnyProgress) {
    EXPECT_FALSE(win->zipCancelPoll(engine));
    EXPECT_FALSE(win->unzipCancelPoll(engine));
    // No work form: nothing but the answer.
    EXPECT_FALSE(win->zipProgress(engine, 40));
    // With a work form in place, zipProgress does two things: it moves the bar to the given
    // percentage and still answers with the cancel flag. The bar is a child of the form and is
    // deleted with it.
    QWidget work;
    auto* bar = new QProgressBar(&work);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setProperty("Index", 0);
    win->formwork(&work);
    win->bGlobalCancel = true;
    EXPECT_TRUE(win->zipCancelPoll(engine));
    EXPECT_TRUE(win->unzipCancelPoll(engine));
    EXPECT_TRUE(win->zipProgress(engine, 55));
    EXPECT_EQ(bar->value(), 55);
    EXPECT_TRUE(win->unzipItemProgress(engine, QStringLiteral("a.txt"), 10));
    // The answer follows the flag of the moment: the same member gets true at 10 and false at 20,
    // since nothing of the earlier cancel is kept.
    win->bGlobalCancel = false;
    EXPECT_FALSE(win->unzipItemProgress(engine, QStringLiteral("a.txt"), 20));
    // The form is a local of this test, so the window must let go of the pointer before the form
    // is destroyed.
    win->formwork(nullptr);
}

// The listing of an archive of many members is one call of the engine: the message loop gets its
// passes on the way, and a cancel there ends the listing with the archive not open.
TEST_F(ZipCallbacksTest, AHugeListingYieldsAndStopsAtTheCancel) {
    TestDir dir;
    QList<ArchiveMaker::Member> members;
    // Empty members keep the archive quick to write while the listing stays long. They spread over
    // 100 folders: i = 205 gives "d5/f205.txt".
    for (int i = 0; i < 20000; ++i) members.append({QStringLiteral("d%1/f%2.txt").arg(i % 100).arg(i).toUtf8(), QByteArray()});
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("many.zip"), members));
    DoEventsSliceOverride everyCall(0);
    // The window's own engine is used, not the fixture's, because the flag that has to stop the
    // listing is the window's.
    ZipEngine& unzip = *win->QdUnZip;
    // The full listing runs first, then the cancelled one. Closing at the top of each round makes
    // the second open start from a closed engine, so an empty member list afterwards is its own
    // result.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        unzip.close();
        int passes = 0, passesAfterCancel = 0;
        setDoEventsHook([&] {
            // Passes made while the engine is idle say nothing about the listing and are not
            // counted.
            if (!unzip.busy()) return;
            // This check stands before the count below, so the pass that sets the flag is itself
            // pass 2. Whatever comes later lands in passesAfterCancel, which has to stay 0: the
            // engine may not yield again once it is cancelled.
            if (win->bGlobalCancel) return void(++passesAfterCancel);
            if (++passes == 2 && cancel) win->bGlobalCancel = true;
        });
        const int err = unzip.open(dir.path("many.zip"));
        // The hook holds references to this round's counters, so it must be gone before they go
        // out of scope.
        setDoEventsHook({});
        // Cleared before the checks, so the next round does not begin already cancelled.
        win->bGlobalCancel = false;
        EXPECT_GE(passes, 2);
        if (!cancel) {
            EXPECT_EQ(err, 0);
            EXPECT_EQ(unzip.members().size(), 20000u);
        } else {
            EXPECT_EQ(err, ECANCELED);
            EXPECT_EQ(passesAfterCancel, 0);
            EXPECT_FALSE(unzip.isOpen());
            EXPECT_TRUE(unzip.members().empty());
        }
    }
    unzip.close();
}

TEST_F(ZipCallbacksTest, MessageCaptionsByCode) {
    const QString title = QString::fromLatin1(AppState::appTitle);
    struct Case {
        int code;
        QString zip, unzip;
    };
    const QString request = title + " Shell Request!", error = title + " Shell Error!", warning = title + " Shell Warning!",
                  alert = title + " Shell Alert!";
    // Each row holds a code and the captions expected from zipMessage and unzipMessage. For code 2
    // the zip side says "Shell Error!" while the unzip side empties the caption. Codes 9 and 13
    // are left out because they behave differently: 9 asks for a password, 13 is checked after the
    // loop.
    const Case cases[] = {
        {0, request, request}, {1, request, request},  {2, error, QString()},  {3, error, QString()},   {4, error, QString()},
        {5, error, QString()}, {6, error, QString()},  {7, error, QString()},  {8, warning, warning},   {10, error, QString()},
        {11, error, QString()}, {12, warning, warning}, {14, alert, alert},    {99, alert, alert},      {-3, alert, alert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The caption starts as "old" and the answer as 5, values no row expects, so a callback
        // that leaves them untouched fails the checks. Both are set again before the unzip call
        // for the same reason.
        QString first = QStringLiteral("first"), caption = QStringLiteral("old");
        int answer = 5;
        win->zipMessage(engine, c.code, first, caption, answer);
        EXPECT_EQ(caption, c.zip);
        EXPECT_EQ(answer, -1);
        caption = QStringLiteral("old");
        answer = 5;
        win->unzipMessage(engine, c.code, first, caption, answer);
        EXPECT_EQ(caption, c.unzip);
        EXPECT_EQ(answer, -1);
    }
    // Code 13: the zip control's answer stays as it was, the unzip control's becomes -1.
    QString first, caption = QStringLiteral("old");
    int answer = 5;
    win->zipMessage(engine, 13, first, caption, answer);
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(caption, QStringLiteral("old"));
    // The answer is still 5 from the zip call, so the -1 below is the work of this call.
    win->unzipMessage(engine, 13, first, caption, answer);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(caption, QStringLiteral("old"));
}

TEST_F(ZipCallbacksTest, PasswordPromptsAnsweredThroughTheDialogService) {
    TestDir dir;
    // The member's fields are its name, content, Unix mode (a regular file, rw-r--r--) and
    // password.
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("locked.zip"), {{"s.txt", "secret", 0100644, "pw"}}));
    ASSERT_EQ(engine.open(dir.path("locked.zip")), 0);
    Initialzation::zipPassword = QStringLiteral("nnone");
    DialogService& d = DialogService::instance();
    // The answer is queued under a piece of the prompt's text, and has to be there before the
    // callback that raises the prompt.
    d.addAnswer(QStringLiteral("Press Cancel to Bypass this File"), QStringLiteral("pw"));
    QString first = QStringLiteral("x"), caption;
    int answer = 0;
    // Code 9 is the password request. A typed password gives answer 1, empties the first text and
    // is kept by the window.
    win->unzipMessage(engine, 9, first, caption, answer);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(win->useZipPassword(), QStringLiteral("pw"));
    // An assertion that ends the test, because first() below needs an entry to exist.
    ASSERT_EQ(d.history().size(), 1);
    const QString box = d.history().first();
    EXPECT_TRUE(box.contains(QStringLiteral("Kavrix 4 Zip Archive: Password Needed")));
    EXPECT_TRUE(box.contains(QStringLiteral(" File: ") + dir.path("locked.zip")));
    EXPECT_TRUE(box.endsWith(QStringLiteral("***")));  // the password never reaches the log
    QByteArray content;
    // Reading the member shows that the callback handed the password to the engine as well, not
    // just to the window.
    EXPECT_EQ(engine.readMember(0, content), 0);
    EXPECT_EQ(content, "secret");

    // Cancel bypasses the file and leaves the engine's password as it was.
    d.addAnswer(QStringLiteral("Press Cancel to Bypass this File"), QStringLiteral("Cancel"));
    win->unzipMessage(engine, 9, first, caption, answer);
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(win->useZipPassword().isEmpty());
    // The window's password is empty by now, yet the member can still be read: the engine goes on
    // with the "pw" it got from the first prompt.
    EXPECT_EQ(engine.readMember(0, content), 0);

    // The zip control's request: a Cancel empties the password and answers 1.
    d.addAnswer(QStringLiteral("This Zip Archive requires a Password"), QStringLiteral("Cancel"));
    win->zipMessage(engine, 9, first, caption, answer);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(win->useZipPassword().isEmpty());
}

TEST_F(ZipCallbacksTest, MemoryOutputIsDecodedIntoTheProcessText) {
    // A fresh text, so the final string holds nothing but what the calls below add.
    ProcessObjects::instance().strUncompressedData = std::make_unique<cString>();
    engine.hexOutput(true);
    int answer = 0;
    // The hex digits decode to "ABCD", and the length 3 keeps "ABC" and comes back as the answer.
    win->unzipMemoryOutput(engine, 1, QStringLiteral("41424344"), 3, answer);
    EXPECT_EQ(answer, 3);
    // With 2 as the second argument the answer is 1 and the text does not grow: no "EE" shows up
    // in the final string.
    win->unzipMemoryOutput(engine, 2, QStringLiteral("4545"), 2, answer);
    EXPECT_EQ(answer, 1);
    engine.hexOutput(false);
    // With hex output off the characters are taken as they are, so "xyz" cut to 2 adds "xy" and
    // the whole becomes "ABCxy".
    win->unzipMemoryOutput(engine, 1, QStringLiteral("xyz"), 2, answer);
    EXPECT_EQ(ProcessObjects::instance().strUncompressedData->finalString(), QStringLiteral("ABCxy"));
}

TEST_F(ZipCallbacksTest, ARowClickOnAnEncryptedMemberAsksAndSelectsTheExtractedCopy) {
    TestDir dir;
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("docs.zip"), {{"in/plan.txt", "the plan", 0100644, "pw"}}));
    Initialzation::zipPassword = QStringLiteral("nnone");
    // The search object gets the window as its host, so the password prompt of the click passes
    // through the window's callbacks.
    cFindFilesPtr f = cFindFiles::create(ProcessSearchServices::instance(), *win);
    f->regClass(QStringLiteral("m.cFindFiles"), QStringLiteral("TEST"));
    f->currentOperation(Operation::FileFinder);
    f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
    f->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 9, {}, QString(), 0, QString(), QString(), QString(), false,
                         false, false, false, false);
    auto folders = std::make_shared<StringDict>(CompareMode::Binary);
    folders->add(dir.path(), QStringLiteral("YES"));
    f->acceptFolderDictionary(folders, QStringLiteral("TEST"));
    // The search is done when acceptFolderDictionary returns. The folder's one archive has one
    // member, which gives the single hit.
    ASSERT_EQ(f->filesFound(), 1);
    // One fixed heading row and one data row, with the data row current, as after a user's click
    // on it.
    GridView grid;
    grid.Rows(2);
    grid.FixedRows(1);
    grid.Row(1);
    DialogService::instance().addAnswer(QStringLiteral("Press Cancel to Bypass this File"), QStringLiteral("pw"));
    f->Shared_Click(QStringLiteral("cFoundFiles"), grid, QStringLiteral("plan.txt"));
    // The member's own folder "in" is kept below the work area.
    const QString copy = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/in/plan.txt");
    EXPECT_EQ(f->currentlySelectedFile(), copy);
    QFile extracted(copy);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), "the plan");
    clearObj(f, QStringLiteral("TEST"));
}

// A password typed at the prompts, tried wrong, failing with a box, and used to write an archive
// appears in no dialog log line, trace dump, log file or settings file.
TEST_F(ZipCallbacksTest, ThePasswordIsWrittenNowhere) {
    const QString secret = QStringLiteral("Sesame-42");
    TestDir dir;
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("locked.zip"), {{"s.txt", "secret", 0100644, secret.toUtf8()}}));
    Initialzation::zipPassword = QStringLiteral("nnone");
    cZipWork::loadZipMessages();
    cZipWork zip;
    // Both must be the same engine: the prompts then come through the window's callbacks, and the
    // password cleared further down is the one the extraction uses.
    ASSERT_EQ(&zip.unzipEngine(), win->QdUnZip.get());
    DialogService& d = DialogService::instance();
    d.clearHistory();
    // A wrong try, then the right one.
    d.addAnswer(QStringLiteral("Press Cancel to Bypass this File"), QStringLiteral("wrong"));
    // Two answers for the same prompt are used in the order they were added, so the wrong password
    // is tried first.
    d.addAnswer(QStringLiteral("Press Cancel to Bypass this File"), secret);
    zip.fileToUnzip(dir.path("locked.zip"));
    zip.strZipWorkArea(QString());
    zip.FileSpec(QStringLiteral("s.txt"));
    const QString copy = zip.unzipFileSpec();
    ASSERT_FALSE(copy.isEmpty());
    // Three wrong tries: the error box.
    for (int i = 0; i < 3; ++i) d.addAnswer(QStringLiteral("Press Cancel to Bypass this File"), QStringLiteral("nope"));
    d.addAnswer(QStringLiteral("Bad or missing decrypt code"), QStringLiteral("OK"));
    // The window and the engine each hold the right password from the first extraction. Both are
    // cleared, or the member would open without a prompt and the queued wrong answers would stay
    // unused.
    win->useZipPassword(QString());
    zip.unzipEngine().password(QString());
    EXPECT_EQ(zip.unzipFileSpec(), QString());
    // Two prompts in the first extraction, three in the second and the error box make 6.
    EXPECT_EQ(d.history().size(), 6);
    // Writing with it.
    zip.ZIPFile(dir.path("new.zip"));
    zip.Password(secret);
    zip.Perform_Zip(dir.file("plain.txt", "plain"), 0);
    ASSERT_TRUE(zip.Perform_Zip(QString(), 1));

    EXPECT_FALSE(d.history().join(QLatin1Char('\n')).contains(secret));
    // The trace is written out before the folder is walked, so that its dump is among the files
    // searched.
    if (cStackTrace* t = ProcessContext::trace()) t->dumpPartialLog();
    QDirIterator files(AppState::workspaceFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        // The work area holds extracted member contents, not something the program logs, and is
        // passed over.
        if (f.fileName().startsWith(AppState::workspaceFolder + QStringLiteral("/ZipWorkArea"))) continue;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(secret.toUtf8())) << f.fileName().toStdString();
        ++read;
    }
    // Guards against an empty walk, in which the loop would pass without having looked at a single
    // file.
    EXPECT_GT(read, 0);
    if (cCommon* common = ProcessContext::common()) {
        QFile settings(common->settingsFilePath());
        if (settings.open(QIODevice::ReadOnly)) EXPECT_FALSE(settings.readAll().contains(secret.toUtf8()));
    }
}
