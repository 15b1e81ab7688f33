#include "core/FolderWalk.h"
#include "core/DoEvents.h"
#include "core/WorkGuard.h"
#include "platform/FileStat.h"
#include "platform/MountTable.h"
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The visitor's wish, unless the work the walk runs in is closing: then it stops at once.
FolderWalk::Flow flowOf(FolderWalk::Visitor& visitor) {
    return WorkGuard::stopping() ? FolderWalk::Flow::Stop : visitor.flow();
}

// Opens `name` in `parent` and checks that it is still the folder met before.
DirReader openKnown(int parentFd, const char* name, quint64 device, quint64 inode, int& error) {
    DirReader dir = DirReader::openAt(parentFd, name);
    if (!dir.isOpen()) {
        error = DirReader::lastError();
        return dir;
    }
    quint64 d = 0, i = 0;
    quint32 major = 0, minor = 0;
    if (!dir.identity(d, i, major, minor)) {
        error = errno;
        dir.close();
    } else if (d != device || i != inode) {
        // Another folder took the name (or the folder was moved) meanwhile.
        error = ESTALE;
        dir.close();
    }
    return dir;
}

}

FolderWalk::FolderWalk(Visitor& visitor, std::function<void()> yield, int sliceMs)
    : m_visitor(visitor), m_yield(std::move(yield)), m_sliceMs(sliceMs), m_fsTypes(MountTable::fileSystemTypes()) {
    // The walk's first slice starts with it.
    DoEventsSliceRestart();
}

FolderWalk::~FolderWalk() = default;

bool FolderWalk::Folder::statAt(const SortedListing::Entry& entry, unsigned int mask, struct statx& out) const {
    if (stats && statsPasses != DoEventsPasses()) {
        // A pass came since they were looked up: they serve while the folder's entries are
        // still the ones listed (a file deleted or replaced changes the folder).
        DirReader::Stamp now;
        if (dir.stamp(now) && now == statsStamp) statsPasses = DoEventsPasses();
        else stats = nullptr;
    }
    if (stats && listing && (mask & ~statsMask) == 0 && &entry >= listing->begin() && &entry < listing->end()) {
        const struct statx& known = stats[&entry - listing->begin()];
        if (known.stx_mask != 0) {
            out = known;
            return true;
        }
    }
    if (!looks) return dir.statAt(entry.name, mask, out);
    // The facts a look is checked against come with the same call.
    if (!dir.statAt(entry.name, mask | FolderPrefetch::Look::kMask, out)) return false;
    freshEntry = &entry;
    freshPasses = DoEventsPasses();
    fresh = out;
    return true;
}

const FolderPrefetch::Look* FolderWalk::Folder::lookAt(const SortedListing::Entry& entry) const {
    if (!looks || !listing || &entry < listing->begin() || &entry >= listing->end()) return nullptr;
    const auto index = static_cast<quint32>(&entry - listing->begin());
    const auto found = std::lower_bound(looks->begin(), looks->end(), index,
                                        [](const FolderPrefetch::Look& l, quint32 i) { return l.entry < i; });
    if (found == looks->end() || found->entry != index) return nullptr;
    const quint64 passes = DoEventsPasses();
    if (stats && readPasses == passes && (statsMask & FolderPrefetch::Look::kMask) == FolderPrefetch::Look::kMask) {
        // Read ahead with the listing, before the look: the same facts mean the same content.
        const struct statx& known = stats[index];
        if (found->sameFile(known)) return &*found;
    }
    if (freshEntry == &entry && freshPasses == passes) {
        freshEntry = nullptr;
        return found->sameFile(fresh) ? &*found : nullptr;
    }
    struct statx now;  // filled by the call
    if (!dir.statAt(entry.name, FolderPrefetch::Look::kMask, now) || !found->sameFile(now)) return nullptr;
    return &*found;
}

void FolderWalk::yieldSlice() { DoEventsOnSlice([this] { yieldNow(); }, m_sliceMs); }

void FolderWalk::yieldNow() {
    ++m_yields;
    if (m_yield) m_yield();
    DoEventsSliceRestart();
}

FolderWalk::Frame& FolderWalk::slot(size_t depth) {
    if (depth == m_frames.size()) m_frames.emplace_back();
    return m_frames[depth];
}

