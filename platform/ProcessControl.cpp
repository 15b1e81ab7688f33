#include "platform/ProcessControl.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <vector>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/syscall.h>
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

namespace ProcessControlParts {
// Waits up to `ms` for the process behind a pidfd to end.
bool pidfdGone(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}
// Without a pidfd: waits up to `ms` until the id names no process any more.
bool killGone(pid_t pid, int ms) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        if (t.elapsed() >= ms) return false;
        QThread::msleep(20);
    }
}
// How long a killed process may take to be gone.
constexpr int kAfterKillMs = 5000;

// A started program whose wait ran out. Letting go of it at exit leaves the program running, as
// a program started from here outlives the run; only the object goes.
class LingeringProcess : public QProcess {
public:
    void letGo() { setProcessState(QProcess::NotRunning); }
};

// Owns every program whose wait ran out: each object goes once its program ends, and those
// still running are let go when the application ends (or at exit without one).
class LingeringPrograms {
public:
    static LingeringPrograms& instance() {
        static LingeringPrograms owner;
        return owner;
    }
    LingeringPrograms(const LingeringPrograms&) = delete;
    LingeringPrograms& operator=(const LingeringPrograms&) = delete;
    ~LingeringPrograms() { releaseAll(); }

    void keep(std::unique_ptr<LingeringProcess> proc) {
        LingeringProcess* p = proc.get();
        m_programs.push_back(std::move(proc));
        QObject::connect(p, &QProcess::finished, p, [this, p] { remove(p); }, Qt::QueuedConnection);
        if (!m_postRoutine && QCoreApplication::instance()) {
            qAddPostRoutine(&LingeringPrograms::releaseAtAppEnd);
            m_postRoutine = true;
        }
    }
    int count() const { return static_cast<int>(m_programs.size()); }

private:
    LingeringPrograms() = default;
    static void releaseAtAppEnd() { instance().releaseAll(); }
    void remove(LingeringProcess* p) {
        for (auto it = m_programs.begin(); it != m_programs.end(); ++it) {
            if (it->get() != p) continue;
            // Not deleted inside its own signal: the object goes on the next pass of the loop.
            it->release()->deleteLater();
            m_programs.erase(it);
            return;
        }
    }
    void releaseAll() {
        for (auto& p : m_programs) {
            p->disconnect();
            if (p->state() != QProcess::NotRunning) p->letGo();
        }
        m_programs.clear();
        m_postRoutine = false;
    }

    std::vector<std::unique_ptr<LingeringProcess>> m_programs;
    bool m_postRoutine = false;
};
}

bool ProcessControl::endProcess(qint64 pid, int graceMs) {
    using namespace ProcessControlParts;
    const auto p = static_cast<pid_t>(pid);
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, p, 0));
    if (fd >= 0) {
        bool gone = false;
        if (::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0) gone = pidfdGone(fd, graceMs);
        if (!gone && ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0) gone = pidfdGone(fd, kAfterKillMs);
        if (!gone) gone = pidfdGone(fd, 0);
        ::close(fd);
        return gone;
    }
    if (errno == ESRCH) return true;
#endif
    if (::kill(p, SIGTERM) != 0) return errno == ESRCH;
    if (killGone(p, graceMs)) return true;
    ::kill(p, SIGKILL);
    return killGone(p, kAfterKillMs);
}

int ProcessControl::startError(const QString& program) {
    if (program.isEmpty()) return ErrorNumbers::InvalidCall;
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program).isEmpty() ? ErrorNumbers::FileNotFound : 0;
    const QFileInfo fi(program);
    if (!fi.exists()) return QFileInfo(fi.absolutePath()).isDir() ? ErrorNumbers::FileNotFound : ErrorNumbers::PathNotFound;
    if (!fi.isFile() || !fi.isExecutable()) return ErrorNumbers::InvalidCall;
    return 0;
}

int ProcessControl::startAndWait(const QString& program, const QStringList& arguments, int timeoutMs, int* startError) {
    *startError = ProcessControl::startError(program);
    if (*startError) return -1;
    if (!DialogService::instance().allowLaunch((QStringList{program} + arguments).join(QLatin1Char(' ')))) return 0;
    auto proc = std::make_unique<ProcessControlParts::LingeringProcess>();
    proc->setProgram(program);
    proc->setArguments(arguments);
    proc->setStandardInputFile(QProcess::nullDevice());
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->start();
    if (!proc->waitForStarted(-1)) {
        *startError = ErrorNumbers::InvalidCall;
        return -1;
    }
    if (timeoutMs != 0) proc->waitForFinished(timeoutMs < 0 ? -1 : timeoutMs);
    if (proc->state() == QProcess::NotRunning) return 0;
    // Time is up but the program goes on: ending its object would end it, so the object is kept.
    ProcessControlParts::LingeringPrograms::instance().keep(std::move(proc));
    return 258;
}

int ProcessControl::programsStillRunning() { return ProcessControlParts::LingeringPrograms::instance().count(); }

ProcessControl& ProcessControl::instance() { return *current(); }

void ProcessControl::set(std::unique_ptr<ProcessControl> service) {
    current() = service ? std::move(service) : std::make_unique<ProcessControl>();
}
