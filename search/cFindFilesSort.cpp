// Sorting: an index of entry numbers in display order is rebuilt; records never move.
#include "core/AppError.h"
#include "core/GridColumn.h"
#include "core/ParallelParts.h"
#include "core/Proc.h"
#include "search/RecordSort.h"
#include "search/SearchHost.h"
#include "search/cFindFiles.h"
#include "search/HugePageAllocator.h"
#include "search/PodVector.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace cFindFilesSortDetail {

// The fields a sort key can read. Side-record fields add their place (1-based) to a base.
enum SortField : qint32 {
    NoField = 0,
    FileName, FolderIndex, FolderPath, Size, Modified, Accessed, Created, Attributes, Flag, TypeIndex, Ext, DupSet,
    ComparisonKey, Digest, NtOwner, NetwareOwner, NetwareAccessedBy,
    VersionText = 100,
    VersionDate = 120,
    DocumentBase = 200,
    ShortcutText = 300,
};

// One pass of sortByKey: the rows put in the order of the highest byte in which their keys
// differ (the lowest first, or the highest when descending), `starts` where each of its 256
// buckets begins (and, last, the end), `shift` that byte's place. False when every key is the
// same (nothing moved).
template <class Row>
bool bucketPass(Row* rows, size_t n, bool descending, std::array<size_t, 257>& starts, int& shift) {
    quint64 low = ~quint64(0), high = 0;
    for (size_t i = 0; i < n; ++i) {
        low = std::min(low, rows[i].key());
        high = std::max(high, rows[i].key());
    }
    if (low >= high) return false;
    // Names of a run often share a head: the bytes every key holds alike are skipped at once.
    shift = (63 - __builtin_clzll(low ^ high)) / 8 * 8;
    const int at = shift;
    auto bucket = [at, descending](const Row& r) {
        const auto b = static_cast<size_t>((r.key() >> at) & 0xFF);
        return descending ? 255 - b : b;
    };
    std::array<size_t, 256> count{};
    for (size_t i = 0; i < n; ++i) ++count[bucket(rows[i])];
    std::array<size_t, 256> next{};
    std::array<size_t, 256> end{};
    for (size_t b = 0, pos = 0; b < 256; ++b) {
        starts[b] = next[b] = pos;
        pos += count[b];
        end[b] = pos;
    }
    starts[256] = n;
    // Each row is swapped straight into its bucket's next free place.
    for (size_t b = 0; b < 256; ++b) {
        while (next[b] < end[b]) {
            Row r = rows[next[b]];
            for (size_t to = bucket(r); to != b; to = bucket(r)) std::swap(r, rows[next[to]++]);
            rows[next[b]++] = r;
        }
    }
    return true;
}

// Puts rows in the order of their 64-bit keys (highest first when descending), in place: by
// the highest byte in which the keys differ, each bucket then by the next byte that differs,
// small buckets by comparison. Rows of equal keys end in no particular order, as with a
// comparison sort.
template <class Row>
void sortByKey(Row* rows, size_t n, bool descending) {
    if (n < 64) {
        std::sort(rows, rows + n, [descending](const Row& a, const Row& b) { return descending ? a.key() > b.key() : a.key() < b.key(); });
        return;
    }
    std::array<size_t, 257> starts;
    int shift = 0;
    if (!bucketPass(rows, n, descending, starts, shift) || shift == 0) return;
    for (size_t b = 0; b < 256; ++b)
        if (starts[b + 1] - starts[b] > 1) sortByKey(rows + starts[b], starts[b + 1] - starts[b], descending);
}

// Rows from which a name sort goes on several cores.
constexpr size_t kParallelRows = 32768;

enum class SortArray { None, Files, Versions, Documents, Shortcuts };

struct CodeKeys {
    qint32 key1 = NoField;
    qint32 key2 = NoField;
};

SortArray arrayOf(qint32 code) {
    const qint32 a = std::abs(code);
    if ((a >= 1 && a <= 199) || (a >= 500 && a <= 599)) return SortArray::Files;
    if (a >= 200 && a <= 299) return SortArray::Versions;
    if (a >= 300 && a <= 399) return SortArray::Documents;
    if (a >= 400 && a <= 499) return SortArray::Shortcuts;
    return SortArray::None;
}

