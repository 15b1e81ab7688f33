#pragma once
#include <QString>
#include <functional>

class cStackTrace;
class cCommon;
class cSessionOptions;
class cUtil;
class cFormUtil;
class cResource;
class cFile;
class cFileAssociations;
class cKeepers;
class cOpSys;
class cZipWork;
class CVersion;
class cOfficeDoc;
class DpkgDatabase;
class LinkerCache;
class ImageLibrary;

// Where the process-wide objects are published; read through ProcessContext.
struct ProcessContextSlots {
    cStackTrace* trace = nullptr;
    cCommon* common = nullptr;
    cSessionOptions* sessionOptions = nullptr;
    cUtil* util = nullptr;
    cFormUtil* formUtil = nullptr;
    cResource* res = nullptr;
    cFile* file = nullptr;
    cFileAssociations* fileAssociations = nullptr;
    cKeepers* keepers = nullptr;
    cOpSys* opSys = nullptr;
    cZipWork* zipWork = nullptr;
    CVersion* version = nullptr;
    cOfficeDoc* officeDoc = nullptr;
    // The system's package database and linker cache, read below the root folder they were made with.
    DpkgDatabase* dpkg = nullptr;
    LinkerCache* linkerCache = nullptr;
    ImageLibrary* imageLibrary = nullptr;
    std::function<void(const QString& callerTrace)> emergencyExit;
    std::function<bool(const QString& installerPath)> updateInstallerVerified;
};

// The one way every layer reaches the process-wide objects. Each is null before start-up made
// it and after shutdown released it. The objects are owned by start-up's process objects,
// which publish them through ProcessContextOwner; nothing else writes here (tests replace an
// object through an override of their support library, which restores it).
class ProcessContext {
public:
    static cStackTrace* trace() { return s.trace; }
    static cCommon* common() { return s.common; }
    static cSessionOptions* sessionOptions() { return s.sessionOptions; }
    static cUtil* util() { return s.util; }
    static cFormUtil* formUtil() { return s.formUtil; }
    static cResource* res() { return s.res; }
    static cFile* file() { return s.file; }
    static cFileAssociations* fileAssociations() { return s.fileAssociations; }
    static cKeepers* keepers() { return s.keepers; }
    static cOpSys* opSys() { return s.opSys; }
    static cZipWork* zipWork() { return s.zipWork; }
    static CVersion* version() { return s.version; }
    static cOfficeDoc* officeDoc() { return s.officeDoc; }
    static DpkgDatabase* dpkg() { return s.dpkg; }
    static LinkerCache* linkerCache() { return s.linkerCache; }
    static ImageLibrary* imageLibrary() { return s.imageLibrary; }
    // The emergency exit (taken on Abort in an error box): start-up installs the real one;
    // until then only the exit flag is set.
    using ExitHandler = std::function<void(const QString& callerTrace)>;
    static const ExitHandler& emergencyExit() { return s.emergencyExit; }
    // True when a downloaded installer is the one the updates subsystem checked against its
    // announcement; unset (nothing is ever started) until start-up publishes the check.
    using InstallerCheck = std::function<bool(const QString& installerPath)>;
    static const InstallerCheck& updateInstallerVerified() { return s.updateInstallerVerified; }

private:
    friend class ProcessContextOwner;
    static inline ProcessContextSlots s;
};

// Publishes and withdraws the process-wide objects. Only their owner (start-up's process
// objects, the shutdown) and the tests' overrides use it.
class ProcessContextOwner {
public:
    static void publish(cStackTrace* o) { ProcessContext::s.trace = o; }
    static void publish(cCommon* o) { ProcessContext::s.common = o; }
    static void publish(cSessionOptions* o) { ProcessContext::s.sessionOptions = o; }
    static void publish(cUtil* o) { ProcessContext::s.util = o; }
    static void publish(cFormUtil* o) { ProcessContext::s.formUtil = o; }
    static void publish(cResource* o) { ProcessContext::s.res = o; }
    static void publish(cFile* o) { ProcessContext::s.file = o; }
    static void publish(cFileAssociations* o) { ProcessContext::s.fileAssociations = o; }
    static void publish(cKeepers* o) { ProcessContext::s.keepers = o; }
    static void publish(cOpSys* o) { ProcessContext::s.opSys = o; }
    static void publish(cZipWork* o) { ProcessContext::s.zipWork = o; }
    static void publish(CVersion* o) { ProcessContext::s.version = o; }
    static void publish(cOfficeDoc* o) { ProcessContext::s.officeDoc = o; }
    static void publish(DpkgDatabase* o) { ProcessContext::s.dpkg = o; }
    static void publish(LinkerCache* o) { ProcessContext::s.linkerCache = o; }
    static void publish(ImageLibrary* o) { ProcessContext::s.imageLibrary = o; }
    static void publish(ProcessContext::ExitHandler h) { ProcessContext::s.emergencyExit = std::move(h); }
    static void publishInstallerCheck(ProcessContext::InstallerCheck h) { ProcessContext::s.updateInstallerVerified = std::move(h); }
    // Withdraws the object of a type: withdraw<cResource>().
    template <typename T>
    static void withdraw() { publish(static_cast<T*>(nullptr)); }
};
