#pragma once
#include "platform/AtomicFile.h"
#include <cerrno>
#include <sys/types.h>

// New-file calls whose every write fails with `err`, as on a full disk; install them with
// AtomicFile::ScopedCalls for as long as the disk should stay full.
inline AtomicFile::Calls failingWrites(int err = ENOSPC) {
    AtomicFile::Calls c;
    c.write = [err](int, const char*, size_t) -> ssize_t {
        errno = err;
        return -1;
    };
    return c;
}
