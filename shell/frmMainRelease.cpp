#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/cStackTrace.h"
#include "ui/cMenu.h"
#include "ui/viewers/cSharedFunctions.h"
#include "shell/frmMain.h"
#include "core/cString.h"
#include "shell/ProcessObjects.h"
#include "ui/controls/ControlTag.h"
#include "ui/Forms.h"
#include <QApplication>
#include "core/ProcessContext.h"

namespace frmMainReleaseDetail {
// The members in the fixed order of every release of everything.
struct ReleaseStep {
    frmMain::Ref frmMain::*member;
    const char* name;
};
}
using namespace frmMainReleaseDetail;

QList<QWidget*> frmMain::loadedForms() { return Forms::all(); }

bool frmMain::isFormLoaded(const QString& name) { return Forms::byName(name) != nullptr; }

void frmMain::ClearAllObjects(const QString& callerTrace) {
    const QString trace = Name() + QStringLiteral("ClearAllObjects") + QStringLiteral(" Called By: ") + callerTrace;
    Proc p(trace);
    int loopIndex = 0;
    // Each statement runs under the routine's own error handling: quiet for automation errors and
    // for a missing bar button, straight to the end while the program exits, else the box.
    p.skipRestOnceLeft();
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (AppState::exitFlag) return Proc::Outcome::Leave;
        if (e.number() < 0) {
            quietErrorRecord(trace, p.keys(), p.location(), e);
            return Proc::Outcome::Continue;
        }
        if (e.number() != 340) return std::nullopt;
        const auto i = static_cast<size_t>(loopIndex);
        const BarButtonEntry entry = i < barButtons.size() ? barButtons[i] : BarButtonEntry{};
        traceLine(QStringLiteral("ClearAllObjects: ButtonCaption=") + entry.caption + QStringLiteral("status=") +
                  (entry.loaded ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral("I=") +
                  QString::number(loopIndex));
        if (ProcessContext::trace()) ProcessContext::trace()->dumpPartialLog();
        return Proc::Outcome::Continue;
    });
    auto run = [&](int step, auto&& fn) { p.step(step, fn); };

    run(2, [&] {
        if (!ProcessObjects::instance().sharedFunctions) {
            ProcessObjects::instance().sharedFunctions = std::make_shared<cSharedFunctions>();
            ProcessObjects::instance().sharedFunctions->regClass(QStringLiteral("cSharedFunctions"), trace);
        }
        ProcessObjects::instance().sharedFunctions->cleanUpSharedClasses();
    });

    static const ReleaseStep kOrder[] = {
        {&frmMain::cSynchronize, "cSynchronize"},
        {nullptr, "cSearchCriteria"},
        {&frmMain::cRegisteredSharedDlls, "cRegisteredSharedDlls"},
        {&frmMain::cAppWaiting, "cAppWaiting"},
        {&frmMain::cInProgress, "cInProgress"},
        {&frmMain::cFoundFiles, "cFoundFiles"},
        {&frmMain::cMapFiles, "cMapFiles"},
        {&frmMain::cEmptyFolders, "cEmptyFolders"},
        {&frmMain::cFolderNameSearch, "cFolderNameSearch"},
        {&frmMain::cExtensions, "cExtensions"},
        {&frmMain::cDuplicates, "cDuplicates"},
        {&frmMain::cDependencyDisplay, "cDependencyDisplay"},
        {&frmMain::cExplorer, "cExplorer"},
        {&frmMain::cShowSpecialFolders, "cShowSpecialFolders"},
        {&frmMain::cProtectedFiles, "cProtectedFiles"},
        {&frmMain::cUninstall, "cUninstall"},
        {&frmMain::cAssociated, "cAssociated"},
        {&frmMain::cActiveProcesses, "cActiveProcesses"},
        {&frmMain::cDrives, "cDrives"},
        {&frmMain::cOptions, "cOptions"},
        {&frmMain::cStats, "cStats"},
        {&frmMain::cAttributes, "cAttributes"},
        {&frmMain::cWastedSpace, "cWastedSpace"},
        {&frmMain::cRevisionList, "cRevisionList"},
        {&frmMain::cSelectOps, "cSelectOps"},
    };
    for (const ReleaseStep& s : kOrder) {
        run(3, [&] {
            if (s.member) clearObj(this->*(s.member), trace + QString::fromLatin1(s.name));
            else clearObj(m_currentSearch, trace + QString::fromLatin1(s.name));
        });
    }
    run(3, [&] { clearObj(ProcessObjects::instance().strUncompressedData, trace + QStringLiteral("g.strUncompressedData")); });

    run(4, [&] {
        const int buttons = QBarButton.count();
        traceLine(QStringLiteral("CLEARBUTTONS") + trace + QLatin1Char('|') + QString::number(buttons));
        for (loopIndex = normalButtonsOnLeft; loopIndex < buttons; ++loopIndex) {
            run(4, [&] { QBarButton.unload(loopIndex); });
        }
    });

    if (!p.left()) {
        traceLine(QStringLiteral("COUNTINGACTIVECLASSES") + trace);
        if (!AppState::exitFlag && ProcessContext::trace()) {
            run(6, [&] {
                cStackTrace& t = *ProcessContext::trace();
                if (t.countActiveClasses() > 0) tryAgainToClose();
                if (t.countActiveClasses() > 0) {
                    const qint32 count = t.countActiveClasses();
                    t.recordTrace(QStringLiteral("REFERENCE COUNT ERROR:%1.%2.%3 COUNT=%4")
                                      .arg(AppState::versionMajor)
                                      .arg(AppState::versionMinor)
                                      .arg(AppState::versionRevision)
                                      .arg(count));
                    t.dumpMiniLog(m_hwnd);
                }
            });
            run(7, [&] {
                traceLine(QStringLiteral("COUNTINGCONTROLS") + trace);
                // The count is compared only while the report is switched on; nothing turns it on.
                if (m_controlsReport && Controls.count() != expectedControlCount) {
                    traceLine(QStringLiteral("%1.%2.%3 CONTROLS COUNT=%4/%5")
                                  .arg(AppState::versionMajor)
                                  .arg(AppState::versionMinor)
                                  .arg(AppState::versionRevision)
                                  .arg(Controls.count())
                                  .arg(expectedControlCount));
                }
                traceLine(QStringLiteral("COUNTINGFORMS") + trace);
            });
        }
        if (!AppState::exitFlag) {
            run(8, [&] {
                const auto forms = loadedForms();
                if (forms.size() == 1) return;
                for (QWidget* w : forms)
                    traceLine(QStringLiteral("formCount Error: ") + Forms::Name(w) + QLatin1Char('|') + Forms::Tag(w));
                if (ProcessContext::trace()) ProcessContext::trace()->dumpMiniLog(m_hwnd);
            });
        }
    }
    traceLine(QStringLiteral("EXIT") + trace);
}

