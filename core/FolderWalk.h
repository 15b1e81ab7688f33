#pragma once
#include "core/FolderPrefetch.h"
#include "core/SortedListing.h"
#include "platform/DirReader.h"
#include "platform/FileSystemScope.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The one folder walk of the program: a depth-first walk that tells a visitor what it meets and
// keeps the Linux rules for names and folders. Only "." and ".." are left out; symbolic links
// are never followed into folders (only the folder the walk starts at is taken by the name it
// was given); only regular files are offered as files (links too, as links, when asked), so
// pipes, sockets and devices are never opened; folders on pseudo file systems are skipped, and a
// folder entered before (a bind-mount cycle, or a folder an earlier walk of this object entered)
// is not entered again. Each folder's files are offered in name order, then its sub-folders are
// walked in name order.
//
// The walk keeps its own stack instead of recursing, so a deep tree cannot overflow the call
// stack, and only the deepest folders keep their descriptors open: a shallower one is found
// again from its child or, one name at a time, from its deepest open ancestor, never by a full
// path, so no depth is too deep. Between steps it yields to its owner on a time slice and asks
// the visitor right after whether to go on.
//
// Worker threads read the folders ahead of the walk (FolderPrefetch), and look up their files'
// facts when the owner asks for them; the visitor is still called on the walk's own thread, in
// the same order, and finds the facts through Folder::statAt. While the walk waits for a worker
// (a folder it reads now, on a cold disk), it still yields on its slice. They hold a bounded number of
// descriptors besides: of folders kept for a walk taking them as read, and of folders the walk
// left, which they close.
//
// The object lives as long as its owner's search: the pseudo file systems are read when it is
// made, and the folders entered are remembered across walks.
class FolderWalk {
public:
    // What the visitor wants after a yield or between folders. Finish: the files of the folder
    // being offered are offered to the end, then the walk ends; Stop: it ends at once.
    enum class Flow { Go, Finish, Stop };
    // Why a folder the walk found was not entered.
    enum class Skip { PseudoFileSystem, EnteredBefore, OtherDevice };
    // What failed; the number that comes with it is the errno.
    enum class Error {
        Open,      // the folder could not be opened (it is not entered)
        Identify,  // its device and inode could not be read (it is not entered)
        Read,      // its listing ended part way (what was read is walked)
        Reopen,    // a folder whose descriptor was released could not be found again: its
                   // sub-folders not yet walked are left out
    };

    // The deepest folders keep their descriptors open, this many at most; the starting folder
    // keeps its own besides.
    static constexpr size_t kOpenFolders = 48;

    // A folder of the walk, as the visitor sees it.
    struct Folder {
        QByteArray path;          // raw bytes, ending in "/"
        qsizetype nameStart = 0;  // where its own name starts in `path` (0 for the starting folder)
        int depth = 0;            // 0: the folder the walk started at
        quint64 device = 0;
        quint64 inode = 0;
        bool onRamDevice = false;  // on tmpfs or ramfs
        // Open while the folder is listed and its files are offered (statAt for their facts);
        // a shallow folder's may be released while its sub-folders are walked.
        DirReader dir;

        // While its files are offered: the listing, and the facts looked up ahead for its files.
        const SortedListing* listing = nullptr;
        // Checked again after each pass of the message loop, so a lookup may drop them.
        mutable const struct statx* stats = nullptr;
        unsigned int statsMask = 0;
        mutable quint64 statsPasses = 0;  // DoEventsPasses() when the stamp was last checked
        DirReader::Stamp statsStamp;       // the folder's stamp before its listing
        quint64 readPasses = 0;            // DoEventsPasses() when its reading began

        // What workers' looks found in its files, in listing order (none: null).
        const std::vector<FolderPrefetch::Look>* looks = nullptr;
        // The facts statAt looked up just now (not read ahead) for one entry, before any pass of
        // the message loop: lookAt checks a look against them instead of asking again.
        mutable const SortedListing::Entry* freshEntry = nullptr;
        mutable quint64 freshPasses = 0;
        mutable struct statx fresh {};
        // The look at an entry of the listing taken ahead, when one was and the file is still the
        // one looked at: the one whose facts were read ahead, when no pass of the message loop came
        // since the folder's reading began (a user's command may have changed it), else the one a
        // statx finds now; null otherwise.
        const FolderPrefetch::Look* lookAt(const SortedListing::Entry& entry) const;

        // statx of an entry of this folder's listing: the facts looked up ahead when they hold
        // `mask` and the folder did not change since, else looked up now.
        bool statAt(const SortedListing::Entry& entry, unsigned int mask, struct statx& out) const;

        // Its name: the last component of the path, without the separator.
        QByteArrayView name() const { return QByteArrayView(path).sliced(nameStart, path.size() - nameStart - 1); }
        // The path of the folder it was found in, ending in "/" (empty for the starting folder).
        QByteArrayView parentPath() const { return QByteArrayView(path).first(nameStart); }
    };

