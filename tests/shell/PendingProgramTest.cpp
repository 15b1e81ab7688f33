#include "support/ProgramRun.h"
#include "platform/PathText.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <csignal>

// The whole program: the list is loaded at start (dropping what has gone) and saved when a
// termination signal ends the session; no listed file is touched.
TEST(PendingProgram, LoadsAtStartAndSavesOnSigterm) {
    ProgramRun run;
    ASSERT_TRUE(QDir().mkpath(run.workspace()));
    const QString kept = run.home() + QStringLiteral("/kept file.txt");
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("keep");
    keptFile.close();
    const QByteArray keptLine = PathText::encode(kept) + "\tManual Delete|\r\n";
    QFile list(run.workspace() + QStringLiteral("/pending.del"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(keptLine + PathText::encode(run.home()) + "/gone.txt\tManual Delete|\r\n");
    list.close();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForDialog("Kavrix4.html#1002"));
    run.signal(SIGTERM);
    ASSERT_TRUE(run.proc.waitForFinished(60000));
    EXPECT_EQ(run.proc.exitCode(), 0);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), keptLine);
    EXPECT_TRUE(QFile::exists(kept));
}
