#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class TestDir;

// Builders of the system sources the system information displays read, below a test's folder.
namespace SysInfoFixture {
// An etc/ld.so.cache image in the new format naming `paths` in order (keys equal to values),
// after an old-format block of `oldEntries` entries when asked.
QByteArray cacheImage(const QList<QByteArray>& paths, int oldEntries = -1);
// One process folder below `proc` (relative to the test folder): comm, status with VmRSS when
// rssKb > 0, exe pointing at `exe` when given, maps holding `maps` unless it is null.
void addProcess(const TestDir& dir, const QString& proc, qint64 pid, const QByteArray& comm, const QByteArray& exe,
                const QByteArray& maps, qint64 rssKb = 0);
// A maps line of an executable mapping of `path`.
QByteArray execLine(const QByteArray& path, int n = 0);
}
