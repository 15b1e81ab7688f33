#pragma once
#include "core/FolderWalk.h"
#include "core/LocalDayCount.h"
#include "core/Proc.h"
#include "platform/AccountNames.h"
#include "search/NamePatterns.h"
#include "search/cFindFiles.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <array>
#include <limits>
#include <memory>
#include <optional>

class cZappedFiles;

// Hands the walk's events to the search that runs it.
class cFindFiles::WalkVisitor final : public FolderWalk::Visitor {
public:
    explicit WalkVisitor(cFindFiles& search) : m_search(search) {}
    FolderWalk::Flow flow() override;
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override;
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) override;
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) override;
    void filesDone(const FolderWalk::Folder& folder) override;
    void folderLeft(const FolderWalk::Folder& folder) override;
    void folderSkipped(const FolderWalk::Folder& folder, FolderWalk::Skip reason) override;
    void error(const FolderWalk::Folder& folder, FolderWalk::Error what, int number) override;

private:
    cFindFiles& m_search;
};

// What one search works out once and reuses for every folder and file: compiled patterns, the
// bounds in integer form, the caches of extensions, owners and local-time offsets, the folders
// met, and the folder walk with its listing buffers. Made by the driver for the walk and dropped
// after it.
struct WalkContext {
    explicit WalkContext(cFindFiles& search) : visitor(search) {}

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

    // Special areas as raw paths without a trailing "/"; empty when unknown.
    QByteArray cacheArea;
    QByteArray windowsArea;
    QByteArray recycleArea;
    QSet<QByteArray> exclusions;

    cZappedFiles* pending = nullptr;
    QByteArray findMask;           // the criteria block's find mask as bytes
    QString fileInformationTag;    // trace tag and "GetFileInformation"
    QString fileInformationStart;  // ... and "Loc=1"
    QString fileInformationExit;   // ... and "Loc=EXIT"
    QString searchForFilesTag;
    // Records `tag` and `tail` as one trace line, built in a buffer kept for the walk.
    void trace(const QString& tag, QStringView tail);
    // Counts one more folder run and records it with its number.
    void traceRun(qint32& timesRun);
    QString traceText;
    // Paths of the sub-folder met and its listing key, rebuilt for every sub-folder.
    QByteArray metPath;
    QByteArray metKey;

    // The walk and the guard of its steps while one chosen folder is walked; a step the user
    // leaves (the error box) ends that folder's walk.
    cFindFiles::WalkVisitor visitor;
    std::unique_ptr<FolderWalk> walk;
    std::optional<Proc> walkProc;
    bool leaveWalk = false;
    CriteriaBlock* criteria = nullptr;
    // The folder whose files are being tested, without its trailing separator.
    QByteArray folderName;
    // The guard of a file's tests, made once for every file of the walk, and the file it guards
    // with whether the walk goes on after an error the guard answered.
    struct FileTest {
        const SortedListing::Entry* entry = nullptr;
        bool goOn = true;
    };
    std::optional<Proc> fileProc;
    FileTest* fileTest = nullptr;
};
