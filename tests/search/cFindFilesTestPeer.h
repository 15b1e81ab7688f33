#pragma once
#include "search/cFindFiles.h"

// Stored fields written directly, for tests of what a stored field shows where no public path
// writes that field yet (side records of readers still to come), and for benchmarks that need a
// large synthetic set. The program itself has no such peer.
struct cFindFilesTestPeer {
    static ResultStore& store(cFindFiles& f) { return f.m_store; }
    // Duplicate detection over a set filled through the sub-list protocol.
    static void createDuplicatesArray(cFindFiles& f) { f.createDuplicatesArray(); }
};
