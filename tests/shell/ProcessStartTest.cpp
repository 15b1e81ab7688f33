#include "support/ProgramRun.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "platform/PathText.h"
#include "support/TestDir.h"
#include "support/TestMount.h"
#include <csignal>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace process_start_test {
// The box log's lines, each split into its fields (KIND, title, buttons, text, answer).
QList<QStringList> boxes(const QByteArray& log) {
    QList<QStringList> out;
    for (const QByteArray& line : log.split('\n'))
        if (!line.isEmpty()) out.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    return out;
}
}
using namespace process_start_test;

TEST(ProcessStart, SigtermEndsWithEndJobAndRemovesTheZipWorkArea) {
    ProgramRun run;
    ASSERT_TRUE(run.start());
    // The first launch opens the getting-started topic beside the home screen.
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002"));
    EXPECT_TRUE(run.dialogs().startsWith("LAUNCH\t"));
    ASSERT_TRUE(run.waitForTrace(">>frmMainloadAppWaitingfrmMaincallStart\r\n"));

    // Archive members extracted by the zip work, with a link that leads out of the work area.
    const TestDir outside;
    outside.file("keep.txt");
    const QString area = run.workspace() + QStringLiteral("/ZipWorkArea");
    ASSERT_TRUE(QDir().mkpath(area + QStringLiteral("/inner")));
    QFile member(area + QStringLiteral("/inner/member.txt"));
    ASSERT_TRUE(member.open(QIODevice::WriteOnly));
    member.close();
    ASSERT_TRUE(QFile::link(outside.path(), area + QStringLiteral("/outside")));

    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(area));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/keep.txt")));
    const QByteArray log = run.errorsLog();
    EXPECT_EQ(log.count("\"END JOB: [4.0.1979]"), 1);
    EXPECT_TRUE(log.endsWith(":END\"\r\n"));
}

TEST(ProcessStart, DiagnosticModeWhenTheGridCannotBeMade) {
    ProgramRun run;
    run.setEnv(QStringLiteral("KAVRIX4_FAIL_COMPONENT"), QStringLiteral("Grid"));
    run.answer(QStringLiteral("Desc=Component can't create object"), QStringLiteral("Ignore"));
    ASSERT_TRUE(run.start());
    // The mode ends by itself: no window is left.
    ASSERT_TRUE(run.waitForEnd(30000));
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);

    const QList<QStringList> seen = boxes(run.dialogs());
    ASSERT_EQ(seen.size(), 17);
    EXPECT_EQ(seen[0].value(0), QStringLiteral("MSGBOX"));
    EXPECT_TRUE(seen[0].value(3).startsWith(QStringLiteral("A Special Diagnostic Mode is Running\\n\\n")));
    EXPECT_TRUE(seen[0].value(3).endsWith(QStringLiteral("    Thank you for helping us make this a better product!")));
    int row = 1;
    for (int n = 1; n <= 16; ++n) {
        if (n == 9) {
            // Window 9 holds the grid: its load fails into the error box, answered Ignore.
            EXPECT_EQ(seen[row].value(0), QStringLiteral("MSGBOX"));
            EXPECT_TRUE(seen[row].value(3).contains(QStringLiteral("Err=429 Desc=Component can't create object")));
            EXPECT_EQ(seen[row].value(4), QStringLiteral("Ignore"));
        } else {
            EXPECT_EQ(seen[row].value(0), QStringLiteral("WINDOW")) << n;
            EXPECT_EQ(seen[row].value(1), QStringLiteral("Diagnostic Form %1").arg(n));
            EXPECT_EQ(seen[row].value(3), QStringLiteral("Diagnostic Form #%1").arg(n));
        }
        ++row;
    }
    // The error record's trace ends with the window that failed; the main window never loaded.
    const QByteArray log = run.errorsLog();
    const qsizetype record = log.indexOf("Err=429");
    ASSERT_GE(record, 0);
    const QByteArray before = log.left(record);
    EXPECT_TRUE(before.contains(">>SHOW DIAGNOSTIC FORM #9\r\n"));
    EXPECT_FALSE(before.contains(">>SHOW DIAGNOSTIC FORM #10\r\n"));
    EXPECT_FALSE(log.contains("frmMainForm_Load"));
}

