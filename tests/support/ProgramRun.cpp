#include "ProgramRun.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace ProgramRunParts {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

ProgramRun::ProgramRun(const QString& sharedHome) {
    if (sharedHome.isEmpty()) {
        m_ownHome = std::make_unique<QTemporaryDir>();
        m_ownHome->setAutoRemove(true);
        m_home = m_ownHome->path();
    } else {
        m_home = sharedHome;
    }
    QFile answers(answersPath());
    if (!answers.exists()) answers.open(QIODevice::WriteOnly);
    const QString config = m_home + QStringLiteral("/.config/Brellum");
    const QString settings = config + QStringLiteral("/Kavrix 4.0.ini");
    if (!QFile::exists(settings)) {
        QDir().mkpath(config);
        QFile f(settings);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Constants]\r\nPrinterFontName=none\r\nPrinterFontSize=10\r\nPrinterFontBold=False\r\n");
    }
    m_env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR", "KAVRIX4_FAIL_COMPONENT"})
        m_env.remove(QString::fromLatin1(v));
    m_env.insert(QStringLiteral("HOME"), m_home);
    const QString run = m_home + QStringLiteral("/run");
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("KAVRIX4_DIALOG_ANSWERS"), answersPath());
    m_env.insert(QStringLiteral("KAVRIX4_DIALOG_LOG"), dialogsPath());
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.setStandardOutputFile(QProcess::nullDevice());
}

ProgramRun::~ProgramRun() {
    if (proc.state() != QProcess::NotRunning) {
        proc.kill();
        proc.waitForFinished(5000);
    }
}

QString ProgramRun::home() const { return m_home; }

QByteArray ProgramRun::errorsLog() const {
    // The log moves aside at its bound. The current file is read first: a move between the two
    // reads then shows a record twice, never loses one.
    const QString log = workspace() + QStringLiteral("/Logs/errors.log");
    const QByteArray current = ProgramRunParts::readAll(log);
    return ProgramRunParts::readAll(log + QStringLiteral(".1")) + current;
}

QByteArray ProgramRun::dialogs() const { return ProgramRunParts::readAll(dialogsPath()); }

void ProgramRun::setEnv(const QString& name, const QString& value) { m_env.insert(name, value); }

void ProgramRun::unsetEnv(const QString& name) { m_env.remove(name); }

void ProgramRun::answer(const QString& substring, const QString& reply) {
    QFile f(answersPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write((substring + QStringLiteral(" => ") + reply + QLatin1Char('\n')).toUtf8());
}

bool ProgramRun::start(const QStringList& arguments) {
    proc.setProcessEnvironment(m_env);
    proc.start(QStringLiteral(KAVRIX_BINARY), arguments);
    return proc.waitForStarted(10000);
}

bool ProgramRun::waitForLog(const QByteArray& marker, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (errorsLog().contains(marker)) return true;
        QThread::msleep(50);
    }
    return false;
}

bool ProgramRun::waitForDialog(const QByteArray& marker, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (dialogs().contains(marker)) return true;
        QThread::msleep(50);
    }
    return false;
}

bool ProgramRun::waitForTrace(const QByteArray& marker, int ms) {
    QElapsedTimer t;
    t.start();
    // The start record comes after the signals are taken: a dump request before it would end the program.
    if (!waitForLog(":END START", ms)) return false;
    qsizetype seen = errorsLog().count(":END TRACE: ");
    while (t.elapsed() < ms) {
        signal(SIGUSR1);
        // Each request ends in one more dump; the trace is emptied by every dump, so the marker
        // is looked for in the dumps from the start of the run.
        QElapsedTimer wait;
        wait.start();
        while (errorsLog().count(":END TRACE: ") == seen && wait.elapsed() < 3000) QThread::msleep(50);
        seen = errorsLog().count(":END TRACE: ");
        if (errorsLog().contains(marker)) return true;
        QThread::msleep(200);
    }
    return false;
}

bool ProgramRun::waitForLibrary(const QByteArray& name, int ms) {
    const QString maps = QStringLiteral("/proc/%1/maps").arg(pid());
    QElapsedTimer t;
    t.start();
    // No sleep between looks: the caller wants to act while the library is being set up.
    while (t.elapsed() < ms && proc.state() == QProcess::Running) {
        if (ProgramRunParts::readAll(maps).contains(name)) return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

void ProgramRun::signal(int sig) {
    if (proc.state() == QProcess::Running) ::kill(static_cast<pid_t>(proc.processId()), sig);
}
