#pragma once
#include "core/SortedListing.h"
#include "platform/DirReader.h"
#include "platform/FileSystemScope.h"
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

// Reads the folders a walk is about to enter on worker threads: each one opened, identified,
// listed in name order and, when asked, the facts of its files looked up; its descriptor is not
// kept, the walk opens the folder again from its parent and checks it is the same one. The
// workers run ahead of the walk in the walk's own order (a folder's place is the list of
// sub-folder positions leading to it, and the smallest place is read first), never more than
// kAhead folders ahead (fewer when their descriptors are kept), so the walk on the GUI thread
// mostly finds the next folder ready. A folder no worker has read yet is read by the walk itself,
// as it would be without workers; the walk waits only for one a worker is reading now, and never
// longer than a few milliseconds at a time without a pause of its own (a yield, on a cold disk
// where one folder may take a worker a second). Only the walk hands results to its visitor, so the
// visitor sees the same sequence either way.
//
// The walk opens each folder again when it comes to it and takes what was read ahead only when
// the folder's stamp (identity, modification and change times) is still the one read before its
// listing: a folder changed meanwhile (a command run in a pass of the message loop, another
// program) is read again by the walk itself. A walk whose visitor changes nothing may take the
// folders as read instead (takeAsRead): the workers keep their descriptors, and only a folder
// whose reading began before the last pass of the message loop is opened again and checked.
//
// Owned by one FolderWalk; the workers start with the first folder read ahead and end with it.
class FolderPrefetch {
public:
    // A look at one file's content, taken by a worker ahead of the walk, with the facts of the
    // file as it was read: the walk takes the answer only while the file still has them.
    struct Look {
        quint32 entry = 0;  // its place in the folder's listing
        bool answer = false;
        quint64 inode = 0;
        qint64 size = 0;
        struct statx_timestamp modified {};
        struct statx_timestamp changed {};
        // The facts a look is checked against.
        static constexpr unsigned int kMask = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
        // Takes the facts of the file read (from its open descriptor).
        void read(const struct stat& st);
        bool sameFile(const struct statx& now) const;
    };
    // Looks at the files of a folder: `wanted` picks them by their listing entries, `look` reads
    // one (by its name in the open folder); nothing when it could not. Both run on worker threads,
    // several at once, and on the walk's while it waits for a folder's looks.
    struct Looker {
        std::function<bool(const SortedListing::Entry& entry)> wanted;
        std::function<std::optional<Look>(int dirFd, const char* name)> look;
    };
    // The looks of one folder read ahead, handed out a file at a time, so one folder's files are
    // read by several workers at once. It keeps its own descriptor of the folder and the names,
    // so a worker still reading goes on safely after the folder was dropped.
    struct LookSet {
        ~LookSet();
        int dirFd = -1;                   // closed once every look is done
        QByteArray names;                 // NUL-terminated, one after the other
        std::vector<quint32> nameStarts;
        std::vector<quint32> entries;     // by listing position
        std::vector<std::optional<Look>> found;
        size_t next = 0;                  // the next file to hand out
        size_t pending = 0;               // looks not finished yet
    };
    // One folder read: by a worker ahead of the walk, or by the walk itself.
    struct Read {
        ~Read() { keepDir(nullptr); }
        DirReader dir;
        // The count of descriptors kept by workers that this one's is in (none: null); moves it
        // to `count` (a worker keeps it) or out of any (the walk takes it, or it closes).
        std::atomic<size_t>* kept = nullptr;
        void keepDir(std::atomic<size_t>* count) {
            if (kept) kept->fetch_sub(1, std::memory_order_relaxed);
            kept = count;
            if (kept) kept->fetch_add(1, std::memory_order_relaxed);
        }
        // As made, keeping the buffers for the next folder.
        void reuse();
        int openError = 0;      // the open failed with this errno; nothing else is set
        int identifyError = 0;  // the identity could not be read (errno); not listed
        DirReader::Stamp stamp;  // read before the listing
        bool listed = false;    // false: not listed (a kernel interface, or another device)
        bool complete = true;   // the listing ended without an error
        SortedListing listing;
        // The facts of the listing's files, by entry; empty when they were not looked up.
        std::vector<struct statx> stats;
        // DoEventsPasses() when the reading began: after a later pass the stamp is checked again.
        quint64 passes = 0;
        // DoEventsPasses() when the reading began, kept when `passes` is renewed.
        quint64 readPasses = 0;
        // What the owner's look found in its files, by entry in listing order (workers only);
        // while `lookSet` is set, the looks are still being taken.
        std::vector<Look> looks;
        std::shared_ptr<LookSet> lookSet;
    };
    // Where a folder comes in the walk: the positions of the sub-folders leading to it.
    using Place = std::vector<quint32>;

