#pragma once
#include <QHash>
#include <QtGlobal>

// A column that few entries fill (pending-delete reasons, archive member names, digests):
// only the filled entries take memory; the others read as the empty value.
template <typename T>
class SparseColumn {
public:
    const T& get(qint32 i) const {
        auto it = m_values.constFind(i);
        return it == m_values.constEnd() ? empty() : *it;
    }
    void set(qint32 i, const T& value) {
        if (value == T{}) m_values.remove(i);
        else m_values.insert(i, value);
    }
    // Drops the values of entries beyond a new upper bound.
    void truncate(qint32 upper) {
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (it.key() > upper) it = m_values.erase(it);
            else ++it;
        }
    }
    void clear() { m_values.clear(); }
    qsizetype filled() const { return m_values.size(); }

private:
    static const T& empty() {
        static const T value{};
        return value;
    }
    QHash<qint32, T> m_values;
};
