#include "core/WorkGuard.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/cObject.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace WorkGuardState {
// Guards open per key, the keys whose close was asked for while guarded, and the running guards
// innermost last.
std::unordered_map<const void*, int>& guarded() {
    static std::unordered_map<const void*, int> g;
    return g;
}
std::unordered_set<const void*>& closing() {
    static std::unordered_set<const void*> c;
    return c;
}
// Objects released through their release routine, by id (ids are never reused): work that
// starts on one afterwards is closing from its start.
std::unordered_set<qint32>& releasedIds() {
    static std::unordered_set<qint32> r;
    return r;
}
std::vector<const WorkGuard*>& running() {
    static std::vector<const WorkGuard*> r;
    return r;
}
}

WorkGuard::WorkGuard(const cObject* object) {
    DoEventsWatchDeletes();
    WorkGuardState::running().push_back(this);
    if (!object) return;
    m_hold = object->weak_from_this().lock();
    add(keyOf(object));
    if (WorkGuardState::releasedIds().contains(object->objectId())) WorkGuardState::closing().insert(keyOf(object));
}

WorkGuard::WorkGuard(const QObject* window) {
    DoEventsWatchDeletes();
    WorkGuardState::running().push_back(this);
    watch(window);
}

WorkGuard::~WorkGuard() {
    auto& running = WorkGuardState::running();
    running.erase(std::find(running.begin(), running.end(), this));
    for (const void* key : m_keys) {
        auto it = WorkGuardState::guarded().find(key);
        if (--it->second > 0) continue;
        WorkGuardState::guarded().erase(it);
        WorkGuardState::closing().erase(key);
    }
    // The scopes close last, innermost first: what waited for them may go now.
    while (!m_scopes.empty()) m_scopes.pop_back();
    // Where the work's reference is the last one, the object ends once control is back in the
    // event loop, not inside the member that is still returning.
    if (m_hold && m_hold.use_count() == 1 && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [held = std::move(m_hold)] {}, Qt::QueuedConnection);
}

void WorkGuard::watch(const QObject* window) {
    if (window) add(window);
}

void WorkGuard::add(const void* key) {
    if (std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end()) return;
    m_keys.push_back(key);
    ++WorkGuardState::guarded()[key];
    m_scopes.push_back(std::make_unique<DeferredRelease::BusyScope>(key));
}

bool WorkGuard::closing() const {
    if (AppState::exitFlag) return true;
    const auto& closing = WorkGuardState::closing();
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const void* key) { return closing.contains(key); });
}

bool WorkGuard::stopping() {
    // Work further in serves the work around it: it stops when any of them is closing.
    const auto& running = WorkGuardState::running();
    return std::any_of(running.begin(), running.end(), [](const WorkGuard* g) { return g->closing(); });
}

void WorkGuard::closeRequested(const void* key) {
    if (WorkGuardState::guarded().contains(key)) WorkGuardState::closing().insert(key);
}

void WorkGuard::closeRequested(const cObject* object) {
    if (!object) return;
    if (object->objectId() != 0) WorkGuardState::releasedIds().insert(object->objectId());
    closeRequested(keyOf(object));
}

const void* WorkGuard::keyOf(const cObject* object) { return dynamic_cast<const void*>(object); }
