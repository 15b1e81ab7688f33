#include "core/StringTable.h"
#include <QFile>
#include <QHash>

namespace {
const QHash<int, QString>& table() {
    static const QHash<int, QString> t = [] {
        QHash<int, QString> out;
        QFile f(QStringLiteral(":/text/stringtable.txt"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray& raw : lines) {
            QByteArray line = raw;
            if (line.endsWith('\r')) line.chop(1);
            const int tab = line.indexOf('\t');
            if (tab <= 0 || line.startsWith('#')) continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (!ok) continue;
            QString text = QString::fromUtf8(line.mid(tab + 1));
            text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
            text.replace(QLatin1String("\\t"), QLatin1String("\t"));
            out.insert(id, text);
        }
        return out;
    }();
    return t;
}
}

namespace StringTable {
QString text(int id, bool* found) {
    const auto& t = table();
    auto it = t.constFind(id);
    if (found) *found = it != t.constEnd();
    return it == t.constEnd() ? QString() : *it;
}
bool contains(int id) { return table().contains(id); }
}
