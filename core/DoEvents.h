#pragma once
#include <QtGlobal>
#include <functional>

// Lets the window message loop run pending events, as long work on the UI thread must.
// Anything may be closed while the events run; no object is deleted inside a DoEvents: a deferred
// delete that comes due there waits until the outermost DoEvents has returned, and is carried
// out once control is back in an event loop. Work that yields asks its WorkGuard (or
// WorkGuard::stopping) right after DoEvents whether to go on.
void DoEvents();
// A DoEvents pass that sleeps until an event arrives, at most `maxMs` (no limit when negative):
// the yield of a wait for the user's answer, which must learn of a close as any other yield does.
void DoEventsWait(int maxMs);
// How many DoEvents calls are running now (0 when control is in the event loop itself).
int DoEventsDepth();
// Counts the DoEvents passes of the process, at their beginning and at their end; any thread may
// read it. What was looked up before a pass, or during one, may have changed in it (a user's
// command runs in a pass): equal counts mean no pass ran in between.
quint64 DoEventsPasses();

// Whether the time slice has passed since the last pass (any pass, wherever it came from);
// `sliceMs` (when not negative) is the work's own slice, unless an override is in force.
bool DoEventsDue(int sliceMs = -1);
// Starts the slice anew: at the start of long work, and after a pass made outside DoEvents.
void DoEventsSliceRestart();

// The yield of every long loop, in one place: when the slice has passed, `pass` (the work's own
// yield: a window's pump, a host's pass) runs and the slice starts anew; nothing otherwise. Cheap
// enough to call for every item. True when it did pass.
template <class Pass>
bool DoEventsOnSlice(Pass&& pass, int sliceMs = -1) {
    if (!DoEventsDue(sliceMs)) return false;
    pass();
    DoEventsSliceRestart();
    return true;
}
// The same with a DoEvents pass.
bool DoEventsOnSlice();

// A cadence of its own on the same slice, for what long work does once per slice besides its
// yield (a counter stored once per slice rather than per file), whatever the passes in between.
class DoEventsSliceClock {
public:
    DoEventsSliceClock();
    // True once the slice has passed since the clock started or was last due; it then starts anew.
    bool due();

private:
    long long m_startMs;
};
// The time slice on which long work yields, in milliseconds (25 unless overridden); 0 passes at
// every call.
int& DoEventsSliceMs();

// Sets the time slice of all long work while it lives (work with a slice of its own included),
// for tests that count on a yield at every yield point (0) or on none (a long slice).
class DoEventsSliceOverride {
public:
    explicit DoEventsSliceOverride(int ms);
    ~DoEventsSliceOverride();
    DoEventsSliceOverride(const DoEventsSliceOverride&) = delete;
    DoEventsSliceOverride& operator=(const DoEventsSliceOverride&) = delete;

private:
    int m_before;
    bool m_wasOverridden;
};

// Tests: runs inside every DoEvents once the pending events have run (a test counts the yields
// and closes a window at one of them). An empty hook removes it.
void setDoEventsHook(std::function<void()> hook);
// A wait that sleeps in an event loop of its own, not through DoEvents, calls this each time it
// wakes: to the tests' hook it is a yield like any other.
void DoEventsWaitWoke();
// Watches deferred deletes from now on, as DoEvents does from its first call (work that holds a
// WorkGuard calls it, as its window may be closed inside a modal box before any DoEvents).
void DoEventsWatchDeletes();
