#pragma once
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "search/HugePages.h"
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <type_traits>

// A growable array of trivially copyable records. Small arrays live in the C library's heap;
// from a megabyte on the array is a mapping of its own (huge pages past its first megabytes,
// see HugePages) that grows and shrinks by remapping: the kernel moves its pages, the records
// are not copied.
template <typename T>
class PodVector {
    static_assert(std::is_trivially_copyable_v<T>, "records are moved as bytes");

public:
    PodVector() = default;
    ~PodVector() { release(); }
    PodVector(PodVector&& other) noexcept { take(other); }
    PodVector& operator=(PodVector&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    // One owner per block: a copy would free it twice.
    PodVector(const PodVector&) = delete;
    PodVector& operator=(const PodVector&) = delete;

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

    void reserve(size_t n) {
        if (n > m_capacity) reallocate(n);
    }
    // New records are copies of a default record.
    void resize(size_t n) {
        if (n > m_capacity) reallocate(std::max(n, m_capacity * 2));
        if (n > m_size) {
            const T fill{};
            for (size_t i = m_size; i < n; ++i) new (m_data + i) T(fill);
        }
        m_size = n;
    }
    void append(const T* first, size_t n) {
        if (m_size + n > m_capacity) reallocate(std::max(m_size + n, m_capacity * 2));
        std::copy(first, first + n, m_data + m_size);
        m_size += n;
    }
    void shrink_to_fit() {
        if (m_capacity > m_size) reallocate(m_size);
        // A mapping ends on a huge page's edge: the pages past the records, written before the
        // array shrank, are given back.
        if (m_mapped) {
            static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
            const size_t used = (m_size * sizeof(T) + page - 1) / page * page;
            if (m_mappedBytes > used) ::madvise(reinterpret_cast<char*>(m_data) + used, m_mappedBytes - used, MADV_DONTNEED);
        }
    }
    // Gives the storage back.
    void clear() { release(); }
    // The records become copies of `n` records from `first` (not within this array).
    void assign(const T* first, size_t n) {
        m_size = 0;
        if (n > m_capacity) reallocate(n);
        if (n > 0) std::memcpy(static_cast<void*>(m_data), first, n * sizeof(T));
        m_size = n;
    }

    // The field of type T at byte `offset` of each record of `rows`, in their order, kept in the
    // rows' own block (each written below the rows still to be read), which then shrinks to them:
    // a sort's work rows become its index without a second block (a mapped block gives its tail
    // back in place).
    template <typename U>
    static PodVector fieldOf(PodVector<U>&& rows, size_t offset) {
        static_assert(sizeof(U) >= sizeof(T), "the field lies within its record");
        const size_t n = rows.m_size;
        char* bytes = reinterpret_cast<char*>(rows.m_data);
        for (size_t k = 0; k < n; ++k) std::memmove(bytes + k * sizeof(T), bytes + k * sizeof(U) + offset, sizeof(T));
        PodVector v;
        v.m_data = reinterpret_cast<T*>(rows.m_data);
        v.m_mapped = rows.m_mapped;
        v.m_mappedBytes = rows.m_mappedBytes;
        v.m_capacity = rows.m_capacity * sizeof(U) / sizeof(T);
        v.m_size = n;
        rows.m_data = nullptr;
        rows.m_size = rows.m_capacity = rows.m_mappedBytes = 0;
        rows.m_mapped = false;
        v.shrink_to_fit();
        return v;
    }

private:
    template <typename>
    friend class PodVector;

    static constexpr size_t kMapFrom = size_t(1) << 20;

    void reallocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (n == 0) {
            release();
            return;
        }
        if (m_mapped || bytes >= kMapFrom) {
            const size_t mapBytes = HugePages::roundUp(bytes);
            void* p;
            if (m_mapped) {
                HugePages::join(m_data, m_mappedBytes);
                p = ::mremap(m_data, m_mappedBytes, mapBytes, MREMAP_MAYMOVE);
                if (p == MAP_FAILED) {
                    // The mapping could not be moved whole: the records are copied instead.
                    p = ::mmap(nullptr, mapBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                    if (p == MAP_FAILED) throw std::bad_alloc();
                    std::memcpy(p, m_data, std::min(m_size, mapBytes / sizeof(T)) * sizeof(T));
                    ::munmap(m_data, m_mappedBytes);
                }
            } else {
                p = ::mmap(nullptr, mapBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (p != MAP_FAILED && m_size > 0) std::memcpy(p, m_data, m_size * sizeof(T));
            }
            if (p == MAP_FAILED) throw std::bad_alloc();
            if (!m_mapped) std::free(m_data);
            HugePages::advise(p, mapBytes);
            m_data = static_cast<T*>(p);
            m_mapped = true;
            m_mappedBytes = mapBytes;
            m_capacity = mapBytes / sizeof(T);
            return;
        }
        void* p = std::realloc(m_data, bytes);
        if (!p) throw std::bad_alloc();
        m_data = static_cast<T*>(p);
        m_capacity = n;
    }

    void release() {
        if (m_mapped) ::munmap(m_data, m_mappedBytes);
        else std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = m_mappedBytes = 0;
        m_mapped = false;
    }

    void take(PodVector& other) {
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        m_mapped = other.m_mapped;
        m_mappedBytes = other.m_mappedBytes;
        other.m_data = nullptr;
        other.m_size = other.m_capacity = other.m_mappedBytes = 0;
        other.m_mapped = false;
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_mapped = false;
    size_t m_mappedBytes = 0;
};
