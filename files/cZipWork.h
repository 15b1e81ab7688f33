#pragma once
#include <QStringList>
#include "core/cObject.h"

// The zip helper: one process-wide object from start-up to shutdown that drives the zip and
// unzip engines. It also owns the two message tables of those engines, filled once at start-up
// and erased at shutdown.
class cZipWork : public cObject {
public:
    cZipWork();
    ~cZipWork() override;

    // Fills the message tables: unzip codes 0 to 50, zip codes 0 to 21.
    static void loadZipMessages();
    // Erases both tables.
    static void clearZipMessages();
    static const QStringList& unzipMessages();
    static const QStringList& zipMessages();
};
