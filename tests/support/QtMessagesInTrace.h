#pragma once
#include "core/QtMessageLog.h"

// Qt's messages go to the program's trace for one test, as the program routes them at start-up;
// the test main's own handling comes back after it.
struct QtMessagesInTrace {
    QtMessagesInTrace() { QtMessageLog::install(); }
    ~QtMessagesInTrace() { QtMessageLog::uninstall(); }
    QtMessagesInTrace(const QtMessagesInTrace&) = delete;  // uninstalls once
    QtMessagesInTrace& operator=(const QtMessagesInTrace&) = delete;
};
