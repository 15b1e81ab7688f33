#include "WaitFor.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

bool waitFor(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& pump) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (deadline.hasExpired()) return done();
        if (pump) {
            pump();
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Gives the processes and timers being waited for some time of their own.
        QThread::msleep(1);
    }
}
