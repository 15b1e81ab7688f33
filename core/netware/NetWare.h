#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct VolumeRecord;

// The NetWare queries: whether a drive is a volume of the default connection's file server, the
// volume statistics rows of the drive display, and a file's owner and last accessor. They talk
// to the client through platform/NetWareClient; without a client (always on Linux) their
// callers never ask, as start-up turns the NetWare features off.
namespace NETWARE {
// True when the drive's label names a volume of the default connection's server and the
// connection is logged in. Reports nothing.
bool IsNovellDrive(const QString& drive);

// Writes the NetWare rows of `drive` into `table` (table[column][row]; column 0 holds the labels)
// from `row` on, advancing `row` before each further row: two connection rows, then eleven
// volume rows when a volume matches. The table grows to hold the rows written.
void UpdateVolumeStats2(const QString& drive, QList<QStringList>& table, qint16 column, qint16& row);

// A file's NetWare owner, last accessor and four dates. Upper-cases `folder` and `fileName` in
// place. True only when the query ran to its end.
bool GetNovell(QString& folder, QString& fileName, double& firstDate, double& secondDate, double& thirdDate, double& fourthDate,
               QString& ownerText, QString& accessedText);

// Linux paths have no short form: the path itself.
QString GetShortPath(const QString& path);
// A bindery object's name, "?" when the lookup fails.
QString GetBinderyObjectName(quint32 objectId, quint32 connection);

// The status as the client's texts compare it: upper-case hex, no leading zeros.
QString statusText(quint32 status);
// How the queries read a drive's volume facts (its label, its file system); tests replace it.
using VolumeReader = std::function<int(const QString& drive, VolumeRecord& record)>;
void setVolumeReader(VolumeReader reader);
int readVolume(const QString& drive, VolumeRecord& record);
// Forgets the folder GetNovell remembered (a fresh process starts that way).
void forgetRememberedFolder();
}
