#include "shell/Initialzation.h"
#include "platform/PathText.h"
#include "platform/AtomicFile.h"
#include "net/cFTP_Updates.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "core/cString.h"
#include "core/cUtil.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "platform/SignalBridge.h"
#include "platform/SystemColors.h"
#include "platform/Toolbox.h"
#include "shell/KavrixApplication.h"
#include "shell/ProcessObjects.h"
#include "shell/frmDiag.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/VbColor.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <optional>
#include "core/ProcessContext.h"

namespace Initialzation {

namespace MainParts {
const QString kMainTrace = QStringLiteral("INITIALIZATION=>Main");

std::unique_ptr<InstanceLock>& lock() {
    static std::unique_ptr<InstanceLock> held;
    return held;
}

// The start procedure's local state.
struct MainState {
    int step = 0;
    bool loadingMainWindow = false;
    bool diagnosticRunning = false;
    bool automationRetried = false;
};

enum class Next { Go, EndMain, Diagnostic };


// One statement of the start procedure once its error trap is armed.
Next runStatement(MainState& s, const std::function<void()>& fn) {
    Proc box = Proc::silent(kMainTrace, ErrorPreset{false, false, false, true, false});
    Next left = Next::EndMain;
    box.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (s.diagnosticRunning) {
            AppState::exitFlag = true;
            return std::nullopt;
        }
        if (AppState::exitFlag) return Proc::Outcome::Leave;
        if (s.loadingMainWindow) {
            left = Next::Diagnostic;
            return Proc::Outcome::Leave;
        }
        if (e.number() < 0 && !s.automationRetried) {
            s.automationRetried = true;
            return Proc::Outcome::Retry;
        }
        if (e.number() == 5) {
            traceLine(QStringLiteral("Special Initialization error trap: ") + QString::number(s.step));
            return Proc::Outcome::Continue;
        }
        if (e.number() != 440 && e.number() != 429) return std::nullopt;
        // A component that cannot be made ends the program whatever the answer.
        if (box.handle(e) != Proc::Outcome::Leave) ::pHariKari(kMainTrace);
        return Proc::Outcome::Leave;
    });
    return box.step(s.step, [&] {
        if (mainStatementProbe) mainStatementProbe(s.step);
        fn();
    }) ? Next::Go : left;
}

// The explanatory message of the diagnostic mode.
QString diagnosticMessage(cString& msg) {
    const QString br = QStringLiteral("\r\n");
    msg.append(QStringLiteral("A Special Diagnostic Mode is Running") + br + br);
    msg.append(QStringLiteral("One or more of the program components is incompatible on this computer. ") + br + br);
    msg.append(QStringLiteral("In order to isolate the problem, a sequence of several small TEST FORMS will be displayed. ") + br);
    msg.append(QStringLiteral("Please report to Brellum Systems that you received this message.  However, first make notes on which "));
    msg.append(QStringLiteral("screens are displayed.") + br + br);
    msg.append(QStringLiteral("Each screen will have an identifying number and a CONTINUE button.") + br);
    msg.append(QStringLiteral("All that you need to do is press the CONTINUE button until you receive another error.  Then, send your report to "));
    msg.append(QStringLiteral("  Brellum Systems [support@brellum.example].") + br + br);
    msg.append(QStringLiteral("    Thank you for helping us make this a better product!"));
    return msg.finalString();
}

// The diagnostic start-up mode: the message, then the sixteen test windows one by one.
void diagnosticMode(MainState& s) {
    frmSplash::unload();
    s.diagnosticRunning = true;
    std::unique_ptr<cString> msg;
    QString text;
    if (runStatement(s, [&] {
            msg = std::make_unique<cString>();
            msg->regClass(QStringLiteral("cMsg"), kMainTrace);
            text = diagnosticMessage(*msg);
        }) == Next::EndMain)
        return;
    ScreenPointer::set(ScreenPointer::Shape::Default);
    if (runStatement(s, [&] {
            DialogService::instance().msgBox(text, Vb::vbCritical | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        }) == Next::EndMain)
        return;
    clearObj(msg, kMainTrace);
    for (int n = 1; n <= frmDiag::kCount; ++n) {
        if (runStatement(s, [&] { traceLine(QStringLiteral("SHOW DIAGNOSTIC FORM #") + QString::number(n)); }) == Next::EndMain) return;
        std::unique_ptr<frmDiag> form;
        const Next next = runStatement(s, [&] {
            form.reset();
            form = std::make_unique<frmDiag>(n);
            form->showModal();
        });
        if (next == Next::EndMain) return;
    }
}

// Main's steps 1 to 9, before its error trap is armed: an error here ends the process.
void beforeTrap(MainState& s) {
    ProcessObjects& objects = ProcessObjects::instance();
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    objects.createCommonAndTrace();
    // The defaults of the settings start-up asks for are saved together when start-up ends.
    ProcessContext::common()->holdDefaults();
    objects.replaceTrace();
    frmSplash::load();
    lock().reset();
    lock() = std::make_unique<InstanceLock>(AppState::workspaceFolder);
    prevInstance = !lock()->tryAcquire();

    cStackTrace* trace = ProcessContext::trace();
    trace->appName(QString::fromLatin1(AppState::appTitle));
    trace->appMajor(AppState::versionMajor);
    trace->appMinor(AppState::versionMinor);
    trace->appRevision(AppState::versionRevision);
    trace->frmMainHwnd(0);
    trace->recordTrace(kMainTrace);
    trace->startLog();

    s.step = 1;
    objects.setClasses();
    s.step = 2;
    frmSplash::load();

    sQuote = QString(QChar(34));
    sPipe = QString(QChar(124));
    sComma = QString(QChar(44));
    sBackSlash = QString(QChar(92));

    for (const char* sub : {"/Temp", "/Searches", "/DupSave", "/Logs", "/Database", "/Exports", "/BackupSets/"}) {
        const QString folder = AppState::workspaceFolder + QString::fromLatin1(sub);
        if (!stamFileExists(folder)) stamMakeFolder(folder);
    }
    // Without its workspace the program cannot keep anything: it ends here, naming the folder.
    if (!QFileInfo(AppState::workspaceFolder).isDir())
        throw AppError(76, QStringLiteral("Path not found: ") + AppState::workspaceFolder, QStringLiteral("Main"));
    // What a killed run left half-written goes; every new file of this run is listed there.
    AtomicFile::recordIn(PathText::encode(AppState::workspaceFolder));
}
}
using namespace MainParts;

