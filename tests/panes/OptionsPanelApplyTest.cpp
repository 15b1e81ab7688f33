// The options panel's two applies: what reaches the settings store, the session settings and the
// user, and the exclusion file's bytes.
#include "OptionsPanelFixture.h"
#include "support/TestDir.h"
#include "core/cColorContrast.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/VbColor.h"
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <unistd.h>

namespace options_apply_test {
struct Edit {
    const char* what;
    const char* setting;
    std::function<void(cOptions&, const QString& folder)> edit;
    QString storedAfter;  // "" = the folder
    // The session's value as text; null for a setting the session does not hold.
    std::function<QString(const cSessionOptions&)> session;
    QString sessionAfter;  // "" = the folder
};
QString yes(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Makes a folder refuse new entries, or lets it take them again: by its permissions for an
// ordinary user, by the immutable attribute for root (whom permissions do not stop).
bool lockFolder(const QString& folder, bool locked) {
    if (geteuid() != 0) {
        const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(folder, locked ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : open);
    }
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {locked ? QStringLiteral("+i") : QStringLiteral("-i"), folder});
    return chattr.waitForFinished(10000) && chattr.exitStatus() == QProcess::NormalExit && chattr.exitCode() == 0;
}
}  // namespace options_apply_test
using namespace options_apply_test;

// Each edit with both applies: the permanent one stores it in its default's form and sets the
// session; the session-only one sets only the session and stores nothing; a new session settings
// object reads what was stored. A changed Default Tools list is saved, with its message, by both.
TEST_F(OptionsPanelTest, ApplyTableBothFlags) {
    TestDir dir;
    const QString folder = dir.folder("start here");
    const Edit edits[] = {
        {"a switch", "ExcludeWindows", [](cOptions& o, const QString&) { o.box(cOptions::SwWindows)->setChecked(false); }, "0",
         [](const cSessionOptions& s) { return yes(s.ExcludeWindows()); }, "false"},
        {"a True/False switch", "WarnWinFolder", [](cOptions& o, const QString&) { o.box(cOptions::SwWarnWin)->setChecked(false); },
         "False", [](const cSessionOptions& s) { return yes(s.warnWin()); }, "false"},
        {"BackColorRed", "BackColorRed", [](cOptions& o, const QString&) { o.backGroundColorRed(12); }, "12",
         [](const cSessionOptions& s) { return QString::number(s.backGroundColorRed()); }, "12"},
        {"DefaultFolderPath", "DefaultFolderPath", [](cOptions& o, const QString& f) { o.EX_OnAfterNodeSelect(1, f); }, "",
         [](const cSessionOptions& s) { return s.defaultFolderPath(); }, ""},
        {"NoClouds", "NoClouds", [](cOptions& o, const QString&) { o.box(cOptions::SwNoClouds)->setChecked(true); }, "True", nullptr, ""},
        {"UpdateURL", "UpdateURL", [](cOptions& o, const QString&) { o.updateAddress()->setText("https://updates.example.org/a.txt"); },
         "https://updates.example.org/a.txt", nullptr, ""},
    };
    for (const Edit& e : edits) {
        for (bool permanent : {true, false}) {
            SCOPED_TRACE(std::string(e.what) + (permanent ? " / Apply" : " / session only"));
            freshSession();
            auto panel = openPanel();
            ASSERT_TRUE(panel);
            const QString setting = QString::fromLatin1(e.setting);
            const QString before = stored(setting);
            const QString sessionBefore = e.session ? e.session(session()) : QString();
            e.edit(*panel, folder);
            click(permanent ? cOptions::ApplyButton : cOptions::ApplySessionButton);
            EXPECT_TRUE(DialogService::instance().history().isEmpty());
            const QString expected = e.storedAfter.isEmpty() ? folder : e.storedAfter;
            EXPECT_EQ(stored(setting), permanent ? expected : before);
            EXPECT_EQ(status(), permanent ? QStringLiteral("Program Options Applied")
                                          : QStringLiteral("Program Options Applied for this Session Only"));
            if (e.session) {
                EXPECT_EQ(e.session(session()), e.sessionAfter.isEmpty() ? folder : e.sessionAfter);
                cSessionOptions fresh;
                EXPECT_EQ(e.session(fresh), permanent ? e.session(session()) : sessionBefore);
            }
            closePanel();
            common.RegDB_SetValue(setting, before);
        }
    }

    // The Default Tools list: unchanged, nothing is saved or said; changed, both applies save
    // it and say when it takes effect.
    for (bool changed : {false, true}) {
        for (bool permanent : {true, false}) {
            SCOPED_TRACE(std::string(changed ? "tools changed" : "tools unchanged") + (permanent ? " / Apply" : " / session only"));
            common.RegDB_SetValue(QStringLiteral("DefaultTools8"), QString());
            DefaultToolsList::instance().getMenuDefaultsHere();
            freshSession();
            auto panel = openPanel();
            ASSERT_TRUE(panel);
            int unlisted = -1;
            for (int i = 0; i < panel->firstListButton(); ++i)
                if (win->QToolButton(i)->property("IconSide").toInt() == 1 && !win->QToolButton(i)->Caption().isEmpty()) unlisted = i;
            ASSERT_GE(unlisted, 0);
            const QString caption = frmMain::commandCaption(win->QToolButton(unlisted));
            if (changed) win->QToolButton_Click(unlisted);
            if (changed) TestEnv::answer(QStringLiteral("Changes to the Default Menu will not take effect until after you restart the program"), QStringLiteral("OK"));
            click(permanent ? cOptions::ApplyButton : cOptions::ApplySessionButton);
            EXPECT_EQ(boxes(QStringLiteral("Changes to the Default Menu")), changed ? 1 : 0);
            EXPECT_EQ(stored(QStringLiteral("DefaultTools8")).trimmed(), changed ? caption : QString());
            closePanel();
        }
    }
}

