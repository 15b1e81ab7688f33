#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/cOpSys.h"
#include "core/cStackTrace.h"
#include "platform/SystemInfo.h"
#include "support/ProcessContextOverride.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QTimer>

namespace {


// Records a line of exactly `total` characters (prefix included) at position `pos`.
void recordLineOfLength(cStackTrace& t, int pos, int total) {
    t.setWritePosition(pos);
    const int prefix = QString::number(pos).size() + 22 + 2 + 2;  // stamp, ">>", CR LF
    t.recordTrace(QString(total - prefix, QLatin1Char('x')));
}

}

TEST(StackTrace, FirstLineFormat) {
    TestEnv::Workspace ws;
    QString t = QStringLiteral("cSessionOptionsClass_Initialize");
    ws.trace().recordTrace(t);
    EXPECT_EQ(t, QStringLiteral("12008/07/23 11:20:11.53>>cSessionOptionsClass_Initialize\r\n"));
    EXPECT_EQ(ws.trace().globalDebug(), t);
    EXPECT_EQ(ws.trace().writePosition(), 1 + t.size());
    EXPECT_EQ(ws.trace().buffer().size(), cStackTrace::kBufferSize);
}

TEST(StackTrace, CompactionTable) {
    struct Case { int pos; int len; int nextPos; bool compacts; };
    const Case cases[] = {
        {96990, 100, 47091, true},   // ends at 97,090
        {96900, 100, 97000, false},  // ends exactly at 97,000
        {96901, 100, 47002, true},   // ends at 97,001
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        cStackTrace& t = ws.trace();
        // Mark the buffer so the kept part can be recognised after the move.
        t.setWritePosition(1);
        QString marker = QStringLiteral("MARK");
        t.setWritePosition(50000);
        t.recordTrace(marker);  // lands at 50,000
        recordLineOfLength(t, c.pos, c.len);
        EXPECT_EQ(t.writePosition(), c.nextPos) << c.pos;
        EXPECT_EQ(t.buffer().size(), cStackTrace::kBufferSize);
        if (c.compacts) EXPECT_TRUE(t.buffer().startsWith(QStringLiteral("50000"))) << c.pos;
    }
}

TEST(StackTrace, OverlongLineStaysInsideBuffer) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.setWritePosition(90000);
    t.recordTrace(QString(250000, QLatin1Char('y')));
    EXPECT_EQ(t.buffer().size(), cStackTrace::kBufferSize);
    EXPECT_GE(t.writePosition(), 1);
    EXPECT_LE(t.writePosition(), cStackTrace::kCompactAbove);
    t.recordTrace(QStringLiteral("after"));
    EXPECT_TRUE(t.trace().endsWith(QStringLiteral(">>after\r\n")));
}

TEST(StackTrace, PartialDumpWindows) {
    struct Case { int pos; int from; };
    const Case cases[] = {{1, 1}, {7000, 1}, {20000, 13000}};
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        cStackTrace& t = ws.trace();
        // Fill the buffer with a recognisable pattern: the character at position p is p mod 10.
        t.setWritePosition(1);
        QString fill;
        for (int p = 1; p <= 30000; ++p) fill += QChar(u'0' + p % 10);
        const_cast<QString&>(t.buffer()).replace(0, fill.size(), fill);
        t.setWritePosition(c.pos);
        t.dumpPartialLog();
        const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
        const QByteArray expectedTrace = fill.mid(c.from - 1, c.pos - c.from).toUtf8();
        const QByteArray expected =
            "\"BEGIN PARTIAL TRACE: [4.0.1979]\"\r\n"
            "\"\r\nLaunched At: 2008/07/23 11:20:11.53:\"\r\n"
            "\"\r\n07/23/2008:\r\n" + expectedTrace + "\r\nEND PARTIAL TRACE: [4.0.1979]\"\r\n";
        EXPECT_EQ(log, expected) << c.pos;
        EXPECT_EQ(t.writePosition(), c.pos);
    }
}

