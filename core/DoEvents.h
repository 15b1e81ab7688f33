#pragma once
#include <functional>

// Lets the window message loop run pending events, as long work on the UI thread must.
// Anything may be closed while the events run; no object is deleted inside a DoEvents: a deferred
// delete that comes due there waits until the outermost DoEvents has returned, and is carried
// out once control is back in an event loop. Work that yields asks its WorkGuard (or
// WorkGuard::stopping) right after DoEvents whether to go on.
void DoEvents();
// How many DoEvents calls are running now (0 when control is in the event loop itself).
int DoEventsDepth();
// The time slice on which long work yields, in milliseconds; tests make it small to yield often.
int& DoEventsSliceMs();
// Tests: runs inside every DoEvents once the pending events have run (a test counts the yields
// and closes a window at one of them). An empty hook removes it.
void setDoEventsHook(std::function<void()> hook);
// Watches deferred deletes from now on, as DoEvents does from its first call (work that holds a
// WorkGuard calls it, as its window may be closed inside a modal box before any DoEvents).
void DoEventsWatchDeletes();
