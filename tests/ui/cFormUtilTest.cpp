#include "core/AppError.h"
#include "core/AppState.h"
#include "core/SettingsFixture.h"
#include "core/StringTable.h"
#include "core/cFormUtil.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/ToolsDialogDriver.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/FormsDirectory.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <memory>

namespace cFormUtilTestParts {

// A loaded window that offers meOrignalHwnd, as tools dialogs and generic windows do.
std::unique_ptr<QWidget> loadedWindow(const char* name, int left, int top, int handle = 4711) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("meOrignalHwnd", handle);
    Forms::Move(w.get(), left, top, 3000, 3000);
    Forms::load(w.get());
    return w;
}

QString lastBoxText() {
    const QStringList& h = DialogService::instance().history();
    return h.isEmpty() ? QString() : h.last().section(QLatin1Char('\t'), 3, 3);
}

QString crlf(const QString& s) {
    QString out = s;
    return out.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
}

}

TEST(CautionMessages, TheThirteenTexts) {
    const QString b = QStringLiteral("\r\n\r\n");
    const auto t = [](int id) { return StringTable::text(id); };
    EXPECT_EQ(cFormUtil::messageText(1), t(337));
    EXPECT_EQ(cFormUtil::messageText(2), t(338) + b + t(339) + b + t(340));
    EXPECT_EQ(cFormUtil::messageText(3), t(350) + b + t(351));
    EXPECT_EQ(cFormUtil::messageText(4),
              t(562) + b + "      Shared Library\r\n      System Protected File\r\n      Active or In Use\r\n"
                           "      Dependency of some other program or program component" + b +
                  "=========================\r\nPlease Use Caution!");
    EXPECT_EQ(cFormUtil::messageText(5), t(563) + b + t(564) + b + t(565));
    const int single[][2] = {{6, 564}, {7, 566}, {8, 567}, {9, 568}, {10, 620}, {11, 621}, {13, 686}};
    for (const auto& s : single) EXPECT_EQ(cFormUtil::messageText(s[0]), t(s[1])) << s[0];
    EXPECT_EQ(cFormUtil::messageText(12), QStringLiteral("Folders (and any embedded files) are deleted by this process "
                                                         "and not sent to the pending deletes List"));
    for (int n : {0, 14, -1}) EXPECT_EQ(cFormUtil::messageText(n), QStringLiteral("Caution Message Missing")) << n;
    for (int id : {337, 338, 339, 340, 350, 351, 562, 563, 564, 565, 566, 567, 568, 620, 621, 686})
        EXPECT_FALSE(t(id).isEmpty()) << id;
    EXPECT_TRUE(t(338).endsWith(QLatin1String("Duplicate Tools.  ")));
    EXPECT_EQ(cFormUtil::messageValueName(7), QStringLiteral("BrellumMsg007"));
    EXPECT_EQ(cFormUtil::messageValueName(13), QStringLiteral("BrellumMsg013"));
}

TEST(CautionMessages, ShownTickedStoredNotShownAgain) {
    SettingsFixture s;
    FormsDirectory windows;
    cFormUtil util(&windows);
    TestEnv::answer(QStringLiteral("Kavrix includes several procedures"), QStringLiteral("OK"));
    EXPECT_FALSE(util.showMessage(2));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg002"), QStringLiteral("x")), QStringLiteral("True"));
    const QString line = DialogService::instance().history().last();
    EXPECT_EQ(line, QStringLiteral("WINDOW\tInformation Tip\t\t") + cFormUtilTestParts::crlf(cFormUtil::messageText(2)) + QStringLiteral("\tOK"));
    EXPECT_EQ(util.cautionWindow(), nullptr);

    // Not ticked: shown again; ticked this time, stored as "False".
    TestEnv::answer(QStringLiteral("Kavrix includes several procedures"), QStringLiteral("OK+DontShow"));
    util.showMessage(2);
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg002"), QStringLiteral("x")), QStringLiteral("False"));
    DialogService::instance().clearHistory();
    EXPECT_FALSE(util.showMessage(2));  // an unexpected box would fail the test
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_EQ(Forms::count(), 0);

    // The close box with the box ticked switches a message off as the button does.
    TestEnv::answer(QStringLiteral("Exports are created"), QStringLiteral("close+DontShow"));
    util.showMessage(3);
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg003"), QStringLiteral("x")), QStringLiteral("False"));
    // Other messages keep their own values.
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg001"), QStringLiteral("unset")), QStringLiteral("unset"));
}

