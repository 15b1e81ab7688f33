#include "platform/BoundedRead.h"
#include <QFile>
#include <algorithm>

QByteArray BoundedRead::upTo(QFile& file, qint64 limit) {
    QByteArray out;
    // A regular file's size reserves once; the steps still end at its real end or the bound.
    if (const qint64 size = file.size(); size > 0) out.reserve(static_cast<qsizetype>(std::min(size, limit)));
    char chunk[64 * 1024];
    while (out.size() < limit) {
        const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, limit - out.size()));
        if (n <= 0) break;
        out.append(chunk, static_cast<qsizetype>(n));
    }
    return out;
}
