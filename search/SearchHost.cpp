#include "search/SearchHost.h"
#include "search/InstalledSearchHost.h"

SearchHost& SearchHost::installed() { return InstalledSearchHost::instance(); }

void SearchHost::install(SearchHost* host) { InstalledSearchHost::instance().install(host); }

void SearchHost::uninstall(const SearchHost* host) {
    InstalledSearchHost& installed = InstalledSearchHost::instance();
    if (installed.holds(host)) installed.install(nullptr);
}

qint32 SearchHost::NoHitMD5() {
    // One counter for every host without a window of its own, so no two placeholders meet.
    static qint32 counter = 0;
    return ++counter;
}
