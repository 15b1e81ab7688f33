/*
 * Runs every kind of box the dialog service offers without a user and compares three things: the
 * value the caller gets back, the last history line and the log file. The first test takes its
 * answers from the test environment one at a time, while the second puts its own script behind the
 * service and looks at what happens when no usable answer exists. The service is one shared
 * instance that reads its log target from the environment, so a test that changes either has to
 * undo it before the next one runs.
 */
#include "platform/DialogRequest.h"
#include "platform/PathText.h"
#include "platform/DialogService.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

namespace {

// Points KAVRIX4_DIALOG_LOG at a file for one test and stops logging afterwards.
class DialogLogFile {
public:
    // The variable has to be set before the service is told to read the environment again; the
    // other way round it would keep its earlier log target.
    DialogLogFile() : m_path(m_dir.path() + QStringLiteral("/dialogs.log")) {
        qputenv("KAVRIX4_DIALOG_LOG", PathText::encode(m_path));
        DialogService::instance().configureFromEnvironment();
    }
    // Runs before the members are destroyed, so the service has read the cleared variable while
    // the temporary folder still exists.
    ~DialogLogFile() {
        qunsetenv("KAVRIX4_DIALOG_LOG");
        DialogService::instance().configureFromEnvironment();
    }
    // The variable is process-wide: a copy's destructor would end logging for the object still in
    // use.
    DialogLogFile(const DialogLogFile&) = delete;
    DialogLogFile& operator=(const DialogLogFile&) = delete;
    // A log that cannot be opened reads as empty, so a missing file shows up as a failed
    // comparison.
    QByteArray read() const {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // Declared before m_path, whose initialiser already asks it for its path.
    QTemporaryDir m_dir;
    QString m_path;
};

}  // namespace

TEST(DialogService, EveryBoxIsAnsweredFromTheScriptAndLoggedInOneLine) {
    TestEnv::Workspace ws;
    DialogLogFile log;
    DialogService& d = DialogService::instance();
    QDialog options;
    options.setWindowTitle(QStringLiteral("Options"));
    QFont font;
    QPrinter printer;
    const QString pdf = ws.path() + QStringLiteral("/out.pdf");

    const struct {
        const char* substring;
        QString answer;
        // Called only in the loop below, after the row's answer has been registered.
        std::function<QString()> box;  // the box's result as text
        // Five fields parted by tabs: kind, title, buttons, text, answer. A line break in the text
        // becomes a backslash and n, and a tab becomes a space, so no text can add a field or a
        // line.
        QString line;
    } cases[] = {
        {"Delete", QStringLiteral("yes"),
         [&] { return QString::number(d.msgBox(QStringLiteral("Delete\r\nthe\tfile?"), Vb::vbYesNo | Vb::vbQuestion)); },
         QStringLiteral("MSGBOX\tKavrix 4\tYes|No\tDelete\\nthe file?\tYes")},
        {"Disk", QStringLiteral("Retry"),
         [&] { return QString::number(d.msgBox(QStringLiteral("Disk error"), Vb::vbAbortRetryIgnore, QStringLiteral("Copy"))); },
         QStringLiteral("MSGBOX\tCopy\tAbort|Retry|Ignore\tDisk error\tRetry")},
        {"Name", QStringLiteral("Bob"),
         [&] {
             bool ok = false;
             const QString typed = d.inputBox(QStringLiteral("Name:"), QStringLiteral("Who"), QStringLiteral("x"), &ok);
             return typed + QString::number(ok);
         },
         QStringLiteral("INPUTBOX\tWho\tOK|Cancel\tName:\tBob")},
        {"Name", QStringLiteral("Cancel"),
         [&] {
             // Starts as the opposite of what is expected, so the trailing 0 proves the call wrote
             // it; the default x is not returned on Cancel.
             bool ok = true;
             const QString typed = d.inputBox(QStringLiteral("Name:"), QString(), QStringLiteral("x"), &ok);
             return typed + QString::number(ok);
         },
         QStringLiteral("INPUTBOX\tKavrix 4\tOK|Cancel\tName:\tCancel")},
        {"Password", QStringLiteral("s3cret"),
         [&] {
             bool ok = false;
             const QString typed = d.inputBox(QStringLiteral("Password:"), QString(), QString(), &ok, DialogService::Echo::Password);
             return typed + QString::number(ok);
         },
         QStringLiteral("INPUTBOX\tKavrix 4\tOK|Cancel\tPassword:\t***")},
        {"Choose", QStringLiteral("/data/a b"), [&] { return d.pickFolder(QStringLiteral("Choose a folder"), QStringLiteral("/")); },
         QStringLiteral("WINDOW\tChoose a folder\tOK|Cancel\tChoose a folder\t/data/a b")},
        {"Open", QStringLiteral("Cancel"), [&] { return d.pickOpenFile(QStringLiteral("Open list")); },
         QStringLiteral("WINDOW\tOpen list\tOpen|Cancel\tOpen list\tCancel")},
        {"Save", QString(), [&] { return d.pickSaveFile(QStringLiteral("Save list")); },
         QStringLiteral("WINDOW\tSave list\tSave|Cancel\tSave list\tCancel")},
        {"Color", QStringLiteral("0xFF8000"), [&] { return QString::number(d.pickColor(0)); },
         QStringLiteral("WINDOW\tColor\tOK|Cancel\tColor\t16744448")},
        {"Font", QStringLiteral("Serif,14"),
         [&] { return d.pickFont(font) ? font.family() + QString::number(font.pointSize()) : QStringLiteral("cancelled"); },
         QStringLiteral("WINDOW\tFont\tOK|Cancel\tFont\t") + QFont(QStringLiteral("Serif"), 14).toString()},
        {"Print", pdf,
         [&] { return d.pickPrinter(&printer); },
         QStringLiteral("WINDOW\tPrint\tPrint|Cancel\tPrint\t") + pdf},
        {"Options", QStringLiteral("OK+DontShow"), [&] { return d.execWindow(&options, QStringLiteral("Options text")); },
         QStringLiteral("WINDOW\tOptions\t\tOptions text\tOK+DontShow")},
    };
    // Matched to the cases by position. Bob1 is the typed text followed by ok; 0xFF8000 is 255 *
    // 65536 + 128 * 256 = 16744448; the empty answer to Save counts as Cancel and gives an empty
    // path.
    const QStringList results{QString::number(Vb::vbYes), QString::number(Vb::vbRetry), QStringLiteral("Bob1"), QStringLiteral("0"),
                              QStringLiteral("s3cret1"), QStringLiteral("/data/a b"), QString(), QString(),
                              QStringLiteral("16744448"), QStringLiteral("Serif14"), pdf, QStringLiteral("OK+DontShow")};
    // Stops here on a mismatch, since the loop indexes results by the row number.
    ASSERT_EQ(results.size(), std::size(cases));
    QByteArray expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Registered just before its box opens, so the two Name rows each meet their own answer.
        TestEnv::answer(QString::fromLatin1(c.substring), c.answer);
        EXPECT_EQ(c.box(), results[qsizetype(i)]) << c.substring;
        EXPECT_EQ(d.history().last(), c.line) << c.substring;
        expected += c.line.toUtf8() + '\n';
    }
    // A refused launch is logged as well, with two fields only.
    EXPECT_FALSE(d.allowLaunch(QStringLiteral("xdg-open /data/a b")));
    expected += "LAUNCH\txdg-open /data/a b\n";
    EXPECT_EQ(log.read(), expected);
    EXPECT_FALSE(log.read().contains("s3cret"));
}

