/*
 * Runs the whole program with a saved search's name as its argument and checks the outcome: a
 * search that starts, or a dialog that says why none can. Each round seeds the Searches folder of
 * a fresh workspace before the start, waits for a trace line or a dialog, and then ends the
 * program with SIGTERM. The file lastSaved.ini serves as evidence both ways: its content shows the
 * criteria that ran, its absence that no search began.
 */
#include "support/ProgramRun.h"
#include "support/TestDir.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace SavedSearchProgramTestParts {
// Must return void, because the ASSERT macros leave a function with a bare return. They leave this
// helper only, so after a failure here the calling test still goes on.
void writeSaved(const ProgramRun& run, const QString& name, const QByteArray& bytes) {
    const QString folder = run.workspace() + QStringLiteral("/Searches");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readSaved(const ProgramRun& run, const QString& name) {
    QFile f(run.workspace() + QStringLiteral("/Searches/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void stop(ProgramRun& run) {
    run.signal(SIGTERM);
    EXPECT_TRUE(run.waitForEnd());
}
}
using namespace SavedSearchProgramTestParts;

// The name with or without quotes opens the same file, and the search runs with its criteria.
TEST(SavedSearchProgram, AQuotedAndABareNameRunTheSameSearch) {
    TestDir searched;
    searched.file("a.txt", "x");
    const QByteArray saved = "[TypeSearch]\r\nType=2\r\n[SearchPathsYes]\r\nPath001=" + searched.path().toUtf8() +
                             "\r\nCounter=001\r\n[SearchPathsNo]\r\nCounter=000\r\n[CompressedFiles]\r\nOption=0\r\n";
    QByteArrayList written;
    for (const char* argument : {"\"Weekly\"", "Weekly"}) {
        SCOPED_TRACE(argument);
        ProgramRun run;
        writeSaved(run, QStringLiteral("Weekly.ini"), saved);
        ASSERT_TRUE(run.start({QString::fromLatin1(argument)}));
        ASSERT_TRUE(run.waitForTrace("QtimerCtl_TimerBeginSearch"));
        written << readSaved(run, QStringLiteral("lastSaved.ini"));
        stop(run);
    }
    ASSERT_EQ(written.size(), 2);
    // Checked before the comparison below: readSaved gives an empty array for a file it cannot
    // open, and two empty arrays would compare equal.
    EXPECT_TRUE(written[0].contains("Path001=" + searched.path().toUtf8() + "\r\n")) << written[0].toStdString();
    EXPECT_EQ(written[0], written[1]);
}

TEST(SavedSearchProgram, NamesThatCannotRun) {
    const struct {
        const char* argument;
        QByteArray file;  // written as NAME.ini beside the searches, when not empty
        // Part of the text of a box that comes before the expected dialog and is answered with
        // Ignore; null when no such box is due. Only the "bad" row has one: Type=abc is reported
        // first, and the run then ends at operation 0.
        const char* answerFor;
        const char* expected;
    } cases[] = {
        {"nope", {}, nullptr, "Saved Search Specification: nope.ini is missing.  It may have been deleted."},
        {"dep", "[TypeSearch]\r\nType=21\r\n", nullptr, "CurrentOp21 - This Function Not Programmed via a Command Line Prompt"},
        {"bad", "[TypeSearch]\r\nType=abc\r\n", "Saved Search Parameter File is Invalid",
         "CurrentOp0 - This Function Not Programmed via a Command Line Prompt"},
        {"../x", {}, nullptr, "Saved Search Specification: ../x.ini is not a valid saved search name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ProgramRun run;
        const QString name = QString::fromLatin1(c.argument);
        if (!c.file.isEmpty()) writeSaved(run, name + QStringLiteral(".ini"), c.file);
        // A file where "../x" would lead: it is never opened.
        if (name == QLatin1String("../x")) {
            QFile outside(run.workspace() + QStringLiteral("/x.ini"));
            ASSERT_TRUE(QDir().mkpath(run.workspace()));
            ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
            outside.write("[TypeSearch]\r\nType=2\r\n");
        }
        if (c.answerFor) run.answer(QString::fromLatin1(c.answerFor), QStringLiteral("Ignore"));
        ASSERT_TRUE(run.start({name}));
        ASSERT_TRUE(run.waitForDialog(c.expected));
        // Ending the program first means it can no longer write lastSaved.ini after the check
        // below has looked for it.
        stop(run);
        // No search was started: nothing saved the criteria.
        EXPECT_FALSE(QFileInfo::exists(run.workspace() + QStringLiteral("/Searches/lastSaved.ini")));
        if (c.answerFor) EXPECT_TRUE(run.dialogs().contains("Saved Search Parameter File is Invalid"));
    }
}
