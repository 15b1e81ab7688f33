#include "platform/IniFile.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

// Runs the built program with its own HOME, no box shown, every box logged.
class ProgramRun {
public:
    ProgramRun() {
        home.setAutoRemove(true);
        QFile(answersPath()).open(QIODevice::WriteOnly);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        QFile::setPermissions(home.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KAVRIX4_DIALOG_ANSWERS"), answersPath());
        env.insert(QStringLiteral("KAVRIX4_DIALOG_LOG"), home.path() + QStringLiteral("/dialogs.log"));
        proc.setProcessEnvironment(env);
        proc.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~ProgramRun() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    QString answersPath() const { return home.path() + QStringLiteral("/answers.txt"); }
    QString workspace() const { return home.path() + QStringLiteral("/Documents/Brellum/ZE4/Workspace"); }
    QByteArray errorsLog() const {
        QFile f(workspace() + QStringLiteral("/Logs/errors.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool start() {
        proc.start(QStringLiteral(KAVRIX_BINARY), {});
        return proc.waitForStarted(10000);
    }
    // Waits until the error log holds `marker`.
    bool waitForLog(const QByteArray& marker, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (errorsLog().contains(marker)) return true;
            QThread::msleep(50);
        }
        return false;
    }
    void signal(int sig) { ::kill(static_cast<pid_t>(proc.processId()), sig); }

    QTemporaryDir home;
    QProcess proc;
};

}

TEST(Process, StartsShowsWindowAndEndsInOrderOnSigterm) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForLog("START JOB: [4.0.1979]"));
    for (const char* sub : {"Temp", "Searches", "DupSave", "Logs", "Database", "Exports", "BackupSets"})
        EXPECT_TRUE(QDir(run.workspace() + QLatin1Char('/') + QLatin1String(sub)).exists()) << sub;
    // A dump on request shows the trace so far, which confirms the main window was shown.
    ASSERT_TRUE(run.waitForLog(":END START"));
    QThread::msleep(300);
    run.signal(SIGUSR1);
    ASSERT_TRUE(run.waitForLog(":END TRACE: "));
    EXPECT_TRUE(run.errorsLog().contains(">>frmMain shown\r\n"));
    run.signal(SIGTERM);
    ASSERT_TRUE(run.proc.waitForFinished(20000));
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);
    const QByteArray log = run.errorsLog();
    EXPECT_TRUE(log.startsWith("\"START JOB: [4.0.1979]"));
    EXPECT_TRUE(log.endsWith(":END\"\r\n"));
    EXPECT_TRUE(log.contains("\"END JOB: [4.0.1979]"));
    // A clean start and end shows no box at all.
    QFile dialogs(run.home.path() + QStringLiteral("/dialogs.log"));
    if (dialogs.open(QIODevice::ReadOnly)) EXPECT_EQ(dialogs.readAll(), QByteArray());
}

TEST(Process, CountsLaunchesInTheSettingsFile) {
    ProgramRun run;
    const QString ini = run.home.path() + QStringLiteral("/.config/Brellum/Kavrix 4.0.ini");
    const auto launches = [&] {
        return IniFile(ini, IniFile::Values::Exact).value(QStringLiteral("General"), QStringLiteral("Launches"), QString());
    };
    for (const QString& expected : {QStringLiteral("1"), QStringLiteral("2")}) {
        ASSERT_TRUE(run.start());
        QElapsedTimer t;
        t.start();
        while (launches() != expected && t.elapsed() < 20000) QThread::msleep(50);
        EXPECT_EQ(launches(), expected);
        run.signal(SIGTERM);
        ASSERT_TRUE(run.proc.waitForFinished(20000));
    }
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("[General]\r\nLaunches=2\r\n"), 1);
}
