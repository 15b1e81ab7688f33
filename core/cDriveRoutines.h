#pragma once
#include <QString>
#include <QStringList>
#include "core/cObject.h"

// The drive list and plain-language drive types. Holds no state: every call reads the mount
// table afresh. Each user makes its own and drops it when done.
class cDriveRoutines : public cObject {
public:
    cDriveRoutines();

    // The drive roots, each followed by "|", and one more "|" at the end; empty without drives.
    // A root is a name and may hold "|": each is written in the escaped field form.
    QString getAllDrives() const;
    // The roots of a getAllDrives text, each as it stands.
    static QStringList drivesIn(const QString& list);
    // The drive roots, each followed by a NUL, and one more NUL at the end; empty without drives.
    QString GetDriveString() const;
    // "Hard drive; can not be removed" and the like; empty for a root where no drive is mounted.
    QString GetDriveDescription(const QString& root) const;
};
