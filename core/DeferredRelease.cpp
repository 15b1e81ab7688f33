/*
 * Counts the open scopes of each key and keeps one queue of objects and steps for all keys.
 * enqueue carries an item out on the spot when its key has no count; otherwise the item waits
 * until the last scope on that key closes and drains it, while items of other keys stay queued.
 */
#include "core/DeferredRelease.h"
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Pending {
    const void* key;
    std::shared_ptr<void> object;
    std::function<void()> step;
};

struct State {
    std::unordered_map<const void*, int> busy;
    std::vector<Pending> pending;
};

State& state() {
    static State s;
    return s;
}

void carryOut(Pending& item) noexcept {
    if (item.step) {
        try {
            item.step();
        } catch (...) {
        }
    }
    item.object.reset();
}

// The key's outermost scope closed: what waited for it goes, in the order it was handed over.
// It leaves the queue first, as ending it may queue more or open new scopes.
void drain(const void* key) {
    std::vector<Pending> due;
    std::vector<Pending>& pending = state().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->key == key) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& item : due) carryOut(item);
}

void enqueue(Pending item) {
    if (DeferredRelease::busy(item.key)) state().pending.push_back(std::move(item));
    else carryOut(item);
}

}

DeferredRelease::BusyScope::BusyScope(const void* key) : m_key(key) { ++state().busy[key]; }

DeferredRelease::BusyScope::~BusyScope() {
    auto& busy = state().busy;
    auto it = busy.find(m_key);
    if (it == busy.end() || --it->second > 0) return;
    // With two nested scopes the inner close takes the count from 2 to 1 and returns; the outer
    // one reaches 0. The entry must go before the drain, as busy() tests only for its presence:
    // what a due step hands over for this key is then carried out at once.
    busy.erase(it);
    drain(m_key);
}

bool DeferredRelease::busy(const void* key) { return state().busy.contains(key); }

void DeferredRelease::releaseLater(std::shared_ptr<void> object, const void* until) {
    if (object) enqueue({until, std::move(object), {}});
}

void DeferredRelease::releaseLater(std::shared_ptr<void> object) {
    // Read before the move, which leaves object empty.
    const void* key = object.get();
    releaseLater(std::move(object), key);
}

void DeferredRelease::whenIdle(const void* key, std::function<void()> step) {
    if (step) enqueue({key, nullptr, std::move(step)});
}
