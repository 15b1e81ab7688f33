#pragma once
#include "platform/UniqueFd.h"
#include <QString>
#include <cstddef>
#include <memory>
#include <sys/stat.h>
#include <vector>

// Opens the files a copy run is about to read on a worker thread, ahead of the run, and closes
// those the run is done with: looking a small file up, opening and closing it took about a fifth
// of its copy on the run's thread. The worker opens only what FileTransfer::openSource opens (a
// regular file, looked at first, never through a link, never blocking), never more than kAhead
// sources ahead of the run. The run still looks each source up itself when it comes to it and
// takes the descriptor only when it is that very file (same device and inode): a source replaced
// since (by the run itself too) is opened by the run, as it would be without the worker, so the
// run's decisions and what it reads never depend on the worker. The run never waits for it but at
// its end (kEndWaitMs at most). Where the process may hold few descriptors (or start no thread),
// no worker starts and the run opens every source.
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
    static constexpr size_t kAhead = 32;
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
    // The run is done with a descriptor it took: the worker closes it.
    void closeLater(UniqueFd fd);
    // Whether the worker is done with source `index` (opened it or found it could not).
    bool reached(size_t index);

private:
    // What the run and the worker share; the worker keeps it alive until it ends.
    struct State;
    static void work(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;  // null: no worker
};
