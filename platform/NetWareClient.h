#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

// What the client fills in for a connection: the flags word and two ANSI names (48 bytes each,
// NUL-ended in the client's buffers).
struct NWConnectionInfo {
    quint16 flags = 0;
    QByteArray serverName;
    QByteArray userName;
};

// The figures of a volume's directory space.
struct NWDirSpaceInfo {
    qint32 totalBlocks = 0;
    qint32 availableBlocks = 0;
    qint32 purgeableBlocks = 0;
    qint32 notYetPurgeableBlocks = 0;
    qint32 totalDirEntries = 0;  // -1: the volume keeps no entry count
    qint32 availableDirEntries = 0;
    quint8 sectorsPerBlock = 0;
};

// The fields of a file's extended entry information that the program reads.
struct NWEntryInfo {
    quint32 creationDateTime = 0;
    quint32 ownerId = 0;
    quint32 archiveDateTime = 0;  // 0: never archived
    quint32 updateDateTime = 0;
    quint32 lastAccessorId = 0;
    quint16 lastAccessDate = 0;
};

struct NWDate {
    quint8 day = 0;
    quint8 month = 0;
    quint16 year = 0;
};

// The NetWare client library. Linux has no NetWare client, so the real layer reports that none
// is installed and every call answers "no client" (0x88FF); tests replace it with a scripted
// client. Calls return the client's 32-bit status, 0 for success. Where the client took a drive
// letter or number, this layer takes the mount point.
class NetWareClient {
public:
    static constexpr quint32 noClient = 0x88FF;

    virtual ~NetWareClient() = default;
    // Whether a client library is installed at all.
    virtual bool present() const { return false; }
    // Starts the client: 0 when it is ready, else its status code (0x88FF: no network found).
    virtual quint32 NWCallsInit() { return noClient; }

    virtual quint32 NWGetDefaultConnectionID(quint32& connection) {
        connection = 0;
        return noClient;
    }
    virtual quint32 NWGetConnectionStatus(quint32 /*connection*/, NWConnectionInfo& /*info*/) { return noClient; }
    // `nameBuffer` comes in as 17 blanks; the client writes the volume name and a NUL over it.
    virtual quint32 NWGetVolumeInfoWithNumber(quint32 /*connection*/, quint16 /*volume*/, QByteArray& /*nameBuffer*/) { return noClient; }
    virtual quint32 NWGetDirSpaceInfo(quint32 /*connection*/, quint8 /*dirHandle*/, quint16 /*volume*/, NWDirSpaceInfo& /*info*/) {
        return noClient;
    }
    // `fullPath` receives the drive's full NetWare path (path format 1).
    virtual quint32 NWGetDriveStatus(const QString& /*drive*/, quint16 /*pathFormat*/, quint16& status, quint32& connection,
                                     QByteArray& /*rootPath*/, QByteArray& /*relativePath*/, QByteArray& /*fullPath*/) {
        status = 0;
        connection = 0;
        return noClient;
    }
    virtual quint32 NWParseNetWarePath(const QByteArray& /*path*/, quint32& connection, quint8& dirHandle, QByteArray& /*netwarePath*/) {
        connection = 0;
        dirHandle = 0;
        return noClient;
    }
    // On failure the new handle holds whatever the client left in it.
    virtual quint32 NWAllocTempNSDirHandle2(quint32 /*connection*/, quint8 /*dirHandle*/, const QByteArray& /*path*/, quint8 /*nameSpace*/,
                                            quint8& /*newHandle*/, quint8 /*newNameSpace*/) {
        return noClient;
    }
    virtual quint32 NWIntScanExtendedInfo(quint32 /*connection*/, quint8 /*dirHandle*/, quint8 /*searchAttributes*/, quint32& /*iteration*/,
                                          const QByteArray& /*pattern*/, NWEntryInfo& /*info*/, quint8 /*augment*/) {
        return noClient;
    }
    virtual quint32 NWGetFileServerInformation(quint32 /*connection*/, QByteArray& /*serverName*/, quint8& major, quint8& minor, quint8& revision) {
        major = minor = revision = 0;
        return noClient;
    }
    virtual quint32 NWDSCreateContextHandle(quint32& context) {
        context = 0;
        return noClient;
    }
    virtual quint32 NWDSSetContext(quint32 /*context*/, int /*key*/, const QByteArray& /*value*/) { return noClient; }
    virtual quint32 NWDSMapIDToName(quint32 /*context*/, quint32 /*connection*/, quint32 /*objectId*/, QByteArray& /*name*/) { return noClient; }
    virtual quint32 NWDSFreeContext(quint32 /*context*/) { return noClient; }
    virtual quint32 NWGetObjectName(quint32 /*connection*/, quint32 /*objectId*/, QByteArray& /*name*/, quint16& type) {
        type = 0;
        return noClient;
    }
    virtual quint32 NWDeallocateDirectoryHandle(quint32 /*connection*/, quint8 /*handle*/) { return noClient; }
    // The client's packed dates: year since 1980 in bits 9-15, month in 5-8, day in 0-4; a packed
    // date and time carries the date in its upper half.
    virtual void NWUnpackDate(quint16 packed, NWDate& date);
    virtual void NWUnpackDateTime(quint32 packed, NWDate& date);

    static NetWareClient& instance();
    // Replaces the layer; null restores the real one.
    static void set(std::unique_ptr<NetWareClient> client);
};
