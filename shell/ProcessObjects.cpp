#include "shell/ProcessObjects.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "core/cFileAssociations.h"
#include "core/cKeepers.h"
#include "core/cOpSys.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "platform/SignalBridge.h"
#include "core/cString.h"
#include "shell/cFunctionObject.h"
#include "shell/cMenu.h"
#include "shell/cSharedFunctions.h"

namespace {
const QString kInit = QStringLiteral("INITIALIZATION=>");
}

ProcessObjects& ProcessObjects::instance() {
    static ProcessObjects objects;
    return objects;
}

void ProcessObjects::createCommonAndTrace() {
    trace = std::make_unique<cStackTrace>();
    AppState::trace = trace.get();
    common = std::make_unique<cCommon>();
    AppState::common = common.get();
    common->regClass(QStringLiteral("cCommon"), kInit);
    common->SetWinDirs();
    common->major(QString::number(AppState::versionMajor));
    common->minor(QString::number(AppState::versionMinor));
    common->revision(QString::number(AppState::versionRevision));
    common->ProductName(QString::fromLatin1(AppState::productName));
    common->Title(QString::fromLatin1(AppState::appTitle));
}

void ProcessObjects::setClasses() {
    Proc p(kInit + QStringLiteral("setClasses"), ErrorPreset::quiet());
    const bool ok = p.step(1, [&] {
        res = std::make_unique<cResource>();
        AppState::res = res.get();
        res->regClass(QStringLiteral("cRes"), kInit);
        res->appPath(AppState::workspaceFolder);
        util = std::make_unique<cUtil>();
        AppState::util = util.get();
        util->regClass(QStringLiteral("cUtil"), kInit);
        opSys = std::make_unique<cOpSys>();
        cOpSys::processWide(opSys.get());
        opSys->regClass(QStringLiteral("cOSVer"), kInit);
    });
    if (!ok) AppState::exitFlag = true;
}

void ProcessObjects::setSecondaryClasses() {
    Proc p(kInit + QStringLiteral("setSecondaryClasses"));
    p.step(1, [&] {
        file = std::make_unique<cFile>();
        AppState::file = file.get();
        file->regClass(QStringLiteral("cFile"), kInit);
        fileAssociations = std::make_unique<cFileAssociations>();
        AppState::fileAssociations = fileAssociations.get();
        fileAssociations->regClass(QStringLiteral("cFileAssociations"), kInit);
        formUtil = std::make_unique<cFormUtil>();
        AppState::formUtil = formUtil.get();
        formUtil->regClass(QStringLiteral("FormUtil"), p.name());
        keepers = std::make_unique<cKeepers>();
        AppState::keepers = keepers.get();
        keepers->regClass(QStringLiteral("cKeepers"), kInit);
    });
    p.step(2, [&] {
        sessionOptions = std::make_unique<cSessionOptions>();
        AppState::sessionOptions = sessionOptions.get();
        sessionOptions->regClass(QStringLiteral("cSessionOptions"), kInit);
    });
}

void ProcessObjects::loadFileTypes() {
    if (!fileAssociations) return;
    fileAssociations->GetRegData();
    if (AppState::exitFlag) return;
    fileAssociations->appPath(AppState::workspaceFolder);
    fileAssociations->doCommonFiles();
}

void ProcessObjects::releaseSecondary(const QString& callerTrace) {
    clearObj(strUncompressedData, callerTrace);
    clearObj(sharedFunctions, callerTrace);
    clearObj(menu, callerTrace);
    AppState::file = nullptr;
    clearObj(file, callerTrace);
    AppState::fileAssociations = nullptr;
    clearObj(fileAssociations, callerTrace);
    cOpSys::processWide(nullptr);
    clearObj(opSys, callerTrace);
    AppState::keepers = nullptr;
    clearObj(keepers, callerTrace);
    AppState::sessionOptions = nullptr;
    clearObj(sessionOptions, callerTrace);
    AppState::res = nullptr;
    clearObj(res, callerTrace);
    AppState::formUtil = nullptr;
    clearObj(formUtil, callerTrace);
}

void ProcessObjects::releaseCommonAndTrace() {
    if (common) {
        AppState::common = nullptr;
        common.reset();
    }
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
    // The utility object goes after the trace object, as the shutdown's last release.
    AppState::util = nullptr;
    util.reset();
}
