/*
 * Shuts the program down in a fixed order, or turns a user's close into a return to the home
 * screen. Unload and window events both arrive in closeEvent, which asks Form_QueryUnload and,
 * unless that cancels, finishes with Form_Unload. Form_QueryUnload stops the search, closes the
 * other windows and releases the shared objects; the trace is released last because the earlier
 * steps still write to it. m_unloading bars a second run, and AppState::exitFlag tells the rest of
 * the program to stop.
 */
#include "shell/SearchMusic.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/WorkGuard.h"
#include "core/cResource.h"
#include "core/cStackTrace.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "platform/widgets/HelpWindow.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include <QCloseEvent>
#include <QPointer>
#include <optional>
#include "core/ProcessContext.h"

namespace frmMainShutdownParts {

// Unloads every loaded window but the main window, each recorded by its tag.
void unloadOtherForms(const frmMain* main) {
    const QList<QWidget*> forms = Forms::all();
    for (QWidget* w : forms) {
        QPointer<QWidget> form = w;
        // The main window is left out by pointer and by object name, as its own close event is
        // what runs this loop.
        if (!form || form == main || form->objectName() == QLatin1String("frmMain")) continue;
        traceLine(QStringLiteral("Unloading of ") + Forms::Tag(form));
        Forms::unload(form);
        form->close();
    }
}
}
using namespace frmMainShutdownParts;

// close() takes no argument, so the mode waits in m_unloadMode. The close event is handled before
// close() returns, and the reset keeps the mode from reaching a later close.
void frmMain::Unload(int unloadMode) {
    m_unloadMode = unloadMode;
    close();
    m_unloadMode.reset();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // A second request while the shutdown runs (a repeated signal, the watchdog) changes nothing.
    if (m_unloading) {
        e->ignore();
        return;
    }
    // A mode set by Unload wins. Otherwise an event from the window system counts as the user's
    // close and one raised by the program's own close() as a close by code.
    const int mode = m_unloadMode ? *m_unloadMode : (e->spontaneous() ? vbFormControlMenu : vbFormCode);
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) {
        e->ignore();
        return;
    }
    Form_Unload();
    Forms::unload(this);
    e->accept();
}

void frmMain::Form_QueryUnload(bool& cancel, int unloadMode) {
    QString trace = Name() + QStringLiteral("Form_QueryUnload");
    Proc p(trace, ErrorPreset{false, true, true, true, false});
    p.skipRestOnceLeft();
    // While the program exits every failing step is passed over, so the shutdown reaches its end.
    p.trap([](const AppError&) -> std::optional<Proc::Outcome> {
        if (AppState::exitFlag) return Proc::Outcome::Continue;
        return std::nullopt;
    });
    auto run = [&](auto&& fn) { p.step(fn); };
    auto stage = [&](int location) { p.location(location); };

    // These three modes end the program whatever is open. Any other mode ends it only while the
    // waiting panel exists; with a file search open, the user's close is cancelled and leads home.
    if (unloadMode == vbFormCode || unloadMode == vbAppWindows || unloadMode == vbAppTaskManager) {
        AppState::exitFlag = true;
        setEnabled(false);
    } else if (!cAppWaiting) {
        // A function is active: the user's close only returns to the home screen. Work of the
        // window that is yielding stops at its next yield.
        WorkGuard::closeRequested(static_cast<const QObject*>(this));
        cancel = true;
        run([&] { ClearAllObjects(trace); });
        run([&] { callStart(); });
        return;
    }
    // Set only after the cancelling branch, so a cancelled close can be requested again.
    m_unloading = true;
    WorkGuard::closeRequested(static_cast<const QObject*>(this));
    ProcessObjects& objects = ProcessObjects::instance();
    run([&] { abortSearch(); });
    run([&] { m_frmResize = false; });
    run([&] {
        if (objects.zappedFiles) objects.zappedFiles->persistZappedFiles();
    });
    stage(1);
    run([] { SearchMusic::close(); });
    stage(101);
    stage(102);
    run([] {
        if (ProcessContext::res()) ProcessContext::res()->resourceKillMusic();
    });
    stage(103);
    run([&] {
        // The timer runs for up to 7000 ms while the zip work is removed and the other windows
        // unload; it is stopped again once the main window is hidden.
        ControlTag::setTag(QTimerCtl, QStringLiteral("Stop"));
        QTimerCtl->setInterval(7000);
        QTimerCtl->start();
    });
    stage(104);
    run([] { cZipWork::clearZipMessages(); });
    stage(105);
    run([] { Initialzation::deleteZipWorkArea(); });
    stage(106);
    run([&] { unloadOtherForms(this); });
    stage(107);
    run([&] {
        hide();
        QTimerCtl->stop();
    });
    // Modes 0 to 5 map to strings 406 to 411 and any other mode to 412, so mode 1 adds string 407
    // to the trace.
    run([&] { trace += StringTable::text(unloadMode >= 0 && unloadMode <= 5 ? 406 + unloadMode : 412); });
    stage(3);
    run([&] {
        traceLine(QStringLiteral("CLEARALLOBJECTS") + trace);
        ClearAllObjects(trace);
    });
    run([] { HelpWindow::closeAll(); });
    run([&] { objects.releaseGlobalObjects(trace); });
    run([&] { objects.releaseSharedClasses(trace); });
    stage(5);
    run([&] {
        setEnabled(false);
        traceLine(QStringLiteral("Calling clearAllControls from ") + trace);
        clearAllControls();
    });
    run([&] {
        traceLine(QStringLiteral("CLOSEFORMS") + trace);
        unloadOtherForms(this);
        traceLine(QStringLiteral("AFTERCLOSEFORMS") + trace);
    });
    stage(4);
    run([&] { Qmatte->hide(); });
    run([&] {
        // Counted after the releases above, so classes still active here are left over. It must
        // precede Form_Unload, which releases the trace.
        cStackTrace* t = ProcessContext::trace();
        if (!t || t->countAtEndActiveClasses() <= 0) return;
        const qint32 count = t->countActiveClasses();
        t->recordTrace(QStringLiteral("AT END REFERENCE COUNT ERROR:%1.%2.%3 COUNT=%4")
                           .arg(AppState::versionMajor)
                           .arg(AppState::versionMinor)
                           .arg(AppState::versionRevision)
                           .arg(count));
        t->dumpMiniLog(m_hwnd);
    });
    run([&] {
        traceLine(QStringLiteral("CLEAR CRes") + trace);
        if (objects.res) {
            // Withdrawn before the reset, so that ProcessContext does not go on offering a
            // resource object that is gone.
            ProcessContextOwner::withdraw<cResource>();
            objects.res.reset();
        }
    });
    traceLine(QStringLiteral("EXIT") + trace);
}

void frmMain::Form_Unload() {
    // Every failing statement is passed over.
    auto quietly = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (...) {
        }
    };
    quietly([&] { traceLine(Name() + QStringLiteral("Form_Unload")); });
    quietly([&] {
        if (!AppState::updateWaiting) return;
        traceLine(Name() + QStringLiteral("installNew"));
        Initialzation::runUpdateInstaller();
    });
    quietly([&] { QTimerCtl->stop(); });
    // A user's close from the home screen arrives here with the flag still unset, as
    // Form_QueryUnload sets it only for the other three modes.
    AppState::exitFlag = true;
    quietly([&] { traceLine(Name() + QStringLiteral("EXITForm_Unload")); });
    quietly([] { ProcessObjects::instance().releaseCommonAndTrace(); });
}
