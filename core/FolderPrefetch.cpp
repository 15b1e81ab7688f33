#include "core/FolderPrefetch.h"
#include "core/DoEvents.h"
#include "core/ParallelParts.h"
#include "platform/AdaptiveMutex.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

// One walk as the workers see it: what they read its folders with, whether it still goes on,
// and the folders met in it.
struct FolderPrefetch::Shared {
    int rootFd = -1;
    FileSystemScope scope;
    unsigned int mask = 0;
    std::shared_ptr<const StatFilter> filter;
    std::shared_ptr<const Looker> looker;
    bool asRead = false;
    size_t mostKeptDirs = 0;
    std::atomic<bool> active{true};
    std::atomic<bool> noBeneath{false};  // the kernel cannot open a path beneath a folder
    std::atomic<size_t> reading{0};      // workers reading for it now: it ends once none is
    std::mutex seenLock;
    QSet<QPair<quint64, quint64>> seen;  // folders read ahead: a cycle is read once
};

// One folder below the starting one. Its state moves on in one atomic step each: a worker takes
// a queued folder to read it and then publishes it read; the walk takes a folder queued or read,
// or leaves one out in any state but taken (a worker then throws its reading away). Once read,
// the reading and the sub-folders' nodes belong to whoever moves it on.
struct FolderPrefetch::Node {
    enum State : int { Queued, Reading, Done, Taken, Dropped };
    std::shared_ptr<Shared> walk;
    Place place;
    QByteArray relative;
    std::atomic<int> state{Queued};
    std::unique_ptr<Read> read;
    Nodes children;  // by position among the sub-folders; null for a path too long for one open
    size_t entries = 0;
    int retries = 0;  // its workers ran out of descriptors this often
};

namespace {

// Whether the block device a file system lies on turns (its queue says so; a partition's is its
// disk's). No block device (tmpfs, a network file system) is taken as not turning.
bool rotationalDevice(quint32 major, quint32 minor) {
    if (major == 0) return false;
    for (const char* queue : {"queue/rotational", "../queue/rotational"}) {
        char path[96];
        std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u/%s", major, minor, queue);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        char c = 0;
        const bool one = ::read(fd, &c, 1) == 1 && c == '1';
        ::close(fd);
        return one;
    }
    return false;
}

// Times a folder is put back for want of descriptors before its failure stands (the walk then
// reads it itself).
constexpr int kDescriptorRetries = 8;
// How often a sleeping worker looks for work without being woken, during a walk and between.
constexpr std::chrono::milliseconds kRecheckWalking{10};
constexpr std::chrono::milliseconds kRecheckIdle{1000};
// Spins of the walk's wait before it sleeps: about 50 microseconds.
constexpr int kSpins = 2000;
// Readers on a rotational disk while its folders cost a seek.
constexpr size_t kTurningReaders = 2;
// What a folder that took a seek's time adds to the score of slow reads (each other one takes one
// off), and the score from which the disk counts as cold: three such folders close together.
constexpr int kSlowWeight = 8;
constexpr int kColdScore = 3 * kSlowWeight;

}

void FolderPrefetch::Look::read(const struct stat& st) {
    inode = st.st_ino;
    size = st.st_size;
    modified = {st.st_mtim.tv_sec, static_cast<quint32>(st.st_mtim.tv_nsec), 0};
    changed = {st.st_ctim.tv_sec, static_cast<quint32>(st.st_ctim.tv_nsec), 0};
}

bool FolderPrefetch::Look::sameFile(const struct statx& now) const {
    // Any write moves the change time, also one that puts the modification time back.
    return (now.stx_mask & kMask) == kMask && now.stx_ino == inode && static_cast<qint64>(now.stx_size) == size &&
           now.stx_mtime.tv_sec == modified.tv_sec && now.stx_mtime.tv_nsec == modified.tv_nsec &&
           now.stx_ctime.tv_sec == changed.tv_sec && now.stx_ctime.tv_nsec == changed.tv_nsec;
}

void FolderPrefetch::looker(std::shared_ptr<const Looker> looker) { m_looker = std::move(looker); }

void FolderPrefetch::takeAsRead(bool on) { m_asRead = on; }

