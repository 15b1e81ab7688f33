#include "platform/SignalBridge.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace signal_bridge_test {
constexpr int kTaken[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};

// The bridge changes process-wide signal actions; the test program gets its own back.
class SavedActions {
public:
    SavedActions() {
        for (int i = 0; i < 4; ++i) sigaction(kTaken[i], nullptr, &m_saved[i]);
    }
    ~SavedActions() {
        for (int i = 0; i < 4; ++i) sigaction(kTaken[i], &m_saved[i], nullptr);
    }
    SavedActions(const SavedActions&) = delete;  // restores once
    SavedActions& operator=(const SavedActions&) = delete;

private:
    struct sigaction m_saved[4] {};
};

// Each frame keeps a block alive, so the recursion overflows the stack long before the counter ends.
int overflow(int n) {
    volatile char block[1024];
    block[0] = static_cast<char>(n);
    if (n == INT_MAX) return block[0];
    return overflow(n + 1) + block[0];
}
}
using namespace signal_bridge_test;

TEST(SignalBridge, DumpRequestsDuringADumpMakeOneMoreAfterIt) {
    SavedActions keep;
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    {
        SignalBridge bridge;
        bridge.onDumpRequest([&] {
            ++calls;
            deepest = std::max(deepest, ++depth);
            // The dump yields while requests keep coming, as a real one does.
            if (calls == 1) {
                for (int i = 0; i < 5; ++i) {
                    ::raise(SIGUSR1);
                    QCoreApplication::processEvents();
                }
            }
            --depth;
        });
        ::raise(SIGUSR1);
        QElapsedTimer t;
        t.start();
        while (calls < 2 && t.elapsed() < 10000) QCoreApplication::processEvents();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);
}

// A stream of requests far faster than dumps are written: dumps start at least a slice apart,
// none nests, and the last request is still answered by a dump that starts after it.
TEST(SignalBridge, AStreamOfDumpRequestsIsCoalesced) {
    SavedActions keep;
    QList<qint64> starts;
    QElapsedTimer clock;
    clock.start();
    qint64 lastRequest = 0;
    {
        SignalBridge bridge;
        bool inDump = false;
        bool nested = false;
        bridge.onDumpRequest([&] {
            nested = nested || inDump;
            inDump = true;
            starts << clock.elapsed();
            QCoreApplication::processEvents();  // a real dump yields once
            inDump = false;
        });
        for (int i = 0; i < 5000; ++i) {
            ::raise(SIGUSR1);
            if (i % 10 == 0) QCoreApplication::processEvents();
            if (clock.elapsed() > 600) break;
        }
        lastRequest = clock.elapsed();
        while ((starts.isEmpty() || starts.last() < lastRequest) && clock.elapsed() < lastRequest + 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        EXPECT_FALSE(nested);
    }
    ASSERT_FALSE(starts.isEmpty());
    EXPECT_GE(starts.last(), lastRequest);
    for (qsizetype i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 100) << i;
    EXPECT_LE(starts.size(), lastRequest / 100 + 2);
}

TEST(SignalBridge, SignalsAreIgnoredOnceTheBridgeIsGone) {
    SavedActions keep;
    { SignalBridge bridge; }
    for (int sig : kTaken) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << sig;
    }
}

TEST(SignalBridge, StackOverflowStillWritesTheCrashRecord) {
    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/errors.log");
    SignalBridge::setCrashLogPath(log);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls here: the test program has other threads.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        SignalBridge::install();
        overflow(0);
        ::_exit(0);
    }
    SignalBridge::setCrashLogPath(QString());
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\"CRASH: signal 11\r\n"));
}
