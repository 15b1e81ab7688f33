#include "platform/IniFile.h"
#include "support/ProgramRun.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

TEST(Process, StartsShowsWindowAndEndsInOrderOnSigterm) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForLog("START JOB: [4.0.1979]"));
    // A dump on request shows the trace so far, which confirms the main window was shown.
    ASSERT_TRUE(run.waitForLog(":END START"));
    ASSERT_TRUE(run.waitForTrace(">>frmMainQtimerCtl_TimerLoad App:SHOW\r\n"));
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
