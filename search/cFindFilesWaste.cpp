// The wasted-space scan: every file below a start folder that matches the kinds' patterns (and
// is empty when asked) and was not touched on the run's day goes on the pending-deletes list.
// Nothing is deleted here.
#include "core/AppState.h"
#include "core/EntryText.h"
#include "platform/PathText.h"
#include "core/Clock.h"
#include "core/FolderWalk.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "platform/Trash.h"
#include "search/NamePatterns.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <sys/stat.h>
#include <unistd.h>

namespace cFindFilesWasteDetail {

// Brings paths to one form before they are compared or looked up: "/a/b//" becomes "/a/b", and the
// root stays "/".
QByteArray noSeparator(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

// A path at or below an area, by whole components.
bool within(const QByteArray& path, const QByteArray& area) {
    // Every path starts with an empty string, so without this test an unset area would take in the
    // whole disk.
    if (area.isEmpty() || !path.startsWith(area)) return false;
    // The character after the area must be a separator: "/tmp/ab" is not within "/tmp/a". The last
    // test serves the root, whose own slash is already the boundary.
    return path.size() == area.size() || path.at(area.size()) == '/' || area.endsWith('/');
}

// Decides for a FolderWalk which folders to enter and which files to list. wastedSpaceZap fills
// the fields before the walk starts, and they stay unchanged while it runs. A file must pass every
// test in file() before it is sent to the pending list.
class WasteScan : public FolderWalk::Visitor {
public:
    cFindFiles& search;
    // Null when there is no list; files are then still tested, but nothing is sent or counted.
    cZappedFiles* pending = nullptr;
    SearchHost* host = nullptr;
    NamePatterns patterns;
    bool zeroOnly = false;
    bool ownOnly = false;
    uid_t uid = ::getuid();
    // Taken once before the walk, so a scan that runs past midnight judges its files by one day.
    QDate today;
    QList<QByteArray> areas;       // the internet cache and the trash folders, skipped with everything below them
    QSet<QByteArray> excluded;     // folders whose own files are left alone; their sub-folders are judged by their own paths

    explicit WasteScan(cFindFiles& s) : search(s) {}

    bool skipped(const QByteArray& folder) const {
        const QByteArray p = noSeparator(folder);
        for (const QByteArray& a : areas)
            if (within(p, a)) return true;
        return false;
    }
    // Compares local calendar days, not a span of hours: at 00:10 a file last changed and read at
    // 23:50 counts as untouched. Reading a file is enough to keep it off the list.
    bool touchedToday(const struct statx& st) const {
        auto day = [](qint64 secs) { return Clock::local(QDateTime::fromSecsSinceEpoch(secs, Qt::UTC)).date(); };
        if (day(st.stx_mtime.tv_sec) == today || day(st.stx_atime.tv_sec) == today) return true;
        // Not every file system records a creation time. The mask tells whether one was given, and
        // a time of zero is taken as none.
        const bool birth = (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
        return birth && day(st.stx_btime.tv_sec) == today;
    }

    FolderWalk::Flow flow() override { return search.StopNow() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
        // A refused folder is not entered, so nothing below it is looked at. The name is appended
        // directly because the parent's path ends with a separator.
        return !skipped(parent.path + name);
    }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing&) override {
        return !excluded.contains(noSeparator(folder.path));
    }
    bool file(const FolderWalk::Folder& folder, const SortedListing::Entry& e) override {
        // The name is tested first because it needs no look-up on disk. An empty pattern set lets
        // every name through.
        if (!patterns.isEmpty() && !patterns.matches(e.view())) return true;
        struct statx st {};
        // A file whose facts cannot be read is passed over, as is anything that is not a regular
        // file.
        if (!folder.dir.statAt(e.name, STATX_TYPE | STATX_SIZE | STATX_UID | STATX_ATIME | STATX_MTIME | STATX_BTIME, st) ||
            !S_ISREG(st.stx_mode))
            return true;
        if (zeroOnly && st.stx_size != 0) return true;
        if (ownOnly && st.stx_uid != uid) return true;
        if (touchedToday(st)) return true;
        // Every file sent counts, one the list held already too: the counter tells the files found.
        if (pending) {
            pending->zapFile(folder.path + e.view().toByteArray(), QStringLiteral("Wasted Space"), QString());
            if (host) host->IncrementUtilityCounter();
        }
        return true;
    }
};

}

void cFindFiles::wastedSpaceZap(const QString& startFolder, const QString& patterns, bool zeroLengthOnly, bool useExclusions,
                                bool ownFilesOnly) {
    using namespace cFindFilesWasteDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("wastedSpaceZap|") + startFolder + QLatin1Char('|') + patterns);
    WasteScan scan(*this);
    p.step(2, [&] {
        m_criteria.currentFolder = PathText::encode(startFolder);
        m_criteria.findMask = QStringLiteral("*");
        m_criteria.includePatterns = patterns;
        m_sizeCriteria = zeroLengthOnly;
        // Zero for both limits asks for empty files; -1 is set when size does not matter.
        m_criteria.smallestSize = m_criteria.largestSize = zeroLengthOnly ? 0 : -1;
        m_exclusionsFlag = false;
        const QString list = m_services.ExcludeFoldersAll();
        if (useExclusions && !list.trimmed().isEmpty()) {
            m_exclusionsFlag = true;
            const QStringList parts = list.split(QLatin1Char('|'));
            // The part after the last bar is not taken, so each folder in the list must end with
            // one: "/a|/b|" gives both folders, "/a|/b" only "/a".
            for (qsizetype i = 0; i + 1 < parts.size(); ++i)
                if (!parts.at(i).isEmpty()) scan.excluded.insert(noSeparator(EntryText::unescapeBytes(parts.at(i))));
        }
        scan.pending = cZappedFiles::current();
        scan.host = &m_host;
        scan.patterns = NamePatterns(patterns);
        scan.zeroOnly = zeroLengthOnly;
        scan.ownOnly = ownFilesOnly;
        scan.today = Clock::local(Clock::now().toUTC()).date();
        const QString cache = AppState::specialFolders.value(4);
        // An unset special folder is left out of the areas.
        if (!cache.isEmpty()) scan.areas << noSeparator(PathText::encode(cache));
        for (const QString& trash : Trash::userTrashFolders()) scan.areas << noSeparator(PathText::encode(trash));
        const QString bin = AppState::specialFolders.value(5);
        if (!bin.isEmpty()) scan.areas << noSeparator(PathText::encode(bin));
        m_host.programStatus(QStringLiteral("Working on Wasted Space Problems"));
    });
    // folderMet judges only sub-folders, so a start folder that lies inside a skipped area has to
    // be turned away here.
    if (scan.skipped(m_criteria.currentFolder)) return;
    p.step(6, [&] {
        // The walk calls pumpEvents as it goes, which sets m_stopNow when the program is ending.
        FolderWalk walk(scan, [this] { pumpEvents(); }, yieldIntervalMs);
        // A drive's scan stays on that drive.
        walk.oneFileSystem(true);
        walk.walk(m_criteria.currentFolder);
    });
}
