#include "shell/Startup.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/HelpWindow.h"
#include "platform/SignalBridge.h"
#include "shell/Initialzation.h"
#include "shell/KavrixApplication.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace Startup {

namespace StartupParts {
// How often a session end waits for the work under way to give control back.
constexpr int kRetryMs = 20;

// A session end or termination signal: the main window shuts down as for a session end; before
// it exists the exit flag stops the start, and the load of the main window ends the program.
void endSession() {
    if (frmMain* main = frmMain::instance()) {
        if (main->unloading()) return;
        // Work that yields to the event loop (a start-up step, a search, a modal box) is still on
        // the call stack: the exit flag makes it wind down, and the shutdown runs once it has.
        if (DoEventsDepth() > 0 || QThread::currentThread()->loopLevel() > 1) {
            AppState::exitFlag = true;
            QTimer::singleShot(kRetryMs, main, &endSession);
            return;
        }
        main->Unload(frmMain::vbAppWindows);
        return;
    }
    AppState::exitFlag = true;
    const QList<QWidget*> forms = Forms::all();
    for (QWidget* w : forms) {
        Forms::unload(w);
        w->close();
    }
    QCoreApplication::quit();
}
}

int Main(int argc, char** argv) {
    KavrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavrix4"));
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().configureFromEnvironment();
    DialogService::instance().appTitle(QString::fromLatin1(AppState::appTitle));

    // Signals are taken from the first moment; the pipe holds them until events are processed.
    SignalBridge signals;
    signals.onSessionEnd(&StartupParts::endSession);
    signals.onDumpRequest([] {
        if (AppState::trace) AppState::trace->dumpMiniLog(0);
    });
    AppState::emergencyExit = &Initialzation::pHariKari;

    try {
        Initialzation::Main();
    } catch (const AppError& e) {
        // An error before the start procedure's trap is armed is reported and ends the process.
        DialogService::instance().msgBox(e.description(), Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
        ProcessObjects::instance().finalRelease();
        return 1;
    }

    int rc = 0;
    if (QPointer<frmMain> main = frmMain::instance()) {
        // The process ends when the main window is gone, after its shutdown.
        QObject::connect(main, &QObject::destroyed, &app, [] { QCoreApplication::quit(); });
        rc = QApplication::exec();
    }
    HelpWindow::closeAll();
    ProcessObjects::instance().finalRelease();
    return rc;
}

}
