/*
 * Tests opening, running, printing and waiting against a desktop built in a temporary folder. Each
 * test makes a TestEnv::Workspace and then a LaunchDesktop, whose folders and desktop files decide
 * which application a file type gets. What a launch did is read back from two shared records: the
 * argument lists in TestEnv::processes().calls, and the boxes and log lines in the DialogService
 * history. DesktopUser is put in as dialog backend for the one block that runs programs for real.
 */
#include "core/cLaunch.h"
#include "platform/DialogService.h"
#include "platform/ProcessControl.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A user at the desktop for the launches a test runs for real: outside launches go through, and
// no box is expected meanwhile.
class DesktopUser : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
        return std::nullopt;
    }
    bool showsWindows() const override { return true; }
};

// A desktop of its own: XDG folders in a temporary folder, the system's MIME data linked in, a
// viewer program whose name has a blank, and its desktop file claiming plain text.
class LaunchDesktop {
public:
    LaunchDesktop() {
        env.set("XDG_CONFIG_HOME", path(QStringLiteral("config")));
        env.set("XDG_DATA_HOME", path(QStringLiteral("data")));
        env.set("XDG_CONFIG_DIRS", path(QStringLiteral("etc")));
        // Without the MIME folders after the colon, a .txt name could not be matched to the
        // text/plain that viewer.desktop claims.
        env.set("XDG_DATA_DIRS", share() + QLatin1Char(':') + TestEnv::mimeDataFolders());
        // A desktop name would bring in the default lists kept for that desktop, and the result
        // would depend on the session the tests run in.
        env.unset("XDG_CURRENT_DESKTOP");
        applications = std::make_unique<cLaunch::ApplicationsOverride>();
        viewer = path(QStringLiteral("bin/my viewer"));
        program(viewer, "#!/bin/sh\nexit 0\n");
        // The quotes keep the program name whole, as the blank in "my viewer" would otherwise end
        // it at "my". The opened file takes the place of %f.
        desktopFile(QStringLiteral("viewer.desktop"), "Exec=\"" + viewer.toUtf8() + "\" --open %f\nMimeType=text/plain;\n");
    }
    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QString share() const { return path(QStringLiteral("share")); }
    void write(const QString& file, const QByteArray& body) const {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        // A failed assertion returns from this method alone: the failure is recorded and the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    void program(const QString& file, const QByteArray& body) const {
        write(file, body);
        // A newly written file has no execute bit, so write() alone gives one that cannot be run,
        // which some tests rely on.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void desktopFile(const QString& name, const QByteArray& keys) const {
        write(share() + QStringLiteral("/applications/") + name, "[Desktop Entry]\nType=Application\nName=Viewer\n" + keys);
    }

    // Members are destroyed in reverse order, so the folder outlives the override and the
    // environment that point into it.
    TestDir dir;
    EnvGuard env;
    // Made once the folders are set, gone before they are put back.
    std::unique_ptr<cLaunch::ApplicationsOverride> applications;
    QString viewer;
};

// The last box shown, split into kind, title, buttons, text and answer.
QStringList lastBox() {
    const QStringList& h = DialogService::instance().history();
    // A box gives five parts, such as MSGBOX, Launcher, OK, the text and OK. Without a box the
    // list is empty, so callers check its size before indexing or use value(), which then gives an
    // empty string.
    return h.isEmpty() ? QStringList() : h.last().split(QLatin1Char('\t'));
}

}  // namespace