FolderPrefetch::FolderPrefetch() {
    // The walk's thread has a core of its own; the others read. Made with the first walk that
    // has folders to read ahead.
    const size_t workers = std::clamp<size_t>(ParallelParts::usableCores() - 1, 2, 16);
    for (size_t i = 0; i < workers; ++i) {
        m_queues.push_back(std::make_unique<Queue>());
        // Each is held for a few steps at a time, by its worker and those taking from it.
        AdaptiveMutex::make(m_queues.back()->lock);
    }
    m_readers = workers;
    for (std::mutex* m : {&m_lookLock, &m_spareLock, &m_closeLock}) AdaptiveMutex::make(*m);
}

FolderPrefetch::~FolderPrefetch() {
    end();
    m_quit = true;
    wakeAll();
    for (std::thread& t : m_workers) t.join();
}

void FolderPrefetch::Read::reuse() {
    keepDir(nullptr);
    dir.close();
    openError = identifyError = 0;
    stamp = {};
    listed = false;
    complete = true;
    listing.clear();
    stats.clear();
    passes = readPasses = 0;
    looks.clear();
    lookSet.reset();
}

void FolderPrefetch::giveBack(std::unique_ptr<Read> r) {
    // A large folder's buffers are let go: the spares stay small.
    if (r && r->listing.size() <= kSpareEntries && m_spent.size() < kMostSpare) m_spent.push_back(std::move(r));
}

void FolderPrefetch::closeLater(DirReader& dir) {
    if (!dir.isOpen()) return;
    if (!m_closeLater || m_toClose.size() >= kMostClosing) dir.close();
    else m_toClose.push_back(dir.release());
}

void FolderPrefetch::passOn() {
    // A few at a time: each hand-over takes a lock the workers share.
    if (m_spent.size() >= kMostSpare / 2) {
        const std::unique_lock<std::mutex> hold = lockPausing(m_spareLock);
        for (std::unique_ptr<Read>& r : m_spent) {
            if (m_spare.size() == kMostSpare) break;
            m_spare.push_back(std::move(r));
        }
        m_spent.clear();
    }
    if (m_toClose.size() >= kMostClosing / 4) {
        const std::unique_lock<std::mutex> hold = lockPausing(m_closeLock);
        // Those that do not fit wait for the next time.
        while (!m_toClose.empty() && m_closing.size() < kMostClosing) {
            m_closing.push_back(m_toClose.back());
            m_toClose.pop_back();
        }
        m_closingCount = m_closing.size();
    }
}

bool FolderPrefetch::closeSome() {
    int fds[kMostClosing];
    size_t n = 0;
    {
        const std::lock_guard<std::mutex> hold(m_closeLock);
        if (m_closing.empty()) return false;
        n = std::min(m_closing.size(), kMostClosing);
        std::copy(m_closing.end() - static_cast<std::ptrdiff_t>(n), m_closing.end(), fds);
        m_closing.resize(m_closing.size() - n);
        m_closingCount = m_closing.size();
        ++m_closers;
    }
    for (size_t i = 0; i < n; ++i) ::close(fds[i]);
    // A walk that ends waits for them.
    if (--m_closers == 0) notifyWalk();
    return true;
}

void FolderPrefetch::read(Read& r, DirReader&& dir, const FileSystemScope& scope, unsigned int mask,
                          const StatFilter* filter) {
    r.passes = r.readPasses = DoEventsPasses();
    if (!dir.isOpen()) {
        r.openError = DirReader::lastError();
        return;
    }
    if (!dir.stamp(r.stamp)) {
        r.identifyError = errno;
        return;
    }
    r.dir = std::move(dir);
    if (scope.placeOf(r.stamp.device) != FileSystemScope::Place::Inside) return;
    r.listed = true;
    r.complete = r.listing.read(r.dir);
    if (mask == 0 || r.listing.size() > kMostStats) return;
    r.stats.resize(r.listing.size());
    for (size_t i = 0; i < r.listing.size(); ++i) {
        const SortedListing::Entry& e = r.listing[i];
        // A file gone meanwhile keeps a zero mask: the walk looks it up again, and finds it gone.
        // A file the filter leaves out keeps a zero mask too: looked up when asked for.
        if (e.type != SortedListing::Type::File || (filter && !(*filter)(e)) || !r.dir.statAt(e.name, mask, r.stats[i]))
            r.stats[i].stx_mask = 0;
    }
}

