#include "core/DoEvents.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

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
