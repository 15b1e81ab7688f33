#include "platform/SignalBridge.h"
#include "platform/PathText.h"
#include <QFile>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
char g_crashPath[4096] = {0};
const QChar* g_traceBuffer = nullptr;
const int* g_traceLength = nullptr;
// The crash handler runs here, so a stack overflow still leaves room to write its record.
alignas(16) char g_altStack[64 * 1024];

constexpr int kRequestSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Set by a dump request, cleared when a dump starts: a stream of requests wakes the event loop
// once, and every request that came before a dump is answered by it.
volatile sig_atomic_t g_dumpAsked = 0;

void onSignal(int sig) {
    const int savedErrno = errno;  // the interrupted code may be about to read it
    if (sig == SIGUSR1) {
        if (g_dumpAsked) return;
        g_dumpAsked = 1;
    }
    const char c = static_cast<char>(sig);
    if (g_pipe[1] >= 0) { [[maybe_unused]] auto n = ::write(g_pipe[1], &c, 1); }
    errno = savedErrno;
}

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// Only async-signal-safe calls: open, write, close, _exit.
void onCrash(int sig) {
    if (g_crashPath[0]) {
        const int fd = ::open(g_crashPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            char head[64] = "\"CRASH: signal ";
            size_t len = std::strlen(head);
            char digits[12];
            int d = 0, v = sig;
            do { digits[d++] = static_cast<char>('0' + v % 10); v /= 10; } while (v && d < 11);
            while (d) head[len++] = digits[--d];
            head[len++] = '\r';
            head[len++] = '\n';
            writeAll(fd, head, len);
            if (g_traceBuffer && g_traceLength) {
                char chunk[512];
                size_t k = 0;
                const int n = *g_traceLength - 1;  // the write position: the trace is before it
                for (int i = 0; i < n; ++i) {
                    const char16_t u = g_traceBuffer[i].unicode();
                    chunk[k++] = u < 128 ? static_cast<char>(u) : '?';
                    if (k == sizeof chunk) { writeAll(fd, chunk, k); k = 0; }
                }
                writeAll(fd, chunk, k);
            }
            writeAll(fd, "\"\r\n", 3);
            ::close(fd);
        }
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
}

void SignalBridge::install() {
    stack_t alt {};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    sigaltstack(&alt, nullptr);
    struct sigaction crash {};
    crash.sa_handler = onCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int s : kCrashSignals) sigaction(s, &crash, nullptr);

    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int s : kRequestSignals) sigaction(s, &sa, nullptr);
    }
    // The start holds these back until here (a signal that came meanwhile is taken now), and a
    // hold must not pass on to the programs this one starts.
    sigset_t held;
    sigemptyset(&held);
    for (int s : kRequestSignals) sigaddset(&held, s);
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
    install();
    if (g_pipe[0] < 0) return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalBridge::readSignal);
}

SignalBridge::~SignalBridge() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    for (int s : kRequestSignals) sigaction(s, &sa, nullptr);
    delete m_notifier;
    for (int& fd : g_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void SignalBridge::setCrashLogPath(const QString& path) {
    const QByteArray p = PathText::encode(path);
    const size_t n = std::min(static_cast<size_t>(p.size()), sizeof g_crashPath - 1);
    std::memcpy(g_crashPath, p.constData(), n);
    g_crashPath[n] = 0;
}

void SignalBridge::setCrashTraceSource(const QChar* buffer, const int* length) {
    g_traceBuffer = buffer;
    g_traceLength = length;
}

void SignalBridge::readSignal() {
    bool end = false;
    char bytes[64];
    ssize_t n = 0;
    while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == SIGUSR1) m_dumpWanted = true;
            else end = true;
        }
    }
    if (end && m_sessionEnd) m_sessionEnd();
    runDump();
}

void SignalBridge::runDump() {
    if (m_dumping || !m_dumpWanted || m_dumpDue) return;
    // Requests faster than one a slice wait for the next slice and are answered by one dump.
    if (m_lastDump.isValid() && m_lastDump.elapsed() < kDumpSliceMs) {
        m_dumpDue = true;
        QTimer::singleShot(kDumpSliceMs - m_lastDump.elapsed(), this, [this] {
            m_dumpDue = false;
            runDump();
        });
        return;
    }
    m_dumpWanted = false;
    g_dumpAsked = 0;
    m_dumping = true;
    const auto done = qScopeGuard([this] {
        m_dumping = false;
        m_lastDump.start();
        // Requests read during the dump make one more in the next slice, from the event loop, so
        // that a session end waiting for the dump to give control back can go first.
        runDump();
    });
    if (m_dump) m_dump();
}
