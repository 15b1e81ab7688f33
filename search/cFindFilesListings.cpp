// Listings without criteria: the files of one folder, and of a whole tree (listed or only
// counted). Dot folders are entered and their files counted, links are never followed, and the
// one walk ends bind-mount cycles.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "core/LocalDayCount.h"
#include "core/Proc.h"
#include "core/SortedListing.h"
#include "platform/AccountNames.h"
#include "platform/DirReader.h"
#include "platform/FileStat.h"
#include "platform/SwapFiles.h"
#include "search/SearchHost.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <sys/stat.h>

namespace cFindFilesListingsDetail {

constexpr unsigned int kListStat = STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_BLOCKS | STATX_ATIME | STATX_MTIME | STATX_BTIME;
// A count needs the type and the size only.
constexpr unsigned int kCountStat = STATX_TYPE | STATX_SIZE;

bool birthKnown(const struct statx& st) {
    return (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
}

}

// One file of a listing into the record at filePtr, its facts from one statx relative to its
// folder (kListStat); false when the entry is no longer a regular file.
bool cFindFiles::listFile(const struct statx& st, const SortedListing::Entry& e, bool onRam, qint32 folderIndex,
                          LocalDayCount& days, const QByteArray& folderPath, AccountNames* owners) {
    using namespace cFindFilesListingsDetail;
    if (!S_ISREG(st.stx_mode)) return false;
    const qint32 i = m_filePtr;
    HotRecord& r = m_store.aFF.mut(i);
    r = HotRecord();
    r.size = static_cast<qint64>(st.stx_size);
    r.attributes = FileStat::attributesOf(st, e.view(), onRam);
    r.modified = days.fromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    r.accessed = days.fromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    r.created = birthKnown(st) ? days.fromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec) : 0.0;
    r.folder = folderIndex;
    const QByteArrayView name = e.view();
    const qsizetype dot = name.lastIndexOf('.');
    // A leading dot marks a hidden file, not an extension.
    r.ext = dot > 0 ? m_store.exts.intern(PathText::decode(name.sliced(dot).toByteArray()).toLower()) : 0;
    m_store.setWrittenOwnerAndSet(i, owners ? m_store.owners.intern(owners->name(st.stx_uid)) : 0, 0);
    m_store.setName(i, name);
    netwareFields(i, folderPath);
    return true;
}

void cFindFiles::exploreFolder(const QString& folderPath) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("exploreFolder"));
    p.step(1, [&] {
        m_filePtr = 0;
        m_initialArraySize = 3500;
        m_arrayCapacity = 3500;
        m_store.redimFiles(3500);
        m_store.redimStatus(3500);
        m_store.folders.redim(0);
        FolderRecord& folder = m_store.folders.mut(0);
        folder.path = PathText::encode(folderPath);
        folder.number = 0;
        folder.position = 0;
        const QSet<QByteArray> swaps = SwapFiles::active();
        QByteArray base = folder.path;
        if (!base.endsWith('/')) base += '/';
        // The folder was chosen by its name: a link as its last component is followed.
        DirReader dir = DirReader::open(base, true);
        if (dir.isOpen()) {
            SortedListing listing;
            listing.read(dir);
            LocalDayCount days;
            // The owner only with the ownership option on.
            AccountNames accounts;
            AccountNames* owners = m_services.showNTOwnership() ? &accounts : nullptr;
            const bool onRam = [&] {
                quint64 device = 0, inode = 0;
                quint32 major = 0, minor = 0;
                return dir.identity(device, inode, major, minor) && FileStat::isRamDevice(major, minor);
            }();
            for (const SortedListing::Entry& e : listing) {
                if (e.type != SortedListing::Type::File) continue;
                // The page file: every active swap file.
                if (swaps.contains(base + e.view().toByteArray())) continue;
                struct statx st {};
                if (!dir.statAt(e.name, cFindFilesListingsDetail::kListStat, st) || !listFile(st, e, onRam, 0, days, base, owners)) continue;
                ++m_filePtr;
                if (m_filePtr > m_arrayCapacity) {
                    QString text = QStringLiteral("Enlarging Memory Space");
                    m_host.updateProgress(text, 0, 0, 0, 0);
                    m_arrayCapacity *= 2;
                    m_store.redimFilesPreserve(m_arrayCapacity);
                    m_store.redimStatusPreserve(m_arrayCapacity);
                    DoEvents();
                }
            }
        }
        if (m_filePtr > 0) {
            --m_filePtr;
            m_store.redimFilesPreserve(m_filePtr);
            m_store.redimStatusPreserve(m_filePtr);
            m_entryCount = m_filePtr + 1;
            SortFile(1);
        } else {
            m_store.eraseFiles();
            m_entryCount = 0;
        }
    });
    checkForDeleted();
}

