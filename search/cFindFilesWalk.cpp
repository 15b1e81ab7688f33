// The folder walk: milestones, the depth-first descent with its skip rules and folder records.
// The walk keeps its own stack instead of recursing, so a deep tree cannot overflow the call
// stack, and only the deepest folders keep their descriptors open.
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "platform/FileStat.h"
#include "platform/MountTable.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/WalkContext.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace cFindFilesWalkDetail {

enum SpecialFolder { ProgramFiles = 0, Windows = 1, System = 2, CommonDocuments = 3, InternetCache = 4, RecycleBin = 5 };

QString specialFolder(int which) { return AppState::specialFolders.value(which); }

// A folder path without its trailing separators; the root stays "/".
QByteArray withoutSeparator(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

QByteArray withSeparator(const QByteArray& path) { return path.endsWith('/') ? path : path + '/'; }

inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Entries are ordered by their names with ASCII letters folded, then by their exact bytes: the
// result does not depend on the order in which the file system lists them.
struct NameOrder {
    const char* names;
    const std::vector<DirReader::Entry>* entries;
    const std::vector<quint64>* keys;

    bool operator()(quint32 a, quint32 b) const {
        const quint64 ka = (*keys)[a], kb = (*keys)[b];
        if (ka != kb) return ka < kb;
        const DirReader::Entry& ea = (*entries)[a];
        const DirReader::Entry& eb = (*entries)[b];
        const auto* pa = reinterpret_cast<const unsigned char*>(names + ea.nameOffset);
        const auto* pb = reinterpret_cast<const unsigned char*>(names + eb.nameOffset);
        const quint32 n = std::min(ea.nameLength, eb.nameLength);
        for (quint32 i = 8; i < n; ++i) {
            const unsigned char la = lowerAscii(pa[i]), lb = lowerAscii(pb[i]);
            if (la != lb) return la < lb;
        }
        if (ea.nameLength != eb.nameLength) return ea.nameLength < eb.nameLength;
        return std::memcmp(pa, pb, n) < 0;
    }
};

quint64 sortKey(const char* name, quint32 length) {
    quint64 k = 0;
    for (quint32 i = 0; i < 8; ++i)
        k = (k << 8) | (i < length ? lowerAscii(static_cast<unsigned char>(name[i])) : 0u);
    return k;
}

qint64 monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}

void cFindFiles::prepareWalk() {
    using namespace cFindFilesWalkDetail;
    m_walk = std::make_unique<WalkContext>();
    WalkContext& w = *m_walk;
    w.fsTypes = MountTable::fileSystemTypes();
    w.cacheArea = withoutSeparator(QFile::encodeName(specialFolder(InternetCache)));
    w.windowsArea = withoutSeparator(QFile::encodeName(specialFolder(Windows)));
    w.recycleArea = withoutSeparator(QFile::encodeName(specialFolder(RecycleBin)));
    if (m_exclusionsFlag && m_exclusions)
        for (const auto& e : *m_exclusions) w.exclusions.insert(withoutSeparator(QFile::encodeName(e.key)));
    if (m_searchFolders)
        for (const auto& e : *m_searchFolders)
            w.folderFlags.insert(QFile::encodeName(e.key), e.item == QLatin1String("YES"));
    if (m_milestones)
        for (const auto& e : *m_milestones) w.milestones.insert(QFile::encodeName(e.key));
    w.pending = cZappedFiles::current();
    w.readOwners = SearchServices::ntOwnership();
    for (const QString& spec : m_criteria.ntfsOwnerSpec)
        if (!spec.isEmpty()) w.ownerFilter = w.readOwners;
    for (int k = 0; k < 3; ++k) {
        const double low = m_criteria.dateLimits[static_cast<size_t>(2 * k)];
        const double high = m_criteria.dateLimits[static_cast<size_t>(2 * k + 1)];
        WalkContext::DayLimit& d = w.days[k];
        d.active = m_dateCriteria && low != 0;
        // A limit counts by its date alone: the day part of the day count.
        d.low = static_cast<qint64>(std::trunc(low));
        d.high = static_cast<qint64>(std::trunc(high));
    }
    w.findMask = QFile::encodeName(m_criteria.findMask);
    w.fileInformationTag = m_traceTag + QStringLiteral("GetFileInformation");
    w.searchForFilesTag = m_traceTag + QStringLiteral("SearchForFiles timesRun=");
    w.lastYieldMs = monotonicMs();
}

