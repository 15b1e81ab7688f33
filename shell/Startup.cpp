#include "shell/Startup.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cObject.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/ProcessControl.h"
#include "platform/SignalBridge.h"
#include "shell/KavrixApplication.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "core/cUtil.h"
#include "platform/HelpWindow.h"
#include "ui/Forms.h"
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

namespace Startup {

QString locateWorkspace() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString ws = QDir::cleanPath(docs + QStringLiteral("/Brellum/ZE4/Workspace"));
    QDir().mkpath(ws);
    return ws;
}

void createWorkspaceFolders() {
    for (const char* sub : {"Temp", "Searches", "DupSave", "Logs", "Database", "Exports", "BackupSets"}) {
        QDir().mkpath(AppState::sub(QString::fromLatin1(sub)));
    }
}

int Main(int argc, char** argv) {
    KavrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavrix4"));
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().configureFromEnvironment();

    // Signals are taken from the first moment; the pipe holds them until the event loop runs.
    SignalBridge signals;
    signals.onSessionEnd([] {
        AppState::exitFlag = true;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) w->close();
        QCoreApplication::quit();
    });
    signals.onDumpRequest([] {
        if (AppState::trace) AppState::trace->dumpMiniLog(0);
    });


    ProcessObjects& objects = ProcessObjects::instance();
    objects.createCommonAndTrace();
    cStackTrace* trace = objects.trace.get();
    AppState::workspaceFolder = locateWorkspace();
    trace->appName(QString::fromLatin1(AppState::appTitle));
    trace->appMajor(AppState::versionMajor);
    trace->appMinor(AppState::versionMinor);
    trace->appRevision(AppState::versionRevision);
    trace->frmMainHwnd(0);
    trace->recordTrace(QStringLiteral("INITIALIZATION=>Main"));
    // The sub-folders come before the start-of-run record, so a first run has a "Logs" to write it to.
    createWorkspaceFolders();
    trace->startLog();
    objects.setClasses();
    SignalBridge::setCrashLogPath(cStackTrace::errorLogPath());
    SignalBridge::setCrashTraceSource(trace->buffer().constData(), trace->writePositionPtr());

    AppState::emergencyExit = [&objects](const QString& callerTrace) {
        AppState::exitFlag = true;
        traceLine(QStringLiteral("INITIALIZATION=>pHariKari:") + callerTrace);
        objects.releaseSecondary(QStringLiteral("pHariKari"));
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) w->close();
        objects.releaseCommonAndTrace();
        ProcessControl::instance().endNow(1);
    };

    const QStringList args = QApplication::arguments();
    AppState::commandLineSearch = args.size() > 1 ? args.mid(1).join(QLatin1Char(' ')) : QString();

    objects.setSecondaryClasses();
    objects.loadFileTypes();

    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(1024, 768);
    QObject::connect(window, &QObject::destroyed, &app, [] { QCoreApplication::quit(); });
    trace->frmMainHwnd(window->meOrignalHwnd());
    window->setMainFormFeatures();
    Initialzation::SetPointer(window);
    window->frmResize(true);
    window->show();
    trace->recordTrace(QStringLiteral("frmMain shown"));
    window->loadAppWaiting(QStringLiteral("INITIALIZATION=>Main"));
    objects.common->RegDB_Increment_Launches();
    if (AppState::util && !AppState::util->Help_File_In_Path(QStringLiteral("Kavrix4.html"))) AppState::util->ShowHelpMissing();

    const int rc = QApplication::exec();
    HelpWindow::closeAll();
    objects.releaseSecondary(QStringLiteral("Form_Unload"));
    objects.releaseCommonAndTrace();
    return rc;
}

}
