#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The mounted file systems as the kernel lists them in /proc/self/mountinfo, in table order.
namespace MountTable {
struct Entry {
    QString mountPoint;
    QString fsType;
    QString source;
};

// Parses mountinfo text; lines that do not have the mountinfo shape are skipped.
QList<Entry> parse(const QByteArray& mountinfo);
// The current process's mount table.
QList<Entry> read();
// True for file systems served over the network (nfs, cifs, sshfs and their kin).
bool isNetworkType(const QString& fsType);
}
