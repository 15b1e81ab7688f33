#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct statx;

// One file's facts from one statx call on the name itself (links are not followed): size,
// the Windows attribute bits and the three times as day counts in local time.
namespace FileStat {

enum Attribute : quint32 {
    ReadOnly = 0x1,
    Hidden = 0x2,
    System = 0x4,
    Directory = 0x10,
    Archive = 0x20,
    Encrypted = 0x40,
    Normal = 0x80,
    Temporary = 0x100,
    Sparse = 0x200,
    ReparsePoint = 0x400,
    Compressed = 0x800,
};

struct Facts {
    bool exists = false;
    qint64 size = 0;  // regular files only; folders, links and the rest count 0
    quint32 attributes = 0;
    double lastWriteTime = 0;
    double lastAccessTime = 0;
    double creationTime = 0;  // 0 where the file system keeps no birth time
};

// The facts of a path, taken literally (wildcards are ordinary characters). A name that cannot
// be looked up for any reason gives exists = false and every other fact 0.
Facts lookup(const QString& path);

// The attribute bits of a statx record; `name` is the entry's last path component.
quint32 attributesOf(const struct statx& st, QByteArrayView name);
// The same with the RAM file system test answered by the caller (a walk asks once per folder).
quint32 attributesOf(const struct statx& st, QByteArrayView name, bool onRamDevice);

// True when the device holds a RAM file system (tmpfs, ramfs); the mount table is read once.
bool isRamDevice(quint32 major, quint32 minor);
}