// A second start on the workspace of a running copy ends that copy, also when the two were given
// runtime folders of their own (two sessions of one user); the second carries on alone.
TEST(ProcessStart, SecondStartEndsTheFirstOnTheSameWorkspace) {
    for (const bool ownRuntime : {false, true}) {
        SCOPED_TRACE(ownRuntime ? "a runtime folder of its own" : "one runtime folder");
        ProgramRun first;
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForTrace(">>frmMainloadAppWaitingfrmMaincallStart\r\n"));

        ProgramRun second(first.home());
        if (ownRuntime) {
            const QString runtime = first.home() + QStringLiteral("/run-second");
            ASSERT_TRUE(QDir().mkpath(runtime));
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            second.setEnv(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        ASSERT_TRUE(second.start());
        // The first copy is asked to end and goes through its own shutdown.
        ASSERT_TRUE(first.waitForEnd(30000));
        EXPECT_EQ(first.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.proc.exitCode(), 0);
        EXPECT_EQ(first.errorsLog().count("\"END JOB: [4.0.1979]"), 1);
        // The second carries on as the only copy.
        ASSERT_TRUE(second.waitForTrace(">>frmMainloadAppWaitingfrmMaincallStart\r\n"));
        EXPECT_EQ(second.proc.state(), QProcess::Running);
        EXPECT_TRUE(second.errorsLog().contains(">>cKillTheDogKillProcess\r\n"));
        second.signal(SIGTERM);
        ASSERT_TRUE(second.waitForEnd());
        EXPECT_EQ(second.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.errorsLog().count("\"END JOB: [4.0.1979]"), 2);
    }
}

TEST(ProcessStart, WorkspaceThatCannotBeMadeEndsTheStartNamingIt) {
    ProgramRun run;
    // A file where the documents folder should be: no workspace can be made below it.
    QFile blocker(run.home() + QStringLiteral("/Documents"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.proc.exitCode(), 1);
    const QList<QStringList> seen = boxes(run.dialogs());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].value(3), QStringLiteral("Path not found: ") + run.workspace());
}

// Where no lock file can be had (a read-only workspace without one, a link at its name), a second
// start still ends the first; the link is not written through, and the box of a file that cannot
// be made on the read-only workspace gives that reason.
TEST(ProcessStart, SecondStartEndsTheFirstWithoutALockFileOfItsOwn) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "a read-only workspace" : "a link at the lock's name");
        if (readOnly && ::geteuid() != 0) continue;
        ProgramRun first;
        std::unique_ptr<TestMount> mount;
        const QString documents = first.home() + QStringLiteral("/Documents");
        ASSERT_TRUE(QDir().mkpath(documents));
        const TestDir outside;
        const QString target = outside.file("target.txt", "keep");
        if (readOnly) {
            const QByteArray at = PathText::encode(documents);
            mount = std::make_unique<TestMount>(at, "tmpfs");
            if (!mount->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
            ASSERT_TRUE(QDir().mkpath(first.workspace()));
            ASSERT_EQ(::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        } else {
            ASSERT_TRUE(QDir().mkpath(first.workspace()));
            ASSERT_TRUE(QFile::link(target, first.workspace() + QStringLiteral("/kavrix4.lock")));
        }
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForDialog("Kavrix4.html#1002")) << first.dialogs().toStdString();

        ProgramRun second(first.home());
        ASSERT_TRUE(second.start());
        ASSERT_TRUE(first.waitForEnd(30000)) << first.dialogs().toStdString();
        EXPECT_EQ(first.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.proc.exitCode(), 0);
        EXPECT_EQ(second.proc.state(), QProcess::Running);
        if (readOnly) {
            // Both starts told why the resource file could not be made.
            ASSERT_TRUE(second.waitForDialog("Kavrix4.html#1002"));
            const QByteArray log = second.dialogs();
            for (const QByteArray& line : log.split('\n'))
                if (line.contains("~tmpRC.tmp")) EXPECT_TRUE(line.contains("(Read-only file system)")) << line.toStdString();
            EXPECT_GE(log.count("~tmpRC.tmp (Read-only file system)"), 2) << log.toStdString();
        } else {
            ASSERT_TRUE(second.waitForTrace(">>frmMainloadAppWaitingfrmMaincallStart\r\n"));
        }
        second.signal(SIGTERM);
        ASSERT_TRUE(second.waitForEnd());
        EXPECT_EQ(second.proc.exitStatus(), QProcess::NormalExit);
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    }
}
