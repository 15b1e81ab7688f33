#include "shell/KavrixApplication.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include <exception>
#include <new>
#include "core/ProcessContext.h"

KavrixApplication::KavrixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void KavrixApplication::recordUnhandled(const QString& text) {
    cStackTrace* t = ProcessContext::trace();
    if (!t) return;
    t->recordTrace(text + QLatin1Char('|') + t->globalDebug());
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
        // No error text: the code the filter uses when the system recorded none.
        recordUnhandled(QStringLiteral("Error unknown:-2147221504"));
    }
    return false;
}
