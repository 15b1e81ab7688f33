#pragma once
#include <cstddef>
#include <cstdlib>
#include "search/HugePages.h"
#include <new>
#include <sys/mman.h>

// An allocator for the large work arrays of a sort: from a megabyte on a block is a mapping
// of its own, with huge pages past its first megabytes (HugePages). Smaller blocks come from
// the heap.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    static constexpr size_t kMapFrom = size_t(1) << 20;
    static size_t mappedBytes(size_t n) { return HugePages::roundUp(n * sizeof(T)); }

    T* allocate(size_t n) {
        if (n * sizeof(T) >= kMapFrom) {
            const size_t bytes = mappedBytes(n);
            void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            HugePages::advise(p, bytes);
            return static_cast<T*>(p);
        }
        if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n * sizeof(T) >= kMapFrom) ::munmap(p, mappedBytes(n));
        else std::free(p);
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};
