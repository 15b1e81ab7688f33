#include "search/SearchHost.h"
#include "search/InstalledSearchHost.h"

SearchHost& SearchHost::installed() { return InstalledSearchHost::instance(); }

void SearchHost::install(SearchHost* host) { InstalledSearchHost::instance().install(host); }

void SearchHost::uninstall(const SearchHost* host) {
    InstalledSearchHost& installed = InstalledSearchHost::instance();
    if (installed.holds(host)) installed.install(nullptr);
}
