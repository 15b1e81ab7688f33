/*
 * Builds a file's facts from a single statx record. lookup() encodes the path, makes the call
 * through DeepPath and passes the record to attributesOf(), which derives the bits from mode,
 * owner, flags, block count and name. The Temporary bit needs the mount table, which isRamDevice()
 * reads on first use and keeps for the whole run.
 */
#include "platform/FileStat.h"
#include "platform/DeepPath.h"
#include "platform/PathText.h"
#include "platform/DayCount.h"
#include <QFile>
#include <QSet>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileStat {

namespace {

// Accounts below this uid belong to the system, as the distribution allocates them.
constexpr uid_t kFirstUserUid = 1000;

// Every mount counts here, drive or not: a tmpfs mounted over /dev/shm holds files too.
QSet<quint64> readRamDevices() {
    QSet<quint64> out;
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return out;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // "ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - FSTYPE SOURCE SUPEROPTIONS"
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so the separator is searched for from index 6,
        // where it stands when there are none. In "36 35 0:31 / /dev/shm rw - tmpfs tmpfs rw" it
        // is at 6, the type at 7, and the device key comes out as 31.
        const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 7 || dash < 0 || dash + 1 >= fields.size()) continue;
        const QByteArray& type = fields.at(dash + 1);
        if (type != "tmpfs" && type != "ramfs") continue;
        const QList<QByteArray> dev = fields.at(2).split(':');
        if (dev.size() == 2) out.insert((dev.at(0).toULongLong() << 32) | dev.at(1).toULongLong());
    }
    return out;
}

double toDays(const struct statx_timestamp& ts) {
    return DayCount::fromUnixSeconds(ts.tv_sec, ts.tv_nsec);
}

}

bool isRamDevice(quint32 major, quint32 minor) {
    static const QSet<quint64> devices = readRamDevices();
    return devices.contains((quint64(major) << 32) | minor);
}

quint32 attributesOf(const struct statx& st, QByteArrayView name) {
    return attributesOf(st, name, isRamDevice(st.stx_dev_major, st.stx_dev_minor));
}

quint32 attributesOf(const struct statx& st, QByteArrayView name, bool onRamDevice) {
    // The user running the program does not change during a run.
    static const uid_t me = geteuid();
    quint32 a = 0;
    const mode_t mode = st.stx_mode;
    if (!(mode & S_IWUSR) || (st.stx_attributes & STATX_ATTR_IMMUTABLE)) a |= ReadOnly;
    if (name.startsWith('.') && name != "." && name != "..") a |= Hidden;
    // Root's files carry this bit, except when root itself runs the program.
    if (st.stx_uid < kFirstUserUid && st.stx_uid != me) a |= System;
    if (S_ISDIR(mode)) a |= Directory;
    // The nodump flag is read in reverse: an entry without it has Archive.
    if (!(st.stx_attributes & STATX_ATTR_NODUMP)) a |= Archive;
    if (st.stx_attributes & STATX_ATTR_ENCRYPTED) a |= Encrypted;
    if (onRamDevice) a |= Temporary;
    if (S_ISREG(mode) && st.stx_blksize > 0) {
        // stx_blocks counts 512-byte units. A 1 MiB file with 8 blocks has 4096 bytes allocated,
        // 1044480 short of its size, so it is Sparse at a block size of 4096; a gap smaller than
        // one block is not enough.
        const qint64 allocated = qint64(st.stx_blocks) * 512;
        if (qint64(st.stx_size) - allocated >= qint64(st.stx_blksize)) a |= Sparse;
    }
    if (S_ISLNK(mode)) a |= ReparsePoint;
    if (st.stx_attributes & STATX_ATTR_COMPRESSED) a |= Compressed;
    if (a == 0) a = Normal;
    return a;
}

Facts lookup(const QString& path) {
    Facts f;
    if (path.isEmpty()) return f;
    QByteArray name = PathText::encode(path);
    struct statx st {};
    const DeepPath at(name);
    if (statx(at.dir(), at.name(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return f;
    while (name.size() > 1 && name.endsWith('/')) name.chop(1);
    // With the trailing slash gone, "/srv/.cache/" yields ".cache" and so Hidden; for "/" the
    // component is empty.
    const QByteArray last = name.mid(name.lastIndexOf('/') + 1);
    f.exists = true;
    f.size = S_ISREG(st.stx_mode) ? qint64(st.stx_size) : 0;
    f.attributes = attributesOf(st, last);
    f.lastWriteTime = toDays(st.stx_mtime);
    f.lastAccessTime = toDays(st.stx_atime);
    // The mask tells whether the file system supplied a birth time; an all-zero stamp counts as
    // none too.
    if ((st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0))
        f.creationTime = toDays(st.stx_btime);
    return f;
}

}
