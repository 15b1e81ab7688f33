#include "core/FolderPrefetch.h"
#include "core/DoEvents.h"
#include "platform/AdaptiveMutex.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

bool startsWith(const FolderPrefetch::Place& place, const FolderPrefetch::Place& prefix) {
    return place.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), place.begin());
}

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

void FolderPrefetch::looker(std::shared_ptr<const Looker> looker) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_looker = std::move(looker);
}

void FolderPrefetch::takeAsRead(bool on) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_asRead = on;
}

FolderPrefetch::FolderPrefetch() {
    // The walk and every worker take the lock for a few steps at a time, tens of thousands of times.
    AdaptiveMutex::make(m_lock);
}

FolderPrefetch::~FolderPrefetch() {
    end();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_quit = true;
    }
    m_work.notify_all();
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
    for (std::unique_ptr<Read>& r : m_spent) {
        if (m_spare.size() == kMostSpare) break;
        m_spare.push_back(std::move(r));
    }
    m_spent.clear();
    // Those that do not fit wait for the next time.
    while (!m_toClose.empty() && m_closing.size() < kMostClosing) {
        m_closing.push_back(m_toClose.back());
        m_toClose.pop_back();
    }
}

bool FolderPrefetch::closeSome(std::unique_lock<std::mutex>& hold) {
    if (m_closing.empty()) return false;
    int fds[kMostClosing];
    const size_t n = std::min(m_closing.size(), kMostClosing);
    std::copy(m_closing.end() - n, m_closing.end(), fds);
    m_closing.resize(m_closing.size() - n);
    ++m_closers;
    hold.unlock();
    for (size_t i = 0; i < n; ++i) ::close(fds[i]);
    hold.lock();
    // A walk that ends waits for them.
    if (--m_closers == 0 && !m_active && walkToWake(nullptr)) {
        hold.unlock();
        m_done.notify_one();
        hold.lock();
    }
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
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_generation;
    m_scope = scope;
    m_rootFd = root.fd();
    if (m_rootFd < 0) return;
    m_active = true;
    m_floor.clear();
    m_lastSkip.assign(1, UINT_MAX);
    m_seen.clear();
    m_seen.insert(qMakePair(rootRead.stamp.device, rootRead.stamp.inode));
    m_handed.clear();
    m_handedEntries = 0;
    // Folders kept open for the walk, while half the allowance past the first 256 descriptors
    // covers them (too few to matter, none); descriptors wait to be closed only while that half
    // covers all of them.
    struct rlimit limit {};
    rlim_t spare = 0;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
        spare = limit.rlim_cur == RLIM_INFINITY ? kMostOpen : limit.rlim_cur <= 256 ? 0 : (limit.rlim_cur - 256) / 2;
    m_mostKeptDirs = m_asRead ? std::min<rlim_t>(kMostKept, spare) : 0;
    if (m_mostKeptDirs <= 2 * kHandOver) m_mostKeptDirs = 0;
    m_closeLater = spare >= kMostOpen;
    // Those handed to the walk in one go are kept besides those waiting.
    m_ahead = m_mostKeptDirs > 0 ? m_mostKeptDirs - kHandOver : kAhead;
    wake(schedule(Place(), QByteArray(), rootRead));
}

void FolderPrefetch::end(bool pausing) {
    m_handed.clear();
    m_handedEntries = 0;
    // The buffers go with the walk: nothing stays held between walks.
    m_spent.clear();
    for (const int fd : m_toClose) ::close(fd);
    m_toClose.clear();
    m_closeLater = false;
    std::unique_lock<std::mutex> hold = pausing ? lockPausing() : std::unique_lock<std::mutex>(m_lock);
    m_spare.clear();
    for (const int fd : m_closing) ::close(fd);
    m_closing.clear();
    if (m_active) {
        m_active = false;
        ++m_generation;
        m_jobs.clear();
        m_results.clear();
        m_looking.clear();
        m_heldEntries = 0;
    }
    // The workers still reading use the root's descriptor: the walk closes it once they are done
    // (also when a pause of an earlier end left by an exception).
    if (m_rootFd < 0) return;
    waitForWorkers(hold, nullptr, [this] { return m_busy.empty() && m_closers == 0; }, pausing);
    m_rootFd = -1;
}

