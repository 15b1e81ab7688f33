#pragma once
#include <QByteArray>
#include <QString>

namespace FileBytes {
// Reads a regular file whole into `out` (read, never mapped: a file shrinking meanwhile only
// gives fewer bytes). 0, or the errno value; EFBIG for a file larger than `limit`.
int read(const QString& path, QByteArray& out, qint64 limit);
}
