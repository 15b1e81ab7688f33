#pragma once
#include <memory>
#include "core/cFileAssociations.h"
#include "core/cString.h"

class cMenu;
class cSharedFunctions;

// Process-wide references that several windows and objects share. Each holds its object from
// its creation until the shutdown (or the release of everything) drops it.
struct g {
    // The shared viewer launchers; made at start-up, or by the first release of everything.
    static inline std::shared_ptr<cSharedFunctions> sharedFunctions;
    // The menu service of the main window.
    static inline std::shared_ptr<cMenu> menu;
    // The unzip work string the zip routines make on demand for uncompressed archive data.
    static inline std::unique_ptr<cString> strUncompressedData;
    // The file-type tables when the start-up panel had to make them (AppState points at them).
    static inline std::unique_ptr<cFileAssociations> fileAssociations;
};
