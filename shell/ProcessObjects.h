#pragma once
#include "platform/ImageLibrary.h"
#include "core/DeferredRelease.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class cCommon;
class cStackTrace;
class cResource;
class cOpSys;
class cFile;
class cFileAssociations;
class cKeepers;
class cSessionOptions;
class cUtil;
class cFormUtil;
class cMenu;
class cSharedFunctions;
class cString;
class cZipWork;
class CVersion;
class cPrintFunctions;
class cOfficeDoc;
class cZappedFiles;
class cInifile;
class WindowDirectory;
class DpkgDatabase;
class LinkerCache;

// Owns the process-wide objects from their creation at start-up to their release at
// shutdown or in the emergency exit, and publishes them through AppState while they live.
class ProcessObjects {
public:
    static ProcessObjects& instance();

    // The common-functions object and the first trace object, made first.
    void createCommonAndTrace();
    // The trace object that lives for the rest of the run; the first one is dropped.
    void replaceTrace();
    // Resource, utility and operating-system objects.
    void setClasses();
    // The second group: file facts, file types, window utility, never-delete list, zip helper,
    // version reader, printing, shared launchers, Office documents, image library, session settings.
    void setSecondaryClasses();
    // The shutdown's release of the process-wide objects ("CLEARGLOBALOBJECTS"), in its fixed order.
    void releaseGlobalObjects(const QString& callerTrace);
    // The shutdown's release of the shared objects ("CLEARSHAREDCLASSES"), in its fixed order.
    void releaseSharedClasses(const QString& callerTrace);
    // The emergency exit's release: string builder, file types, operating system, pending
    // deletes, session settings, printing, shared launchers.
    void releaseForEmergency(const QString& callerTrace);
    // Empties the live-object registry and drops the common-functions, trace and utility objects.
    void releaseCommonAndTrace();
    // The utility object and the trace object as the emergency exit drops them, last.
    void releaseTraceAndUtil();
    // Ends the objects dropped during the run; the trace object writes the end-of-run record as
    // it goes. Called once the event loop has ended.
    void finalRelease();

    // The loaded windows as the utilities see them; lives as long as the process context.
    std::unique_ptr<WindowDirectory> windows;
    std::unique_ptr<cCommon> common;
    std::unique_ptr<cStackTrace> trace;
    std::unique_ptr<cResource> res;
    std::unique_ptr<cUtil> util;
    std::unique_ptr<cOpSys> opSys;
    std::unique_ptr<cFile> file;
    std::unique_ptr<cFileAssociations> fileAssociations;
    std::unique_ptr<cFormUtil> formUtil;
    std::unique_ptr<cKeepers> keepers;
    std::unique_ptr<cZipWork> zipWork;
    std::unique_ptr<CVersion> version;
    std::unique_ptr<cPrintFunctions> printFunctions;
    std::unique_ptr<cOfficeDoc> officeDoc;
    // The image library the image windows share (with its one image handle).
    std::unique_ptr<ImageLibrary> imageLibrary;
    std::unique_ptr<cSessionOptions> sessionOptions;
    // The system's package database and linker cache (root "/"); plain readers, not registered.
    std::unique_ptr<DpkgDatabase> dpkg;
    std::unique_ptr<LinkerCache> linkerCache;
    // The saved-search file of a command-line start while its type is read.
    std::unique_ptr<cInifile> currentIniFile;
    // The pending-deletes list, made by the main window's second start-up step.
    std::unique_ptr<cZappedFiles> zappedFiles;
    // The shared viewer launchers; made at start-up, or by the main window's first release of everything.
    std::shared_ptr<cSharedFunctions> sharedFunctions;
    // The menu service, made by the main window's load.
    std::shared_ptr<cMenu> menu;
    // The unzip work string the zip routines make on demand; released with everything else.
    std::unique_ptr<cString> strUncompressedData;

    // Called with the class name before each object of the two start-up groups is made (a
    // test makes a creation fail by raising an error from it).
    std::function<void(const QString& className)> creationProbe;

private:
    ProcessObjects();
    // The run as a busy stretch of DeferredRelease: an object whose reference is dropped while
    // code up the call stack may still use it (the emergency exit, the window's unload) is handed
    // over under this scope and ends when finalRelease closes it.
    std::optional<DeferredRelease::BusyScope> m_run;
    // Drops a released reference; the object ends with the run.
    template <typename Ref>
    void retire(Ref& ref);
    void probe(const char* className);
};
