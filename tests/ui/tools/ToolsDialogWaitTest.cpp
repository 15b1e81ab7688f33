#include "core/AppState.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>
#include <QPointer>
#include <QPushButton>

namespace ToolsDialogWaitTestParts {

// An opener holding its dialog until the dialog's closing calls its kill member.
class Opener : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 12; }
    // The reference the kill member empties; a plain pointer, so that only the kill member empties it.
    frmTools* stats = nullptr;
    Q_INVOKABLE void killFolderStats() { stats = nullptr; }
};

}

using WaitOpener = ToolsDialogWaitTestParts::Opener;

// Each way out of the wait, the dialog acted on as a user would; the work area enabled again.
TEST(ToolsDialogWait, EndsOnTheKillMemberTheDialogGoingOrTheExitFlag) {
    TestEnv::Workspace ws;
    struct Case {
        const char* name;
        std::function<void(frmTools&)> act;
        ToolsDialogWait::Ended expected;
    };
    const Case cases[] = {
        {"kill member", [](frmTools& d) { d.close(); }, ToolsDialogWait::Ended::Released},
        {"destroyed", [](frmTools& d) { d.deleteLater(); }, ToolsDialogWait::Ended::Destroyed},
        {"exit flag", [](frmTools&) { AppState::exitFlag = true; }, ToolsDialogWait::Ended::Exiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitOpener opener;
        QPushButton workArea;
        workArea.setEnabled(false);
        opener.stats = new frmTools;
        opener.stats->Tag(QStringLiteral("Folder Statistics"));
        opener.stats->myDaddy(&opener);
        QPointer<frmTools> dialog = opener.stats;
        ToolsDialogDriver driver(c.act);
        dialog->Show(nullptr);
        const auto ended = ToolsDialogWait::wait(dialog, [&] { return opener.stats == nullptr; }, {&workArea},
                                                 QStringLiteral("Folder Statistics"));
        AppState::exitFlag = false;
        EXPECT_EQ(ended, c.expected);
        EXPECT_TRUE(workArea.isEnabled());
        EXPECT_EQ(driver.captions.size(), 1);
        if (dialog) dialog->close();
        EXPECT_TRUE(waitFor([&] { return dialog.isNull(); }));
    }
    EXPECT_EQ(Forms::count(), 0);
}

// Without real dialogs the service answers the wait, and the answer closes the dialog.
TEST(ToolsDialogWait, TheDialogServiceAnswersWhenNothingIsShown) {
    TestEnv::Workspace ws;
    WaitOpener opener;
    QPushButton workArea;
    workArea.setEnabled(false);
    opener.stats = new frmTools;
    opener.stats->Tag(QStringLiteral("Folder Statistics"));
    opener.stats->myDaddy(&opener);
    TestEnv::answer(QStringLiteral("Folder Statistics"), QStringLiteral("close"));
    const auto ended = ToolsDialogWait::wait(opener.stats, [&] { return opener.stats == nullptr; }, {&workArea},
                                             QStringLiteral("Folder Statistics"));
    EXPECT_EQ(ended, ToolsDialogWait::Ended::Released);
    EXPECT_TRUE(workArea.isEnabled());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

#include "ToolsDialogWaitTest.moc"
