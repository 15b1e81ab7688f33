// "Delete Selected Folder": without file criteria the folder goes from the disk at once, after a
// confirmation; with them only the result set's files in and below it go to the pending-deletes
// list. The tree delete works relative to open folders and never follows a link or leaves the
// folder's file system.
#include "panes/foldermap/cMapFiles.h"
#include "core/WorkGuard.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "core/SortedListing.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/FileSystemScope.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "search/cFindFiles.h"
#include "search/cSearchCriteria.h"
#include "ui/controls/GridView.h"
#include <QHash>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <functional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace cMapFilesDeleteDetail {
constexpr int kMapPath = 2;
constexpr int kFileArray = 3;
constexpr int kFileCount = 4;
constexpr int kFilesSize = 5;
constexpr int kNestedFiles = 6;
constexpr int kNestedSize = 7;
constexpr int kKind = 8;
const QString kCrLf = QStringLiteral("\r\n");

// Whole components: "/d/Data" is at or below "/d/Data" and "/", never below "/d/Data2".
bool atOrBelow(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/") || path == folder) return true;
    QString prefix = folder;
    while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
    return path.startsWith(prefix + QLatin1Char('/'));
}

// What is left of a tree after a failed delete: every entry below it, links not followed.
QStringList mapLeftovers(const QString& path, qsizetype& count) {
    struct Leftovers : FolderWalk::Visitor {
        QStringList out;
        qsizetype count = 0;
        bool folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) override {
            for (const SortedListing::Entry& e : listing) {
                if (out.size() < 20) out << PathText::decode(folder.path + QByteArray(e.name, e.length));
                ++count;
            }
            return false;
        }
    } leftovers;
    // No yield: the box that shows the result follows at once.
    FolderWalk walk(leftovers, [] {});
    walk.prefetch(false);
    walk.walk(PathText::encode(path));
    count = leftovers.count;
    return leftovers.out;
}

// The folders below `path` that are other file systems mounted there (outermost only): a tree
// delete never enters them, so they stay with everything on them.
QStringList mountsBelow(const QString& path) {
    struct stat top {};
    if (::lstat(PathText::encode(path).constData(), &top) != 0) return {};
    struct Mounts : FolderWalk::Visitor {
        // The tree delete never enters a bind mount either.
        FileSystemScope scope;
        QStringList out;
        bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
            struct statx st {};
            if (::statx(parent.dir.fd(), name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0) return false;
            if (scope.holds(st)) return true;
            out << PathText::decode(parent.path + name);
            return false;
        }
        bool folderEntered(const FolderWalk::Folder&, const SortedListing&) override { return false; }
    } mounts;
    mounts.scope = FileSystemScope(FileSystemScope::deviceOf(top), FileSystemScope::MountRoots::Beyond);
    FolderWalk walk(mounts, [] {});
    walk.prefetch(false);
    walk.walk(PathText::encode(path));
    return mounts.out;
}

// What a folder holds itself, counted as the map counts: its regular files by name, and their
// bytes with a file of several names (hard links) counted once, in the folder of its name met
// first. Raw paths without a trailing separator; the root is "/".
struct OwnCount {
    qint64 files = 0;
    qint64 bytes = 0;
};
using FileId = QPair<quint64, quint64>;

QByteArray folderKey(QByteArrayView path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path.toByteArray();
}

// Counts again the folders of `rows` at and below `root` that are still there, through the one
// walk and in its order, so a file of several names gives its bytes to the same folder a new
// search would; one the map counts in a folder outside `root` gives none here. The walk enters
// only folders that have a row and stays on the root's file system: a folder it does not enter
// is left out of the answer. Empty when `stop` ended the walk.
QHash<QByteArray, OwnCount> recountFolders(const QByteArray& root, const QSet<QByteArray>& rows,
                                           const QHash<FileId, QByteArray>& countedIn, const std::function<bool()>& stop) {
    struct Recount : FolderWalk::Visitor {
        const QSet<QByteArray>& rows;
        const QHash<FileId, QByteArray>& countedIn;
        const QByteArray& root;
        const std::function<bool()>& stop;
        QHash<QByteArray, OwnCount> own;
        QSet<FileId> met;
        OwnCount* current = nullptr;
        Recount(const QSet<QByteArray>& r, const QHash<FileId, QByteArray>& c, const QByteArray& top, const std::function<bool()>& s)
            : rows(r), countedIn(c), root(top), stop(s) {}
        FolderWalk::Flow flow() override { return stop() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
        bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
            return rows.contains(parent.path + name);
        }
        bool folderEntered(const FolderWalk::Folder& folder, const SortedListing&) override {
            current = &own[folderKey(folder.path)];
            return true;
        }
        bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& e) override {
            struct statx st {};
            if (!current || !folder.statAt(e, STATX_TYPE | STATX_SIZE | STATX_NLINK | STATX_INO, st) || !S_ISREG(st.stx_mode))
                return true;
            ++current->files;
            if (st.stx_nlink > 1) {
                const FileId id{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino};
                if (met.contains(id)) return true;
                met.insert(id);
                const auto elsewhere = countedIn.constFind(id);
                if (elsewhere != countedIn.cend() && !atOrBelow(PathText::decode(*elsewhere), PathText::decode(root))) return true;
            }
            current->bytes += static_cast<qint64>(st.stx_size);
            return true;
        }
    } recount(rows, countedIn, root, stop);
    FolderWalk walk(recount, [] { DoEvents(); });
    walk.oneFileSystem(true);
    walk.prefetchStats(STATX_TYPE | STATX_SIZE | STATX_NLINK | STATX_INO);
    if (!walk.walk(root)) return {};
    return recount.own;
}

