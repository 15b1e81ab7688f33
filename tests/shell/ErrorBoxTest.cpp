#include "PanelFixture.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "shell/frmMain.h"
#include "support/widgets/Trigger.h"
#include "ui/tools/frmTools.h"
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace error_box_test {
// Answers every box Ignore and keeps each as it was asked, line breaks and style bits whole.
struct KeepingBackend : DialogBackend {
    QList<DialogRequest> asked;
    std::optional<QString> answer(const DialogRequest& request) override {
        asked << request;
        return QStringLiteral("Ignore");
    }
    bool showsWindows() const override { return false; }
};
}
using namespace error_box_test;

// A failing step of the main window's own work shows the error box: the explanation, the folder
// of the logs on a line of its own, the two requests, and the error with the procedure's name.
TEST_F(PanelTest, ErrorBoxTellsWhereTheLogsAreAndWhatFailed) {
    sessionOptions();
    showWithClient(800, 560);
    win->loadAppWaiting(QStringLiteral("test"));  // the home screen, which takes commands
    QApplication::processEvents();
    // The idle panel that comes back when the about box closes reads this switch; it does not convert.
    common.RegDB_SetValue(QStringLiteral("Animations"), QStringLiteral("Sometimes"));
    ASSERT_TRUE(trigger(*win, QStringLiteral("About Kavrix 4")));
    QPointer<frmTools> about = qobject_cast<frmTools*>(win->aboutForm.data());
    ASSERT_TRUE(about);
    // The window manager makes the new window the active one.
    about->activateWindow();
    QApplication::setActiveWindow(about);
    ASSERT_EQ(QApplication::activeWindow(), about.data());
    // The box holds nothing that takes the focus: the key goes to the active window itself.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(focus && focus->window() == about);
    KeepingBackend boxes;
    {
        DialogService::BackendOverride over(boxes);
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
    }
    EXPECT_FALSE(about);
    ASSERT_EQ(boxes.asked.size(), 1);
    const DialogRequest& box = boxes.asked.first();
    const QString p = QStringLiteral("\r\n\r\n");
    const QString expected =
        QStringLiteral("An error has occurred within the application and a error report will be written to a file called "
                       "ERRORS.LOG (after you close this display) which can be found within the application's directory.  "
                       "This directory is located at ") +
        p + QStringLiteral("    [ ") + ws->path() + QStringLiteral("/Logs ].") + p +
        QStringLiteral("This file can be easily loaded into any text editor and examined if desired.  However, to enable us "
                       "to correct the problem, you should send the contents of the file to Brellum Systems.") +
        p +
        QStringLiteral("In addition, please provide a narrative description of what you were doing, whether it can be "
                       "repeated, and the steps necessary to recreate the error.  The more detail you provide, the better "
                       "our chances of correcting the problem.  Thank you!") +
        p + QStringLiteral("Err=13 Desc=Type mismatch Source=%1 DLL Error=0 [ cAppWaitingwidgetsLoadfrmMainloadAppWaitingfrmMainkillAbout ]");
    // The procedure's name carries its callers' (the idle panel's load, called from the close).
    const QString source = box.text.section(QStringLiteral(" Source="), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(box.text, expected.arg(source));
    // Abort, Retry and Ignore, no icon, the program's title as the caption.
    EXPECT_EQ(box.style, int(Vb::vbAbortRetryIgnore));
    EXPECT_EQ(box.title, QStringLiteral("Kavrix 4"));
    // Ignore went on: the idle panel is built.
    EXPECT_TRUE(win->cAppWaiting);
}
