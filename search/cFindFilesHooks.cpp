// Members the search calls whose work belongs to other parts of the engine: duplicates,
// dependencies, empty folders and folder names. Until those parts are built each one adds nothing.
#include "search/cFindFiles.h"

void cFindFiles::determineDependency() {}

void cFindFiles::findEmptyFolders() {}

void cFindFiles::condenceArray() {}

qint32 cFindFiles::emptyFoldersUpperBound() const { return -1; }

void cFindFiles::matchFolderNames() {}

void cFindFiles::createDuplicatesArray() {}
