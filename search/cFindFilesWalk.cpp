// The search's side of the folder walk: milestones, which folders the walk enters, the folder
// records and the progress steps. The walk itself (order, links, cycles, descriptors) is
// FolderWalk's.
#include "core/AppError.h"
#include "core/WorkGuard.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/SortedListing.h"
#include "files/cZappedFiles.h"
#include "platform/DirReader.h"
#include "platform/MountTable.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/WalkContext.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstring>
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

// Runs one step of the walk under the walk's error protocol: Retry runs it again, Ignore goes on
// after it, and leaving ends the walk of this chosen folder. False when the step did not finish.
template <class Step>
bool guarded(WalkContext& w, Step&& step) {
    for (;;) {
        AppError error(0, QString());
        try {
            step();
            return true;
        } catch (const AppError& e) {
            error = e;
        } catch (const std::bad_alloc&) {
            error = AppError(7, QStringLiteral("Out of memory"), w.walkProc->name());
        }
        switch (w.walkProc->handle(error)) {
        case Proc::Outcome::Retry: continue;
        case Proc::Outcome::Continue: return false;
        case Proc::Outcome::Leave: w.leaveWalk = true; return false;
        }
    }
}

}

void cFindFiles::prepareWalk() {
    using namespace cFindFilesWalkDetail;
    m_walk = std::make_unique<WalkContext>(*this);
    WalkContext& w = *m_walk;
    w.walk = std::make_unique<FolderWalk>(w.visitor, [this] { pumpEvents(); }, yieldIntervalMs);
    w.cacheArea = withoutSeparator(PathText::encode(specialFolder(InternetCache)));
    w.windowsArea = withoutSeparator(PathText::encode(specialFolder(Windows)));
    w.recycleArea = withoutSeparator(PathText::encode(specialFolder(RecycleBin)));
    if (m_exclusionsFlag && m_exclusions)
        for (const auto& e : *m_exclusions) w.exclusions.insert(withoutSeparator(PathText::encode(e.key)));
    if (m_searchFolders)
        for (const auto& e : *m_searchFolders)
            w.folderFlags.insert(PathText::encode(e.key), e.item == QLatin1String("YES"));
    if (m_milestones)
        for (const auto& e : *m_milestones) w.milestones.insert(PathText::encode(e.key));
    w.pending = cZappedFiles::current();
    w.readOwners = m_services.showNTOwnership();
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
    w.findMask = PathText::encode(m_criteria.findMask);
    w.fileInformationTag = m_traceTag + QStringLiteral("GetFileInformation");
    w.fileInformationStart = w.fileInformationTag + QStringLiteral("Loc=1");
    w.fileInformationExit = w.fileInformationTag + QStringLiteral("Loc=EXIT");
    w.searchForFilesTag = m_traceTag + QStringLiteral("SearchForFiles timesRun=");
}

void WalkContext::trace(const QString& tag, QStringView tail) {
    traceText.resize(0);
    traceText += tag;
    traceText += tail;
    traceLine(traceText);
}

void WalkContext::traceRun(qint32& timesRun) {
    ++timesRun;
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, timesRun).ptr;
    char16_t wide[12];
    std::copy(digits, end, wide);
    trace(searchForFilesTag, QStringView(wide, end - digits));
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

void cFindFiles::pumpEvents() {
    DoEvents();
    // The program is ending, or the set or the window it searches for was closed meanwhile.
    if (AppState::exitFlag || WorkGuard::stopping()) m_stopNow = true;
}

void cFindFiles::yieldNow() {
    if (m_walk && m_walk->walk) m_walk->walk->yieldNow();
    else pumpEvents();
}

void cFindFiles::addMilestones(const QString& path, const QString& callerTrace) {
    Proc p(m_traceTag + QStringLiteral("addMilestones:") + callerTrace);
    if (AppState::exitFlag) return;
    const QByteArray raw = PathText::encode(path);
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
        traceLine(callerTrace + QStringLiteral(":Permission Denied (ignored) ") + PathText::decode(path));
        return true;
    }
    SortedListing listing;
    listing.read(dir);
    SortedListing subListing;
    const QByteArray base = withSeparator(path);
    const Operation op = m_currentOperation;
    for (const SortedListing::Entry& e : listing) {
        if (e.type != SortedListing::Type::Folder) continue;
        const char* name = e.name;
        traceLine(QStringLiteral("FolderObject: ") + PathText::decode(name));
        if (qstrcmp(name, "System Volume Information") == 0) continue;
        DirReader sub = DirReader::openAt(dir.fd(), name);
        if (!sub.isOpen()) {
            traceLine(callerTrace + QStringLiteral(":Permission Denied (ignored) ") + PathText::decode(base + name));
            continue;
        }
        subListing.read(sub);
        const bool holdsFile = std::any_of(subListing.begin(), subListing.end(),
                                           [](const SortedListing::Entry& s) { return s.type == SortedListing::Type::File; });
        if (!holdsFile) continue;
        const QByteArray subRaw = base + name;
        const QString subPath = PathText::decode(subRaw);
        if (m_milestones->exists(subPath)) return false;
        m_milestones->add(subPath, QStringLiteral("X"));
        const bool secondLevel =
            (!specialFolder(ProgramFiles).isEmpty() && subPath == specialFolder(ProgramFiles)) ||
            (!specialFolder(System).isEmpty() && subPath == specialFolder(System)) ||
            (!specialFolder(CommonDocuments).isEmpty() && subPath == specialFolder(CommonDocuments)) ||
            (!specialFolder(Windows).isEmpty() && subPath == specialFolder(Windows) && (op == Operation::FolderMap || m_searchWindows)) ||
            (!specialFolder(InternetCache).isEmpty() && subPath == specialFolder(InternetCache) &&
             (op == Operation::FolderMap || m_searchInternetCache));
        if (secondLevel && !addMilestoneLevel(subRaw, QStringLiteral("Recursive: ") + subPath)) return false;
    }
    return true;
}

