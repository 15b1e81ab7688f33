#include "platform/ReadLease.h"
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace ReadLeaseDetail {

ReadLease::Hook& leaseHook() {
    static ReadLease::Hook h;
    return h;
}

// The signal a lease break comes on: one no other part of the program uses.
int breakSignal() { return SIGRTMIN + 6; }

// Gives up the broken lease of the descriptor named in the signal at once; the holder learns of
// the break when it asks (F_GETLEASE then no longer answers F_RDLCK). Only async-signal-safe calls.
void onBreak(int, siginfo_t* info, void*) {
    const int saved = errno;
    if (info && info->si_fd >= 0) ::fcntl(info->si_fd, F_SETLEASE, F_UNLCK);
    errno = saved;
}

void installBreakHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onBreak;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(breakSignal(), &action, nullptr);
    });
}
}  // namespace ReadLeaseDetail
using namespace ReadLeaseDetail;

ReadLease::ReadLease(int fd) : m_fd(fd) {
    if (fd < 0) return;
    if (const ReadLease::Hook& h = leaseHook()) {
        if (const int err = h(fd)) {
            m_state = err == EAGAIN ? State::Refused : State::Unavailable;
            return;
        }
    }
    installBreakHandler();
    // The break's signal is set before the lease exists: without it a break would bring SIGIO.
    if (::fcntl(fd, F_SETSIG, breakSignal()) != 0) return;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        m_state = State::Held;
        return;
    }
    // EAGAIN: open for writing somewhere. Anything else (EACCES for another owner's file,
    // EINVAL where the file system has no leases) leaves only the times to go by.
    if (errno == EAGAIN || errno == EBUSY) m_state = State::Refused;
    ::fcntl(fd, F_SETSIG, 0);
}

ReadLease::~ReadLease() {
    if (m_state != State::Held) return;
    ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
    ::fcntl(m_fd, F_SETSIG, 0);
}

bool ReadLease::writerSeen() const {
    if (m_state == State::Refused) return true;
    // A lease being broken, or given up on its break, no longer reads as a read lease.
    return m_state == State::Held && ::fcntl(m_fd, F_GETLEASE) != F_RDLCK;
}

void ReadLease::hook(Hook h) { leaseHook() = std::move(h); }

LeasedEntry::LeasedEntry(int folder, const char* name, dev_t device, ino_t inode)
    : m_fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat st {};
    if (!m_fd || ::fstat(m_fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != device || st.st_ino != inode) {
        m_fd.reset();
        return;
    }
    m_lease.emplace(m_fd.get());
}