void FolderPrefetch::begin(const DirReader& root, const Read& rootRead, const FileSystemScope& scope) {
    // A walk left without its end (an exception on its way) ends first.
    if (m_walk) end();
    if (root.fd() < 0) return;
    auto walk = std::make_shared<Shared>();
    walk->rootFd = root.fd();
    walk->scope = scope;
    m_scope = scope;
    walk->mask = m_statMask;
    walk->filter = m_statFilter;
    walk->looker = m_looker;
    walk->asRead = m_asRead;
    walk->seen.insert(qMakePair(rootRead.stamp.device, rootRead.stamp.inode));
    // Folders kept open for the walk, while half the allowance past the first 256 descriptors
    // covers them (too few to matter, none); descriptors wait to be closed only while that half
    // covers all of them.
    struct rlimit limit {};
    rlim_t spare = 0;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
        spare = limit.rlim_cur == RLIM_INFINITY ? kMostOpen : limit.rlim_cur <= 256 ? 0 : (limit.rlim_cur - 256) / 2;
    walk->mostKeptDirs = m_asRead ? std::min<rlim_t>(kMostKept, spare) : 0;
    if (walk->mostKeptDirs <= kRoomBatch) walk->mostKeptDirs = 0;
    m_closeLater = spare >= kMostOpen;
    // While their descriptors are kept, no more are read ahead than can be kept (read further
    // ahead they would be opened again), which is ahead enough.
    m_ahead = walk->mostKeptDirs > 0 ? walk->mostKeptDirs : kAhead;
    m_held = 0;
    m_heldEntries = 0;
    m_rotational = rotationalDevice(rootRead.stamp.major, rootRead.stamp.minor);
    // Taken as cold until its first folders come quickly.
    m_slowScore = m_rotational ? kColdScore : 0;
    m_readers = m_rotational ? kTurningReaders : m_queues.size();
    m_fewDescriptors = false;
    m_walk = std::move(walk);
    m_walking = true;
    Nodes children = schedule(m_walk, Place(), QByteArray(), rootRead);
    post(children);
    m_levels.assign(1, std::move(children));
}

void FolderPrefetch::end(bool pausing) {
    // The buffers go with the walk: nothing stays held between walks.
    m_spent.clear();
    for (const int fd : m_toClose) ::close(fd);
    m_toClose.clear();
    m_closeLater = false;
    // What was read ahead goes (and closes its descriptors) before the walk ends.
    m_levels.clear();
    if (m_walk) {
        m_walk->active = false;
        for (const std::unique_ptr<Queue>& q : m_queues) {
            const std::unique_lock<std::mutex> hold = lockPausing(q->lock);
            q->waiting.clear();
        }
        m_waiting = 0;
        // The workers still reading use the root's descriptor: the walk closes it once they are
        // done (also when a pause of an earlier end left by an exception).
        Shared& walk = *m_walk;
        waitFor([&walk] { return walk.reading.load() == 0; }, pausing);
        m_walk.reset();
        m_walking = false;
    }
    {
        const std::unique_lock<std::mutex> hold = lockPausing(m_lookLock);
        m_looking.clear();
        m_lookingCount = 0;
    }
    {
        const std::unique_lock<std::mutex> hold = lockPausing(m_spareLock);
        m_spare.clear();
    }
    {
        const std::unique_lock<std::mutex> hold = lockPausing(m_closeLock);
        for (const int fd : m_closing) ::close(fd);
        m_closing.clear();
        m_closingCount = 0;
    }
    waitFor([this] { return m_closers.load() == 0; }, pausing);
}

FolderPrefetch::Nodes FolderPrefetch::schedule(const std::shared_ptr<Shared>& owner, const Place& place, const QByteArray& relative,
                                               const Read& r, bool again) {
    Shared& walk = *owner;
    if (walk.noBeneath || !r.listed) return {};
    if (!place.empty() && !again) {
        // Met before: a cycle is not read around again.
        const QPair<quint64, quint64> id(r.stamp.device, r.stamp.inode);
        const std::lock_guard<std::mutex> hold(walk.seenLock);
        if (walk.seen.contains(id)) return {};
        walk.seen.insert(id);
    }
    Nodes children;
    bool any = false;
    quint32 k = 0;
    for (const SortedListing::Entry& e : r.listing) {
        if (e.type != SortedListing::Type::Folder) continue;
        const qsizetype length = relative.size() + (relative.isEmpty() ? 0 : 1) + e.length;
        // Too long for one open: the walk reads it itself, a name at a time.
        if (length >= PATH_MAX - 1) {
            children.emplace_back();
            ++k;
            continue;
        }
        auto node = std::make_shared<Node>();
        node->walk = owner;
        node->place.reserve(place.size() + 1);
        node->place = place;
        node->place.push_back(k++);
        node->relative.reserve(length);
        if (!relative.isEmpty()) node->relative.append(relative).append('/');
        node->relative.append(e.name, e.length);
        children.push_back(std::move(node));
        any = true;
    }
    if (!any) children.clear();
    return children;
}

