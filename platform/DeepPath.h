#pragma once

#include <QByteArray>

// Opens paths the kernel refuses as too long (PATH_MAX): a walk reaches files below any depth, so
// reading them must not depend on how deep they lie. A longer path is opened a stretch at a time,
// each stretch relative to the folder the one before opened, which follows links as one lookup
// of the whole path would.
class DeepPath {
public:
    // As open(2) with `flags` (O_CLOEXEC added): the descriptor, or -1 with errno set.
    static int open(const QByteArray& path, int flags);
};
