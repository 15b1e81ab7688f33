#include "core/cObject.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include <optional>

cObject::cObject(QString className, int traceLines) : m_className(std::move(className)), m_traceLines(traceLines) {
    if ((m_traceLines & InstanciationLine) && AppState::trace)
        AppState::trace->recordTrace(QStringLiteral("Instanciation of ") + m_className);
}

cObject::~cObject() {
    if (!AppState::trace) return;  // late in shutdown the recorder is gone
    if (m_traceLines & TerminationLine) AppState::trace->recordTrace(QStringLiteral("Termination of ") + m_className);
    if (!m_unregistered) unRegClass();
}

void cObject::regClass(const QString& instanceName, const QString& creatorTrace) {
    m_objectId = AppState::objectCounter + 1;
    AppState::objectCounter = m_objectId;
    m_instanceName = instanceName;
    if (!AppState::trace) throw AppError::of(91, m_className);
    AppState::trace->classInitiated(instanceName, m_className, creatorTrace, m_objectId);
}

void cObject::unRegClass() {
    m_unregistered = true;
    if (AppState::trace) AppState::trace->classTerminate(m_objectId, m_className);
}

void cObject::clearClass() { DoEvents(); }

bool clearObjImpl(cObject* obj, const QString& callerTrace) {
    const QString name = QStringLiteral("INITIALIZATION=>clearObj") + callerTrace;
    Proc p(name, ErrorPreset{false, true, true, true, false});
    p.keys(QStringLiteral("?"));
    // While the program exits the reference stays as it was.
    p.trap([&](const AppError&) -> std::optional<Proc::Outcome> {
        if (!AppState::exitFlag) return std::nullopt;
        traceLine(QStringLiteral("EXIT:") + name);
        return Proc::Outcome::Leave;
    });
    if (obj && !p.step(1, [&] {
            p.keys(obj->className());
            obj->clearClass();
        }))
        return false;  // the exit flag, or Abort after the emergency exit
    p.location(2);
    traceLine(QStringLiteral("EXIT:") + name);
    return true;
}
