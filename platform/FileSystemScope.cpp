/*
 * Decides where a folder lies relative to a walk's top, from its device key, the file system types
 * and the mount-root flag.
 */
#include "platform/FileSystemScope.h"
#include "platform/MountTable.h"
#include <sys/sysmacros.h>

quint64 FileSystemScope::deviceOf(const struct stat& st) { return deviceOf(major(st.st_dev), minor(st.st_dev)); }

FileSystemScope::Place FileSystemScope::placeOf(quint64 device, bool atMountRoot) const {
    // Tested before the bound, so a pseudo file system is reported as such even on the top's own
    // device.
    if (m_fsTypes) {
        const auto type = m_fsTypes->constFind(device);
        if (type != m_fsTypes->constEnd() && MountTable::isPseudoFileSystem(*type)) return Place::PseudoFileSystem;
    }
    if (m_bound && (device != m_top || (atMountRoot && m_mountRoots == MountRoots::Beyond))) return Place::OtherFileSystem;
    return Place::Inside;
}
