#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "shell/frmMain.h"
#include "ui/ControlTag.h"

bool frmMain::showExplorerMenu() const { return true; }

void frmMain::loadSplash() {}

void frmMain::loadAppWaiting(const QString& callerTrace) {
    Proc p(Name() + QStringLiteral("loadAppWaiting") + callerTrace);
    if (AppState::exitFlag) return;
    p.step(1, [&] {
        status(StringTable::text(523));
        QlblProgramStatus->show();
        QlblProgramStatus->raise();
    });
}

void frmMain::callStart() {
    const QString trace = Name() + QStringLiteral("callStart");
    Proc p(trace);
    ClearAllObjects(trace);
    loadAppWaiting(trace);
}

void frmMain::QTimerCtl_Timer() { QTimerCtl->stop(); }

void frmMain::QSpecialTimer_Timer() {
    QSpecialTimer->stop();
    if (ControlTag::tag(QSpecialTimer) == QLatin1String("RELOAD")) {
        ControlTag::setTag(QSpecialTimer, QString());
        return;
    }
    if (!AppState::exitFlag) callStart();
}

void frmMain::setMainFormFeatures() {}
