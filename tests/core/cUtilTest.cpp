/*
 * Tests the utility object: finding the help file, printer and help messages, window positions,
 * rich text, grid fonts and counted file deletion. Messages are scripted with TestEnv::answer()
 * before the call and then compared with the last line of the dialog history, built from the same
 * StringTable entries. Settings and the deletion total go through SettingsFixture, whose stored
 * values are read back. Several tests also look in the trace for the class name, method and
 * argument run together.
 */
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "SettingsFixture.h"
#include "core/StringTable.h"
#include "core/cFile.h"
#include "core/cStackTrace.h"
#include "core/cUtil.h"
#include "ui/FormsDirectory.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "support/EnvGuard.h"
#include "support/TestDir.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <memory>
#include "support/ProcessContextOverride.h"

namespace cUtilTestParts {

// Windows made here differ in object name and position, so the name is what tells a tools dialog
// from a generic window. The caller owns the result and has to hold on to it while the window is
// to be counted.
std::unique_ptr<QWidget> loadedWindow(const char* name, int left, int top) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("meOrignalHwnd", 1);
    Forms::Move(w.get(), left, top, 3000, 3000);
    Forms::load(w.get());
    return w;
}

QString lastBox() {
    const QStringList& h = DialogService::instance().history();
    return h.isEmpty() ? QString() : h.last();
}

// The history writes a line break as a backslash and an n, so the expected texts hold those two
// characters and not a real break.
const QString kBlank = QStringLiteral("\\n\\n");

}

TEST(HelpFileSearch, BesideTheProgramAndOnThePath) {
    TestEnv::Workspace ws;
    cUtil util;
    // The build copies the help file beside every test program.
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Kavrix4.html")));
    {
        EnvGuard path;
        // With PATH empty, the file can be found nowhere but beside the program.
        path.setBytes("PATH", QByteArray());
        EXPECT_TRUE(util.Help_File_In_Path(QStringLiteral("Kavrix4.html")));
    }
    EXPECT_TRUE(ws.trace().trace().contains(QLatin1String("cUtilHelp_File_In_PathKavrix4.html")));

    // The second folder holds the file to be found. The first has just a hidden file and a folder,
    // whose names look right but must not match.
    const TestDir a, b;
    b.file("Elsewhere4.html", "<html></html>");
    a.file(".Hidden4.html", "<html></html>");
    a.folder("Folder4.html");
    struct Case { QString path; const char* file; bool found; };
    const Case cases[] = {
        {a.path() + ':' + b.path(), "Elsewhere4.html", true},   // the last folder without a trailing ":"
        {a.path() + ':' + b.path() + ':', "Elsewhere4.html", true},
        {b.path() + '/', "Elsewhere4.html", true},
        {a.path(), "Elsewhere4.html", false},
        {QString(), "Elsewhere4.html", false},                  // empty PATH, nothing beside the program
        {a.path(), ".Hidden4.html", false},                      // hidden files do not count
        {a.path(), "Folder4.html", false},                       // nor folders
        {QStringLiteral("/nonexistent-kavrix:") + b.path(), "Elsewhere4.html", true},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so PATH is put back before the next case sets its own.
        EnvGuard path;
        path.setBytes("PATH", PathText::encode(c.path));
        EXPECT_EQ(util.Help_File_In_Path(QString::fromLatin1(c.file)), c.found) << c.path.toStdString() << " " << c.file;
    }
}

TEST(HelpFileSearch, MissingMessage) {
    TestEnv::Workspace ws;
    cUtil util;
    TestEnv::answer(QStringLiteral("Help File cannot be found"), QStringLiteral("OK"));
    util.ShowHelpMissing();
    EXPECT_EQ(cUtilTestParts::lastBox(), QStringLiteral("MSGBOX\tKavrix 4\tOK\t") + StringTable::text(260) + cUtilTestParts::kBlank + StringTable::text(261) +
                             QStringLiteral("\tOK"));
    EXPECT_TRUE(ws.trace().trace().contains(QLatin1String("cUtilShowHelpMissing")));
}

