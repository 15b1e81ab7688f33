#pragma once
#include "platform/UniqueFd.h"
#include <QString>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <vector>

// Opens the files a copy run is about to read on a worker thread, ahead of the run, and closes
// those the run is done with: looking a small file up, opening and closing it took about a fifth
// of its copy on the run's thread. The worker opens only what FileTransfer::openSource opens (a
// regular file, looked at first, never through a link, never blocking), never more than kAhead
// sources ahead of the run. The run still looks each source up itself when it comes to it and
// takes the descriptor only when it is that very file (same device and inode): a source replaced
// since (by the run itself too) is opened by the run, as it would be without the worker, so the
// run's decisions and what it reads never depend on the worker. The run never waits for it.
// Where the process may hold few descriptors (or start no thread), no worker starts and the run
// opens every source.
//
// Owned by one copy run; the worker starts with it and ends with it, closing what it holds.
class SourceOpener {
public:
    // One source of the run, in the run's order: its folder (with or without its "/") and name.
    struct Source {
        QString folder;
        QString name;
    };
    static constexpr size_t kAhead = 32;

    explicit SourceOpener(std::vector<Source> sources);
    ~SourceOpener();
    SourceOpener(const SourceOpener&) = delete;  // one worker, one owner
    SourceOpener& operator=(const SourceOpener&) = delete;

    // The run has come to source `index` and looked it up as `seen`: its descriptor when the worker
    // opened it and it is that file, else none. Sources before `index` will not be asked for.
    UniqueFd take(size_t index, const struct stat& seen);
    // The run is done with a descriptor it took: the worker closes it.
    void closeLater(UniqueFd fd);
    // Whether the worker is done with source `index` (opened it or found it could not).
    bool reached(size_t index);

private:
    struct Opened {
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };
    void work();
    // Under the lock: the worker sleeps, and there is enough for it to do now.
    bool worthWaking() const;

    const std::vector<Source> m_sources;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Opened> m_ring;  // by index modulo kAhead: the sources the run has not come to
    size_t m_taken = 0;          // the run has come to the sources below this
    size_t m_next = 0;           // the worker has done the sources below this
    std::vector<int> m_toClose;
    bool m_sleeping = false;
    bool m_quit = false;
    std::thread m_worker;
};