TEST(Launch, OpensWithTheDefaultApplicationAsOneArgument) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    cLaunch launch;
    launch.regClass(QStringLiteral("cLaunch"), QStringLiteral("frmMain"));
    // A new launcher knows the five directly runnable types, in any case, and nothing else.
    for (const char* ext : {".EXE", ".exe", ".Bat", ".com", ".PIF", ".lnk"})
        EXPECT_EQ(launch.isLaunchable(QLatin1String(ext)), QStringLiteral("X")) << ext;
    EXPECT_EQ(launch.isLaunchable(QStringLiteral(".txt")), QString());

    // Blanks, both kinds of quotes and a $(...) part would not survive a shell or a second split.
    // The upper-case .TXT must also lead to the entry for .txt.
    const QString file = desk.path(QStringLiteral("My Notes/a \"quoted\" $(name) 'x'.TXT"));
    EXPECT_EQ(launch.setFileExecutable(file), QStringLiteral("my viewer"));
    EXPECT_EQ(launch.isLaunchable(QStringLiteral(".txt")), desk.viewer);  // the program keeps its case

    launch.launch(file);
    ASSERT_EQ(TestEnv::processes().calls.size(), 1);
    EXPECT_EQ(TestEnv::processes().calls.first(), (QStringList{desk.viewer, QStringLiteral("--open"), file}));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(Launch, EveryLauncherSharesOneIndexOfApplications) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    const QString png = desk.path(QStringLiteral("picture.png"));
    EXPECT_EQ(cLaunch().setFileExecutable(desk.path(QStringLiteral("a.txt"))), QStringLiteral("my viewer"));
    // Indexed by the first launcher: a later desktop file is not looked for again.
    desk.desktopFile(QStringLiteral("pictures.desktop"), "Exec=\"" + desk.viewer.toUtf8() + "\" %f\nMimeType=image/png;\n");
    EXPECT_EQ(cLaunch().setFileExecutable(png), QStringLiteral("picture.png"));
    {
        // The override starts without an index, so the next lookup reads the folder again and
        // finds pictures.desktop. When the block ends, the earlier index is back, still without
        // PNG.
        cLaunch::ApplicationsOverride fresh;
        EXPECT_EQ(cLaunch().setFileExecutable(png), QStringLiteral("my viewer"));
    }
    EXPECT_EQ(cLaunch().setFileExecutable(png), QStringLiteral("picture.png"));
}

