#include "shell/KavrixApplication.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include <exception>
#include <new>

KavrixApplication::KavrixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void KavrixApplication::recordUnhandled(const QString& text) {
    cStackTrace* t = AppState::trace;
    if (!t) return;
    QString last = t->globalDebug();
    t->recordTrace(last + QLatin1Char('|') + text);
    t->dumpMiniLog(mainWindowHandle);
}

bool KavrixApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& e) {
        recordUnhandled(e.description());
    } catch (const std::bad_alloc&) {
        recordUnhandled(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        recordUnhandled(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        recordUnhandled(QStringLiteral("Error unknown:80040000"));
    }
    return false;
}
