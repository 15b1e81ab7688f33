// Members the search calls whose work belongs to other parts of the engine: archive members,
// content search, per-operation data, duplicates, dependencies, empty folders, folder names
// and the per-extension table. Until those parts are built each one adds nothing.
#include "search/cFindFiles.h"

void cFindFiles::fillVersionRecord(qint32 entry, const QByteArray&) { m_store.versions.mut(entry).entryNumber = entry; }

void cFindFiles::fillShortcutRecord(qint32, const QByteArray&) {}

void cFindFiles::loadArrayElement(const QString&, DocumentRecord&) {}

void cFindFiles::createExtensionsArray() {}

void cFindFiles::determineDependency() {}

void cFindFiles::findEmptyFolders() {}

void cFindFiles::condenceArray() {}

qint32 cFindFiles::emptyFoldersUpperBound() const { return -1; }

void cFindFiles::matchFolderNames() {}

void cFindFiles::createDuplicatesArray() {}
