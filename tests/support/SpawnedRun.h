#pragma once
#include <QByteArray>
#include <vector>

// A program run to its end for a test, started with posix_spawnp rather than QProcess: Qt starts a
// child with clone(CLONE_VM | CLONE_VFORK) and runs it on the parent's memory and thread-local
// state until exec, so under ThreadSanitizer the child's calls leave the test's main thread
// unseen by it, and every later lock and thread start of that thread in the same test program
// looks like a data race.
struct SpawnedRun {
    bool exitedWithZero = false;  // false too when it could not be started
    QByteArray output;            // its standard output
};

// `words` is the program (looked up on PATH) and its arguments; it runs in `folder` (none: ours)
// with our environment less the variables named in `unset`.
SpawnedRun spawnedRun(const std::vector<QByteArray>& words, const QByteArray& folder = {},
                      const std::vector<QByteArray>& unset = {});
