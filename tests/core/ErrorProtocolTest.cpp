#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

// A procedure of two steps whose second step fails once (or always) with `number`.
struct TwoSteps {
    int failures = 1;
    int number = 53;
    QStringList done;

    bool run(ErrorPreset preset = ErrorPreset::standard()) {
        Proc p(QStringLiteral("cDemoDoWork"), preset);
        p.keys(QStringLiteral("file.txt"));
        if (!p.step(1, [&] { done << QStringLiteral("step1"); })) return false;
        if (!p.step(2, [&] {
                if (failures-- > 0) throw AppError(number, QStringLiteral("File not found"), QStringLiteral("demo"));
                done << QStringLiteral("step2");
            }))
            return false;
        done << QStringLiteral("step3");
        return true;
    }
};

}

TEST(ErrorProtocol, AnswersDecideWhatHappens) {
    struct Case { const char* answer; QStringList done; bool result; int exits; const char* word; };
    const Case cases[] = {
        {"Retry", {"step1", "step2", "step3"}, true, 0, "RETRY"},
        {"Ignore", {"step1", "step3"}, true, 0, "IGNORE"},
        {"Abort", {"step1"}, false, 1, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        int exits = 0;
        QString exitCaller;
        AppState::emergencyExit = [&](const QString& caller) { ++exits; exitCaller = caller; };
        TestEnv::answer(QStringLiteral("An error has occurred within the application"), QString::fromLatin1(c.answer));
        TwoSteps proc;
        EXPECT_EQ(proc.run(), c.result) << c.answer;
        EXPECT_EQ(proc.done, c.done) << c.answer;
        EXPECT_EQ(exits, c.exits) << c.answer;
        if (c.exits) EXPECT_EQ(exitCaller, QStringLiteral("cDemoDoWork"));
        // The box: Abort/Retry/Ignore, titled with the application title, ending with the error.
        const QString box = DialogService::instance().history().value(0);
        EXPECT_TRUE(box.startsWith(QStringLiteral("MSGBOX\tKavrix 4\tAbort|Retry|Ignore\t"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("Err=53 Desc=File not found Source=demo DLL Error=0 [ cDemoDoWork ]")));
        // The error record went to the log with the answer's word and the step number.
        const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
        EXPECT_TRUE(log.contains("<<HERE ERROR>>")) << c.answer;
        EXPECT_TRUE(log.contains(" Where=2 KeyValues=file.txt UserResponse=" + QByteArray(c.word))) << c.answer;
        EXPECT_TRUE(log.contains(" App=Kavrix 4"));
        EXPECT_TRUE(log.contains(": AppVersion=4.0.1979 Err=53 Desc=File not found Source=demo DLL Error=0 Procedure=cDemoDoWork"));
    }
}

TEST(ErrorProtocol, ExitFlagLeavesSilently) {
    TestEnv::Workspace ws;
    AppState::exitFlag = true;
    TwoSteps proc;
    EXPECT_FALSE(proc.run());
    EXPECT_EQ(proc.done, QStringList{QStringLiteral("step1")});
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_FALSE(ws.read(QStringLiteral("Logs/errors.log")).contains("<<HERE ERROR>>"));
}

TEST(ErrorProtocol, QuietPresetRecordsNegativeNumbers) {
    TestEnv::Workspace ws;
    TwoSteps proc;
    proc.number = -2147221005;
    EXPECT_FALSE(proc.run(ErrorPreset::quiet()));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
    EXPECT_TRUE(log.startsWith("\"BEGIN PARTIAL TRACE: [4.0.1979]\""));
    EXPECT_TRUE(log.contains(">>UNHANDLED EXCEPTION:cDemoDoWork|Para=file.txt|loc=2|Err=File not found|Err Number =-2147221005\r\n"));
    // A positive number under the same preset still takes the box.
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TwoSteps positive;
    EXPECT_TRUE(positive.run(ErrorPreset::quiet()));
}

TEST(ErrorProtocol, NarrowedPresetLeavesOnAbortAndIgnore) {
    for (const char* answer : {"Abort", "Ignore"}) {
        TestEnv::Workspace ws;
        int exits = 0;
        AppState::emergencyExit = [&](const QString&) { ++exits; };
        TestEnv::answer(QStringLiteral("An error has occurred"), QString::fromLatin1(answer));
        TwoSteps proc;
        EXPECT_FALSE(proc.run(ErrorPreset::leaveOnAbortIgnore())) << answer;
        EXPECT_EQ(exits, 0) << answer;
        EXPECT_EQ(proc.done, QStringList{QStringLiteral("step1")}) << answer;
    }
}
