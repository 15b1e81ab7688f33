/*
 * Drives the program's update check and its Download Program Updates command against a loopback
 * HTTP server, with prepared answers standing in for the user. A test routes what the server
 * returns, seeds the settings with the server's URL, queues the answers by box text and then
 * starts the program. The outcome is read from the server's request list, the recorded process
 * calls, the status text, the Temp folder and the log. Routes, settings and answers must be in
 * place before the step that uses them.
 */
#include "StartFixture.h"
#include <QCryptographicHash>
#include "core/DoEvents.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "net/cFTP_Updates.h"
#include "support/LoopbackHttpServer.h"
#include <QAction>
#include <QEventLoop>
#include <QTimer>

namespace updates_startup_test {
// The digest and size describe the installer a test serves; tests that never fetch one pass 64
// letters a and size 5. The blocks follow the header lines unchanged, so they bring their own line
// ends.
QByteArray announcementText(const QByteArray& digest, qint64 size, const QByteArray& blocks = QByteArray()) {
    return "Kavrix4 announcements 1\nVersion: 4.0.1980\nInstaller: /kavrixup4\nSHA256: " + digest + "\nSize: " +
           QByteArray::number(size) + "\n" + blocks;
}
}
using namespace updates_startup_test;

// The start-up check runs against a loopback server named by the settings.
class UpdatesStartup : public StartProcedureTest {
protected:
    // The extra settings go in last and need their own \r\n. A test may repeat a key there: the
    // download tests add test4Updates=0 after the -1 written here.
    void seedWithCheck(const QByteArray& announcements, const QByteArray& more = QByteArray()) {
        server.route(QStringLiteral("/ann.txt"), {200, announcements, {}, -1});
        seed("test4Updates=-1\r\nUpdateURL=" + server.url(QStringLiteral("/ann.txt")).toLatin1() + "\r\n" + more);
    }
    // Googletest builds a new fixture object for each test, so the request list and connection
    // count hold one test's traffic alone.
    LoopbackHttpServer server;
};

