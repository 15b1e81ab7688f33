#include "support/ProgramRun.h"
#include "platform/PathText.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace HomeCheckTestParts {

// Every path below a folder, relative to it, sorted.
QStringList tree(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) out.append(QDir(root).relativeFilePath(it.next()));
    out.sort();
    return out;
}

}

using namespace HomeCheckTestParts;

// Without a usable home folder the program could keep nothing, and would make its folders
// where they do not belong: it refuses to start, says why on stderr and in a box, and makes
// no folder anywhere.
TEST(ProcessStart, RefusesToStartWithoutAUsableHome) {
    const char* const notSet = "Kavrix 4 cannot start because HOME is not set; it must be the absolute path of your home folder.";
    const struct {
        const char* name;
        std::optional<QString> home;  // relative to the sandbox when it starts with "@"
        const char* message;          // "%1" stands for the HOME given
    } cases[] = {
        {"unset", std::nullopt, notSet},
        {"empty", QString(), notSet},
        {"relative", QStringLiteral("home"), "Kavrix 4 cannot start because HOME (\"%1\") is not the absolute path of an existing folder."},
        {"missing", QStringLiteral("@/missing"), "Kavrix 4 cannot start because HOME (\"%1\") is not the absolute path of an existing folder."},
        {"file", QStringLiteral("@/file"), "Kavrix 4 cannot start because HOME (\"%1\") is not the absolute path of an existing folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The run's working folder, with every folder the desktop rules would lead to inside it,
        // so even a start that went wrong would make its folders here.
        QTemporaryDir sandbox;
        const QString s = sandbox.path();
        ASSERT_TRUE(QDir().mkpath(s + QStringLiteral("/home")));
        ASSERT_TRUE(QDir().mkpath(s + QStringLiteral("/config")));
        QFile dirs(s + QStringLiteral("/config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + PathText::encode(s) + "/documents\"\n");
        dirs.close();
        QFile file(s + QStringLiteral("/file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QStringList before = tree(s);

        ProgramRun run;
        QString home;
        if (c.home) {
            home = c.home->startsWith(QLatin1Char('@')) ? s + c.home->mid(1) : *c.home;
            run.setEnv(QStringLiteral("HOME"), home);
        } else {
            run.unsetEnv(QStringLiteral("HOME"));
        }
        run.setEnv(QStringLiteral("XDG_CONFIG_HOME"), s + QStringLiteral("/config"));
        run.setEnv(QStringLiteral("XDG_DATA_HOME"), s + QStringLiteral("/data"));
        run.setEnv(QStringLiteral("XDG_CACHE_HOME"), s + QStringLiteral("/cache"));
        run.proc.setWorkingDirectory(s);
        run.proc.setProcessChannelMode(QProcess::SeparateChannels);
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForEnd());
        const QString message = QString::fromLatin1(c.message).arg(home);

        EXPECT_EQ(run.proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.proc.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(run.proc.readAllStandardError()).contains(QStringLiteral("kavrix4: ") + message + QLatin1Char('\n')));
        EXPECT_EQ(QString::fromUtf8(run.dialogs()), QStringLiteral("MSGBOX\tKavrix 4\tOK\t") + message + QStringLiteral("\tOK\n"));
        EXPECT_EQ(tree(s), before);
    }
}
