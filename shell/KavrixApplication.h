#pragma once
#include <QApplication>

// The application object. Its notify is the last filter: an error that escaped every
// procedure guard is recorded with a full trace dump instead of ending the process.
class KavrixApplication : public QApplication {
    Q_OBJECT
public:
    KavrixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // What the filter records for an escaped error (also used by tests).
    static void recordUnhandled(const QString& text);
    static inline qint64 mainWindowHandle = 0;
};