void frmMain::tryAgainToClose() {
    const QString trace = Name() + QStringLiteral("tryAgainToClose");
    traceLine(trace);
    const std::pair<Ref*, const char*> order[] = {
        {&cSynchronize, "cSynchronize"}, {nullptr, "cSearchCriteria"}, {&cRegisteredSharedDlls, "cRegisteredSharedDlls"},
        {&cAppWaiting, "cAppWaiting"}, {&cInProgress, "cInProgress"}, {&cFoundFiles, "cFoundFiles"},
        {&cMapFiles, "cMapFiles"}, {&cEmptyFolders, "cEmptyFolders"}, {&cFolderNameSearch, "cFolderNameSearch"},
        {&cExtensions, "cExtensions"}, {&cDuplicates, "cDuplicates"}, {&cDependencyDisplay, "cDependencyDisplay"},
        {&cExplorer, "cExplorer"}, {&cShowSpecialFolders, "cShowSpecialFolders"}, {&cProtectedFiles, "cProtectedFiles"},
        {&cUninstall, "cUninstall"}, {&cAssociated, "cAssociated"}, {&cActiveProcesses, "cActiveProcesses"},
        {&cDrives, "cDrives"}, {&cOptions, "cOptions"}, {&cStats, "cStats"}, {&cAttributes, "cAttributes"},
        {&cWastedSpace, "cWastedSpace"}, {&cRevisionList, "cRevisionList"}, {&cSelectOps, "cSelectOps"},
    };
    for (const auto& [ref, name] : order) {
        if (ref) clearObj(*ref, trace + QString::fromLatin1(name));
        else clearObj(m_currentSearch, trace + QString::fromLatin1(name));
    }
}

// A function object that closes itself has cleared itself already; dropping the member ends it
// once its own call has returned, and the home timer returns to the home screen.
void frmMain::terminateActiveProcesses() {
    cActiveProcesses.reset();
    QSpecialTimer->start();
}
void frmMain::terminateAssociated() {
    cAssociated.reset();
    QSpecialTimer->start();
}
void frmMain::terminateDrives() {
    cDrives.reset();
    QSpecialTimer->start();
}
void frmMain::terminateEmptyFolders() {
    cEmptyFolders.reset();
    QSpecialTimer->start();
}
void frmMain::terminateFolderNameSearch() {
    cFolderNameSearch.reset();
    QSpecialTimer->start();
}
void frmMain::terminateFoundFolders() { terminateFolderNameSearch(); }
void frmMain::terminateProtectedFiles() {
    cProtectedFiles.reset();
    QSpecialTimer->start();
}
void frmMain::terminateRegisteredDLLs() {
    cRegisteredSharedDlls.reset();
    QSpecialTimer->start();
}
void frmMain::terminateRevisionList() {
    cRevisionList.reset();
    QSpecialTimer->start();
}
void frmMain::terminateSpecialFolders() {
    cShowSpecialFolders.reset();
    QSpecialTimer->start();
}
void frmMain::terminateStats() {
    cStats.reset();
    QSpecialTimer->start();
}
void frmMain::terminateUninstall() {
    cUninstall.reset();
    QSpecialTimer->start();
}
void frmMain::terminateWastedSpace() {
    cWastedSpace.reset();
    QSpecialTimer->start();
}

void frmMain::terminateAttributes() {
    clearObj(cAttributes, Name() + QStringLiteral("terminateAttributes") + QStringLiteral("cAttributes"));
    QSpecialTimer->start();
}

void frmMain::terminateOptions() {
    cOptions.reset();
    if (ProcessObjects::instance().menu) ProcessObjects::instance().menu->assignFunctionMenuItems(6, true);
    QSpecialTimer->start();
}

void frmMain::terminateBackup() {
    if (isFormLoaded(QStringLiteral("frmBackup"))) {
        const auto forms = loadedForms();
        for (QWidget* w : forms)
            if (w->objectName() == QLatin1String("frmBackup")) w->close();
        DoEvents();
    }
    QSpecialTimer->start();
}
