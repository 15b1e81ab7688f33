#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include "search/HugePageAllocator.h"
#include <vector>

// The multi-key index sort behind every result-set sort: records are never moved; each key is a
// column of 64-bit ordinals (one per record), compared in slot order, and records equal in every
// key keep the order of their record numbers. Texts become ordinals by their rank when
// compared without case.
class RecordSort {
public:
    using Column = std::vector<quint64, HugePageAllocator<quint64>>;

    explicit RecordSort(qint32 count) : m_count(count) {}
    // Adds the next key; descending reverses its order.
    void addKey(Column ordinals, bool descending);
    qint32 keyCount() const { return static_cast<qint32>(m_keys.size()); }
    // The record numbers in key order. The result code is 0; a test may force another.
    std::vector<qint32> order(int* result = nullptr) const;

    static quint64 ordinal(qint64 value) { return static_cast<quint64>(value) ^ 0x8000000000000000ull; }
    static quint64 ordinal(double value);

    // Case-folded texts collected per record, turned into ranks: texts equal without regard to
    // case share a rank; a lower rank sorts first.
    class FoldedTexts {
    public:
        explicit FoldedTexts(qint32 count = 0);
        void add(QByteArrayView utf8);
        void add(const QString& text);
        Column ranks() const;

    private:
        std::vector<char, HugePageAllocator<char>> m_bytes;
        std::vector<quint32, HugePageAllocator<quint32>> m_offsets;
    };

    // Ranks folder paths for display order: component by component without case (a folder's
    // sub-folders follow it directly), then by the exact bytes.
    static Column folderPathRanks(const std::vector<QByteArray>& paths);

    // A forced result for tests of the failure path (0: sort normally).
    static inline int forcedResult = 0;

private:
    qint32 m_count;
    std::vector<Column> m_keys;
};
