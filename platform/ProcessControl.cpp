#include "platform/ProcessControl.h"
#include "platform/DialogService.h"
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {
std::unique_ptr<ProcessControl>& current() {
    static std::unique_ptr<ProcessControl> s = std::make_unique<ProcessControl>();
    return s;
}
}

void ProcessControl::endNow(int exitCode) { ::_exit(exitCode); }

bool ProcessControl::startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) {
    if (!DialogService::instance().allowLaunch((QStringList{program} + arguments).join(QLatin1Char(' ')))) return true;
    return QProcess::startDetached(program, arguments, workingDir);
}

bool ProcessControl::openUrl(const QString& target) {
    if (!DialogService::instance().allowLaunch(target)) return true;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

bool ProcessControl::signalProcess(qint64 pid, int signal) { return ::kill(static_cast<pid_t>(pid), signal) == 0; }

ProcessControl& ProcessControl::instance() { return *current(); }

void ProcessControl::set(std::unique_ptr<ProcessControl> service) {
    current() = service ? std::move(service) : std::make_unique<ProcessControl>();
}