InstanceLock* instanceLock() { return lock().get(); }

void Main() {
    MainState s;
    beforeTrap(s);
    // From here errors go to the trap.
    auto go = [&](int stepAfter, const std::function<void()>& fn) {
        const Next next = runStatement(s, fn);
        if (next == Next::Go && stepAfter > 0) s.step = stepAfter;
        return next == Next::Go;
    };

    if (!go(0, [] {
            errorMode = 3;
            // The top-level filter is the application's notify with the crash-signal handler.
            SignalBridge::setCrashLogPath(cStackTrace::errorLogPath());
            SignalBridge::setCrashTraceSource(ProcessContext::trace()->buffer().constData(), ProcessContext::trace()->writePositionPtr());
            shellLibraryLoaded = true;
        }))
        return;
    if (!go(3, [] { InitCommonControlsVB(); })) return;
    if (!go(4, [] {
            traceLine(kMainTrace + QStringLiteral("SHOW SPLASH"));
            // A session end that came in meanwhile closed the forms: nothing more is shown.
            if (AppState::exitFlag) return;
            frmSplash* splash = frmSplash::load();
            centerForm(splash);
            if (ProcessContext::res()) splash->setPicture(ProcessContext::res()->resourceBMP(QStringLiteral("Logo")));
            splash->show();
            splash->repaint();
        }))
        return;
    if (!go(5, [] {
            const QStringList args = argumentsSource ? argumentsSource() : QCoreApplication::arguments();
            AppState::commandLineSearch = args.mid(1).join(QLatin1Char(' '));
        }))
        return;
    if (!go(0, [] { ProcessObjects::instance().setSecondaryClasses(); })) return;

    frmMain* window = nullptr;
    go(0, [] { traceLine(kMainTrace + QStringLiteral("LOAD FRMMAIN")); });
    s.loadingMainWindow = true;
    const Next loaded = runStatement(s, [&] {
        auto w = std::make_unique<frmMain>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        window = w.release();
        window->Form_Load();
    });
    s.loadingMainWindow = false;
    if (loaded == Next::Diagnostic) {
        if (window) window->deleteLater();
        diagnosticMode(s);
        return;
    }
    if (loaded == Next::EndMain) return;
    QPointer<frmMain> main = window;
    traceLine(kMainTrace + QStringLiteral("LOAD FRMMAIN") + QStringLiteral("- LOADED"));
    // The steps on the main window, as long as it has not been unloaded meanwhile.
    auto onWindow = [&](int stepAfter, const std::function<void()>& fn) { return main && go(stepAfter, fn); };

    if (!onWindow(6, [&] {
            main->setWindowState(Qt::WindowMaximized);
            main->QlblProgramStatus->setCaption(QStringLiteral("Initializing Program... Please Wait"));
        }))
        return;
    if (!go(9, [] {
            if (ProcessContext::common()) ProcessContext::common()->RegDB_Increment_Launches();
        }))
        return;
    if (!onWindow(10, [&] {
            main->Qmatte->hide();
            moveTw(main->Qmatte, 0, 0);
            main->Qmatte->setBackColor(VbColor::toColor(SystemColors::sysColor(5)));
        }))
        return;
    if (!onWindow(11, [&] { main->frmResize(true); })) return;
    if (!onWindow(12, [&] { main->setMainFormFeatures(); })) return;
    if (!onWindow(13, [&] { SetPointer(main); })) return;
    s.step = 15;
    if (!go(0, [] {
            // A leftover installer (and a download cut short) is removed whether or not it is there.
            cFTP_Updates::removeLeftovers();
        }))
        return;
    go(0, [] { cZipWork::loadZipMessages(); });
}

}
