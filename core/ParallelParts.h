#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

// Work that splits into parts touching nothing in common, done on several cores: the calling
// thread and helpers each take the next part not taken until none is left; run() returns when
// every part is done, so the result is the one a plain loop gives.
namespace ParallelParts {

// The cores this process may run on (its affinity, as taskset sets it).
inline size_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<size_t>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// part(0) .. part(parts - 1), on at most `threads` threads (0: one a usable core).
inline void run(size_t parts, const std::function<void(size_t)>& part, size_t threads = 0) {
    if (threads == 0) threads = usableCores();
    threads = std::min(threads, parts);
    std::atomic<size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    // A part that throws ends the run: the parts not begun are left, and the first exception
    // reaches the caller once every helper is done.
    const auto serve = [&] {
        try {
            for (size_t i = next++; i < parts; i = next++) part(i);
        } catch (...) {
            next = parts;
            const std::lock_guard<std::mutex> hold(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(serve);
    serve();
    for (std::thread& h : helpers) h.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace ParallelParts
