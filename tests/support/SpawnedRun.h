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

// This test program run again on an offscreen screen of 1920 x 1080, as wide as a desktop's, with
// only the disabled test `test` ("Suite.DISABLED_Name"): for checks that need more room than the
// offscreen default of 800 x 600.
SpawnedRun rerunOnWideScreen(const QByteArray& test);
// The same on an offscreen screen of the given size in pixels.
SpawnedRun rerunOnScreen(const QByteArray& test, int width, int height);
