// The empty-folder analysis of a finished folders-only search, its two grid views and the
// delete of the trees the user chose. The delete happens at once, so a tree goes only when a
// fresh look finds exactly the files the view showed for it.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/DoEvents.h"
#include "core/FolderWalk.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/SortedListing.h"
#include "platform/DialogService.h"
#include "platform/DirReader.h"
#include "platform/Toolbox.h"
#include "search/ResultGrid.h"
#include "search/SearchHost.h"
#include "search/cFindFiles.h"
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace cFindFilesEmptyDetail {

// Opens a folder of the analysis, unless the tests' hook refuses it.
DirReader openFolder(const QByteArray& path, int& error) {
    if (cFindFiles::folderReadRefusal) {
        if ((error = cFindFiles::folderReadRefusal(path)) != 0) return DirReader();
    }
    DirReader dir = DirReader::open(path, false);
    error = dir.isOpen() ? 0 : DirReader::lastError();
    return dir;
}

bool refused(const QByteArray& path) { return cFindFiles::folderReadRefusal && cFindFiles::folderReadRefusal(path) != 0; }

// What one look below a folder found: every entry that is not a folder (dot folders entered,
// links counted as entries, never followed), with a fingerprint of their paths in walk order.
// Anything the walk could not see (a folder that cannot be read, another device, a bind-mount
// cycle) makes the look incomplete.
struct Tally {
    qint32 files = 0;
    bool complete = true;
    qsizetype rootLength = 0;
    QCryptographicHash hash{QCryptographicHash::Sha1};
    void add(const FolderWalk::Folder& folder, const SortedListing::Entry& e) {
        ++files;
        hash.addData(QByteArrayView(folder.path).sliced(rootLength));
        hash.addData(e.view());
        hash.addData(QByteArrayView("\0", 1));
    }
};

// Counts what lies below one folder through the one walk.
class TreeLook : public FolderWalk::Visitor {
public:
    explicit TreeLook(cFindFiles& search) : m_search(search) {}

    qint32 files() const { return m_tally.files; }
    bool complete() const { return m_tally.complete; }
    QByteArray fingerprint() { return m_tally.hash.result(); }

    void run(const QByteArray& path, const std::function<void()>& yield) {
        int error = 0;
        if (!openFolder(path, error).isOpen()) {
            m_tally.complete = false;
            return;
        }
        m_tally.rootLength = path.size();
        FolderWalk walk(*this, yield);
        walk.oneFileSystem(true);
        walk.walk(path);
    }

    FolderWalk::Flow flow() override { return m_search.StopNow() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
        if (refused(parent.path + name + '/')) {
            m_tally.complete = false;
            return false;
        }
        return true;
    }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) override {
        for (const SortedListing::Entry& e : listing)
            if (e.type != SortedListing::Type::Folder) m_tally.add(folder, e);
        return false;
    }
    void folderSkipped(const FolderWalk::Folder&, FolderWalk::Skip) override { m_tally.complete = false; }
    void error(const FolderWalk::Folder&, FolderWalk::Error, int) override { m_tally.complete = false; }

private:
    cFindFiles& m_search;
    Tally m_tally;
};

// One walk below a listed folder also looks below the listed folders inside it, each counting
// from its own path, so nested empty folders do not walk their trees again; one walker serves
// every such walk of an analysis, so its workers start once. A folder whose part of the walk
// was not seen whole (or not entered at all) gets a look of its own, as the walks of separate
// looks may see more there.
class NestedLook : public FolderWalk::Visitor {
public:
    NestedLook(cFindFiles& search, std::function<void()> yield) : m_search(search), m_walk(*this, std::move(yield)) {
        m_walk.oneFileSystem(true);
    }

