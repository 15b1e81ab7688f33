#include "core/DoEvents.h"
#include <QCoreApplication>
#include <atomic>
#include <ctime>

namespace DoEventsState {
int depth = 0;
int sliceMs = 25;
bool overridden = false;
// Milliseconds of the coarse monotonic clock at the end of the last pass.
long long lastPassMs = 0;
std::atomic<quint64> passes{0};
}

namespace {

// The coarse clock reads the kernel's tick without a system call: a few nanoseconds, with a
// resolution of a few milliseconds, fine for a slice of 25.
long long coarseMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}

void DoEvents() {
    if (!QCoreApplication::instance()) return;
    ++DoEventsState::depth;
    DoEventsState::passes.fetch_add(1, std::memory_order_relaxed);
    QCoreApplication::processEvents();
    --DoEventsState::depth;
    DoEventsState::lastPassMs = coarseMs();
}

int DoEventsDepth() { return DoEventsState::depth; }

quint64 DoEventsPasses() { return DoEventsState::passes.load(std::memory_order_relaxed); }

bool DoEventsDue(int sliceMs) {
    const int slice = (sliceMs < 0 || DoEventsState::overridden) ? DoEventsState::sliceMs : sliceMs;
    return slice <= 0 || coarseMs() - DoEventsState::lastPassMs >= slice;
}

bool DoEventsOnSlice() {
    if (!DoEventsDue()) return false;
    DoEvents();
    // Without an application there is no pass to make; the slice still starts anew.
    DoEventsState::lastPassMs = coarseMs();
    return true;
}

void DoEventsSliceRestart() { DoEventsState::lastPassMs = coarseMs(); }

int DoEventsSliceMs() { return DoEventsState::sliceMs; }

DoEventsSliceOverride::DoEventsSliceOverride(int ms) : m_before(DoEventsState::sliceMs), m_wasOverridden(DoEventsState::overridden) {
    DoEventsState::sliceMs = ms;
    DoEventsState::overridden = true;
}

DoEventsSliceOverride::~DoEventsSliceOverride() {
    DoEventsState::sliceMs = m_before;
    DoEventsState::overridden = m_wasOverridden;
}