TEST(CautionMessages, SwitchedOffMissingNumberAndBadValue) {
    SettingsFixture s;
    FormsDirectory windows;
    cFormUtil util(&windows);
    s.common.RegDB_SetValue(QStringLiteral("BrellumMsg004"), QStringLiteral("False"));
    EXPECT_FALSE(util.showMessage(4));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());

    TestEnv::answer(QStringLiteral("Caution Message Missing"), QStringLiteral("OK"));
    util.showMessage(14);
    EXPECT_EQ(cFormUtilTestParts::lastBoxText(), QStringLiteral("Caution Message Missing"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg014"), QStringLiteral("x")), QStringLiteral("True"));

    // A value that is no Boolean reaches the caller's error handling.
    s.common.RegDB_SetValue(QStringLiteral("BrellumMsg007"), QStringLiteral("maybe"));
    try {
        util.showMessage(7);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // A number switches off as the run time converts it: 0 is False.
    s.common.RegDB_SetValue(QStringLiteral("BrellumMsg007"), QStringLiteral("0"));
    DialogService::instance().clearHistory();
    EXPECT_FALSE(util.showMessage(7));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST(CautionMessages, ShownForRealAndPlaced) {
    SettingsFixture s;
    FormsDirectory windows;
    cFormUtil util(&windows);
    ToolsDialogDriver driver([](frmTools& d) {
        EXPECT_EQ(d.Tag(), QStringLiteral("CautionMsg"));
        EXPECT_TRUE(d.Label(2)->Caption().startsWith(QLatin1String("BrellumMsg00")));
        EXPECT_EQ(d.QlblProgramStatus->Caption(), QStringLiteral("  Program Tip  "));
        EXPECT_TRUE(d.isModal());
        d.Check1(0)->setChecked(true);
        d.CommandCtl(0)->click();  // closes through the dialog's timer
    });
    util.showMessage(5);
    ASSERT_EQ(driver.placed.size(), 1);
    EXPECT_EQ(driver.placed[0], QRect(1400, 1400, 8500, 7000));
    EXPECT_EQ(driver.captions[0], QStringLiteral("Information Tip"));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg005"), QStringLiteral("x")), QStringLiteral("False"));

    // Cascaded 500 twips below and right of the lowest generic window.
    auto generic = cFormUtilTestParts::loadedWindow("frmGeneric", 2500, 2000);
    util.showMessage(6);
    ASSERT_EQ(driver.placed.size(), 2);
    EXPECT_EQ(driver.placed[1], QRect(3000, 2500, 8500, 7000));
    EXPECT_EQ(s.common.RegDB_GetValue(QStringLiteral("BrellumMsg006"), QStringLiteral("x")), QStringLiteral("False"));
}

TEST(WindowLookup, LowestToolsOrGenericWindow) {
    TestEnv::Workspace ws;
    FormsDirectory windows;
    cFormUtil util(&windows);
    qint32 top = 0, left = 0;
    EXPECT_EQ(util.IsGenericLoaded(top, left, QStringLiteral("x")), nullptr);
    EXPECT_EQ(top, -1);
    EXPECT_EQ(left, -1);

    struct Case { QList<int> tops; int top; int left; };
    const Case cases[] = {
        {{500, 505}, 500, 100},  // the second is not 10 twips lower
        {{505, 500}, 505, 100},
        {{9}, -1, -1},            // a window must lie more than 10 twips below -1
        {{400, 2000, 900}, 2000, 200},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<QWidget>> windows;
        for (int i = 0; i < c.tops.size(); ++i)
            windows.push_back(cFormUtilTestParts::loadedWindow(i % 2 ? "frmTools" : "frmGeneric", 100 * (i + 1), c.tops[i]));
        auto other = cFormUtilTestParts::loadedWindow("frmPending", 700, 6000);  // only tools dialogs and generic windows count
        EXPECT_EQ(util.IsGenericLoaded(top, left, QStringLiteral("x")), nullptr);
        EXPECT_EQ(top, c.top) << c.tops[0];
        EXPECT_EQ(left, c.left) << c.tops[0];
    }

    // The current form (handle 0) is found at once.
    auto current = cFormUtilTestParts::loadedWindow("frmGeneric", 100, 3000, 0);
    EXPECT_EQ(util.IsGenericLoaded(top, left, QStringLiteral("x")), current.get());
    EXPECT_EQ(top, -99);
    EXPECT_EQ(left, -99);
}

TEST(WindowLookup, WindowWithoutHandleTakesTheErrorBox) {
    TestEnv::Workspace ws;
    FormsDirectory windows;
    cFormUtil util(&windows);
    auto bad = std::make_unique<QWidget>();
    bad->setObjectName(QStringLiteral("frmGeneric"));
    Forms::load(bad.get());
    auto good = cFormUtilTestParts::loadedWindow("frmTools", 800, 900);
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    qint32 top = 0, left = 0;
    util.IsGenericLoaded(top, left, QStringLiteral("CautionMsg"));
    EXPECT_EQ(top, 900);
    EXPECT_EQ(left, 800);
    EXPECT_EQ(ws.trace().errorNumber(), 438);
    EXPECT_TRUE(ws.read(QStringLiteral("Logs/errors.log")).contains("cFormUtilIsGenericLoaded:CautionMsg"));
}

TEST(WindowLookup, CaptionExactly) {
    TestEnv::Workspace ws;
    FormsDirectory windows;
    cFormUtil util(&windows);
    auto w = cFormUtilTestParts::loadedWindow("frmGeneric", 100, 100);
    w->setWindowTitle(QStringLiteral("View Text"));
    EXPECT_TRUE(util.isSpecificGenericLoaded(QStringLiteral("View Text")));
    EXPECT_FALSE(util.isSpecificGenericLoaded(QStringLiteral("view text")));
    EXPECT_FALSE(util.isSpecificGenericLoaded(QStringLiteral("View")));
    EXPECT_EQ(util.currentFormOriginalHwnd(), 0);
    EXPECT_EQ(util.currentFormOwnerOriginalHwnd(), 0);
}

TEST(WindowLookup, LifeLines) {
    TestEnv::Workspace ws;
    {
        FormsDirectory windows;
        cFormUtil util(&windows);
        util.regClass(QStringLiteral("FormUtil"), QStringLiteral("INITIALIZATION=>setSecondaryClasses"));
        EXPECT_EQ(util.className(), QStringLiteral("cFormUtil"));
        EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 1);
    }
    const QString trace = ws.trace().trace();
    const qsizetype made = trace.indexOf(QLatin1String("Instanciation of cFormUtil"));
    const qsizetype cleared = trace.indexOf(QLatin1String("cFormUtilclearAllObjects Called By: cFormUtilClass_Terminate"));
    const qsizetype ended = trace.indexOf(QLatin1String("Termination of cFormUtil"));
    EXPECT_GE(made, 0);
    EXPECT_GT(cleared, made);
    EXPECT_GT(ended, cleared);
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
}
