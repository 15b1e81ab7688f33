/*
 * Checks the register of live objects that cStackTrace keeps and that cObject feeds. An object
 * enters itself through regClass and is withdrawn when destroyed; what is left over is counted as
 * a leak and traced. Several tests skip the objects and call classInitiated and classTerminate
 * directly, to choose ids and class names freely. The trace exists as long as the workspace does,
 * which is why the order of their lifetimes matters here.
 */
#include "core/AppState.h"
#include "core/cObject.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include "core/ProcessContext.h"

namespace {
// The smallest usable cObject; it counts its clearClass calls so that a test can tell whether
// clearing took place.
class Plain : public cObject {
public:
    explicit Plain(const QString& cls, int lines = BothLines) : cObject(cls, lines) {}
    int cleared = 0;
    void clearClass() override { ++cleared; }
};
}

TEST(Registry, ConsecutiveIdsAndEntries) {
    TestEnv::Workspace ws;
    Plain a(QStringLiteral("cDemo")), b(QStringLiteral("cDemo"));
    a.regClass(QStringLiteral("first"), QStringLiteral("caller=>"));
    b.regClass(QStringLiteral("second"), QStringLiteral("caller=>"));
    EXPECT_EQ(b.objectId(), a.objectId() + 1);
    auto* reg = ws.trace().debugActiveClasses();
    ASSERT_EQ(reg->count(), 2);
    // An entry is caller, class, reference and id, joined by the character 1. The literals are
    // split after each \x01 because a following c, f, a or 9 would be read as part of the hex
    // escape.
    EXPECT_EQ(reg->value(a.objectId()), QStringLiteral("caller=>\x01" "cDemo\x01" "first\x01") + QString::number(a.objectId()));
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral(">>Instanciation of cDemo\r\n")));
}

TEST(Registry, LeakCounts) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    // Comparing write positions detects any traced line, whatever its text.
    const int before = t.writePosition();
    EXPECT_EQ(t.countActiveClasses(), 0);
    EXPECT_EQ(t.countAtEndActiveClasses(), 0);
    EXPECT_EQ(before, t.writePosition());  // an empty registry traces nothing
    // The sixteen process-wide classes never count.
    qint32 id = 0;
    // The names must match exactly: the lower-case "cresource" further down is counted although
    // "cResource" is exempt.
    for (const char* cls : {"cResource", "cUtil", "cFileAssociations", "cFormUtil", "cZipWork", "cSessionOptions",
                            "cOfficeDoc", "cSharedFunctions", "cZappedFiles", "cVersion", "cOpSys", "cKeepers", "cFile",
                            "cPrintFunctions", "cMenu", "cCommon"})
        t.classInitiated(QStringLiteral("i"), QString::fromLatin1(cls), QStringLiteral("I=>"), ++id);
    EXPECT_EQ(t.countActiveClasses(), 0);
    EXPECT_EQ(t.countAtEndActiveClasses(), 0);
    EXPECT_EQ(before, t.writePosition());
    t.classInitiated(QStringLiteral("x"), QStringLiteral("cFoundFiles"), QStringLiteral("I=>"), ++id);
    t.classInitiated(QStringLiteral("y"), QStringLiteral("cresource"), QStringLiteral("I=>"), ++id);  // case counts
    EXPECT_EQ(t.countActiveClasses(), 2);
    // Counting is what writes these lines. The entry with the highest id comes last, so cresource
    // ends the text.
    EXPECT_TRUE(t.globalDebug().endsWith(QStringLiteral(">>NO REFERENCE ON:cresource\r\n")));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>NO REFERENCE ON:cFoundFiles\r\n")));
    EXPECT_EQ(t.countAtEndActiveClasses(), 2);  // the end-of-run count sees them too
}

TEST(Registry, DuplicateIdKeepsFirstEntry) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    // The second registration under id 9 brings up a box, so its answer has to be waiting.
    TestEnv::answer(QStringLiteral("error occurred tracking class objects:"), QStringLiteral("OK"));
    t.classInitiated(QStringLiteral("a"), QStringLiteral("cOne"), QStringLiteral("I=>"), 9);
    t.classInitiated(QStringLiteral("b"), QStringLiteral("cTwo"), QStringLiteral("I=>"), 9);
    EXPECT_EQ(t.debugActiveClasses()->value(9), QStringLiteral("I=>\x01" "cOne\x01" "a\x01" "9"));
}

TEST(Registry, TerminationTraces) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    {
        // Never registered, so its id is still 0 when the destructor runs and the withdrawal finds
        // no entry.
        Plain never(QStringLiteral("cLoose"));
    }
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>Termination of cLoose\r\n")));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>NO REFERENCE ON ID:0className = cLoose\r\n")));
    t.classInitiated(QStringLiteral("z"), QStringLiteral("cOther"), QStringLiteral("I=>"), 77);
    // The class given differs from the one registered under 77. The trace names the registered one
    // first, and the entry is removed all the same.
    t.classTerminate(77, QStringLiteral("cMine"));
    EXPECT_TRUE(t.trace().contains(QStringLiteral(">>Error Here on classTerminate:cOther|cMine\r\n")));
    EXPECT_FALSE(t.debugActiveClasses()->exists(77));
    // After the registry is dropped, withdrawals do nothing.
    t.clearClass();
    const int pos = t.writePosition();
    t.classTerminate(5, QStringLiteral("cAny"));
    EXPECT_EQ(t.writePosition(), pos);
}

TEST(Registry, ObjectsOutlivingTheTraceDoNothing) {
    // Created ahead of the workspace so that it outlives it; the registration then refers to a
    // trace that is gone by the time of reset().
    auto obj = std::make_unique<Plain>(QStringLiteral("cLate"));
    {
        TestEnv::Workspace ws;
        obj->regClass(QStringLiteral("late"), QStringLiteral("I=>"));
    }
    ASSERT_EQ(ProcessContext::trace(), nullptr);
    obj.reset();  // must not touch the released trace object
}

TEST(Registry, ClearObjClearsThenReleases) {
    TestEnv::Workspace ws;
    int clearedBeforeRelease = 0;
    // The object no longer exists after clearObj, so its destructor copies the counter out. A
    // value of 1 proves that clearing came before the release, and just once.
    struct Watch : Plain {
        int* seen;
        Watch(int* s) : Plain(QStringLiteral("cWatch")), seen(s) {}
        ~Watch() override { *seen = cleared; }
    };
    auto w = std::make_unique<Watch>(&clearedBeforeRelease);
    clearObj(w, QStringLiteral("caller"));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(clearedBeforeRelease, 1);
    EXPECT_TRUE(ws.trace().trace().contains(QStringLiteral(">>INITIALIZATION=>clearObjcaller\r\n")));
    std::unique_ptr<Plain> empty;
    clearObj(empty, QStringLiteral("again"));  // an empty reference is only traced
    EXPECT_TRUE(ws.trace().globalDebug().contains(QStringLiteral("clearObjagain")));
}