void cFindFiles::SearchForFiles(CriteriaBlock& c) {
    using namespace cFindFilesWalkDetail;
    WalkContext& w = *m_walk;
    w.walkProc.emplace(Proc::silent(m_traceTag + QStringLiteral("SearchForFiles")));
    w.leaveWalk = false;
    w.criteria = &c;
    struct Done {
        WalkContext& w;
        ~Done() { w.walkProc.reset(); }
    } done{w};
    QByteArray folderPath;
    bool start = false;
    guarded(w, [&] {
        w.traceRun(m_timesRun);
        folderPath = withSeparator(c.currentFolder);
        if (m_visitedFolders->contains(folderPath + w.findMask)) return;
        if (m_exclusionsFlag && isExcludedFolder(folderPath)) return;
        if (m_stopNow || m_finishUp) return;
        start = true;
    });
    if (!start) return;
    // The files' facts are looked up ahead unless a single pattern or the operation leaves most
    // files unlooked-at.
    const Operation op = m_currentOperation;
    const bool stats = !m_singlePattern && op != Operation::EmptyFolders && op != Operation::FolderNameSearch;
    w.walk->prefetch(readAhead);
    // The shortcut search lists the links themselves.
    w.walk->offerLinks(op == Operation::ShortcutLinks);
    // The search changes nothing it walks; a user's command in a pass is still seen.
    w.walk->takeReadAheadAsRead(true);
    // Only the files whose names pass are looked up and read ahead.
    std::shared_ptr<const FolderPrefetch::StatFilter> names = aheadNameTest(c);
    w.walk->prefetchStats(stats ? fileStatMask() : 0, names);
    w.walk->lookAhead(textLooker(c, std::move(names)));
    w.walk->walk(folderPath);
}

FolderWalk::Flow cFindFiles::WalkVisitor::flow() {
    cFindFiles& s = m_search;
    if (AppState::exitFlag) s.m_stopNow = true;
    if (s.m_stopNow || s.m_walk->leaveWalk) return FolderWalk::Flow::Stop;
    return s.m_finishUp ? FolderWalk::Flow::Finish : FolderWalk::Flow::Go;
}

bool cFindFiles::WalkVisitor::folderMet(const FolderWalk::Folder& parent, const char* name) {
    bool enter = false;
    cFindFilesWalkDetail::guarded(*m_search.m_walk, [&] { enter = m_search.subFolderMet(parent, name); });
    return enter;
}

bool cFindFiles::WalkVisitor::folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) {
    bool testFiles = false;
    cFindFilesWalkDetail::guarded(*m_search.m_walk, [&] { testFiles = m_search.folderEntered(folder); });
    if (m_search.m_currentOperation == Operation::EmptyFolders) {
        m_search.keepListedFacts(folder, listing);
        // The search keeps none of its files: unless archives are looked into, offering them
        // would change nothing.
        if (testFiles && m_search.m_walk->criteria->archiveOption == 0) {
            filesDone(folder);
            return false;
        }
    }
    return testFiles;
}

bool cFindFiles::WalkVisitor::file(const FolderWalk::Folder& folder, const SortedListing::Entry& entry) {
    return m_search.testFile(folder, entry);
}

void cFindFiles::WalkVisitor::filesDone(const FolderWalk::Folder&) {
    traceLine(m_search.m_walk->fileInformationExit);
}

void cFindFiles::WalkVisitor::folderLeft(const FolderWalk::Folder& folder) {
    // A stopped or finished walk reports no further progress.
    if (m_search.m_stopNow || m_search.m_finishUp || m_search.m_walk->leaveWalk) return;
    cFindFilesWalkDetail::guarded(*m_search.m_walk, [&] { m_search.folderDone(folder); });
}

void cFindFiles::WalkVisitor::folderSkipped(const FolderWalk::Folder& folder, FolderWalk::Skip) {
    cFindFilesWalkDetail::guarded(*m_search.m_walk, [&] { m_search.folderDone(folder); });
}

