#include "core/DoEvents.h"
#include <QCoreApplication>

namespace DoEventsState {
int depth = 0;
}

void DoEvents() {
    if (!QCoreApplication::instance()) return;
    ++DoEventsState::depth;
    QCoreApplication::processEvents();
    --DoEventsState::depth;
}

int DoEventsDepth() { return DoEventsState::depth; }
