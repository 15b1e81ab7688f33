/*
 * Loads the text resource once, on first use, into three hash tables and answers lookups from
 * them. Numbered lines fill one table; lines starting with "=" fill a pair that maps a caption to
 * its shown wording and back. When the resource cannot be opened the tables stay empty, so numbers
 * are not found and captions come back unchanged.
 */
#include "core/StringTable.h"
#include <QFile>
#include <QHash>

namespace {
struct Tables {
    QHash<int, QString> numbered;
    QHash<QString, QString> shown;     // original -> Linux wording
    QHash<QString, QString> original;  // Linux wording -> original
};

QString unescaped(const QByteArray& raw) {
    QString text = QString::fromUtf8(raw);
    text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    text.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return text;
}

const Tables& tables() {
    static const Tables t = [] {
        Tables out;
        QFile f(QStringLiteral(":/text/stringtable.txt"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray& raw : lines) {
            QByteArray line = raw;
            if (line.endsWith('\r')) line.chop(1);
            const int tab = line.indexOf('\t');
            // Skips comments, blank lines and lines with no tab or nothing before it.
            if (tab <= 0 || line.startsWith('#')) continue;
            if (line.startsWith('=')) {
                // For "=Exit", a tab and "Quit", the tab is at 5, so mid(1, 4) gives "Exit".
                const QString from = unescaped(line.mid(1, tab - 1));
                const QString to = unescaped(line.mid(tab + 1));
                out.shown.insert(from, to);
                out.original.insert(to, from);
                continue;
            }
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (!ok) continue;
            // A number listed twice keeps its last text.
            out.numbered.insert(id, unescaped(line.mid(tab + 1)));
        }
        return out;
    }();
    return t;
}
}

namespace StringTable {
QString text(int id, bool* found) {
    const auto& t = tables().numbered;
    auto it = t.constFind(id);
    if (found) *found = it != t.constEnd();
    return it == t.constEnd() ? QString() : *it;
}
bool contains(int id) { return tables().numbered.contains(id); }
QString shown(const QString& original) { return tables().shown.value(original, original); }
QString original(const QString& shown) { return tables().original.value(shown, shown); }
}