void cFindFiles::WalkVisitor::error(const FolderWalk::Folder& folder, FolderWalk::Error what, int number) {
    cFindFiles& s = m_search;
    WalkContext& w = *s.m_walk;
    cFindFilesWalkDetail::guarded(w, [&] {
        switch (what) {
        case FolderWalk::Error::Open:
            // A sub-folder that cannot be listed still counts as a folder of the search.
            if (folder.depth == 0) return;
            s.countFolder(folder.path, folder.parentPath());
            w.criteria->currentFolder = cFindFilesWalkDetail::withoutSeparator(folder.path);
            w.traceRun(s.m_timesRun);
            s.folderDone(folder);
            return;
        case FolderWalk::Error::Identify: s.folderDone(folder); return;
        case FolderWalk::Error::Read: return;
        case FolderWalk::Error::Reopen:
            // Its sub-folders not walked yet are out of reach: said in the trace, as a folder that
            // cannot be listed is.
            traceLine(w.walkProc->name() + QStringLiteral(":Folder lost (ignored) ") + PathText::decode(folder.path) +
                      QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(number)));
            return;
        }
    });
}

// A sub-folder entry of the folder being walked: whether the walk enters it. Not entered, it
// takes its progress step here.
bool cFindFiles::subFolderMet(const FolderWalk::Folder& parent, const char* name) {
    WalkContext& w = *m_walk;
    const Operation op = m_currentOperation;
    SearchHost& host = m_host;
    ++m_subfolderCounter;
    QByteArray& current = w.metPath;
    current.resize(0);
    current += parent.path;
    current += name;
    if (w.milestones.remove(current) && m_milestones) {
        m_milestones->remove(PathText::decode(current));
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
    if (descend) {
        QByteArray& key = w.metKey;
        key.resize(0);
        key += current;
        key += '/';
        key += w.findMask;
        if (m_visitedFolders->contains(key)) {
            // Listed by the walk of another chosen folder: it counts again, but is not listed again.
            countFolder(current + '/', parent.path);
            w.criteria->currentFolder = current;
            w.traceRun(m_timesRun);
            descend = false;
        }
    }
    if (!descend) subfolderProgress(parent.path);
    return descend;
}

// The record of a sub-folder the walk goes into, by its path with the separator.
void cFindFiles::countFolder(const QByteArray& folderPath, QByteArrayView parentPath) {
    const Operation op = m_currentOperation;
    ++m_folderCounter;
    if (traitsOf(op).foldersOnly && m_folderCounter % 100 == 0) {
        QString text = PathText::decode(parentPath.toByteArray()) + QLatin1Char('*');
        m_host.updateProgress(text, m_filesExamined, m_folderCounter, m_zipExamined, 0);
    }
    m_currentFolderIndex = m_folderCounter;
    if (m_folderCounter > m_store.folders.ubound()) m_store.folders.redimPreserve(m_folderCounter + 10000);
    FolderRecord& record = m_store.folders.mut(m_folderCounter);
    record.path = folderPath;
    record.number = m_folderCounter;
}

// A folder the walk opened and listed: its record and the folder's own tests; true when its
// files are to be tested.
bool cFindFiles::folderEntered(const FolderWalk::Folder& folder) {
    WalkContext& w = *m_walk;
    CriteriaBlock& c = *w.criteria;
    if (folder.depth > 0) {
        countFolder(folder.path, folder.parentPath());
        w.traceRun(m_timesRun);
    }
    const QByteArray& folderPath = folder.path;
    // The record made when the walk went into the folder serves; a chosen folder gets its own.
    if (m_folderCounter == -1 || m_store.folders.at(m_folderCounter).path != folderPath) {
        ++m_folderCounter;
        if (m_folderCounter > m_store.folders.ubound()) m_store.folders.redimPreserve(2 * m_folderCounter);
    }
    m_currentFolderIndex = m_folderCounter;
    FolderRecord& record = m_store.folders.mut(m_folderCounter);
    record.path = folderPath;
    record.number = m_folderCounter;
    c.currentFolder = folderPath;
    return GetFileInformation(c);
}

// A sub-folder is done with (left, skipped or not listed): the parent's progress step.
void cFindFiles::folderDone(const FolderWalk::Folder& folder) {
    if (folder.depth > 0) subfolderProgress(folder.parentPath());
}

void cFindFiles::subfolderProgress(QByteArrayView folderPath) {
    if (m_subfolderCounter % 100 != 0) return;
    if (traitsOf(m_currentOperation).foldersOnly) {
        if (m_walk && m_walk->walk) m_walk->walk->yieldSlice();
        else pumpEvents();
        return;
    }
    SearchHost& host = m_host;
    QString text = PathText::decode(folderPath.toByteArray()) + QLatin1Char('*');
    host.updateProgress(text, m_filesExamined, m_filePtr, m_zipExamined, 0);
    host.setProgressValue(m_milestones ? static_cast<qint32>(m_milestones->count()) : 0);
}
