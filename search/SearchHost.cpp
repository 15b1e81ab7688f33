#include "search/SearchHost.h"
#include "search/PlainSearchHost.h"

namespace {
SearchHost* g_searchHost = nullptr;
}

SearchHost& SearchHost::current() {
    static PlainSearchHost plain;
    return g_searchHost ? *g_searchHost : plain;
}

void SearchHost::install(SearchHost* host) { g_searchHost = host; }
