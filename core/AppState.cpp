#include "core/AppState.h"

void pHariKari(const QString& callerTrace) {
    if (AppState::emergencyExit) {
        AppState::emergencyExit(callerTrace);
    } else {
        AppState::exitFlag = true;
    }
}
