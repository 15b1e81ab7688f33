#pragma once
#include "core/DeferredRelease.h"
#include <memory>
#include <vector>

class QObject;
class cObject;

// Held by long work for its length, in the object it runs in (a window, a pane, a function
// object). That object is not freed before the work returns: a BusyScope is open on it (deletes
// of a window, or of what lies in it, wait for it), and an object held through shared references
// lends the guard one of its own. After each yield closing() tells whether the work should stop
// and return: a close or release of the object, or of a window the guard watches, was asked for,
// or the program is ending. Release paths report closes through closeRequested.
// Main thread only, as the message loop it guards against.
class WorkGuard {
public:
    explicit WorkGuard(const cObject* object);
    explicit WorkGuard(const QObject* window);
    ~WorkGuard();
    WorkGuard(const WorkGuard&) = delete;  // each guard closes its scopes once
    WorkGuard& operator=(const WorkGuard&) = delete;

    // Also keeps `window` (the object's own window, where it has one) and watches it for a close.
    void watch(const QObject* window);
    bool closing() const;

    // Whether any running guard is closing (work further in serves the work around it); for
    // engines that yield without holding one (the folder walk stops on it).
    static bool stopping();
    // Work guarded on `key` (an object's address as its most derived type, a window's QObject
    // address) stops at its next yield. Nothing is noted for a key no work is guarding.
    static void closeRequested(const void* key);
    static void closeRequested(const cObject* object);
    static const void* keyOf(const cObject* object);

private:
    void add(const void* key);

    std::vector<const void*> m_keys;
    std::vector<std::unique_ptr<DeferredRelease::BusyScope>> m_scopes;
    std::shared_ptr<const cObject> m_hold;
};
