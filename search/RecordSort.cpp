/*
 * Sorts record numbers by several keys without moving the records. Each key is first reduced to a
 * column of unsigned 64-bit numbers whose plain order is the order of the key: doubles through
 * their bits, texts and folder paths through ranks. Columns are added from the most to the least
 * significant, and the sort then compares numbers only. Each column needs one entry per record, in
 * record order.
 */
#include "search/RecordSort.h"
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

// Both branches give the same bytes for ASCII letters, so ASCII and non-ASCII texts can be
// compared with each other. The result is UTF-8, whose byte order is code point order.
template <typename Bytes>
void recordSortFoldInto(Bytes& out, const char* p, qsizetype n) {
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) { ascii = false; break; }
    if (ascii) {
        for (qsizetype i = 0; i < n; ++i) {
            char c = p[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
            out.push_back(c);
        }
        return;
    }
    const QByteArray folded = QString::fromUtf8(p, n).toCaseFolded().toUtf8();
    out.insert(out.end(), folded.constData(), folded.constData() + folded.size());
}

// The first 16 bytes of a view as two big-endian numbers: most comparisons end there, without
// reaching into the text arena.
struct RecordSortPrefixed {
    // Bytes 0 to 7 are in hi and 8 to 15 in lo. The index says which view a row came from once
    // sorting has moved it.
    quint64 hi;
    quint64 lo;
    quint32 index;
};

quint64 recordSortBigEndian(std::string_view v, size_t from) {
    quint64 x = 0;
    // The first byte ends up highest and missing bytes count as zero: "ab" gives
    // 0x6162000000000000. The cast to unsigned keeps bytes from 0x80 up above ASCII, in line with
    // string_view's own comparison.
    for (size_t k = 0; k < 8; ++k) x = (x << 8) | (from + k < v.size() ? static_cast<unsigned char>(v[from + k]) : 0u);
    return x;
}

// Ranks of the views: equal views share a rank.
template <typename Views>
RecordSort::Column recordSortRanks(const Views& views) {
    const size_t n = views.size();
    std::vector<RecordSortPrefixed, HugePageAllocator<RecordSortPrefixed>> rows(n);
    for (size_t i = 0; i < n; ++i)
        rows[i] = RecordSortPrefixed{recordSortBigEndian(views[i], 0), recordSortBigEndian(views[i], 8), static_cast<quint32>(i)};
    // Equal prefixes of zero-padded texts can still differ in length ("a" and "a\0"), so the
    // full texts decide every tie.
    std::sort(rows.begin(), rows.end(), [&](const RecordSortPrefixed& a, const RecordSortPrefixed& b) {
        if (a.hi != b.hi) return a.hi < b.hi;
        if (a.lo != b.lo) return a.lo < b.lo;
        return views[a.index] < views[b.index];
    });
    RecordSort::Column ranks(n);
    quint64 rank = 0;
    for (size_t k = 0; k < n; ++k) {
        // The rank grows only when the text changes: "b", "a", "b" get 1, 0, 1. Equal texts must
        // share a rank, or the next key would never get to decide between them.
        if (k > 0 && views[rows[k].index] != views[rows[k - 1].index]) ++rank;
        ranks[rows[k].index] = rank;
    }
    return ranks;
}

}

void RecordSort::addKey(Column ordinals, bool descending) {
    // Inverting the bits reverses the unsigned order and leaves equal values equal. Ties therefore
    // still go to later keys and then to the lower record number, which reversing the finished
    // list would upset.
    if (descending)
        for (quint64& v : ordinals) v = ~v;
    m_keys.push_back(std::move(ordinals));
}

std::vector<qint32> RecordSort::order(int* result) const {
    // A non-zero forcedResult is handed to the caller and skips the sort, so the records come back
    // in their original order. The pointer may be null.
    if (result) *result = forcedResult;
    // A negative count is treated as zero and gives an empty list.
    std::vector<qint32> out(static_cast<size_t>(std::max(m_count, 0)));
    std::iota(out.begin(), out.end(), 0);
    if (forcedResult != 0) return out;
    const size_t keys = m_keys.size();
    if (keys == 0) return out;
    // Sorting packed rows keeps every comparison within one cache line.
    struct Row {
        quint64 k[3];
        qint32 record;
    };
    if (keys <= 3) {
        std::vector<Row, HugePageAllocator<Row>> rows(out.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Row& r = rows[i];
            // Unused key slots are zero in every row, so they compare equal and one comparison
            // serves one, two or three keys.
            for (size_t s = 0; s < 3; ++s) r.k[s] = s < keys ? m_keys[s][i] : 0;
            r.record = static_cast<qint32>(i);
        }
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (a.k[0] != b.k[0]) return a.k[0] < b.k[0];
            if (a.k[1] != b.k[1]) return a.k[1] < b.k[1];
            if (a.k[2] != b.k[2]) return a.k[2] < b.k[2];
            // std::sort does not keep the order of equal elements; the record number does that
            // here and makes the result the same on each run.
            return a.record < b.record;
        });
        for (size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].record;
        return out;
    }
    // With more than three keys the record numbers are sorted directly, and each comparison reads
    // the columns in turn until one differs.
    std::sort(out.begin(), out.end(), [&](qint32 a, qint32 b) {
        for (const Column& c : m_keys)
            if (c[static_cast<size_t>(a)] != c[static_cast<size_t>(b)]) return c[static_cast<size_t>(a)] < c[static_cast<size_t>(b)];
        return a < b;
    });
    return out;
}

