#include "support/LoopbackHttpServer.h"
#include "support/ProgramRun.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>

// The update path of the real program as its own process: "Download Program Updates" from the
// main window's menu against a loopback server, the hand-over of the installer, and the end of
// the run. The command comes through the test plugin the program loads as any Qt plugin.
namespace update_program_test {
const QByteArray kInstaller("new version");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One run of the program whose download check reads the announcement of a newer version.
struct UpdateRun {
    LoopbackHttpServer server;
    ProgramRun run;

    explicit UpdateRun(bool checkAtStart = false) {
        const QByteArray digest = QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex();
        server.route(QStringLiteral("/ann.txt"), {200,
                                                  "Kavrix4 announcements 1\nVersion: 4.0.1980\nInstaller: /kavrixup4\nSHA256: " +
                                                      digest + "\nSize: " + QByteArray::number(kInstaller.size()) + "\n",
                                                  {}, -1});
        // Not the first launch (no getting-started topic); without the check at start the only
        // request for the announcement is the command's.
        writeFile(run.home() + QStringLiteral("/.config/Brellum/Kavrix 4.0.ini"),
                  "[Constants]\r\nPrinterFontName=none\r\nPrinterFontSize=10\r\nPrinterFontBold=False\r\ntest4Updates=" +
                      QByteArray(checkAtStart ? "-1" : "0") + "\r\nUpdateURL=" + server.url(QStringLiteral("/ann.txt")).toLatin1() +
                      "\r\n[General]\r\nLaunches=5\r\n");
        run.setEnv(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KAVRIX_TEST_PLUGINS));
        run.setEnv(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kavrixmenudriver"));
        run.setEnv(QStringLiteral("KAVRIX_TEST_CAPTION"), QStringLiteral("Download Program Updates"));
        run.setEnv(QStringLiteral("KAVRIX_TEST_GO"), goPath());
        // Nothing the program starts is found but what a row puts here: never the desktop's opener.
        QDir().mkpath(binPath());
        run.setEnv(QStringLiteral("PATH"), binPath());
    }
    QString goPath() const { return run.home() + QStringLiteral("/go"); }
    QString binPath() const { return run.home() + QStringLiteral("/bin"); }
    QString temp() const { return run.workspace() + QStringLiteral("/Temp"); }

    // Starts the program and gives the command once the start-up shows the revision history; a
    // command given while the start-up still runs is ignored, so it is given again until the
    // check asks the server.
    ::testing::AssertionResult startAndDownload() {
        if (!run.start()) return ::testing::AssertionFailure() << "not started";
        if (!run.waitForTrace(">>cRevisionListwidgetsSet\r\n")) return ::testing::AssertionFailure() << "no revision history";
        for (int i = 0; i < 30; ++i) {
            QFile(goPath()).open(QIODevice::WriteOnly);
            if (waitFor([&] { return server.requests().contains(QStringLiteral("/ann.txt")); }, 2000))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the command never ran";
    }
    // Serves the program (the test's loop runs the server) until it has ended.
    bool waitForEnd() {
        return waitFor([&] { return run.proc.state() == QProcess::NotRunning; });
    }
    void expectEndedInOrder() {
        EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.proc.exitCode(), 0);
        const QByteArray log = run.errorsLog();
        EXPECT_TRUE(log.contains("\"END JOB: [4.0.1979]")) << log.right(600).toStdString();
        EXPECT_FALSE(log.contains("CRASH"));
    }
};
}
using namespace update_program_test;

// Yes hands the checked installer to the desktop's opener: logged only in the unattended mode,
// started when boxes are shown (and its failing to start changes nothing of the end).
TEST(UpdateProgram, AnAcceptedUpdateIsHandedOverAndTheRunEndsInOrder) {
    enum class Opener { Unattended, Starts, Missing };
    for (const Opener opener : {Opener::Unattended, Opener::Starts, Opener::Missing}) {
        SCOPED_TRACE(static_cast<int>(opener));
        UpdateRun u;
        u.server.route(QStringLiteral("/kavrixup4"), {200, kInstaller, {}, -1});
        const QString installer = u.temp() + QStringLiteral("/kavrixup4");
        const QString opened = u.run.home() + QStringLiteral("/opened.txt");
        if (opener == Opener::Unattended) {
            u.run.answer(QStringLiteral("Press YES to perform the installation"), QStringLiteral("Yes"));
        } else {
            u.run.unsetEnv(QStringLiteral("KAVRIX4_DIALOG_ANSWERS"));
            u.run.setEnv(QStringLiteral("KAVRIX_TEST_PRESS"), QStringLiteral("Yes"));
        }
        if (opener == Opener::Starts) {
            const QString script = u.binPath() + QStringLiteral("/xdg-open");
            // Written aside and renamed, so the test never reads it half written (PATH holds
            // only the test's own programs).
            const QByteArray to = opened.toUtf8(), mv = QStandardPaths::findExecutable(QStringLiteral("mv")).toUtf8();
            ASSERT_FALSE(mv.isEmpty());
            writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + to + ".part' && '" + mv + "' '" + to + ".part' '" + to + "'\n");
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ASSERT_TRUE(u.startAndDownload());
        ASSERT_TRUE(u.waitForEnd());
        u.expectEndedInOrder();
        EXPECT_EQ(u.server.requests(), (QStringList{QStringLiteral("/ann.txt"), QStringLiteral("/kavrixup4")}));
        EXPECT_EQ(update_program_test::readFile(installer), kInstaller);
        if (opener == Opener::Unattended) {
            EXPECT_TRUE(u.run.dialogs().contains("LAUNCH\txdg-open " + installer.toUtf8() + "\n")) << u.run.dialogs().toStdString();
        }
        if (opener == Opener::Starts) {
            EXPECT_TRUE(waitFor([&] { return QFile::exists(opened); }));
            EXPECT_EQ(update_program_test::readFile(opened), installer.toUtf8() + "\n");
        }
    }
}

// A session end while a fetch is under way (the installer streaming in, the announcement check
// at start): the fetch stops, no box comes after it, no part of the installer is left, and the
// run ends in order.
TEST(UpdateProgram, ATerminationSignalDuringAFetchEndsTheRunInOrder) {
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "check at start" : "download");
        UpdateRun u(atStart);
        const QString held = atStart ? QStringLiteral("/ann.txt") : QStringLiteral("/kavrixup4");
        // The body never completes: the fetch is still running when the signal comes.
        u.server.route(held, {200, QByteArray("Kavr"), {}, 100, true});
        if (atStart) {
            ASSERT_TRUE(u.run.start());
        } else {
            ASSERT_TRUE(u.startAndDownload());
        }
        ASSERT_TRUE(waitFor([&] { return u.server.requests().contains(held); }));
        u.run.signal(SIGTERM);
        ASSERT_TRUE(u.waitForEnd());
        u.expectEndedInOrder();
        EXPECT_FALSE(u.run.dialogs().contains("MSGBOX")) << u.run.dialogs().toStdString();
        EXPECT_EQ(QDir(u.temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}