void FolderPrefetch::enqueue(Queue& queue, const Nodes& nodes) {
    // The earliest place last. New sub-folders mostly come before everything waiting.
    Nodes& w = queue.waiting;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!*it) continue;
        if (w.empty() || w.back()->place > (*it)->place) {
            w.push_back(*it);
            continue;
        }
        const auto at = std::lower_bound(w.begin(), w.end(), *it, [](const NodePtr& a, const NodePtr& b) { return a->place > b->place; });
        w.insert(at, *it);
    }
}

void FolderPrefetch::post(const Nodes& nodes) {
    size_t n = 0;
    for (const NodePtr& node : nodes) n += node ? 1 : 0;
    if (n == 0) return;
    if (m_workers.empty()) startWorkers();
    // Into any queue not held now; the workers take the earliest folder of all queues.
    Queue* into = nullptr;
    std::unique_lock<std::mutex> hold;
    for (const std::unique_ptr<Queue>& q : m_queues) {
        hold = std::unique_lock<std::mutex>(q->lock, std::try_to_lock);
        if (hold.owns_lock()) {
            into = q.get();
            break;
        }
    }
    if (!into) {
        into = m_queues.front().get();
        hold = lockPausing(into->lock);
    }
    enqueue(*into, nodes);
    hold.unlock();
    m_waiting += n;
    wake(n);
}

void FolderPrefetch::startWorkers() {
    for (size_t i = 0; i < m_queues.size(); ++i) m_workers.emplace_back([this, i] { work(i); });
}

bool FolderPrefetch::hasRoom(size_t spare) const {
    return m_held.load(std::memory_order_relaxed) + spare < m_ahead.load(std::memory_order_relaxed) &&
           m_heldEntries.load(std::memory_order_relaxed) + spare * 64 < kMostHeld &&
           m_lookingCount.load(std::memory_order_relaxed) < kMostLooking;
}

bool FolderPrefetch::workFor(size_t index) const {
    return m_quit || (index < m_readers && (m_lookingCount > 0 || m_closingCount > 0 || (m_waiting > 0 && hasRoom())));
}

void FolderPrefetch::wake(size_t jobs) {
    // One worker a job, and only those allowed to read, asleep and not woken yet: waking them all
    // for each folder would cost more than the reading.
    if (jobs == 0 || m_sleepers.load() == 0) return;
    const std::lock_guard<std::mutex> hold(m_sleepLock);
    const size_t readers = std::min(m_readers.load(), m_queues.size());
    for (size_t i = 0; i < readers && jobs > 0; ++i) {
        Queue& q = *m_queues[i];
        if (!q.asleep || q.woken) continue;
        q.woken = true;
        q.wakes.notify_one();
        --jobs;
    }
}

void FolderPrefetch::wakeAll() {
    const std::lock_guard<std::mutex> hold(m_sleepLock);
    for (const std::unique_ptr<Queue>& q : m_queues) {
        q->woken = true;
        q->wakes.notify_one();
    }
}

void FolderPrefetch::sleep(size_t index) {
    Queue& own = *m_queues[index];
    std::unique_lock<std::mutex> hold(m_sleepLock);
    ++m_sleepers;
    own.asleep = true;
    for (;;) {
        // Said before the look: the walk wakes the workers once room is made.
        if (index < m_readers && m_waiting > 0) m_wantRoom = true;
        if (workFor(index)) break;
        own.woken = false;
        // Woken by whoever gives work, and besides now and then: a wake lost in the system's
        // condition variable then costs a moment, not the walk's speed.
        own.wakes.wait_for(hold, m_walking ? kRecheckWalking : kRecheckIdle);
    }
    own.asleep = false;
    own.woken = false;
    --m_sleepers;
}

void FolderPrefetch::notifyWalk() {
    if (!m_walkWaiting.load()) return;
    { const std::lock_guard<std::mutex> hold(m_walkLock); }
    m_walkWakes.notify_one();
}

