#pragma once
#include <QString>

// Facts of the running system from their Linux sources: the kernel release and
// /etc/os-release for the version texts, /proc/cpuinfo for the processor.
namespace SystemInfo {
QString trueVersion();       // e.g. "Debian GNU/Linux 12 (bookworm)"
QString buildNumber();       // the kernel release, e.g. "6.1.0-18-amd64"
QString productTypeName();   // "Workstation"
qint32 processorType();      // 586 for x86 families, 8664 for x86-64 (as GetSystemInfo reports)
qint32 cpuMHz();             // 0 when unknown
// Parses "cpu MHz : 2400.000" lines of a cpuinfo text; 0 when none.
qint32 cpuMHzFrom(const QByteArray& cpuinfo);
// A string-table text by number (empty when the number is unknown).
QString stringTableText(int id);
}
