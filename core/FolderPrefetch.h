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
#include <chrono>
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
// No lock is shared by all: each folder to read is a node of its own, which the workers and the
// walk pass from state to state with one atomic step (queued, being read, read, taken or left
// out), and the walk finds a folder's node among its parent's, with no lock at all. Each worker
// keeps the folders it found waiting in a queue of its own, ordered by place, and takes the
// earliest waiting in any queue, so the workers read together close ahead of the walk and scale
// with the cores. On a rotational disk only two of them read while the folders cost a seek.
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
        std::atomic<size_t> pending{0};   // looks not finished yet
        std::shared_ptr<const Looker> looker;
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
    // Descriptors of folders read ahead kept for a walk taking them as read, at most.
    static constexpr size_t kMostKept = kAhead;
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
    // `relative`: read ahead, or read now. Whatever was read below the folders the walk has gone
    // past and not taken is dropped.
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
    struct Shared;
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    using Nodes = std::vector<NodePtr>;
    // A worker's folders waiting to be read, the earliest place last; its own small lock.
    struct Queue {
        std::mutex lock;
        Nodes waiting;
        // Its worker's sleep, under m_sleepLock: woken one by one, only those allowed to read.
        std::condition_variable wakes;
        bool asleep = false;
        bool woken = false;
    };

    void work(size_t index);
    // Reads one folder a worker took (false when it was not its to read after all).
    void readNode(NodePtr node, Queue& own);
    // The earliest folder waiting in any queue, taken out of it (none: null).
    NodePtr takeEarliest();
    // Puts folders into a queue in place order.
    static void enqueue(Queue& queue, const Nodes& nodes);
    // The nodes of a read folder's sub-folders (null for a path too long for one open), none
    // when it has none to read ahead (or a cycle is met: `again` skips that test for a folder
    // read a second time).
    static Nodes schedule(const std::shared_ptr<Shared>& walk, const Place& place, const QByteArray& relative, const Read& r,
                          bool again = false);
    // The walk's thread: the node of the folder at `place` among its parent's (null: none).
    NodePtr nodeAt(const Place& place) const;
    // The walk's thread: the folder will not be taken; nothing below it is read any further.
    void drop(const NodePtr& node);
    // The walk's thread: the sub-folders of the folder at `depth` - 1 it just took.
    void setLevel(size_t depth, Nodes nodes);
    // The walk's thread: sub-folders it found itself go to a worker's queue.
    void post(const Nodes& nodes);
    // The walk's thread: a folder taken or left out made room ahead.
    void roomMade();
    bool hasRoom(size_t spare = 0) const;
    // Workers asleep are woken for `jobs` new pieces of work, at most one a piece.
    void wake(size_t jobs);
    void wakeAll();
    // A worker sleeps until there is work for it.
    void sleep(size_t index);
    bool workFor(size_t index) const;
    // The walk's thread: waits until `done`, pausing every kPauseMs when `pausing` (and a pause
    // is set) while the workers are woken by `notify`.
    template <class Done> void waitFor(Done done, bool pausing);
    // The walk's thread: the lock, pausing every kPauseMs while a worker holds it.
    std::unique_lock<std::mutex> lockPausing(std::mutex& lock);
    // Wakes the walk's thread where it waits in waitFor.
    void notifyWalk();
    // One worker a queue, all cores but the walk's (2 to 16), started with the first folders.
    void startWorkers();
    // The readers allowed now: all workers, or two on a rotational disk while its folders cost a
    // seek; told after each folder read how long it took.
    void readTime(std::chrono::steady_clock::duration took, size_t entries);

    // Under m_lookLock (released while looking): takes a few looks of the earliest folder; false
    // when none is waiting.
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
    // A folder's looks, all finished, become its answers in listing order.
    static void looksDone(Read& r);
    // Folders whose files are being looked at, each holding a descriptor, at most.
    static constexpr size_t kMostLooking = 16;
    // Workers that stopped for want of room are woken once this many folders fit again, not for
    // each folder the walk takes: a wake costs more than reading a small folder.
    static constexpr size_t kRoomBatch = 32;
    // Under m_closeLock (released while closing): closes the descriptors waiting; false when none.
    bool closeSome();

    unsigned int m_statMask = 0;
    std::function<void()> m_pause;
    std::shared_ptr<const StatFilter> m_statFilter;
    std::shared_ptr<const Looker> m_looker;
    bool m_asRead = false;

    // The walk under way, shared with the workers reading for it (none between walks).
    std::shared_ptr<Shared> m_walk;
    std::atomic<bool> m_walking{false};  // whether there is one, for the workers
    FileSystemScope m_scope;  // of the walk under way
    // Folders read or being read ahead and not taken yet, their entries, and how many at most.
    std::atomic<size_t> m_held{0};
    std::atomic<size_t> m_heldEntries{0};
    std::atomic<size_t> m_ahead{kAhead};
    std::atomic<bool> m_wantRoom{false};  // a worker stopped for want of room
    std::vector<std::unique_ptr<Queue>> m_queues;  // one a worker
    std::vector<std::thread> m_workers;
    std::atomic<size_t> m_waiting{0};  // folders in the queues (some left out since)
    std::atomic<bool> m_quit{false};
    // Workers allowed to read folders now (see readTime), and what it is based on.
    std::atomic<size_t> m_readers{0};
    bool m_rotational = false;
    std::atomic<int> m_slowScore{0};
    std::atomic<bool> m_fewDescriptors{false};  // a worker ran out of descriptors in this walk

    // Sleeping workers: each woken through its queue's `wakes` under m_sleepLock.
    std::mutex m_sleepLock;
    std::atomic<size_t> m_sleepers{0};
    // The walk's thread waits here for a folder, its looks, or the workers at the end.
    std::mutex m_walkLock;
    std::condition_variable m_walkWakes;
    std::atomic<bool> m_walkWaiting{false};

    // Folders whose files are being looked at, by place, and their answers as they come.
    std::mutex m_lookLock;
    std::map<Place, std::shared_ptr<LookSet>> m_looking;
    std::atomic<size_t> m_lookingCount{0};

    // Descriptors of folders read ahead that the workers keep for the walk, and how many at most:
    // the rest of the program keeps most of the process's allowance.
    std::atomic<size_t> m_keptDirs{0};

    // The walk's thread only: the nodes of the sub-folders of each folder on its way down, by
    // the folder's depth + 1 (the starting folder's sub-folders first).
    std::vector<Nodes> m_levels;

    // Reads given back, at most, and of folders of this many entries at most.
    static constexpr size_t kMostSpare = 16;
    static constexpr size_t kSpareEntries = 64;
    // Reads given back: by the walk's thread without a lock, and to the workers under m_spareLock.
    std::vector<std::unique_ptr<Read>> m_spent;
    std::mutex m_spareLock;
    std::vector<std::unique_ptr<Read>> m_spare;
    // Descriptors the walk is done with: by the walk's thread without a lock, and to the
    // workers under m_closeLock; workers closing some now.
    std::vector<int> m_toClose;
    std::mutex m_closeLock;
    std::vector<int> m_closing;
    std::atomic<size_t> m_closingCount{0};
    bool m_closeLater = false;  // the walk's thread: whether descriptors may wait to be closed
    std::atomic<size_t> m_closers{0};
    // The walk's thread: the reads given back and the descriptors to close go to the workers.
    void passOn();
};
