/*
 * Loads a whole file with one positioned read, checking the size before allocating; every failure
 * leaves the buffer empty.
 */
#include "files/formats/FileBytes.h"
#include "platform/RegularFile.h"
#include <cerrno>

int FileBytes::read(const QString& path, QByteArray& out, qint64 limit) {
    out.clear();
    RegularFile fd;
    struct stat st {};
    if (const int err = RegularFile::open(path, fd, &st)) return err;
    if (st.st_size > limit) return EFBIG;
    out.resize(qsizetype(st.st_size));
    const qsizetype n = RegularFile::readAt(fd.get(), out.data(), out.size(), 0);
    if (n < 0) {
        // Saved first, since clear() may change errno.
        const int err = errno;
        out.clear();
        return err;
    }
    out.truncate(n);
    return 0;
}