    // Looks below entries [first, last) of `list`, the first of which holds all the others;
    // `looked` marks the entries it filled in.
    void run(std::vector<cFindFiles::EmptyFolder>& list, size_t first, size_t last, std::vector<char>& looked) {
        m_tallies = std::make_unique<Slot[]>(last - first);
        m_byPath.clear();
        for (size_t i = first; i < last; ++i) m_byPath[list[i].path].push_back(i - first);
        m_open.clear();
        int error = 0;
        const bool whole = openFolder(list[first].path, error).isOpen() && m_walk.walk(list[first].path);
        for (size_t i = first; i < last; ++i) {
            Slot& s = m_tallies[i - first];
            if (!whole || !s.entered || !s.tally.complete) continue;
            list[i].embeddedFiles = s.tally.files;
            list[i].complete = true;
            list[i].fingerprint = s.tally.hash.result();
            looked[i] = 1;
        }
    }

    FolderWalk::Flow flow() override { return m_search.StopNow() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
        if (refused(parent.path + name + '/')) {
            incomplete();
            return false;
        }
        return true;
    }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) override {
        const auto found = m_byPath.constFind(folder.path);
        if (found != m_byPath.constEnd())
            for (size_t k : *found) {
                m_tallies[k].entered = true;
                m_tallies[k].tally.rootLength = folder.path.size();
                m_open.push_back(k);
            }
        for (const SortedListing::Entry& e : listing) {
            if (e.type == SortedListing::Type::Folder) continue;
            for (size_t k : m_open) m_tallies[k].tally.add(folder, e);
        }
        return false;
    }
    void folderLeft(const FolderWalk::Folder& folder) override {
        while (!m_open.empty() && m_tallies[m_open.back()].tally.rootLength == folder.path.size()) m_open.pop_back();
    }
    void folderSkipped(const FolderWalk::Folder& folder, FolderWalk::Skip) override { incomplete(folder); }
    // A listing read part way is told before the folder is entered.
    void error(const FolderWalk::Folder& folder, FolderWalk::Error, int) override { incomplete(folder); }

private:
    struct Slot {
        bool entered = false;
        Tally tally;
    };
    // Every listed folder the walk is inside, and `folder` when listed, saw less than its whole tree.
    void incomplete() {
        for (size_t k : m_open) m_tallies[k].tally.complete = false;
    }
    void incomplete(const FolderWalk::Folder& folder) {
        incomplete();
        const auto found = m_byPath.constFind(folder.path);
        if (found != m_byPath.constEnd())
            for (size_t k : *found) m_tallies[k].tally.complete = false;
    }

    cFindFiles& m_search;
    FolderWalk m_walk;
    std::unique_ptr<Slot[]> m_tallies;
    QHash<QByteArray, std::vector<size_t>> m_byPath;
    std::vector<size_t> m_open;  // the listed folders the walk is inside, outermost first
};

}

bool cFindFiles::FolderContainsFiles(const FolderRecord& folder, bool& listed) {
    using namespace cFindFilesEmptyDetail;
    if (const quint8 facts = listedFacts(folder)) {
        // The walk has just listed it: what it found serves.
        listed = !refused(folder.path) && (facts & ListedWhole) != 0;
        return listed && (facts & ListedFile) != 0;
    }
    int error = 0;
    DirReader dir = openFolder(folder.path, error);
    listed = dir.isOpen();
    if (!listed) return false;
    SortedListing listing;
    listed = listing.read(dir);
    // Links, pipes and the like are entries other than folders: a folder holding one is not empty.
    for (const SortedListing::Entry& e : listing)
        if (e.type != SortedListing::Type::Folder) return true;
    return false;
}

bool cFindFiles::FolderContainsSubfolders(const FolderRecord& folder) {
    using namespace cFindFilesEmptyDetail;
    traceLine(m_traceTag + QStringLiteral("FolderContainsSubfolders|") + PathText::decode(folder.path));
    // The walk has just listed it: what it found serves.
    if (const quint8 facts = listedFacts(folder)) return !refused(folder.path) && (facts & ListedFolder) != 0;
    int error = 0;
    DirReader dir = openFolder(folder.path, error);
    if (!dir.isOpen()) return false;
    SortedListing listing;
    listing.read(dir);
    // Dot folders are folders like any other.
    for (const SortedListing::Entry& e : listing)
        if (e.type == SortedListing::Type::Folder) return true;
    return false;
}

