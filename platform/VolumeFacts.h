#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

struct statvfs;

// What the system tells of a mounted volume beyond statvfs: its label and serial from the names
// udev gives devices, its sector size from sysfs. Read below a root ("/" unless a test sets one).
namespace VolumeFacts {
void setRoot(const QString& root);
// The label of a block device ("/dev/sda1"), udev's \xNN escapes undone; "" when it has none.
QString labelOf(const QString& source);
// The label the file system mounted at `mountPoint` gives itself (btrfs, ext4, xfs, f2fs);
// "" when it has none or cannot tell.
QString labelAt(const QString& mountPoint);
// What the kernel reports of the volume holding `path`, asked of the path itself (never opened):
// whether it keeps extended attributes ("user." ones) and whether it gives file handles, the IDs
// that find a file again after it was renamed or moved.
bool keepsExtendedAttributes(const QString& path);
bool givesFileHandles(const QString& path);
// The device's UUID as a serial: without "-", upper-case, no leading zeros; "" when it has none.
QString serialOf(const QString& source);
// The logical sector size of block device major:minor (a partition asks its disk); 512 unknown.
int sectorSize(quint32 major, quint32 minor);
// statvfs that gives up after `timeoutMs` (a dead network server would block for minutes): false
// with errno ETIMEDOUT then. The waiting call leaves the blocked one running on its own thread.
bool statvfsWithin(const QByteArray& path, int timeoutMs, struct statvfs& out);
// Tests: the call statvfsWithin makes (null: the system's).
void setStatvfsCall(std::function<int(const char* path, struct statvfs* out)> call);
}
