/*
 * Turns mountinfo text into a list of drives and answers questions about them. parseLine() makes a
 * Drive of each line; drivesFrom() then merges lines that share a mount point, drops plumbing and
 * repeated binds, and types what is left. drives() feeds it the live table or the one given to
 * setSource(), and driveAt() and driveType() build that list afresh on every call, so nothing is
 * cached here. space() and isRemovableBlockDevice() ask the system directly, whatever source is
 * set.
 */
#include "platform/MountTable.h"
#include "platform/PathText.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace MountTable {

namespace {
std::function<QByteArray()> g_mountInfoSource;
RemovableTest g_removableSource;

// squashfs: read-only package images (snaps), not places to keep files.
constexpr const char* kPseudoTypes[] = {
    "proc",        "sysfs",       "cgroup",     "cgroup2",    "devtmpfs",   "devpts",
    "securityfs",  "debugfs",     "tracefs",    "mqueue",     "configfs",   "fusectl",
    "bpf",         "pstore",      "autofs",     "hugetlbfs",  "binfmt_misc", "efivarfs",
    "nsfs",        "rpc_pipefs",  "selinuxfs",  "nfsd",       "cpuset",     "usbfs",
    "devfs",       "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "fuse.snapfuse", "squashfs"};

constexpr const char* kNetworkTypes[] = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "sshfs", "fuse.sshfs", "ceph", "glusterfs",
    "fuse.glusterfs", "afs"};

bool inList(const auto& list, const QString& value) {
    for (const char* n : list) {
        if (value == QLatin1String(n)) return true;
    }
    return false;
}

// The added slash makes this a test on whole path components: /media/usb is below /media, /media2
// is not.
bool isAtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Kernel and session plumbing lives under these folders; what is mounted there is no drive.
bool isPlumbingFolder(const QString& mountPoint) {
    // Must come before the loop, whose "/run" would otherwise swallow the desktop's automounted
    // media.
    if (isAtOrBelow(mountPoint, QStringLiteral("/run/media"))) return false;
    for (const char* f : {"/proc", "/sys", "/dev", "/run", "/snap"}) {
        if (isAtOrBelow(mountPoint, QLatin1String(f))) return true;
    }
    return false;
}

bool isDriveMount(const Drive& d) {
    if (isPseudoFileSystem(d.fsType)) return false;
    // A container's root is an overlay; elsewhere overlays are other programs' layers.
    if (d.fsType == QLatin1String("overlay") && d.mountPoint != QLatin1String("/")) return false;
    return !isPlumbingFolder(d.mountPoint);
}

// The first match wins, so the file system outranks the place: an iso9660 disc under /media is a
// CdRom, not Removable. Major 0 means no block device, so the removable test is not asked.
DriveType typeOf(const Drive& d, const RemovableTest& removable) {
    const QString& t = d.fsType;
    if (inList(kNetworkTypes, t)) return DriveType::Remote;
    if (t == QLatin1String("iso9660") || t == QLatin1String("udf")) return DriveType::CdRom;
    if (t == QLatin1String("tmpfs") || t == QLatin1String("ramfs")) return DriveType::RamDisk;
    if (isAtOrBelow(d.mountPoint, QStringLiteral("/media")) || isAtOrBelow(d.mountPoint, QStringLiteral("/run/media")))
        return DriveType::Removable;
    if (removable && d.devMajor != 0 && removable(d.devMajor, d.devMinor)) return DriveType::Removable;
    return DriveType::Fixed;
}

// One mountinfo line: ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - FSTYPE SOURCE SUPEROPTIONS
bool parseLine(const QByteArray& line, Drive& out) {
    const QList<QByteArray> f = line.split(' ');
    if (f.size() < 7) return false;
    qsizetype sep = -1;
    // Optional fields vary in number, so the file-system type is found from the lone "-". In "41
    // 28 8:2 / /home rw shared:5 - ext4 /dev/sda2 rw" the dash is field 7 and the type field 8.
    for (qsizetype i = 6; i < f.size(); ++i) {
        if (f[i] == "-") {
            sep = i;
            break;
        }
    }
    if (sep < 0 || sep + 1 >= f.size()) return false;
    const QList<QByteArray> dev = f[2].split(':');
    if (dev.size() != 2) return false;
    out.devMajor = dev[0].toUInt();
    out.devMinor = dev[1].toUInt();
    // Decoding has to follow the split: a space inside a path is still \040 there and cannot cut
    // the field in two.
    out.root = PathText::decode(decodeField(f[3]));
    out.mountPoint = PathText::decode(decodeField(f[4]));
    out.fsType = QString::fromUtf8(decodeField(f[sep + 1]));
    out.source = sep + 2 < f.size() ? PathText::decode(decodeField(f[sep + 2])) : QString();
    out.options = sep + 3 < f.size() ? QString::fromUtf8(decodeField(f[sep + 3])) : QString();
    return !out.mountPoint.isEmpty();
}

// A bind mount of a folder of a file system already listed adds nothing: its files are
// reachable through that drive, and its space would count twice.
bool isBindOfListed(const Drive& d, const QList<Drive>& listed) {
    for (const Drive& e : listed) {
        if (e.devMajor != d.devMajor || e.devMinor != d.devMinor || e.fsType != d.fsType) continue;
        // "/" needs its own test because isAtOrBelow() would look for a leading "//". Sibling
        // roots such as /@ and /@home are both kept, neither being below the other.
        if (e.root == QLatin1String("/") || isAtOrBelow(d.root, e.root)) return true;
    }
    return false;
}

// A file bound over a file (a container's /etc/hosts) is no drive. Cached attributes only, so a
// dead network mount cannot hang the listing.
bool isFolderMountPoint(const QString& mountPoint) {
    struct statx sx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
    // A mount point that cannot be examined counts as a folder, so an error here does not remove a
    // drive from the list.
    if (statx(AT_FDCWD, PathText::encode(mountPoint).constData(), flags, STATX_TYPE, &sx) != 0) return true;
    return S_ISDIR(sx.stx_mode);
}

QByteArray readProcMountInfo() {
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    // A proc file reports no size: read until the end.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return QByteArray();
    return f.readAll();
}
}

