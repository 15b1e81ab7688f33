#include "core/DoEvents.h"
#include "core/DeferredRelease.h"
#include "core/WorkGuard.h"
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>

namespace DoEventsState {
int depth = 0;
int sliceMs = 25;
std::function<void()> hook;

// Keeps deferred deletes from running under work that yields: one that comes due inside a
// DoEvents waits for the outermost DoEvents to return; one whose object, or a window it lies in,
// has work of its own on the stack (a BusyScope) waits for that work to end. The object is then
// deleted from a queued call once control is back in an event loop, and the work is told of the
// close at once. (Qt posts one deferred delete per object only, so the held one is not posted
// again: the object is deleted here.)
class HeldDeletes : public QObject {
public:
    using QObject::QObject;

    static HeldDeletes& instance() {
        static QPointer<HeldDeletes> filter;
        if (!filter) {
            QCoreApplication* app = QCoreApplication::instance();
            filter = new HeldDeletes(app);
            app->installEventFilter(filter);
        }
        return *filter;
    }

    // The deletes held by the DoEvents that returned last, sent on their way.
    void release() {
        const QList<QPointer<QObject>> due = std::exchange(m_held, {});
        for (const QPointer<QObject>& o : due) later(o);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::DeferredDelete && !mayGo(watched);
    }

private:
    // False when the delete must wait (it is then held); the work is told of the close.
    bool mayGo(QObject* object) {
        if (depth > 0) {
            WorkGuard::closeRequested(object);
            m_held.append(QPointer<QObject>(object));
            return false;
        }
        for (QObject* o = object; o; o = o->parent()) {
            if (!DeferredRelease::busy(o)) continue;
            WorkGuard::closeRequested(object);
            DeferredRelease::whenIdle(o, [this, held = QPointer<QObject>(object)] { later(held); });
            return false;
        }
        return true;
    }
    void later(const QPointer<QObject>& object) {
        QMetaObject::invokeMethod(this, [this, object] {
            if (object && mayGo(object)) delete object.data();
        }, Qt::QueuedConnection);
    }

    QList<QPointer<QObject>> m_held;
};
}

void DoEvents() {
    if (!QCoreApplication::instance()) return;
    struct Depth {
        DoEventsState::HeldDeletes& held = DoEventsState::HeldDeletes::instance();
        Depth() { ++DoEventsState::depth; }
        ~Depth() {
            if (--DoEventsState::depth == 0) held.release();
        }
    } depth;
    QCoreApplication::processEvents();
    if (DoEventsState::hook) {
        // The hook may close windows or run work that yields again, as a user's events could.
        const std::function<void()> hook = DoEventsState::hook;
        hook();
    }
    // Every delete asked for during the pass meets the filter now, so the work that yielded
    // learns of its window's close before it goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int DoEventsDepth() { return DoEventsState::depth; }

int& DoEventsSliceMs() { return DoEventsState::sliceMs; }

void setDoEventsHook(std::function<void()> hook) { DoEventsState::hook = std::move(hook); }

void DoEventsWatchDeletes() {
    if (QCoreApplication::instance()) DoEventsState::HeldDeletes::instance();
}
