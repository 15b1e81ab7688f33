// Members the search calls whose work belongs to other parts of the engine: duplicates.
// Until that part is built it adds nothing.
#include "search/cFindFiles.h"

void cFindFiles::createDuplicatesArray() {}