TEST_F(UpdatesStartup, ChecksWhenAskedAndShowsTheAnnouncementsSwitchedOn) {
    // Block 2 is switched off by its setting and gets no answer below. Blocks 1 and 3 have no
    // setting yet, and both are shown.
    seedWithCheck(announcementText(QByteArray(64, 'a'), 5, "[Announcement 1]\nOne\n[Announcement 2]\nTwo\n[Announcement 3]\nThree\n"),
                  "BrellumAnn002=False\r\n");
    TestEnv::answer(QStringLiteral("One"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Three"), QStringLiteral("OK+DontShow"));
    start();
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/ann.txt")});
    EXPECT_TRUE(inOrder(text(), {QStringLiteral("Status Update:   ") + StringTable::text(413),
                                 QStringLiteral("Status Update:   Connected to Internet"),
                                 QStringLiteral("Status Update:   ") + StringTable::text(523)}))
        << text().split(QStringLiteral("\r\n")).filter(QStringLiteral("Status")).join(QLatin1Char('|')).toStdString();
    // An empty list proves that both boxes came up. Plain OK leaves announcement 1 at True,
    // OK+DontShow turns 3 to False, and 2 keeps its seeded False.
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    cCommon* common = ProcessContext::common();
    EXPECT_EQ(common->RegDB_GetValue(QStringLiteral("BrellumAnn001"), QStringLiteral("x")), QStringLiteral("True"));
    EXPECT_EQ(common->RegDB_GetValue(QStringLiteral("BrellumAnn002"), QStringLiteral("x")), QStringLiteral("False"));
    EXPECT_EQ(common->RegDB_GetValue(QStringLiteral("BrellumAnn003"), QStringLiteral("x")), QStringLiteral("False"));
}

TEST_F(UpdatesStartup, ANamedSearchSendsNothing) {
    seedWithCheck(announcementText(QByteArray(64, 'a'), 5, "[Announcement 1]\nOne\n"));
    // The check is switched on in the settings, so the search name on the command line is what
    // keeps the program off the network. It has to be set before start() runs.
    Initialzation::argumentsSource = [] { return QStringList{QStringLiteral("kavrix4"), QStringLiteral("nosuch")}; };
    TestEnv::answer(QStringLiteral("nosuch.ini is missing"), QStringLiteral("OK"));
    start();
    // Counting connections is stricter than counting requests: one opened without sending anything
    // would fail too.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(text().contains(QStringLiteral("Connected to Internet")));
}

TEST_F(UpdatesStartup, DownloadOffersOnlyAMatchingInstallerAndHandsItToTheDesktop) {
    const QByteArray installer("new version");
    const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    struct Row {
        const char* name;
        QByteArray served;
    };
    // Both bodies are 11 bytes long, so the altered one passes on size and only its SHA-256
    // differs. It runs first because a refused installer leaves the window open for the second
    // row, which reuses the same run and announcements.
    for (const Row& r : {Row{"altered", "new versioN"}, Row{"match", installer}}) {
        SCOPED_TRACE(r.name);
        const bool match = QLatin1String(r.name) == QLatin1String("match");
        server.route(QStringLiteral("/kavrixup4"), {200, r.served, {}, -1});
        if (!main) {
            seedWithCheck(announcementText(digest, installer.size()), "test4Updates=0\r\n");
            start();
        }
        ASSERT_TRUE(main);
        const QString temp = workspace + QStringLiteral("/Temp");
        if (match) {
            TestEnv::answer(StringTable::text(556) + temp + StringTable::text(557) + QStringLiteral("\r\n\r\n") + StringTable::text(558),
                            QStringLiteral("Yes"));
        } else {
            TestEnv::answer(StringTable::text(451), QStringLiteral("OK"));
        }
        // Drops calls recorded earlier, so the exact comparison below sees this command's calls
        // alone.
        TestEnv::processes().calls.clear();
        cStackTrace* t = trace;
        main->menuProcess(QStringLiteral("Download Program Updates"));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/kavrixup4.part")));
        if (!match) {
            EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/kavrixup4")));
            EXPECT_TRUE(main && main->isVisible());
            continue;
        }
        // Yes: the window unloads and only then is the checked installer handed over, once.
        EXPECT_TRUE(AppState::exitFlag);
        EXPECT_TRUE(t->trace().contains(QStringLiteral(">>frmMaininstallNew\r\n")));
        EXPECT_EQ(TestEnv::processes().calls,
                  (QList<QStringList>{{QStringLiteral("xdg-open"), temp + QStringLiteral("/kavrixup4")}}));
        // The matching row must stay last: with main cleared, a further row would seed and start
        // the program again with the exit flag already set.
        main = nullptr;
    }
}

// The user closes the main window while the installer streams in: the download stops at its next
// yield, the home screen is back, no box follows and no part of the installer is left.
TEST_F(UpdatesStartup, ClosingTheMainWindowDuringTheDownloadStopsIt) {
    const QByteArray installer("new version");
    // The body never completes: the download is still running when the window closes.
    server.route(QStringLiteral("/kavrixup4"), {200, installer.left(4), {}, installer.size(), true});
    seedWithCheck(announcementText(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex(), installer.size()),
                  "test4Updates=0\r\n");
    start();
    bool closed = false;
    setDoEventsHook([&] {
        // Waits until the installer has been requested, so the close falls within the download and
        // not before it. The flag is set ahead of Unload, so a yield during unloading returns here
        // at once instead of unloading twice.
        if (closed || !main || !server.requests().contains(QStringLiteral("/kavrixup4"))) return;
        closed = true;
        main->Unload(frmMain::vbFormControlMenu);
    });
    main->menuProcess(QStringLiteral("Download Program Updates"));
    // The hook captures locals by reference and must be gone before they are.
    setDoEventsHook({});
    // Without this, the checks below could pass though the window was never closed mid-download.
    EXPECT_TRUE(closed);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->cAppWaiting);
    EXPECT_FALSE(AppState::exitFlag);
    // Hidden entries are listed as well, so a leftover dot file also fails.
    EXPECT_EQ(QDir(workspace + QStringLiteral("/Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST_F(UpdatesStartup, NoAnswerGivesNoConnectionOnDownload) {
    seed();
    start();
    // Set after the start, so the single request recorded below comes from the menu command. No
    // route exists for this path.
    ProcessContext::common()->RegDB_SetValue(QStringLiteral("UpdateURL"), server.url(QStringLiteral("/gone.txt")));
    TestEnv::answer(StringTable::text(554), QStringLiteral("OK"));
    main->menuProcess(QStringLiteral("Download Program Updates"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/gone.txt")});
    EXPECT_FALSE(text().contains(QStringLiteral("Connected to Internet")));
}

// The whole path as the program runs it: the command comes from the main window's menu inside
// the event loop, Yes unloads the window, the installer is handed over, the window goes when the
// loop gets control back, and the final release ends the run with its end record.
TEST_F(UpdatesStartup, AnAcceptedUpdateEndsTheRunInOrder) {
    const QByteArray installer("new version");
    server.route(QStringLiteral("/kavrixup4"), {200, installer, {}, -1});
    seedWithCheck(announcementText(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex(), installer.size()),
                  "test4Updates=0\r\n");
    start();
    const QString temp = workspace + QStringLiteral("/Temp");
    TestEnv::answer(StringTable::text(556) + temp + StringTable::text(557) + QStringLiteral("\r\n\r\n") + StringTable::text(558),
                    QStringLiteral("Yes"));
    TestEnv::processes().calls.clear();
    QAction* command = nullptr;
    for (QAction* a : main->findChildren<QAction*>())
        if (frmMain::commandCaption(a) == QLatin1String("Download Program Updates")) command = a;
    ASSERT_TRUE(command);
    QEventLoop loop;
    // Connected before the loop runs, as the window may be destroyed soon after the trigger. The
    // 60 second timer ends a run whose window never goes, and the check on main then fails instead
    // of the test hanging.
    QObject::connect(main, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, command, &QAction::trigger);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(main);
    EXPECT_EQ(TestEnv::processes().calls, (QList<QStringList>{{QStringLiteral("xdg-open"), temp + QStringLiteral("/kavrixup4")}}));
    ProcessObjects::instance().finalRelease();
    QFile log(workspace + QStringLiteral("/Logs/errors.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray records = log.readAll();
    // The running version is one below the announced 4.0.1980. On failure the last 300 bytes of
    // the log are printed, where the end record would stand.
    EXPECT_TRUE(records.contains("\"END JOB: [4.0.1979]")) << records.right(300).toStdString();
    EXPECT_FALSE(records.contains("CRASH"));
}