namespace cFindFilesListingsDetail {

// The tree listings' side of the walk.
class TreeListing : public FolderWalk::Visitor {
public:
    TreeListing(cFindFiles& search, bool keepFolders) : m_search(search), m_keepFolders(keepFolders) {}
    FolderWalk::Flow flow() override { return m_search.StopNow() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing&) override {
        m_search.treeFolderEntered(folder.path);
        m_folderIndex = -1;
        return true;
    }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& e) override {
        if (m_folderIndex < 0 && m_keepFolders) m_folderIndex = m_search.treeFolderNumber(folder.path);
        m_search.treeFile(folder, e, m_keepFolders ? m_folderIndex : 0, m_days, m_keepFolders);
        return true;
    }

private:
    cFindFiles& m_search;
    bool m_keepFolders;
    qint32 m_folderIndex = -1;
    LocalDayCount m_days;
};

}

void cFindFiles::treeFolderEntered(const QByteArray& path) {
    const QString key = PathText::decode(path);
    if (!m_treeFolders->exists(key)) m_treeFolders->add(key, QStringLiteral("X"));
}

qint32 cFindFiles::treeFolderNumber(const QByteArray& path) { return subListFolder(path); }

void cFindFiles::treeFile(const FolderWalk::Folder& folder, const SortedListing::Entry& e, qint32 folderIndex,
                          LocalDayCount& days, bool full) {
    using namespace cFindFilesListingsDetail;
    struct statx st {};
    if (!folder.statAt(e, full ? kListStat : kCountStat, st)) return;
    if (full) {
        if (!listFile(st, e, folder.onRamDevice, folderIndex, days, folder.path)) return;
    } else {
        // A count keeps only what it reports: the files and their sizes.
        if (!S_ISREG(st.stx_mode)) return;
        HotRecord& r = m_store.aFF.mut(m_filePtr);
        r = HotRecord();
        r.size = static_cast<qint64>(st.stx_size);
        m_store.setWrittenOwnerAndSet(m_filePtr, 0, 0);
    }
    ++m_filePtr;
    const qint32 upper = m_store.aFF.ubound();
    if (m_filePtr > upper) {
        QString text = QStringLiteral("Enlarging Memory Space");
        m_host.updateProgress(text, 0, 0, 0, 0);
        m_arrayCapacity = upper * 2;
        m_store.redimFilesPreserve(m_arrayCapacity);
        m_store.redimStatusPreserve(m_arrayCapacity);
        pumpEvents();
    }
}

void cFindFiles::listTree(const QString& folderPath, bool full) {
    Busy busy(this);
    Proc p(m_traceTag + (full ? QStringLiteral("findAllFilesInPath") : QStringLiteral("SeeIfFilesInPath")));
    p.step(1, [&] {
        m_criteria.findMask = QStringLiteral("*");
        m_criteria.currentFolder = PathText::encode(folderPath);
        m_host.initializeUtilityCounter();
        m_filePtr = 0;
        m_nextFolderNumber = 0;
        const qint32 size = full ? 10000 : 5000;
        m_arrayCapacity = size;
        m_store.redimFiles(size);
        m_store.redimStatus(size);
        m_store.folders.redim(1000);
        createFolderDict(QStringLiteral("listTree"));
        m_treeFolders = std::make_unique<StringDict>(CompareMode::Binary);
        cFindFilesListingsDetail::TreeListing visitor(*this, full);
        FolderWalk walk(visitor, [this] { pumpEvents(); }, yieldIntervalMs);
        walk.prefetchStats(full ? cFindFilesListingsDetail::kListStat : cFindFilesListingsDetail::kCountStat);
        walk.walk(PathText::encode(folderPath));
        const qint32 n = m_filePtr;
        m_store.redimFilesPreserve(n > 0 ? n - 1 : 0);
        m_store.redimStatusPreserve(n > 0 ? n - 1 : 0);
        m_entryCount = n;
        if (!full) {
            m_subListFolders.reset();
            m_store.folders.redim(0);
            return;
        }
        convertFolderDict();
        SortFile(1);
    });
}

void cFindFiles::findAllFilesInPath(const QString& folderPath) { listTree(folderPath, true); }

void cFindFiles::SeeIfFilesInPath(const QString& folderPath) { listTree(folderPath, false); }
