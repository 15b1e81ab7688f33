/*
 * Keeps the list of duplicate sets, sorts it through an index and serves it cell by cell to a
 * grid. A caller sets iDup and feeds records through passedFile; a sort then fills m_order with
 * positions and leaves the sets where they are. MultipleDriveSearch switches sorting and reading
 * between the full list and the sub-list that createSubSetArray copies from the flagged sets. Both
 * lists share m_order, so it describes the one sorted last.
 */
#include "search/cDups.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include <algorithm>
#include <cstdlib>

namespace cDupsDetail {

enum class Key { GroupBy, FileCount, TotalSize, TypeIndex, AverageSize, FileName };

// The second key decides only where the first compares equal.
struct Pair {
    Key first;
    Key second;
};

// The sign of the code carries only the direction, so 2 and -2 give the same pair; 6 and unlisted
// codes fall to the file name.
Pair keysOf(qint16 code) {
    switch (std::abs(code)) {
    case 1: return {Key::GroupBy, Key::FileCount};
    case 2: return {Key::FileCount, Key::TotalSize};
    case 3: return {Key::TotalSize, Key::FileCount};
    case 4: return {Key::TypeIndex, Key::FileCount};
    case 5: return {Key::AverageSize, Key::FileCount};
    default: return {Key::FileName, Key::FileCount};
    }
}

// Letter case counts only between texts that are otherwise equal, so the result is 0 only for
// identical texts and the order stays definite.
int compareText(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c : a.compare(b);
}

int compareKey(Key k, const cDups::Set& a, const cDups::Set& b) {
    // Compares instead of subtracting, as the difference of two 64-bit sizes would not fit the int
    // result.
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (k) {
    case Key::GroupBy: return compareText(a.groupBy, b.groupBy);
    case Key::FileName: return compareText(a.fileName, b.fileName);
    case Key::FileCount: return cmp(a.fileCount, b.fileCount);
    case Key::TotalSize: return cmp(a.totalSize, b.totalSize);
    case Key::TypeIndex: return cmp(a.typeIndex, b.typeIndex);
    case Key::AverageSize: return cmp(a.averageUnits, b.averageUnits);
    }
    return 0;
}

// The column's sort code for order 1; 0 for a column that sorts nothing, -1 for an unknown one.
qint16 codeOfColumn(const QString& column) {
    if (column == QLatin1String("File Name")) return 6;
    if (column == QLatin1String("Count")) return 2;
    if (column == QLatin1String("Size")) return 3;
    if (column == QLatin1String("File Type")) return 4;
    if (column == QLatin1String("Each File") || column == QLatin1String("Average File")) return 5;
    if (column == QLatin1String("Folder Path")) return 0;
    return -1;
}

// The extension keeps its dot: "a.tar.gz" gives ".gz", and a name without a dot gives an empty
// text.
QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}

cDups::cDups(SearchServices& services, SearchHost& host)
    : cObject(QStringLiteral("cDups")), m_services(services), m_host(host) {}

cDups::~cDups() { rowsGone(); }

void cDups::colHeaders(const QString& headers) { m_columns = headers.split(QLatin1Char('|')); }

qint32 cDups::dupItemsCount() const {
    // redimDups with iDup at 0 leaves one such blank record, which stands for no sets.
    if (m_full.size() == 1 && m_full[0].groupBy.isEmpty()) return 0;
    return static_cast<qint32>(m_full.size());
}

// Throws unless iDup names a stored set. passedFile leaves iDup one past the set it filled, so a
// caller who wants to read that set must put iDup back first.
const cDups::Set& cDups::at() const {
    if (m_iDup < 0 || static_cast<size_t>(m_iDup) >= m_full.size()) throw AppError::of(9);
    return m_full[static_cast<size_t>(m_iDup)];
}

void cDups::multipleDrives(bool on) {
    // Called for its range check alone: it throws before the list is indexed.
    at();
    m_full[static_cast<size_t>(m_iDup)].multipleDrives = on;
}

