#pragma once
#include <QString>
#include <memory>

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

// Owns the process-wide objects from their creation at start-up to their release at
// shutdown or in the emergency exit, and publishes them through AppState while they live.
class ProcessObjects {
public:
    static ProcessObjects& instance();

    // The common-functions and trace objects, made first.
    void createCommonAndTrace();
    // Resource, utility and operating-system objects.
    void setClasses();
    // The second group: file facts, file types, window utilities, never-delete list, ..., session settings.
    void setSecondaryClasses();
    // Fills the file-type tables (until the start-up panel does it).
    void loadFileTypes();
    // Releases the process-wide objects in the fixed shutdown order (cCommon and the trace stay).
    void releaseSecondary(const QString& callerTrace);
    // Releases the common-functions object and the trace object, last of all; the trace
    // object writes the end-of-run record as it goes.
    void releaseCommonAndTrace();

    std::unique_ptr<cCommon> common;
    std::unique_ptr<cStackTrace> trace;
    std::unique_ptr<cResource> res;
    std::unique_ptr<cUtil> util;
    std::unique_ptr<cOpSys> opSys;
    std::unique_ptr<cFile> file;
    std::unique_ptr<cFileAssociations> fileAssociations;
    std::unique_ptr<cFormUtil> formUtil;
    std::unique_ptr<cKeepers> keepers;
    std::unique_ptr<cSessionOptions> sessionOptions;
    // The shared viewer launchers; made at start-up, or by the main window's first release of everything.
    std::shared_ptr<cSharedFunctions> sharedFunctions;
    // The menu service, made by the main window's load.
    std::shared_ptr<cMenu> menu;
    // The unzip work string the zip routines make on demand; released with everything else.
    std::unique_ptr<cString> strUncompressedData;

private:
    ProcessObjects() = default;
};
