/*
 * Checks the help window in both modes of its entry point, HtmlHelp. While dialogs are scripted, a
 * call returns 0, opens no window and leaves a LAUNCH line ending in the topic number in the
 * dialog history. Under ShownForReal it returns non-zero and shows the topic in a window that
 * later calls reuse. The guard must exist before the first call, because the mode decides which
 * path is taken.
 */
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "support/DialogModeGuard.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>
#include <QFile>

namespace {
// Runs with real windows for one test and returns to the script afterwards.
struct ShownForReal {
    // The destructor body runs before the member is destroyed, so windows close before the mode
    // goes back.
    ~ShownForReal() { HelpWindow::closeAll(); }
    DialogModeGuard real;
};
}

TEST(HelpWindow, EveryContextNumberHasItsTopic) {
    QFile f(HelpWindow::programHelpFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    for (int context : {1000, 1002, 1003, 1005, 1006, 1008, 1009, 1010, 1011, 1012, 1013})
        EXPECT_TRUE(html.contains("<a name=\"" + QByteArray::number(context) + "\"")) << context;
}

TEST(HelpWindow, UnattendedRunsOnlyLogTheTopic) {
    TestEnv::Workspace ws;
    const QString file = HelpWindow::programHelpFile();
    EXPECT_EQ(HelpWindow::HtmlHelp(nullptr, file, HelpWindow::HH_HELP_CONTEXT, 1002), 0);
    EXPECT_EQ(DialogService::instance().history().last(), QStringLiteral("LAUNCH\t") + file + QStringLiteral("#1002"));
    EXPECT_EQ(HelpWindow::current(), nullptr);
}

TEST(HelpWindow, ShowsTheTopicOutsideTheForms) {
    TestEnv::Workspace ws;
    ShownForReal real;
    const QString file = HelpWindow::programHelpFile();
    EXPECT_NE(HelpWindow::HtmlHelp(nullptr, file, HelpWindow::HH_HELP_CONTEXT, 1010), 0);
    HelpWindow* w = HelpWindow::current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->source().fragment(), QStringLiteral("1010"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kavrix 4 Help"));
    EXPECT_EQ(Forms::count(), 0);

    // One window serves every topic.
    EXPECT_NE(HelpWindow::HtmlHelp(nullptr, file, HelpWindow::HH_HELP_CONTEXT, 1000), 0);
    EXPECT_EQ(HelpWindow::current(), w);
    EXPECT_EQ(w->source().fragment(), QStringLiteral("1000"));

    // Command 0 and a file that does not exist both give 0, even with real windows on.
    EXPECT_EQ(HelpWindow::HtmlHelp(nullptr, file, 0, 1000), 0);
    EXPECT_EQ(HelpWindow::HtmlHelp(nullptr, ws.path() + QStringLiteral("/none.html"), HelpWindow::HH_HELP_CONTEXT, 1000), 0);
    HelpWindow::closeAll();
    EXPECT_TRUE(waitFor([] { return HelpWindow::current() == nullptr; }));
}