TEST(StackTrace, FullDumpListsRegistryAndRestarts) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.loginName(QStringLiteral("alice"));
    t.classInitiated(QStringLiteral("cRes"), QStringLiteral("cResource"), QStringLiteral("INITIALIZATION=>"), 7);
    t.recordTrace(QStringLiteral("first"));
    t.dumpMiniLog(42);
    EXPECT_EQ(t.writePosition(), 1);
    const QByteArray log = ws.read(QStringLiteral("Logs/errors.log"));
    QByteArray traced;
    int pos = 1;
    for (const QString& text : {QStringLiteral("first"), QStringLiteral("[ ACTIVE CLASSES ]"),
                                QStringLiteral("0=7>INITIALIZATION=>\x01" "cResource\x01" "cRes\x01" "7"),
                                QStringLiteral("[ END ACTIVE CLASSES ]")}) {
        const QByteArray line = QByteArray::number(pos) + "2008/07/23 11:20:11.53>>" + text.toUtf8() + "\r\n";
        traced += line;
        pos += line.size();
    }
    const QByteArray expected =
        "\"BEGIN TRACE: [4.0.1979]\"\r\n"
        "\"\r\nLaunched At: 2008/07/23 11:20:11.53:\"\r\n"
        "\"alice\r\n" + traced + "\r\n:END TRACE: \"\r\n"
        "\"42[4.0.1979]\"\r\n";
    EXPECT_EQ(log, expected);
    // The second dump holds only what came after the first, beginning with its registry list.
    t.recordTrace(QStringLiteral("second"));
    t.dumpMiniLog(42);
    const QByteArray second = ws.read(QStringLiteral("Logs/errors.log")).mid(expected.size());
    EXPECT_TRUE(second.contains("\"alice\r\n12008/07/23 11:20:11.53>>second\r\n"));
    EXPECT_FALSE(second.contains(">>first"));
    // A line traced by an event the dump lets run is kept for the next dump, not lost.
    QTimer::singleShot(0, [&t] { t.recordTrace(QStringLiteral("while dumping")); });
    t.dumpMiniLog(42);
    EXPECT_TRUE(t.trace().contains(QLatin1String(">>while dumping")));
}

TEST(StackTrace, FullDumpKeepsWhatItsYieldRecordsAndADumpInsideItWritesAtOnce) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    const QString logPath = QStringLiteral("Logs/errors.log");
    // A line recorded while the dump yields is not in that dump: the trace restarts with it.
    t.recordTrace(QStringLiteral("before"));
    QTimer::singleShot(0, [&t] { t.recordTrace(QStringLiteral("during")); });
    t.dumpMiniLog(42);
    EXPECT_FALSE(ws.read(logPath).contains(">>during"));
    const QString during = t.globalDebug();
    EXPECT_TRUE(during.endsWith(QStringLiteral(">>during\r\n")));
    EXPECT_EQ(t.trace(), during);

    // A dump asked for during the yield, as from a box whose loop runs there, is written at once
    // and holds only what this one did not.
    const qsizetype firstSize = ws.read(logPath).size();
    bool writtenAtOnce = false;
    QTimer::singleShot(0, [&] {
        t.recordTrace(QStringLiteral("asked"));
        t.dumpMiniLog(7);
        writtenAtOnce = ws.read(logPath).contains(">>asked");
    });
    t.dumpMiniLog(42);
    EXPECT_TRUE(writtenAtOnce);
    const QByteArray log = ws.read(logPath).mid(firstSize);
    EXPECT_EQ(log.count("\"BEGIN TRACE: [4.0.1979]\""), 2);
    const qsizetype secondBegin = log.lastIndexOf("\"BEGIN TRACE: ");
    const QByteArray first = log.left(secondBegin);
    const QByteArray second = log.mid(secondBegin);
    EXPECT_TRUE(first.contains(">>during\r\n"));
    EXPECT_TRUE(first.endsWith("\"42[4.0.1979]\"\r\n"));
    EXPECT_FALSE(first.contains(">>asked"));
    EXPECT_TRUE(second.contains(">>asked\r\n"));
    EXPECT_FALSE(second.contains(">>during"));
    EXPECT_TRUE(second.endsWith("\"7[4.0.1979]\"\r\n"));
    EXPECT_EQ(t.writePosition(), 1);

    // The dump a signal asks for does not yield: nothing due in the event loop runs inside it.
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    t.writeFullDump(3);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ws.read(logPath).endsWith("\"3[4.0.1979]\"\r\n"));
    for (int i = 0; i < 100 && !ran; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(StackTrace, StartEndAndRealTimeRecords) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.startLog();
    t.endLog();
    EXPECT_EQ(ws.read(QStringLiteral("Logs/errors.log")),
              QByteArray("\"START JOB: [4.0.1979]07/23/2008 11:20:11:END START\"\r\n"
                         "\"END JOB: [4.0.1979]07/23/2008 11:20:11:END\"\r\n"));
    t.realTimeLog(true);
    t.recordTrace(QStringLiteral("live"));
    EXPECT_EQ(ws.read(QStringLiteral("Logs/RealTime.log")),
              QByteArray("\"" + t.globalDebug().toUtf8() + "\"\r\n"));
    t.realTimeLog(false);  // switching off deletes the log as switching on does
    EXPECT_FALSE(QFile::exists(ws.path() + QStringLiteral("/Logs/RealTime.log")));
}

