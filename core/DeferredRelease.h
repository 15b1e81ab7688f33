#pragma once
#include <functional>
#include <memory>

// The one way to end an object while work of its own may still be running further up the call
// stack: a search, a dump or a panel build that yields to the message loop, an error box, the
// emergency exit.
//
// Work that may yield marks what it runs in as busy for its length with a BusyScope, keyed by the
// object's address as its most derived type (`this` inside its members). What an owner hands over
// for a busy key -- the object itself (releaseLater), or a step of its clearing that the running
// work still depends on (whenIdle) -- waits in one queue and is carried out when the outermost
// BusyScope on that key closes, in the order it was handed over. For a key that is not busy it is
// carried out at once. The queue owns every object handed over until then.
//
// A key may also name a longer stretch of work than one object's: the process objects keep a
// scope open for the whole run, so what the emergency exit or the window's unload drops ends in
// the final release, once the event loop has ended.
//
// Objects already held through shared references (the main window's function objects) follow the
// same rule through their reference count instead of the queue: whoever calls into one keeps a
// reference of its own for the length of the call (frmMain::passOn, clearObj).
//
// Main thread only, as the message loop it guards against. Queued steps must not throw: a step
// that does is dropped, as an exception cannot leave a closing scope.
class DeferredRelease {
public:
    DeferredRelease() = delete;

    // Marks `key` busy from construction to destruction; scopes on one key nest.
    class BusyScope {
    public:
        explicit BusyScope(const void* key);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;  // each scope closes once
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        const void* m_key;
    };

    static bool busy(const void* key);
    // Ends `object` once no scope is open on `until` (by default the object's own address).
    static void releaseLater(std::shared_ptr<void> object, const void* until);
    static void releaseLater(std::shared_ptr<void> object);
    // Runs `step` once no scope is open on `key`.
    static void whenIdle(const void* key, std::function<void()> step);
};
