#include "shell/Startup.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/InteractiveDialogs.h"
#include "platform/SignalBridge.h"
#include "shell/Initialzation.h"
#include "shell/KavrixApplication.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/Forms.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include "core/ProcessContext.h"
#include "core/QtMessageLog.h"

namespace Startup {

namespace StartupParts {
// Why the program cannot start in this HOME, or empty. The workspace and the settings live below
// it: without an absolute path of an existing folder they would land in "/" or the working folder.
QString homeProblem() {
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        return QStringLiteral("Kavrix 4 cannot start because HOME is not set; it must be the absolute path of your home folder.");
    const QString path = PathText::decode(home);
    if (!path.startsWith(QLatin1Char('/')) || !QFileInfo(path).isDir())
        return QStringLiteral("Kavrix 4 cannot start because HOME (\"%1\") is not the absolute path of an existing folder.").arg(path);
    return QString();
}

// True when the toolkit can be started to show a box: without any display it would end the process.
bool canShowBoxes() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// How often a session end waits for the work under way to give control back.
constexpr int kRetryMs = 20;

// A session end or termination signal: the main window shuts down as for a session end; before
// it exists the exit flag stops the start, and the load of the main window ends the program.
void endSession() {
    // A box left open would hold the shutdown back for ever: each takes its safe answer now, and
    // whatever the winding down still asks takes its own unshown.
    DialogService::instance().endSession();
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
    // Signals are taken before anything else: making the application object takes long enough
    // for a session end to come in, and the pipe holds it until events are processed.
    SignalBridge::install();
    // Qt's own messages go to the trace once it exists, not to the terminal.
    QtMessageLog::install();
    const QString homeProblem = StartupParts::homeProblem();
    if (!homeProblem.isEmpty()) {
        std::fprintf(stderr, "kavrix4: %s\n", homeProblem.toLocal8Bit().constData());
        if (!StartupParts::canShowBoxes()) return 1;
        // Nothing may be made below a HOME that is not one, not even by the toolkit.
        qunsetenv("HOME");
    }
    KavrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavrix4"));
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().installInteractive(std::make_unique<InteractiveDialogs>());
    DialogService::instance().configureFromEnvironment();
    DialogService::instance().appTitle(QString::fromLatin1(AppState::appTitle));
    if (!homeProblem.isEmpty()) {
        DialogService::instance().msgBox(homeProblem, Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
        return 1;
    }

    SignalBridge signals;
    signals.onSessionEnd(&StartupParts::endSession);
    signals.onDumpRequest([] {
        // Without a yield: a start-up step due meanwhile would otherwise open its box inside the
        // dump, and no later request would be answered until that box closed.
        if (ProcessContext::trace()) ProcessContext::trace()->writeFullDump(0);
    });
    ProcessContextOwner::publish(&Initialzation::pHariKari);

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
