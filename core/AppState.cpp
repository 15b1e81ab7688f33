/*
 * Ends the run through the handler ProcessContext holds, falling back to AppState::exitFlag.
 */
#include "core/AppState.h"
#include "core/ProcessContext.h"

void pHariKari(const QString& callerTrace) {
    if (ProcessContext::emergencyExit()) {
        ProcessContext::emergencyExit()(callerTrace);
    } else {
        AppState::exitFlag = true;
    }
}