void cDups::passedFile(const QString& record) {
    Proc p(className() + QStringLiteral("passedFile"));
    p.step(1, [&] {
        const QStringList f = record.split(QLatin1Char('|'));
        // setRecord ends its text with a bar, so the split gives eight parts, the last one empty;
        // only the first seven are read.
        if (f.size() < 7) throw AppError::of(9);
        if (m_iDup < 0) throw AppError::of(9);
        // A list already sized by redimDups keeps its length; otherwise it grows just enough to
        // hold set iDup.
        if (static_cast<size_t>(m_iDup) >= m_full.size()) m_full.resize(static_cast<size_t>(m_iDup) + 1);
        Set& s = m_full[static_cast<size_t>(m_iDup)];
        bool ok[5] = {};
        s.groupBy = EntryText::unescapePath(f[0]);
        s.fileName = EntryText::unescapePath(f[1]);
        s.extension = cDupsDetail::extensionOf(s.fileName);
        s.fileCount = f[2].toLongLong(&ok[0]);
        s.totalSize = f[3].toLongLong(&ok[1]);
        // Ten-thousandths of a byte: a total of 10 over 3 files gives 33333. With a count of zero
        // the total itself stands as the average, which avoids the division.
        s.averageUnits = s.fileCount > 0 ? qRound64(static_cast<double>(s.totalSize) * 10000.0 / static_cast<double>(s.fileCount))
                                         : s.totalSize * 10000;
        // Rounds to whole bytes, halves away from zero: 33333 gives 38333 / 10000 = 3, and 25000
        // (5 bytes over 2 files) gives 30000 / 10000 = 3.
        s.averageSize = s.averageUnits >= 0 ? (s.averageUnits + 5000) / 10000 : (s.averageUnits - 5000) / 10000;
        s.typeIndex = f[4].toInt(&ok[2]);
        s.loItem = f[5].toInt(&ok[3]);
        s.hiItem = f[6].toInt(&ok[4]);
        // A field that is no number throws before iDup advances, although the set's fields are
        // already written by then.
        for (bool b : ok)
            if (!b) throw AppError::of(13);
        m_fullDimensioned = true;
        ++m_iDup;
    });
}

QString cDups::setRecord(const QString& groupBy, const QString& name, qint64 count, qint64 total, qint32 type, qint32 first,
                         qint32 last) {
    const QChar bar(QLatin1Char('|'));
    return EntryText::escapePath(groupBy) + bar + EntryText::escapePath(name) + bar + QString::number(count) + bar +
           QString::number(total) + bar + QString::number(type) + bar + QString::number(first) + bar + QString::number(last) + bar;
}

void cDups::clearClass() {
    Proc p(className() + QStringLiteral("clearClass"));
    p.step(1, [&] {
        m_full.clear();
        m_sub.clear();
        // With both flags down GetRecordCount answers 0, whatever m_order still holds.
        m_fullDimensioned = m_subDimensioned = false;
        m_columns.clear();
        rowsGone();
    });
}

void cDups::redimDups() {
    // Drops all sets and makes blank ones for positions 0 to iDup; a negative iDup counts as 0.
    m_full.assign(static_cast<size_t>(std::max(m_iDup, 0)) + 1, Set());
    m_fullDimensioned = true;
}

void cDups::redimPreserveDups() {
    // iDup is taken as the index of the last set to keep. Three passedFile calls from 0 leave it
    // at 3, so it must be set to 2 first, or a blank fourth set is added.
    m_full.resize(static_cast<size_t>(std::max(m_iDup, 0)) + 1);
    for (Set& s : m_full) s.multipleDrives = false;
    m_fullDimensioned = true;
    processSortRequest(QStringLiteral("File Name"), 1);
}

void cDups::SortFileDups(qint16 code) {
    const QString trace = className() + QStringLiteral("SortFileDups") + QString::number(code) +
                          QStringLiteral("|Dup Search Type=") + QString::number(m_dupOption) + QStringLiteral("|") +
                          (m_multipleDriveSearch ? QStringLiteral("True") : QStringLiteral("False"));
    Proc p(trace);
    p.step(1, [&] {
        const std::vector<Set>& a = inView();
        if (m_multipleDriveSearch ? !m_subDimensioned : !m_fullDimensioned) return;
        const cDupsDetail::Pair keys = cDupsDetail::keysOf(code);
        const bool descending = code < 0;
        m_order.resize(a.size());
        // Starts again from stored order on every sort, so sets equal on both keys stand in stored
        // order, not in that of the sort before.
        for (size_t i = 0; i < a.size(); ++i) m_order[i] = static_cast<qint32>(i);
        std::stable_sort(m_order.begin(), m_order.end(), [&](qint32 x, qint32 y) {
            const Set& l = a[static_cast<size_t>(x)];
            const Set& r = a[static_cast<size_t>(y)];
            int c = cDupsDetail::compareKey(keys.first, l, r);
            if (c == 0) c = cDupsDetail::compareKey(keys.second, l, r);
            // Descending turns both keys round. The test stays strict either way, as
            // std::stable_sort requires; equal sets must not count as less.
            return descending ? c > 0 : c < 0;
        });
    });
}