size_t FolderPrefetch::schedule(const Place& place, const QByteArray& relative, const Read& r) {
    if (!m_active || m_noBeneath || !r.listed) return 0;
    if (!place.empty()) {
        // Met before: a cycle is not read around again.
        const QPair<quint64, quint64> id(r.stamp.device, r.stamp.inode);
        if (m_seen.contains(id)) return 0;
        m_seen.insert(id);
    }
    Place child = place;
    child.push_back(0);
    quint32 k = 0;
    bool any = false;
    for (const SortedListing::Entry& e : r.listing) {
        if (e.type != SortedListing::Type::Folder) continue;
        child.back() = k++;
        QByteArray path;
        path.reserve(relative.size() + 1 + e.length);
        if (!relative.isEmpty()) path.append(relative).append('/');
        path.append(e.name, e.length);
        // Too long for one open: the walk reads it itself, a name at a time.
        if (path.size() >= PATH_MAX - 1) continue;
        m_jobs.emplace(child, Job{std::move(path), m_generation});
        any = true;
    }
    if (!any) return 0;
    if (m_workers.empty()) startWorkers();
    return toWake(k);
}

size_t FolderPrefetch::toWake(size_t jobs, bool always) {
    // One worker a job, and only those asleep and not woken yet: waking them all for each folder
    // would cost more than the reading.
    const size_t asleep = m_idle - std::min(m_idle, m_wakes);
    if (asleep == 0 || (!always && ((m_jobs.empty() && m_looking.empty()) || !hasRoom(kRoomBatch)))) return 0;
    const size_t n = std::min(jobs, asleep);
    m_wakes += n;
    return n;
}

void FolderPrefetch::wake(size_t workers) {
    for (size_t i = 0; i < workers; ++i) m_work.notify_one();
}

bool FolderPrefetch::walkToWake(const Place* place) {
    if (!m_walkWaiting || (place && m_waitFor && *m_waitFor != *place)) return false;
    m_walkWaiting = false;
    return true;
}

template <class Done>
void FolderPrefetch::waitForWorkers(std::unique_lock<std::mutex>& hold, const Place* place, Done done, bool pausing) {
    pausing = pausing && m_pause;
    while (!done()) {
        // Set again before each sleep: the worker that wakes the walk clears it.
        m_walkWaiting = true;
        m_waitFor = place;
        if (!pausing) {
            m_done.wait(hold);
        } else if (m_done.wait_for(hold, std::chrono::milliseconds(kPauseMs)) == std::cv_status::timeout && !done()) {
            // No worker wakes a walk that is not waiting, nor points at what it waits for.
            m_walkWaiting = false;
            m_waitFor = nullptr;
            pause(hold);
        }
    }
    m_walkWaiting = false;
    m_waitFor = nullptr;
}

void FolderPrefetch::pause(std::unique_lock<std::mutex>& hold) {
    hold.unlock();
    try {
        m_pause();
    } catch (...) {
        hold.lock();  // as the caller's lock holder expects
        throw;
    }
    hold = lockPausing();
}

std::unique_lock<std::mutex> FolderPrefetch::lockPausing() {
    std::unique_lock<std::mutex> hold(m_lock, std::try_to_lock);
    if (hold.owns_lock()) return hold;
    if (!m_pause) {
        hold.lock();
        return hold;
    }
    // A worker holds the lock only for a few steps, unless the machine is so busy that it does not
    // run: the walk pauses meanwhile.
    for (;;) {
        struct timespec until {};
        ::clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_nsec += kPauseMs * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_nsec -= 1000000000L;
            ++until.tv_sec;
        }
        const int err = ::pthread_mutex_clocklock(m_lock.native_handle(), CLOCK_MONOTONIC, &until);
        if (err == 0) return std::unique_lock<std::mutex>(m_lock, std::adopt_lock);
        if (err != ETIMEDOUT) {
            hold.lock();
            return hold;
        }
        m_pause();
    }
}

void FolderPrefetch::startWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Half the cores: the walk's own thread needs one, and more workers than the walk can take
    // results from only wait and wake each other.
    // Workers that also read and search files' content (and close the walk's folders): four. On
    // trees of small files more of them only wait on the one lock and wake each other; on larger
    // files they gain nothing.
    const unsigned n = m_looker ? std::clamp(cores - 1, 2u, 4u) : std::clamp(cores / 2, 2u, 4u);
    for (unsigned i = 0; i < n; ++i) m_workers.emplace_back([this] { work(); });
}

