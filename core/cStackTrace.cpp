/*
 * Keeps a running trace in a character buffer of fixed size and a registry of live objects, and
 * writes both to the error log when an error is recorded. Every trace line passes through
 * recordLine, which stamps it and puts it at the write position. That position counts from 1 and
 * is shared with the two dumps. setError has to come before AppToErrorFile, which builds its
 * record from the members set there. The record goes into the trace first, and the full dump then
 * carries it to the log.
 */
#include "core/cStackTrace.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/DoEvents.h"
#include "core/ErrorNumbers.h"
#include "core/StringTable.h"
#include "core/ProcessContext.h"
#include "core/cOpSys.h"
#include "core/cString.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "platform/SystemInfo.h"
#include "platform/Toolbox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <cerrno>
#include <cstdio>

namespace {
// Objects of these classes may still be alive at the end of the run and are left out of the counts
// below. The array size has to follow the list: spare entries would be null pointers.
constexpr std::array<const char*, 16> kProcessWideClasses = {
    "cResource", "cUtil", "cFileAssociations", "cFormUtil", "cZipWork", "cSessionOptions", "cOfficeDoc",
    "cSharedFunctions", "cZappedFiles", "cVersion", "cOpSys", "cKeepers", "cFile", "cPrintFunctions",
    "cMenu", "cCommon"};

const QString kCrLf = QStringLiteral("\r\n");

}

// The buffer gets its full length here because recordLine copies into it in place and relies on
// kBufferSize characters being there.
cStackTrace::cStackTrace()
    : m_buffer(kBufferSize, QLatin1Char(' ')),
      m_registry(std::make_unique<OrderedDict<qint32, QString>>()) {}

// Writes the END JOB record, which is dropped if the workspace folder is already empty by then.
cStackTrace::~cStackTrace() { endLog(); }

QString cStackTrace::errorLogPath() { return AppState::sub(QStringLiteral("Logs")) + QStringLiteral("/errors.log"); }
QString cStackTrace::realTimeLogPath() { return AppState::sub(QStringLiteral("Logs")) + QStringLiteral("/RealTime.log"); }

QString cStackTrace::olderErrorLogPath() { return errorLogPath() + QStringLiteral(".1"); }

namespace {
// Wraps a record in quotes and ends it with CR LF: abc becomes 7 bytes. A record may hold line
// breaks of its own, so one record is not one line of the file.
QByteArray recordBytes(const QString& record) { return "\"" + record.toUtf8() + "\"\r\n"; }

// False does not mean that nothing was written: records before the failing one may already be in
// the file.
bool appendBytes(const QString& path, const QList<QByteArray>& records) {
    if (AppState::workspaceFolder.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    for (const QByteArray& bytes : records)
        if (f.write(bytes) != bytes.size()) return false;  // the writer stops at its first error
    return true;
}
}

bool cStackTrace::appendRecords(const QString& path, const QStringList& records) {
    QList<QByteArray> bytes;
    for (const QString& r : records) bytes << recordBytes(r);
    return appendBytes(path, bytes);
}

// All records are turned into bytes before the file is looked at, because the decision to start a
// new log needs their total size.
bool cStackTrace::appendErrorLog(const QStringList& records) {
    QList<QByteArray> bytes;
    qint64 size = 0;
    for (const QString& r : records) {
        bytes << recordBytes(r);
        size += bytes.last().size();
    }
    const QString path = errorLogPath();
    // A missing file has size 0, so the first write moves nothing, and a batch larger than the
    // limit still goes whole into an empty log. On POSIX systems the move replaces the earlier
    // ".1" file, which leaves at most two logs.
    const qint64 now = QFileInfo(path).size();
    // Records are never split across the two files; a failed move leaves the log growing.
    if (now > 0 && now + size > kErrorLogLimit)
        ::rename(PathText::encode(path).constData(), PathText::encode(olderErrorLogPath()).constData());
    return appendBytes(path, bytes);
}

void cStackTrace::functionName(const QString& name) {
    m_functionName = name;
    recordTrace(name);
}

// The caller's text goes in bare and comes back as the complete stamped line.
void cStackTrace::recordTrace(QString& text) {
    recordLine(text);
    text = m_globalDebug;
}

void cStackTrace::appendStamp(QString& out) {
    const qint64 ms = Clock::localMSecs();
    // Rounds down for times before 1970 too: -1 ms gives second -1, which leaves 999 ms and
    // hundredths 99. Plain division would give second 0 and a negative rest.
    const qint64 second = ms >= 0 ? ms / 1000 : -((999 - ms) / 1000);
    // Lines within the same second reuse the formatted text. m_stampText and m_stampSecond must
    // change together, or lines would carry a wrong time.
    if (second != m_stampSecond) {
        // The count is formatted as UTC so that no time-zone offset is added to it.
        m_stampText = Clock::stamp(QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::UTC), "yyyy/MM/dd HH:mm:ss");
        m_stampSecond = second;
    }
    // The hundredths of the seconds-since-midnight clock.
    const int hundredths = static_cast<int>(ms - second * 1000) / 10;
    // With 1,234 ms the second is 1 and the rest 234, so the tail is ".23"; the last digit is cut,
    // not rounded.
    const char tail[3] = {'.', static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10)};
    out += m_stampText;
    out += QLatin1String(tail, 3);
}

