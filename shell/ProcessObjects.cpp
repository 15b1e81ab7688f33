#include "shell/ProcessObjects.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cFileAssociations.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cOpSys.h"
#include "core/cResource.h"
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "core/cString.h"
#include "core/cUtil.h"
#include "files/CVersion.h"
#include "files/cOfficeDoc.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "search/DocumentWordReader.h"
#include "search/cInifile.h"
#include "platform/DialogService.h"
#include "platform/SignalBridge.h"
#include "ui/host/cFunctionObject.h"
#include "ui/cMenu.h"
#include "ui/viewers/cSharedFunctions.h"
#include "ui/cPrintFunctions.h"
#include "ui/FormsDirectory.h"
#include "net/cFTP_Updates.h"
#include <optional>
#include "core/ProcessContext.h"

namespace ProcessObjectsParts {
const QString kObjectsInit = QStringLiteral("INITIALIZATION=>");

// Runs one statement; the error it raised, if any.

// A registration whose object was never made fails as such a call does.
template <typename T>
void registerObject(const T& ref, const QString& instanceName, const QString& creator) {
    if (!ref) throw AppError::of(91);
    ref->regClass(instanceName, creator);
}

// Makes one process-wide object as one step of a start procedure and registers it as the next;
// `publish` makes it reachable program-wide. `run` is the procedure's trapped step runner.
template <typename Run, typename Ref, typename Publish, typename... Args>
void makeAndRegister(Run& run, int makeStep, int regStep, Ref& ref, const std::function<void()>& probeFn,
                     Publish publish, const QString& instanceName, const QString& creator, Args... args) {
    using Held = typename Ref::element_type;
    run(makeStep, [&] {
        probeFn();
        ref = Ref(new Held(args...));
        publish(ref.get());
    });
    run(regStep, [&] { registerObject(ref, instanceName, creator); });
}

// Releases a published object: cleared, withdrawn from where the program reaches it, then ended.
template <typename Ref, typename Unpublish>
void releasePublished(Ref& ref, const QString& callerTrace, Unpublish unpublish) {
    if (!clearObjImpl(ref.get(), callerTrace)) return;
    unpublish();
    ref.reset();
}

}
using namespace ProcessObjectsParts;

ProcessObjects::ProcessObjects() : windows(std::make_unique<FormsDirectory>()) {
    m_run.emplace(this);
    // Only an installer the updates subsystem downloaded and matched is ever handed over.
    ProcessContextOwner::publishInstallerCheck(&cFTP_Updates::installerVerified);
}

template <typename Ref>
void ProcessObjects::retire(Ref& ref) {
    if (!ref) return;
    using Held = typename Ref::element_type;
    DeferredRelease::releaseLater(std::shared_ptr<Held>(std::move(ref)), this);
    ref.reset();
}

ProcessObjects& ProcessObjects::instance() {
    static ProcessObjects objects;
    return objects;
}

void ProcessObjects::probe(const char* className) {
    if (creationProbe) creationProbe(QString::fromLatin1(className));
}

void ProcessObjects::createCommonAndTrace() {
    common = std::make_unique<cCommon>();
    ProcessContextOwner::publish(common.get());
    trace = std::make_unique<cStackTrace>();
    ProcessContextOwner::publish(trace.get());
    common->regClass(QStringLiteral("cCommon"), kObjectsInit);
    common->SetWinDirs();
    common->major(QString::number(AppState::versionMajor));
    common->minor(QString::number(AppState::versionMinor));
    common->revision(QString::number(AppState::versionRevision));
    common->ProductName(QString::fromLatin1(AppState::productName));
    common->Title(QString::fromLatin1(AppState::appTitle));
}

void ProcessObjects::replaceTrace() {
    auto second = std::make_unique<cStackTrace>();
    ProcessContextOwner::publish(second.get());
    trace = std::move(second);
}