void FolderPrefetch::work() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        while (!m_quit && m_looking.empty() && m_closing.empty() && (m_jobs.empty() || !hasRoom())) {
            ++m_idle;
            m_work.wait(hold);
            --m_idle;
            if (m_wakes > 0) --m_wakes;
        }
        if (m_quit) return;
        // Files of folders read come first: the walk needs them sooner than further folders.
        if (lookOnce(hold)) continue;
        if (closeSome(hold)) continue;
        if (m_jobs.empty() || !hasRoom()) continue;
        auto first = m_jobs.begin();
        const Place place = first->first;
        const Job job = std::move(first->second);
        m_jobs.erase(first);
        m_busy.emplace(place, job.generation);
        const int rootFd = m_rootFd;
        const FileSystemScope scope = m_scope;
        const unsigned int mask = m_statMask;
        const std::shared_ptr<const StatFilter> filter = m_statFilter;
        const std::shared_ptr<const Looker> looker = m_looker;
        std::unique_ptr<Read> r;
        if (!m_spare.empty()) {
            r = std::move(m_spare.back());
            m_spare.pop_back();
        }
        hold.unlock();

        if (r) r->reuse();
        else r = std::make_unique<Read>();
        read(*r, DirReader::openBeneath(rootFd, job.relative.constData()), scope, mask, filter.get());
        // Its files wanted for a look: a few are looked at here, more are handed out one at a
        // time, to any worker (and to the walk while it waits for them).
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
                r->lookSet->dirFd = ::fcntl(r->dir.fd(), F_DUPFD_CLOEXEC, 0);
                if (r->lookSet->dirFd < 0) r->lookSet.reset();
            }
        }

        hold.lock();
        m_busy.erase(place);
        size_t workers = 0;
        // Kept unless the walk has come to it (and read it itself), gone past it, or ended,
        // meanwhile.
        if (wanted(job.generation, place)) {
            if (r->openError == ENOSYS) {
                // No openat2 here: the walk reads every folder itself.
                m_noBeneath = true;
                m_jobs.clear();
            } else {
                // Its descriptor is not kept unless the walk may take the folder as read: the walk
                // opens the folder again when it comes to it, so the descriptors open stay few
                // however far ahead the workers read.
                if (m_asRead && r->dir.isOpen() && m_keptDirs.load(std::memory_order_relaxed) < m_mostKeptDirs)
                    r->keepDir(&m_keptDirs);
                else
                    r->dir.close();
                workers = schedule(place, job.relative, *r);
                if (r->lookSet) {
                    // This worker takes the first file itself: others are woken for the rest.
                    m_looking.emplace(place, r->lookSet);
                    workers += toWake(r->lookSet->entries.size() - 1, true);
                }
                m_heldEntries += r->listing.size();
                m_results.emplace(place, std::move(r));
            }
        }
        // A folder not kept lets its descriptors go before the walk is woken: a walk that ends
        // waits for the workers reading, and then none of theirs may be left open.
        r.reset();
        const bool walk = walkToWake(&place);
        if (walk || workers > 0) {
            hold.unlock();
            if (walk) m_done.notify_one();
            wake(workers);
            hold.lock();
        }
    }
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
    const std::shared_ptr<const Looker> looker = m_looker;
    if (m_looking.empty() || !looker) return false;
    const auto first = m_looking.begin();
    const std::shared_ptr<LookSet> set = first->second;
    // A few files a turn: the lock is taken twice a turn, and its wakes cost more than a small file.
    const size_t from = set->next;
    const size_t to = std::min(set->entries.size(), from + kLooksATurn);
    set->next = to;
    if (set->next == set->entries.size()) m_looking.erase(first);
    hold.unlock();
    std::optional<Look> found[kLooksATurn];
    for (size_t k = from; k < to; ++k)
        found[k - from] = looker->look(set->dirFd, set->names.constData() + set->nameStarts[k]);
    hold.lock();
    for (size_t k = from; k < to; ++k) set->found[k] = std::move(found[k - from]);
    set->pending -= to - from;
    if (set->pending == 0) {
        ::close(set->dirFd);
        set->dirFd = -1;
        if (walkToWake(nullptr)) m_done.notify_one();
        // A place opened for a further folder.
        wake(toWake(1));
    }
    return true;
}

