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
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

// Counts what lies below one folder through the one walk: every entry that is not a folder
// (dot folders entered, links counted as entries, never followed), with a fingerprint of their
// paths in walk order. Anything the walk could not see (a folder that cannot be read, another
// device, a bind-mount cycle) makes the look incomplete.
class TreeLook : public FolderWalk::Visitor {
public:
    explicit TreeLook(cFindFiles& search) : m_search(search) {}

    qint32 files = 0;
    bool complete = true;
    QByteArray fingerprint() { return m_hash.result(); }

    void run(const QByteArray& path, const std::function<void()>& yield) {
        int error = 0;
        if (!openFolder(path, error).isOpen()) {
            complete = false;
            return;
        }
        m_rootLength = path.size();
        FolderWalk walk(*this, yield);
        walk.oneFileSystem(true);
        walk.walk(path);
    }

    FolderWalk::Flow flow() override { return m_search.StopNow() ? FolderWalk::Flow::Stop : FolderWalk::Flow::Go; }
    bool folderMet(const FolderWalk::Folder& parent, const char* name) override {
        if (cFindFiles::folderReadRefusal && cFindFiles::folderReadRefusal(parent.path + name + '/') != 0) {
            complete = false;
            return false;
        }
        return true;
    }
    bool folderEntered(const FolderWalk::Folder& folder, const SortedListing& listing) override {
        for (const SortedListing::Entry& e : listing) {
            if (e.type == SortedListing::Type::Folder) continue;
            ++files;
            m_hash.addData(QByteArrayView(folder.path).sliced(m_rootLength));
            m_hash.addData(e.view());
            m_hash.addData(QByteArrayView("\0", 1));
        }
        return false;
    }
    void folderSkipped(const FolderWalk::Folder&, FolderWalk::Skip) override { complete = false; }
    void error(const FolderWalk::Folder&, FolderWalk::Error, int) override { complete = false; }

private:
    cFindFiles& m_search;
    qsizetype m_rootLength = 0;
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

}

bool cFindFiles::FolderContainsFiles(const FolderRecord& folder, bool& listed) {
    using namespace cFindFilesEmptyDetail;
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
    p.step(4, [&] {
        for (EmptyFolder& e : m_emptyFolders) {
            if (m_stopNow) break;
            specialFindAllFilesInPath(e);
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

void cFindFiles::specialFindAllFilesInPath(EmptyFolder& entry) {
    traceLine(m_traceTag + QStringLiteral("SpecialfindAllFilesInPath:") + PathText::decode(entry.path));
    cFindFilesEmptyDetail::TreeLook look(*this);
    look.run(entry.path, [this] { pumpEvents(); });
    entry.embeddedFiles = look.files;
    entry.complete = look.complete;
    entry.fingerprint = look.fingerprint();
}

qint32 cFindFiles::emptyFoldersUpperBound() const { return static_cast<qint32>(m_emptyFolders.size()); }

void cFindFiles::emptyFolderGridLoad(bool totallyEmptyOnly, ResultGrid& grid) {
    Proc p(m_traceTag + QStringLiteral("emptyFolderGridLoad"));
    m_emptyViewTotally = totallyEmptyOnly;
    const QChar tab(u'\t');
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
            QString row = QString::number(k) + tab + (e.hasSubFolders ? QStringLiteral("True") : QStringLiteral("False")) + tab;
            if (!totallyEmptyOnly) row += QString::number(e.embeddedFiles) + tab;
            row += PathText::decode(e.path) + tab;
            grid.AddItem(row, -1);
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
        if (!look.complete || !e.complete || look.files != e.embeddedFiles || look.fingerprint() != e.fingerprint ||
            (shownTotally && look.files != 0)) {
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
