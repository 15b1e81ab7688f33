#include "platform/MountTable.h"
#include <QFile>

namespace MountTable {
namespace {
// mountinfo writes blanks, tabs, newlines and backslashes in paths as three-digit octal escapes.
QString unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray oct = field.mid(i + 1, 3);
            bool ok = oct.size() == 3;
            for (char d : oct) ok = ok && d >= '0' && d <= '7';
            if (ok) {
                out.append(static_cast<char>(oct.toInt(nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return QFile::decodeName(out);
}
}

QList<Entry> parse(const QByteArray& mountinfo) {
    QList<Entry> entries;
    for (const QByteArray& line : mountinfo.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const qsizetype dash = f.indexOf(QByteArray("-"), 6);
        if (f.size() < 7 || dash < 6 || dash + 2 >= f.size()) continue;
        entries.append(Entry{unescapeMountField(f[4]), unescapeMountField(f[dash + 1]), unescapeMountField(f[dash + 2])});
    }
    return entries;
}

QList<Entry> read() {
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parse(f.readAll());
}

bool isNetworkType(const QString& fsType) {
    static const QStringList kinds = {
        QStringLiteral("nfs"),  QStringLiteral("nfs4"),       QStringLiteral("cifs"),  QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("ncpfs"),     QStringLiteral("sshfs"), QStringLiteral("fuse.sshfs"),
        QStringLiteral("afs"),  QStringLiteral("ceph"),       QStringLiteral("davfs"), QStringLiteral("fuse.glusterfs"),
    };
    return kinds.contains(fsType);
}
}
