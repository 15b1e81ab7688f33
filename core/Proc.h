#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class AppError;

// How a procedure's error handling is narrowed. The standard protocol: leave at once while the
// program is exiting; otherwise the Abort/Retry/Ignore box, the error record and the answer.
struct ErrorPreset {
    bool leaveOnExitFlag = true;   // exit flag set: leave with no box and no record
    bool quietNegative = false;    // negative numbers: "UNHANDLED EXCEPTION:" line, partial dump, leave
    bool quietContinues = false;   // ... and go on with the next step instead of leaving
    bool abortExits = true;        // Abort takes the emergency exit (else it only leaves)
    bool ignoreLeaves = false;     // Ignore leaves the procedure instead of going on

    static ErrorPreset standard() { return {}; }
    static ErrorPreset quiet() { return {true, true, false, true, false}; }
    // Abort and Ignore both leave; nothing ends the program (e.g. the session settings constructor).
    static ErrorPreset leaveOnAbortIgnore() { return {true, false, false, false, true}; }
};

// One procedure's guard: records the trace name on entry, keeps the key values and the step
// number, and runs risky steps under the error-box protocol. Use:
//   Proc p(QStringLiteral("cSessionOptionsClass_Initialize"));
//   if (!p.step(1, [&] { ... })) return;
// A procedure with special cases installs a trap, which sees each failing step's error first and
// may answer for it (say, error 53 counts as done) before the box is shown.
class Proc {
public:
    enum class Outcome { Retry, Continue, Leave };
    // An outcome answers the error; no outcome hands it to the standard protocol. A trap may call
    // handle() itself to show the box and then narrow its answer.
    using Trap = std::function<std::optional<Outcome>(const AppError&)>;

    explicit Proc(QString traceName, ErrorPreset preset = ErrorPreset::standard());
    // Records nothing on entry (for procedures whose Part records their own line).
    static Proc silent(QString traceName, ErrorPreset preset = ErrorPreset::standard());

    const QString& name() const { return m_name; }
    void keys(const QString& keyValues) { m_keys = keyValues; }
    const QString& keys() const { return m_keys; }
    int location() const { return m_step; }
    void location(int step) { m_step = step; }
    // Consulted for every failing step from now on; an empty trap removes it.
    void trap(Trap trap) { m_trap = std::move(trap); }
    // Once a step has left, every later step is passed over and reports false.
    void skipRestOnceLeft(bool on = true) { m_skipRest = on; }
    // Whether a step has left the procedure (Abort, the exit flag, a quiet leave or the trap).
    bool left() const { return m_left; }

    // Runs one step. True: the step finished or the error was passed over (go on). False: leave.
    template <typename F>
    bool step(int number, F&& fn) {
        m_step = number;
        return invoke(fn);
    }
    // A step under the current step number.
    template <typename F>
    bool step(F&& fn) {
        return invoke(fn);
    }
    template <typename F>
    bool operator()(int number, F&& fn) {
        return step(number, fn);
    }

    // The standard protocol for one caught error (no trap): usable where a step cannot be
    // wrapped in a lambda, and by traps that narrow the answer of the box.
    Outcome handle(const AppError& error);

private:
    Proc(QString traceName, ErrorPreset preset, bool record);
    // Steps take any callable without copying it into a std::function (walks run one per file).
    template <typename F>
    bool invoke(F& fn) {
        using Fn = std::remove_reference_t<F>;
        return runStep(const_cast<void*>(static_cast<const void*>(std::addressof(fn))),
                       [](void* f) { (*static_cast<Fn*>(f))(); });
    }
    bool runStep(void* fn, void (*call)(void*));
    Outcome answer(const AppError& error);

    QString m_name;
    QString m_keys;
    int m_step = 0;
    ErrorPreset m_preset;
    Trap m_trap;
    bool m_skipRest = false;
    bool m_left = false;
};

// Records a trace line through the trace object, if there is one.
void traceLine(const QString& text);
// The quiet error record: "UNHANDLED EXCEPTION:" line and, unless told otherwise, a partial
// trace dump.
void quietErrorRecord(const QString& traceName, const QString& keyValues, int step, const AppError& error,
                      bool partialDump = true);
