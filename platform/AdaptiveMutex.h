#pragma once
#include <mutex>
#include <pthread.h>

// A std::mutex made, before its first use, one that spins a moment before it sleeps (glibc's
// adaptive kind). For a lock that several busy threads hold only briefly, sleeping and being
// woken costs far more than the wait itself. std::condition_variable works with it as before.
namespace AdaptiveMutex {
inline void make(std::mutex& m) {
    pthread_mutexattr_t kind;
    if (pthread_mutexattr_init(&kind) != 0) return;
    if (pthread_mutexattr_settype(&kind, PTHREAD_MUTEX_ADAPTIVE_NP) == 0) pthread_mutex_init(m.native_handle(), &kind);
    pthread_mutexattr_destroy(&kind);
}
}