bool FolderWalk::walk(const QByteArray& root) {
    m_depth = 0;
    // A callback that throws ends the walk: the descriptors still open close on the way out.
    struct CloseOnExit {
        FolderWalk& walk;
        ~CloseOnExit() {
            // No yield here: an exception may be on its way.
            if (walk.m_prefetch) walk.m_prefetch->end();
            for (size_t i = 0; i < walk.m_depth; ++i) walk.m_frames[i].dir.close();
            walk.m_depth = 0;
        }
    } closeOnExit{*this};
    Frame& r = slot(0);
    r.path = root;
    if (!r.path.endsWith('/')) r.path += '/';
    r.nameStart = 0;
    r.depth = 0;
    r.device = r.inode = 0;
    r.onRamDevice = false;
    DirReader dir = DirReader::open(r.path, true);
    if (!dir.isOpen()) {
        m_visitor.error(r, Error::Open, DirReader::lastError());
        return true;
    }
    if (m_prefetchOn && !m_prefetch) {
        m_prefetch = std::make_unique<FolderPrefetch>();
        m_prefetch->pauses([this] { yieldSlice(); });
    }
    // Files read ahead and looked at are checked against the facts read with them.
    m_aheadMask = m_statMask && m_prefetchOn && m_looker ? m_statMask | FolderPrefetch::Look::kMask : m_statMask;
    if (m_prefetch) {
        m_prefetch->statMask(m_prefetchOn ? m_aheadMask : 0, m_statFilter);
        m_prefetch->looker(m_prefetchOn ? m_looker : nullptr);
        m_prefetch->takeAsRead(m_asRead);
    }
    auto rootRead = std::make_unique<FolderPrefetch::Read>();
    // The top's device is known once it is read: until then only kernel interfaces are beyond.
    m_scope = FileSystemScope().skipPseudo(m_fsTypes);
    FolderPrefetch::read(*rootRead, std::move(dir), m_scope, m_prefetchOn ? m_aheadMask : 0, m_statFilter.get());
    FolderPrefetch::Place place;
    if (!enter(std::move(rootRead), place)) return true;
    if (!carryOn()) return false;
    yieldSlice();

    while (m_depth > 0) {
        if (!carryOn()) return false;
        const size_t top = m_depth - 1;
        if (m_frames[top].next >= m_frames[top].subStarts.size()) {
            leave();
            continue;
        }
        yieldSlice();
        if (!carryOn()) return false;
        const quint32 index = static_cast<quint32>(m_frames[top].next++);
        const quint32 nameAt = m_frames[top].subStarts[index];
        place.resize(top);
        for (size_t k = 1; k <= top; ++k) place[k - 1] = m_frames[k].index;
        place.push_back(index);
        if (!m_visitor.folderMet(m_frames[top], m_frames[top].subNames.data() + nameAt)) {
            if (m_prefetch) m_prefetch->skip(place);
            continue;
        }

        Frame& child = slot(top + 1);  // may move the frames: the parent is looked up after it
        const Frame& parent = m_frames[top];
        const char* name = parent.subNames.data() + nameAt;
        child.path.resize(0);
        child.path.append(parent.path).append(name).append('/');
        child.nameStart = parent.path.size();
        child.depth = parent.depth + 1;
        child.index = index;
        child.device = child.inode = 0;
        child.onRamDevice = false;
        std::unique_ptr<FolderPrefetch::Read> read;
        if (m_prefetchOn) {
            const qsizetype rootLength = m_frames[0].path.size();
            const QByteArray relative = child.path.mid(rootLength, child.path.size() - rootLength - 1);
            const quint64 yields = m_yields;
            read = m_prefetch->take(place, parent.dir.fd(), name, relative);
            // It yielded while it waited for a worker: the visitor is asked first.
            if (m_yields != yields && !carryOn()) return false;
        } else {
            read = std::make_unique<FolderPrefetch::Read>();
            FolderPrefetch::read(*read, DirReader::openAt(parent.dir.fd(), name), m_scope, 0);
        }
        if (read->openError != 0) {
            m_visitor.error(child, Error::Open, read->openError);
            continue;
        }
        if (!enter(std::move(read), place)) continue;
        if (!carryOn()) return false;
        yieldSlice();
    }
    return true;
}