bool cFindFiles::inArea(const QByteArray& path, const QByteArray& area) const {
    if (area.isEmpty()) return false;
    if (!path.startsWith(area)) return false;
    // A whole path component: "/usr" holds "/usr/lib" but not "/usrlocal".
    return path.size() == area.size() || path.at(area.size()) == '/' || area.endsWith('/');
}

bool cFindFiles::isExcludedFolder(const QByteArray& folder) const {
    return m_walk && m_walk->exclusions.contains(cFindFilesWalkDetail::withoutSeparator(folder));
}

void cFindFiles::yieldNow() {
    DoEvents();
    if (m_walk) m_walk->lastYieldMs = cFindFilesWalkDetail::monotonicMs();
    if (AppState::exitFlag) m_stopNow = true;
}

void cFindFiles::yieldSlice() {
    WalkContext& w = *m_walk;
    if (yieldIntervalMs > 0) {
        // The clock is read every few entries only; an entry takes about a microsecond.
        if (--w.yieldCountdown > 0) return;
        w.yieldCountdown = 32;
        if (cFindFilesWalkDetail::monotonicMs() - w.lastYieldMs < yieldIntervalMs) return;
    }
    yieldNow();
}

bool cFindFiles::folderUsable(OpenedFolder& f) {
    WalkContext& w = *m_walk;
    quint32 major = 0, minor = 0;
    if (!f.dir.identity(f.device, f.inode, major, minor)) return false;
    // Kernel interfaces are no places for files; an entered folder met again is a bind-mount cycle.
    const auto type = w.fsTypes.constFind(f.device);
    if (type != w.fsTypes.constEnd() && MountTable::isPseudoFileSystem(*type)) return false;
    if (w.entered.contains(qMakePair(f.device, f.inode))) return false;
    f.onRam = FileStat::isRamDevice(major, minor);
    return true;
}

