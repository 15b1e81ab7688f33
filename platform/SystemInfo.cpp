/*
 * Builds the version record from the kernel release, which gives the numbers, and os-release,
 * which gives the texts; processor facts come from uname and /proc/cpuinfo. Parsing is kept apart
 * from reading, so the parsers work on any text handed to them. A source that cannot be read leads
 * to zeros, empty texts or a default name, not to an error.
 */
#include "platform/SystemInfo.h"
#include <QFile>
#include <QRegularExpression>
#include <sys/utsname.h>

namespace SystemInfo {

namespace {
std::function<OsVersion()> g_osVersionSource;

QByteArray readOsRelease() {
    // The first file that opens wins, even an empty one; the second stands in when the first
    // cannot be opened.
    for (const char* p : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile f(QString::fromLatin1(p));
        if (f.open(QIODevice::ReadOnly)) return f.readAll();
    }
    return QByteArray();
}

QString kernelRelease() {
    utsname u{};
    if (uname(&u) != 0) return QString();
    return QString::fromLocal8Bit(u.release);
}

// os-release values follow shell quoting: single quotes literal, double quotes with \ escapes.
QString unquoteShellValue(const QString& v) {
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))) return v.mid(1, v.size() - 2);
    if (!(v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))) return v;
    QString out;
    const QString inner = v.mid(1, v.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // The backslash is dropped and the character after it kept, so a\"b gives a"b; a backslash
        // at the very end stays.
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size()) ++i;
        out.append(inner[i]);
    }
    return out;
}
}

QString osReleaseValue(const QByteArray& osRelease, const QString& key) {
    // With the equals sign in the prefix, VERSION does not pick up a VERSION_ID line.
    const QString prefix = key + QLatin1Char('=');
    for (const QByteArray& raw : osRelease.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(prefix)) return unquoteShellValue(line.mid(prefix.size()));
    }
    return QString();
}

OsVersion osVersionFrom(const QString& release, const QByteArray& osRelease) {
    OsVersion v;
    // "6.1.0-18-amd64", "5.15.133.1-microsoft-standard-WSL2": the leading dotted numbers.
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto m = re.match(release);
    if (m.hasMatch()) {
        // A number left out captures nothing and converts to 0: "6.1-rc2" gives 6, 1 and 0.
        v.majorVersion = m.captured(1).toInt();
        v.minorVersion = m.captured(2).toInt();
        v.buildNumber = m.captured(3).toInt();
    }
    v.platformId = 2;
    v.productType = 1;
    v.platformName = osReleaseValue(osRelease, QStringLiteral("NAME"));
    if (v.platformName.isEmpty()) v.platformName = QStringLiteral("Linux");
    v.csdVersion = osReleaseValue(osRelease, QStringLiteral("VERSION"));
    if (v.csdVersion.isEmpty()) v.csdVersion = osReleaseValue(osRelease, QStringLiteral("VERSION_ID"));
    v.csdVersion.truncate(128);  // the size of the service-pack text
    return v;
}

OsVersion osVersion() {
    if (g_osVersionSource) return g_osVersionSource();
    return osVersionFrom(kernelRelease(), readOsRelease());
}

void setOsVersionSource(std::function<OsVersion()> source) { g_osVersionSource = std::move(source); }

// The low 16 bits are read as signed: 40000 becomes -25536.
QString buildNumber() { return QString::number(static_cast<qint16>(osVersion().buildNumber & 0xFFFF)); }

qint32 processorType() {
    utsname u{};
    if (uname(&u) != 0) return 0;
    const QByteArray m(u.machine);
    if (m == "x86_64") return 8664;
    if (m.startsWith('i') && m.endsWith("86")) return 586;
    return 0;
}

qint32 cpuMHzFrom(const QByteArray& cpuinfo) {
    // Multiline lets ^ match at each line start; the first matching line is the one taken.
    static const QRegularExpression re(QStringLiteral("^cpu MHz\\s*:\\s*([0-9.]+)"), QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromLatin1(cpuinfo));
    if (!m.hasMatch()) return 0;
    // Adding a half rounds to the nearest MHz where the cast alone would cut: 2399.998 gives 2400.
    return static_cast<qint32>(m.captured(1).toDouble() + 0.5);
}

qint32 cpuMHz() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return cpuMHzFrom(f.readAll());
}

}
