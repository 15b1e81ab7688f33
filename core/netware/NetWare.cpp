#include "core/netware/NetWare.h"
#include "core/AppError.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/NetWareClient.h"
#include "platform/Toolbox.h"
#include <QDate>

namespace NetWareDetail {
const QString procPrefix = QStringLiteral("NETWARE=>");

NETWARE::VolumeReader& volumeReader() {
    static NETWARE::VolumeReader reader;
    return reader;
}

// The folder GetNovell saw last and whether it could be resolved.
struct Remembered {
    QString folder;
    bool ok = false;
};
Remembered& remembered() {
    static Remembered r;
    return r;
}

// A client's ANSI text up to its first NUL.
QString ansi(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? bytes : bytes.left(nul));
}

// Logged in: the flags word's hex text sorts after "4" character by character.
bool loggedIn(quint16 flags) { return QString::number(flags, 16).toUpper() > QLatin1String("4"); }

QString driveLabel(const QString& drive) {
    VolumeRecord record;
    NETWARE::readVolume(drive, record);
    return stamCutAtNul(record.volumeName);
}

// b blocks at s sectors per block in "MBytes" of 2000 sectors, halves to the even neighbour.
QString megabytes(qint64 blocks, int sectorsPerBlock) {
    const qint64 sectors = blocks * sectorsPerBlock;
    qint64 q = sectors / 2000;
    const qint64 r = sectors % 2000;
    if (r * 2 > 2000 || (r * 2 == 2000 && (q % 2) != 0)) ++q;
    return Format::thousands(q) + QStringLiteral(" MBytes");
}

void setCell(QList<QStringList>& table, int column, int row, const QString& text) {
    while (table.size() <= column) table.append(QStringList());
    QStringList& c = table[column];
    while (c.size() <= row) c.append(QString());
    c[row] = text;
}

double serialDate(const NWDate& d) {
    const QDate date(d.year, d.month, d.day);
    return date.isValid() ? static_cast<double>(QDate(1899, 12, 30).daysTo(date)) : 0.0;
}

void recordTrace(const QString& text) {
    if (cStackTrace* t = ProcessContext::trace()) t->recordTrace(text);
}
}

void NETWARE::setVolumeReader(VolumeReader reader) { NetWareDetail::volumeReader() = std::move(reader); }

int NETWARE::readVolume(const QString& drive, VolumeRecord& record) {
    const VolumeReader& r = NetWareDetail::volumeReader();
    return r ? r(drive, record) : stamVolumeInfo(drive, record);
}

QString NETWARE::statusText(quint32 status) { return QString::number(status, 16).toUpper(); }

void NETWARE::forgetRememberedFolder() { NetWareDetail::remembered() = {}; }

QString NETWARE::GetShortPath(const QString& path) { return path; }

QString NETWARE::GetBinderyObjectName(quint32 objectId, quint32 connection) {
    QByteArray name(64, '\0');
    quint16 type = 0;
    if (NetWareClient::instance().NWGetObjectName(connection, objectId, name, type) != 0) return QStringLiteral("?");
    return NetWareDetail::ansi(name);
}

bool NETWARE::IsNovellDrive(const QString& drive) {
    using namespace NetWareDetail;
    bool result = false;
    Proc p = Proc::silent(procPrefix + QStringLiteral("IsNovellDrive"));
    p.location(0);
    p.step([&] {
        NetWareClient& client = NetWareClient::instance();
        if (client.NWCallsInit() != 0) return;
        const QString label = driveLabel(drive);
        quint32 connection = 0;
        if (client.NWGetDefaultConnectionID(connection) != 0) return;
        NWConnectionInfo info;
        if (client.NWGetConnectionStatus(connection, info) != 0) return;
        if (!loggedIn(info.flags)) return;
        DoEvents();
        for (quint16 v = 0;; ++v) {
            QByteArray buffer(17, ' ');
            const quint32 status = client.NWGetVolumeInfoWithNumber(connection, v, buffer);
            if (status != 0 && statusText(status) != QLatin1String("8998")) return;
            // The name ends at its NUL; no NUL (the buffer untouched) means no such volume.
            const qsizetype nul = buffer.indexOf('\0');
            if (nul < 1) return;
            const QString volume = QString::fromLocal8Bit(buffer.left(nul));
            NWDirSpaceInfo space;
            const quint32 spaceStatus = client.NWGetDirSpaceInfo(connection, 0, v, space);
            if (stamTrim(label) == stamTrim(volume)) {
                result = true;
                return;
            }
            if (spaceStatus != 0) return;
        }
    });
    return result;
}