void cFindFiles::addMilestones(const QString& path, const QString& callerTrace) {
    Proc p(m_traceTag + QStringLiteral("addMilestones:") + callerTrace);
    if (AppState::exitFlag) return;
    const QByteArray raw = QFile::encodeName(path);
    struct statx st {};
    if (path.isEmpty() || statx(AT_FDCWD, raw.constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0) return;
    if (!S_ISDIR(st.stx_mode)) {
        traceLine(p.name() + QStringLiteral(":Path not found (ignored) ") + path);
        return;
    }
    if (!p.step(4, [&] {
            if (m_milestones->exists(path)) return;
            m_milestones->add(path, QStringLiteral("X"));
            addMilestoneLevel(raw, p.name());
        }))
        return;
}

// Adds the first-level sub-folders of `path` that hold files as milestones; false when a
// sub-folder was already a milestone, which ends the collection.
bool cFindFiles::addMilestoneLevel(const QByteArray& path, const QString& callerTrace) {
    using namespace cFindFilesWalkDetail;
    DirReader dir = DirReader::open(path, true);
    if (!dir.isOpen()) {
        traceLine(callerTrace + QStringLiteral(":Permission Denied (ignored) ") + QFile::decodeName(path));
        return true;
    }
    std::vector<char> names;
    std::vector<DirReader::Entry> entries;
    dir.readAll(names, entries);
    std::vector<quint64> keys(entries.size());
    std::vector<quint32> order(entries.size());
    for (quint32 i = 0; i < entries.size(); ++i) {
        keys[i] = sortKey(names.data() + entries[i].nameOffset, entries[i].nameLength);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), NameOrder{names.data(), &entries, &keys});
    const QByteArray base = withSeparator(path);
    const Operation op = m_currentOperation;
    for (quint32 k : order) {
        const DirReader::Entry& e = entries[k];
        const char* name = names.data() + e.nameOffset;
        unsigned char type = e.type;
        if (type == DT_UNKNOWN) {
            struct statx st {};
            type = dir.statAt(name, STATX_TYPE, st) && S_ISDIR(st.stx_mode) ? DT_DIR : DT_REG;
        }
        if (type != DT_DIR) continue;
        traceLine(QStringLiteral("FolderObject: ") + QFile::decodeName(name));
        if (qstrcmp(name, "System Volume Information") == 0) continue;
        DirReader sub = DirReader::openAt(dir.fd(), name);
        if (!sub.isOpen()) {
            traceLine(callerTrace + QStringLiteral(":Permission Denied (ignored) ") + QFile::decodeName(base + name));
            continue;
        }
        std::vector<char> subNames;
        std::vector<DirReader::Entry> subEntries;
        sub.readAll(subNames, subEntries);
        bool holdsFile = false;
        for (const DirReader::Entry& s : subEntries) {
            unsigned char t = s.type;
            if (t == DT_UNKNOWN) {
                struct statx st {};
                if (sub.statAt(subNames.data() + s.nameOffset, STATX_TYPE, st) && S_ISREG(st.stx_mode)) t = DT_REG;
            }
            if (t == DT_REG) {
                holdsFile = true;
                break;
            }
        }
        if (!holdsFile) continue;
        const QByteArray subRaw = base + name;
        const QString subPath = QFile::decodeName(subRaw);
        if (m_milestones->exists(subPath)) return false;
        m_milestones->add(subPath, QStringLiteral("X"));
        const bool secondLevel =
            (!specialFolder(ProgramFiles).isEmpty() && subPath == specialFolder(ProgramFiles)) ||
            (!specialFolder(System).isEmpty() && subPath == specialFolder(System)) ||
            (!specialFolder(CommonDocuments).isEmpty() && subPath == specialFolder(CommonDocuments)) ||
            (!specialFolder(Windows).isEmpty() && subPath == specialFolder(Windows) &&
             (op == Operation::FolderMap || m_searchWindows)) ||
            (!specialFolder(InternetCache).isEmpty() && subPath == specialFolder(InternetCache) &&
             (op == Operation::FolderMap || m_searchInternetCache));
        if (secondLevel && !addMilestoneLevel(subRaw, QStringLiteral("Recursive: ") + subPath)) return false;
    }
    return true;
}

void cFindFiles::SearchForFiles(CriteriaBlock& c) {
    WalkContext& w = *m_walk;
    Proc p = Proc::silent(m_traceTag + QStringLiteral("SearchForFiles"));
    w.closeAll();
    auto guarded = [&](auto&& fn) { return p.step(fn); };
    if (!guarded([&] { enterFolder(c, OpenedFolder{}); })) {
        w.closeAll();
        return;
    }
    while (w.depth > 0) {
        if (m_stopNow || m_finishUp) break;
        WalkFrame& f = w.frames[w.depth - 1];
        if (f.next >= f.subStarts.size()) {
            leaveFolder();
            continue;
        }
        yieldSlice();
        if (m_stopNow || m_finishUp) break;
        const size_t index = f.next++;
        if (!guarded([&] { descendInto(c, index); })) break;
    }
    // Every listing still open closes here, also on a stop or finish request.
    w.closeAll();
}

