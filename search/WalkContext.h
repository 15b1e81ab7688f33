#pragma once
#include "core/LocalDayCount.h"
#include "platform/AccountNames.h"
#include "platform/DirReader.h"
#include "search/NamePatterns.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <limits>
#include <vector>

class cZappedFiles;

// One folder on the walk's own stack: its path, its open listing (only the deepest folders keep
// theirs, so the number of open descriptors stays bounded) and its sub-folders still to enter.
struct WalkFrame {
    QByteArray folderPath;  // with its trailing "/"
    DirReader dir;
    quint64 device = 0;
    quint64 inode = 0;
    std::vector<char> subNames;  // NUL-terminated, in name order
    std::vector<quint32> subStarts;
    size_t next = 0;
    // The entry just descended into still owes its progress step when its sub-tree is done.
    bool reportAfterChild = false;
};

// What one search works out once and reuses for every folder and file: compiled patterns, the
// bounds in integer form, the caches of extensions, owners and local-time offsets, the devices
// and folders met, and the listing buffers. Made by the driver for the walk and dropped after it.
struct WalkContext {
    // Folders whose descriptors stay open at once, the deepest ones; the rest are reopened.
    static constexpr size_t kOpenFolders = 48;

    NamePatterns include;
    NamePatterns exclude;
    NamePatterns listing;

    qint64 sizeLow = std::numeric_limits<qint64>::min();
    qint64 sizeHigh = std::numeric_limits<qint64>::max();

    // Date pairs by local day: last access, creation, last write.
    struct DayLimit {
        bool active = false;
        qint64 low = 0;
        qint64 high = 0;
    };
    DayLimit days[3];
    LocalDayCount dayCount;

    AccountNames accounts;
    struct Owner {
        quint32 id = 0;
        bool passes = true;  // the owner filter's verdict for this account
    };
    QHash<uint, Owner> owners;
    // The owner of the file before, as files of one folder mostly share theirs.
    uint lastUid = ~0u;
    Owner lastOwner;
    bool readOwners = false;
    bool ownerFilter = false;

    // Interned extension ids by the extension's raw bytes: short extensions (up to 8 bytes,
    // dot included) in a small open table keyed by the bytes themselves, longer ones in a hash.
    struct ExtSlot {
        quint64 key = 0;
        quint32 id = 0;
    };
    static constexpr size_t kExtSlots = 1024;
    std::array<ExtSlot, kExtSlots> extSlots{};
    size_t extSlotsFilled = 0;
    QHash<QByteArray, quint32> extIds;

    // The folder dictionary by raw path: True for "YES"; and the milestones still to pass.
    QHash<QByteArray, bool> folderFlags;
    QSet<QByteArray> milestones;

    QHash<quint64, QString> fsTypes;
    QSet<QPair<quint64, quint64>> entered;

    // Special areas as raw paths without a trailing "/"; empty when unknown.
    QByteArray cacheArea;
    QByteArray windowsArea;
    QByteArray recycleArea;
    QSet<QByteArray> exclusions;

    cZappedFiles* pending = nullptr;
    QByteArray findMask;           // the criteria block's find mask as bytes
    QString fileInformationTag;    // trace tag and "GetFileInformation"
    QString searchForFilesTag;

    // Listing buffers, reused folder after folder.
    std::vector<char> names;
    std::vector<DirReader::Entry> entries;
    std::vector<quint32> order;
    std::vector<quint64> sortKeys;
    // The walk's stack: frames [0, depth) are the folders being walked; frames beyond keep their
    // buffers for the next folders at that depth.
    std::vector<WalkFrame> frames;
    size_t depth = 0;
    void closeAll() {
        for (size_t i = 0; i < depth; ++i) frames[i].dir.close();
        depth = 0;
    }

    // The folder whose files are being tested.
    const DirReader* dir = nullptr;
    bool onRamDevice = false;

    // Time slice of the message-loop yields.
    qint64 lastYieldMs = 0;
    int yieldCountdown = 0;
};
