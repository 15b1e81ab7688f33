#pragma once
#include <QString>
#include <QStringView>
#include <limits>
#include <memory>
#include "core/OrderedDict.h"

class AppError;

// The program's flight recorder: a fixed trace buffer of the most recent procedure entries,
// the last error with its context, the error box text and record, the logs "errors.log" and
// "RealTime.log", and the live-object registry. One instance lives for the whole run.
class cStackTrace {
public:
    static constexpr int kBufferSize = 100000;
    static constexpr int kCompactAbove = 97000;
    static constexpr int kCompactFrom = 50000;
    static constexpr int kPartialSpan = 7000;
    static constexpr char16_t kFieldSep = 1;  // separates the fields of a registry entry

    cStackTrace();
    ~cStackTrace();
    cStackTrace(const cStackTrace&) = delete;  // one recorder per run
    cStackTrace& operator=(const cStackTrace&) = delete;

    QString className() const { return QStringLiteral("cStackTrace"); }

    void appMajor(qint32 v) { m_appMajor = v; }
    void appMinor(qint32 v) { m_appMinor = v; }
    void appRevision(qint32 v) { m_appRevision = v; }
    void appName(const QString& v) { m_appName = v; }
    const QString& appName() const { return m_appName; }
    void frmMainHwnd(qint64 v) { m_frmMainHwnd = v; }
    void loginName(const QString& v) { m_loginName = v; }
    const QString& loginName() const { return m_loginName; }
    void KeyValues(const QString& v) { m_keyValues = v; }
    const QString& KeyValues() const { return m_keyValues; }
    void location(qint16 v) { m_location = v; }
    qint16 location() const { return m_location; }
    void userResponseValue(qint32 v) { m_userResponse = v; }
    qint32 userResponseValue() const { return m_userResponse; }
    const QString& functionName() const { return m_functionName; }
    void functionName(const QString& name);
    const QString& globalDebug() const { return m_globalDebug; }
    void realTimeLog(bool on);
    bool realTimeLog() const { return m_realTimeLog; }
    qint32 GetCPUSpeed() const;

    // Records one trace line; `text` receives the formatted line.
    void recordTrace(QString& text);
    void recordTrace(const QString& text) { recordLine(text); }

    void errData(const AppError& e);
    void setError(const AppError& e, const QString& traceName, const QString& keyValues, qint16 step);
    QString formatedErrorMsg() const;
    QString errAnnouncement() const;
    bool AppToErrorFile();

    // Writes the full dump and yields once; the trace restarts before the yield, so work the yield
    // runs (another dump included) records after what was written.
    void dumpMiniLog(qint64 hwnd);
    // The same dump without the yield, for a request from outside the program's own work: a step
    // the event loop would run meanwhile (one that opens a box, say) must not run inside it.
    void writeFullDump(qint64 hwnd);
    void dumpPartialLog();
    void startLog();
    void endLog();

    // The live-object registry.
    void classInitiated(const QString& instanceName, const QString& className, const QString& creatorTrace, qint32 id);
    void classTerminate(qint32 id, const QString& className);
    void clearClass();
    qint32 countActiveClasses();
    qint32 countAtEndActiveClasses();
    OrderedDict<qint32, QString>* debugActiveClasses() { return m_registry.get(); }
    static bool isProcessWideClass(const QString& className);

    // Inspection for the owner and the tests.
    int writePosition() const { return m_writePos; }
    void setWritePosition(int pos) { m_writePos = pos; }
    const QString& buffer() const { return m_buffer; }
    const int* writePositionPtr() const { return &m_writePos; }
    QString trace() const { return m_buffer.left(m_writePos - 1); }
    int errorNumber() const { return m_errNumber; }
    const QString& errorDescription() const { return m_errDescription; }

    // "errors.log" is kept under this size: a write that would take it past the bound first moves
    // it to "errors.log.1" (replacing the older one) and starts a new log, so the two files hold
    // at most about twice the bound. A single write larger than the bound gets a file of its own.
    static constexpr qint64 kErrorLogLimit = 2 * 1024 * 1024;

    // The log paths (in the workspace's "Logs").
    static QString errorLogPath();
    static QString olderErrorLogPath();
    static QString realTimeLogPath();
    // Appends records to a log as '"' text '"' CR LF; false at the first failure.
    static bool appendRecords(const QString& path, const QStringList& records);

private:
    // Appends records to "errors.log", moving it aside first when they would take it past the bound.
    static bool appendErrorLog(const QStringList& records);
    void traceActiveClasses();
    QString userResponseText() const;
    QString errorNumberText() const;
    QString lastWindowsErrorText() const;
    QString versionText() const;
    void appendRealTimeLog(const QString& line);
    QString launchedAtRecord();
    // Builds the line for `text` into the spare buffer and makes it the last line.
    void recordLine(QStringView text);
    // Appends "YYYY/MM/DD HH:MM:SS.hh" of the local clock now.
    void appendStamp(QString& out);

    QString m_functionName;
    qint16 m_location = 0;
    QString m_keyValues;
    qint32 m_errNumber = 0;
    QString m_errDescription;
    QString m_errSource;
    qint32 m_lastDllError = 0;
    qint32 m_userResponse = 0;
    QString m_loginName;
    qint32 m_systemErrorNumber = 0;
    QString m_globalDebug;
    QString m_buffer;
    int m_writePos = 1;
    qint64 m_frmMainHwnd = 0;
    QString m_appName;
    qint32 m_appMajor = 0, m_appMinor = 0, m_appRevision = 0;
    bool m_realTimeLog = false;
    std::unique_ptr<OrderedDict<qint32, QString>> m_registry;
    int m_lastLineLength = 0;
    // Every line is stamped: the text up to the seconds is made once a second, and lines are
    // built in the spare buffer, swapped with the last line's, so no line allocates.
    qint64 m_stampSecond = std::numeric_limits<qint64>::min();
    QString m_stampText;
    QString m_spareLine;
};