// Lists one folder and records it, tests its files, and pushes it onto the walk's stack with its
// sub-folders; false when the folder is not entered. `opened` holds the folder when the parent
// opened it already (or failed to: then it is closed).
bool cFindFiles::enterFolder(CriteriaBlock& c, OpenedFolder&& opened) {
    using namespace cFindFilesWalkDetail;
    WalkContext& w = *m_walk;
    ++m_timesRun;
    traceLine(w.searchForFilesTag + QString::number(m_timesRun));
    const bool byParent = opened.dir.isOpen() || w.depth > 0;
    const QByteArray folderPath = withSeparator(c.currentFolder);
    if (m_visitedFolders->contains(folderPath + w.findMask)) return false;
    if (m_exclusionsFlag && isExcludedFolder(folderPath)) return false;
    if (m_stopNow || m_finishUp) return false;

    OpenedFolder folder = std::move(opened);
    if (!byParent) {
        // A chosen folder is taken by the name the user gave, also when that is a link.
        folder.dir = DirReader::open(folderPath, true);
        if (!folder.dir.isOpen() || !folderUsable(folder)) return false;
    }
    if (!folder.dir.isOpen()) return false;

    w.names.clear();
    w.entries.clear();
    folder.dir.readAll(w.names, w.entries);
    // Types the file system does not report are read once here.
    std::vector<quint64>& keys = w.sortKeys;
    keys.resize(w.entries.size());
    for (DirReader::Entry& e : w.entries) {
        const char* name = w.names.data() + e.nameOffset;
        if (e.type == DT_UNKNOWN) {
            struct statx st {};
            if (folder.dir.statAt(name, STATX_TYPE, st))
                e.type = S_ISDIR(st.stx_mode) ? DT_DIR : S_ISREG(st.stx_mode) ? DT_REG : DT_LNK;
        }
    }
    w.order.resize(w.entries.size());
    for (quint32 i = 0; i < w.entries.size(); ++i) {
        keys[i] = sortKey(w.names.data() + w.entries[i].nameOffset, w.entries[i].nameLength);
        w.order[i] = i;
    }
    std::sort(w.order.begin(), w.order.end(), NameOrder{w.names.data(), &w.entries, &keys});

    // The record the parent made for this folder serves; a chosen folder gets its own.
    if (m_folderCounter == -1 || m_store.folders.at(m_folderCounter).path != folderPath) {
        ++m_folderCounter;
        if (m_folderCounter > m_store.folders.ubound()) m_store.folders.redimPreserve(2 * m_folderCounter);
    }
    m_currentFolderIndex = m_folderCounter;
    FolderRecord& record = m_store.folders.mut(m_folderCounter);
    record.path = folderPath;
    record.number = m_folderCounter;
    w.entered.insert(qMakePair(folder.device, folder.inode));

    c.currentFolder = folderPath;
    w.dir = &folder.dir;
    w.onRamDevice = folder.onRam;
    GetFileInformation(c);
    w.dir = nullptr;

    if (w.depth == w.frames.size()) w.frames.emplace_back();
    WalkFrame& frame = w.frames[w.depth];
    frame.subNames.clear();
    frame.subStarts.clear();
    frame.next = 0;
    frame.reportAfterChild = false;
    frame.folderPath = folderPath;
    frame.device = folder.device;
    frame.inode = folder.inode;
    for (quint32 k : w.order) {
        const DirReader::Entry& e = w.entries[k];
        if (e.type != DT_DIR) continue;
        frame.subStarts.push_back(static_cast<quint32>(frame.subNames.size()));
        const char* name = w.names.data() + e.nameOffset;
        frame.subNames.insert(frame.subNames.end(), name, name + e.nameLength + 1);
    }
    frame.dir = std::move(folder.dir);
    ++w.depth;
    // Only the deepest folders keep their descriptors; a shallower one is reopened on the way up.
    if (w.depth > WalkContext::kOpenFolders) w.frames[w.depth - 1 - WalkContext::kOpenFolders].dir.close();

    if (m_stopNow || m_finishUp) return true;
    yieldSlice();
    return true;
}

void cFindFiles::leaveFolder() {
    WalkContext& w = *m_walk;
    WalkFrame& child = w.frames[--w.depth];
    // The child's listing closes when this step is done; it may serve to find the parent again.
    struct CloseAfter {
        DirReader& dir;
        ~CloseAfter() { dir.close(); }
    } closeChild{child.dir};
    if (w.depth == 0) return;
    WalkFrame& parent = w.frames[w.depth - 1];
    if (!parent.dir.isOpen() && parent.next < parent.subStarts.size()) {
        // Back up one level from the child; the identity check catches a folder moved meanwhile.
        OpenedFolder again;
        again.dir = child.dir.isOpen() ? DirReader::openAt(child.dir.fd(), "..") : DirReader();
        quint32 major = 0, minor = 0;
        if (!again.dir.isOpen() || !again.dir.identity(again.device, again.inode, major, minor) ||
            again.device != parent.device || again.inode != parent.inode) {
            again.dir = DirReader::open(parent.folderPath, false);
            if (!again.dir.isOpen() || !again.dir.identity(again.device, again.inode, major, minor) ||
                again.device != parent.device || again.inode != parent.inode)
                again.dir.close();
        }
        parent.dir = std::move(again.dir);
        // A folder that cannot be found again contributes no further sub-folders.
        if (!parent.dir.isOpen()) parent.next = parent.subStarts.size();
    }
    if (parent.reportAfterChild) {
        parent.reportAfterChild = false;
        subfolderProgress(parent.folderPath);
    }
}