std::unique_ptr<FolderPrefetch::Read> FolderPrefetch::take(const Place& place, int parentFd, const char* name,
                                                         const QByteArray& relative) {
    std::unique_ptr<Read> r;
    while (!m_handed.empty() && m_handed.front().place < place) {
        m_handedEntries -= m_handed.front().read->listing.size();
        m_handed.pop_front();
    }
    if (!m_handed.empty() && m_handed.front().place == place) {
        r = std::move(m_handed.front().read);
        m_handedEntries -= r->listing.size();
        m_handed.pop_front();
    } else {
        size_t workers = 0;
        {
            std::unique_lock<std::mutex> hold = lockPausing();
            if (m_active) {
                // A worker reading this folder now is waited for: reading it here too would only do
                // the same work twice, on the walk's thread.
                if (m_busy.count(place)) waitForWorkers(hold, &place, [&] { return m_busy.count(place) == 0; }, true);
                m_floor = place;
                dropBefore(place);
                passOn();
                auto found = m_results.find(place);
                if (found != m_results.end()) {
                    r = std::move(found->second);
                    m_heldEntries -= r->listing.size();
                    m_results.erase(found);
                    if (r->lookSet) {
                        // Its files still being looked at: the walk looks at those not handed out
                        // yet itself, then waits for the rest.
                        const std::shared_ptr<LookSet> set = r->lookSet;
                        while (m_looking.count(place)) {
                            lookOnce(hold);
                            if (m_pause) pause(hold);
                        }
                        waitForWorkers(hold, nullptr, [&] { return set->pending == 0; }, true);
                        looksDone(*r);
                    }
                    handOverAfter(place);
                    workers = toWake(kRoomBatch);
                } else {
                    m_jobs.erase(place);
                }
            }
        }
        wake(workers);
    }
    if (r && r->dir.isOpen()) {
        // Kept by its worker: taken as read when no pass of the message loop came since its
        // reading began; else opened again and checked below.
        r->keepDir(nullptr);
        if (r->readPasses == DoEventsPasses()) return r;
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
            return r;
        }
    }
    r = std::make_unique<Read>();
    read(*r, std::move(dir), m_scope, m_statMask, m_statFilter.get());
    size_t workers = 0;
    {
        const std::unique_lock<std::mutex> hold = lockPausing();
        workers = schedule(place, relative, *r);
    }
    wake(workers);
    return r;
}

void FolderPrefetch::handOverAfter(const Place& place) {
    // The folders read next go to the walk in one go: it takes them without the lock, so the
    // workers find it free more often. Still checked against the folder when the walk comes to it.
    auto it = m_results.upper_bound(m_handed.empty() ? place : m_handed.back().place);
    while (it != m_results.end() && m_handed.size() < kHandOver && m_handedEntries < kHandOverEntries) {
        // A folder whose files are still being looked at ends the batch; one whose looks are
        // all done goes with its answers.
        if (it->second->lookSet) {
            if (it->second->lookSet->pending != 0) break;
            looksDone(*it->second);
        }
        const size_t entries = it->second->listing.size();
        m_heldEntries -= entries;
        m_handedEntries += entries;
        m_handed.push_back(Handed{it->first, std::move(it->second)});
        it = m_results.erase(it);
    }
}

void FolderPrefetch::looksDone(Read& r) {
    // Under the lock unless the set is the caller's own.
    const LookSet& set = *r.lookSet;
    for (size_t k = 0; k < set.entries.size(); ++k) {
        if (!set.found[k]) continue;
        r.looks.push_back(*set.found[k]);
        r.looks.back().entry = set.entries[k];
    }
    r.lookSet.reset();
}

bool FolderPrefetch::wanted(quint64 generation, const Place& place) const {
    return generation == m_generation && m_floor < place && !startsWith(place, m_lastSkip);
}

void FolderPrefetch::dropBefore(const Place& place) {
    m_looking.erase(m_looking.begin(), m_looking.lower_bound(place));
    for (auto it = m_results.begin(); it != m_results.end() && it->first < place;) {
        m_heldEntries -= it->second->listing.size();
        it = m_results.erase(it);
    }
    m_jobs.erase(m_jobs.begin(), m_jobs.lower_bound(place));
}

void FolderPrefetch::skip(const Place& place) {
    for (auto it = m_handed.begin(); it != m_handed.end();) {
        if (!startsWith(it->place, place)) {
            ++it;
            continue;
        }
        m_handedEntries -= it->read->listing.size();
        it = m_handed.erase(it);
    }
    const std::unique_lock<std::mutex> hold = lockPausing();
    if (!m_active) return;
    m_lastSkip = place;
    for (auto it = m_looking.lower_bound(place); it != m_looking.end() && startsWith(it->first, place);) it = m_looking.erase(it);
    for (auto it = m_results.lower_bound(place); it != m_results.end() && startsWith(it->first, place);) {
        m_heldEntries -= it->second->listing.size();
        it = m_results.erase(it);
    }
    for (auto it = m_jobs.lower_bound(place); it != m_jobs.end() && startsWith(it->first, place);) it = m_jobs.erase(it);
}
