#pragma once
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <sys/stat.h>

// How far below its top folder a walk or a tree delete goes. A folder on a kernel interface
// (proc, sysfs and the like, told by the mount table's types) is never a place for files; bound
// to the top's file system, a folder on another device (something mounted below the top) lies
// beyond it, and where asked so does one at a mount root (a bind mount keeps its device).
// A small value: it points at the types table, which its owner keeps for as long as it.
class FileSystemScope {
public:
    enum class Place { Inside, PseudoFileSystem, OtherFileSystem };
    // Whether a mount root on the top's own device (a bind mount) lies beyond the top.
    enum class MountRoots { Inside, Beyond };

    // A device as the mount table keys it: (major << 32) | minor.
    static quint64 deviceOf(quint32 major, quint32 minor) { return (quint64(major) << 32) | minor; }
    static quint64 deviceOf(const struct statx& st) { return deviceOf(st.stx_dev_major, st.stx_dev_minor); }
    static quint64 deviceOf(const struct stat& st);
    static bool isMountRoot(const struct statx& st) {
        return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    }

    // Unbounded: every file system is inside.
    FileSystemScope() = default;
    // Bound to the file system of `topDevice`.
    explicit FileSystemScope(quint64 topDevice, MountRoots mountRoots = MountRoots::Inside)
        : m_bound(true), m_top(topDevice), m_mountRoots(mountRoots) {}
    // Folders on a pseudo file system among `fsTypes` (MountTable::fileSystemTypes()) are skipped.
    FileSystemScope& skipPseudo(const QHash<quint64, QString>& fsTypes) {
        m_fsTypes = &fsTypes;
        return *this;
    }

    // Where a folder on `device` lies; `atMountRoot`: it is the root of a mount.
    Place placeOf(quint64 device, bool atMountRoot = false) const;
    bool holds(const struct statx& st) const { return placeOf(deviceOf(st), isMountRoot(st)) == Place::Inside; }
    // A stat carries no mount-root flag: bind mounts stay inside.
    bool holds(const struct stat& st) const { return placeOf(deviceOf(st)) == Place::Inside; }

private:
    const QHash<quint64, QString>* m_fsTypes = nullptr;
    bool m_bound = false;
    quint64 m_top = 0;
    MountRoots m_mountRoots = MountRoots::Inside;
};