void cFindFiles::keepListedFacts(const FolderWalk::Folder& folder, const SortedListing& listing) {
    const qint32 index = m_folderCounter;
    if (index < 0 || index > m_store.folders.ubound() || m_store.folders.at(index).path != folder.path) return;
    quint8 facts = Listed;
    if (listing.error() == 0) facts |= ListedWhole;
    for (const SortedListing::Entry& e : listing) facts |= e.type == SortedListing::Type::Folder ? ListedFolder : ListedFile;
    if (m_listedFacts.size() <= static_cast<size_t>(index)) m_listedFacts.resize(static_cast<size_t>(index) + 1, 0);
    m_listedFacts[static_cast<size_t>(index)] = facts;
}

quint8 cFindFiles::listedFacts(const FolderRecord& folder) const {
    const auto index = static_cast<size_t>(folder.number);
    return folder.number >= 0 && index < m_listedFacts.size() ? m_listedFacts[index] : 0;
}

void cFindFiles::findEmptyFolders() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("findEmptyFolders"));
    const qint32 last = std::min<qint32>(m_folderCounter, m_store.folders.ubound());
    qint32 n = 0;
    p.step(2, [&] {
        for (qint32 i = 0; i <= last; ++i) {
            FolderRecord& f = m_store.folders.mut(i);
            bool listed = false;
            const bool files = FolderContainsFiles(f, listed);
            // A folder that cannot be read fully is not known to be empty: it is kept out.
            f.holdsFiles = (files || !listed) ? -1 : 0;
            f.holdsSubFolders = 0;
            if (f.holdsFiles == 0) f.holdsSubFolders = FolderContainsSubfolders(f) ? -1 : 0;
            DoEventsOnSlice();
            if (AppState::exitFlag) m_stopNow = true;
            if (f.holdsFiles == 0) ++n;
            if (n % 250 == 0) {
                QString text = QStringLiteral("Empty Folders Found:") + Format::thousands(n);
                m_host.updateProgress(text, 0, 0, 0, 0);
                if (m_stopNow) break;
            }
        }
    });
}

void cFindFiles::condenceArray() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("condenceArray"));
    m_emptyFolders.clear();
    const qint32 last = std::min<qint32>(m_folderCounter, m_store.folders.ubound());
    for (qint32 i = 0; i <= last; ++i) {
        const FolderRecord& f = m_store.folders.at(i);
        if (f.holdsFiles != 0) continue;
        EmptyFolder e;
        e.path = f.path;
        e.hasSubFolders = f.holdsSubFolders != 0;
        m_emptyFolders.push_back(std::move(e));
    }
    qint32 t = 0;
    std::vector<char> looked(m_emptyFolders.size(), 0);
    std::unique_ptr<cFindFilesEmptyDetail::NestedLook> nested;
    size_t groupEnd = 0;  // past the listed folders the last shared walk looked below
    p.step(4, [&] {
        for (size_t i = 0; i < m_emptyFolders.size(); ++i) {
            EmptyFolder& e = m_emptyFolders[i];
            if (m_stopNow) break;
            if (i >= groupEnd) {
                // The listed folders inside this one follow it in walk order.
                groupEnd = i + 1;
                while (groupEnd < m_emptyFolders.size() && m_emptyFolders[groupEnd].path.startsWith(e.path)) ++groupEnd;
                if (!nested) nested = std::make_unique<cFindFilesEmptyDetail::NestedLook>(*this, [this] { pumpEvents(); });
                nested->run(m_emptyFolders, i, groupEnd, looked);
            }
            if (looked[i]) specialLookTrace(e);
            else specialFindAllFilesInPath(e);
            if (e.embeddedFiles == 0 && e.complete) ++t;
            m_entryCount = 0;
            m_filePtr = 0;
            if (t % 25 == 0) {
                QString text = QStringLiteral("Totally Empty Folders Found:") + Format::thousands(t);
                m_host.updateProgress(text, 0, 0, 0, 0);
            }
        }
    });
    m_filePtr = 0;
}

void cFindFiles::specialLookTrace(const EmptyFolder& entry) {
    traceLine(m_traceTag + QStringLiteral("SpecialfindAllFilesInPath:") + PathText::decode(entry.path));
}

