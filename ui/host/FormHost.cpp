/*
 * Keeps one process-wide pointer to the main window's host, set through setMain and cleared when
 * that same host is destroyed.
 */
#include "ui/host/FormHost.h"
#include "search/cSearchCriteria.h"

namespace {
FormHost* g_mainHost = nullptr;
}

FormHost::~FormHost() {
    if (g_mainHost == this) g_mainHost = nullptr;
}

FormHost* FormHost::main() { return g_mainHost; }

void FormHost::setMain(FormHost* host) { g_mainHost = host; }

const std::shared_ptr<cSearchCriteria>& FormHost::currentSearch() const {
    static const std::shared_ptr<cSearchCriteria> none;
    return none;
}
