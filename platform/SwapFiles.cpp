/*
 * Reads the kernel's swap table, or a substitute text, and reduces it to the set of raw paths
 * whose type column says file.
 */
#include "platform/SwapFiles.h"
#include <QFile>
#include <QList>

namespace SwapFilesDetail {
std::function<QByteArray()>& source() {
    static std::function<QByteArray()> s;
    return s;
}

// /proc/swaps writes a space, tab, newline or backslash in a name as a backslash and three
// octal digits.
QByteArray unescape(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash: \040 is read in base 8 as 32, a space, while
        // a cut-off or non-octal sequence is copied as it stands.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int c = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += static_cast<char>(c);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}
}

namespace SwapFiles {

void setSource(std::function<QByteArray()> s) { SwapFilesDetail::source() = std::move(s); }

QSet<QByteArray> active() {
    QByteArray text;
    if (SwapFilesDetail::source()) {
        text = SwapFilesDetail::source()();
    } else {
        QFile f(QStringLiteral("/proc/swaps"));
        if (f.open(QIODevice::ReadOnly)) text = f.readAll();
    }
    QSet<QByteArray> files;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // line 0 is the header
        // Splitting on blanks is sound because a blank inside a name arrives escaped; unescaping
        // before the split would tear such a name apart.
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 2 || fields.at(1) != "file") continue;
        files.insert(SwapFilesDetail::unescape(fields.at(0)));
    }
    return files;
}

}
