#include "files/cZappedFiles.h"

namespace {
cZappedFiles* g_zappedFiles = nullptr;
}

cZappedFiles* cZappedFiles::current() { return g_zappedFiles; }
void cZappedFiles::current(cZappedFiles* list) { g_zappedFiles = list; }