// The error log is bounded: a write that would take it past the bound moves it to "errors.log.1"
// (replacing the older one) and starts the log anew; records are never split.
TEST(StackTrace, ErrorLogMovesAsideAtItsBound) {
    const QByteArray endRecord = "\"END JOB: [4.0.1979]07/23/2008 11:20:11:END\"\r\n";
    const qint64 limit = cStackTrace::kErrorLogLimit;
    const struct {
        const char* name;
        qint64 before;     // bytes in errors.log before the write
        bool olderExists;  // an "errors.log.1" from before
        bool moves;
    } cases[] = {
        {"fits exactly", limit - endRecord.size(), false, false},
        {"one byte over", limit - endRecord.size() + 1, false, true},
        {"older log replaced", limit, true, true},
        {"empty log, no move", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::Workspace ws;
        const QString log = cStackTrace::errorLogPath();
        const QString older = cStackTrace::olderErrorLogPath();
        EXPECT_EQ(older, ws.path() + QStringLiteral("/Logs/errors.log.1"));
        const QByteArray old(c.before, 'o');
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        if (c.olderExists) {
            QFile o(older);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write("older");
        }
        ws.trace().endLog();
        EXPECT_EQ(ws.read(QStringLiteral("Logs/errors.log")), c.moves ? endRecord : old + endRecord);
        const QByteArray olderNow = ws.read(QStringLiteral("Logs/errors.log.1"));
        if (c.moves) EXPECT_EQ(olderNow, old);
        else EXPECT_EQ(olderNow, c.olderExists ? QByteArray("older") : QByteArray());
    }
}

TEST(StackTrace, UnwritableLogsFolderIsSilent) {
    TestEnv::Workspace ws;
    QDir(ws.path() + QStringLiteral("/Logs")).removeRecursively();
    QFile::remove(ws.path() + QStringLiteral("/Logs"));
    QFile blocker(ws.path() + QStringLiteral("/Logs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    ws.trace().recordTrace(QStringLiteral("x"));
    const int pos = ws.trace().writePosition();
    ws.trace().startLog();
    ws.trace().dumpMiniLog(0);
    EXPECT_NE(ws.trace().writePosition(), 1);  // a failed full dump leaves the trace as it was
    EXPECT_GT(ws.trace().writePosition(), pos);
}

TEST(StackTrace, NegativeErrorExtendsDescription) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.setError(AppError(-2, QStringLiteral("Automation error")), QStringLiteral("cXDoIt"), QString(), 3);
    EXPECT_EQ(t.errorDescription(), QStringLiteral("Automation error - No such file or directory"));
    t.setError(AppError(-99999, QStringLiteral("Automation error")), QStringLiteral("cXDoIt"), QString(), 3);
    EXPECT_EQ(t.errorDescription(), QStringLiteral("Automation error - Error not found."));
    EXPECT_TRUE(t.globalDebug().endsWith(QStringLiteral(">>cXDoIt<<HERE>>\r\n")));
    EXPECT_EQ(t.formatedErrorMsg(), QStringLiteral("Err=-99999 Desc=Automation error - Error not found. Source= DLL Error=0"));
}

// Each line's stamp is the local clock's at that moment: the text up to the seconds is kept while
// the second lasts, so consecutive lines around changes of second, minute, day and year, a zone's
// daylight saving changes both ways, a clock set back and another zone must still read exactly.
TEST(StackTrace, StampsFollowTheLocalClockLineByLine) {
    QDateTime now;  // outlives the workspace, whose end still reads the clock
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    const QTimeZone utcZone("UTC");
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone tokyo("Asia/Tokyo");
    ASSERT_TRUE(berlin.isValid() && tokyo.isValid());
    const struct {
        const char* utc;
        const QTimeZone& zone;
        const char* stamp;
    } moments[] = {
        {"2008-12-31T23:59:59.004Z", utcZone, "2008/12/31 23:59:59.00"},
        {"2008-12-31T23:59:59.999Z", utcZone, "2008/12/31 23:59:59.99"},  // same second, other hundredths
        {"2009-01-01T00:00:00.010Z", utcZone, "2009/01/01 00:00:00.01"},  // new year
        {"2009-01-01T00:00:00.010Z", tokyo, "2009/01/01 09:00:00.01"},    // same moment, other zone
        {"2009-01-01T00:00:00.020Z", utcZone, "2009/01/01 00:00:00.02"},
        {"2009-01-01T12:34:59.995Z", utcZone, "2009/01/01 12:34:59.99"},
        {"2009-01-01T12:35:00.000Z", utcZone, "2009/01/01 12:35:00.00"},  // new minute
        {"2009-01-01T12:34:59.500Z", utcZone, "2009/01/01 12:34:59.50"},  // clock set back
        {"2024-03-31T00:59:59.994Z", berlin, "2024/03/31 01:59:59.99"},
        {"2024-03-31T01:00:00.004Z", berlin, "2024/03/31 03:00:00.00"},   // clocks go forward
        {"2024-06-30T21:59:59.995Z", berlin, "2024/06/30 23:59:59.99"},
        {"2024-06-30T22:00:00.000Z", berlin, "2024/07/01 00:00:00.00"},   // local midnight, not UTC's
        {"2024-10-27T00:59:59.200Z", berlin, "2024/10/27 02:59:59.20"},
        {"2024-10-27T01:00:00.000Z", berlin, "2024/10/27 02:00:00.00"},   // clocks go back
        {"2024-10-27T01:59:59.700Z", berlin, "2024/10/27 02:59:59.70"},   // the same local second again
        {"1969-12-31T23:59:59.990Z", utcZone, "1969/12/31 23:59:59.99"},
    };
    Clock::set([&now] { return now; });
    QByteArray expected;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.utc);
        now = QDateTime::fromString(QString::fromLatin1(m.utc), Qt::ISODateWithMs).toTimeZone(m.zone);
        const QByteArray line = QByteArray::number(t.writePosition()) + m.stamp + ">>step\r\n";
        QString text = QStringLiteral("step");
        t.recordTrace(text);
        EXPECT_EQ(text.toUtf8(), line);
        expected += line;
    }
    EXPECT_EQ(t.trace().toUtf8(), expected);
    // The record of a dump is stamped the same way.
    t.dumpPartialLog();
    EXPECT_TRUE(ws.read(QStringLiteral("Logs/errors.log")).contains("\r\nLaunched At: 1969/12/31 23:59:59.99:\""));
}

