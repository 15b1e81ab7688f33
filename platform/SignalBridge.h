#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns process signals into calls on the UI thread through a self-pipe: SIGTERM, SIGINT and
// SIGHUP end the session, SIGUSR1 asks for a trace dump. Crash signals write what they safely
// can to the error log and end the process. One instance, owned by the start-up code.
class SignalBridge : public QObject {
    Q_OBJECT
public:
    explicit SignalBridge(QObject* parent = nullptr);
    // Ignores the session and dump signals from here on: the run is over, and a late signal
    // must not end the process by its default action.
    ~SignalBridge() override;

    // Takes the signals into the self-pipe. Needs no Qt object, so the start-up calls it before
    // the application object exists; requests that arrive until a bridge reads the pipe wait there.
    static void install();

    void onSessionEnd(std::function<void()> fn) { m_sessionEnd = std::move(fn); }
    void onDumpRequest(std::function<void()> fn) { m_dump = std::move(fn); }
    // The file crash records go to; fixed before a crash can happen (no allocation in the handler).
    static void setCrashLogPath(const QString& path);
    // The trace buffer and its write position, read by a crash handler without touching Qt.
    static void setCrashTraceSource(const QChar* buffer, const int* writePosition);

private:
    void readSignal();
    void runDump();
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_sessionEnd;
    std::function<void()> m_dump;
    // A dump yields to the event loop, where the next request is read: it is only noted then, and
    // all requests that came during one dump make one more dump after it. Dumps start at least
    // one slice apart, so a stream of requests writes a few small dumps, not thousands.
    static constexpr int kDumpSliceMs = 100;
    bool m_dumping = false;
    bool m_dumpWanted = false;
    bool m_dumpDue = false;  // a dump waits for its slice
    QElapsedTimer m_lastDump;  // since the last dump ended
};
