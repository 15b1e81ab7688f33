#include "platform/SourceOpener.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include <QByteArray>
#include <algorithm>
#include <system_error>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace SourceOpenerDetail {
// Whether the descriptors the worker may hold (those opened ahead and those waiting to be closed)
// fit in half the allowance past the first 256, as the folder walk's workers keep theirs: the run
// and the rest of the program must never run short of descriptors for them.
bool soAffordable() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    return limit.rlim_cur == RLIM_INFINITY || (limit.rlim_cur > 256 && (limit.rlim_cur - 256) / 2 >= 2 * SourceOpener::kAhead + 2);
}
}  // namespace SourceOpenerDetail
using namespace SourceOpenerDetail;

SourceOpener::SourceOpener(std::vector<Source> sources) : m_sources(std::move(sources)), m_ring(kAhead) {
    if (m_sources.empty() || !soAffordable()) return;
    try {
        m_worker = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the run opens every source itself.
    }
}

SourceOpener::~SourceOpener() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_quit = true;
    }
    m_wake.notify_one();
    if (m_worker.joinable()) m_worker.join();
    for (const Opened& o : m_ring)
        if (o.fd >= 0) ::close(o.fd);
    for (int fd : m_toClose) ::close(fd);
}

bool SourceOpener::worthWaking() const {
    // Woken for half a ring of work at a time: a wake costs the run more than an open.
    constexpr size_t kBatch = kAhead / 2;
    const bool room = m_next < m_sources.size() && m_taken + kAhead - m_next >= kBatch;
    return m_sleeping && (room || m_toClose.size() >= kBatch);
}

UniqueFd SourceOpener::take(size_t index, const struct stat& seen) {
    UniqueFd fd;
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The sources opened that the run went past, and this one unless it is another file now.
        const size_t opened = std::min(m_next, index + 1);
        for (size_t i = m_taken; i < opened; ++i) {
            Opened& o = m_ring[i % kAhead];
            if (o.fd < 0) continue;
            if (i == index && o.device == seen.st_dev && o.inode == seen.st_ino && S_ISREG(seen.st_mode)) fd.reset(o.fd);
            else m_toClose.push_back(o.fd);
            o.fd = -1;
        }
        m_taken = std::max(m_taken, index + 1);
        wake = worthWaking();
        if (wake) m_sleeping = false;
    }
    if (wake) m_wake.notify_one();
    return fd;
}

void SourceOpener::closeLater(UniqueFd fd) {
    if (!fd || !m_worker.joinable()) return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_toClose.push_back(fd.release());
        wake = worthWaking();
        if (wake) m_sleeping = false;
    }
    if (wake) m_wake.notify_one();
}

bool SourceOpener::reached(size_t index) {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_next > index || m_taken > index;
}

void SourceOpener::work() {
    const QString* folderText = nullptr;
    UniqueFd folder;
    std::vector<int> closing;
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_quit) {
        m_next = std::max(m_next, m_taken);
        const size_t index = m_next;
        const bool toOpen = index < m_sources.size() && index < m_taken + kAhead;
        if (!toOpen && m_toClose.empty()) {
            m_sleeping = true;
            m_wake.wait(hold);
            m_sleeping = false;
            continue;
        }
        closing.swap(m_toClose);
        hold.unlock();
        for (int fd : closing) ::close(fd);
        closing.clear();
        Opened o;
        if (toOpen) {
            const Source& s = m_sources[index];
            // Held as a path: search permission is all the lookups need.
            if (!folderText || *folderText != s.folder) {
                folderText = &s.folder;
                folder.reset(::open(PathText::encode(s.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            const QByteArray name = PathText::encode(s.name);
            struct stat seen {};
            struct stat now {};
            UniqueFd fd;
            if (folder && ::fstatat(folder.get(), name.constData(), &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
                FileTransfer::openSource(folder.get(), name.constData(), seen, fd, now) == 0)
                o = Opened{fd.release(), now.st_dev, now.st_ino};
        }
        hold.lock();
        if (!toOpen) continue;
        if (index >= m_taken) m_ring[index % kAhead] = o;
        else if (o.fd >= 0) m_toClose.push_back(o.fd);  // the run went past it meanwhile
        m_next = index + 1;
    }
}