// A line may be made of the last line itself; it still reads whole.
TEST(StackTrace, LineMadeOfTheLastLine) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.recordTrace(QStringLiteral("first"));
    const QString first = t.globalDebug();
    t.recordTrace(t.globalDebug());
    EXPECT_EQ(t.globalDebug(), QString::number(1 + first.size()) + QStringLiteral("2008/07/23 11:20:11.53>>") + first +
                                   QStringLiteral("\r\n"));
    EXPECT_EQ(first, QStringLiteral("12008/07/23 11:20:11.53>>first\r\n"));
    EXPECT_EQ(t.trace(), first + t.globalDebug());
}

// A failing step of the error record (here every registration, the registry being gone) is told
// in an OK box of its own, and the record goes on: the record, its trace line and the full dump
// are all written.
TEST(StackTrace, ErrorRecordGoesOnAfterAnErrorOfItsOwn) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    t.setError(AppError(53, QStringLiteral("File not found")), QStringLiteral("cXDoIt"), QStringLiteral("a.txt"), 4);
    t.clearClass();
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("unexpected error in recording an error"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("unexpected error in recording an error"), QStringLiteral("OK"));
    EXPECT_TRUE(t.AppToErrorFile());
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 2);  // the string builder's registration and the facts object's
    for (const QString& box : boxes) {
        const QStringList f = box.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 5) << box.toStdString();
        EXPECT_EQ(f[2], QStringLiteral("OK"));
        EXPECT_TRUE(f[3].startsWith(QStringLiteral("unexpected error in recording an error91 - "))) << box.toStdString();
        EXPECT_GT(f[3].size(), QStringLiteral("unexpected error in recording an error91 - ").size());
    }
    const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
    EXPECT_TRUE(log.contains(QStringLiteral(">><<HERE ERROR>>\r\n\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" Procedure=cXDoIt Where=4 KeyValues=a.txt UserResponse=UNKNOWN")));
    EXPECT_TRUE(log.contains(QStringLiteral("BEGIN TRACE: [")));
    EXPECT_TRUE(t.trace().endsWith(QStringLiteral(">>Termination of cOpSys\r\n")));
}

// The error record is one trace line, its fields in the order the record gives them: the marker
// right after the line's ">>", the date, the system's version and build, processor and speed, the
// program, user and version, the error, procedure, step, key values and the answer, then the
// record's two line breaks and the line's own.
TEST(StackTrace, ErrorRecordIsOneTraceLineInItsOrder) {
    TestEnv::Workspace ws;
    cStackTrace& t = ws.trace();
    SystemInfo::OsVersion v;
    v.majorVersion = 5;
    v.minorVersion = 1;
    v.buildNumber = 70000;  // read back as a signed 16-bit number
    v.productType = 3;
    SystemInfo::setOsVersionSource([v] { return v; });
    struct Restore {
        ~Restore() { SystemInfo::setOsVersionSource(nullptr); }
    } restore;
    cOpSys os;
    const ScopedPublish<cOpSys> published(&os);
    t.loginName(QStringLiteral("pat"));
    t.setError(AppError(53, QStringLiteral("File not found"), QStringLiteral("demo")), QStringLiteral("cXDoIt"),
               QStringLiteral("a.txt"), 4);
    t.userResponseValue(Vb::vbIgnore);
    const int at = t.writePosition();
    ASSERT_TRUE(t.AppToErrorFile());
    const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
    const QString head = QString::number(at) + QStringLiteral("2008/07/23 11:20:11.53>><<HERE ERROR>>\r\n\r\n");
    const qsizetype begin = log.indexOf(head);
    ASSERT_GE(begin, 0) << log.toStdString();
    const QString tail = QStringLiteral(" WinVer=5.1 Build: 4464 - NT Server|Processor=") +
                         QString::number(SystemInfo::processorType()) + QStringLiteral("|cpu speed=") +
                         QString::number(SystemInfo::cpuMHz()) +
                         QStringLiteral(" App=Kavrix 4 user=pat: AppVersion=4.0.1979 Err=53 Desc=File not found Source=demo "
                                        "DLL Error=0 Procedure=cXDoIt Where=4 KeyValues=a.txt UserResponse=IGNORE\r\n\r\n\r\n");
    const qsizetype end = log.indexOf(tail, begin);
    ASSERT_GT(end, begin) << log.toStdString();
    // Between them only the date in the system's general format.
    const QString date = log.mid(begin + head.size(), end - begin - head.size());
    EXPECT_FALSE(date.isEmpty());
    EXPECT_FALSE(date.contains(QLatin1Char('\n')));
    // The next line of the trace follows at once: the record ends with exactly three line breaks.
    const QString after = log.mid(end + tail.size());
    EXPECT_TRUE(after.startsWith(QString::number(at + head.size() + date.size() + tail.size()) + QStringLiteral("2008/07/23")))
        << after.left(80).toStdString();
}