TEST(UtilityObject, PrinterMessages) {
    TestEnv::Workspace ws;
    cUtil util;
    const auto t = [](int id) { return StringTable::text(id); };
    // For 2 there is no message at all, so no answer is scripted. The result is also 0 for mode 0
    // after OK and for mode 1 after Retry; Cancel alone gives 1.
    EXPECT_EQ(util.ShowPrinterError(2, QStringLiteral("caller")), 0);
    EXPECT_TRUE(DialogService::instance().history().isEmpty());

    TestEnv::answer(QStringLiteral("prevents printing"), QStringLiteral("OK"));
    EXPECT_EQ(util.ShowPrinterError(0, QStringLiteral("caller")), 0);
    EXPECT_EQ(cUtilTestParts::lastBox(), QStringLiteral("MSGBOX\tKavrix 4\tOK\t") + t(252) + cUtilTestParts::kBlank + t(253) + "\\n" + t(255) + "\\n" + t(256) +
                             "\\n" + t(257) + "\\n\tOK");

    // Both messages share texts 253, 255 and 256; this one differs in its opening and in how it
    // ends.
    const QString mode1 = t(254) + cUtilTestParts::kBlank + t(253) + "\\n" + t(255) + "\\n" + t(256) + "\\n" + t(264) + cUtilTestParts::kBlank + t(265);
    TestEnv::answer(QStringLiteral("communicating with your printer"), QStringLiteral("Retry"));
    EXPECT_EQ(util.ShowPrinterError(1, QStringLiteral("caller")), 0);
    EXPECT_EQ(cUtilTestParts::lastBox(), QStringLiteral("MSGBOX\tKavrix 4\tRetry|Cancel\t") + mode1 + QStringLiteral("\tRetry"));
    TestEnv::answer(QStringLiteral("communicating with your printer"), QStringLiteral("Cancel"));
    EXPECT_EQ(util.ShowPrinterError(1, QStringLiteral("caller")), 1);
    EXPECT_TRUE(ws.trace().trace().contains(QLatin1String("cUtilShowPrinterErrorcaller")));
}

TEST(UtilityObject, GenericWindowWhereabouts) {
    TestEnv::Workspace ws;
    FormsDirectory windows;
    cUtil util(&windows);
    // An arbitrary start value, to show that the argument is left as it was when no generic window
    // is found.
    qint32 left = 1234;
    EXPECT_FALSE(util.is_A_GenericLoaded());
    auto tools = cUtilTestParts::loadedWindow("frmTools", 600, 4000);
    EXPECT_TRUE(util.is_A_GenericLoaded());
    // At 4000 the tools dialog lies lower than both generic windows below, so counting it would
    // also change the later result of 2000.
    EXPECT_EQ(util.largestPositionOfGeneric(left), 0);  // tools dialogs do not count here
    EXPECT_EQ(left, 1234);
    auto g1 = cUtilTestParts::loadedWindow("frmGeneric", 2500, 2000);
    auto g2 = cUtilTestParts::loadedWindow("frmGeneric", 900, 1000);
    EXPECT_EQ(util.largestPositionOfGeneric(left), 2000);
    // The returned top and the left come from g1, which has the larger value of both.
    EXPECT_EQ(left, 2500);
}

TEST(UtilityObject, RichTextAppend) {
    TestEnv::Workspace ws;
    cUtil util;
    QTextEdit box;
    // The colour number has red in its lowest byte, so 0x0000FF is red and 0xFF0000 blue. The
    // returned cursor selects the text just added.
    box.setTextCursor(util.rtfseltext(*box.document(), QStringLiteral("Analysis"), true, 14, 0x0000FF));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Analysis"));
    box.setTextCursor(util.rtfseltext(*box.document(), QStringLiteral(" done"), false, 9, 0xFF0000));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Analysis done"));
    EXPECT_EQ(box.textCursor().selectedText(), QStringLiteral(" done"));
    QTextCursor c(box.document());
    // charFormat() describes the character before the cursor. Position 3 falls within "Analysis",
    // and 11 within " done", which starts at 8, so the second append must have left the first
    // format alone.
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    c.setPosition(11);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(c.charFormat().fontPointSize(), 9);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
}