void NETWARE::UpdateVolumeStats2(const QString& drive, QList<QStringList>& table, qint16 column, qint16& row) {
    using namespace NetWareDetail;
    // Ignore on the volume error ends the procedure with the rows written so far.
    ErrorPreset preset;
    preset.ignoreLeaves = true;
    Proc p = Proc::silent(procPrefix + QStringLiteral("UpdateVolumeStats2"), preset);
    p.skipRestOnceLeft();
    NetWareClient& client = NetWareClient::instance();
    auto box = [](const QString& text, const QString& title, int icon) {
        DialogService::instance().msgBox(text, Vb::vbOKOnly | icon, title);
    };
    bool done = false;
    auto write = [&](const QString& label, const QString& value) {
        setCell(table, 0, row, label);
        setCell(table, column, row, value);
    };
    QString label;
    quint32 connection = 0;
    NWConnectionInfo info;
    p.step(0, [&] {
        const quint32 init = client.NWCallsInit();
        if (init != 0) {
            const QString hex = statusText(init);
            box(hex == QLatin1String("88FF")
                    ? QStringLiteral("Error in initialization. Either the Shell or the VLM redirector is not loaded OR NETWARE.DRV cannot be found. Status = ") + hex
                    : QStringLiteral("Error in initialization. Status = ") + hex,
                QStringLiteral("NWCallsInit"), Vb::vbCritical);
            done = true;
            return;
        }
        label = driveLabel(drive);
        const quint32 status = client.NWGetDefaultConnectionID(connection);
        if (status != 0) {
            box(QStringLiteral("Error getting Default Connection Handle. Status = ") + statusText(status), QStringLiteral("NWGetDefaultConnectionID"),
                Vb::vbCritical);
            done = true;
        }
    });
    if (done || p.left()) return;
    p.step(1, [&] {
        const quint32 status = client.NWGetConnectionStatus(connection, info);
        if (status != 0) {
            box(QStringLiteral("Error getting Connection Status. Status = ") + statusText(status), QStringLiteral("NWGetConnectionStatus"), Vb::vbCritical);
            done = true;
        }
    });
    if (done || p.left()) return;
    const QString server = ansi(info.serverName), user = ansi(info.userName);
    p.step(3, [&] { write(QStringLiteral("Novell File Server Name"), server); });
    p.step(4, [&] {
        ++row;
        write(QStringLiteral("Novell User Name "), user);
    });
    if (p.left()) return;
    if (loggedIn(info.flags))
        DoEvents();
    else
        box(QStringLiteral("The NetWare drivers are loaded. You are currently attached but not logged-in to File Server ") + server,
            QStringLiteral("NWGetConnectionStatus"), Vb::vbExclamation);
    for (quint16 v = 0; !done && !p.left(); ++v) {
        QByteArray buffer;
        p.step(5, [&] {
            buffer = QByteArray(17, ' ');
            const quint32 status = client.NWGetVolumeInfoWithNumber(connection, v, buffer);
            if (status != 0 && statusText(status) != QLatin1String("8998"))
                throw AppError(99974, QStringLiteral("Error getting Volume Information. Status = ") + statusText(status), p.name());
        });
        if (p.left()) return;
        // The name is what the client wrote before its NUL, without blanks around it.
        const qsizetype nul = buffer.indexOf('\0');
        const QString volume = stamTrim(QString::fromLocal8Bit(nul < 0 ? buffer : buffer.left(nul)));
        if (volume.isEmpty()) return;
        NWDirSpaceInfo space;
        const quint32 spaceStatus = client.NWGetDirSpaceInfo(connection, 0, v, space);
        p.location(6);
        const int spb = space.sectorsPerBlock;
        if (stamTrim(label) == volume) {
            p.step([&] {
                ++row;
                write(QStringLiteral("Novell Volume Name"), volume);
            });
            p.step(7, [&] {
                ++row;
                write(QStringLiteral("Novell Total Blocks"), Format::thousands(space.totalBlocks));
                ++row;
                write(QStringLiteral("Novell Sectors Per Block"), Format::thousands(spb));
            });
            p.step(8, [&] {
                ++row;
                write(QStringLiteral("Novell Volume Size"), megabytes(space.totalBlocks, spb));
                ++row;
                write(QStringLiteral("Novell Available Blocks"), Format::thousands(space.availableBlocks));
                ++row;
                write(QStringLiteral("Novell Purgeable Blocks"), Format::thousands(space.purgeableBlocks));
                ++row;
                write(QStringLiteral("Novell Not Yet Purgeable Blocks"), Format::thousands(space.notYetPurgeableBlocks));
                ++row;
                write(QStringLiteral("Novell Total Available Blocks"),
                      Format::thousands(static_cast<qint64>(space.availableBlocks) + space.purgeableBlocks));
            });
            p.location(9);
            const qint64 all = static_cast<qint64>(space.availableBlocks) + space.purgeableBlocks + space.notYetPurgeableBlocks;
            p.step(10, [&] {
                ++row;
                write(QStringLiteral("Novell Available Bytes"), megabytes(all, spb));
                const bool unused = space.totalDirEntries == -1;
                ++row;
                write(QStringLiteral("Novell Total Directory Entries"), unused ? QStringLiteral("Not Used") : Format::thousands(space.totalDirEntries));
                ++row;
                write(QStringLiteral("Novell Available Directory Entries"),
                      unused ? QStringLiteral("Not Used") : Format::thousands(space.availableDirEntries));
            });
            return;
        }
        if (spaceStatus != 0) return;
    }
}

