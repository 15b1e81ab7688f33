#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// A virtual X screen under a real window manager (Xvfb and openbox), for the tests that ask what
// a window manager makes of the program's windows: this test program runs again on it, the
// tests it names doing the asking (they run only there: underManager()). Both processes are the
// test's own and are ended by their ids when it ends.
class ManagedDisplay {
public:
    ManagedDisplay();
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;  // ends its two processes once
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // False, with the reason, where the screen or the manager did not come up (not installed).
    bool ready() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }

    // Runs this test program on the screen with the tests `filter` names; their exit code, with
    // their output in `output`.
    int runTests(const QString& filter, QString* output) const;

    // True in the run on the screen.
    static bool underManager();

    // What the manager has written on a window of this program: the names of a property's atoms
    // (empty where it wrote none), and the window's ICCCM state ("Normal", "Iconic", or empty).
    static QStringList atoms(quint64 window, const char* property);
    static QString state(quint64 window);

private:
    bool start(int display);

    QString m_display;
    QString m_why;
    QProcess m_server;
    QProcess m_manager;
};