TEST(Launch, NoProgramMeansNothingHappens) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    // A type whose application names a program that cannot run has no program either.
    desk.write(desk.path(QStringLiteral("bin/not-a-program")), "data");
    desk.desktopFile(QStringLiteral("broken.desktop"),
                     "Exec=" + desk.path(QStringLiteral("bin/not-a-program")).toUtf8() + " %f\nMimeType=image/png;\n");
    cLaunch launch;
    const QString noType = desk.path(QStringLiteral("data.kvxnone"));
    const QString noExtension = desk.path(QStringLiteral("noextension"));
    const QString png = desk.path(QStringLiteral("picture.png"));

    EXPECT_EQ(launch.setFileExecutable(noExtension), QStringLiteral("noextension"));
    // The answer for an empty extension depends on the file last looked at: NO after this plain
    // name, X after the executable Tool in the next test.
    EXPECT_EQ(launch.isLaunchable(QString()), QStringLiteral("NO"));
    EXPECT_EQ(launch.setFileExecutable(noType), QStringLiteral("data.kvxnone"));
    EXPECT_EQ(launch.isLaunchable(QStringLiteral(".kvxnone")), QString());
    // The returned name is no proof of a usable program: it is given here although isLaunchable()
    // for .png stays empty.
    EXPECT_EQ(launch.setFileExecutable(png), QStringLiteral("not-a-program"));
    EXPECT_EQ(launch.isLaunchable(QStringLiteral(".png")), QString());

    for (const QString& f : {noType, noExtension, png}) launch.launch(f);
    EXPECT_TRUE(TestEnv::processes().calls.isEmpty());
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(Launch, RunsProgramsAndHandsShortcutsToTheDesktop) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    const QString tool = desk.path(QStringLiteral("bin/Tool"));  // no extension, any case
    desk.program(tool, "#!/bin/sh\n");
    const QString batch = desk.path(QStringLiteral("my folder/run.bat"));
    desk.program(batch, "#!/bin/sh\n");
    const QString shortcut = desk.path(QStringLiteral("Desk top/App.LNK"));
    desk.write(shortcut, "L");
    const QString goneShortcut = desk.path(QStringLiteral("Desk top/Gone.lnk"));

    cLaunch launch;
    EXPECT_EQ(launch.setFileExecutable(tool), QStringLiteral("Tool"));
    EXPECT_EQ(launch.isLaunchable(QString()), QStringLiteral("X"));
    launch.launch(tool);
    launch.launch(batch);
    // A shortcut goes to the desktop by its name; one that is gone, as an empty name.
    launch.launch(shortcut);
    launch.launch(goneShortcut);
    // Programs run directly as a list of one item, so the blank in "my folder" needs no quoting.
    // The two shortcuts go through xdg-open.
    EXPECT_EQ(TestEnv::processes().calls, (QList<QStringList>{{tool}, {batch}, {QStringLiteral("xdg-open"), shortcut},
                                                              {QStringLiteral("xdg-open"), QString()}}));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(Launch, ProgramsThatCannotBeStartedGetTheirMessage) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    const QString plainExe = desk.path(QStringLiteral("plain.exe"));
    desk.write(plainExe, "MZ");
    const QString missingExe = desk.path(QStringLiteral("missing.exe"));
    const QString noFolder = desk.path(QStringLiteral("gone/run.bat"));
    const QString text = desk.path(QStringLiteral("a b.txt"));
    const QString viewerLine = desk.viewer + QStringLiteral(" --open \"") + text + QLatin1Char('"');

    // The rows are a missing program in an existing folder, a file without the execute bit, a
    // missing folder, and a working viewer whose start is refused. The first alone is titled with
    // the text given to appTitle().
    const struct {
        QString file;
        bool refuse;
        QString title;
        QString message;
    } cases[] = {
        {missingExe, false, QStringLiteral("Launcher"),
         QStringLiteral("Program associated with ") + missingExe + QStringLiteral(" [  ]  cannot be found.")},
        {plainExe, false, QStringLiteral("Kavrix 4"),
         QStringLiteral("Program  ") + plainExe + QStringLiteral(" can not be launched at this time")},
        {noFolder, false, QStringLiteral("Kavrix 4"),
         QStringLiteral("Program  using ") + noFolder +
             QStringLiteral(" as the file to load can not be found. can not be launched at this time")},
        {text, true, QStringLiteral("Kavrix 4"),
         QStringLiteral("Program ") + viewerLine + QLatin1Char(' ') + text + QStringLiteral(" can not be launched at this time")},
    };
    for (const auto& c : cases) {
        cLaunch launch;
        launch.appTitle(QStringLiteral("Launcher"));
        TestEnv::processes().refuseStarts = c.refuse;
        TestEnv::answer(QStringLiteral("can"), QStringLiteral("OK"));
        launch.launch(c.file);
        const QStringList box = lastBox();
        ASSERT_EQ(box.size(), 5) << c.file.toStdString();
        EXPECT_EQ(box[0], QStringLiteral("MSGBOX"));
        EXPECT_EQ(box[1], c.title);
        EXPECT_EQ(box[3], c.message);
        // Without this, a round that shows no box would find the one from the round before instead
        // of failing the size check.
        DialogService::instance().clearHistory();
    }
}

TEST(Launch, PrintsThroughTheSpooler) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    const QString doc = desk.path(QStringLiteral("report 1.txt"));
    desk.write(doc, "text");
    const QString lp = desk.path(QStringLiteral("spool/lp"));
    desk.program(lp, "#!/bin/sh\n");
    const QString noPrinter = QStringLiteral("This file type's associated program cannot be used to print this file.");
    cLaunch launch;
    {
        EnvGuard path;
        path.set("PATH", desk.path(QStringLiteral("spool")));
        // A result of -1 means the document was handed to lp. The failures below give 2 for a
        // missing document and 31 when no folder in PATH has lp, both with the same message.
        EXPECT_EQ(launch.PrintDocument(0, doc), -1);
        EXPECT_EQ(TestEnv::processes().calls, (QList<QStringList>{{lp, doc}}));

        TestEnv::answer(QStringLiteral("print"), QStringLiteral("OK"));
        EXPECT_EQ(launch.PrintDocument(0, desk.path(QStringLiteral("missing.txt"))), 2);
        EXPECT_EQ(lastBox().value(3), noPrinter);
    }
    {
        EnvGuard path;
        path.set("PATH", desk.path(QStringLiteral("bin")));
        TestEnv::answer(QStringLiteral("print"), QStringLiteral("OK"));
        EXPECT_EQ(launch.PrintDocument(0, doc), 31);
        EXPECT_EQ(lastBox().value(3), noPrinter);
    }
    EXPECT_EQ(TestEnv::processes().calls.size(), 1);
}