bool isPseudoFileSystem(const QString& fsType) { return inList(kPseudoTypes, fsType); }

QByteArray decodeField(const QByteArray& field) {
    if (!field.contains('\\')) return field;
    QByteArray out;
    out.reserve(field.size());
    auto isOctal = [](char x) { return x >= '0' && x <= '7'; };
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash without three octal digits after it is copied unchanged.
        if (c == '\\' && i + 3 < field.size() &&
            isOctal(field[i + 1]) && isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // Three digits of three bits each: \134 gives 64 + 24 + 4 = 92, the backslash.
            out.append(static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        out.append(c);
    }
    return out;
}

QList<Drive> drivesFrom(const QByteArray& mountInfo, const RemovableTest& removable) {
    // Every mount point once, at its first place, with the facts of its visible mount.
    QList<Drive> mounts;
    // Index into `mounts` by mount point; it stays valid because entries are only appended or
    // overwritten in place.
    QHash<QString, qsizetype> at;
    for (const QByteArray& raw : mountInfo.split('\n')) {
        Drive d;
        // Also skips the empty piece after the text's last line feed.
        if (!parseLine(raw.trimmed(), d)) continue;
        const auto it = at.constFind(d.mountPoint);
        if (it != at.constEnd()) {
            mounts[*it] = d;
        } else {
            at.insert(d.mountPoint, mounts.size());
            mounts.append(d);
        }
    }
    QList<Drive> result;
    for (Drive& d : mounts) {
        // Filtering waits until the whole table is merged, so a mount hidden by a later one can
        // neither be listed nor hide a bind. Binds are compared with accepted drives only, which
        // makes table order matter: the earlier of two mounts stays.
        if (!isDriveMount(d) || isBindOfListed(d, result)) continue;
        d.type = typeOf(d, removable);
        result.append(d);
    }
    return result;
}

QHash<quint64, QString> fileSystemTypes() {
    QHash<quint64, QString> types;
    const QByteArray info = g_mountInfoSource ? g_mountInfoSource() : readProcMountInfo();
    for (const QByteArray& raw : info.split('\n')) {
        Drive d;
        // Unlike drivesFrom(), nothing is filtered, since callers look up pseudo file systems
        // here. Widening before the shift keeps the major in the upper half; a device mounted
        // several times has one entry.
        if (parseLine(raw.trimmed(), d)) types.insert((quint64(d.devMajor) << 32) | d.devMinor, d.fsType);
    }
    return types;
}

bool isRemovableBlockDevice(quint32 major, quint32 minor) {
    if (major == 0) return false;  // no block device behind it
    // Resolving the link yields the device's real folder, where a partition lies inside its disk:
    // from .../sdb/sdb1 the parent .../sdb holds the `removable` file. An empty result means there
    // is no such device.
    QString dev = QFileInfo(QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor)).canonicalFilePath();
    if (dev.isEmpty()) return false;
    if (QFileInfo::exists(dev + QStringLiteral("/partition"))) dev = QFileInfo(dev).path();
    QFile f(dev + QStringLiteral("/removable"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.readAll().trimmed() == "1";
}

QList<Drive> drives() {
    // A set source is taken as it stands: its mount points need not exist here, so they are not
    // checked on disk, and without a removable test none is used.
    if (g_mountInfoSource) return drivesFrom(g_mountInfoSource(), g_removableSource);
    QList<Drive> list = drivesFrom(readProcMountInfo(), g_removableSource ? g_removableSource : isRemovableBlockDevice);
    list.removeIf([](const Drive& d) { return !isFolderMountPoint(d.mountPoint); });
    return list;
}

std::optional<Drive> driveAt(const QString& root) {
    QString r = root;
    while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
    // The loop above stops at one character, so "/" survives and "/mnt//" becomes "/mnt"; only an
    // empty argument ends here.
    if (r.isEmpty()) return std::nullopt;
    for (const Drive& d : drives()) {
        if (d.mountPoint == r) return d;
    }
    return std::nullopt;
}

DriveType driveType(const QString& root) {
    const std::optional<Drive> d = driveAt(root);
    return d ? d->type : DriveType::NoRootDir;
}

bool space(const QString& mountPoint, Space& out) {
    struct statvfs s {};
    if (statvfs(PathText::encode(mountPoint).constData(), &s) != 0) return false;
    // statvfs counts blocks in f_frsize units; f_bsize stands in when that is zero. Both factors
    // are 64-bit before multiplying, so 2,000,000 blocks of 4096 bytes give 8,192,000,000.
    const qint64 unit = s.f_frsize ? static_cast<qint64>(s.f_frsize) : static_cast<qint64>(s.f_bsize);
    out.total = static_cast<qint64>(s.f_blocks) * unit;
    out.free = static_cast<qint64>(s.f_bfree) * unit;
    out.available = static_cast<qint64>(s.f_bavail) * unit;
    return true;
}

void setSource(std::function<QByteArray()> mountInfo, RemovableTest removable) {
    g_mountInfoSource = std::move(mountInfo);
    g_removableSource = std::move(removable);
}

}
