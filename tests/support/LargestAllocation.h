#pragma once
// The largest single allocation the process makes while one of these lives, seen through
// AddressSanitizer's allocation hooks (the tests' builds run under it): a bounded check of what
// a reader takes, with no timing. Without the sanitizer nothing can be seen (`measurable` false).
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

class LargestAllocation {
public:
    static constexpr bool measurable() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }
    LargestAllocation() {
#if defined(__SANITIZE_ADDRESS__)
        // The hooks stay for the process; they count only while a measure is on.
        static const int installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree);
        (void)installed;
#endif
        largest().store(0);
        on().store(true);
    }
    ~LargestAllocation() { on().store(false); }
    LargestAllocation(const LargestAllocation&) = delete;  // one measure at a time
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    size_t bytes() const { return largest().load(); }

private:
    static std::atomic<bool>& on() {
        static std::atomic<bool> v{false};
        return v;
    }
    static std::atomic<size_t>& largest() {
        static std::atomic<size_t> v{0};
        return v;
    }
    static void onMalloc(const volatile void*, size_t size) {
        if (!on().load(std::memory_order_relaxed)) return;
        size_t was = largest().load(std::memory_order_relaxed);
        while (size > was && !largest().compare_exchange_weak(was, size, std::memory_order_relaxed)) {}
    }
    static void onFree(const volatile void*) {}
};
