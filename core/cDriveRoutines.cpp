/*
 * Turns the mounted drives into lists of their roots, and a root into a readable drive type. Both
 * list methods walk the mount table in its own order, and drivesIn undoes the form getAllDrives
 * writes. Nothing is kept between calls, so two calls can differ when a drive is mounted in
 * between.
 */
#include "core/cDriveRoutines.h"
#include "core/EntryText.h"
#include "platform/MountTable.h"
#include "platform/Toolbox.h"

cDriveRoutines::cDriveRoutines() : cObject(QStringLiteral("cDriveRoutines")) {}

QString cDriveRoutines::GetDriveString() const {
    const QList<MountTable::Drive> drives = MountTable::drives();
    if (drives.isEmpty()) return QString();
    QString list;
    for (const MountTable::Drive& d : drives) list += d.mountPoint + QChar(u'\0');
    // With drives at "/" and "/home" the text is now "/", NUL, "/home", NUL and this closing NUL.
    list += QChar(u'\0');
    return stamTrim(list);
}

QString cDriveRoutines::getAllDrives() const {
    const QList<MountTable::Drive> drives = MountTable::drives();
    if (drives.isEmpty()) return QString();
    QString list;
    // Escaping comes before the bar is added, so that a bar inside a root is not taken for a
    // separator.
    for (const MountTable::Drive& d : drives) list += EntryText::escapePath(d.mountPoint) + QLatin1Char('|');
    return list + QLatin1Char('|');
}

QStringList cDriveRoutines::drivesIn(const QString& list) {
    QStringList roots;
    // Split first, unescape after: the other way round a root holding a bar would be cut in two.
    // The closing bars leave empty pieces, which are skipped.
    for (const QString& piece : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) roots << EntryText::unescapePath(piece);
    return roots;
}

QString cDriveRoutines::GetDriveDescription(const QString& root) const {
    const std::optional<MountTable::Drive> drive = MountTable::driveAt(root);
    if (!drive) return QString();  // no drive has this root
    switch (drive->type) {
    case MountTable::DriveType::Unknown: return QStringLiteral("The drive type cannot be determined");
    case MountTable::DriveType::Removable:
        // Drives A: and B: were the floppy drives; here the floppy driver's devices are.
        if (drive->devMajor == MountTable::kFloppyMajor) return QStringLiteral("Floppy drive");
        return QStringLiteral("Removable drive");
    case MountTable::DriveType::Fixed: return QStringLiteral("Hard drive; can not be removed");
    case MountTable::DriveType::Remote: return QStringLiteral("Remote (network) drive");
    case MountTable::DriveType::CdRom: return QStringLiteral("Optical drive (CD or DVD)");
    case MountTable::DriveType::RamDisk: return QStringLiteral("RAM disk");
    default: return QString();
    }
}