void cStackTrace::recordLine(QStringView text) {
    // `text` may be the last line itself, so the new one is built in the other buffer.
    QString& line = m_spareLine;
    // Emptying by resize lets the string keep its memory, so the two line buffers can be reused in
    // turn.
    line.resize(0);
    line.reserve(text.size() + 40);
    char number[16];
    // The line begins with its own place in the buffer, counted from 1. An int needs at most 11
    // characters, so 16 suffice.
    const auto written = std::to_chars(number, number + sizeof number, m_writePos);
    line += QLatin1String(number, static_cast<qsizetype>(written.ptr - number));
    appendStamp(line);
    line += QLatin1String(">>");
    line += text;
    line += kCrLf;
    m_globalDebug.swap(line);
    const QString& done = m_globalDebug;
    m_lastLineLength = static_cast<int>(done.size());
    if (m_realTimeLog) appendRealTimeLog(done);
    // Written in place: the buffer never grows. A line that would run past the end keeps only
    // what fits; the compaction below then makes room again.
    const int room = kBufferSize - m_writePos + 1;
    // With the write position at kBufferSize one character still fits; at kBufferSize + 1 room is
    // 0 and nothing is copied.
    const int n = std::min(m_lastLineLength, std::max(room, 0));
    if (n > 0) std::copy_n(done.constData(), n, m_buffer.data() + (m_writePos - 1));
    m_writePos = std::min(m_writePos + m_lastLineLength, kBufferSize + 1);
    // Drops the oldest text and moves the rest to the front. The write position shifts by the same
    // amount: kCompactFrom + 5 becomes 6. Copying forwards is right for the overlap, as the target
    // lies before the source.
    if (m_writePos > kCompactAbove) {
        QChar* d = m_buffer.data();
        std::copy(d + (kCompactFrom - 1), d + kBufferSize, d);
        m_writePos = (m_writePos - kCompactFrom) + 1;
    }
}

void cStackTrace::realTimeLog(bool on) {
    // The file is handed to stamDeleteFile when the log is switched off as well as on, so copy it
    // first if it is still needed.
    m_realTimeLog = on;
    stamDeleteFile(realTimeLogPath());
}

// The file is opened and closed for each line, so earlier lines are already handed over if the
// program dies. The result is ignored: a failed write does not disturb the trace.
void cStackTrace::appendRealTimeLog(const QString& line) { appendRecords(realTimeLogPath(), {line}); }

qint32 cStackTrace::GetCPUSpeed() const { return SystemInfo::cpuMHz(); }

