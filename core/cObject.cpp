/*
 * Gives objects their trace lines, their numbered entry in the live-object registry and an orderly
 * release. regClass draws ids from a counter shared through AppState, and unRegClass or the
 * destructor ends the entry. clearObjImpl clears at once or, through clearAfterOwnWork, postpones
 * clearing until the object's running work has returned.
 */
#include "core/cObject.h"
#include "core/WorkGuard.h"
#include "core/DeferredRelease.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include <optional>
#include "core/ProcessContext.h"

cObject::cObject(QString className, int traceLines) : m_className(std::move(className)), m_traceLines(traceLines) {
    // Reads m_className because the parameter has already been moved from.
    if ((m_traceLines & InstanciationLine) && ProcessContext::trace())
        ProcessContext::trace()->recordTrace(QStringLiteral("Instanciation of ") + m_className);
}

cObject::~cObject() {
    if (!ProcessContext::trace()) return;  // late in shutdown the recorder is gone
    if (m_traceLines & TerminationLine) ProcessContext::trace()->recordTrace(QStringLiteral("Termination of ") + m_className);
    if (!m_unregistered) unRegClass();
}

void cObject::regClass(const QString& instanceName, const QString& creatorTrace) {
    // With the counter at 41 the object gets 42. The id is taken before the recorder is checked,
    // so it stays used even when the call throws.
    m_objectId = AppState::objectCounter + 1;
    AppState::objectCounter = m_objectId;
    m_instanceName = instanceName;
    if (!ProcessContext::trace()) throw AppError::of(91, m_className);
    ProcessContext::trace()->classInitiated(instanceName, m_className, creatorTrace, m_objectId);
}

void cObject::unRegClass() {
    // Keeps the destructor from reporting the end a second time.
    m_unregistered = true;
    if (ProcessContext::trace()) ProcessContext::trace()->classTerminate(m_objectId, m_className);
}

void cObject::clearClass() { DoEvents(); }

bool clearAfterOwnWork(cObject* obj) {
    // Work of the object's own that is yielding stops at its next yield.
    WorkGuard::closeRequested(obj);
    if (!obj || !DeferredRelease::busy(WorkGuard::keyOf(obj))) return false;
    // The callback holds a bare pointer and does not itself keep the object alive.
    DeferredRelease::whenIdle(WorkGuard::keyOf(obj), [obj] { obj->clearClass(); });
    return true;
}

bool clearObjImpl(cObject* obj, const QString& callerTrace) {
    const QString name = QStringLiteral("INITIALIZATION=>clearObj") + callerTrace;
    Proc p(name, ErrorPreset{false, true, true, true, false});
    p.keys(QStringLiteral("?"));
    // While the program exits the reference stays as it was.
    p.trap([&](const AppError&) -> std::optional<Proc::Outcome> {
        // Leave makes the step return false, so the caller keeps its reference; nullopt declines
        // to decide here.
        if (!AppState::exitFlag) return std::nullopt;
        traceLine(QStringLiteral("EXIT:") + name);
        return Proc::Outcome::Leave;
    });
    if (clearAfterOwnWork(obj)) {
        traceLine(QStringLiteral("EXIT:") + name);
        return true;
    }
    // An empty reference skips the step and still yields true.
    if (obj && !p.step(1, [&] {
            p.keys(obj->className());
            obj->clearClass();
        }))
        return false;  // the exit flag, or Abort after the emergency exit
    p.location(2);
    traceLine(QStringLiteral("EXIT:") + name);
    return true;
}
