#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Facts of the running system from their Linux sources: the kernel release and
// /etc/os-release for the operating-system version, /proc/cpuinfo for the processor.
namespace SystemInfo {

// The operating system as the Windows extended version record described it.
struct OsVersion {
    qint32 majorVersion = 0;    // kernel release, first number
    qint32 minorVersion = 0;    // kernel release, second number
    qint32 buildNumber = 0;     // kernel release, third number
    qint32 platformId = 0;      // 2: the NT family
    QString csdVersion;         // os-release VERSION, in place of the service-pack text
    quint16 servicePackMajor = 0;
    quint16 servicePackMinor = 0;
    quint16 suiteMask = 0;
    quint8 productType = 0;     // 1: workstation
    QString platformName;       // os-release NAME
};

// Reads a kernel release ("6.1.0-18-amd64") and an os-release text into the record.
OsVersion osVersionFrom(const QString& kernelRelease, const QByteArray& osRelease);
// The running system's record (or the one a test set).
OsVersion osVersion();
// Replaces the record osVersion() answers; an empty function restores the system's.
void setOsVersionSource(std::function<OsVersion()> source);
// One value of an os-release text, unquoted; empty when absent.
QString osReleaseValue(const QByteArray& osRelease, const QString& key);

QString buildNumber();       // the kernel's third number, as a signed 16-bit number
qint32 processorType();      // 586 for x86 families, 8664 for x86-64 (as GetSystemInfo reports)
qint32 cpuMHz();             // 0 when unknown
// Parses "cpu MHz : 2400.000" lines of a cpuinfo text; 0 when none.
qint32 cpuMHzFrom(const QByteArray& cpuinfo);
}
