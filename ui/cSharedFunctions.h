#pragma once
#include <memory>
#include "core/cObject.h"

// The shared viewer and tool launchers (one process-wide object): it holds the search engine,
// file-information, comparison and hex-dump objects that the viewers share, until the main
// window's release of everything asks it to drop them.
class cSharedFunctions : public cObject {
public:
    cSharedFunctions();
    ~cSharedFunctions() override;

    // Releases the four shared objects, ignoring every error.
    void cleanUpSharedClasses();
    void clearClass() override { cleanUpSharedClasses(); }

    std::unique_ptr<cObject> cFindFiles;
    std::unique_ptr<cObject> cFileInfoForm;
    std::unique_ptr<cObject> cCompareForm;
    std::unique_ptr<cObject> cHexdump;
};
