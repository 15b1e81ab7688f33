#include "support/ProgramRun.h"
#include <gtest/gtest.h>
#include <QFile>
#include <csignal>

// The real program as its own process: a Qt warning raised while it runs (as an image decoder's
// note on a damaged picture is) goes to the program's trace, and the terminal it was started
// from gets nothing of it. The warning comes through the test plugin the program loads as any Qt
// plugin.
TEST(QtMessagesRun, AWarningGoesToTheTraceNotTheTerminal) {
    ProgramRun run;
    run.proc.setProcessChannelMode(QProcess::SeparateChannels);
    const QString go = run.home() + QStringLiteral("/go");
    const QByteArray note = "Corrupt JPEG data: 12 extraneous bytes before marker 0xd9";
    run.setEnv(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KAVRIX_TEST_PLUGINS));
    run.setEnv(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kavrixmenudriver"));
    run.setEnv(QStringLiteral("KAVRIX_TEST_GO"), go);
    run.setEnv(QStringLiteral("KAVRIX_TEST_WARN"), QString::fromLatin1(note));
    ASSERT_TRUE(run.start());
    // The first launch opens the getting-started topic once the start-up is over.
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002")) << run.dialogs().toStdString();
    {
        QFile f(go);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(run.waitForTrace(">>Qt warning: " + note + "\r\n")) << run.errorsLog().right(3000).toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    const QByteArray terminal = run.proc.readAllStandardError();
    EXPECT_FALSE(terminal.contains(note)) << terminal.toStdString();
}