// The exclusion file: the ticked rows of both lists, trimmed, "DUP" line first, CR LF between,
// no line break at the end; no file for two empty lists. The session-only apply keeps the file
// as it was; a new session settings object reads what the permanent one wrote.
TEST_F(OptionsPanelTest, ExclusionFileBytes) {
    const QByteArray old = QByteArrayLiteral("DUP\t/old|\r\nALL\t");
    struct Case {
        const char* what;
        QString all, duplicates;
        int untick;  // grid row to untick, 0 for none
        QByteArray bytes;
    } cases[] = {
        {"both", "/a|/b|", "/d|", 0, "DUP\t/d|\r\nALL\t/a|/b|"},
        {"DUP", "", "/d|", 0, "DUP\t/d|\r\nALL\t"},
        {"ALL", "/a|", "", 0, "DUP\t\r\nALL\t/a|"},
        {"none", "", "", 0, "<none>"},
        {"blanks", "  |", " | |", 0, "<none>"},
        {"unticked", "/a|/b|", "", 1, "DUP\t\r\nALL\t/b|"},
        {"a,b", "/x/a,b|", "", 0, "DUP\t\r\nALL\t/x/a,b|"},
        {"u-umlaut", QString::fromUtf8("/x/\xc3\xbc|"), "", 0, "DUP\t\r\nALL\t/x/\xc3\xbc|"},
        {"x|y", "/x/x%7Cy|", "", 0, "DUP\t\r\nALL\t/x/x%7Cy|"},
    };
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        for (bool permanent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (permanent ? " / Apply" : " / session only"));
            writeExcluded(old);
            session().ExcludeFoldersAll(c.all);
            session().ExcludeFoldersDuplicates(c.duplicates);
            panel->reLoadExclusionGrid(true);
            if (c.untick) panel->exclusionGrid()->TextMatrix(c.untick, 0, QStringLiteral("0"));
            click(permanent ? cOptions::ApplyButton : cOptions::ApplySessionButton);
            EXPECT_EQ(excluded(), permanent ? c.bytes : old);
            if (!permanent) continue;
            QString dup, all;
            if (c.bytes != "<none>") {
                const QString text = QString::fromUtf8(c.bytes);
                dup = text.section(QStringLiteral("\r\n"), 0, 0).mid(4);
                all = text.section(QStringLiteral("\r\n"), 1).mid(4);
            }
            EXPECT_EQ(session().ExcludeFoldersDuplicates(), dup);
            EXPECT_EQ(session().ExcludeFoldersAll(), all);
            cSessionOptions fresh;
            EXPECT_EQ(fresh.ExcludeFoldersDuplicates(), dup);
            EXPECT_EQ(fresh.ExcludeFoldersAll(), all);
        }
    }
}