QString mapParentOf(const QString& path) {
    const QString up = path.section(QLatin1Char('/'), 0, -2);
    return up.isEmpty() ? QStringLiteral("/") : up;
}

// Rows removed from the bottom up, next-door rows in one go: with collapsed rows in the grid, each
// removal costs the view a pass over every hidden row.
class RowRuns {
public:
    explicit RowRuns(GridView& grid) : m_grid(grid) {}
    RowRuns(const RowRuns&) = delete;
    RowRuns& operator=(const RowRuns&) = delete;
    ~RowRuns() { flush(); }
    // `row` lies above every row given before.
    void remove(int row) {
        if (m_count > 0 && row != m_first - 1) flush();
        m_first = row;
        ++m_count;
    }
    void flush() {
        if (m_count > 0) m_grid.RemoveItems(m_first, m_count);
        m_count = 0;
    }

private:
    GridView& m_grid;
    int m_first = 0;
    int m_count = 0;
};
}
using namespace cMapFilesDeleteDetail;

bool cMapFiles::fileCriteriaUsed() const {
    if (!m_criteria) return false;
    const SearchSpec& s = m_criteria->spec();
    // Only -1 means no bound: a bound of 0 bytes narrows the files too.
    if (s.sizeLargest != -1) return true;
    if (!s.attributes.isEmpty() || !s.includes.isEmpty()) return true;
    for (double d : s.dates)
        if (d != 0) return true;
    if (!s.excludes.isEmpty()) return true;
    if (s.sizeSmallest != -1) return true;
    // The owner boxes come joined by "|", empty ones included.
    const auto named = [](const QString& owners) { return !QString(owners).remove(QLatin1Char('|')).trimmed().isEmpty(); };
    return !s.textSearch.isEmpty() || named(s.ntfsOwner) || named(s.netwareOwner);
}

bool cMapFiles::belowSearchedFolder(const QString& path) const {
    if (!m_criteria) return false;
    const auto folders = std::const_pointer_cast<cSearchCriteria>(m_criteria)->provideFolderDictionary();
    if (!folders) return false;
    for (const auto& e : *folders)
        if (e.item == QLatin1String("YES") && atOrBelow(path, e.key)) return true;
    return false;
}

QStringList cMapFiles::excludedFoldersBelow(const QString& path) const {
    QStringList out;
    if (!m_criteria) return out;
    const auto folders = std::const_pointer_cast<cSearchCriteria>(m_criteria)->provideFolderDictionary();
    if (!folders) return out;
    for (const auto& e : *folders)
        if (e.item != QLatin1String("YES") && atOrBelow(e.key, path)) {
            QString key = e.key;
            while (key.size() > 1 && key.endsWith(QLatin1Char('/'))) key.chop(1);
            out << key;
        }
    return out;
}

