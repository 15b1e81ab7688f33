#pragma once
#include "core/cObject.h"
#include <QString>

// Ends the running copy of the program that a new copy found at start-up. A copy is ended only
// when it runs the same program file as this process (the program beside the "kavrix4" start,
// see app/launcher.cpp), belongs to the same user and holds the same workspace's lock, and never
// when it is this process: first SIGTERM, so it saves its lists, then SIGKILL after 8 seconds.
class cKillTheDog : public cObject {
public:
    cKillTheDog();
    ~cKillTheDog() override;

    // The executable name sought, compared exactly: this process's own.
    static QString executable();
    static constexpr int kGraceMs = 8000;

    // Ends the first matching process; non-zero when one was ended, 0 when none matched.
    qint32 KillProcess();
};
