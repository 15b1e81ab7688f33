#pragma once
#include "core/AppError.h"
#include <QtGlobal>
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
        if (static_cast<size_t>(i) >= m_data.size()) {
            if (m_data.capacity() <= static_cast<size_t>(i)) m_data.reserve(std::max<size_t>(static_cast<size_t>(i) + 1, m_data.capacity() * 2));
            m_data.resize(static_cast<size_t>(i) + 1);
        }
        return m_data[static_cast<size_t>(i)];
    }
    bool inBounds(qint32 i) const { return m_dimensioned && i >= 0 && i <= m_ubound; }

    // ReDim Preserve: keeps the records below the new bound. A trim also gives back the
    // storage's growth reserve; growing keeps it, so repeated growth stays geometric.
    void redimPreserve(qint32 upper) {
        if (upper < 0) throw subscriptError();
        const bool trim = m_dimensioned && upper < m_ubound;
        if (static_cast<size_t>(upper) + 1 < m_data.size()) m_data.resize(static_cast<size_t>(upper) + 1);
        if (trim) m_data.shrink_to_fit();
        m_ubound = upper;
        m_dimensioned = true;
    }
    // ReDim: every record back to default.
    void redim(qint32 upper) {
        if (upper < 0) throw subscriptError();
        std::vector<T>().swap(m_data);
        m_ubound = upper;
        m_dimensioned = true;
    }
    void erase() {
        std::vector<T>().swap(m_data);
        m_ubound = -1;
        m_dimensioned = false;
    }

    size_t bytesUsed() const { return m_data.capacity() * sizeof(T); }
    const std::vector<T>& storage() const { return m_data; }

    static AppError subscriptError() { return AppError(9, QStringLiteral("Subscript out of range")); }

private:
    void check(qint32 i) const {
        if (!m_dimensioned || i < 0 || i > m_ubound) throw subscriptError();
    }
    static const T& defaultRecord() {
        static const T empty{};
        return empty;
    }

    std::vector<T> m_data;
    qint32 m_ubound = -1;
    bool m_dimensioned = false;
};