// A write that fails keeps the old file whole, says so and changes no option.
TEST_F(OptionsPanelTest, ExclusionFileKeptByAFailedWrite) {
    const QByteArray old = QByteArrayLiteral("DUP\t/old|\r\nALL\t/older|");
    writeExcluded(old);
    freshSession();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    session().ExcludeFoldersAll(QString(200, QLatin1Char('a')) + "|");
    panel->reLoadExclusionGrid(true);
    panel->box(cOptions::SwWindows)->setChecked(false);
    // The folder refuses new files while it is locked.
    const QString database = AppState::sub(QStringLiteral("Database"));
    if (!lockFolder(database, true)) GTEST_SKIP() << "no way to lock a folder here";
    const auto unlock = qScopeGuard([&] { lockFolder(database, false); });
    if (QFile probe(database + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "no way to make a folder refuse new files here";
    }
    TestEnv::answer(QStringLiteral("The exclusion folders could not be saved"), QStringLiteral("OK"));
    click(cOptions::ApplyButton);
    lockFolder(database, false);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(excluded(), old);
    EXPECT_EQ(stored(QStringLiteral("ExcludeWindows")), QStringLiteral("-1"));
    EXPECT_TRUE(session().ExcludeWindows());
    EXPECT_EQ(QDir(database).entryList(QDir::Files), QStringList{QStringLiteral("excluded.dat")});  // no part left
}

// The colour dialog answered sets the background's parts or a text colour and the samples;
// cancelled it changes nothing. The grid font answered is stored and shown; cancelled nothing.
TEST_F(OptionsPanelTest, ColourAndFontAnsweredAndCancelled) {
    freshSession();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    const qint16 red = panel->backGroundColorRed();
    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("Cancel"));
    click(cOptions::BackColorButton);
    EXPECT_EQ(panel->backGroundColorRed(), red);
    EXPECT_TRUE(win->CommandCtl(cOptions::BackColorButton)->isEnabled());

    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("0x203040"));
    click(cOptions::BackColorButton);
    EXPECT_EQ(panel->backGroundColorRed(), 0x40);
    EXPECT_EQ(panel->backGroundColorGreen(), 0x30);
    EXPECT_EQ(panel->backGroundColorBlue(), 0x20);
    EXPECT_EQ(panel->sample(0)->palette().color(QPalette::WindowText), VbColor::toColor(cColorContrast::contrasting(0x203040)));
    EXPECT_EQ(panel->sample(1)->palette().color(QPalette::WindowText), VbColor::toColor(cColorContrast::InverseRGB(0x203040)));

    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("0x0000FF"));
    click(cOptions::SpecialTextButton);
    EXPECT_EQ(panel->specialTextColor(), 0xFF);
    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("Cancel"));
    click(cOptions::SpecialTextButton);
    EXPECT_EQ(panel->specialTextColor(), 0xFF);
    EXPECT_EQ(panel->standardTextColor(), 0);

    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("Cancel"));
    click(cOptions::GridFontButton);
    EXPECT_EQ(stored(QStringLiteral("GridFontFontName")), QStringLiteral("Tahoma"));
    TestEnv::answer(QStringLiteral("Font"), QStringLiteral("DejaVu Serif,13"));
    TestEnv::answer(QStringLiteral("Grid font has been set to DejaVu Serif size = 13"), QStringLiteral("OK"));
    click(cOptions::GridFontButton);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("GridFontFontName")), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(panel->exclusionGrid()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(panel->exclusionGrid()->font().pointSize(), 13);

    // Applied for the session, the background takes the colour chosen.
    click(cOptions::ApplySessionButton);
    EXPECT_EQ(session().backgroundRGB(), 0x203040);
    EXPECT_EQ(session().specialTextColor(), 0xFF);
}