void ProcessObjects::setClasses() {
    const QString name = kObjectsInit + QStringLiteral("setClasses");
    Proc p(name, ErrorPreset{false, false, false, true, false});
    p.location(1);
    bool retried = false;  // one silent retry of an automation error per call
    p.skipRestOnceLeft();
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() >= 0) return std::nullopt;
        if (!retried) {
            retried = true;
            return Proc::Outcome::Retry;
        }
        quietErrorRecord(name, p.keys(), p.location(), e);
        AppState::exitFlag = true;
        return Proc::Outcome::Leave;
    });
    auto run = [&](int location, auto&& fn) { p.step(location, fn); };
    // The Word duplicate search keys documents by their text through our document reader.
    if (!WordReader::make)
        WordReader::make = [](WordReader::Report report) { return std::make_unique<DocumentWordReader>(std::move(report)); };
    run(2, [&] {
        probe("cResource");
        res = std::make_unique<cResource>();
        ProcessContextOwner::publish(res.get());
    });
    run(2, [&] {
        registerObject(res, QStringLiteral("cRes"), kObjectsInit);
        res->appPath(AppState::workspaceFolder);
    });
    makeAndRegister(run, 3, 3, util, [&] { probe("cUtil"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cUtil"), kObjectsInit, windows.get());
    makeAndRegister(run, 5, 6, opSys, [&] { probe("cOpSys"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cOSVer"), kObjectsInit);
    run(7, [] {});
}

void ProcessObjects::setSecondaryClasses() {
    const QString name = kObjectsInit + QStringLiteral("setSecondaryClasses");
    Proc p(name, ErrorPreset{false, false, false, true, false});
    p.skipRestOnceLeft();
    p.trap([&](const AppError&) -> std::optional<Proc::Outcome> {
        if (p.location() < 99) return std::nullopt;
        // From here every failure is taken for the image library's.
        DialogService::instance().msgBox(QStringLiteral("problem with image library"), Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
        return Proc::Outcome::Continue;
    });
    auto run = [&](int location, auto&& fn) { p.step(location, fn); };
    makeAndRegister(run, 1, 1, file, [&] { probe("cFile"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cFile"), kObjectsInit);
    makeAndRegister(run, 2, 2, fileAssociations, [&] { probe("cFileAssociations"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cFileAssociations"), name);
    makeAndRegister(run, 3, 3, formUtil, [&] { probe("cFormUtil"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("FormUtil"), name, windows.get());
    makeAndRegister(run, 4, 4, keepers, [&] { probe("cKeepers"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cKeepers"), kObjectsInit);
    makeAndRegister(run, 5, 5, zipWork, [&] { probe("cZipWork"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cZipWork"), kObjectsInit);
    makeAndRegister(run, 6, 6, version, [&] { probe("cVersion"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cVer"), name);
    makeAndRegister(run, 7, 7, printFunctions, [&] { probe("cPrintFunctions"); }, [](auto*) {}, QStringLiteral("cPrintFunctions"), kObjectsInit);
    makeAndRegister(run, 8, 8, sharedFunctions, [&] { probe("cSharedFunctions"); }, [](auto*) {}, QStringLiteral("cSharedFunctions"), kObjectsInit);
    makeAndRegister(run, 9, 9, officeDoc, [&] { probe("cOfficeDoc"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cOfficeDoc"), kObjectsInit, windows.get());
    run(99, [&] {
        imageLibrary = std::make_unique<ImageLibrary>();
        ProcessContextOwner::publish(imageLibrary.get());
    });
    // Readers of the system's own files below "/": they hold nothing but their root and live for the run.
    run(99, [&] {
        dpkg = std::make_unique<DpkgDatabase>(QStringLiteral("/"));
        linkerCache = std::make_unique<LinkerCache>(QStringLiteral("/"));
        ProcessContextOwner::publish(dpkg.get());
        ProcessContextOwner::publish(linkerCache.get());
    });
    makeAndRegister(run, 99, 99, sessionOptions, [&] { probe("cSessionOptions"); }, [](auto* o) { ProcessContextOwner::publish(o); }, QStringLiteral("cSessionOptions"), kObjectsInit);
}

void ProcessObjects::releaseGlobalObjects(const QString& callerTrace) {
    traceLine(QStringLiteral("CLEARGLOBALOBJECTS") + callerTrace);
    releasePublished(file, callerTrace + QStringLiteral("cFile"), [&] { ProcessContextOwner::withdraw<cFile>(); });
    releasePublished(zappedFiles, callerTrace + QStringLiteral("cZap"), [&] { if (cZappedFiles::current() == zappedFiles.get()) cZappedFiles::current(nullptr); });
    releasePublished(fileAssociations, callerTrace + QStringLiteral("cFileAssociations"), [&] { ProcessContextOwner::withdraw<cFileAssociations>(); });
    releasePublished(opSys, callerTrace + QStringLiteral("cOSVer"), [&] { ProcessContextOwner::withdraw<cOpSys>(); });
    releasePublished(keepers, callerTrace + QStringLiteral("cKeepers"), [&] { ProcessContextOwner::withdraw<cKeepers>(); });
    releasePublished(sessionOptions, callerTrace + QStringLiteral("cSessionOptions"), [&] { ProcessContextOwner::withdraw<cSessionOptions>(); });
    if (ProcessContext::zipWork() == zipWork.get()) ProcessContextOwner::withdraw<cZipWork>();
    clearObj(zipWork, callerTrace + QStringLiteral("cZipWork"));
    clearObj(printFunctions, callerTrace + QStringLiteral("cPrintFunctions"));
    if (ProcessContext::imageLibrary() == imageLibrary.get()) ProcessContextOwner::withdraw<ImageLibrary>();
    imageLibrary.reset();
}

void ProcessObjects::releaseSharedClasses(const QString& callerTrace) {
    traceLine(QStringLiteral("CLEARSHAREDCLASSES") + callerTrace);
    if (sharedFunctions) sharedFunctions->cleanUpSharedClasses();
    clearObj(sharedFunctions, callerTrace + QStringLiteral("cSharedFunctions"));
    releasePublished(officeDoc, callerTrace + QStringLiteral("cOfficeDoc"), [&] { ProcessContextOwner::withdraw<cOfficeDoc>(); });
    releasePublished(res, callerTrace + QStringLiteral("cRes"), [&] { ProcessContextOwner::withdraw<cResource>(); });
    // The utility object may still be in use further up the call stack: it ends with the run.
    if (clearObjImpl(util.get(), callerTrace + QStringLiteral("cUtil"))) {
        ProcessContextOwner::withdraw<cUtil>();
        retire(util);
    }
    releasePublished(formUtil, callerTrace + QStringLiteral("cFormUtil"), [&] { ProcessContextOwner::withdraw<cFormUtil>(); });
    if (ProcessContext::version() == version.get()) ProcessContextOwner::withdraw<CVersion>();
    clearObj(version, callerTrace + QStringLiteral("cVersion"));
    clearObj(menu, callerTrace + QStringLiteral("cMenu"));
}

// The failing procedure, and those that called it, may still be running inside one of these
// objects: every object dropped here lives on until the end of the run.
void ProcessObjects::releaseForEmergency(const QString& callerTrace) {
    if (sharedFunctions) {
        try {
            sharedFunctions->cleanUpSharedClasses();
        } catch (...) {
        }
    }
    if (clearObjImpl(strUncompressedData.get(), callerTrace)) retire(strUncompressedData);
    if (clearObjImpl(fileAssociations.get(), callerTrace)) {
        ProcessContextOwner::withdraw<cFileAssociations>();
        retire(fileAssociations);
    }
    if (clearObjImpl(opSys.get(), callerTrace)) {
        ProcessContextOwner::withdraw<cOpSys>();
        retire(opSys);
    }
    if (clearObjImpl(zappedFiles.get(), callerTrace)) {
        if (cZappedFiles::current() == zappedFiles.get()) cZappedFiles::current(nullptr);
        retire(zappedFiles);
    }
    if (clearObjImpl(sessionOptions.get(), callerTrace)) {
        ProcessContextOwner::withdraw<cSessionOptions>();
        retire(sessionOptions);
    }
    if (clearObjImpl(printFunctions.get(), callerTrace)) retire(printFunctions);
    if (clearObjImpl(sharedFunctions.get(), callerTrace)) retire(sharedFunctions);
}

void ProcessObjects::releaseCommonAndTrace() {
    if (ProcessContext::trace()) ProcessContext::trace()->clearClass();
    ProcessContextOwner::withdraw<cCommon>();
    retire(common);
    ProcessContextOwner::withdraw<cStackTrace>();
    SignalBridge::setCrashTraceSource(nullptr, nullptr);
    retire(trace);
    ProcessContextOwner::withdraw<cUtil>();
    retire(util);
}

void ProcessObjects::releaseTraceAndUtil() {
    if (ProcessContext::trace()) ProcessContext::trace()->clearClass();
    ProcessContextOwner::withdraw<cStackTrace>();
    SignalBridge::setCrashTraceSource(nullptr, nullptr);
    retire(trace);
    ProcessContextOwner::withdraw<cUtil>();
    retire(util);
}

void ProcessObjects::finalRelease() {
    // The run ends: what was retired during it goes first, in the order it was retired. A later
    // run of the same process (tests) gets a scope of its own.
    m_run.reset();
    m_run.emplace(this);
    // What an early end left unreleased goes now, while the application still exists; the
    // trace object is last, so its end-of-run record closes the log.
    auto unpublish = [](auto* published, const auto& owned) {
        using T = std::remove_pointer_t<decltype(published)>;
        if (published == owned.get()) ProcessContextOwner::withdraw<T>();
    };
    unpublish(ProcessContext::file(), file);
    unpublish(ProcessContext::fileAssociations(), fileAssociations);
    unpublish(ProcessContext::keepers(), keepers);
    unpublish(ProcessContext::sessionOptions(), sessionOptions);
    unpublish(ProcessContext::formUtil(), formUtil);
    unpublish(ProcessContext::res(), res);
    unpublish(ProcessContext::util(), util);
    unpublish(ProcessContext::common(), common);
    unpublish(ProcessContext::opSys(), opSys);
    unpublish(ProcessContext::zipWork(), zipWork);
    unpublish(ProcessContext::version(), version);
    if (zappedFiles && cZappedFiles::current() == zappedFiles.get()) cZappedFiles::current(nullptr);
    strUncompressedData.reset();
    menu.reset();
    sharedFunctions.reset();
    zappedFiles.reset();
    sessionOptions.reset();
    if (ProcessContext::imageLibrary() == imageLibrary.get()) ProcessContextOwner::withdraw<ImageLibrary>();
    imageLibrary.reset();
    if (ProcessContext::officeDoc() == officeDoc.get()) ProcessContextOwner::withdraw<cOfficeDoc>();
    officeDoc.reset();
    printFunctions.reset();
    version.reset();
    zipWork.reset();
    keepers.reset();
    formUtil.reset();
    fileAssociations.reset();
    file.reset();
    opSys.reset();
    util.reset();
    res.reset();
    common.reset();
    if (trace) {
        if (ProcessContext::trace() == trace.get()) {
            ProcessContextOwner::withdraw<cStackTrace>();
            SignalBridge::setCrashTraceSource(nullptr, nullptr);
        }
        trace.reset();
    }
}
