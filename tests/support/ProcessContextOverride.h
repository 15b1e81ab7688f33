#pragma once
#include "core/ProcessContext.h"

// Publishes a process-wide object (or the emergency exit) for one scope and puts back the one
// published before, whatever way the scope is left: ScopedPublish<cFile> facts(&file);
// ScopedPublish<cResource> none(nullptr) withdraws the resources for the scope.
template <typename T>
class ScopedPublish {
public:
    explicit ScopedPublish(T* object) : m_previous(published(static_cast<T*>(nullptr))) {
        ProcessContextOwner::publish(object);
    }
    ~ScopedPublish() { ProcessContextOwner::publish(m_previous); }
    ScopedPublish(const ScopedPublish&) = delete;  // restores once
    ScopedPublish& operator=(const ScopedPublish&) = delete;

private:
    // What is published now of each kind, chosen by the type of the (null) argument.
    static cStackTrace* published(cStackTrace*) { return ProcessContext::trace(); }
    static cCommon* published(cCommon*) { return ProcessContext::common(); }
    static cSessionOptions* published(cSessionOptions*) { return ProcessContext::sessionOptions(); }
    static cUtil* published(cUtil*) { return ProcessContext::util(); }
    static cFormUtil* published(cFormUtil*) { return ProcessContext::formUtil(); }
    static cResource* published(cResource*) { return ProcessContext::res(); }
    static cFile* published(cFile*) { return ProcessContext::file(); }
    static cFileAssociations* published(cFileAssociations*) { return ProcessContext::fileAssociations(); }
    static cKeepers* published(cKeepers*) { return ProcessContext::keepers(); }
    static cOpSys* published(cOpSys*) { return ProcessContext::opSys(); }
    static cZipWork* published(cZipWork*) { return ProcessContext::zipWork(); }
    static CVersion* published(CVersion*) { return ProcessContext::version(); }
    static cOfficeDoc* published(cOfficeDoc*) { return ProcessContext::officeDoc(); }
    static DpkgDatabase* published(DpkgDatabase*) { return ProcessContext::dpkg(); }
    static LinkerCache* published(LinkerCache*) { return ProcessContext::linkerCache(); }
    static ImageLibrary* published(ImageLibrary*) { return ProcessContext::imageLibrary(); }

    T* m_previous;
};

// The emergency exit for one scope: ScopedPublish<ProcessContext::ExitHandler> exit(handler).
template <>
class ScopedPublish<ProcessContext::ExitHandler> {
public:
    explicit ScopedPublish(ProcessContext::ExitHandler handler) : m_previous(ProcessContext::emergencyExit()) {
        ProcessContextOwner::publish(std::move(handler));
    }
    ~ScopedPublish() { ProcessContextOwner::publish(std::move(m_previous)); }
    ScopedPublish(const ScopedPublish&) = delete;  // restores once
    ScopedPublish& operator=(const ScopedPublish&) = delete;

private:
    ProcessContext::ExitHandler m_previous;
};
