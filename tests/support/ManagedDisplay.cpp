/*
 * Brings up a virtual X server and then a window manager on it, and reruns the current test
 * program there with a filter. The constructor tries display numbers until both processes run; an
 * empty m_why is what marks success, so each failure path sets it. The rerun is told apart by an
 * environment variable, and inside it the static queries ask xprop what the manager wrote on a
 * window. They use the DISPLAY of the calling process, which runTests() has set for the child.
 */
#include "ManagedDisplay.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <functional>

namespace ManagedDisplayParts {

// Set in the run on the managed screen.
constexpr const char* kUnderManager = "KAVRIX_TEST_WM";

// xprop's answer about one window (or the root window, `window` 0) on the display in DISPLAY.
QString xprop(quint64 window, const QStringList& what) {
    QProcess p;
    // The -notype option leaves the type out between a property's name and its value, which
    // atoms() relies on when it looks for " = ".
    QStringList args = window ? QStringList{QStringLiteral("-id"), QString::number(window)} : QStringList{QStringLiteral("-root")};
    p.start(QStringLiteral("xprop"), args + QStringList{QStringLiteral("-notype")} + what);
    // A tool that hangs or fails to start gives an empty string, which callers read as a property
    // that is not set.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so it is tried at least once, and the wait can
    // overrun by one pause and one test.
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(50);
    }
    return true;
}

// Asks the process to quit, and kills it if it is still there after five seconds. One that never
// started or has already ended is left alone, so this can follow a failed start.
void end(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace ManagedDisplayParts
using namespace ManagedDisplayParts;

ManagedDisplay::ManagedDisplay() {
    for (const char* tool : {"Xvfb", "openbox", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_why = QStringLiteral("%1 is not installed (scripts/deps.sh installs it)").arg(QString::fromLatin1(tool));
            return;
        }
    // A display number no other server holds; one taken meanwhile by another run is passed over.
    for (int n = 140; n < 180; ++n) {
        // Either file marks the number as taken. Files left behind by a dead server count too;
        // that number is simply skipped.
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
        if (start(n)) return;
        // Here the X server did start and the manager failed, so another number would not help. A
        // failed Xvfb moves on to the next number instead.
        if (!m_why.isEmpty() && m_why.startsWith(QLatin1String("openbox"))) return;
    }
    // Still empty only when each number was skipped; otherwise the reason of the last attempt
    // stands.
    if (m_why.isEmpty()) m_why = QStringLiteral("no free X display");
}

bool ManagedDisplay::start(int display) {
    m_display = QStringLiteral(":%1").arg(display);
    // Drops the reason left by an earlier number, or a later success would still count as not
    // ready.
    m_why.clear();
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments({m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    // A started process is not yet a usable display; the socket file is taken as the sign that
    // clients can connect.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
    if (!m_server.waitForStarted(5000) ||
        !waitFor([&] { return QFile::exists(socket) || m_server.state() == QProcess::NotRunning; }, 10000) ||
        m_server.state() == QProcess::NotRunning) {
        end(m_server);
        m_why = QStringLiteral("Xvfb did not start on %1").arg(m_display);
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_manager.setProcessEnvironment(env);
    m_manager.setProgram(QStringLiteral("openbox"));
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start();
    // The manager is running once it names itself on the root window.
    const QByteArray before = qgetenv("DISPLAY");
    // xprop inherits this process's environment, so DISPLAY points at the new screen while the
    // manager is polled and gets its earlier value afterwards.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    const bool up = m_manager.waitForStarted(5000) &&
                    waitFor([] { return xprop(0, {QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(QLatin1String("window id")); }, 10000);
    qputenv("DISPLAY", before);
    if (!up) {
        end(m_manager);
        end(m_server);
        m_why = QStringLiteral("openbox did not start on %1").arg(m_display);
        return false;
    }
    return true;
}

ManagedDisplay::~ManagedDisplay() {
    // The manager is a client of the X server, so it goes first, while its display still exists.
    end(m_manager);
    end(m_server);
}

int ManagedDisplay::runTests(const QString& filter, QString* output) const {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The marker underManager() looks for; without it the tests in the child could not tell that
    // they are on the managed screen.
    env.insert(QString::fromLatin1(kUnderManager), QStringLiteral("1"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The X keyboard library reads a keymap name with strndup and a bound past the name's end;
    // the sanitizer's strict string checks count the whole bound, so they are off for that run.
    const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty())
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   QString(sanitizer).replace(QLatin1String("strict_string_checks=1"), QLatin1String("strict_string_checks=0")));
    run.setProcessEnvironment(env);
    // Puts error output into the same stream, so readAll() below returns both in the order they
    // arrived.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!run.waitForStarted(10000)) return -1;
    // The tests keep their own time; this is the bound of a run that hangs.
    if (!run.waitForFinished(240000)) {
        // A killed run does not count as a normal exit, so it returns -1, yet the output it had
        // written is still handed over.
        run.kill();
        run.waitForFinished();
    }
    if (output) *output = QString::fromLocal8Bit(run.readAll());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

bool ManagedDisplay::underManager() { return qEnvironmentVariableIsSet(kUnderManager); }

QStringList ManagedDisplay::atoms(quint64 window, const char* property) {
    const QString line = xprop(window, {QString::fromLatin1(property)}).trimmed();
    // "_NET_WM_STATE = A, B" gives the list A and B. A property that is not set has no " = " in
    // its answer and gives an empty list.
    const qsizetype eq = line.indexOf(QLatin1String(" = "));
    if (eq < 0) return {};
    QStringList out;
    for (const QString& a : line.mid(eq + 3).split(QLatin1Char(','), Qt::SkipEmptyParts)) out << a.trimmed();
    return out;
}

QString ManagedDisplay::state(quint64 window) {
    // xprop prints WM_STATE over several lines, so the word after "window state:" is picked out
    // instead of splitting at an equals sign.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(xprop(window, {QStringLiteral("WM_STATE")}));
    return m.hasMatch() ? m.captured(1) : QString();
}