    static constexpr size_t kAhead = 256;
    // Descriptors of folders read ahead kept for a walk taking them as read, at most: those
    // waiting and those handed over in one go.
    static constexpr size_t kMostKept = kAhead + 16;
    // Descriptors the walk is done with waiting to be closed, at most, on each side of the lock.
    static constexpr size_t kMostClosing = 32;
    // Descriptors held for a walk at most: kept for it, and waiting to be closed.
    static constexpr size_t kMostOpen = kMostKept + 2 * kMostClosing;
    // Entries held ahead at most (a folder is started below this).
    static constexpr size_t kMostHeld = 65536;
    // A folder of more entries than this has its files looked up by the walk, as it goes, so
    // the facts read ahead stay small.
    static constexpr size_t kMostStats = 65536;

    FolderPrefetch();
    ~FolderPrefetch();
    FolderPrefetch(const FolderPrefetch&) = delete;
    FolderPrefetch& operator=(const FolderPrefetch&) = delete;

    // Which files' facts are looked up ahead (null: all of them).
    using StatFilter = std::function<bool(const SortedListing::Entry& entry)>;
    // Which facts of each file are looked up ahead (0: none), and of which files.
    void statMask(unsigned int mask, std::shared_ptr<const StatFilter> filter = nullptr) {
        m_statMask = mask;
        m_statFilter = std::move(filter);
    }
    unsigned int statMask() const { return m_statMask; }
    // Workers also look at the files of each folder they read (none: null). Set between walks.
    void looker(std::shared_ptr<const Looker> looker);
    // On: the walk's visitor changes nothing in the tree, so a folder read ahead is taken as it was
    // read, with the descriptor the worker read it by, unless a pass of the message loop came
    // since its reading began (a user's command may have changed it). Set between walks.
    void takeAsRead(bool on);
    // What the walk's thread runs every kPauseMs while it waits for the workers or their lock in
    // take, skip and end, and between the looks it takes itself (the walk's yield on its slice);
    // none: it only waits. Set between walks.
    void pauses(std::function<void()> pause) { m_pause = std::move(pause); }
    static constexpr int kPauseMs = 5;

    // A walk begins at the open folder `root` (open until end()), its listing in `rootRead`;
    // nothing beyond `scope` is listed (its types table lives until end()).
    void begin(const DirReader& root, const Read& rootRead, const FileSystemScope& scope);
    // The walk ended (or stopped): everything read ahead is dropped, workers drained; the root's
    // descriptor may close after this. With `pausing`, the wait for the workers pauses.
    void end(bool pausing = false);

    // The folder at `place`, `name` in the open folder `parentFd`, whose path below the root is
    // `relative`: read ahead, or read now. Everything before `place` is dropped.
    std::unique_ptr<Read> take(const Place& place, int parentFd, const char* name, const QByteArray& relative);
    // The folder at `place` will not be entered: nothing below it is read any further.
    void skip(const Place& place);
    // The walk is done with a folder read: its buffers serve a folder read later (a read and its
    // listing allocated by a worker and freed by the walk cost the walk more than the listing).
    void giveBack(std::unique_ptr<Read> r);
    // The walk is done with a folder's descriptor: a worker closes it, as closing costs the walk
    // about as much as the rest of a small folder. Closed at once when many wait already.
    void closeLater(DirReader& dir);

    // Opens, identifies and lists a folder, looking its files up with `mask`; the one reading
    // of a folder for the walk and the workers.
    // A folder beyond `scope` is identified, not listed.
    static void read(Read& r, DirReader&& dir, const FileSystemScope& scope, unsigned int mask,
                     const StatFilter* filter = nullptr);

private:
    struct Job {
        QByteArray relative;
        quint64 generation = 0;
    };