quint64 RecordSort::ordinal(double value) {
    if (value == 0) value = 0;  // -0 and 0 are one date
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative numbers have all bits flipped, so larger magnitudes sort lower; others get the top
    // bit set and land above them. For -2, -1 and 1 the results begin with 0x3FFF, 0x400F and
    // 0xBFF0.
    return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

// There is one offset more than there are texts: text i runs from offset i to offset i + 1. Adding
// "Ab" and "c" leaves the bytes "abc" and the offsets 0, 2, 3.
RecordSort::FoldedTexts::FoldedTexts(qint32 count) { m_offsets.reserve(static_cast<size_t>(count) + 1); m_offsets.push_back(0); }

void RecordSort::FoldedTexts::add(QByteArrayView utf8) {
    recordSortFoldInto(m_bytes, utf8.constData(), utf8.size());
    m_offsets.push_back(static_cast<quint32>(m_bytes.size()));
}

// Folds to the same bytes as the UTF-8 overload does for the same text, so both can feed one
// column.
void RecordSort::FoldedTexts::add(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) {
        for (QChar c : text) {
            char ch = static_cast<char>(c.unicode());
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + ('a' - 'A'));
            m_bytes.push_back(ch);
        }
    } else {
        const QByteArray folded = text.toCaseFolded().toUtf8();
        m_bytes.insert(m_bytes.end(), folded.constData(), folded.constData() + folded.size());
    }
    m_offsets.push_back(static_cast<quint32>(m_bytes.size()));
}

RecordSort::Column RecordSort::FoldedTexts::ranks() const {
    // The views point into m_bytes, which may move as it grows, so they are built here, after the
    // texts were added. With no text the lone offset 0 gives no view.
    std::vector<std::string_view, HugePageAllocator<std::string_view>> views(m_offsets.size() - 1);
    for (size_t i = 0; i + 1 < m_offsets.size(); ++i)
        views[i] = std::string_view(m_bytes.data() + m_offsets[i], m_offsets[i + 1] - m_offsets[i]);
    return recordSortRanks(views);
}

RecordSort::Column RecordSort::folderPathRanks(const std::vector<QByteArray>& paths) {
    std::vector<char, HugePageAllocator<char>> bytes;
    // Positions are kept, not pointers, because the byte buffer can move while later paths are
    // appended.
    std::vector<size_t> offsets{0};
    for (const QByteArray& p : paths) {
        const size_t start = bytes.size();
        recordSortFoldInto(bytes, p.constData(), p.size());
        // The separator sorts below every character, so "a/b" comes right after "a", before "a b".
        for (size_t i = start; i < bytes.size(); ++i)
            if (bytes[i] == '/' || bytes[i] == '\\') bytes[i] = '\x01';
        offsets.push_back(bytes.size());
    }
    const size_t n = paths.size();
    std::vector<quint32> idx(n);
    std::iota(idx.begin(), idx.end(), 0u);
    auto view = [&](quint32 i) { return std::string_view(bytes.data() + offsets[i], offsets[i + 1] - offsets[i]); };
    auto exact = [&](quint32 i) { return std::string_view(paths[i].constData(), static_cast<size_t>(paths[i].size())); };
    std::sort(idx.begin(), idx.end(), [&](quint32 a, quint32 b) {
        const auto va = view(a), vb = view(b);
        if (va != vb) return va < vb;
        // Paths that differ only in letter case or in the kind of separator are put in order by
        // their original bytes.
        return exact(a) < exact(b);
    });
    Column ranks(n);
    quint64 rank = 0;
    for (size_t k = 0; k < n; ++k) {
        // Unlike the text ranks, only byte-identical paths share a rank: "/b", "/A", "/a", "/A"
        // get 2, 0, 1, 0. Comparing the originals is enough, since paths that fold differently
        // also differ there.
        if (k > 0 && exact(idx[k]) != exact(idx[k - 1])) ++rank;
        ranks[idx[k]] = rank;
    }
    return ranks;
}