TEST(Launch, ShellAndWaitSplitsTheCommandAndWaits) {
    TestEnv::Workspace ws;
    LaunchDesktop desk;
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    const QString args = desk.path(QStringLiteral("bin/show args"));
    const QString out = desk.path(QStringLiteral("args.out"));
    // The script writes the number of its arguments and then each on its own line, so the output
    // file shows how the command was split.
    desk.program(args, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out.toUtf8() + "'\n");
    const QString pwned = desk.path(QStringLiteral("pwned"));
    const QString command = QLatin1Char('"') + args + QStringLiteral("\" \"a b\" \"$(touch ") + pwned + QStringLiteral(")\" ;x");

    cLaunch launch;
    // Under test nothing runs: the start is logged and counts as ended.
    EXPECT_EQ(launch.ShellAndWait(command), cLaunch::WAIT_OBJECT_0);
    EXPECT_EQ(DialogService::instance().history().value(0),
              QStringLiteral("LAUNCH\t") + args + QStringLiteral(" a b $(touch ") + pwned + QStringLiteral(") ;x"));
    EXPECT_FALSE(QFile::exists(out));

    // Failures come back as a return value, a number added to objectErrorBase: 53 when the program
    // is not found by path or bare name, 76 when its folder does not exist, 5 when the command is
    // blank.
    EXPECT_EQ(launch.ShellAndWait(desk.path(QStringLiteral("bin/none")), 9), 53 + cLaunch::objectErrorBase);
    EXPECT_EQ(launch.ShellAndWait(QStringLiteral("kavrix-no-such-program --x"), -1), 53 + cLaunch::objectErrorBase);
    EXPECT_EQ(launch.ShellAndWait(desk.path(QStringLiteral("gone/prog"))), 76 + cLaunch::objectErrorBase);
    EXPECT_EQ(launch.ShellAndWait(QStringLiteral("  ")), 5 + cLaunch::objectErrorBase);

    // Run for real: each quoted part is one argument and no shell reads them.
    int ended = -1;
    int timedOut = -1;
    const int runningBefore = ProcessControl::programsStillRunning();
    {
        // The user is declared before the override, so the override ends first and does not refer
        // to a destroyed object. The results are kept outside the block to be checked after it.
        DesktopUser user;
        const DialogService::BackendOverride atTheDesktop(user);
        ended = launch.ShellAndWait(command, 1, kWaitForMs);
        // A one-second sleep cannot end within a wait of 0. Where no sleep program is found, the
        // expected value is filled in and the final check passes without a run.
        timedOut = sleep.isEmpty() ? cLaunch::WAIT_TIMEOUT : launch.ShellAndWait(sleep + QStringLiteral(" 1"), 0, 0);
    }
    // A program that outlived its wait is kept until it ends, then let go.
    if (!sleep.isEmpty()) {
        // This count must be read while the sleep is still running, so it comes straight after the
        // block.
        EXPECT_EQ(ProcessControl::programsStillRunning(), runningBefore + 1);
        EXPECT_TRUE(waitFor([&] { return ProcessControl::programsStillRunning() == runningBefore; }));
    }
    EXPECT_EQ(ended, cLaunch::WAIT_OBJECT_0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The 3 counts "a b", the unchanged $(touch ...) text and ";x": quotes are removed, and a
    // blank inside them does not split.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("3\na b\n$(touch ") + pwned + QStringLiteral(")\n;x\n"));
    EXPECT_FALSE(QFile::exists(pwned));
    EXPECT_EQ(timedOut, cLaunch::WAIT_TIMEOUT);
}
