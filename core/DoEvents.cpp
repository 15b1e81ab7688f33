#include "core/DoEvents.h"
#include "core/DeferredRelease.h"
#include "core/WorkGuard.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <ctime>
#include <utility>

namespace DoEventsState {
int depth = 0;
int sliceMs = 25;
bool overridden = false;
// Milliseconds of the coarse monotonic clock at the end of the last pass.
long long lastPassMs = 0;
std::atomic<quint64> passes{0};
std::function<void()> hook;

// The coarse clock reads the kernel's tick without a system call: a few nanoseconds, with a
// resolution of a few milliseconds, fine for a slice of 25.
long long coarseMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Keeps deferred deletes from running under work that yields: one that comes due inside a
// DoEvents waits for the outermost DoEvents to return; one whose object, or a window it lies in,
// has work of its own on the stack (a BusyScope) waits for that work to end. The object is then
// deleted from a queued call once control is back in an event loop, and the work is told of the
// close at once. (Qt posts one deferred delete per object only, so the held one is not posted
// again: the object is deleted here.) A retry that still finds a DoEvents running waits for the
// event loop to turn outside every DoEvents: posted again at the pass's end, it would wake the
// next DoEventsWait of a wait for the user at once, and so every one after it.
class HeldDeletes : public QObject {
public:
    explicit HeldDeletes(QObject* parent) : QObject(parent) {
        // Each dispatcher signals one of the two before it runs the events of a turn.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, &HeldDeletes::outsidePasses);
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HeldDeletes::outsidePasses);
        }
    }

    static HeldDeletes& instance() {
        static QPointer<HeldDeletes> filter;
        if (!filter) {
            QCoreApplication* app = QCoreApplication::instance();
            filter = new HeldDeletes(app);
            app->installEventFilter(filter);
        }
        return *filter;
    }

    // Work that began guarding a parked object after its close was told hears of it at its next
    // yield, as it would from a retry.
    void tellParked() {
        for (const QPointer<QObject>& o : std::as_const(m_parked))
            if (o) WorkGuard::closeRequested(o.data());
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
    // False when the delete must wait (it is then held, or parked when this is a retry); the
    // work is told of the close.
    bool mayGo(QObject* object, bool retry = false) {
        if (depth > 0) {
            WorkGuard::closeRequested(object);
            (retry ? m_parked : m_held).append(QPointer<QObject>(object));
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
            if (object && mayGo(object, true)) delete object.data();
        }, Qt::QueuedConnection);
    }
    void outsidePasses() {
        if (depth > 0 || m_parked.isEmpty()) return;
        const QList<QPointer<QObject>> due = std::exchange(m_parked, {});
        for (const QPointer<QObject>& o : due) later(o);
    }

    QList<QPointer<QObject>> m_held;
    QList<QPointer<QObject>> m_parked;
};
}

namespace DoEventsState {
void pass(QEventLoop::ProcessEventsFlags flags, int maxMs) {
    if (!QCoreApplication::instance()) return;
    struct Depth {
        HeldDeletes& held = HeldDeletes::instance();
        Depth() { ++DoEventsState::depth; }
        ~Depth() {
            if (--DoEventsState::depth == 0) held.release();
        }
    } scope;
    passes.fetch_add(1, std::memory_order_release);
    if (maxMs < 0) QCoreApplication::processEvents(flags);
    else QCoreApplication::processEvents(flags, maxMs);
    if (hook) {
        // The hook may close windows or run work that yields again, as a user's events could.
        const std::function<void()> hookNow = hook;
        hookNow();
    }
    // Every delete asked for during the pass meets the filter now, so the work that yielded
    // learns of its window's close before it goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scope.held.tellParked();
    lastPassMs = coarseMs();
    // Counted again at its end: what a worker read while the pass ran may predate the pass's
    // commands, so it must not pass for read after it.
    passes.fetch_add(1, std::memory_order_release);
}
}

void DoEvents() { DoEventsState::pass(QEventLoop::AllEvents, -1); }

void DoEventsWait(int maxMs) {
    if (!QCoreApplication::instance()) return;
    // The pass sleeps until an event comes: Qt's pass with a time limit never sleeps (it drops
    // WaitForMoreEvents), so a timer of its own bounds the sleep instead.
    QTimer bound;
    bound.setSingleShot(true);
    if (maxMs >= 0) bound.start(maxMs);
    DoEventsState::pass(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, -1);
}

int DoEventsDepth() { return DoEventsState::depth; }

int& DoEventsSliceMs() { return DoEventsState::sliceMs; }

quint64 DoEventsPasses() { return DoEventsState::passes.load(std::memory_order_acquire); }

bool DoEventsDue(int sliceMs) {
    const int slice = (sliceMs < 0 || DoEventsState::overridden) ? DoEventsState::sliceMs : sliceMs;
    return slice <= 0 || DoEventsState::coarseMs() - DoEventsState::lastPassMs >= slice;
}

// Without an application there is no pass to make; the slice still starts anew.
bool DoEventsOnSlice() { return DoEventsOnSlice([] { DoEvents(); }); }

void DoEventsSliceRestart() { DoEventsState::lastPassMs = DoEventsState::coarseMs(); }

DoEventsSliceClock::DoEventsSliceClock() : m_startMs(DoEventsState::coarseMs()) {}

bool DoEventsSliceClock::due() {
    const long long now = DoEventsState::coarseMs();
    if (DoEventsState::sliceMs > 0 && now - m_startMs < DoEventsState::sliceMs) return false;
    m_startMs = now;
    return true;
}

DoEventsSliceOverride::DoEventsSliceOverride(int ms) : m_before(DoEventsState::sliceMs), m_wasOverridden(DoEventsState::overridden) {
    DoEventsState::sliceMs = ms;
    DoEventsState::overridden = true;
}

DoEventsSliceOverride::~DoEventsSliceOverride() {
    DoEventsState::sliceMs = m_before;
    DoEventsState::overridden = m_wasOverridden;
}

void setDoEventsHook(std::function<void()> hook) { DoEventsState::hook = std::move(hook); }

void DoEventsWaitWoke() {
    if (!DoEventsState::hook) return;
    const std::function<void()> hookNow = DoEventsState::hook;
    hookNow();
}

void DoEventsWatchDeletes() {
    if (QCoreApplication::instance()) DoEventsState::HeldDeletes::instance();
}
