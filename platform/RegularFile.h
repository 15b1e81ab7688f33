#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/stat.h>

// An open descriptor, closed when it goes out of scope; not copyable, as two owners would close
// it twice. `open` is the program's one way to read a file it did not make: only a regular file
// (through a link to one) is opened; devices, FIFOs and sockets are refused before they are
// opened, so reading never blocks or touches hardware.
class RegularFile {
public:
    explicit RegularFile(int fd = -1) : m_fd(fd) {}
    ~RegularFile() { reset(); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    int get() const { return m_fd; }
    int release();
    void reset(int fd = -1);
    explicit operator bool() const { return m_fd >= 0; }

    // Opens `path` read-only, non-blocking; the error number, 0 on success (EISDIR for a folder,
    // EINVAL for anything else that is no regular file). `st` receives the opened file's facts.
    static int open(const QString& path, RegularFile& fd, struct stat* st = nullptr);
    // The same for `name` in the folder open as `dirFd` (AT_FDCWD: the current folder), links
    // followed as a path is; many files of one folder skip the lookup of the folder each time.
    static int openAt(int dirFd, const char* name, RegularFile& fd, struct stat* st = nullptr);
    // Reads up to n bytes at offset; the count read (short only at the end of the file), -1 on error.
    static qsizetype readAt(int fd, char* buf, qsizetype n, qint64 offset);

private:
    int m_fd;
};