// The folder in the slot above the stack: checked against the rules, listed, pushed, and its
// files offered. False when it was not entered.
bool FolderWalk::enter(std::unique_ptr<FolderPrefetch::Read> read, const FolderPrefetch::Place& place) {
    // Its buffers serve a folder read later.
    struct GiveBack {
        FolderWalk& walk;
        std::unique_ptr<FolderPrefetch::Read>& read;
        ~GiveBack() {
            if (walk.m_prefetch) walk.m_prefetch->giveBack(std::move(read));
        }
    } giveBack{*this, read};
    Frame& f = m_frames[m_depth];
    if (read->identifyError != 0) {
        m_visitor.error(f, Error::Identify, read->identifyError);
        return false;
    }
    f.device = read->stamp.device;
    f.inode = read->stamp.inode;
    if (m_depth == 0 && m_oneFileSystem) m_scope = FileSystemScope(f.device).skipPseudo(m_fsTypes);
    // Kernel interfaces are no places for files; an entered folder met again is a bind-mount cycle.
    switch (m_scope.placeOf(f.device)) {
    case FileSystemScope::Place::PseudoFileSystem:
        m_visitor.folderSkipped(f, Skip::PseudoFileSystem);
        return false;
    case FileSystemScope::Place::OtherFileSystem:
        m_visitor.folderSkipped(f, Skip::OtherDevice);
        return false;
    case FileSystemScope::Place::Inside:
        break;
    }
    const QPair<quint64, quint64> identity(f.device, f.inode);
    if (m_entered.contains(identity)) {
        m_visitor.folderSkipped(f, Skip::EnteredBefore);
        // May yield: the walk asks the visitor next.
        if (m_prefetch && m_depth > 0) m_prefetch->skip(place);
        return false;
    }
    m_entered.insert(identity);
    f.onRamDevice = FileStat::isRamDevice(read->stamp.major, read->stamp.minor);
    f.dir = std::move(read->dir);
    if (!read->listed) read->complete = read->listing.read(f.dir);
    const bool complete = read->complete;
    const SortedListing& listing = read->listing;
    f.subNames.clear();
    f.subStarts.clear();
    f.next = 0;
    for (const SortedListing::Entry& e : listing) {
        if (e.type != SortedListing::Type::Folder) continue;
        f.subStarts.push_back(static_cast<quint32>(f.subNames.size()));
        f.subNames.insert(f.subNames.end(), e.name, e.name + e.length + 1);
    }
    ++m_depth;
    // Only the deepest folders and the starting one keep their descriptors; the others are
    // found again on the way back up.
    if (m_depth > kOpenFolders + 1) m_frames[m_depth - 1 - kOpenFolders].dir.close();
    if (m_depth == 1 && m_prefetch && m_prefetchOn) m_prefetch->begin(f.dir, *read, m_scope);
    if (!complete) m_visitor.error(f, Error::Read, listing.error());

    // The facts looked up ahead serve while the files are offered; the frame keeps no pointer
    // into the read once it is gone.
    struct Offer {
        Frame& f;
        ~Offer() {
            f.listing = nullptr;
            f.stats = nullptr;
            f.statsMask = 0;
            f.looks = nullptr;
            f.freshEntry = nullptr;
        }
    } offer{f};
    f.listing = &listing;
    f.stats = read->stats.empty() ? nullptr : read->stats.data();
    f.statsMask = read->stats.empty() ? 0 : m_aheadMask;
    f.statsPasses = read->passes;
    f.readPasses = read->readPasses;
    f.statsStamp = read->stamp;
    f.looks = read->looks.empty() ? nullptr : &read->looks;
    if (m_visitor.folderEntered(f, listing)) {
        for (const SortedListing::Entry& e : listing) {
            if (e.type != SortedListing::Type::File && !(m_offerLinks && e.type == SortedListing::Type::Link)) continue;
            yieldSlice();
            if (flowOf(m_visitor) == Flow::Stop) break;
            if (!m_visitor.file(f, e)) break;
        }
        m_visitor.filesDone(f);
    }
    return true;
}

void FolderWalk::leave() {
    Frame& child = m_frames[--m_depth];
    m_visitor.folderLeft(child);
    // The workers read below the starting folder's descriptor: they end before it closes (the
    // walk is over, so a yield meanwhile asks nothing more of the visitor).
    if (m_depth == 0 && m_prefetch) m_prefetch->end(true);
    if (m_depth > 0) {
        Frame& parent = m_frames[m_depth - 1];
        if (!parent.dir.isOpen()) {
            int error = 0;
            // Backing up one level from the child costs one call; the identity check catches a
            // folder moved meanwhile, and then the parent is looked up by name from above.
            if (child.dir.isOpen()) parent.dir = openKnown(child.dir.fd(), "..", parent.device, parent.inode, error);
            if (!parent.dir.isOpen() && parent.next < parent.subStarts.size() && !reopen(m_depth - 1, error)) {
                m_visitor.error(parent, Error::Reopen, error);
                parent.next = parent.subStarts.size();
            }
        }
    }
    if (m_depth > 0 && m_prefetch && m_prefetchOn) m_prefetch->closeLater(child.dir);
    else child.dir.close();
}

// Opens the folder of frame `index` again, one name at a time from its deepest open ancestor,
// keeping only the deepest of the folders opened on the way.
bool FolderWalk::reopen(size_t index, int& error) {
    size_t open = index;
    while (open > 0 && !m_frames[open].dir.isOpen()) --open;
    if (!m_frames[open].dir.isOpen()) {
        error = EBADF;
        return false;
    }
    for (size_t k = open + 1; k <= index; ++k) {
        Frame& f = m_frames[k];
        const QByteArray name = f.name().toByteArray();
        f.dir = openKnown(m_frames[k - 1].dir.fd(), name.constData(), f.device, f.inode, error);
        if (!f.dir.isOpen()) return false;
        if (k > open + kOpenFolders) m_frames[k - kOpenFolders].dir.close();
    }
    return true;
}

// Whether the visitor lets the walk go on between folders; when not, every folder still on the
// stack is left, deepest first.
bool FolderWalk::carryOn() {
    if (flowOf(m_visitor) == Flow::Go) return true;
    unwind();
    return false;
}

void FolderWalk::unwind() {
    if (m_prefetch) m_prefetch->end(true);
    while (m_depth > 0) {
        Frame& f = m_frames[--m_depth];
        m_visitor.folderLeft(f);
        f.dir.close();
    }
}
