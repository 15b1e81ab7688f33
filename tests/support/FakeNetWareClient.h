/*
 * Stands in for the client with public fields that a test fills before the code under test runs.
 * Most methods log their name, fill their outputs from those fields and return the scripted
 * status. Incoming connection ids and handles are ignored, so call order is recorded but not
 * enforced.
 */
#pragma once
#include "platform/NetWareClient.h"
#include <QHash>
#include <QStringList>

// A NetWare client answering from a script: one server with its volumes, one file's entry, and
// the statuses each call returns. Every call is logged by name.
class FakeNetWareClient : public NetWareClient {
public:
    struct Volume {
        QByteArray name;
        NWDirSpaceInfo space;
    };
    // A failing status doesn't hold back the outputs: they are filled anyway, so a caller must go
    // by the status.
    quint32 initStatus = 0, connectionIdStatus = 0, connectionStatus = 0;
    NWConnectionInfo connection{0x0005, "SERVER1", "ALICE"};
    QList<Volume> volumes;
    quint32 otherVolumeStatus = 0;  // returned for a volume number past the list when not 0

    // File queries.
    quint32 driveStatusReturn = 0;
    quint16 driveStatusWord = 0x2000;
    QByteArray driveFullPath = "SERVER1/DATA:";
    quint32 parseStatus = 0;
    QByteArray netwarePath = "DATA:/PUB/FILE.TXT";
    quint32 allocStatus = 0;
    // With {5, 0} the first scan returns 5 and later ones 0. The list must keep at least one item,
    // since last() is evaluated on each scan.
    QList<quint32> scanStatuses{0};  // one per scan; the last repeats
    NWEntryInfo entry;
    quint32 serverStatus = 0;
    quint8 majorVersion = 4;
    quint32 createContextStatus = 0, setContextStatus = 0;
    // Shared by NWDSMapIDToName() and NWGetObjectName(), so one table serves both kinds of lookup.
    QHash<quint32, QByteArray> names;  // object id -> name; missing: -601 (NDS) or failure (bindery)
    quint32 deallocStatus = 0;

    QStringList calls;
    // Also the scan counter: its length picks the next item of scanStatuses, so clearing it starts
    // the sequence again.
    QList<quint8> scanAttributes;
    QStringList drivesAsked;

    bool present() const override { return true; }
    quint32 NWCallsInit() override {
        calls << QStringLiteral("NWCallsInit");
        return initStatus;
    }
    quint32 NWGetDefaultConnectionID(quint32& id) override {
        calls << QStringLiteral("NWGetDefaultConnectionID");
        // The same 7 comes from NWGetDriveStatus() and NWParseNetWarePath(), so the three agree on
        // the connection.
        id = 7;
        return connectionIdStatus;
    }
    quint32 NWGetConnectionStatus(quint32, NWConnectionInfo& info) override {
        calls << QStringLiteral("NWGetConnectionStatus");
        info = connection;
        return connectionStatus;
    }
    quint32 NWGetVolumeInfoWithNumber(quint32, quint16 volume, QByteArray& buffer) override {
        calls << QStringLiteral("NWGetVolumeInfoWithNumber:%1").arg(volume);
        // With two volumes, numbers 0 and 1 succeed and 2 onwards fail, which lets a loop over
        // volume numbers end.
        if (volume >= volumes.size()) return otherVolumeStatus ? otherVolumeStatus : 0x8998;
        const QByteArray name = volumes.at(volume).name + '\0';
        // Overwrites only the start of the caller's buffer, with a NUL after the name; in a longer
        // buffer the old bytes remain behind it.
        buffer.replace(0, name.size(), name);
        return 0;
    }
    // Leaves no entry in `calls`. A number past the list still returns 0, with `info` untouched.
    quint32 NWGetDirSpaceInfo(quint32, quint8, quint16 volume, NWDirSpaceInfo& info) override {
        if (volume < volumes.size()) info = volumes.at(volume).space;
        return 0;
    }
    quint32 NWGetDriveStatus(const QString& drive, quint16, quint16& status, quint32& id, QByteArray&, QByteArray&, QByteArray& full) override {
        calls << QStringLiteral("NWGetDriveStatus");
        drivesAsked << drive;
        status = driveStatusWord;
        id = 7;
        // Only the full path is filled; the two byte arrays before it keep what the caller had in
        // them.
        full = driveFullPath;
        return driveStatusReturn;
    }
    quint32 NWParseNetWarePath(const QByteArray&, quint32& id, quint8& dirHandle, QByteArray& path) override {
        calls << QStringLiteral("NWParseNetWarePath");
        id = 7;
        dirHandle = 1;
        path = netwarePath;
        return parseStatus;
    }
    quint32 NWAllocTempNSDirHandle2(quint32, quint8, const QByteArray&, quint8, quint8& handle, quint8) override {
        calls << QStringLiteral("NWAllocTempNSDirHandle2");
        // Differs from the 1 that NWParseNetWarePath() gives, so the two directory handles can be
        // told apart.
        handle = 9;
        return allocStatus;
    }
    quint32 NWIntScanExtendedInfo(quint32, quint8, quint8 attributes, quint32&, const QByteArray&, NWEntryInfo& info, quint8) override {
        calls << QStringLiteral("NWIntScanExtendedInfo");
        scanAttributes << attributes;
        info = entry;
        // The attributes were appended just above, so the size less one is this scan's index from
        // 0.
        const qsizetype n = scanAttributes.size() - 1;
        return scanStatuses.value(n, scanStatuses.last());
    }
    quint32 NWGetFileServerInformation(quint32, QByteArray&, quint8& major, quint8& minor, quint8& revision) override {
        calls << QStringLiteral("NWGetFileServerInformation");
        major = majorVersion;
        minor = revision = 0;
        return serverStatus;
    }
    quint32 NWDSCreateContextHandle(quint32& context) override {
        calls << QStringLiteral("NWDSCreateContextHandle");
        context = 3;
        return createContextStatus;
    }
    // Not logged; a test sees this step only through the status it sets.
    quint32 NWDSSetContext(quint32, int, const QByteArray&) override { return setContextStatus; }
    quint32 NWDSMapIDToName(quint32, quint32, quint32 id, QByteArray& name) override {
        // On a miss `name` is left as it was. Neither outcome is logged.
        if (!names.contains(id)) return 0xFFFFFDA7;  // -601
        name = names.value(id) + '\0';
        return 0;
    }
    quint32 NWDSFreeContext(quint32) override {
        calls << QStringLiteral("NWDSFreeContext");
        return 0;
    }
    quint32 NWGetObjectName(quint32, quint32 id, QByteArray& name, quint16& type) override {
        // Set before the lookup, so the type is 1 even when the id is missing.
        type = 1;
        if (!names.contains(id)) return 0x89FC;
        name = names.value(id) + '\0';
        return 0;
    }
    quint32 NWDeallocateDirectoryHandle(quint32, quint8) override {
        // The log entry is the only trace of a release; the handle's number isn't kept.
        calls << QStringLiteral("NWDeallocateDirectoryHandle");
        return deallocStatus;
    }
};
