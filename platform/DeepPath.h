#pragma once

#include <QByteArray>
#include <sys/stat.h>

// Paths the kernel refuses as too long (PATH_MAX): a walk reaches files below any depth, so
// reading, looking up and removing them must not depend on how deep they lie. A longer path is
// taken as its folder, opened a stretch at a time (each stretch relative to the folder the one
// before opened, following links as one lookup of the whole path would), and its last name.
// The object holds that folder open while it lives; not copyable, as two owners would close it.
class DeepPath {
public:
    explicit DeepPath(const QByteArray& path);
    ~DeepPath();
    DeepPath(const DeepPath&) = delete;
    DeepPath& operator=(const DeepPath&) = delete;
    // For the *at calls: `dir()` with `name()` name the path. A path short enough is the
    // current folder (AT_FDCWD) with the whole path; -1 when the folder could not be opened, with
    // the reason in `error()`.
    int dir() const { return m_dir; }
    const char* name() const { return m_name.constData(); }
    int error() const { return m_error; }

    // As open(2) with `flags` (O_CLOEXEC added): the descriptor, or -1 with errno set.
    static int open(const QByteArray& path, int flags);
    // As lstat(2): 0, or -1 with errno set.
    static int lstat(const QByteArray& path, struct stat* st);

private:
    int m_dir;
    int m_error = 0;
    QByteArray m_name;
};
