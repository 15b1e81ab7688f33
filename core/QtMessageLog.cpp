/*
 * Turns Qt's messages into trace lines. The handler formats a message, records it directly on the
 * application's thread and queues it there from any other thread. Fatal messages, and those the
 * main thread could not record, go on to the handler that install saved. install and uninstall
 * share that saved handler and a flag, so a repeated call changes nothing.
 */
#include "core/QtMessageLog.h"
#include "core/ProcessContext.h"
#include "core/cStackTrace.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <cstring>

namespace QtMessageLog {

namespace {
QtMessageHandler g_previous = nullptr;
bool g_installed = false;

// Records on the main thread; a message raised while one is recorded is dropped, not looped.
bool recordHere(const QString& text) {
    static bool busy = false;
    cStackTrace* trace = ProcessContext::trace();
    if (!trace) return false;
    // True counts as handled, so the dropped message is not passed on to the previous handler
    // either.
    if (busy) return true;
    busy = true;
    trace->recordTrace(text);
    busy = false;
    return true;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Built before the thread test: the queued call owns this copy, while context is only lent for
    // the length of this call.
    const QString recorded = line(type, context.category, text);
    QCoreApplication* app = QCoreApplication::instance();
    const bool mainThread = !app || QThread::currentThread() == app->thread();
    if (type != QtFatalMsg && !mainThread) {
        QMetaObject::invokeMethod(app, [recorded] { recordHere(recorded); }, Qt::QueuedConnection);
        return;
    }
    // mainThread is false here only for a fatal message, which is not queued.
    const bool recordedHere = mainThread && recordHere(recorded);
    if ((type == QtFatalMsg || !recordedHere) && g_previous) g_previous(type, context, text);
}
}  // namespace

QString line(QtMsgType type, const char* category, const QString& text) {
    const char* kind = "debug";
    switch (type) {
    case QtDebugMsg: kind = "debug"; break;
    case QtInfoMsg: kind = "info"; break;
    case QtWarningMsg: kind = "warning"; break;
    case QtCriticalMsg: kind = "critical"; break;
    case QtFatalMsg: kind = "fatal"; break;
    }
    QString out = QStringLiteral("Qt ") + QLatin1String(kind) + QStringLiteral(": ");
    if (category && *category && std::strcmp(category, "default") != 0) out += QLatin1String(category) + QStringLiteral(": ");
    return out + text;
}

void install() {
    if (g_installed) return;
    g_previous = qInstallMessageHandler(handler);
    g_installed = true;
}

void uninstall() {
    if (!g_installed) return;
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
}

}  // namespace QtMessageLog
