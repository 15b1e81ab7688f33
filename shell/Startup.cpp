#include "shell/Startup.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cObject.h"
#include "core/cSessionOptions.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "platform/HelpWindow.h"
#include "ui/Forms.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/ProcessControl.h"
#include "platform/SignalBridge.h"
#include "shell/KavrixApplication.h"
#include <QApplication>
#include <QDir>
#include <QMainWindow>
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

namespace {

// Shuts down in order: the trace object writes the end-of-run record when it goes.
void releaseTrace(std::unique_ptr<cStackTrace>& trace) {
    if (!trace) return;
    const qint32 leaks = trace->countAtEndActiveClasses();
    if (leaks > 0) {
        trace->recordTrace(QStringLiteral("AT END REFERENCE COUNT ERROR:") + QString::number(leaks));
        trace->dumpMiniLog(0);
    }
    trace->clearClass();
    AppState::trace = nullptr;
    SignalBridge::setCrashTraceSource(nullptr, nullptr);
    trace.reset();
}

}

int Main(int argc, char** argv) {
    KavrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavrix4"));
    QApplication::setQuitOnLastWindowClosed(false);
    DialogService::instance().configureFromEnvironment();

    auto trace = std::make_unique<cStackTrace>();
    AppState::trace = trace.get();
    auto common = std::make_unique<cCommon>();
    AppState::common = common.get();
    common->regClass(QStringLiteral("cCommon"), QStringLiteral("INITIALIZATION=>"));
    common->SetWinDirs();
    common->major(QString::number(AppState::versionMajor));
    common->minor(QString::number(AppState::versionMinor));
    common->revision(QString::number(AppState::versionRevision));
    common->ProductName(QString::fromLatin1(AppState::productName));
    common->Title(QString::fromLatin1(AppState::appTitle));
    AppState::workspaceFolder = locateWorkspace();
    trace->appName(QString::fromLatin1(AppState::appTitle));
    trace->appMajor(AppState::versionMajor);
    trace->appMinor(AppState::versionMinor);
    trace->appRevision(AppState::versionRevision);
    trace->frmMainHwnd(0);
    trace->recordTrace(QStringLiteral("INITIALIZATION=>Main"));
    createWorkspaceFolders();
    trace->startLog();
    SignalBridge::setCrashLogPath(cStackTrace::errorLogPath());
    SignalBridge::setCrashTraceSource(trace->buffer().constData(), trace->writePositionPtr());
    auto util = std::make_unique<cUtil>();
    AppState::util = util.get();
    util->regClass(QStringLiteral("cUtil"), QStringLiteral("INITIALIZATION=>"));

    std::unique_ptr<cSessionOptions> sessionOptions;
    AppState::emergencyExit = [&trace, &sessionOptions](const QString& callerTrace) {
        AppState::exitFlag = true;
        traceLine(QStringLiteral("INITIALIZATION=>pHariKari:") + callerTrace);
        AppState::sessionOptions = nullptr;
        clearObj(sessionOptions, QStringLiteral("pHariKari"));
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) w->close();
        releaseTrace(trace);
        ProcessControl::instance().endNow(1);
    };

    const QStringList args = QApplication::arguments();
    AppState::commandLineSearch = args.size() > 1 ? args.mid(1).join(QLatin1Char(' ')) : QString();

    auto formUtil = std::make_unique<cFormUtil>();
    AppState::formUtil = formUtil.get();
    formUtil->regClass(QStringLiteral("FormUtil"), QStringLiteral("INITIALIZATION=>setSecondaryClasses"));
    sessionOptions = std::make_unique<cSessionOptions>();
    AppState::sessionOptions = sessionOptions.get();
    sessionOptions->regClass(QStringLiteral("cSessionOptions"), QStringLiteral("INITIALIZATION=>"));

    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(QString::fromLatin1(AppState::appTitle));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(800, 600);
    Forms::load(window);
    QObject::connect(window, &QObject::destroyed, &app, [] { QCoreApplication::quit(); });
    trace->frmMainHwnd(static_cast<qint64>(window->winId()));
    window->show();
    trace->recordTrace(QStringLiteral("frmMain shown"));
    common->RegDB_Increment_Launches();
    if (!util->Help_File_In_Path(QStringLiteral("Kavrix4.html"))) util->ShowHelpMissing();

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

    const int rc = QApplication::exec();
    HelpWindow::closeAll();
    AppState::formUtil = nullptr;
    clearObj(formUtil, QStringLiteral("Form_Unload"));
    AppState::sessionOptions = nullptr;
    clearObj(sessionOptions, QStringLiteral("Form_Unload"));
    releaseTrace(trace);
    AppState::util = nullptr;
    util.reset();
    AppState::common = nullptr;
    return rc;
}

}