TEST(DialogService, UnansweredBoxesTakeTheSafeAnswerAndAreReported) {
    TestEnv::Workspace ws;
    DialogService& d = DialogService::instance();
    QStringList reported;
    ScriptedDialogs script;
    script.setUnexpectedHandler([&](const QString& kind, const QString& text) { reported << kind + QLatin1Char(' ') + text; });
    // Declared after the script and the list its handler fills, so it is destroyed before either
    // of them.
    DialogService::BackendOverride use(script);

    // Never Retry: an unattended error box goes on past the step.
    const struct {
        int style;
        int safe;
    } styles[] = {{Vb::vbOKOnly, Vb::vbOK},        {Vb::vbOKCancel, Vb::vbCancel}, {Vb::vbAbortRetryIgnore, Vb::vbIgnore},
                  {Vb::vbYesNoCancel, Vb::vbCancel}, {Vb::vbYesNo, Vb::vbNo},       {Vb::vbRetryCancel, Vb::vbCancel}};
    // The icon flag is added to each style to show that it does not alter the fallback answer.
    for (const auto& s : styles) EXPECT_EQ(d.msgBox(QStringLiteral("box"), s.style | Vb::vbCritical), s.safe) << s.style;
    bool ok = true;
    EXPECT_EQ(d.inputBox(QStringLiteral("prompt"), QString(), QStringLiteral("default"), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(d.pickFolder(QStringLiteral("folder")), QString());
    // The cancelled result is -1, not the colour 5 passed in.
    EXPECT_EQ(d.pickColor(5), -1);
    QFont font(QStringLiteral("Serif"), 9);
    EXPECT_FALSE(d.pickFont(font));
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(d.execWindow(nullptr, QStringLiteral("window")), QStringLiteral("close"));
    // Six message boxes plus the input box, folder, colour, font and window calls make 11 reports.
    EXPECT_EQ(reported.size(), std::size(styles) + 5);
    EXPECT_EQ(reported.last(), QStringLiteral("WINDOW window"));

    // An answer that is no answer to its box is used up, reported, and the box takes its safe answer.
    reported.clear();
    script.addAnswer(QStringLiteral("Keep"), QStringLiteral("Maybe"));
    script.addAnswer(QStringLiteral("Color"), QStringLiteral("red"));
    EXPECT_EQ(d.msgBox(QStringLiteral("Keep it?"), Vb::vbYesNo), Vb::vbNo);
    EXPECT_EQ(d.pickColor(5), -1);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("MSGBOX Keep it?"), QStringLiteral("WINDOW Color")}));
    EXPECT_TRUE(script.unusedAnswers().isEmpty());
    // The log holds the answer the box took, not the rejected word red.
    EXPECT_EQ(d.history().last(), QStringLiteral("WINDOW\tColor\tOK|Cancel\tColor\tCancel"));

    // Unattended runs report nothing.
    reported.clear();
    // Only the reporting stops; the fallback answer stays the same.
    script.reportsUnexpected(false);
    EXPECT_EQ(d.msgBox(QStringLiteral("box"), Vb::vbYesNo), Vb::vbNo);
    EXPECT_TRUE(reported.isEmpty());
}