void cStackTrace::errData(const AppError& e) {
    m_errNumber = e.number();
    m_errDescription = e.description();
    m_errSource = e.source();
    m_lastDllError = e.lastDllError();
}

void cStackTrace::setError(const AppError& e, const QString& traceName, const QString& keyValues, qint16 step) {
    errData(e);
    if (m_errNumber < 0) {
        // Must be set before errorNumberText, which reads it and turns the sign: -2 looks up
        // system error 2.
        m_systemErrorNumber = m_errNumber;
        m_errDescription = m_errDescription + QStringLiteral(" - ") + errorNumberText();
    }
    m_functionName = traceName;
    m_keyValues = keyValues;
    m_location = step;
    // Marks the spot in the trace, so that the lines before it show what led to the error.
    recordTrace(traceName + QStringLiteral("<<HERE>>"));
    DoEvents();
}

QString cStackTrace::errorNumberText() const {
    const QString t = ErrorNumbers::systemText(-m_systemErrorNumber);
    return t.isEmpty() ? QStringLiteral("Error not found.") : t;
}

// Unlike errorNumberText, this passes its number on without turning the sign.
QString cStackTrace::lastWindowsErrorText() const { return ErrorNumbers::systemText(m_lastDllError); }

QString cStackTrace::formatedErrorMsg() const {
    return QStringLiteral("Err=%1 Desc=%2 Source=%3 DLL Error=%4")
        .arg(m_errNumber).arg(m_errDescription, m_errSource).arg(m_lastDllError);
}

QString cStackTrace::errAnnouncement() const {
    const QString p = kCrLf + kCrLf;
    return StringTable::text(680) + p + QStringLiteral("    [ ") + AppState::workspaceFolder +
           QStringLiteral("/Logs ].") + p + StringTable::text(681) + p + StringTable::text(682) + p +
           formatedErrorMsg() + QStringLiteral(" [ ") + m_functionName + QStringLiteral(" ]");
}

