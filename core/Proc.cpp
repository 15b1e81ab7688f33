/*
 * Runs a procedure's steps under one error protocol: runStep calls the step, turns what it throws
 * into an AppError and hands that to answer, which asks the trap first and then handle. The
 * resulting Outcome decides whether runStep loops, reports true or reports false. The trace object
 * is optional throughout; without it nothing is recorded, but the error box still appears.
 */
#include "core/Proc.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include <new>
#include <optional>
#include "core/ProcessContext.h"

void traceLine(const QString& text) {
    if (ProcessContext::trace()) ProcessContext::trace()->recordTrace(text);
}

void quietErrorRecord(const QString& traceName, const QString& keyValues, int step, const AppError& error,
                      bool partialDump) {
    if (!ProcessContext::trace()) return;
    ProcessContext::trace()->recordTrace(QStringLiteral("UNHANDLED EXCEPTION:") + traceName + QStringLiteral("|Para=") + keyValues +
                                 QStringLiteral("|loc=") + QString::number(step) + QStringLiteral("|Err=") +
                                 error.description() + QStringLiteral("|Err Number =") + QString::number(error.number()));
    if (partialDump) ProcessContext::trace()->dumpPartialLog();
}

Proc::Proc(QString traceName, ErrorPreset preset) : Proc(std::move(traceName), preset, true) {}

Proc::Proc(QString traceName, ErrorPreset preset, bool record) : m_name(std::move(traceName)), m_preset(preset) {
    if (record) traceLine(m_name);
}

Proc Proc::silent(QString traceName, ErrorPreset preset) { return Proc(std::move(traceName), preset, false); }

bool Proc::runStep(void* fn, void (*call)(void*)) {
    // m_left alone blocks nothing: unless skipRestOnceLeft was set, a later step still runs after
    // an earlier one has left.
    if (m_skipRest && m_left) return false;
    // A step may advance the location inside; a retry starts it again from the step's own.
    const int start = m_step;
    for (;;) {
        // If step 3 moves the location to 5 and fails, the error is recorded at 5, yet Retry
        // begins again at 3.
        m_step = start;
        std::optional<AppError> error;
        try {
            call(fn);
            return true;
        } catch (const AppError& e) {
            error = e;
        } catch (const std::bad_alloc&) {
            // Must precede the std::exception handler, which would also catch bad_alloc and report
            // it as InvalidCall. Exceptions outside these three handlers pass through to the
            // caller.
            error = AppError::of(ErrorNumbers::OutOfMemory, m_name);
        } catch (const std::exception& e) {
            error = AppError(ErrorNumbers::InvalidCall, QString::fromLocal8Bit(e.what()), m_name);
        }
        // Answered outside the handler, so a trap or the box may run steps and throw again.
        switch (answer(*error)) {
        case Outcome::Retry: continue;
        // True here means only that the caller may go on; the step itself did not finish.
        case Outcome::Continue: return true;
        case Outcome::Leave: m_left = true; return false;
        }
    }
}

Proc::Outcome Proc::answer(const AppError& error) {
    if (m_trap) {
        // The trap runs before the exit flag is looked at, so it sees errors even while the
        // program is exiting.
        if (const std::optional<Outcome> answered = m_trap(error)) return *answered;
    }
    return handle(error);
}

Proc::Outcome Proc::handle(const AppError& error) {
    if (m_preset.leaveOnExitFlag && AppState::exitFlag) return Outcome::Leave;
    // With the quiet preset, error -5 is recorded and leaves without a box, while error 53 still
    // gets the box.
    if (m_preset.quietNegative && error.number() < 0) {
        quietErrorRecord(m_name, m_keys, m_step, error);
        return m_preset.quietContinues ? Outcome::Continue : Outcome::Leave;
    }
    int answer = Vb::vbAbort;
    if (ProcessContext::trace()) {
        cStackTrace& t = *ProcessContext::trace();
        t.setError(error, m_name, m_keys, static_cast<qint16>(m_step));
        answer = DialogService::instance().msgBox(error.plain() ? error.description() : t.errAnnouncement(), Vb::vbAbortRetryIgnore,
                                                  QString::fromLatin1(AppState::appTitle));
        t.userResponseValue(answer);
        t.AppToErrorFile();
    } else {
        answer = DialogService::instance().msgBox(error.description(), Vb::vbAbortRetryIgnore,
                                                  QString::fromLatin1(AppState::appTitle));
    }
    switch (answer) {
    case Vb::vbAbort:
        // If pHariKari returns, the step still leaves.
        if (m_preset.abortExits) pHariKari(m_name);
        return Outcome::Leave;
    case Vb::vbRetry: return Outcome::Retry;
    case Vb::vbIgnore: return m_preset.ignoreLeaves ? Outcome::Leave : Outcome::Continue;
    default: return Outcome::Leave;
    }
}