CodeKeys keysOf(qint32 code) {
    const qint32 a = std::abs(code);
    switch (a) {
    case 1: return {FileName, FolderIndex};
    // Display order of folders: a folder's sub-folders follow it (not the walk's numbering).
    case 2: return {FolderPath, FileName};
    case 4: return {Size, FileName};
    case 5: return {Modified, Accessed};
    case 6: return {Accessed, Modified};
    case 7: return {Created, Accessed};
    case 8: return {Attributes, FileName};
    case 9: return {Flag, FileName};
    case 10: return {TypeIndex, Ext};
    case 11: return {DupSet, FileName};
    case 100: return {ComparisonKey, Size};
    case 101: return {Digest, Size};
    case 200: return {VersionText + 1, VersionText + 2};
    case 201: return {VersionText + 2, VersionText + 1};
    case 215: return {VersionDate, VersionText + 2};
    case 300: return {DocumentBase + 1, DocumentBase + 2};
    case 301: return {DocumentBase + 2, DocumentBase + 1};
    case 400: return {ShortcutText + 1, ShortcutText + 3};
    case 401: return {ShortcutText + 9, ShortcutText + 3};
    case 402: return {ShortcutText + 3, ShortcutText + 1};
    case 403: return {ShortcutText + 4, ShortcutText + 1};
    case 404: return {ShortcutText + 5, ShortcutText + 1};
    case 405: return {ShortcutText + 8, ShortcutText + 1};
    case 406: return {ShortcutText + 10, ShortcutText + 1};
    case 407: return {ShortcutText + 7, ShortcutText + 1};
    case 408: return {ShortcutText + 6, ShortcutText + 1};
    case 409: return {ShortcutText + 11, ShortcutText + 1};
    case 410: return {ShortcutText + 2, ShortcutText + 3};
    case 500: return {NtOwner, NtOwner};
    case 501: return {NetwareOwner, NetwareOwner};
    case 502: return {NetwareAccessedBy, NetwareAccessedBy};
    case 503: return {TypeIndex, Ext};
    case 504: return {Ext, TypeIndex};
    default: break;
    }
    if (a >= 202 && a <= 214) return {VersionText + (a - 199), VersionText + 2};
    // Documents: title .. program identifier, the counts, last author, dates, editing time,
    // version, revision, template, format, second note count and the macros flag, in that order.
    static const qint32 documentFields[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                            25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    if (a >= 302 && a <= 332) return {DocumentBase + documentFields[a - 302], DocumentBase + 1};
    return {};
}

qint32 thirdKeyOf(SortArray array) {
    switch (array) {
    case SortArray::Files: return Size;
    case SortArray::Versions: return VersionText + 7;
    case SortArray::Documents: return DocumentBase + 30;
    case SortArray::Shortcuts: return ShortcutText + 2;
    case SortArray::None: break;
    }
    return NoField;
}

// Names as the sorts compare them without case. Names in ASCII are folded as they are read; only
// the others are folded once into a block of their own, so a sort holds no second copy of every
// name.
class FoldedNames {
public:
    struct Text {
        const char* bytes;
        size_t size;
        bool ascii;
        unsigned char at(size_t k) const {
            const char c = bytes[k];
            return static_cast<unsigned char>(ascii && c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
    };

    FoldedNames(const ResultStore& s, qint32 count) : m_store(s) {
        for (qint32 i = 0; i < count; ++i) {
            const QByteArrayView name = s.nameView(i);
            for (char c : name)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    const QByteArray f = QString::fromUtf8(name).toCaseFolded().toUtf8();
                    m_records.push_back(i);
                    m_start.push_back(static_cast<quint32>(m_folded.size()));
                    m_folded.append(f.constData(), static_cast<size_t>(f.size()));
                    break;
                }
        }
        m_start.push_back(static_cast<quint32>(m_folded.size()));
    }

    Text text(qint32 record) const {
        if (!m_records.empty()) {
            const auto it = std::lower_bound(m_records.begin(), m_records.end(), record);
            if (it != m_records.end() && *it == record) {
                const size_t k = static_cast<size_t>(it - m_records.begin());
                return Text{m_folded.data() + m_start[k], m_start[k + 1] - m_start[k], false};
            }
        }
        const QByteArrayView name = m_store.nameView(record);
        return Text{name.data(), static_cast<size_t>(name.size()), true};
    }

    // Below zero, zero or above: the folded bytes compared unsigned, a prefix first.
    static int compare(const Text& a, const Text& b) {
        const size_t n = std::min(a.size, b.size);
        for (size_t k = 0; k < n; ++k) {
            const unsigned char x = a.at(k), y = b.at(k);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    }

private:
    const ResultStore& m_store;
    PodVector<char> m_folded;
    std::vector<qint32> m_records;  // ascending
    std::vector<quint32> m_start;   // by place in m_records, and the block's end
};

}

qint32 cFindFiles::sortCodeOf(const QString& header) {
    const GridColumn* column = GridColumn::find(header);
    return column ? column->sortCode : 0;
}

void cFindFiles::processSortRequest(QString& column, qint16& order) {
    Busy busy(this);
    SearchHost& host = m_host;
    host.mousePointer(SearchHost::MousePointer::Hourglass);
    host.programStatus(QStringLiteral("Sorting on ") + column);
    if (column != m_lastSortCol) order = 1;
    else if (order == m_lastSortOrder) order = order == 1 ? 2 : 1;
    m_lastSortCol = column;
    m_lastSortOrder = order;
    const qint32 code = sortCodeOf(column);
    if (code == 0)
        throw AppError(99991, QStringLiteral("Col: ") + column + QStringLiteral(" not programmed"), QStringLiteral("Sorting Grid Columns"));
    if (order == 1) SortFile(code);
    else if (order == 2) SortFile(-code);
    host.programStatus(QStringLiteral("Sorting Complete on ") + column);
    host.mousePointer(SearchHost::MousePointer::Default);
}

RecordSort::Column cFindFiles::sortKeyColumn(qint32 field, qint32 count) {
    using namespace cFindFilesSortDetail;
    const ResultStore& s = m_store;
    RecordSort::Column col(static_cast<size_t>(count));
    auto numbers = [&](auto get) {
        for (qint32 i = 0; i < count; ++i) col[static_cast<size_t>(i)] = RecordSort::ordinal(static_cast<qint64>(get(i)));
    };
    auto dates = [&](auto get) {
        for (qint32 i = 0; i < count; ++i) col[static_cast<size_t>(i)] = RecordSort::ordinal(static_cast<double>(get(i)));
    };
    auto texts = [&](auto get) {
        RecordSort::FoldedTexts t(count);
        for (qint32 i = 0; i < count; ++i) t.add(get(i));
        col = t.ranks();
    };
    // Interned texts are ranked once per distinct text.
    auto pooled = [&](const TextPool& pool, auto idOf) {
        RecordSort::FoldedTexts t(static_cast<qint32>(pool.size()));
        for (quint32 id = 0; id < pool.size(); ++id) t.add(pool.text(id));
        const RecordSort::Column ranks = t.ranks();
        for (qint32 i = 0; i < count; ++i) col[static_cast<size_t>(i)] = ranks[idOf(i)];
    };
    switch (field) {
    case FileName: texts([&](qint32 i) { return s.nameView(i); }); return col;
    case FolderIndex: numbers([&](qint32 i) { return s.aFF.at(i).folder; }); return col;
    case FolderPath: {
        std::vector<QByteArray> paths(static_cast<size_t>(s.folders.count()));
        for (qint32 f = 0; f < s.folders.count(); ++f) paths[static_cast<size_t>(f)] = s.folders.at(f).path;
        const RecordSort::Column ranks = RecordSort::folderPathRanks(paths);
        for (qint32 i = 0; i < count; ++i) {
            const qint32 f = s.aFF.at(i).folder;
            s.folders.at(f);  // a folder index outside the folder array is the subscript error
            col[static_cast<size_t>(i)] = ranks[static_cast<size_t>(f)];
        }
        return col;
    }
    case Size: numbers([&](qint32 i) { return s.aFF.at(i).size; }); return col;
    case Modified: dates([&](qint32 i) { return s.aFF.at(i).modified; }); return col;
    case Accessed: dates([&](qint32 i) { return s.aFF.at(i).accessed; }); return col;
    case Created: dates([&](qint32 i) { return s.aFF.at(i).created; }); return col;
    case Attributes: numbers([&](qint32 i) { return s.aFF.at(i).attributes; }); return col;
    case Flag: texts([&](qint32 i) { return s.flag(i); }); return col;
    case TypeIndex: numbers([&](qint32 i) { return s.aFF.at(i).typeIndex; }); return col;
    case Ext: pooled(s.exts, [&](qint32 i) { return s.aFF.at(i).ext; }); return col;
    case DupSet: numbers([&](qint32 i) { return s.dupSet(i); }); return col;
    case ComparisonKey: texts([&](qint32 i) { return s.comparisonKey.get(i); }); return col;
    case Digest: texts([&](qint32 i) { return s.digest.get(i); }); return col;
    case NtOwner: pooled(s.owners, [&](qint32 i) { return s.ntOwnerId(i); }); return col;
    case NetwareOwner: texts([&](qint32 i) { return s.netwareOwner.get(i); }); return col;
    case NetwareAccessedBy: texts([&](qint32 i) { return s.netwareAccessedBy.get(i); }); return col;
    case VersionDate: dates([&](qint32 i) { return s.versions.at(i).timeStamp; }); return col;
    default: break;
    }
    if (field > VersionText && field <= VersionText + VersionRecord::kTexts) {
        texts([&](qint32 i) { return s.versions.at(i).text[field - VersionText - 1]; });
    } else if (field > ShortcutText && field <= ShortcutText + ShortcutRecord::kTexts) {
        texts([&](qint32 i) { return s.shortcuts.at(i).text[field - ShortcutText - 1]; });
    } else if (field > DocumentBase && field <= DocumentBase + 35) {
        const int n = field - DocumentBase;
        switch (DocumentField::kind(n)) {
        case DocumentField::Kind::Text: texts([&](qint32 i) { return DocumentField::text(s.documents.at(i), n); }); break;
        case DocumentField::Kind::Number: numbers([&](qint32 i) { return DocumentField::number(s.documents.at(i), n); }); break;
        case DocumentField::Kind::Date: dates([&](qint32 i) { return DocumentField::date(s.documents.at(i), n); }); break;
        }
    }
    return col;
}

PodVector<qint32> cFindFiles::nameOrder(qint32 count, bool descending) const {
    using namespace cFindFilesSortDetail;
    const ResultStore& s = m_store;
    const FoldedNames names(s, count);
    auto text = [&](qint32 record) { return names.text(record); };
    // A row is 12 bytes: the next seven folded bytes of its name from the sort's depth, then how
    // many bytes remain there (up to 8: more than seven), and the record. The key orders rows
    // as their texts within that window; rows whose keys tie with bytes to spare are sorted on at
    // the next depth, each name read once a depth (names of a run mostly differ early).
    struct Row {
        quint32 hi;
        quint32 lo;
        qint32 record;
        quint64 key() const { return (quint64(hi) << 32) | lo; }
    };
    static_assert(sizeof(Row) == 12, "rows are packed for a million entries");
    auto setKey = [&](Row& row, size_t depth) {
        const FoldedNames::Text t = text(row.record);
        quint64 x = 0;
        for (size_t k = depth; k < depth + 7; ++k) x = (x << 8) | (k < t.size ? t.at(k) : 0u);
        x = (x << 8) | std::min<size_t>(t.size - std::min(t.size, depth), 8);
        row.hi = static_cast<quint32>(x >> 32);
        row.lo = static_cast<quint32>(x);
    };
    PodVector<Row> rows;
    rows.resize(static_cast<size_t>(count));
    const size_t n = rows.size();
    // A large result sorts on several cores: the keys are made in stretches, the rows then put in
    // buckets by their first byte that differs, and each bucket sorted to the end on its own. No
    // two rows compare equal (the record decides last), so the order is the one of one core.
    const bool parallel = n >= kParallelRows && ParallelParts::usableCores() > 1;
    constexpr size_t kStretch = 16384;
    const auto makeKeys = [&](size_t part) {
        for (size_t i = part * kStretch; i < std::min(n, (part + 1) * kStretch); ++i) {
            Row& row = rows[i];
            row.record = static_cast<qint32>(i);
            setKey(row, 0);
        }
    };
    const size_t stretches = (n + kStretch - 1) / kStretch;
    if (parallel) ParallelParts::run(stretches, makeKeys);
    else
        for (size_t part = 0; part < stretches; ++part) makeKeys(part);
    // Equal names: by folder, then size, then record number.
    auto byPlace = [&](const Row& a, const Row& b) {
        const HotRecord& ra = s.aFF.at(a.record);
        const HotRecord& rb = s.aFF.at(b.record);
        if (ra.folder != rb.folder) return descending ? ra.folder > rb.folder : ra.folder < rb.folder;
        if (ra.size != rb.size) return ra.size < rb.size;
        return a.record < b.record;
    };
    struct Range {
        size_t first, last, depth;
    };
    // One stretch of rows sorted to its end: its rows never move out of it.
    const auto sortRange = [&](const Range& whole) {
        std::vector<Range> pending{whole};
        while (!pending.empty()) {
            const Range r = pending.back();
            pending.pop_back();
            Row* const base = rows.data();
            sortByKey(base + r.first, r.last - r.first, descending);
            for (size_t a = r.first; a < r.last;) {
                size_t b = a + 1;
                while (b < r.last && base[b].key() == base[a].key()) ++b;
                if (b - a > 1) {
                    if ((base[a].key() & 0xFF) == 8) {
                        // The run's rows point anywhere in the records and names: fetch ahead.
                        for (size_t k = a; k < b; ++k) {
                            if (k + 16 < b) __builtin_prefetch(&s.aFF.at(base[k + 16].record));
                            if (k + 8 < b) {
                                const QByteArrayView ahead = s.nameView(base[k + 8].record);
                                __builtin_prefetch(ahead.data() + std::min<qsizetype>(ahead.size(), static_cast<qsizetype>(r.depth + 7)));
                            }
                            setKey(base[k], r.depth + 7);
                        }
                        pending.push_back({a, b, r.depth + 7});
                    } else {
                        std::sort(base + a, base + b, byPlace);
                    }
                }
                a = b;
            }
        }
    };
    std::vector<Range> buckets;
    std::array<size_t, 257> starts;
    int shift = 0;
    if (parallel && bucketPass(rows.data(), n, descending, starts, shift)) {
        for (size_t b = 0; b < 256; ++b)
            if (starts[b + 1] > starts[b]) buckets.push_back({starts[b], starts[b + 1], 0});
        // The largest first, so the cores end together.
        std::sort(buckets.begin(), buckets.end(), [](const Range& x, const Range& y) { return x.last - x.first > y.last - y.first; });
        ParallelParts::run(buckets.size(), [&](size_t i) { sortRange(buckets[i]); });
    } else {
        sortRange({0, n, 0});
    }
    // The record numbers take the rows' place in their block.
    return PodVector<qint32>::fieldOf(std::move(rows), offsetof(Row, record));
}

PodVector<qint32> cFindFiles::folderOrder(qint32 count, bool descending) const {
    using namespace cFindFilesSortDetail;
    const ResultStore& s = m_store;
    const qint32 folderCount = s.folders.count();
    std::vector<QByteArray> paths(static_cast<size_t>(folderCount));
    for (qint32 f = 0; f < folderCount; ++f) paths[static_cast<size_t>(f)] = s.folders.at(f).path;
    const RecordSort::Column ranks = RecordSort::folderPathRanks(paths);
    // Where each folder's entries start among the rows: folders by rank, entries by record.
    std::vector<qint32> start(static_cast<size_t>(folderCount) + 1, 0);
    for (qint32 i = 0; i < count; ++i) {
        const qint32 f = s.aFF.at(i).folder;
        s.folders.at(f);  // a folder index outside the folder array is the subscript error
        const quint64 rank = ranks[static_cast<size_t>(f)];
        ++start[static_cast<size_t>(descending ? static_cast<quint64>(folderCount) - 1 - rank : rank) + 1];
    }
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    PodVector<qint32> rows;
    rows.resize(static_cast<size_t>(count));
    std::vector<qint32> next(start.begin(), start.end() - 1);
    for (qint32 i = 0; i < count; ++i) {
        const quint64 rank = ranks[static_cast<size_t>(s.aFF.at(i).folder)];
        rows[static_cast<size_t>(next[static_cast<size_t>(descending ? static_cast<quint64>(folderCount) - 1 - rank : rank)]++)] = i;
    }
    const FoldedNames names(s, count);
    auto byName = [&](qint32 a, qint32 b) {
        const int c = FoldedNames::compare(names.text(a), names.text(b));
        if (c != 0) return descending ? c > 0 : c < 0;
        const qint64 sa = s.aFF.at(a).size, sb = s.aFF.at(b).size;
        if (sa != sb) return sa < sb;
        return a < b;
    };
    for (size_t k = 0; k + 1 < start.size(); ++k)
        if (start[k + 1] - start[k] > 1) std::sort(rows.data() + start[k], rows.data() + start[k + 1], byName);
    return rows;
}

bool cFindFiles::sortResult(Proc& p, int result) {
    traceLine(p.name() + QStringLiteral("{point3)") + QString::number(result));
    if (result == 0) return true;
    // Abort ends the program; Retry and Ignore end the sort here.
    p.handle(AppError(result, QString::number(result) + QStringLiteral(" was returned from sort")));
    return false;
}

void cFindFiles::SortFile(qint32 keyCode) {
    using namespace cFindFilesSortDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("SortFile") + QString::number(keyCode));
    SearchHost& host = m_host;
    const bool disabledMatte = host.QmatteEnabled();
    if (disabledMatte) host.QmatteEnabled(false);
    auto restoreMatte = [&] {
        if (disabledMatte) host.QmatteEnabled(true);
    };
    if (!m_store.filesDimensioned()) {
        restoreMatte();
        return;
    }
    traceLine(p.name() + QStringLiteral("{point1)"));
    m_sortIndexKey = 0;
    const CodeKeys keys = keysOf(keyCode);
    const SortArray array = arrayOf(keyCode);
    qint32 last = -1;
    bool chosen = false;
    if (!p.step(7, [&] {
            switch (array) {
            case SortArray::Files: last = m_store.aFF.ubound(); break;
            case SortArray::Versions: last = m_store.versions.ubound(); break;
            case SortArray::Documents: last = m_store.documents.ubound(); break;
            case SortArray::Shortcuts: last = m_store.shortcuts.ubound(); break;
            case SortArray::None: return;
            }
            chosen = true;
        })) {
        restoreMatte();
        return;
    }
    traceLine(p.name() + QStringLiteral("{point2)") + QString::number(last));
    int result = 0;
    if (!p.step(9, [&] {
            if (!chosen) return;
            const bool descending = keyCode < 0;
            if (array == SortArray::Files && std::abs(keyCode) == 1 && RecordSort::forcedResult == 0) {
                m_sortIndex = nameOrder(last + 1, descending);
                m_sortIndexIsNumber = false;
                return;
            }
            if (array == SortArray::Files && std::abs(keyCode) == 2 && RecordSort::forcedResult == 0) {
                m_sortIndex = folderOrder(last + 1, descending);
                m_sortIndexIsNumber = false;
                return;
            }
            RecordSort sort(last + 1);
            if (keys.key1 != NoField) sort.addKey(sortKeyColumn(keys.key1, last + 1), descending);
            if (keys.key2 != NoField) sort.addKey(sortKeyColumn(keys.key2, last + 1), descending);
            sort.addKey(sortKeyColumn(thirdKeyOf(array), last + 1), false);
            std::vector<qint32> index = sort.order(&result);
            if (result == 0) {
                m_sortIndex.assign(index.data(), index.size());
                m_sortIndexIsNumber = false;
            }
        })) {
        restoreMatte();
        return;
    }
    if (!sortResult(p, result)) {
        restoreMatte();
        return;
    }
    if (chosen && array == SortArray::Files) {
        m_sortIndexKey = keyCode;
        m_sortFilesMark = m_store.aFF.changeMark();
        m_sortFoldersMark = m_store.folders.changeMark();
    }
    traceLine(p.name() + QStringLiteral("{point4)Sort Exit"));
    restoreMatte();
}

bool cFindFiles::sortedBy(qint32 keyCode) const {
    return keyCode != 0 && m_sortIndexKey == keyCode && !m_sortIndexIsNumber && m_sortFilesMark == m_store.aFF.changeMark() &&
           m_sortFoldersMark == m_store.folders.changeMark() && static_cast<qint64>(m_sortIndex.size()) == m_store.aFF.count();
}

void cFindFiles::sortFolders(qint32 order) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("sortFolders") + QString::number(order));
    if (!m_store.folders.dimensioned()) return;
    int result = 0;
    if (!p.step(4, [&] {
            const qint32 n = m_store.folders.count();
            RecordSort sort(n);
            RecordSort::Column path, number, position;
            auto numbers = [&](auto get) {
                RecordSort::Column c(static_cast<size_t>(n));
                for (qint32 i = 0; i < n; ++i) c[static_cast<size_t>(i)] = RecordSort::ordinal(static_cast<qint64>(get(m_store.folders.at(i))));
                return c;
            };
            if (order == 1) {
                std::vector<QByteArray> paths(static_cast<size_t>(n));
                for (qint32 i = 0; i < n; ++i) paths[static_cast<size_t>(i)] = m_store.folders.at(i).path;
                sort.addKey(RecordSort::folderPathRanks(paths), false);
                sort.addKey(numbers([](const FolderRecord& f) { return f.number; }), false);
            } else if (order == 2) {
                sort.addKey(numbers([](const FolderRecord& f) { return f.number; }), false);
                sort.addKey(numbers([](const FolderRecord& f) { return f.position; }), false);
            }
            std::vector<qint32> index = sort.order(&result);
            if (result == 0) m_folderSortIndex = std::move(index);
        }))
        return;
    if (!sortResult(p, result)) return;
    traceLine(p.name() + QStringLiteral("{point4)Sort Exit"));
}

