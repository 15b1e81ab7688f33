#pragma once
#include "core/AppError.h"
#include "search/PodVector.h"
#include <QtGlobal>
#include <atomic>
#include <span>
#include <type_traits>
#include <vector>

// A 0-based array with the bounds of the forms run time (not dimensioned, or 0 to an upper
// bound) whose storage grows only as far as records are written: records past the stored ones
// read as a default record. A search dimensions its arrays to 300,000 at the start; keeping the
// logical bound apart from the storage means that costs nothing until entries arrive.
template <typename T>
class LazyArray {
public:
    bool dimensioned() const { return m_dimensioned; }
    // The upper bound; raises the subscript error when not dimensioned.
    qint32 ubound() const {
        if (!m_dimensioned) throw subscriptError();
        return m_ubound;
    }
    // Upper bound + 1, or 0 when not dimensioned.
    qint32 count() const { return m_dimensioned ? m_ubound + 1 : 0; }
    // Records actually held (the rest read as default).
    qint32 stored() const { return static_cast<qint32>(m_data.size()); }

    const T& at(qint32 i) const {
        check(i);
        return static_cast<size_t>(i) < m_data.size() ? m_data[static_cast<size_t>(i)] : defaultRecord();
    }
    // The record for writing; storage grows geometrically up to it.
    T& mut(qint32 i) {
        check(i);
        changed();
        if (static_cast<size_t>(i) >= m_data.size()) {
            if (m_data.capacity() <= static_cast<size_t>(i)) m_data.reserve(std::max<size_t>(static_cast<size_t>(i) + 1, m_data.capacity() * 2));
            m_data.resize(static_cast<size_t>(i) + 1);
        }
        return m_data[static_cast<size_t>(i)];
    }

    // ReDim Preserve: keeps the records below the new bound. A trim also gives back the
    // storage's growth reserve; growing keeps it, so repeated growth stays geometric.
    void redimPreserve(qint32 upper) {
        if (upper < 0) throw subscriptError();
        const bool trim = m_dimensioned && upper < m_ubound;
        changed();
        if (static_cast<size_t>(upper) + 1 < m_data.size()) m_data.resize(static_cast<size_t>(upper) + 1);
        if (trim) m_data.shrink_to_fit();
        m_ubound = upper;
        m_dimensioned = true;
    }
    // ReDim: every record back to default.
    void redim(qint32 upper) {
        if (upper < 0) throw subscriptError();
        changed();
        m_data = Storage();
        m_ubound = upper;
        m_dimensioned = true;
    }
    void erase() {
        changed();
        m_data = Storage();
        m_ubound = -1;
        m_dimensioned = false;
    }

    // Sets storage aside for `count` records without writing them. For plain records this is
    // address space only: memory pages are taken as records are written.
    void reserve(qint32 count) {
        if (count > 0) m_data.reserve(static_cast<size_t>(count));
    }

    // The memory the records take; a plain array's untouched reserve takes none.
    size_t bytesUsed() const {
        if constexpr (std::is_trivially_copyable_v<T>) return m_data.size() * sizeof(T);
        else return m_data.capacity() * sizeof(T);
    }
    std::span<const T> storage() const { return std::span<const T>(m_data.data(), m_data.size()); }

    static AppError subscriptError() { return AppError::of(9); }

    // The mark of the last change: every change (a write access, a ReDim, an erase) takes a mark
    // no change of an array of its kind took before, and a copy carries the mark of its content. Two equal
    // marks mean the same content.
    quint64 changeMark() const { return m_mark; }

private:
    void changed() {
        static std::atomic<quint64> clock{0};
        m_mark = clock.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void check(qint32 i) const {
        if (!m_dimensioned || i < 0 || i > m_ubound) throw subscriptError();
    }
    static const T& defaultRecord() {
        static const T empty{};
        return empty;
    }

    // Plain records grow by remapping (PodVector); records that own memory in a vector.
    using Storage = std::conditional_t<std::is_trivially_copyable_v<T>, PodVector<T>, std::vector<T>>;
    Storage m_data;
    qint32 m_ubound = -1;
    bool m_dimensioned = false;
    quint64 m_mark = 0;
};
