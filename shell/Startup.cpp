#include "shell/Startup.h"
#include "core/AppError.h"
#include "core/AppState.h"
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

namespace Startup {

namespace StartupParts {
// A session end or termination signal: the main window shuts down as for a session end; before
// it exists the exit flag stops the start, and the load of the main window ends the program.
void endSession() {
    if (frmMain* main = frmMain::instance()) {
        if (!main->unloading()) main->Unload(frmMain::vbAppWindows);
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
