#pragma once
#include "core/cObject.h"

// Ends the running copy of the program that a new copy found at start-up. A copy is ended only
// when it is a "kavrix4" of the same user that holds the same workspace's lock, and never when it
// is this process: first SIGTERM, so it saves its lists, then SIGKILL after 8 seconds.
class cKillTheDog : public cObject {
public:
    cKillTheDog();
    ~cKillTheDog() override;

    // The executable name sought, compared exactly.
    static constexpr const char* kExecutable = "kavrix4";
    static constexpr int kGraceMs = 8000;

    // Ends the first matching process; non-zero when one was ended, 0 when none matched.
    qint32 KillProcess();
};
