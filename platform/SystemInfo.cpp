#include "platform/SystemInfo.h"
#include "core/StringTable.h"
#include <QFile>
#include <QRegularExpression>
#include <sys/utsname.h>

namespace SystemInfo {

namespace {
QString osReleaseValue(const QString& key) {
    QFile f(QStringLiteral("/etc/os-release"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('='))) {
            QString v = line.mid(key.size() + 1);
            if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QString();
}
}

QString trueVersion() {
    const QString pretty = osReleaseValue(QStringLiteral("PRETTY_NAME"));
    return pretty.isEmpty() ? QStringLiteral("Linux") : pretty;
}

QString buildNumber() {
    utsname u{};
    if (uname(&u) != 0) return QString();
    return QString::fromLocal8Bit(u.release);
}

QString productTypeName() { return QStringLiteral("Workstation"); }

qint32 processorType() {
    utsname u{};
    if (uname(&u) != 0) return 0;
    const QByteArray m(u.machine);
    if (m == "x86_64") return 8664;
    if (m.startsWith('i') && m.endsWith("86")) return 586;
    return 0;
}

qint32 cpuMHzFrom(const QByteArray& cpuinfo) {
    static const QRegularExpression re(QStringLiteral("^cpu MHz\\s*:\\s*([0-9.]+)"), QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromLatin1(cpuinfo));
    if (!m.hasMatch()) return 0;
    return static_cast<qint32>(m.captured(1).toDouble() + 0.5);
}

qint32 cpuMHz() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return cpuMHzFrom(f.readAll());
}

QString stringTableText(int id) { return StringTable::text(id); }

}
