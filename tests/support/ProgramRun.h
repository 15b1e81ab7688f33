#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Runs the built program as its own process with its own HOME, no box shown and every box
// logged. The settings the printer check reads are stored beforehand, so a machine without a
// printer shows no printer warning. Waits go by markers in the logs, never by time alone.
class ProgramRun {
public:
    // A fresh HOME of its own, or the HOME folder of another run (two copies on one workspace).
    explicit ProgramRun(const QString& sharedHome = QString());
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;  // owns a running process
    ProgramRun& operator=(const ProgramRun&) = delete;

    QString home() const;
    QString answersPath() const { return home() + QStringLiteral("/answers.txt"); }
    QString dialogsPath() const { return home() + QStringLiteral("/dialogs.log"); }
    QString workspace() const { return home() + QStringLiteral("/Documents/Brellum/ZE4/Workspace"); }
    // The error log of the run, with the part moved aside to "errors.log.1" before it.
    QByteArray errorsLog() const;
    QByteArray dialogs() const;
    // Adds a variable to the program's environment (before start).
    void setEnv(const QString& name, const QString& value);
    // Removes a variable from the program's environment (before start).
    void unsetEnv(const QString& name);
    // Appends an answer line "substring => Answer" for the unattended boxes.
    void answer(const QString& substring, const QString& reply);

    bool start(const QStringList& arguments = {});
    // Waits until the error log holds `marker`.
    bool waitForLog(const QByteArray& marker, int ms = 60000);
    // Waits until the box log holds `marker`.
    bool waitForDialog(const QByteArray& marker, int ms = 60000);
    // Asks for trace dumps until one holds `marker` (the program records it in its trace).
    bool waitForTrace(const QByteArray& marker, int ms = 60000);
    // Waits until the process has mapped a shared library whose file name holds `name`.
    bool waitForLibrary(const QByteArray& name, int ms = 60000);
    bool waitForEnd(int ms = 60000) { return proc.waitForFinished(ms); }
    void signal(int sig);
    qint64 pid() const { return proc.processId(); }

    QProcess proc;

private:
    std::unique_ptr<QTemporaryDir> m_ownHome;
    QString m_home;
    QProcessEnvironment m_env;
};
