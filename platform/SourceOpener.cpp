#include "platform/SourceOpener.h"
#include "platform/FileTransfer.h"
#include "platform/PathText.h"
#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace SourceOpenerDetail {
// Whether the descriptors of a run with a worker fit in half the allowance past the first 256, as
// the folder walk's workers keep theirs: the rest of the program must never run short of
// descriptors for them.
bool soAffordable() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    return limit.rlim_cur == RLIM_INFINITY || (limit.rlim_cur > 256 && (limit.rlim_cur - 256) / 2 >= SourceOpener::kBudget);
}

std::function<void()>& soWorkerHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace SourceOpenerDetail
using namespace SourceOpenerDetail;

struct SourceOpener::State {
    struct Opened {
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };
    explicit State(std::vector<Source> s) : sources(std::move(s)), ring(kAhead), hook(soWorkerHook()) {}
    // Under the lock: whether the worker sleeps and there is enough for it to do now; it is then
    // counted as woken (the caller notifies after unlocking).
    bool wakeNow() {
        // Woken for half a ring of work at a time: a wake costs the run more than an open.
        constexpr size_t kBatch = kAhead / 2;
        const bool room = next < sources.size() && taken + kAhead - next >= kBatch;
        if (!sleeping || (!room && toClose.size() < kMostClosing / 2)) return false;
        sleeping = false;
        return true;
    }
    // Under the lock: whether `fd` may wait for the worker to close it; it then does.
    bool closeLater(int fd) {
        if (toClose.size() + closing.load(std::memory_order_relaxed) >= kMostClosing) return false;
        toClose.push_back(fd);
        return true;
    }

    const std::vector<Source> sources;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable ended;  // the run's end waits here for the worker
    std::vector<Opened> ring;       // by index modulo kAhead: the sources the run has not come to
    size_t taken = 0;               // the run has come to the sources below this
    size_t next = 0;                // the worker has done the sources below this
    std::vector<int> toClose;
    std::atomic<size_t> closing{0};  // taken from toClose by the worker and not closed yet
    bool sleeping = false;
    bool quit = false;
    bool done = false;  // the worker closed all it held and ended
    const std::function<void()> hook;
};

SourceOpener::SourceOpener(std::vector<Source> sources) {
    if (sources.empty() || !soAffordable()) return;
    auto state = std::make_shared<State>(std::move(sources));
    try {
        std::thread(work, state).detach();
        m_state = std::move(state);
    } catch (const std::system_error&) {
        // No thread to be had: the run opens every source itself.
    }
}

SourceOpener::~SourceOpener() {
    if (!m_state) return;
    State& s = *m_state;
    std::unique_lock<std::mutex> hold(s.lock);
    s.quit = true;
    s.wake.notify_one();
    s.ended.wait_for(hold, std::chrono::milliseconds(kEndWaitMs), [&s] { return s.done; });
}

UniqueFd SourceOpener::take(size_t index, const struct stat& seen) {
    UniqueFd fd;
    if (!m_state) return fd;
    State& s = *m_state;
    bool wake = false;
    int closeNow[kAhead];  // those the worker is too far behind to close
    size_t closeCount = 0;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // The sources opened that the run went past, and this one unless it is another file now.
        const size_t opened = std::min(s.next, index + 1);
        for (size_t i = s.taken; i < opened; ++i) {
            State::Opened& o = s.ring[i % kAhead];
            if (o.fd < 0) continue;
            if (i == index && o.device == seen.st_dev && o.inode == seen.st_ino && S_ISREG(seen.st_mode)) fd.reset(o.fd);
            else if (!s.closeLater(o.fd)) closeNow[closeCount++] = o.fd;
            o.fd = -1;
        }
        s.taken = std::max(s.taken, index + 1);
        wake = s.wakeNow();
    }
    if (wake) s.wake.notify_one();
    for (size_t i = 0; i < closeCount; ++i) ::close(closeNow[i]);
    return fd;
}

void SourceOpener::closeLater(UniqueFd fd) {
    if (!fd || !m_state) return;
    State& s = *m_state;
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.closeLater(fd.get())) fd.release();
        wake = s.wakeNow();
    }
    if (wake) s.wake.notify_one();
    // Not handed over, it closes here.
}

bool SourceOpener::reached(size_t index) {
    if (!m_state) return false;
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->next > index || m_state->taken > index;
}

SourceOpener::WorkerHook::WorkerHook(std::function<void()> hook) : m_previous(std::exchange(soWorkerHook(), std::move(hook))) {}

SourceOpener::WorkerHook::~WorkerHook() { soWorkerHook() = std::move(m_previous); }

void SourceOpener::work(std::shared_ptr<State> state) {
    State& s = *state;
    const QString* folderText = nullptr;
    UniqueFd folder;
    std::vector<int> closing;
    std::unique_lock<std::mutex> hold(s.lock);
    while (!s.quit) {
        s.next = std::max(s.next, s.taken);
        const size_t index = s.next;
        const bool toOpen = index < s.sources.size() && index < s.taken + kAhead;
        if (!toOpen && s.toClose.empty()) {
            s.sleeping = true;
            s.wake.wait(hold);
            s.sleeping = false;
            continue;
        }
        closing.swap(s.toClose);
        s.closing.store(closing.size(), std::memory_order_relaxed);
        hold.unlock();
        if (s.hook) s.hook();
        for (int fd : closing) {
            ::close(fd);
            s.closing.fetch_sub(1, std::memory_order_relaxed);
        }
        closing.clear();
        State::Opened o;
        if (toOpen) {
            const Source& source = s.sources[index];
            // Held as a path: search permission is all the lookups need.
            if (!folderText || *folderText != source.folder) {
                folderText = &source.folder;
                folder.reset(::open(PathText::encode(source.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            const QByteArray name = PathText::encode(source.name);
            struct stat now {};
            UniqueFd fd;
            // Whatever regular file the name holds: the run takes it only when it is the one it looks at.
            if (folder && FileTransfer::openSource(folder.get(), name.constData(), fd, now) == 0)
                o = State::Opened{fd.release(), now.st_dev, now.st_ino};
        }
        hold.lock();
        if (!toOpen) continue;
        if (index >= s.taken) s.ring[index % kAhead] = o;
        else if (o.fd >= 0) ::close(o.fd);  // the run went past it meanwhile
        s.next = index + 1;
    }
    // The run is over: everything held is closed before the run's end stops waiting.
    for (State::Opened& o : s.ring)
        if (o.fd >= 0) ::close(std::exchange(o.fd, -1));
    for (int fd : s.toClose) ::close(fd);
    s.toClose.clear();
    folder.reset();
    s.done = true;
    s.ended.notify_one();
}