    // Receives the walk's events; every member has a neutral default.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // Asked right after every yield and between folders.
        virtual Flow flow() { return Flow::Go; }
        // A sub-folder in the listing of `parent`, before it is opened: false leaves it out with
        // everything below it.
        virtual bool folderMet(const Folder& /*parent*/, const char* /*name*/) { return true; }
        // A folder opened, found fit to enter and listed: false offers none of its files (its
        // sub-folders are still met). Each entered folder is left once, also when the walk stops.
        virtual bool folderEntered(const Folder& /*folder*/, const SortedListing& /*listing*/) { return true; }
        // A regular file of the folder (or a link, when links are offered); false offers no
        // further file of this folder.
        virtual bool file(const Folder& /*folder*/, const SortedListing::Entry& /*entry*/) { return true; }
        // The files of a folder whose folderEntered returned true were offered (also when a stop
        // cut the offer short).
        virtual void filesDone(const Folder& /*folder*/) {}
        // The folder and everything below it are done.
        virtual void folderLeft(const Folder& /*folder*/) {}
        // A folder met but not entered under the rules.
        virtual void folderSkipped(const Folder& /*folder*/, Skip /*reason*/) {}
        // Something failed at `folder`; the walk goes on with what it still can reach.
        virtual void error(const Folder& /*folder*/, Error /*what*/, int /*number*/) {}
    };

    // `yield` is one pass of the owner's message loop; the walk calls it when `sliceMs` have
    // passed since the last pass of the program's message loop (DoEventsOnSlice's clock; at every
    // yield point when `sliceMs` is 0, the program's slice when it is negative or overridden).
    FolderWalk(Visitor& visitor, std::function<void()> yield, int sliceMs = -1);
    ~FolderWalk();
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // Walks the tree at `root` (a link as its last component is followed: the user chose the
    // folder by that name). False when the visitor's flow ended the walk early.
    bool walk(const QByteArray& root);
    // On: a folder on another device than the starting folder (a mount point below it) is
    // skipped with everything below it, as a scan of one drive stays on that drive.
    void oneFileSystem(bool on) { m_oneFileSystem = on; }
    // On: symbolic links are offered to the visitor's file() too, as entries in their own right:
    // never followed (Folder::statAt tells of the link itself), for a search that lists links.
    void offerLinks(bool on) { m_offerLinks = on; }
    // Off: every folder is read by the walk itself, one after another (on by default).
    void prefetch(bool on) { m_prefetchOn = on; }
    // The facts of each file the visitor will ask Folder::statAt for, looked up ahead.
    // Only of the files `filter` takes, when one is given; it runs on worker threads.
    void prefetchStats(unsigned int mask, std::shared_ptr<const FolderPrefetch::StatFilter> filter = nullptr) {
        m_statMask = mask;
        m_statFilter = std::move(filter);
    }
    // The workers reading ahead also look at the files of each folder they read with `looker`
    // (none: null); the visitor finds the answers through Folder::lookAt. Set between walks.
    void lookAhead(std::shared_ptr<const FolderPrefetch::Looker> looker) { m_looker = std::move(looker); }
    // On: the visitor changes nothing in the tree (and nor does anything else between passes of
    // the message loop), so a folder read ahead is taken as it was read unless a pass came since;
    // off (the default): each one is opened again and checked when the walk comes to it.
    void takeReadAheadAsRead(bool on) { m_asRead = on; }

    // A pass of the owner's message loop when the time slice is used up. The walk calls it
    // before each file and each sub-folder; a visitor that works long in one callback may call
    // it too, and tests its own flags after it.
    void yieldSlice();
    // A pass now; the next slice starts here.
    void yieldNow();

private:
    struct Frame : Folder {
        std::vector<char> subNames;  // NUL-terminated, in name order
        std::vector<quint32> subStarts;
        size_t next = 0;  // the next sub-folder to meet
        quint32 index = 0;  // its own position among its parent's sub-folders
    };

    Frame& slot(size_t depth);
    bool enter(std::unique_ptr<FolderPrefetch::Read> read, const FolderPrefetch::Place& place);
    void leave();
    bool reopen(size_t index, int& error);
    void unwind();
    bool carryOn();

    Visitor& m_visitor;
    std::function<void()> m_yield;
    int m_sliceMs;
    quint64 m_yields = 0;  // passes of the owner's message loop so far
    bool m_oneFileSystem = false;
    bool m_offerLinks = false;
    bool m_prefetchOn = true;
    bool m_asRead = false;
    unsigned int m_statMask = 0;
    unsigned int m_aheadMask = 0;  // what is looked up ahead: m_statMask and what looks are checked against
    std::shared_ptr<const FolderPrefetch::StatFilter> m_statFilter;
    std::shared_ptr<const FolderPrefetch::Looker> m_looker;

    QHash<quint64, QString> m_fsTypes;
    FileSystemScope m_scope;  // of the walk under way; points at m_fsTypes
    QSet<QPair<quint64, quint64>> m_entered;
    std::unique_ptr<FolderPrefetch> m_prefetch;  // made at the first walk that reads ahead
    // Frames [0, m_depth) are the folders being walked; frames beyond keep their buffers for the
    // next folders at that depth.
    std::vector<Frame> m_frames;
    size_t m_depth = 0;
};
