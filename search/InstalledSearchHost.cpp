/*
 * Builds the process's one forwarding host on the first call.
 */
#include "search/InstalledSearchHost.h"

InstalledSearchHost& InstalledSearchHost::instance() {
    static InstalledSearchHost host;
    return host;
}