// One sub-folder entry of the folder on top of the stack: the descend decision, its folder
// record and its walk (pushed onto the stack), or the progress step when it is not entered.
void cFindFiles::descendInto(CriteriaBlock& c, size_t subIndex) {
    WalkContext& w = *m_walk;
    const size_t top = w.depth - 1;
    const Operation op = m_currentOperation;
    SearchHost& host = SearchHost::current();
    const char* name = w.frames[top].subNames.data() + w.frames[top].subStarts[subIndex];
    ++m_subfolderCounter;
    const QByteArray current = w.frames[top].folderPath + name;
    if (w.milestones.remove(current) && m_milestones) {
        m_milestones->remove(QFile::decodeName(current));
        host.setProgressValue(static_cast<qint32>(m_milestones->count()));
    }
    bool descend = true;
    const auto flag = w.folderFlags.constFind(current);
    if (flag != w.folderFlags.constEnd()) descend = *flag;
    if (op != Operation::FolderMap) {
        if (!m_searchInternetCache && inArea(current, w.cacheArea)) descend = false;
        if (descend && !m_searchWindows && inArea(current, w.windowsArea)) descend = false;
        if (descend && !m_searchRecycleBin && inArea(current, w.recycleArea)) descend = false;
    }
    // An excluded folder is left out with everything below it.
    if (descend && m_exclusionsFlag && isExcludedFolder(current)) descend = false;
    yieldSlice();
    if (m_stopNow || m_finishUp) return;

    OpenedFolder child;
    if (descend && !m_visitedFolders->contains(current + '/' + w.findMask)) {
        const WalkFrame& parent = w.frames[top];
        child.dir = parent.dir.isOpen() ? DirReader::openAt(parent.dir.fd(), name) : DirReader::open(current, false);
        if (child.dir.isOpen() && !folderUsable(child)) descend = false;
    }
    if (descend) {
        ++m_folderCounter;
        if (traitsOf(op).foldersOnly && m_folderCounter % 100 == 0) {
            QString text = QFile::decodeName(w.frames[top].folderPath) + QLatin1Char('*');
            host.updateProgress(text, m_filesExamined, m_folderCounter, m_zipExamined, 0);
        }
        m_currentFolderIndex = m_folderCounter;
        if (m_folderCounter > m_store.folders.ubound()) m_store.folders.redimPreserve(m_folderCounter + 10000);
        FolderRecord& record = m_store.folders.mut(m_folderCounter);
        record.path = current + '/';
        record.number = m_folderCounter;
        c.currentFolder = current;
        w.frames[top].reportAfterChild = true;
        if (enterFolder(c, std::move(child))) return;
        w.frames[top].reportAfterChild = false;
    }
    subfolderProgress(w.frames[top].folderPath);
}

void cFindFiles::subfolderProgress(const QByteArray& folderPath) {
    if (m_subfolderCounter % 100 != 0) return;
    if (traitsOf(m_currentOperation).foldersOnly) {
        yieldNow();
        return;
    }
    SearchHost& host = SearchHost::current();
    QString text = QFile::decodeName(folderPath) + QLatin1Char('*');
    host.updateProgress(text, m_filesExamined, m_filePtr, m_zipExamined, 0);
    host.setProgressValue(m_milestones ? static_cast<qint32>(m_milestones->count()) : 0);
}
