/*
 * Checks how Proc carries a procedure's numbered steps through an error. A step that throws
 * AppError is answered by a trap if one is set, otherwise by the preset, which may show the
 * Abort/Retry/Ignore box; the answer decides whether the step runs again, is passed over or ends
 * the procedure. Two small procedures note which steps finished, and the tests compare those notes
 * with the box history, the error log and the calls of the exit handler.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include "support/ProcessContextOverride.h"

namespace {

// A procedure of two steps whose second step fails once (or always) with `number`.
struct TwoSteps {
    // Counts down at each run of step 2. With 1 the first run throws and a retry finds 0 and
    // succeeds; a larger number makes that many runs fail.
    int failures = 1;
    int number = 53;
    QStringList done;

    bool run(ErrorPreset preset = ErrorPreset::standard()) {
        Proc p(QStringLiteral("cDemoDoWork"), preset);
        p.keys(QStringLiteral("file.txt"));
        // A false result from step means the procedure must be left, so run returns at once and
        // the later steps never start.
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
    // Retry runs the failed step again, so "step2" appears. Ignore makes step return true although
    // its body was cut short, so "step3" follows "step1". Abort makes it return false and calls
    // the exit handler once.
    const Case cases[] = {
        {"Retry", {"step1", "step2", "step3"}, true, 0, "RETRY"},
        {"Ignore", {"step1", "step3"}, true, 0, "IGNORE"},
        {"Abort", {"step1"}, false, 1, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        int exits = 0;
        QString exitCaller;
        // Published after the locals it captures, so it is withdrawn before they go out of scope.
        const ScopedPublish<ProcessContext::ExitHandler> exit([&](const QString& caller) { ++exits; exitCaller = caller; });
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
    // The flag does not stop a step that succeeds: step 1 still runs. It takes effect when step 2
    // throws, where the procedure is left with no box and no error record.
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
    // Under the quiet preset the sign of the number decides: a negative one is written to the log
    // with a partial trace and the procedure is left, without a box.
    proc.number = -2147221005;
    EXPECT_FALSE(proc.run(ErrorPreset::quiet()));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
    EXPECT_TRUE(log.startsWith("\"BEGIN PARTIAL TRACE: [4.0.1979]\""));
    EXPECT_TRUE(log.contains(">>UNHANDLED EXCEPTION:cDemoDoWork|Para=file.txt|loc=2|Err=File not found|Err Number =-2147221005\r\n"));
    // A positive number under the same preset still takes the box.
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    // Keeps the default number 53, so the box appears and Ignore lets the run finish with true.
    TwoSteps positive;
    EXPECT_TRUE(positive.run(ErrorPreset::quiet()));
}

TEST(ErrorProtocol, NarrowedPresetLeavesOnAbortAndIgnore) {
    for (const char* answer : {"Abort", "Ignore"}) {
        TestEnv::Workspace ws;
        int exits = 0;
        // Published to prove that it is not called: under this preset Abort only leaves the
        // procedure, while the standard preset would also call the handler.
        const ScopedPublish<ProcessContext::ExitHandler> exit([&](const QString&) { ++exits; });
        TestEnv::answer(QStringLiteral("An error has occurred"), QString::fromLatin1(answer));
        TwoSteps proc;
        EXPECT_FALSE(proc.run(ErrorPreset::leaveOnAbortIgnore())) << answer;
        EXPECT_EQ(exits, 0) << answer;
        EXPECT_EQ(proc.done, QStringList{QStringLiteral("step1")}) << answer;
    }
}

namespace {

// Three steps whose second fails `failures` times with `number`; the results of the steps are not
// looked at, so whether the third runs shows whether the rest was skipped.
struct TrappedSteps {
    using TrapFn = std::function<std::optional<Proc::Outcome>(Proc&, const AppError&)>;
    int failures = 1;
    int number = 53;
    // When set, steps after the one that left the procedure are not run; when clear, they run even
    // though left() is true.
    bool skipRest = false;
    TrapFn trap;
    QStringList done;
    QList<int> starts;  // the step number each run of step 2 began with
    bool left = false;

    bool run() {
        Proc p(QStringLiteral("cDemoTrapped"));
        p.skipRestOnceLeft(skipRest);
        // The trap also receives the Proc, so that it can call handle and show the box itself.
        // Without one the error goes straight to the preset.
        if (trap) p.trap([&](const AppError& e) { return trap(p, e); });
        p.step(1, [&] { done << QStringLiteral("step1"); });
        p.step(2, [&] {
            starts << p.location();
            // Moves the step's own number on before the failure, so the error record says Where=5
            // while a retry must begin at 2 again.
            p.location(5);
            if (failures-- > 0) throw AppError::of(number, QStringLiteral("demo"));
            done << QStringLiteral("step2");
        });
        // Returns only whether the last step ran; the way the procedure ended is kept apart in
        // left.
        const bool last = p.step(3, [&] { done << QStringLiteral("step3"); });
        left = p.left();
        return last;
    }
};

}

TEST(ErrorProtocol, TrapAnswersBeforeTheBoxAndLeavingSkipsTheRest) {
    using O = Proc::Outcome;
    // An empty optional means the trap has no answer, and the error goes on to the box. Number 53
    // is thus settled silently, while 91 is asked about.
    const TrappedSteps::TrapFn fileNotFoundIsDone = [](Proc&, const AppError& e) -> std::optional<O> {
        if (e.number() == 53) return O::Continue;
        return std::nullopt;
    };
    const TrappedSteps::TrapFn leaves = [](Proc&, const AppError&) -> std::optional<O> { return O::Leave; };
    int retries = 0;
    // One Retry is enough here: failures starts at 1, so the second run of step 2 succeeds and the
    // trap is not asked again.
    const TrappedSteps::TrapFn retriesOnce = [&](Proc&, const AppError&) -> std::optional<O> {
        if (retries++ == 0) return O::Retry;
        return std::nullopt;
    };
    // Shows the box itself and makes Ignore leave.
    const TrappedSteps::TrapFn narrows = [](Proc& p, const AppError& e) -> std::optional<O> {
        const O answer = p.handle(e);
        return answer == O::Continue ? O::Leave : answer;
    };
    struct Case {
        const char* name;
        TrappedSteps::TrapFn trap;
        int number;
        bool skipRest;
        const char* answer;  // the box's answer, "" = no box
        QStringList done;
        bool lastRan;
        bool left;
        int exits;
    };
    // lastRan and left are separate results: a trap that leaves with skipRest off gives true for
    // both, since step 3 still runs, and with skipRest on gives false and true. Only the Abort row
    // reaches the exit handler; leaving through a trap does not.
    const Case cases[] = {
        {"trap takes 53 as done", fileNotFoundIsDone, 53, true, "", {"step1", "step3"}, true, false, 0},
        {"other numbers take the box", fileNotFoundIsDone, 91, true, "Ignore", {"step1", "step3"}, true, false, 0},
        {"trap leaves, rest runs", leaves, 53, false, "", {"step1", "step3"}, true, true, 0},
        {"trap leaves, rest skipped", leaves, 53, true, "", {"step1"}, false, true, 0},
        {"trap retries without a box", retriesOnce, 53, true, "", {"step1", "step2", "step3"}, true, false, 0},
        {"narrowed Ignore leaves", narrows, 53, true, "Ignore", {"step1"}, false, true, 0},
        {"narrowed Retry still retries", narrows, 53, true, "Retry", {"step1", "step2", "step3"}, true, false, 0},
        {"Abort without a trap skips the rest", nullptr, 53, true, "Abort", {"step1"}, false, true, 1},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        int exits = 0;
        const ScopedPublish<ProcessContext::ExitHandler> exit([&](const QString&) { ++exits; });
        // The retriesOnce trap shares this counter across all rows, so it has to start at 0 for
        // each.
        retries = 0;
        if (*c.answer) TestEnv::answer(QStringLiteral("An error has occurred"), QString::fromLatin1(c.answer));
        TrappedSteps proc;
        proc.number = c.number;
        proc.skipRest = c.skipRest;
        proc.trap = c.trap;
        EXPECT_EQ(proc.run(), c.lastRan) << c.name;
        EXPECT_EQ(proc.done, c.done) << c.name;
        EXPECT_EQ(proc.left, c.left) << c.name;
        EXPECT_EQ(exits, c.exits) << c.name;
        EXPECT_EQ(DialogService::instance().history().size(), *c.answer ? 1 : 0) << c.name;
        // A retried step starts again under its own number, whatever it advanced to.
        for (int start : proc.starts) EXPECT_EQ(start, 2) << c.name;
        if (*c.answer) {
            const QString box = DialogService::instance().history().value(0);
            // The error was made by AppError::of, so its text in the box has to be the standard
            // one for its number.
            EXPECT_TRUE(box.contains(QStringLiteral("Desc=") + ErrorNumbers::description(c.number) +
                                     QStringLiteral(" Source=demo DLL Error=0 [ cDemoTrapped ]")))
                << c.name;
            // The record names the step number the step had reached when it failed.
            EXPECT_TRUE(ws.read(QStringLiteral("Logs/errors.log")).contains(" Where=5 ")) << c.name;
        }
    }
}

TEST(ErrorProtocol, StandardTextsComeFromTheNumber) {
    // The last row, 1234, has no text of its own and gets the general one.
    const std::pair<int, const char*> cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {62, "Input past end of file"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {360, "Object already loaded"},
        {362, "Can't unload controls created at design time"},
        {438, "Object doesn't support this property or method"},
        {482, "Printer error"},
        {1234, "Application-defined or object-defined error"},
    };
    for (const auto& [number, text] : cases) {
        const AppError e = AppError::of(number, QStringLiteral("cDemo"));
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), QString::fromLatin1(text)) << number;
        EXPECT_EQ(e.source(), QStringLiteral("cDemo"));
    }
    EXPECT_TRUE(AppError::of(91).source().isEmpty());
}