void cMapFiles::deleteSelectedFolder() {
    if (!folderGrid() || folderGrid()->Row() < 1) return;
    const QString title = QString::fromLatin1(AppState::appTitle);
    DialogService& boxes = DialogService::instance();
    const int row = folderGrid()->Row();
    const QString path = folderGrid()->TextMatrix(row, kMapPath);
    int mode = 0;
    if (folderGrid()->TextMatrix(row, kKind) == QLatin1String("DRIVE")) mode = 1;
    if (fileCriteriaUsed()) mode = 99;
    if (mode == 1) {
        boxes.msgBox(QStringLiteral("Folder Delete Not Available at DRIVE Level!"), Vb::vbInformation, title);
        return;
    }
    if (mode == 0 && !belowSearchedFolder(path)) {
        boxes.msgBox(QStringLiteral("Folder Delete Not Available above the Searched Folders!"), Vb::vbInformation, title);
        return;
    }
    QString text = mode == 0
                       ? QStringLiteral("CAUTION: Deletes via this Method are Immediately Deleted.  They are Not Placed into the Pending Deletes List!")
                       : QStringLiteral("CAUTION: File Search Criteria Used!.  Only the Files Will Be Deleted.  They will be placed on the Pending Deletes List");
    text += kCrLf + kCrLf + QStringLiteral("Are you sure you want to DELETE Folder (including Subfolders)") + kCrLf + kCrLf + path + kCrLf + kCrLf;
    if (folderGrid()->TextMatrix(row, kFileCount).toLongLong() > 0) text += QStringLiteral("Note: This Folder Contains Files") + kCrLf;
    if (folderGrid()->TextMatrix(row, kNestedFiles).toLongLong() > 0)
        text += QStringLiteral("Note: This Folder Contains Embedded Folders and Embedded Files") + kCrLf + kCrLf;
    text += kCrLf + QStringLiteral("Press YES to Confirm!");
    // The pane closed while the question is open: nothing is deleted.
    const WorkGuard work(this);
    if (boxes.msgBox(text, Vb::vbYesNo | Vb::vbQuestion | Vb::vbDefaultButton2, title, QStringLiteral("No")) != Vb::vbYes ||
        work.closing())
        return;
    if (mode == 99) performFolderPendingDelete(path);
    else performFolderDelete(path);
}

