#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "support/TestEnv.h"
#include "ui/Forms.h"
#include <gtest/gtest.h>
#include <QApplication>
#include "support/ProcessContextOverride.h"

namespace release_routine_test {
// An object whose clearing fails with a given error number (0: it does not fail).
class Failing : public cObject {
public:
    Failing(int number, bool* destroyed) : cObject(QStringLiteral("cFailing"), NoLines), m_number(number), m_destroyed(destroyed) {}
    ~Failing() override { *m_destroyed = true; }
    void clearClass() override {
        ++calls;
        if (m_number) throw AppError(m_number, QStringLiteral("clearing failed"), QStringLiteral("cFailing"));
    }
    int calls = 0;

private:
    int m_number;
    bool* m_destroyed;
};
}
using namespace release_routine_test;

TEST(ReleaseRoutine, EmptyReferenceRecordsTwoLines) {
    TestEnv::Workspace ws;
    std::unique_ptr<Failing> none;
    ws.trace().setWritePosition(1);
    clearObj(none, QStringLiteral("caller"));
    const QStringList lines = ws.trace().trace().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(">>INITIALIZATION=>clearObjcaller")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(">>EXIT:INITIALIZATION=>clearObjcaller")));
}

TEST(ReleaseRoutine, ErrorsWhileClearing) {
    struct Case {
        const char* name;
        int number;
        bool exiting;
        const char* answer;  // "" = no box
        bool dropped;
        bool exitLine;
    };
    const Case cases[] = {
        {"ordinary error, Ignore", 5, false, "Ignore", true, true},
        {"ordinary error while exiting", 5, true, "", false, true},
        {"automation error", -2147221504, false, "", true, true},
        {"ordinary error, Abort", 5, false, "Abort", false, false},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        bool destroyed = false;
        auto obj = std::make_unique<Failing>(c.number, &destroyed);
        AppState::exitFlag = c.exiting;
        if (*c.answer) TestEnv::answer(QStringLiteral("clearing failed"), QString::fromLatin1(c.answer));
        clearObj(obj, QStringLiteral("who"));
        EXPECT_EQ(destroyed, c.dropped) << c.name;
        EXPECT_EQ(obj == nullptr, c.dropped) << c.name;
        const QString t = ws.trace().trace();
        EXPECT_EQ(t.contains(QStringLiteral(">>EXIT:INITIALIZATION=>clearObjwho\r\n")), c.exitLine) << c.name;
        if (c.number < 0)
            EXPECT_TRUE(t.contains(QStringLiteral(">>UNHANDLED EXCEPTION:INITIALIZATION=>clearObjwho|Para=cFailing|loc=1|Err=clearing failed")))
                << c.name;
        EXPECT_EQ(DialogService::instance().history().size(), *c.answer ? 1 : 0) << c.name;
        DialogService::instance().clearHistory();
        AppState::exitFlag = false;
    }
}

TEST(ReleaseRoutine, AbortLeavesNoWindowAndTheProgramEnding) {
    TestEnv::Workspace ws;
    const ScopedPublish<ProcessContext::ExitHandler> exit(&Initialzation::pHariKari);
    // The main window and a second window, as the running program holds them.
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("frmGeneric"));
    other->setAttribute(Qt::WA_DeleteOnClose);
    Forms::load(other);
    ASSERT_EQ(Forms::count(), 2);

    TestEnv::answer(QStringLiteral("Desc=broken"), QStringLiteral("Abort"));
    Proc p(QStringLiteral("cDemoWork"));
    bool after = false;
    p.step(1, [] { throw AppError(5, QStringLiteral("broken"), QStringLiteral("cDemo")); });
    // Procedures still on the call stack end silently from here on.
    p.step(2, [&] {
        after = true;
        throw AppError(5, QStringLiteral("later"), QStringLiteral("cDemo"));
    });
    EXPECT_TRUE(after);
    EXPECT_EQ(Forms::count(), 0);
    EXPECT_TRUE(AppState::exitFlag);
    EXPECT_FALSE(ProcessContext::trace());
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    const QString t = ws.trace().trace();
    EXPECT_TRUE(t.contains(QStringLiteral(">>INITIALIZATION=>pHariKari:cDemoWork\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral(">>frmMainEXITForm_Unload\r\n")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMain::instance());
    ProcessObjects::instance().finalRelease();
}
