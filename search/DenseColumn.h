#pragma once
#include "search/PodVector.h"
#include <QtGlobal>

// A number per entry that most searches leave at zero (duplicate sets, owners): stored
// densely, but only as far as the last entry given a value; entries past it read as zero,
// so a search that never sets one keeps nothing.
template <typename T>
class DenseColumn {
public:
    T get(qint32 i) const { return i >= 0 && static_cast<size_t>(i) < m_values.size() ? m_values[static_cast<size_t>(i)] : T{}; }
    void set(qint32 i, T value) {
        const size_t k = static_cast<size_t>(i);
        if (k >= m_values.size()) {
            if (value == T{}) return;
            m_values.resize(k + 1);
        }
        m_values[k] = value;
    }
    // Drops the values of entries beyond a new upper bound.
    void truncate(qint32 upper) {
        const size_t keep = upper < 0 ? 0 : static_cast<size_t>(upper) + 1;
        if (keep >= m_values.size()) return;
        m_values.resize(keep);
        m_values.shrink_to_fit();
    }
    void clear() { m_values.clear(); }
    size_t bytesUsed() const { return m_values.size() * sizeof(T); }

private:
    PodVector<T> m_values;
};
