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

    static ProcessControl& instance();
    // Replaces the service; null restores the real one.
    static void set(std::unique_ptr<ProcessControl> service);
};
