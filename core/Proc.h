#pragma once
#include <QString>
#include <functional>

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
class Proc {
public:
    explicit Proc(QString traceName, ErrorPreset preset = ErrorPreset::standard());
    // Records nothing on entry (for procedures whose Part records their own line).
    static Proc silent(QString traceName, ErrorPreset preset = ErrorPreset::standard());

    const QString& name() const { return m_name; }
    void keys(const QString& keyValues) { m_keys = keyValues; }
    const QString& keys() const { return m_keys; }
    int location() const { return m_step; }
    void location(int step) { m_step = step; }
    void setPreset(const ErrorPreset& preset) { m_preset = preset; }

    // Runs one step. True: the step finished or the user chose Ignore (go on). False: leave.
    bool step(int number, const std::function<void()>& fn);
    bool operator()(int number, const std::function<void()>& fn) { return step(number, fn); }

    enum class Outcome { Retry, Continue, Leave };
    // The protocol for one caught error, usable where a step cannot be wrapped in a lambda.
    Outcome handle(const AppError& error);

private:
    Proc(QString traceName, ErrorPreset preset, bool record);
    QString m_name;
    QString m_keys;
    int m_step = 0;
    ErrorPreset m_preset;
};

// Records a trace line through the trace object, if there is one.
void traceLine(const QString& text);
// The quiet error record: "UNHANDLED EXCEPTION:" line and a partial trace dump.
void quietErrorRecord(const QString& traceName, const QString& keyValues, int step, const AppError& error);