TEST(UtilityObject, GridFontFromTheSettings) {
    SettingsFixture s;
    cUtil util;
    QWidget grid;
    // The first call finds no font settings: it applies the defaults and also stores them, which
    // the file contents below confirm.
    util.setGridFonts(grid);
    EXPECT_EQ(grid.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(grid.font().pointSize(), 8);
    EXPECT_FALSE(grid.font().bold());
    EXPECT_FALSE(grid.font().italic());
    // Missing values were created with their defaults.
    const QByteArray file = s.bytes();
    for (const char* v : {"GridFontFontName=Tahoma", "GridFontFontBold=False", "GridFontFontSize=8", "GridFontFontItalic=False"})
        EXPECT_TRUE(file.contains(v)) << v;

    s.common.RegDB_SetValue(QStringLiteral("GridFontFontSize"), QStringLiteral("12"));
    s.common.RegDB_SetValue(QStringLiteral("GridFontFontBold"), QStringLiteral("True"));
    // Both True and -1 are read as true.
    s.common.RegDB_SetValue(QStringLiteral("GridFontFontItalic"), QStringLiteral("-1"));
    util.setGridFonts(grid);
    EXPECT_EQ(grid.font().pointSize(), 12);
    EXPECT_TRUE(grid.font().bold());
    EXPECT_TRUE(grid.font().italic());

    // A size that is not a number must end in an error with number 13 and not fall back to the
    // default 8. Reaching the line after the call counts as a failure.
    s.common.RegDB_SetValue(QStringLiteral("GridFontFontSize"), QStringLiteral("big"));
    try {
        util.setGridFonts(grid);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(UtilityObject, ValuesNoticeAndLifeLines) {
    TestEnv::Workspace ws;
    {
        cUtil util;
        util.regClass(QStringLiteral("cUtil"), QStringLiteral("INITIALIZATION=>"));
        EXPECT_EQ(util.className(), QStringLiteral("cUtil"));
        EXPECT_TRUE(util.isNovellVersion());
        util.isNovellVersion(false);
        EXPECT_FALSE(util.isNovellVersion());
        EXPECT_FALSE(util.isWindowsVersion());
        EXPECT_EQ(util.netUserID(), QString());
        EXPECT_EQ(util.UserName(), QString());
        EXPECT_EQ(util.ErrMsgText(), StringTable::text(242) + QLatin1Char(' ') + ws.path() + QStringLiteral(". \r\n\r\n") +
                                         StringTable::text(238) + QStringLiteral("\r\n\r\n") + StringTable::text(239) +
                                         QStringLiteral("\r\n\r\n"));
    }
    const QString trace = ws.trace().trace();
    EXPECT_FALSE(trace.contains(QLatin1String("Instanciation of cUtil")));
    EXPECT_TRUE(trace.contains(QLatin1String("Termination of cUtil")));
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
}

TEST(UtilityObject, MurderCountsDeletedFiles) {
    SettingsFixture s;
    cFile facts;
    // The published pointer refers to the local object, so it is declared after it and withdrawn
    // first.
    const ScopedPublish<cFile> published(&facts);
    cUtil util;
    const QString doomed = s.ws.path() + QStringLiteral("/Temp/doomed file.txt");
    {
        QFile f(doomed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(50, 'x'));
    }
    // The comma separates two counts and not thousands: 3 files and 100 bytes. Deleting one file
    // of 50 bytes gives 4 and 150, held alike in the argument, AppState and the stored setting.
    QString counter = QStringLiteral("3,100");
    EXPECT_EQ(util.Murder(doomed, true, counter), 0);
    EXPECT_FALSE(QFile::exists(doomed));
    EXPECT_EQ(counter, QStringLiteral("4,150"));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("4,150"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("DeletedStuff"), QStringLiteral("0,0")), QStringLiteral("4,150"));
    EXPECT_TRUE(s.ws.trace().trace().contains(QStringLiteral("cUtilMurder") + doomed));

    // A missing file: the message with counting on, the toolbox's code either way; nothing counted.
    TestEnv::answer(QStringLiteral("cannot be located"), QStringLiteral("OK"));
    // The first failed deletion asks for counting and so shows the box; the second does not and
    // stays silent. Both return ENOENT and leave the count at 4,150.
    EXPECT_EQ(util.Murder(doomed, true, counter), ENOENT);
    EXPECT_EQ(cUtilTestParts::lastBox(), QStringLiteral("MSGBOX\tKavrix 4\tOK\tFile ") + doomed + StringTable::text(250) + QStringLiteral("\tOK"));
    EXPECT_EQ(stamLastError(), 0);  // cleared
    // Emptied so that the check after the silent call cannot be upset by the box just shown.
    DialogService::instance().clearHistory();
    EXPECT_EQ(util.Murder(doomed, false, counter), ENOENT);
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_EQ(counter, QStringLiteral("4,150"));
    // This total belongs to the whole process and would otherwise be carried into later tests.
    AppState::deletedStuff.clear();
}
