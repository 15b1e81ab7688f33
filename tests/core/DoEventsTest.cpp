#include "core/DoEvents.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// The time-sliced pass of long work: it runs the message loop when the slice has passed since
// the last pass (any pass), counts every pass, and an override sets the slice for all work.
TEST(DoEventsSlice, PassesOnlyWhenTheSliceIsUsedUp) {
    int fired = 0;
    auto post = [&] { QTimer::singleShot(0, [&] { ++fired; }); };
    {
        DoEventsSliceOverride everyCall(0);
        post();
        const quint64 before = DoEventsPasses();
        EXPECT_TRUE(DoEventsOnSlice());
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(DoEventsPasses(), before + 2);  // its beginning and its end
        EXPECT_TRUE(DoEventsDue(3600 * 1000));  // the override holds over the work's own slice
    }
    {
        DoEventsSliceOverride never(3600 * 1000);
        DoEvents();  // a pass of its own starts the slice anew
        post();
        const quint64 before = DoEventsPasses();
        for (int i = 0; i < 1000; ++i) EXPECT_FALSE(DoEventsOnSlice());
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(DoEventsPasses(), before);
    }
    // Without an override the work's own slice counts: 0 is every call.
    EXPECT_TRUE(DoEventsDue(0));
    DoEvents();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(DoEventsSliceMs(), 25);
}

// Work that yields through its own pump (a window's, a host's) runs it on the same slice: at
// every call under a slice of 0, at none under a long one.
TEST(DoEventsSlice, AnOwnPassRunsOnTheSameSlice) {
    int own = 0;
    const quint64 before = DoEventsPasses();
    {
        DoEventsSliceOverride everyCall(0);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(DoEventsOnSlice([&] { ++own; }));
    }
    EXPECT_EQ(own, 3);
    EXPECT_EQ(DoEventsPasses(), before);  // its own pass, not a DoEvents
    DoEventsSliceOverride never(3600 * 1000);
    DoEventsSliceRestart();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(DoEventsOnSlice([&] { ++own; }, 0));
    EXPECT_EQ(own, 3);
}

// A cadence of its own (a counter stored once per slice) keeps to the slice whatever passes run
// in between: due once the slice has passed since it was last due, then not again at once.
TEST(DoEventsSlice, AClockOfItsOwnIgnoresThePasses) {
    {
        DoEventsSliceOverride everyCall(0);
        DoEventsSliceClock clock;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(clock.due());
    }
    DoEventsSliceOverride slice(200);
    DoEventsSliceClock clock;
    EXPECT_FALSE(clock.due());
    std::this_thread::sleep_for(std::chrono::milliseconds(260));
    DoEventsSliceRestart();  // a pass just made does not put it off
    EXPECT_TRUE(clock.due());
    EXPECT_FALSE(clock.due());
}

// The yield of a wait for the user sleeps until an event comes (a loop of such yields must not
// keep a core busy): with nothing pending it returns only once the next event has run, and it
// does not turn the message loop over and over meanwhile (each turn wakes the dispatcher).
TEST(DoEventsWait, SleepsUntilAnEventComes) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_TRUE(dispatcher);
    DoEvents();
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    int wakes = 0;
    const QMetaObject::Connection counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
    DoEventsWait(60 * 1000);
    QObject::disconnect(counting);
    EXPECT_TRUE(fired);
    EXPECT_LE(wakes, 5);
}

// A delete that comes due inside a pass waits until control is back outside every pass. Work that
// yielded and then waits for the user in a loop of its own yields still sleeps between events
// meanwhile (the held delete must not wake each wait at once), and the object goes as soon as an
// event loop runs again: a real one, or a bare pass as a test's wait makes.
TEST(DoEventsWait, AHeldDeleteLetsALoopOfWaitsSleep) {
    const std::vector<std::pair<const char*, std::function<void()>>> backInALoop = {
        {"an event loop", [] {
             QEventLoop loop;
             QTimer::singleShot(20, &loop, &QEventLoop::quit);
             loop.exec();
         }},
        {"a bare pass", [] { QCoreApplication::processEvents(); }},
    };
    for (const auto& [how, back] : backInALoop) {
        SCOPED_TRACE(how);
        auto* closed = new QObject;
        const QPointer<QObject> watch(closed);
        QMetaObject::invokeMethod(closed, [closed] { closed->deleteLater(); }, Qt::QueuedConnection);
        DoEvents();
        ASSERT_TRUE(watch) << "deleted inside the pass";
        int waits = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) {
            DoEventsWait(100);
            ++waits;
        }
        EXPECT_LE(waits, 8);
        EXPECT_TRUE(watch) << "deleted while the yields went on";
        back();
        EXPECT_FALSE(watch) << "still there once control was back in an event loop";
        delete watch.data();
    }
}
