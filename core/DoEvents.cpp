#include "core/DoEvents.h"
#include <QCoreApplication>

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
