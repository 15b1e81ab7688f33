#include "core/Proc.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include <new>

void traceLine(const QString& text) {
    if (AppState::trace) AppState::trace->recordTrace(text);
}

void quietErrorRecord(const QString& traceName, const QString& keyValues, int step, const AppError& error) {
    if (!AppState::trace) return;
    AppState::trace->recordTrace(QStringLiteral("UNHANDLED EXCEPTION:") + traceName + QStringLiteral("|Para=") + keyValues +
                                 QStringLiteral("|loc=") + QString::number(step) + QStringLiteral("|Err=") +
                                 error.description() + QStringLiteral("|Err Number =") + QString::number(error.number()));
    AppState::trace->dumpPartialLog();
}

Proc::Proc(QString traceName, ErrorPreset preset) : Proc(std::move(traceName), preset, true) {}

Proc::Proc(QString traceName, ErrorPreset preset, bool record) : m_name(std::move(traceName)), m_preset(preset) {
    if (record) traceLine(m_name);
}

Proc Proc::silent(QString traceName, ErrorPreset preset) { return Proc(std::move(traceName), preset, false); }

bool Proc::step(int number, const std::function<void()>& fn) {
    m_step = number;
    for (;;) {
        Outcome outcome;
        try {
            fn();
            return true;
        } catch (const AppError& e) {
            outcome = handle(e);
        } catch (const std::bad_alloc&) {
            outcome = handle(AppError(7, QStringLiteral("Out of memory"), m_name));
        } catch (const std::exception& e) {
            outcome = handle(AppError(5, QString::fromLocal8Bit(e.what()), m_name));
        }
        switch (outcome) {
        case Outcome::Retry: continue;
        case Outcome::Continue: return true;
        case Outcome::Leave: return false;
        }
    }
}

Proc::Outcome Proc::handle(const AppError& error) {
    if (m_preset.leaveOnExitFlag && AppState::exitFlag) return Outcome::Leave;
    if (m_preset.quietNegative && error.number() < 0) {
        quietErrorRecord(m_name, m_keys, m_step, error);
        return m_preset.quietContinues ? Outcome::Continue : Outcome::Leave;
    }
    int answer = Vb::vbAbort;
    if (AppState::trace) {
        cStackTrace& t = *AppState::trace;
        t.setError(error, m_name, m_keys, static_cast<qint16>(m_step));
        answer = DialogService::instance().msgBox(t.errAnnouncement(), Vb::vbAbortRetryIgnore, QString::fromLatin1(AppState::appTitle));
        t.userResponseValue(answer);
        t.AppToErrorFile();
    } else {
        answer = DialogService::instance().msgBox(error.description(), Vb::vbAbortRetryIgnore,
                                                  QString::fromLatin1(AppState::appTitle));
    }
    switch (answer) {
    case Vb::vbAbort:
        if (m_preset.abortExits) pHariKari(m_name);
        return Outcome::Leave;
    case Vb::vbRetry: return Outcome::Retry;
    case Vb::vbIgnore: return m_preset.ignoreLeaves ? Outcome::Leave : Outcome::Continue;
    default: return Outcome::Leave;
    }
}
