#pragma once
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

// Huge pages for the large arrays of a result set: a mapping of a few hundred megabytes fills
// with a few hundred faults instead of tens of thousands (a fault costs tens of microseconds on
// virtual machines). A huge page is taken whole at its first touch, so an array keeps up to 2 MiB
// it never writes; only arrays of a megabyte on are mappings, and there the faults of small pages
// cost more than that slack (a search of 100,000 files spent a fifth of its time on them).
namespace HugePages {

constexpr size_t kSize = size_t(2) << 20;
// Small pages only up to the first huge page boundary of a mapping.
constexpr size_t kSmallPart = 0;

inline size_t roundUp(size_t bytes) { return (bytes + kSize - 1) & ~(kSize - 1); }

// Asks for huge pages beyond the small part of the mapping at `p` (`bytes` long). The two parts
// become two areas of the kernel's, which mremap cannot take in one call: join them first.
inline void advise(void* p, size_t bytes) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t from = (start + kSmallPart + kSize - 1) & ~(uintptr_t(kSize) - 1);
    const uintptr_t to = start + bytes;
    if (to <= from) return;
    ::madvise(p, from - start, MADV_NOHUGEPAGE);
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Makes the mapping one area again (pages already huge stay so), before it is remapped.
inline void join(void* p, size_t bytes) { ::madvise(p, bytes, MADV_NOHUGEPAGE); }

}
