// Members the search calls whose work belongs to other parts of the engine: folder
// names. Until those parts are built each one adds nothing.
#include "search/cFindFiles.h"

void cFindFiles::matchFolderNames() {}