void cFindFiles::sortFileTypes(qint32 order) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("sortFileTypes") + QString::number(order));
    if (!m_extensionTable.dimensioned()) return;
    int result = 0;
    if (!p.step(4, [&] {
            const qint32 n = m_extensionTable.count();
            RecordSort sort(n);
            auto numbers = [&](auto get) {
                RecordSort::Column c(static_cast<size_t>(n));
                for (qint32 i = 0; i < n; ++i) c[static_cast<size_t>(i)] = RecordSort::ordinal(static_cast<qint64>(get(m_extensionTable.at(i))));
                return c;
            };
            if (order == 1) {
                RecordSort::FoldedTexts t(n);
                for (qint32 i = 0; i < n; ++i) t.add(m_extensionTable.at(i).typeText);
                sort.addKey(t.ranks(), false);
                sort.addKey(numbers([](const ExtensionRecord& e) { return e.creation; }), false);
            } else if (order == 2) {
                sort.addKey(numbers([](const ExtensionRecord& e) { return e.creation; }), false);
                sort.addKey(numbers([](const ExtensionRecord& e) { return e.rank; }), false);
            }
            std::vector<qint32> index = sort.order(&result);
            if (result == 0) m_extensionSortIndex = std::move(index);
        }))
        return;
    if (!sortResult(p, result)) return;
    traceLine(p.name() + QStringLiteral("{point4)Sort Exit"));
}