QString cStackTrace::userResponseText() const {
    switch (m_userResponse) {
    case 2: return QStringLiteral("CANCEL");
    case 4: return QStringLiteral("RETRY");
    case 5: return QStringLiteral("IGNORE");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString cStackTrace::versionText() const {
    return QStringLiteral("%1.%2.%3").arg(m_appMajor).arg(m_appMinor).arg(m_appRevision);
}

// Works in separate steps and answers true even when some of them failed.
bool cStackTrace::AppToErrorFile() {
    const QString me = className() + QStringLiteral("AppToErrorFile");
    // A failing step of the record is told in a box of its own and the record goes on with the
    // next one: the error being recorded must not be lost to one of the record's own.
    auto attempt = [](const std::function<void()>& step) {
        if (const std::optional<AppError> e = AppError::capture(step))
            DialogService::instance().msgBox(QStringLiteral("unexpected error in recording an error") +
                                                 QString::number(e->number()) + QStringLiteral(" - ") + e->description(),
                                             Vb::vbOKOnly);
    };
    auto rec = std::make_unique<cString>();
    attempt([&] { rec->regClass(QStringLiteral("cstring"), me); });
    qint32 processor = 0;
    attempt([&] { processor = SystemInfo::processorType(); });
    // Errors before start-up made the process-wide facts object still get the version.
    std::unique_ptr<cOpSys> ownOpSys;
    cOpSys* os = ProcessContext::opSys();
    // No facts object is made during exit, so os can stay null; the record then says "App is
    // Terminating".
    if (!os && !AppState::exitFlag) {
        ownOpSys = std::make_unique<cOpSys>();
        os = ownOpSys.get();
        attempt([&] { ownOpSys->regClass(QStringLiteral("cOSVer"), QStringLiteral("cStackTrace")); });
    }
    const QString p = kCrLf + kCrLf;
    // The text is built as one step: a failure skips the appends after it, and what rec holds by
    // then is still traced.
    attempt([&] {
        rec->append(QStringLiteral("<<HERE ERROR>>") + p);
        rec->append(QLocale::system().toString(Clock::now(), QLocale::ShortFormat));
        if (AppState::exitFlag || !os) {
            rec->append(QStringLiteral("App is Terminating"));
        } else {
            rec->append(QStringLiteral(" WinVer=") + os->TrueVersion());
            rec->append(QStringLiteral(" Build: ") + QString::number(os->BuildNumber()) + QStringLiteral(" - ") +
                        os->ProductTypeName());
        }
        rec->append(QStringLiteral("|Processor=") + QString::number(processor));
        rec->append(QStringLiteral("|cpu speed=") + QString::number(GetCPUSpeed()));
        rec->append(QStringLiteral(" App=") + m_appName);
        rec->append(QStringLiteral(" user=") + m_loginName);
        rec->append(QStringLiteral(": AppVersion=") + versionText() + QLatin1Char(' '));
        rec->append(formatedErrorMsg() + QStringLiteral(" Procedure=") + m_functionName);
        rec->append(QStringLiteral(" Where=") + QString::number(m_location));
        rec->append(QStringLiteral(" KeyValues=") + m_keyValues);
        rec->append(QStringLiteral(" UserResponse=") + userResponseText());
        rec->append(lastWindowsErrorText() + p);
    });
    // Has to come before the dump, since the record reaches the error log only as part of the
    // trace.
    attempt([&] { recordTrace(rec->finalString()); });
    attempt([&] { rec.reset(); });
    DoEvents();
    attempt([&] { dumpMiniLog(m_frmMainHwnd); });
    DoEvents();
    attempt([&] { ownOpSys.reset(); });
    return true;
}

void cStackTrace::traceActiveClasses() {
    recordTrace(QStringLiteral("[ ACTIVE CLASSES ]"));
    if (m_registry) {
        for (qsizetype i = 0; i < m_registry->count(); ++i) {
            const auto& e = m_registry->at(i);
            // The first entry with id 12 starts with "0=12>", followed by the registered text.
            recordTrace(QString::number(i) + QLatin1Char('=') + QString::number(e.key) + QLatin1Char('>') + e.item);
        }
    }
    recordTrace(QStringLiteral("[ END ACTIVE CLASSES ]"));
}

// The stamp is taken at this call, so it gives the time of the dump.
QString cStackTrace::launchedAtRecord() {
    QString record = kCrLf + QStringLiteral("Launched At: ");
    appendStamp(record);
    return record + QLatin1Char(':');
}

void cStackTrace::dumpMiniLog(qint64 hwnd) {
    writeFullDump(hwnd);
    DoEvents();
}

void cStackTrace::writeFullDump(qint64 hwnd) {
    // Comes first so that the list of live objects is in the buffer when trace() is read below.
    traceActiveClasses();
    const QString v = QLatin1Char('[') + versionText() + QLatin1Char(']');
    // Passing the four records in one call keeps them together in one file, as the size limit is
    // checked against their sum.
    const bool ok = appendErrorLog({
        QStringLiteral("BEGIN TRACE: ") + v,
        launchedAtRecord(),
        m_loginName + kCrLf + trace() + kCrLf + QStringLiteral(":END TRACE: "),
        QString::number(hwnd) + v,
    });
    // A failed dump leaves the trace where it was.
    if (ok) m_writePos = 1;
}

void cStackTrace::dumpPartialLog() {
    // Early in a run fewer than kPartialSpan characters exist, so the start is held at 1: write
    // position 51 then gives 50 characters. The position is left alone, so a later full dump still
    // has this text.
    const int from = std::max(1, m_writePos - kPartialSpan);
    const QString part = m_buffer.mid(from - 1, m_writePos - from);
    const QString v = QLatin1Char('[') + versionText() + QLatin1Char(']');
    appendErrorLog({
        QStringLiteral("BEGIN PARTIAL TRACE: ") + v,
        launchedAtRecord(),
        kCrLf + Clock::stamp(Clock::now(), "MM/dd/yyyy") + QLatin1Char(':') + m_loginName + kCrLf + part + kCrLf +
            QStringLiteral("END PARTIAL TRACE: ") + v,
    });
    DoEvents();
}

void cStackTrace::startLog() {
    // A first run has no "Logs" yet at this point of start-up; the start record is kept anyway.
    if (!AppState::workspaceFolder.isEmpty()) QDir().mkpath(AppState::sub(QStringLiteral("Logs")));
    appendErrorLog({QStringLiteral("START JOB: [") + versionText() + QLatin1Char(']') +
                                   Clock::stamp(Clock::now(), "MM/dd/yyyy HH:mm:ss") + QStringLiteral(":END START")});
    DoEvents();
}

void cStackTrace::endLog() {
    appendErrorLog({QStringLiteral("END JOB: [") + versionText() + QLatin1Char(']') +
                                   Clock::stamp(Clock::now(), "MM/dd/yyyy HH:mm:ss") + QStringLiteral(":END")});
    DoEvents();
}

void cStackTrace::classInitiated(const QString& instanceName, const QString& className, const QString& creatorTrace,
                                 qint32 id) {
    const QChar sep(kFieldSep);
    // The class name must stay the second field, because the readers below take value(1). A
    // separator inside creatorTrace would shift the fields.
    const QString entry = creatorTrace + sep + className + sep + instanceName + sep + QString::number(id);
    // Registering after clearClass is an error, while classTerminate just returns then, so objects
    // may outlive the registry.
    if (!m_registry) throw AppError::of(91, className);
    if (m_registry->exists(id)) {
        // A duplicate id is reported and the first entry stays.
        DialogService::instance().msgBox(QStringLiteral("error occurred tracking class objects:") + entry, Vb::vbOKOnly);
        return;
    }
    m_registry->add(id, entry);
}

void cStackTrace::classTerminate(qint32 id, const QString& className) {
    if (!m_registry) return;
    if (!m_registry->exists(id)) {
        recordTrace(QStringLiteral("NO REFERENCE ON ID:") + QString::number(id) + QStringLiteral("className = ") + className);
        return;
    }
    const QStringList fields = m_registry->value(id).split(QChar(kFieldSep));
    const QString registered = fields.value(1);
    if (registered != className) {
        // A differing name is only noted in the trace; the entry still goes, as the id alone
        // identifies the object.
        recordTrace(QStringLiteral("Error Here on classTerminate:") + registered + QLatin1Char('|') + className);
    }
    m_registry->remove(id);
}

void cStackTrace::clearClass() {
    if (m_registry) m_registry->removeAll();
    m_registry.reset();
}

bool cStackTrace::isProcessWideClass(const QString& className) {
    for (const char* n : kProcessWideClasses) {
        // The comparison is exact, including case: "ccommon" would count as left over.
        if (className == QLatin1String(n)) return true;
    }
    return false;
}

// Names each leftover in the trace as it counts: one cCommon and two cString entries give two
// lines and the answer 2.
qint32 cStackTrace::countActiveClasses() {
    qint32 count = 0;
    if (!m_registry) return 0;
    const auto items = m_registry->items();
    for (const QString& item : items) {
        if (item.isEmpty()) continue;
        const QString cls = item.split(QChar(kFieldSep)).value(1);
        if (!isProcessWideClass(cls)) {
            recordTrace(QStringLiteral("NO REFERENCE ON:") + cls);
            ++count;
        }
    }
    return count;
}

// At the end of the run only the process-wide objects may be left; count the others, so the
// end-of-run leak report can fire (the original walk always answered 0).
qint32 cStackTrace::countAtEndActiveClasses() {
    // Writes nothing to the trace, unlike countActiveClasses, and answers 0 once the registry is
    // gone.
    qint32 count = 0;
    if (!m_registry) return 0;
    for (const auto& e : *m_registry) {
        if (e.item.isEmpty()) continue;
        if (!isProcessWideClass(e.item.split(QChar(kFieldSep)).value(1))) ++count;
    }
    return count;
}
