#pragma once
#include "platform/UniqueFd.h"
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

// Opens the files a copy run is about to read on a worker thread, ahead of the run, and closes
// those the run is done with: looking a small file up, opening and closing it took about a fifth
// of its copy on the run's thread. The worker opens only what FileTransfer::openSource opens (the
// regular file it looked at, never through a link, nothing put in its place), never more than kAhead
// sources ahead of the run. The run still looks each source up itself when it comes to it and
// takes the descriptor only when it is that very file (same device and inode): a source replaced
// since (by the run itself too) is opened by the run, as it would be without the worker, so the
// run's decisions and what it reads never depend on the worker. The run never waits for it but at
// its end (kEndWaitMs at most), and never lets the files it hands over pile up: a worker that gets
// little processor time finds the run closing its own once kMostClosing wait. Where the process
// may hold few descriptors (or start no thread), no worker starts and the run opens every source.
//
// Owned by one copy run; the worker starts with it and ends with it (one still in an open, right
// after that open), closing what it holds.
class SourceOpener {
public:
    // One source of the run, in the run's order: its folder (with or without its "/") and name.
    struct Source {
        QString folder;
        QString name;
    };
    // Sources opened ahead of the run, at most.
    static constexpr size_t kAhead = 32;
    // Descriptors waiting to be closed by the worker (those it is closing now too), at most.
    static constexpr size_t kMostClosing = 28;
    // Descriptors a run and its worker hold at most: those opened ahead and those waiting to be
    // closed, the worker's folder and the one it opens a source by, the run's source and target
    // folders, the source it reads and the file it writes.
    static constexpr size_t kBudget = kAhead + kMostClosing + 6;
    // How long the run's end waits for a worker still in an open (a network file system that
    // stopped answering); after that the worker is left to finish, close what it holds and end
    // on its own.
    static constexpr int kEndWaitMs = 2000;

    explicit SourceOpener(std::vector<Source> sources);
    ~SourceOpener();
    SourceOpener(const SourceOpener&) = delete;  // one worker, one owner
    SourceOpener& operator=(const SourceOpener&) = delete;

    // The run has come to source `index` and looked it up as `seen`: its descriptor when the worker
    // opened it and it is that file, else none. Sources before `index` will not be asked for.
    UniqueFd take(size_t index, const struct stat& seen);
    // The run is done with a descriptor: the worker closes it, or, while kMostClosing wait
    // already, the run now.
    void closeLater(UniqueFd fd);
    // Whether the worker is done with source `index` (opened it or found it could not).
    bool reached(size_t index);

    // Tests: while one lives, the worker of an opener made meanwhile runs `hook` each time it
    // takes up work, before doing it; a test holds the worker there, as a busy machine would.
    class WorkerHook {
    public:
        explicit WorkerHook(std::function<void()> hook);
        ~WorkerHook();
        WorkerHook(const WorkerHook&) = delete;  // restores once
        WorkerHook& operator=(const WorkerHook&) = delete;

    private:
        std::function<void()> m_previous;
    };

private:
    // What the run and the worker share; the worker keeps it alive until it ends.
    struct State;
    static void work(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;  // null: no worker
};