void cFindFiles::specialFindAllFilesInPath(EmptyFolder& entry) {
    specialLookTrace(entry);
    cFindFilesEmptyDetail::TreeLook look(*this);
    look.run(entry.path, [this] { pumpEvents(); });
    entry.embeddedFiles = look.files();
    entry.complete = look.complete();
    entry.fingerprint = look.fingerprint();
}

qint32 cFindFiles::emptyFoldersUpperBound() const { return static_cast<qint32>(m_emptyFolders.size()); }

void cFindFiles::emptyFolderGridLoad(bool totallyEmptyOnly, ResultGrid& grid) {
    Proc p(m_traceTag + QStringLiteral("emptyFolderGridLoad"));
    m_emptyViewTotally = totallyEmptyOnly;
    p.step(1, [&] {
        grid.Redraw(0);
        grid.Clear();
        grid.Rows(0);
        grid.Cols(totallyEmptyOnly ? 3 : 4);
        grid.ColDataType(1, 11);
        grid.AddItem(totallyEmptyOnly ? QStringLiteral("#\tHas Sub-Folders\tEmpty Folder Name")
                                      : QStringLiteral("#\tHas Sub-Folders\tEmbedded Files\tEmpty Folder Name"),
                     -1);
        qint32 k = 0;
        for (const EmptyFolder& e : m_emptyFolders) {
            if (e.deleted) continue;
            if (totallyEmptyOnly && !(e.embeddedFiles == 0 && e.complete)) continue;
            ++k;
            // Whole cells: a folder's name may hold a TAB.
            QStringList row{QString::number(k), e.hasSubFolders ? QStringLiteral("True") : QStringLiteral("False")};
            if (!totallyEmptyOnly) row << QString::number(e.embeddedFiles);
            row << PathText::decode(e.path) << QString();
            grid.AddCells(row, -1);
        }
        grid.FixedRows(1);
        grid.FixedCols(1);
        grid.AutoSize(0, totallyEmptyOnly ? 2 : 3, 0);
        grid.Redraw(1);
    });
}

void cFindFiles::updateEmptyFoldersArray(const QString& folderPath) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("updateEmptyFoldersArray"));
    const QByteArray prefix = PathText::encode(folderPath);
    if (prefix.isEmpty()) return;
    const QString title = QString::fromLatin1(AppState::appTitle);
    for (size_t i = 0; i < m_emptyFolders.size(); ++i) {
        EmptyFolder& e = m_emptyFolders[i];
        if (e.deleted || !e.path.startsWith(prefix)) continue;
        // What the view showed for this tree: its files (none in the totally-empty view).
        cFindFilesEmptyDetail::TreeLook look(*this);
        look.run(e.path, [this] { pumpEvents(); });
        const bool shownTotally = m_emptyViewTotally;
        if (!look.complete() || !e.complete || look.files() != e.embeddedFiles || look.fingerprint() != e.fingerprint ||
            (shownTotally && look.files() != 0)) {
            DialogService::instance().msgBox(
                QStringLiteral("Folder Not Deleted: ") + PathText::decode(e.path) +
                    QStringLiteral("\r\n\r\nIts contents are no longer what the list shows.  Search again before deleting it."),
                Vb::vbOKOnly | Vb::vbInformation, title);
            continue;
        }
        const int result = stamDeleteTree(PathText::decode(e.path));
        const int error = result == 0 ? 0 : stamLastError();
        // Marked only once gone: this tree and the listed folders inside it.
        for (size_t j = i; j < m_emptyFolders.size(); ++j) {
            EmptyFolder& inner = m_emptyFolders[j];
            if (inner.deleted || !inner.path.startsWith(e.path)) continue;
            struct stat st {};
            if (::lstat(inner.path.constData(), &st) != 0 && errno == ENOENT) inner.deleted = true;
        }
        if (result != 0)
            DialogService::instance().msgBox(
                QStringLiteral("Folder Could Not Be Deleted: ") + PathText::decode(e.path) + QStringLiteral("\r\n\r\n") +
                    QString::fromLocal8Bit(std::strerror(error)) +
                    QStringLiteral("\r\n\r\nWhat could not be deleted is still there."),
                Vb::vbOKOnly | Vb::vbExclamation, title);
    }
}