void cMapFiles::performFolderDelete(const QString& path) {
    const QString t = trace(QStringLiteral("performFolderDelete")) + path;
    Proc p(t);
    struct stat st {};
    // A folder gone since the map is a failure of its own, not a delete that found nothing.
    const bool gone = ::lstat(PathText::encode(path).constData(), &st) != 0;
    const int lookError = gone ? errno : 0;
    // The folders the search excluded stay, with the folders above them, in the same walk.
    const QStringList excluded = excludedFoldersBelow(path);
    std::vector<QByteArray> keep;
    for (const QString& e : excluded) keep.push_back(PathText::encode(e));
    if (gone || stamDeleteTree(path, keep) != 0) {
        const QString error = gone ? stamErrorText(lookError) : stamErrorText();
        qsizetype count = 0;
        const QStringList left = mapLeftovers(path, count);
        QString text = QStringLiteral("An error occured while trying to perform a folder deletion. ") + kCrLf + kCrLf + error + kCrLf + kCrLf;
        if (const QStringList mounts = gone ? QStringList() : mountsBelow(path); !mounts.isEmpty())
            text += QStringLiteral("A file system mounted inside the folder stayed, with everything on it:") + kCrLf + mounts.join(kCrLf) + kCrLf + kCrLf;
        text += QStringLiteral("Operation aborted.");
        if (count > 0) text += kCrLf + kCrLf + QString::number(count) + QStringLiteral(" items stayed:") + kCrLf + left.join(kCrLf);
        // What the delete took before it stopped is gone from the map too.
        if (!gone)
            p.step(3, [&] {
                followRemainingFolders(path);
                folderGrid()->Redraw(2);
                triggerUpdate(t);
            });
        DialogService::instance().msgBox(text, Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
        return;
    }
    p.step(3, [&] { removeFolderRows(path, excluded); });
    p.step(4, [&] {
        folderGrid()->Redraw(2);
        triggerUpdate(t);
    });
}

void cMapFiles::removeFolderRows(const QString& path, const QStringList& kept) {
    GridView* folders = folderGrid();
    if (!folders) return;
    const auto total = [&](int r) {
        return std::pair<qint64, qint64>{folders->TextMatrix(r, kFileCount).toLongLong() + folders->TextMatrix(r, kNestedFiles).toLongLong(),
                                         folders->TextMatrix(r, kFilesSize).toLongLong() + folders->TextMatrix(r, kNestedSize).toLongLong()};
    };
    const auto inKept = [&](const QString& rowPath) {
        return std::any_of(kept.begin(), kept.end(), [&](const QString& k) { return atOrBelow(rowPath, k); });
    };
    folders->Redraw(0);
    // Rows that go next to each other go at once (a run ends before any other row is touched).
    RowRuns gone(*folders);
    for (int r = folders->Rows() - 1; r >= 1; --r) {
        const QString rowPath = folders->TextMatrix(r, kMapPath);
        if (atOrBelow(rowPath, path) && !inKept(rowPath) &&
            !std::any_of(kept.begin(), kept.end(), [&](const QString& k) { return atOrBelow(k, rowPath); })) {
            gone.remove(r);
            continue;
        }
        gone.flush();
        if (atOrBelow(rowPath, path)) {
            if (inKept(rowPath)) continue;
            // A folder above a kept one stays, without files of its own; below it only what was kept.
            qint64 keptFiles = 0, keptBytes = 0;
            for (int k = 1; k < folders->Rows(); ++k) {
                const QString keptPath = folders->TextMatrix(k, kMapPath);
                const QString up = keptPath.section(QLatin1Char('/'), 0, -2);
                if (keptPath == rowPath || !atOrBelow(keptPath, rowPath) || !inKept(keptPath) || inKept(up.isEmpty() ? QStringLiteral("/") : up)) continue;
                const auto [f, b] = total(k);
                keptFiles += f;
                keptBytes += b;
            }
            folders->TextMatrix(r, kFileArray, QString());
            folders->TextMatrix(r, kFileCount, QStringLiteral("0"));
            folders->TextMatrix(r, kFilesSize, QStringLiteral("0"));
            folders->TextMatrix(r, kNestedFiles, QString::number(keptFiles));
            folders->TextMatrix(r, kNestedSize, QString::number(keptBytes));
        }
        // The rows above the folder keep their totals: the map stays the search's account.
    }
    gone.flush();
    folders->Redraw(2);
}

void cMapFiles::followRemainingFolders(const QString& path) {
    GridView* folders = folderGrid();
    if (!folders) return;
    const QByteArray root = folderKey(PathText::encode(path));
    struct stat top {};
    if (::lstat(root.constData(), &top) != 0) return;
    QSet<QByteArray> rowKeys;
    for (int r = 1; r < folders->Rows(); ++r) {
        const QString rowPath = folders->TextMatrix(r, kMapPath);
        if (atOrBelow(rowPath, path)) rowKeys.insert(folderKey(PathText::encode(rowPath)));
    }
    // The pane may close while the walk yields: then the grid is left alone.
    const WorkGuard work(this);
    const QHash<QByteArray, OwnCount> counted =
        recountFolders(root, rowKeys, m_results ? m_results->sharedFileFolders() : QHash<FileId, QByteArray>{},
                       [&work] { return work.closing(); });
    if (work.closing() || !folderGrid()) return;
    // A folder the walk did not enter (another file system mounted below, a bind mount of one
    // counted already) keeps its row's counts; a folder gone loses its row.
    QHash<QString, std::pair<qint64, qint64>> own;
    std::vector<int> goneRows;
    for (int r = 1; r < folders->Rows(); ++r) {
        const QString rowPath = folders->TextMatrix(r, kMapPath);
        if (!atOrBelow(rowPath, path)) continue;
        const QByteArray key = folderKey(PathText::encode(rowPath));
        if (const auto c = counted.constFind(key); c != counted.cend()) {
            own.insert(rowPath, {c->files, c->bytes});
            continue;
        }
        struct stat st {};
        if (::lstat(key.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            goneRows.push_back(r);
            continue;
        }
        own.insert(rowPath, {folders->TextMatrix(r, kFileCount).toLongLong(), folders->TextMatrix(r, kFilesSize).toLongLong()});
    }
    QHash<QString, std::pair<qint64, qint64>> nested;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (it.key() == path) continue;
        for (QString up = mapParentOf(it.key());; up = mapParentOf(up)) {
            nested[up].first += it.value().first;
            nested[up].second += it.value().second;
            if (up == path || up == QLatin1String("/")) break;
        }
    }
    folders->Redraw(0);
    for (int r = 1; r < folders->Rows(); ++r) {
        const QString rowPath = folders->TextMatrix(r, kMapPath);
        if (const auto o = own.constFind(rowPath); o != own.cend()) {
            if (o->first == 0) folders->TextMatrix(r, kFileArray, QString());
            folders->TextMatrix(r, kFileCount, QString::number(o->first));
            folders->TextMatrix(r, kFilesSize, QString::number(o->second));
            folders->TextMatrix(r, kNestedFiles, QString::number(nested.value(rowPath).first));
            folders->TextMatrix(r, kNestedSize, QString::number(nested.value(rowPath).second));
        }
    }
    // The rows above the folder keep their totals, as after a whole delete.
    RowRuns gone(*folders);
    for (auto r = goneRows.rbegin(); r != goneRows.rend(); ++r) gone.remove(*r);
    gone.flush();
    folders->Redraw(2);
}

void cMapFiles::performFolderPendingDelete(const QString& path) {
    const QString t = trace(QStringLiteral("performFolderPendingDelete")) + path;
    Proc p(t);
    p.step(1, [&] {
        if (m_results) m_results->mapInfoFileDelete(path);
    });
    p.step(2, [&] {
        folderGrid()->Redraw(2);
        triggerUpdate(t);
    });
}
