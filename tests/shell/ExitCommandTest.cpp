#include "CommandFixture.h"
#include "StartFixture.h"
#include "core/cStackTrace.h"
#include "shell/FunctionFactory.h"
#include <cstdio>
#include <cstdlib>
#include "core/ProcessContext.h"

// "Close" and "EXIT" end the whole program, so each runs in a process of its own: the real
// start procedure, a function active, the command; the child reports through its exit code
// whether the window closed and the shutdown ran to its end.
class ExitCommandTest : public StartProcedureTest {
protected:
    [[noreturn]] void runCommandInChild(const QString& caption) {
        seed();
        QStringList log;
        FunctionFactory::Scoped stats(QStringLiteral("cStats"), [&] { return std::make_shared<RecordingFunction>(QStringLiteral("cStats"), &log); });
        start();
        main->menuProcess(QStringLiteral("Application Statistics"));
        if (!main->cStats) finish(10, "no function active before the command");
        main->menuProcess(caption);
        waitFor([this] { return !main || !main->isVisible(); });
        if (main && main->isVisible()) finish(11, "the window is still shown");
        if (!AppState::exitFlag) finish(12, "the exit flag is not set");
        if (!log.contains(QStringLiteral("cStats.clearClass"))) finish(13, "the active function was not released");
        // The unload's last step releases the trace object.
        if (ProcessContext::trace()) finish(14, "the shutdown did not reach its end");
        finish(0, "");
    }
    [[noreturn]] static void finish(int code, const char* why) {
        if (code) std::fprintf(stderr, "%s\n", why);
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

TEST_F(ExitCommandTest, CloseEndsTheProgramAlsoWithAFunctionActive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runCommandInChild(QStringLiteral("Close")), ::testing::ExitedWithCode(0), "");
}

TEST_F(ExitCommandTest, ExitEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runCommandInChild(QStringLiteral("EXIT")), ::testing::ExitedWithCode(0), "");
}
