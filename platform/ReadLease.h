#pragma once
#include "platform/UniqueFd.h"
#include <cerrno>
#include <functional>
#include <optional>
#include <sys/types.h>

// A read lease (fcntl F_SETLEASE, F_RDLCK) over one file open for reading, held for as long as
// the object lives. The kernel refuses it while any process holds the file open for writing, a
// writable shared mapping included, and breaks it when one opens the file for writing or cuts
// it. Writes through a mapping change neither the modification nor the change time, so a caller
// that removes a file once it holds a copy (a move, an archive that deletes its sources, the
// pending list's delete) asks here too whether the file may have been written meanwhile. A
// broken lease is given up at once, so the other program's open does not wait on it; the
// breaks come on a real-time signal of this layer's own (the default, SIGIO, would end the
// process). Where no lease can be had (another owner's file without CAP_LEASE, a file system
// without leases) the state says so and the caller goes by the file's times alone.
class ReadLease {
public:
    enum class State {
        Held,         // no writer when it was taken
        Refused,      // a process held the file open for writing
        Unavailable,  // no lease on this file: nothing is known
    };

    // The refusal of an act on a file that a process held open for writing.
    static constexpr int kOpenForWriting = ETXTBSY;

    // Asks for the lease on `fd`, a descriptor opened read-only that the caller keeps open for
    // as long as this object lives.
    explicit ReadLease(int fd);
    ~ReadLease();
    ReadLease(const ReadLease&) = delete;  // gives the lease back once
    ReadLease& operator=(const ReadLease&) = delete;

    State state() const { return m_state; }
    // True when the lease was refused, or taken and broken since: a process had or has the file
    // open for writing. False while it holds, and where no lease could be had.
    bool writerSeen() const;

    // Tests: asked before each request with its descriptor; a non-zero errno value answers the
    // request in the kernel's place (EAGAIN a refusal, EINVAL no lease on this file system).
    using Hook = std::function<int(int fd)>;
    static void hook(Hook hook);

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// The entry `name` of the folder open as `folder` opened for reading (never through a link, never
// waiting on it) under a read lease, while it is the file of `device` and `inode`: a caller
// removes or erases it while this lives, once no writer was seen. Nothing is held where it
// cannot be opened so (no read permission, another file took the name): the caller's own checks
// then decide.
class LeasedEntry {
public:
    LeasedEntry(int folder, const char* name, dev_t device, ino_t inode);
    LeasedEntry(const LeasedEntry&) = delete;  // holds one descriptor
    LeasedEntry& operator=(const LeasedEntry&) = delete;
    bool writerSeen() const { return m_lease && m_lease->writerSeen(); }

private:
    UniqueFd m_fd;
    std::optional<ReadLease> m_lease;  // given back before the descriptor closes
};
