#pragma once
#include <QString>
#include <memory>

// The members every class of the program offers: its class name, registration with the
// live-object registry under an instance name, and clearing before release. An object held
// through shared references lends one to its own running work (WorkGuard), so dropping it while
// that work yields ends it only once the work has returned.
class cObject : public std::enable_shared_from_this<cObject> {
public:
    enum TraceLines { NoLines = 0, InstanciationLine = 1, TerminationLine = 2, BothLines = 3 };

    explicit cObject(QString className, int traceLines = BothLines);
    virtual ~cObject();
    cObject(const cObject&) = delete;  // an id names one live object
    cObject& operator=(const cObject&) = delete;

    const QString& className() const { return m_className; }
    qint32 objectId() const { return m_objectId; }
    const QString& instanceName() const { return m_instanceName; }

    void regClass(const QString& instanceName, const QString& creatorTrace);
    void unRegClass();
    // Releases what the object owns; may run twice. The default only yields to the message loop.
    virtual void clearClass();

private:
    QString m_className;
    QString m_instanceName;
    qint32 m_objectId = 0;
    int m_traceLines;
    bool m_unregistered = false;
};

// The common release routine: trace, className, clearClass, "EXIT:" line. True when the caller
// drops its reference (which ends the object); false when an error while the program exits, or
// an Abort, leaves the reference as it was. An empty reference is only traced.
bool clearObjImpl(cObject* obj, const QString& callerTrace);
// Tells work of the object's own that is yielding of its close. True when such work is on the
// stack: the object's clearing then waits until that work has returned, not under it.
bool clearAfterOwnWork(cObject* obj);

template <typename T>
void clearObj(std::unique_ptr<T>& obj, const QString& callerTrace) {
    if (clearObjImpl(obj.get(), callerTrace)) obj.reset();
}
