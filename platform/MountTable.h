#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The machine's drives: the mount points of real file systems as /proc/self/mountinfo lists
// them, in mount-table order, each once, typed as Windows typed its drives.
namespace MountTable {

// Windows drive types, by their numbers.
enum class DriveType : int {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct Drive {
    QString mountPoint;
    QString fsType;
    QString source;  // the mounted device or share
    QString root;    // the folder of the file system that is mounted here
    QString options; // the file system's own options ("rw,compress=zstd:3"), as mountinfo lists them
    quint32 devMajor = 0;
    quint32 devMinor = 0;
    DriveType type = DriveType::Fixed;
};

// Answers whether the block device major:minor is removable media.
using RemovableTest = std::function<bool(quint32 major, quint32 minor)>;

// The drives of a mountinfo text. A mount point mounted over keeps its first place and takes
// the facts of the mount that is visible (the last one).
QList<Drive> drivesFrom(const QByteArray& mountInfo, const RemovableTest& removable = {});

// The drives of the running system (or of the source a test set).
QList<Drive> drives();
// The drive mounted at `root` (a trailing "/" is ignored); none when no drive is mounted there.
std::optional<Drive> driveAt(const QString& root);
// The type of the drive mounted at `root`; NoRootDir when no drive is mounted there.
DriveType driveType(const QString& root);
// The kernel's block major of the built-in floppy driver (/dev/fd0).
constexpr quint32 kFloppyMajor = 2;

// File systems that are kernel or plumbing interfaces, never drives.
bool isPseudoFileSystem(const QString& fsType);
// The file-system type of every mounted device, drive or not, keyed by (major << 32) | minor;
// a walk reads it once to skip pseudo file systems it meets.
QHash<quint64, QString> fileSystemTypes();
// Undoes mountinfo's octal escapes (\040 space, \011 tab, \012 line feed, \134 backslash).
QByteArray decodeField(const QByteArray& field);
// /sys/dev/block/MAJ:MIN/removable, looked up on the whole disk for a partition.
bool isRemovableBlockDevice(quint32 major, quint32 minor);

struct Space {
    qint64 total = 0;
    qint64 free = 0;       // free for the superuser
    qint64 available = 0;  // free for the user running the program
};
// Sizes of the file system mounted at `mountPoint`; false when they cannot be read.
bool space(const QString& mountPoint, Space& out);

// Replaces where drives() reads its table and its removable test; empty functions restore
// /proc/self/mountinfo and /sys.
void setSource(std::function<QByteArray()> mountInfo, RemovableTest removable = {});
}