    void work();
    // Under the lock: the sub-folders of a read folder become jobs.
    // Under the lock: the sub-folders of a read folder become jobs; gives the workers to wake.
    size_t schedule(const Place& place, const QByteArray& relative, const Read& r);
    // Folders whose files are being looked at, each holding a descriptor, at most.
    static constexpr size_t kMostLooking = 16;
    // Workers that stopped for want of room are woken once this many folders fit again, not for
    // each folder the walk takes: a wake costs more than reading a small folder.
    static constexpr size_t kRoomBatch = 32;
    bool hasRoom(size_t spare = 0) const {
        return m_results.size() + m_busy.size() + spare < m_ahead && m_heldEntries + spare * 64 < kMostHeld &&
               m_looking.size() < kMostLooking;
    }
    // Under the lock (released while looking): takes one look of the earliest folder; false when
    // none is waiting.
    bool lookOnce(std::unique_lock<std::mutex>& hold);
    // A folder with no more files than this to look at, of no more bytes together than known from
    // their facts read ahead, has them looked at by the worker that read it, before the folder is
    // handed on; others are shared among the workers.
    static constexpr size_t kLookHere = 8;
    // Files of a shared folder one worker looks at in one turn.
    static constexpr size_t kLooksATurn = 4;
    static constexpr quint64 kLookHereBytes = 1024 * 1024;
    static bool lookHere(const Read& r, const LookSet& set);
    // Makes the look set of a folder a worker read (none when no file is wanted), without its
    // descriptor.
    static std::shared_ptr<LookSet> lookSetOf(const Read& r, const Looker& looker);
    void dropBefore(const Place& place);
    // Under the lock: a folder read for this walk that the walk has not come to or left out.
    bool wanted(quint64 generation, const Place& place) const;
    void startWorkers();
    // Under the lock: how many sleeping workers to wake for `jobs` new pieces of work, counted as
    // woken so a worker still getting up is not woken again; `always`: whether there is room.
    size_t toWake(size_t jobs, bool always = false);
    // Best after unlocking: a woken worker then finds the lock free.
    void wake(size_t workers);
    // Under the lock: whether the walk waits for the folder at `place` (any, when null) now done;
    // then it is woken (after unlocking) and no other worker wakes it again.
    bool walkToWake(const Place* place);
    // Under the lock: sleeps until `done`, woken by a worker that finishes `place` (any, when null).
    // With `pausing`, it sleeps kPauseMs at most at a time and pauses (unlocked) in between.
    template <class Done> void waitForWorkers(std::unique_lock<std::mutex>& hold, const Place* place, Done done, bool pausing);
    // The walk's thread: the lock, pausing every kPauseMs while a worker holds it.
    std::unique_lock<std::mutex> lockPausing();
    // Under the lock: runs the pause without it.
    void pause(std::unique_lock<std::mutex>& hold);
    // The walk's thread: folders read ahead that it took from the workers in one go, in walk order.
    struct Handed {
        Place place;
        std::unique_ptr<Read> read;
    };
    void handOverAfter(const Place& place);
    // A folder's looks, all finished, become its answers in listing order (under the lock
    // while the set is shared).
    static void looksDone(Read& r);

    unsigned int m_statMask = 0;
    std::function<void()> m_pause;
    std::shared_ptr<const StatFilter> m_statFilter;
    std::shared_ptr<const Looker> m_looker;

    std::mutex m_lock;
    std::condition_variable m_work;  // workers wait here for a job and room
    std::condition_variable m_done;  // the walk waits here for a folder being read
    size_t m_idle = 0;               // workers waiting for work
    size_t m_wakes = 0;              // of those, woken and not up yet
    bool m_walkWaiting = false;
    const Place* m_waitFor = nullptr;  // the folder the walk waits for (any, when null)
    int m_rootFd = -1;
    FileSystemScope m_scope;
    quint64 m_generation = 0;
    bool m_active = false;
    bool m_quit = false;
    bool m_noBeneath = false;  // the kernel cannot open a path beneath a folder
    bool m_asRead = false;
    // Descriptors of folders read ahead that the workers keep for the walk, and how many at most:
    // the rest of the program keeps most of the process's allowance.
    std::atomic<size_t> m_keptDirs{0};
    size_t m_mostKeptDirs = 0;
    // Folders read ahead at most in this walk: while their descriptors are kept, no more than
    // can be kept (read further ahead they would be opened again), which is ahead enough.
    size_t m_ahead = kAhead;
    Place m_floor;      // the walk's last place: nothing before it is wanted
    Place m_lastSkip;   // the last folder the walk will not enter
    std::map<Place, Job> m_jobs;
    std::map<Place, std::unique_ptr<Read>> m_results;
    std::map<Place, std::shared_ptr<LookSet>> m_looking;  // files still to hand out, by folder
    std::map<Place, quint64> m_busy;  // places a worker reads now
    size_t m_heldEntries = 0;          // entries of the folders in m_results
    QSet<QPair<quint64, quint64>> m_seen;  // folders read ahead in this walk: a cycle is read once
    std::vector<std::thread> m_workers;
    // Reads given back, at most, and of folders of this many entries at most.
    static constexpr size_t kMostSpare = 16;
    static constexpr size_t kSpareEntries = 64;
    // Reads given back: by the walk's thread without the lock, and to the workers under it.
    std::vector<std::unique_ptr<Read>> m_spent;
    std::vector<std::unique_ptr<Read>> m_spare;
    // Descriptors the walk is done with: by the walk's thread without the lock, and to the
    // workers under it; workers closing some now.
    std::vector<int> m_toClose;
    std::vector<int> m_closing;
    bool m_closeLater = false;  // the walk's thread: whether descriptors may wait to be closed
    size_t m_closers = 0;
    // Under the lock (released while closing): closes the descriptors waiting; false when none.
    bool closeSome(std::unique_lock<std::mutex>& hold);
    // Under the lock: the reads given back and the descriptors to close go to the workers.
    void passOn();
    // The walk's thread only: the next folders read ahead, taken without the lock.
    std::deque<Handed> m_handed;
    size_t m_handedEntries = 0;
    // Folders and their entries handed to the walk at once at most.
    static constexpr size_t kHandOver = kMostKept - kAhead;
    static constexpr size_t kHandOverEntries = 4096;
};