template <class Done>
void FolderPrefetch::waitFor(Done done, bool pausing) {
    pausing = pausing && m_pause;
    // Most waits are for a folder a worker is about to finish: a short spin keeps the walk's
    // core, where a sleep and a wake cost more than the wait (and, on a busy machine, the core).
    for (int spin = 0; spin < kSpins && !done(); ++spin) __builtin_ia32_pause();
    while (!done()) {
        bool timedOut = false;
        {
            std::unique_lock<std::mutex> hold(m_walkLock);
            // Said before the last look: a worker that finishes after it wakes the walk.
            m_walkWaiting = true;
            if (!done()) {
                if (!pausing) m_walkWakes.wait(hold);
                else timedOut = m_walkWakes.wait_for(hold, std::chrono::milliseconds(kPauseMs)) == std::cv_status::timeout;
            }
            m_walkWaiting = false;
        }
        if (timedOut && !done()) m_pause();
    }
}

std::unique_lock<std::mutex> FolderPrefetch::lockPausing(std::mutex& lock) {
    std::unique_lock<std::mutex> hold(lock, std::try_to_lock);
    if (hold.owns_lock()) return hold;
    if (!m_pause) {
        hold.lock();
        return hold;
    }
    // A worker holds a lock only for a few steps, unless the machine is so busy that it does not
    // run: the walk pauses meanwhile.
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs);
        do {
            if (hold.try_lock()) return hold;
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < until);
        m_pause();
    }
}

void FolderPrefetch::readTime(std::chrono::steady_clock::duration took, size_t entries) {
    if (!m_rotational || m_fewDescriptors) return;
    // A folder that took a seek's time (a millisecond and a little for each entry) was not in
    // memory. A few such close together mean a cold disk: two readers then, as more only move
    // the disk's head back and forth; once the folders come from memory again, all of them.
    const bool slow = took > std::chrono::milliseconds(1) + std::chrono::microseconds(20) * static_cast<qint64>(entries);
    int score = m_slowScore.load(std::memory_order_relaxed);
    if (slow) {
        score = std::min(score + kSlowWeight, 2 * kColdScore);
    } else if (score > 0) {
        --score;
    }
    m_slowScore.store(score, std::memory_order_relaxed);
    const size_t readers = score >= kColdScore || m_fewDescriptors ? kTurningReaders : m_queues.size();
    if (m_readers.exchange(readers) < readers) {
        wakeAll();
    }
}

FolderPrefetch::NodePtr FolderPrefetch::takeEarliest() {
    for (;;) {
        Queue* from = nullptr;
        NodePtr earliest;
        for (const std::unique_ptr<Queue>& q : m_queues) {
            const std::lock_guard<std::mutex> hold(q->lock);
            if (q->waiting.empty()) continue;
            if (!earliest || q->waiting.back()->place < earliest->place) {
                earliest = q->waiting.back();
                from = q.get();
            }
        }
        if (!earliest) return nullptr;
        // One left out meanwhile is dropped whatever the room.
        const bool wanted = earliest->state.load() == Node::Queued && earliest->walk->active;
        if (wanted && !hasRoom()) return nullptr;
        const std::lock_guard<std::mutex> hold(from->lock);
        if (from->waiting.empty() || from->waiting.back() != earliest) continue;  // taken by another
        from->waiting.pop_back();
        --m_waiting;
        if (wanted) return earliest;
    }
}

void FolderPrefetch::work(size_t index) {
    ::pthread_setname_np(::pthread_self(), "kavrix-ahead");
    for (;;) {
        if (m_quit) return;
        if (index >= m_readers) {
            sleep(index);
            continue;
        }
        // Files of folders read come first: the walk needs them sooner than further folders.
        if (m_lookingCount > 0) {
            std::unique_lock<std::mutex> hold(m_lookLock);
            if (lookOnce(hold)) continue;
        }
        if (m_closingCount > 0 && closeSome()) continue;
        if (m_waiting > 0) {
            if (NodePtr node = takeEarliest()) {
                readNode(std::move(node), *m_queues[index]);
                continue;
            }
        }
        sleep(index);
    }
}

