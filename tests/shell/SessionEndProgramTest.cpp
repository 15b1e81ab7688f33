#include "support/ProgramRun.h"
#include "platform/PathText.h"
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <string>

// The whole program ended by a termination signal at a moment where it waits for the user or
// shows a result: it ends at once, in order, with its lists and settings saved.
namespace SessionEndProgramTestParts {
// A pending-deletes list with one file that exists and one that does not: the start drops the
// second, so a list without it was saved by this run's shutdown.
QByteArray seedPendingList(const ProgramRun& run) {
    const QString kept = run.home() + QStringLiteral("/kept.txt");
    QFile keptFile(kept);
    if (keptFile.open(QIODevice::WriteOnly)) keptFile.write("keep");
    const QByteArray keptLine = PathText::encode(kept) + "\tManual Delete|\r\n";
    QDir().mkpath(run.workspace());
    QFile list(run.workspace() + QStringLiteral("/pending.del"));
    if (list.open(QIODevice::WriteOnly)) list.write(keptLine + PathText::encode(run.home()) + "/gone.txt\tManual Delete|\r\n");
    return keptLine;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Boxes are really shown (offscreen), as for a user; no printer is reachable.
void showBoxes(ProgramRun& run) {
    run.unsetEnv(QStringLiteral("KAVRIX4_DIALOG_ANSWERS"));
    run.setEnv(QStringLiteral("CUPS_SERVER"), run.home() + QStringLiteral("/no-printer-server"));
}

QString settingsPath(const ProgramRun& run) { return run.home() + QStringLiteral("/.config/Brellum/Kavrix 4.0.ini"); }

// How the process stands to SIGTERM: blocked (the start program holds it from its first statement
// until the program's handlers are in place), caught (the handlers are in place), or neither (it
// has not run its first statement yet: nothing can catch a signal then, and on a loaded machine
// that moment can come well after the exec).
enum class Termination { Open, Held, Caught };
Termination terminationOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return Termination::Open;
    const quint64 term = quint64(1) << (SIGTERM - 1);
    bool caught = false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const bool blocked = line.startsWith("SigBlk:");
        if (!blocked && !line.startsWith("SigCgt:")) continue;
        if (!(line.mid(7).trimmed().toULongLong(nullptr, 16) & term)) continue;
        if (blocked) return Termination::Held;
        caught = true;
    }
    return caught ? Termination::Caught : Termination::Open;
}
}
using namespace SessionEndProgramTestParts;

TEST(SessionEndProgram, AnOpenBoxTakesItsSafeAnswerAndTheShutdownRuns) {
    const struct {
        const char* box;
        bool firstStart;              // no settings yet: the printer box comes up at start
        QStringList arguments;
        const char* shownAfter;       // the trace line recorded right before the box's loop runs
        const char* loggedAnswer;     // the box's line in the box log ends with its safe answer
    } boxes[] = {
        {"printer box at first start", true, {}, "cUtilShowPrinterError", "\tRetry|Cancel\t"},
        {"missing saved search", false, {QStringLiteral("nope")}, "useCommandLinePrompt", "\tOK\t"},
    };
    const struct {
        int number;
        const char* name;
    } signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& box : boxes) {
        for (const auto& sig : signals) {
            SCOPED_TRACE(std::string(box.box) + " / " + sig.name);
            ProgramRun run;
            showBoxes(run);
            if (box.firstStart) ASSERT_TRUE(QFile::remove(settingsPath(run)));
            const QByteArray keptLine = seedPendingList(run);
            ASSERT_TRUE(run.start(box.arguments));
            ASSERT_TRUE(run.waitForTrace(box.shownAfter));
            run.signal(sig.number);
            // It ends instead of waiting for the box. How soon depends on the machine: the shutdown
            // syncs what it writes, and on a loaded machine that alone can take seconds.
            ASSERT_TRUE(run.waitForEnd()) << "still running a minute after " << sig.name;
            EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.proc.exitCode(), 0);
            EXPECT_EQ(readFile(run.workspace() + QStringLiteral("/pending.del")), keptLine);
            const QByteArray log = run.errorsLog();
            EXPECT_TRUE(log.contains("\"END JOB: [4.0.1979]")) << log.right(400).toStdString();
            EXPECT_FALSE(log.contains("CRASH"));
            const QByteArray dialogs = run.dialogs();
            EXPECT_TRUE(dialogs.contains(box.loggedAnswer)) << dialogs.toStdString();
            const QByteArray last = dialogs.trimmed().split('\n').last();
            EXPECT_TRUE(last.endsWith(box.firstStart ? "\tCancel" : "\tOK")) << last.toStdString();
            if (box.firstStart) EXPECT_TRUE(readFile(settingsPath(run)).contains("PrinterFontName=none\r\n"));
        }
    }
}

// A saved search named on the command line opens its found-files pane; a termination signal
// then closes the main window with the pane and the left bar in place.
TEST(SessionEndProgram, AResultPaneOpenEndsCleanly) {
    ProgramRun run;
    QDir().mkpath(run.home() + QStringLiteral("/data"));
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile f(run.home() + QStringLiteral("/data/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QDir().mkpath(run.workspace() + QStringLiteral("/Searches"));
    QFile saved(run.workspace() + QStringLiteral("/Searches/Weekly.ini"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("[TypeSearch]\r\nType=2\r\n[SearchPathsYes]\r\nPath001=" + PathText::encode(run.home()) +
                "/data\r\nCounter=001\r\n[SearchPathsNo]\r\nCounter=000\r\n[CompressedFiles]\r\nOption=0\r\n");
    saved.close();
    ASSERT_TRUE(run.start({QStringLiteral("Weekly")}));
    // The pane takes commands once its grid is shown.
    ASSERT_TRUE(run.waitForTrace("cFoundFileswidgetsSet"));
    run.signal(SIGTERM);
    ASSERT_TRUE(run.proc.waitForFinished(60000));
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);
    const QByteArray log = run.errorsLog();
    EXPECT_TRUE(log.contains("\"END JOB: [4.0.1979]"));
    EXPECT_FALSE(log.contains("CRASH"));
}

// A signal that comes while the program's libraries are still loading, before any of its code
// could take it, is held until its handlers are in place: the start ends through the shutdown,
// never by the signal itself.
TEST(SessionEndProgram, ASignalAtTheVeryStartEndsThroughTheShutdown) {
    const struct {
        int number;
        int afterMs;
    } moments[] = {{SIGTERM, 10}, {SIGHUP, 40}, {SIGTERM, 80}, {SIGINT, 120}};
    bool sawHeld = false;
    for (const auto& m : moments) {
        SCOPED_TRACE(std::to_string(m.number) + " after " + std::to_string(m.afterMs) + " ms");
        ProgramRun run;
        ASSERT_TRUE(run.start());
        // The moments count from the start program's first statement.
        Termination t = Termination::Open;
        for (QDeadlineTimer deadline(10000); t == Termination::Open && !deadline.hasExpired(); QThread::usleep(200))
            t = terminationOf(run.proc.processId());
        ASSERT_NE(t, Termination::Open);
        sawHeld = sawHeld || t == Termination::Held;
        QThread::msleep(static_cast<unsigned long>(m.afterMs));
        run.signal(m.number);
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.proc.exitCode(), 0);
    }
    // The program's libraries take far longer to load than a look at the process: had the start
    // program not held the signal from its first statement, no round would have seen it held.
    EXPECT_TRUE(sawHeld);
}