void cDups::processSortRequest(const QString& column, qint32 order) {
    Proc p(className() + QStringLiteral("processSortRequest"));
    m_host.mousePointer(SearchHost::MousePointer::Hourglass);
    p.step(1, [&] {
        m_host.programStatus(QStringLiteral("Sorting on ") + column);
        qint32 newOrder;
        // A new column starts ascending, whatever order was asked for. On the same column,
        // repeating the last order flips it: 1 after 1 gives 2, and 2 after 2 gives 1. Otherwise 0
        // means ascending and another value is taken as given.
        if (column != m_lastSortCol) newOrder = 1;
        else if (order == m_lastSortOrder) newOrder = order == 1 ? 2 : 1;
        else if (order == 0) newOrder = 1;
        else newOrder = order;
        // Remembered before the column is looked up, so one that sorts nothing, such as "Folder
        // Path", also becomes the last column, which createSubSetArray reads.
        m_lastSortCol = column;
        m_lastSortOrder = newOrder;
        const qint16 code = cDupsDetail::codeOfColumn(column);
        if (code < 0)
            throw AppError(99998, QStringLiteral("Col: ") + column + QStringLiteral(" not programmed"),
                           QStringLiteral("Sorting Grid Columns"));
        if (code == 0) return;
        if (newOrder == 1) SortFileDups(code);
        else if (newOrder == 2) SortFileDups(static_cast<qint16>(-code));
    });
    m_host.mousePointer(SearchHost::MousePointer::Default);
}

void cDups::createSubSetArray() {
    Proc p(className() + QStringLiteral("createSubSetArray"));
    p.step(1, [&] {
        m_sub.clear();
        for (const Set& s : m_full) {
            if (!s.multipleDrives) continue;
            m_sub.push_back(s);
            // Only the copy loses its flag; the full list keeps it.
            m_sub.back().multipleDrives = false;
        }
        // With no flagged set the sub-list still holds one blank record, so its record count is 1,
        // not 0.
        if (m_sub.empty()) m_sub.emplace_back();
        m_subDimensioned = true;
        // The sub-list's own mapping: "File Name" orders by the group key.
        qint16 code = 1;
        const QString& c = m_lastSortCol;
        if (c == QLatin1String("Count")) code = 2;
        else if (c == QLatin1String("Size")) code = 3;
        else if (c == QLatin1String("File Type")) code = 4;
        else if (c == QLatin1String("Each File") || c == QLatin1String("Average File")) code = 5;
        // Code 1 is also the starting value, so the column name must tell a real "File Name" sort
        // from a column without a mapping, which sorts ascending by group key.
        const bool known = code != 1 || c == QLatin1String("File Name");
        // SortFileDups works on the list in view, so this orders the sub-list only while
        // MultipleDriveSearch is on.
        if (known && m_lastSortOrder == 2) SortFileDups(static_cast<qint16>(-code));
        else if (!known || m_lastSortOrder == 1) SortFileDups(code);
    });
}

QString cDups::GetFieldName(qint32 field) {
    return field >= 0 && field < m_columns.size() ? m_columns[field] : QString();
}

qint32 cDups::GetRecordCount() {
    const bool dimensioned = m_multipleDriveSearch ? m_subDimensioned : m_fullDimensioned;
    return dimensioned ? static_cast<qint32>(inView().size()) : 0;
}

QString cDups::GetData(qint32 field, qint32 record) {
    const bool dimensioned = m_multipleDriveSearch ? m_subDimensioned : m_fullDimensioned;
    if (!dimensioned || field < 0 || field >= m_columns.size() || AppState::exitFlag) return QString();
    const std::vector<Set>& a = inView();
    if (record < 0) return QString();
    // A row beyond the order index, as before the first sort, reads the set stored at its own
    // position.
    const size_t k = static_cast<size_t>(record) < m_order.size() ? static_cast<size_t>(m_order[static_cast<size_t>(record)])
                                                                   : static_cast<size_t>(record);
    // Guards against an index entry left from a longer list; such a row reads as empty.
    if (k >= a.size()) return QString();
    const Set& s = a[k];
    const QString& column = m_columns[field];
    // Numbers the grid row, not the set, so the column runs 1, 2, 3 after any sort.
    if (column == QLatin1String("#")) return Format::thousands(record + 1);
    if (column == QLatin1String("File Name")) {
        if (m_dupOption == 1 || m_dupOption == 4) return s.groupBy;
        if (m_dupOption == 2) return s.fileName;
        return QString();
    }
    if (column == QLatin1String("Count")) return Format::thousands(s.fileCount);
    if (column == QLatin1String("Each File") || column == QLatin1String("Average File"))
        return Format::thousands(s.averageSize);
    if (column == QLatin1String("Size")) return Format::thousands(s.totalSize);
    if (column == QLatin1String("File Type")) {
        // The three lookups are tried in turn and the first that gives a text wins.
        QString t = m_services.regId(s.extension);
        if (t.isEmpty()) t = m_services.getAuxAsso(s.extension);
        if (t.isEmpty()) t = m_services.getAsso(s.extension);
        return t;
    }
    if (column == QLatin1String("loItem")) return QString::number(s.loItem);
    if (column == QLatin1String("hiItem")) return QString::number(s.hiItem);
    return QString();
}
