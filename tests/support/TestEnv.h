#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include "platform/ProcessControl.h"

class cStackTrace;

// The test process's surroundings: a temporary HOME with its own XDG folders, a scripted
// dialog service that fails the test on an unexpected box, and a process service that runs nothing.
namespace TestEnv {
void pointHomeAt(const QString& home);
void installServices();

// The MIME data the tests read, as XDG data folders (joined by ':'): the system's database, then
// the tests' own definitions of the types they rely on, so they find them on a system without a
// database. Kept for the whole test process and among the data folders from its start: Qt caches
// the MIME database process-wide and reads its folders again only now and then, so a fixture that
// replaces XDG_DATA_DIRS lists these among its own, and the database never changes under a test.
QString mimeDataFolders();

// Records what the program asked of processes instead of doing it.
class FakeProcessControl : public ProcessControl {
public:
    void endNow(int exitCode) override { ended.append(exitCode); }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) override;
    bool openUrl(const QString& target) override;
    bool signalProcess(qint64 pid, int signal) override;
    bool endProcess(qint64 pid, int graceMs) override;
    QList<int> ended;
    QStringList started;
    // Each detached start as its program followed by its arguments, one element each.
    QList<QStringList> calls;
    // Makes every detached start fail, as a program the system refuses to run would.
    bool refuseStarts = false;
};
FakeProcessControl& processes();

// Gives each test a fresh workspace, a fresh trace object in AppState, a fixed clock and an
// empty dialog script; restores the program-wide values afterwards.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    const QString& path() const { return m_path; }
    cStackTrace& trace() { return *m_trace; }
    // Reads a file of the workspace whole.
    QByteArray read(const QString& relative) const;
    // Fixes the clock at a time (local).
    static void fixClock(const QDateTime& t);

private:
    QString m_path;
    std::unique_ptr<cStackTrace> m_trace;
};

// Answers the next box whose text contains `substring`.
void answer(const QString& substring, const QString& reply);
}
