#include "search/DuplicateFunnel.h"
#include "platform/DeepPath.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

struct DuplicateFunnel::Slot {
    const File* file = nullptr;
    size_t index = 0;  // in the run
    int fd = -1;
    bool together = false;  // another file of the run is in its folder
    bool failed = false;    // could not be opened or read: not tried again
};

QByteArray DuplicateFunnel::File::path() const {
    if (folder.isEmpty() || folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

namespace DuplicateFunnelDetail {

// The size of one block of the lock-step read for `members` files read side by side: large
// blocks keep up with the disk, the budget bounds the memory.
qint64 blockFor(size_t members, size_t budget) {
    constexpr qint64 kLargest = qint64(1) << 20;
    const qint64 share = static_cast<qint64>(budget / std::max<size_t>(members, 1));
    const qint64 block = std::min(kLargest, share) & ~qint64(4095);
    return std::max<qint64>(block, 4096);
}

}

DuplicateFunnel::DuplicateFunnel(std::function<bool()> keepGoing, size_t share)
    : m_keepGoing(std::move(keepGoing)),
      m_maxOpen(std::max<size_t>(kMaxOpen / std::max<size_t>(share, 1), 16)),
      // Side by side the funnels share an eighth of the budget: the blocks (512 KiB for a pair)
      // stay large enough to keep up with a disk, and the memory of a search stays small.
      m_budget(share > 1 ? std::max<size_t>(kBufferBudget / (8 * share), size_t(1) << 20) : kBufferBudget),
      m_cold(alwaysAhead) {}

DuplicateFunnel::~DuplicateFunnel() { closeFolder(); }

// A descriptor of the folder, or -1 where it cannot be opened (its files are then opened by their
// whole path). The reading order brings a folder's files together, so only the latest is kept.
int DuplicateFunnel::folderDescriptor(const QByteArray& folder) {
    if (m_folder.fd >= 0 && m_folder.path == folder) return m_folder.fd;
    closeFolder();
    m_folder = {folder, DeepPath::open(folder, O_PATH | O_DIRECTORY)};
    return m_folder.fd;
}

void DuplicateFunnel::closeFolder() {
    if (m_folder.fd >= 0) ::close(m_folder.fd);
    m_folder = Folder();
}

bool DuplicateFunnel::open(Slot& s) {
    if (s.fd >= 0) return true;
    if (s.failed) return false;
    if (beforeOpen) beforeOpen(s.file->path());
    // No link is followed and no pipe swapped in is waited on; the access time stays as it was
    // where the file is ours ("Delete Older Files" reads it). A file whose folder holds others of
    // the run is opened relative to the folder, which is looked up once.
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int at = s.together ? folderDescriptor(s.file->folder) : -1;
    QByteArray whole;
    if (at < 0) {
        whole = s.file->path();
        // A path too long for one lookup is opened in its folder too.
        if (whole.size() >= PATH_MAX) at = folderDescriptor(s.file->folder);
    }
    auto openWith = [&](int flags) {
        return at >= 0 ? ::openat(at, s.file->name.constData(), flags) : ::open(whole.constData(), flags);
    };
    int fd = openWith(kFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = openWith(kFlags);
    if (fd < 0) {
        s.failed = true;
        return false;
    }
    struct stat st {};
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == (s.file->fileSize < 0 ? s.file->size : s.file->fileSize) &&
                      (s.file->inode == 0 || (st.st_dev == s.file->device && st.st_ino == s.file->inode));
    if (!same) {
        ::close(fd);
        s.failed = true;
        return false;
    }
    if (s.file->size > 16 * kEdge) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    s.fd = fd;
    ++m_open;
    return true;
}

void DuplicateFunnel::close(Slot& s) {
    if (s.fd < 0) return;
    ::close(s.fd);
    s.fd = -1;
    --m_open;
}

// Reads and keeps the file open (closed only on a failure).
bool DuplicateFunnel::readSpan(Slot& s, qint64 offset, char* into, qint64 length) {
    if (!open(s)) return false;
    qint64 done = 0;
    while (done < length) {
        const off_t at = s.file->offset + offset + done;
        iovec part{into + done, static_cast<size_t>(length - done)};
        // Until a read finds its bytes missing from the cache nothing is asked for ahead: on a
        // warm tree that would only cost calls.
        const ssize_t n = m_cold ? ::pread(s.fd, part.iov_base, part.iov_len, at) : ::preadv2(s.fd, &part, 1, at, RWF_NOWAIT);
        // Any refusal of the no-wait read (bytes not cached, a file system or kernel without it)
        // goes over to plain reads, which give the real error if there is one.
        if (n < 0 && !m_cold && errno != EINTR) {
            m_cold = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // an error, or the file ends early
            close(s);
            s.failed = true;
            return false;
        }
        done += n;
        m_bytesRead += static_cast<quint64>(n);
    }
    return true;
}

bool DuplicateFunnel::readAt(Slot& s, qint64 offset, char* into, qint64 length) {
    const bool ok = readSpan(s, offset, into, length);
    // Past the open limit (less the files opened ahead) a file is opened for each read and found
    // again by its identity.
    if (ok && m_open > keptOpen()) close(s);
    return ok;
}

// Opens the files of the pass up to kAhead beyond the one about to be read and asks the system
// for the bytes the pass reads of each, so a cold disk works on several at once instead of one
// read at a time. `ranges` gives those bytes as pairs (offset, length) for a file.
void DuplicateFunnel::readAhead(std::vector<Slot>& slots, const std::vector<size_t>& order, size_t k, size_t& hinted,
                                const std::function<std::vector<std::pair<qint64, qint64>>(const File&)>& ranges) {
    hinted = std::max(hinted, k);
    if (!m_cold) return;
    const size_t ahead = std::min(kAhead, m_maxOpen / 2);
    for (; hinted < order.size() && hinted <= k + ahead && m_open < m_maxOpen; ++hinted) {
        Slot& s = slots[order[hinted]];
        if (!open(s)) continue;
        for (const auto& [offset, length] : ranges(*s.file))
            ::posix_fadvise(s.fd, s.file->offset + offset, length, POSIX_FADV_WILLNEED);
    }
}

size_t DuplicateFunnel::keptOpen() const { return m_maxOpen - std::min(kAhead, m_maxOpen / 2); }

bool DuplicateFunnel::classify(const std::vector<File>& run, std::vector<qint64>& classes) {
    classes.assign(run.size(), 0);
    std::vector<Slot> slots;
    slots.reserve(run.size());
    QSet<QPair<quint64, quint64>> seen;
    for (size_t i = 0; i < run.size(); ++i) {
        const File& f = run[i];
        if (f.inode != 0 && (seen.contains({f.device, f.inode}))) {
            classes[i] = kSetAside;
            continue;
        }
        if (f.inode != 0) seen.insert({f.device, f.inode});
        slots.push_back(Slot{&f, i, -1});
    }
    if (slots.empty()) return true;
    if (slots.size() == 1) {
        classes[slots[0].index] = ++m_nextClass;
        return true;
    }
    bool ok = true;
    const qint64 size = slots.front().file->size;
    // Neighbours in the reading order that share a folder open relative to it.
    const std::vector<size_t> order = size > 0 ? readingOrder(slots) : std::vector<size_t>();
    for (size_t k = 1; k < order.size(); ++k) {
        Slot& a = slots[order[k - 1]];
        Slot& b = slots[order[k]];
        if (!a.file->folder.isEmpty() && a.file->folder == b.file->folder) a.together = b.together = true;
    }
    if (size == 0) {
        const qint64 c = ++m_nextClass;
        for (const Slot& s : slots) classes[s.index] = c;
    } else if (size <= 2 * kEdge) {
        ok = smallRun(slots, order, classes);
    } else {
        ok = largeRun(slots, order, classes);
    }
    for (Slot& s : slots) close(s);
    closeFolder();
    return ok;
}

// Files opened again later (out of the reading order, seldom) are opened by their whole path.
void DuplicateFunnel::endOrderedPass(std::vector<Slot>& slots) {
    for (Slot& s : slots) s.together = false;
    closeFolder();
}

// The slots by folder, then inode: files of a folder are read one after the other, and on most
// file systems in about the order of their blocks.
std::vector<size_t> DuplicateFunnel::readingOrder(const std::vector<Slot>& slots) const {
    std::vector<size_t> order(slots.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const File& x = *slots[a].file;
        const File& y = *slots[b].file;
        if (const int c = x.folder.compare(y.folder); c != 0) return c < 0;
        return x.inode < y.inode;
    });
    return order;
}

// Files of up to 8 KiB are read whole in one read and hashed; only those whose hash another
// file shares are read again and compared byte by byte, so a run of thousands of distinct files
// holds none of their bytes. Classes are numbered in the order their first file comes in the run.
bool DuplicateFunnel::smallRun(std::vector<Slot>& slots, const std::vector<size_t>& order, std::vector<qint64>& classes) {
    const auto size = static_cast<size_t>(slots.front().file->size);
    std::vector<char> bytes(size);
    auto readWhole = [&](Slot& s) {
        const bool ok = readAt(s, 0, bytes.data(), static_cast<qint64>(size));
        close(s);
        return ok;
    };
    QHash<quint64, std::vector<size_t>> byHash;
    size_t hinted = 0;
    auto whole = [&](const File&) { return std::vector<std::pair<qint64, qint64>>{{0, static_cast<qint64>(size)}}; };
    for (size_t i = 0; i < order.size(); ++i) {
        readAhead(slots, order, i, hinted, whole);
        const size_t k = order[i];
        if (readWhole(slots[k])) byHash[XXH3_64bits(bytes.data(), size)].push_back(k);
        if (!m_keepGoing()) return false;
    }
    endOrderedPass(slots);
    std::vector<qint64> part(slots.size(), -1);  // -1: set aside
    qint64 parts = 0;
    for (auto it = byHash.cbegin(); it != byHash.cend(); ++it) {
        const std::vector<size_t>& members = it.value();
        if (members.size() == 1) {
            part[members[0]] = parts++;  // its bytes differ from every other file's
            continue;
        }
        std::vector<std::pair<qint64, std::vector<char>>> firsts;  // each part and its first file's bytes
        for (size_t k : members) {
            if (readWhole(slots[k])) {
                auto same = std::find_if(firsts.begin(), firsts.end(),
                                         [&](const auto& f) { return std::memcmp(f.second.data(), bytes.data(), size) == 0; });
                if (same == firsts.end()) same = firsts.insert(firsts.end(), {parts++, bytes});
                part[k] = same->first;
            }
            if (!m_keepGoing()) return false;
        }
    }
    QHash<qint64, qint64> numbers;
    for (size_t k = 0; k < slots.size(); ++k) {
        if (part[k] < 0) {
            classes[slots[k].index] = kSetAside;
            continue;
        }
        auto n = numbers.constFind(part[k]);
        if (n == numbers.constEnd()) n = numbers.insert(part[k], ++m_nextClass);
        classes[slots[k].index] = *n;
    }
    return true;
}

bool DuplicateFunnel::largeRun(std::vector<Slot>& slots, const std::vector<size_t>& order, std::vector<qint64>& classes) {
    const qint64 size = slots.front().file->size;
    QHash<quint64, std::vector<size_t>> byEdges;
    std::vector<quint64> firstMet;  // the hashes in the order first met, so classes number stably
    char edges[2 * kEdge];
    // The edges are read in the reading order, and grouped in the run's.
    std::vector<std::optional<quint64>> hashes(slots.size());
    // A file of up to 64 KiB is asked for whole: one request to the disk instead of two.
    size_t hinted = 0;
    auto edgeRanges = [&](const File&) {
        if (size <= 16 * kEdge) return std::vector<std::pair<qint64, qint64>>{{0, size}};
        return std::vector<std::pair<qint64, qint64>>{{0, kEdge}, {size - kEdge, kEdge}};
    };
    for (size_t i = 0; i < order.size(); ++i) {
        readAhead(slots, order, i, hinted, edgeRanges);
        const size_t k = order[i];
        Slot& s = slots[k];
        if (readSpan(s, 0, edges, kEdge) && readAt(s, size - kEdge, edges + kEdge, kEdge)) hashes[k] = XXH3_64bits(edges, sizeof edges);
        else classes[s.index] = kSetAside;
        // Only files still compared keep their descriptors.
        if (!m_keepGoing()) return false;
    }
    endOrderedPass(slots);
    for (size_t k = 0; k < slots.size(); ++k) {
        if (!hashes[k]) continue;
        auto& members = byEdges[*hashes[k]];
        if (members.empty()) firstMet.push_back(*hashes[k]);
        members.push_back(k);
    }
    for (quint64 h : firstMet) {
        const std::vector<size_t>& members = byEdges[h];
        if (members.size() == 1) {
            // Its edges differ from every other file's: a class of its own, read no further.
            classes[slots[members[0]].index] = ++m_nextClass;
            close(slots[members[0]]);
        }
    }
    for (quint64 h : firstMet) {
        const std::vector<size_t>& members = byEdges[h];
        if (members.size() > 1 && !lockStep(slots, members, classes)) return false;
    }
    return true;
}

// Reads the members block by block side by side and splits them where the bytes differ; a group
// left with one member is read no further.
bool DuplicateFunnel::lockStep(std::vector<Slot>& slots, const std::vector<size_t>& members,
                               std::vector<qint64>& classes) {
    using namespace DuplicateFunnelDetail;
    const qint64 size = slots[members.front()].file->size;
    // A block never exceeds the file: most files are far smaller than a block. The storage is
    // kept from run to run and never cleared, as every byte compared was read just before.
    const qint64 block = std::min(blockFor(members.size(), m_budget), size);
    const size_t need = static_cast<size_t>(block) * members.size();
    if (m_blockStorageSize < need) {
        m_blockStorage.reset(new char[need]);
        m_blockStorageSize = need;
    }
    char* const buffers = m_blockStorage.get();
    std::vector<std::vector<size_t>> groups{members};
    for (qint64 offset = 0; offset < size && !groups.empty(); offset += block) {
        const qint64 length = std::min(block, size - offset);
        std::vector<std::vector<size_t>> next;
        for (const std::vector<size_t>& group : groups) {
            // The members' bytes of this block and the next are asked for together, so the disk
            // reads them side by side while they are compared.
            for (size_t m : group) {
                if (!m_cold) break;
                Slot& s = slots[m];
                if (s.fd < 0 && (m_open >= m_maxOpen || !open(s))) continue;
                ::posix_fadvise(s.fd, s.file->offset + offset, std::min(2 * block, size - offset), POSIX_FADV_WILLNEED);
            }
            std::vector<size_t> read;
            for (size_t m : group) {
                char* into = buffers + static_cast<size_t>(block) * read.size();
                if (readAt(slots[m], offset, into, length)) {
                    read.push_back(m);
                } else {
                    classes[slots[m].index] = kSetAside;
                }
            }
            // Split by content against each part's first member; most groups stay one part.
            std::vector<std::vector<size_t>> parts;
            std::vector<size_t> firsts;  // place in `read` of each part's first member
            for (size_t k = 0; k < read.size(); ++k) {
                const char* bytes = buffers + static_cast<size_t>(block) * k;
                bool placed = false;
                for (size_t p = 0; p < parts.size() && !placed; ++p) {
                    const char* first = buffers + static_cast<size_t>(block) * firsts[p];
                    if (std::memcmp(first, bytes, static_cast<size_t>(length)) == 0) {
                        parts[p].push_back(read[k]);
                        placed = true;
                    }
                }
                if (!placed) {
                    parts.push_back({read[k]});
                    firsts.push_back(k);
                }
            }
            for (std::vector<size_t>& part : parts) {
                if (part.size() == 1) {
                    classes[slots[part[0]].index] = ++m_nextClass;
                    close(slots[part[0]]);
                } else {
                    next.push_back(std::move(part));
                }
            }
            if (!m_keepGoing()) return false;
        }
        groups = std::move(next);
    }
    for (const std::vector<size_t>& group : groups) {
        const qint64 c = ++m_nextClass;
        for (size_t m : group) {
            classes[slots[m].index] = c;
            close(slots[m]);
        }
    }
    return true;
}