void FolderPrefetch::readNode(NodePtr node, Queue& own) {
    const std::shared_ptr<Shared> owner = node->walk;
    Shared& walk = *owner;
    ++walk.reading;
    // Said before the look: a walk that ends after it waits for this reading.
    int queued = Node::Queued;
    if (!walk.active || walk.noBeneath || !node->state.compare_exchange_strong(queued, Node::Reading)) {
        node.reset();
        if (--walk.reading == 0) notifyWalk();
        return;
    }
    {
        ++m_held;
        std::unique_ptr<Read> r;
        {
            const std::lock_guard<std::mutex> hold(m_spareLock);
            if (!m_spare.empty()) {
                r = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        if (r) r->reuse();
        else r = std::make_unique<Read>();
        const auto started = std::chrono::steady_clock::now();
        read(*r, DirReader::openBeneath(walk.rootFd, node->relative.constData()), walk.scope, walk.mask, walk.filter.get());
        readTime(std::chrono::steady_clock::now() - started, r->listing.size());
        if ((r->openError == EMFILE || r->openError == ENFILE) && node->retries < kDescriptorRetries) {
            // Out of descriptors with so many readers: fewer read on, and the folder waits for
            // one of them (or the walk), a moment later each time.
            m_fewDescriptors = true;
            m_readers = std::min<size_t>(m_readers, kTurningReaders);
            if (node->retries++ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            int reading = Node::Reading;
            if (node->state.compare_exchange_strong(reading, Node::Queued)) {
                {
                    const std::lock_guard<std::mutex> hold(own.lock);
                    enqueue(own, Nodes{node});
                }
                ++m_waiting;
                wake(1);
            }
            --m_held;
            {
                const std::lock_guard<std::mutex> hold(m_spareLock);
                if (m_spare.size() < kMostSpare) m_spare.push_back(std::move(r));
            }
            node.reset();
            if (--walk.reading == 0) notifyWalk();
            return;
        }
        // Its files wanted for a look: a few are looked at here, more are handed out one at a
        // time, to any worker (and to the walk while it waits for them).
        const std::shared_ptr<const Looker>& looker = walk.looker;
        if (looker && r->listed) {
            r->lookSet = lookSetOf(*r, *looker);
            // Handing a file out costs more than reading a small one.
            if (r->lookSet && lookHere(*r, *r->lookSet)) {
                LookSet& set = *r->lookSet;
                for (size_t k = 0; k < set.entries.size(); ++k)
                    set.found[k] = looker->look(r->dir.fd(), set.names.constData() + set.nameStarts[k]);
                set.next = set.entries.size();
                set.pending = 0;
                looksDone(*r);
            } else if (r->lookSet) {
                r->lookSet->looker = looker;
                r->lookSet->dirFd = ::fcntl(r->dir.fd(), F_DUPFD_CLOEXEC, 0);
                if (r->lookSet->dirFd < 0) r->lookSet.reset();
            }
        }
        Nodes children;
        if (r->openError == ENOSYS) {
            // No openat2 here: the walk reads every folder itself.
            walk.noBeneath = true;
        } else {
            // Its descriptor is not kept unless the walk may take the folder as read: the walk opens
            // the folder again when it comes to it, so the descriptors open stay few however far
            // ahead the workers read.
            if (walk.asRead && r->dir.isOpen() && m_keptDirs.load(std::memory_order_relaxed) < walk.mostKeptDirs) r->keepDir(&m_keptDirs);
            else r->dir.close();
            children = schedule(owner, node->place, node->relative, *r);
        }
        const std::shared_ptr<LookSet> looks = r->lookSet;
        if (looks) {
            const std::lock_guard<std::mutex> hold(m_lookLock);
            m_looking.emplace(node->place, looks);
            m_lookingCount = m_looking.size();
        }
        const size_t entries = r->listing.size();
        m_heldEntries += entries;
        node->entries = entries;
        node->read = std::move(r);
        node->children = children;
        int reading = Node::Reading;
        if (node->state.compare_exchange_strong(reading, Node::Done)) {
            notifyWalk();
            size_t n = 0;
            for (const NodePtr& c : children) n += c ? 1 : 0;
            if (n > 0) {
                {
                    const std::lock_guard<std::mutex> hold(own.lock);
                    enqueue(own, children);
                }
                m_waiting += n;
            }
            // This worker takes the first piece itself: others are woken for the rest.
            wake(n + (looks ? looks->entries.size() : 0) - (n > 0 || looks ? 1 : 0));
        } else {
            // Left out meanwhile: nothing of it is kept, nor read below it.
            if (looks) {
                const std::lock_guard<std::mutex> hold(m_lookLock);
                const auto found = m_looking.find(node->place);
                if (found != m_looking.end() && found->second == looks) m_looking.erase(found);
                m_lookingCount = m_looking.size();
            }
            node->read.reset();
            node->children.clear();
            m_heldEntries -= entries;
            --m_held;
        }
    }
    // A folder not kept lets its descriptors go before the walk is woken: a walk that ends
    // waits for the workers reading, and then none of theirs may be left open.
    node.reset();
    if (--walk.reading == 0) notifyWalk();
}

FolderPrefetch::LookSet::~LookSet() {
    if (dirFd >= 0) ::close(dirFd);
}

bool FolderPrefetch::lookHere(const Read& r, const LookSet& set) {
    // Only sizes known small: the end of a walk waits for the folders being read, and so for
    // these looks, which no stop reaches.
    if (set.entries.size() > kLookHere || r.stats.size() != r.listing.size()) return false;
    quint64 total = 0;
    for (const quint32 e : set.entries) {
        const struct statx& st = r.stats[e];
        if (!(st.stx_mask & STATX_SIZE)) return false;
        total += st.stx_size;
    }
    return total <= kLookHereBytes;
}

std::shared_ptr<FolderPrefetch::LookSet> FolderPrefetch::lookSetOf(const Read& r, const Looker& looker) {
    std::shared_ptr<LookSet> set;
    for (size_t i = 0; i < r.listing.size(); ++i) {
        const SortedListing::Entry& e = r.listing[i];
        if (e.type != SortedListing::Type::File || !looker.wanted(e)) continue;
        if (!set) set = std::make_shared<LookSet>();
        set->nameStarts.push_back(static_cast<quint32>(set->names.size()));
        set->names.append(e.name, e.length + 1);
        set->entries.push_back(static_cast<quint32>(i));
    }
    if (set) {
        set->found.resize(set->entries.size());
        set->pending = set->entries.size();
    }
    return set;
}

bool FolderPrefetch::lookOnce(std::unique_lock<std::mutex>& hold) {
    if (m_looking.empty()) return false;
    const auto first = m_looking.begin();
    const std::shared_ptr<LookSet> set = first->second;
    const std::shared_ptr<const Looker> looker = set->looker;
    // A few files a turn: the lock is taken twice a turn, and its wakes cost more than a small file.
    const size_t from = set->next;
    const size_t to = std::min(set->entries.size(), from + kLooksATurn);
    set->next = to;
    if (set->next == set->entries.size()) {
        m_looking.erase(first);
        m_lookingCount = m_looking.size();
    }
    hold.unlock();
    std::optional<Look> found[kLooksATurn];
    for (size_t k = from; k < to; ++k) found[k - from] = looker->look(set->dirFd, set->names.constData() + set->nameStarts[k]);
    hold.lock();
    for (size_t k = from; k < to; ++k) set->found[k] = std::move(found[k - from]);
    if (set->pending.fetch_sub(to - from) == to - from) {
        ::close(set->dirFd);
        set->dirFd = -1;
        hold.unlock();
        notifyWalk();
        // A place opened for a further folder.
        if (m_wantRoom.exchange(false)) wake(1);
        hold.lock();
    }
    return true;
}

FolderPrefetch::NodePtr FolderPrefetch::nodeAt(const Place& place) const {
    if (place.empty()) return nullptr;
    const size_t level = place.size() - 1;
    if (level >= m_levels.size() || place.back() >= m_levels[level].size()) return nullptr;
    const NodePtr& node = m_levels[level][place.back()];
    return node && node->place == place ? node : nullptr;
}

void FolderPrefetch::drop(const NodePtr& node) {
    for (;;) {
        int state = node->state.load();
        if (state == Node::Taken || state == Node::Dropped) return;
        if (state != Node::Done) {
            // Its worker finds it left out when it is done, and keeps nothing.
            if (node->state.compare_exchange_strong(state, Node::Dropped)) return;
            continue;
        }
        if (!node->state.compare_exchange_strong(state, Node::Dropped)) continue;
        const std::unique_ptr<Read> r = std::move(node->read);
        const Nodes children = std::move(node->children);
        if (r->lookSet) {
            const std::unique_lock<std::mutex> hold = lockPausing(m_lookLock);
            const auto found = m_looking.find(node->place);
            if (found != m_looking.end() && found->second == r->lookSet) m_looking.erase(found);
            m_lookingCount = m_looking.size();
        }
        m_heldEntries -= node->entries;
        --m_held;
        for (const NodePtr& child : children)
            if (child) drop(child);
        return;
    }
}

void FolderPrefetch::setLevel(size_t depth, Nodes nodes) {
    // The walk has gone past the folders of this depth and below that it did not take.
    for (size_t level = depth; level < m_levels.size(); ++level)
        for (const NodePtr& node : m_levels[level])
            if (node) drop(node);
    m_levels.resize(depth + 1);
    m_levels[depth] = std::move(nodes);
}

void FolderPrefetch::roomMade() {
    // Workers stopped for want of room are woken once a batch of folders fits again.
    if (m_wantRoom.load() && m_waiting > 0 && hasRoom(kRoomBatch) && m_wantRoom.exchange(false)) wake(kRoomBatch);
}

std::unique_ptr<FolderPrefetch::Read> FolderPrefetch::take(const Place& place, int parentFd, const char* name,
                                                         const QByteArray& relative) {
    passOn();
    std::unique_ptr<Read> r;
    Nodes children;
    bool readBefore = false;
    if (const NodePtr node = m_walk ? nodeAt(place) : nullptr) {
        int state = Node::Queued;
        // Not read yet: read here, as it would be without workers. Being read: waited for, as
        // reading it here too would only do the same work twice, on the walk's thread.
        if (!node->state.compare_exchange_strong(state, Node::Taken)) {
            if (state == Node::Reading) waitFor([&node] { return node->state.load() != Node::Reading; }, true);
            state = Node::Done;
            if (node->state.compare_exchange_strong(state, Node::Taken)) {
                r = std::move(node->read);
                children = std::move(node->children);
                m_heldEntries -= node->entries;
                --m_held;
                readBefore = true;
                if (r->lookSet) {
                    // Its files still being looked at: the walk looks at those not handed out
                    // yet itself, then waits for the rest.
                    const std::shared_ptr<LookSet> set = r->lookSet;
                    {
                        std::unique_lock<std::mutex> hold = lockPausing(m_lookLock);
                        while (m_looking.count(place)) {
                            lookOnce(hold);
                            if (m_pause) {
                                hold.unlock();
                                m_pause();
                                hold = lockPausing(m_lookLock);
                            }
                        }
                    }
                    waitFor([&set] { return set->pending.load() == 0; }, true);
                    looksDone(*r);
                }
                roomMade();
            }
        }
    }
    if (r && r->dir.isOpen()) {
        // Kept by its worker: taken as read when no pass of the message loop came since its
        // reading began; else opened again and checked below.
        r->keepDir(nullptr);
        if (r->readPasses == DoEventsPasses()) {
            setLevel(place.size(), std::move(children));
            return r;
        }
        r->dir.close();
    }
    // The walk opens every folder itself, from its parent, as it would without workers: a folder
    // gone meanwhile is an error as before, and one replaced meanwhile is read again.
    DirReader dir = DirReader::openAt(parentFd, name);
    if (r && !r->openError && !r->identifyError && dir.isOpen()) {
        DirReader::Stamp now;
        if (dir.stamp(now) && now == r->stamp) {
            r->dir = std::move(dir);
            r->passes = DoEventsPasses();
            setLevel(place.size(), std::move(children));
            return r;
        }
    }
    // What was read below the folder as it was is not what is below it now.
    for (const NodePtr& child : children)
        if (child) drop(child);
    r = std::make_unique<Read>();
    read(*r, std::move(dir), m_scope, m_statMask, m_statFilter.get());
    children = m_walk && m_walk->active ? schedule(m_walk, place, relative, *r, readBefore) : Nodes();
    post(children);
    setLevel(place.size(), std::move(children));
    return r;
}

void FolderPrefetch::looksDone(Read& r) {
    // Every look finished: nothing writes the set any more.
    const LookSet& set = *r.lookSet;
    for (size_t k = 0; k < set.entries.size(); ++k) {
        if (!set.found[k]) continue;
        r.looks.push_back(*set.found[k]);
        r.looks.back().entry = set.entries[k];
    }
    r.lookSet.reset();
}

void FolderPrefetch::skip(const Place& place) {
    const NodePtr node = m_walk ? nodeAt(place) : nullptr;
    if (!node) return;
    drop(node);
    m_levels[place.size() - 1][place.back()].reset();
    roomMade();
}
