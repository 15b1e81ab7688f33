#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// What the program does to processes: end itself, start another program detached, open a
// document or address with the desktop, signal a process. Tests replace it so nothing real runs.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual void endNow(int exitCode);
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir = QString());
    virtual bool openUrl(const QString& target);
    virtual bool signalProcess(qint64 pid, int signal);
    // Ends another process: SIGTERM, up to `graceMs` for it to go, then SIGKILL; returns once it
    // is gone (true) or could not be ended (false). The process is held by a pidfd where the
    // kernel offers one, so a recycled id is never signalled.
    virtual bool endProcess(qint64 pid, int graceMs);
    // Starts a program and waits up to timeoutMs (-1: no limit) for it to end: 0 when it ended,
    // 258 when the time ran out (it goes on running), -1 when it did not start (*startError then
    // holds the program's error number) or could not be waited for.
    virtual int startAndWait(const QString& program, const QStringList& arguments, int timeoutMs, int* startError);
    // Programs started by startAndWait whose wait ran out and that have not been seen to end.
    static int programsStillRunning();

    // Why a program cannot be started, as the program's error number: 0 when it can, 53 when
    // there is no such file (or it is not on the PATH), 76 when its folder is missing, 5 when it
    // is no executable file.
    static int startError(const QString& program);

    static ProcessControl& instance();
    // Replaces the service; null restores the real one.
    static void set(std::unique_ptr<ProcessControl> service);
};