bool NETWARE::GetNovell(QString& folder, QString& fileName, double& firstDate, double& secondDate, double& thirdDate, double& fourthDate,
                        QString& ownerText, QString& accessedText) {
    using namespace NetWareDetail;
    Proc p = Proc::silent(procPrefix + QStringLiteral("GetNovell"));
    NetWareClient& client = NetWareClient::instance();
    folder = folder.toUpper();
    fileName = fileName.toUpper();
    Remembered& mem = remembered();
    if (folder == mem.folder) {
        if (!mem.ok) {
            ownerText = QStringLiteral("Last=path error");
            return false;
        }
    } else {
        mem.folder = folder;
        mem.ok = true;
    }
    const QString full = folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
    const QString shortPath = GetShortPath(full);
    const qsizetype cut = shortPath.lastIndexOf(QLatin1Char('/'));
    const QString shortFolder = cut < 0 ? QString() : shortPath.left(cut + 1);
    const QString shortName = cut < 0 ? shortPath : shortPath.mid(cut + 1);

    // The drive is the mount point holding the folder.
    VolumeRecord volume;
    readVolume(folder, volume);
    quint16 driveStatus = 0;
    quint32 connection = 0;
    QByteArray rootPath(64, '\0'), relativePath(64, '\0'), fullPath(64, '\0');
    if (client.NWGetDriveStatus(volume.rootPath, 1, driveStatus, connection, rootPath, relativePath, fullPath) != 0 || !(driveStatus & 0x2000)) {
        mem.ok = false;
        return false;
    }
    QString drivePath = ansi(fullPath);
    const qsizetype slash = drivePath.indexOf(QLatin1Char('/'));
    if (slash >= 0) drivePath = drivePath.mid(slash + 1);
    if (drivePath.isEmpty()) {
        mem.ok = false;
        return false;
    }

    quint8 dirHandle = 0;
    QByteArray parsed(256, '\0');
    const quint32 parseStatus = client.NWParseNetWarePath((shortFolder + shortName).toLocal8Bit(), connection, dirHandle, parsed);
    p.location(1);
    firstDate = secondDate = thirdDate = fourthDate = 0.0;
    ownerText = accessedText = QStringLiteral("not assigned");
    if (parseStatus != 0) {
        mem.ok = false;
        ownerText = QStringLiteral("NWParseNetWarePath error") + statusText(parseStatus) + QStringLiteral(">>") + shortPath;
        return false;
    }
    const QString netwarePath = ansi(parsed);
    const QString upperPath = netwarePath.toUpper();
    p.location(21);
    const qsizetype lastSlash = netwarePath.lastIndexOf(QLatin1Char('/'));
    const QString dirPart = lastSlash < 0 ? netwarePath : netwarePath.left(lastSlash);
    p.location(22);
    const QString path = stamTrim(upperPath);

    quint8 temp = 0;
    const quint32 allocStatus = client.NWAllocTempNSDirHandle2(connection, dirHandle, dirPart.toLocal8Bit(), 0, temp, 0);
    p.location(3);
    if (allocStatus != 0) {
        const QString hex = statusText(allocStatus);
        ownerText = QStringLiteral("NWAllocTempNSDirHandle2 error") + hex + dirPart + QStringLiteral("||") + shortFolder + QStringLiteral("||") + shortName;
        accessedText = dirPart;
        if (hex == QLatin1String("899C") || hex == QLatin1String("89FF") || hex == QLatin1String("8998") || hex == QLatin1String("899D")) return false;
        p.keys(path + QLatin1Char('|') + dirPart);
        if (!p.step([&] { throw AppError(99989, QStringLiteral("Error getting Directory Handle. Status = ") + hex + path, p.name()); })) return false;
    }
    auto release = [&] { client.NWDeallocateDirectoryHandle(connection, temp); };

    p.location(4);
    const QByteArray pattern = shortName.toUpper().toLocal8Bit() + '\0';
    NWEntryInfo entry;
    auto scan = [&](quint8 attributes) {
        quint32 iteration = 0xFFFFFFFFu;
        return client.NWIntScanExtendedInfo(connection, temp, attributes, iteration, pattern, entry, 0);
    };
    quint32 scanStatus = scan(0);
    if (statusText(scanStatus) == QLatin1String("89FF")) scanStatus = scan(0);
    if (statusText(scanStatus) == QLatin1String("89FF")) scanStatus = scan(2);
    p.location(5);
    const QString scanHex = statusText(scanStatus);
    ownerText = QStringLiteral("NWIntScanExtendedInfo error") + scanHex + shortName.toUpper();
    if (scanHex != QLatin1String("0")) {
        auto traceLine = [&](const QString& tag) {
            return p.name() + tag + QString::number(connection) + QLatin1Char('|') + QString::number(temp) + QLatin1Char('|') + dirPart +
                   QStringLiteral("|0|") + stamTrim(folder) + QLatin1Char('|') + path + QLatin1Char('|') + stamTrim(netwarePath) +
                   QStringLiteral(". Status = ") + scanHex;
        };
        if (scanHex == QLatin1String("8998")) {
            DialogService::instance().msgBox(QStringLiteral(" Volume Does Not Exist"), Vb::vbOKOnly, QString());
            recordTrace(traceLine(QStringLiteral("8998Volume DoesNotExist")));
        } else if (scanHex != QLatin1String("89FF")) {
            recordTrace(traceLine(QStringLiteral("ScanX")));
            DialogService::instance().msgBox(QStringLiteral("Error getting Extended File Information for ") + fileName + QStringLiteral(". Status = ") +
                                                 scanHex + fileName,
                                             Vb::vbOKOnly | Vb::vbCritical, QStringLiteral("NWIntScanExtendedInfo"));
        }
        release();
        return false;
    }

    QByteArray serverName(48, ' ');
    quint8 major = 0, minor = 0, revision = 0;
    const quint32 serverStatus = client.NWGetFileServerInformation(connection, serverName, major, minor, revision);
    if (serverStatus != 0) {
        const QString hex = statusText(serverStatus);
        ownerText = QStringLiteral("NWGetFileServerInformation error") + hex;
        const QString description = QStringLiteral("Error getting File Server Information. Status = ") + hex + path;
        const int number = hex == QLatin1String("8996") ? 99970 : 99971;
        p.keys(number == 99970 ? stamTrim(folder) + QLatin1Char('|') + path + dirPart : description);
        p.step([&] { throw AppError(number, description, p.name()); });
        release();
        return false;
    }

    if (major > 3) {
        quint32 context = 0;
        const quint32 createStatus = client.NWDSCreateContextHandle(context);
        if (createStatus != 0) {
            ownerText = QStringLiteral("NWDSCreateContextHandle error") + statusText(createStatus);
            const QString description = ownerText + path;
            p.keys(description);
            p.step([&] { throw AppError(99972, description, p.name()); });
            release();
            return false;
        }
        const quint32 setStatus = client.NWDSSetContext(context, 3, QByteArrayLiteral("[Root]") + '\0');
        if (setStatus != 0) {
            ownerText = QStringLiteral("NWDSSetContext error") + statusText(setStatus);
            client.NWDSFreeContext(context);
            release();
            return false;
        }
        auto mapName = [&](quint32 id) {
            QByteArray name(255, ' ');
            const quint32 status = client.NWDSMapIDToName(context, connection, id, name);
            if (status == 0) return ansi(name);
            const QString hex = statusText(status);
            return hex == QLatin1String("FFFFFDA7") ? QStringLiteral("Object Not Found") : QStringLiteral("NWDSMapIDToName error") + hex;
        };
        ownerText = mapName(entry.ownerId);
        accessedText = mapName(entry.lastAccessorId);
        client.NWDSFreeContext(context);
    } else {
        p.location(9);
        auto binderyName = [&](quint32 id) {
            const QString name = stamCutAtNul(GetBinderyObjectName(id, connection));
            return stamTrim(name).isEmpty() ? QString() : name;
        };
        ownerText = binderyName(entry.ownerId);
        accessedText = binderyName(entry.lastAccessorId);
    }

    NWDate date;
    p.location(6);
    client.NWUnpackDate(entry.lastAccessDate, date);
    secondDate = serialDate(date);
    p.location(77);
    client.NWUnpackDateTime(entry.creationDateTime, date);
    firstDate = serialDate(date);
    p.location(8);
    client.NWUnpackDateTime(entry.updateDateTime, date);
    thirdDate = serialDate(date);
    if (entry.archiveDateTime == 0) {
        fourthDate = 0.0;
    } else {
        client.NWUnpackDateTime(entry.archiveDateTime, date);
        fourthDate = serialDate(date);
    }

    p.location(9);
    const quint32 freeStatus = client.NWDeallocateDirectoryHandle(connection, temp);
    if (freeStatus != 0) {
        const QString description =
            QStringLiteral("Error Deallocating Directory Handle. Status = ") + statusText(freeStatus) + folder + fileName;
        p.step([&] { throw AppError(99973, description, p.name()); });
    }
    return true;
}
