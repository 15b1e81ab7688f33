#include "platform/IniFile.h"
#include "support/ProgramRun.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace process_test {
// Sends SIGUSR1 about every 0.2 ms until `stop` says so; returns how many were sent.
template <typename Stop>
int sigusr1Stream(ProgramRun& run, Stop stop) {
    int sent = 0;
    while (!stop() && run.proc.state() == QProcess::Running) {
        run.signal(SIGUSR1);
        ++sent;
        QThread::usleep(200);
    }
    return sent;
}
}
using namespace process_test;

TEST(Process, StartsShowsWindowAndEndsInOrderOnSigterm) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForLog("START JOB: [4.0.1979]"));
    // The first launch opens the getting-started topic once the main window is shown.
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002"));
    for (const char* sub : {"Temp", "Searches", "DupSave", "Logs", "Database", "Exports", "BackupSets"})
        EXPECT_TRUE(QDir(run.workspace() + QLatin1Char('/') + QLatin1String(sub)).exists()) << sub;
    run.signal(SIGTERM);
    ASSERT_TRUE(run.proc.waitForFinished(60000));
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);
    const QByteArray log = run.errorsLog();
    EXPECT_TRUE(log.startsWith("\"START JOB: [4.0.1979]"));
    EXPECT_TRUE(log.endsWith(":END\"\r\n"));
    EXPECT_TRUE(log.contains("\"END JOB: [4.0.1979]"));
    // A clean first start and end shows no box at all; it only opens the getting-started help.
    EXPECT_FALSE(run.dialogs().contains("MSGBOX"));
}

TEST(Process, CountsLaunchesInTheSettingsFile) {
    ProgramRun run;
    const QString ini = run.home() + QStringLiteral("/.config/Brellum/Kavrix 4.0.ini");
    const auto launches = [&] {
        return IniFile(ini, IniFile::Values::Exact).value(QStringLiteral("General"), QStringLiteral("Launches"), QString());
    };
    for (const QString& expected : {QStringLiteral("1"), QStringLiteral("2")}) {
        ASSERT_TRUE(run.start());
        QElapsedTimer t;
        t.start();
        while (launches() != expected && t.elapsed() < 60000) QThread::msleep(50);
        EXPECT_EQ(launches(), expected);
        run.signal(SIGTERM);
        ASSERT_TRUE(run.proc.waitForFinished(60000));
    }
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("[General]\r\nLaunches=2\r\n"), 1);
}

TEST(Process, StreamOfDumpRequestsNeverNestsAndEndsInOrder) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002"));
    QElapsedTimer t;
    t.start();
    int sent = sigusr1Stream(run, [&] { return t.elapsed() > 3000; });
    ASSERT_EQ(run.proc.state(), QProcess::Running);
    run.signal(SIGTERM);
    // Requests go on through the shutdown and past its end record.
    t.restart();
    sent += sigusr1Stream(run, [&] { return run.proc.waitForFinished(0) || t.elapsed() > 60000; });
    ASSERT_EQ(run.proc.state(), QProcess::NotRunning);
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);
    const QByteArray log = run.errorsLog();
    EXPECT_EQ(log.count("\"END JOB: [4.0.1979]"), 1);
    EXPECT_TRUE(log.endsWith(":END\"\r\n"));
    EXPECT_FALSE(log.contains("CRASH"));
    // At most one dump per request, and each holds only what was traced since the one before
    // (the start-up's lines once, then the registry list and a few lines): the log stays small.
    const qsizetype dumps = log.count("\"BEGIN TRACE: ");
    EXPECT_GE(dumps, 1);
    EXPECT_LE(dumps, sent);
    EXPECT_EQ(log.count(":END TRACE: "), dumps);
    EXPECT_EQ(log.count(">>frmMainQtimerCtl_TimerLoad App:SHOW\r\n"), 1);
    EXPECT_LT(log.size(), 256 * 1024 + dumps * 4096);
}

TEST(Process, SigtermWhileTheApplicationIsMadeEndsInOrder) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    // The platform plugin is loaded while the application object is being made.
    ASSERT_TRUE(run.waitForLibrary("libqoffscreen"));
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);  // not ended by the signal
    EXPECT_EQ(run.proc.exitCode(), 0);
    const QByteArray log = run.errorsLog();
    EXPECT_EQ(log.count("\"START JOB: "), log.count("\"END JOB: "));
}
