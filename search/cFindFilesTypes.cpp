// File types: each entry's type index becomes the rank of its type text among the set's types.
#include "core/Proc.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include "search/ResultGrid.h"
#include "core/Format.h"

// Gives each file entry the rank of its type text and groups the sorted rows by extension for
// display. The first pass numbers extensions in the order they are met and stores that number in
// typeIndex; the records are then sorted, and a second pass replaces each number by its rank.
// createExtensionsArray needs those ranks before it copies them into m_extensionGroups, which
// fillExtGrid turns into grid rows. m_typesResolved makes later calls return at once, and it is
// set only after both passes have finished.
void cFindFiles::resolveAllFType() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("resolveAllFType"));
    if (m_typesResolved) return;
    if (!p.step(2, [&] { m_extensionTable.redim(10000); })) return;
    if (m_store.filesDimensioned()) {
        // Extensions that differ only in letter case share one record.
        OrderedDict<QString, qint32> creations(CompareMode::Text);
        // One look-up per interned extension; the dictionary decides only the first time.
        std::vector<qint32> byExtId(m_store.exts.size(), -1);
        // The next free creation number, and so also the count of records made so far.
        qint32 j = 0;
        const qint32 upper = m_store.aFF.ubound();
        for (qint32 i = 0; i <= upper; ++i) {
            const bool goOn = p.step(4, [&] {
                try {
                    const quint32 extId = m_store.aFF.at(i).ext;
                    qint32 creation = byExtId[extId];
                    // Minus one marks an extension id not met yet. If "TXT" has id 3 and "txt" id
                    // 7, the first takes creation 0; the second misses in byExtId, finds 0 in the
                    // dictionary and stores it under its own id.
                    if (creation < 0) {
                        const QString& ext = m_store.exts.text(extId);
                        if (const qint32* known = creations.find(ext)) {
                            creation = *known;
                        } else {
                            creation = j;
                            creations.add(ext, j);
                            ExtensionRecord& rec = m_extensionTable.mut(j);
                            rec.creation = j;
                            rec.typeText = m_services.typeText(ext, true);
                            rec.ext = ext;
                            ++j;
                            // Growing here, before the next extension is met, means mut(j) has a
                            // record to write to.
                            if (j > m_extensionTable.ubound()) m_extensionTable.redimPreserve(j + 2000);
                        }
                        byExtId[extId] = creation;
                    }
                    if (m_store.aFF.at(i).typeIndex != creation) m_store.aFF.mut(i).typeIndex = creation;
                } catch (...) {
                    // The entry's index and extension are attached before the error goes on to the
                    // step, which otherwise could not tell which entry failed.
                    p.keys(QStringLiteral("i=") + QString::number(i) + QStringLiteral("}m.aFF(i).ext=") + m_store.ext(i));
                    throw;
                }
            });
            if (!goOn) return;
        }
        std::vector<qint32> ranks;
        if (!p.step(5, [&] {
                // Cut to the j records in use, so that blank ones take no part in the sort.
                m_extensionTable.redimPreserve(j - 1);
                sortFileTypes(1);
                ranks.assign(static_cast<size_t>(j), 0);
                for (size_t pos = 0; pos < m_extensionSortIndex.size(); ++pos) {
                    // The sort index gives the creation number at each position, and ranks is its
                    // inverse. With txt created as 0, doc as 1 and a sort index of {1, 0}, ranks
                    // becomes {1, 0}: txt entries change from 0 to 1 and doc entries from 1 to 0.
                    const qint32 rec = m_extensionSortIndex[pos];
                    m_extensionTable.mut(rec).rank = static_cast<qint32>(pos);
                    ranks[static_cast<size_t>(rec)] = static_cast<qint32>(pos);
                }
            }))
            return;
        if (!p.step(6, [&] {
                for (qint32 i = 0; i <= upper; ++i) {
                    // Up to here typeIndex holds a creation number, afterwards a rank. A number
                    // outside ranks throws instead of reading past its end.
                    const qint32 rank = ranks.at(static_cast<size_t>(m_store.aFF.at(i).typeIndex));
                    if (m_store.aFF.at(i).typeIndex != rank) m_store.aFF.mut(i).typeIndex = rank;
                }
            }))
            return;
    }
    p.step(7, [&] {
        // The records are needed only to work out the ranks. A set without files comes here
        // directly and counts as resolved too.
        m_extensionTable.erase();
        m_typesResolved = true;
    });
}

void cFindFiles::extensionsSetArray() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("extensionsSetArray"));
    p.step(1, [&] {
        m_initialArraySize = 3500;
        // Files and status get the same bound, since one entry index is used for both.
        m_store.redimFiles(3500);
        m_store.redimStatus(3500);
    });
}

void cFindFiles::createExtensionsArray() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("createExtensionsArray"));
    // Old groups go first, so a set without rows ends with an empty list and not with the groups
    // of an earlier call.
    if (!p.step(1, [&] {
            m_extensionGroups.clear();
            resolveAllFType();
        }))
        return;
    // An empty set has no groups (no rows of blank records).
    if (!m_store.filesDimensioned() || m_sortIndex.empty()) return;
    if (!p.step(3, [&] {
            // The shorter of the two arrays decides: with an upper bound of 9 and 8 sorted rows,
            // the last row is min(9, 7) = 7.
            const qint32 upper = std::min<qint32>(m_store.aFF.ubound(), static_cast<qint32>(m_sortIndex.size()) - 1);
            m_extensionGroups.reserve(64);
            const qint32 first = usePointer(0);
            ExtensionGroup g;
            g.ext = m_store.ext(first).toLower();
            g.typeIndex = m_store.aFF.at(first).typeIndex;
            g.typeText = m_services.typeText(m_store.ext(first));
            m_extensionGroups.push_back(g);
            for (qint32 r = 0; r <= upper; ++r) {
                const qint32 e = usePointer(r);
                const QString& ext = m_store.ext(e);
                // Fetched anew for each row, because push_back below may move the groups in
                // memory; 64 is only a reservation.
                ExtensionGroup& current = m_extensionGroups.back();
                // Rows of one extension are adjacent: the set was sorted by type and extension.
                if (ext == current.ext) {
                    // A group that began at row 4 with 10 bytes and meets 20 more at row 5 then
                    // holds 2 files, 30 bytes and rows 4 to 5.
                    ++current.fileCount;
                    current.byteTotal += m_store.aFF.at(e).size;
                    current.lastRow = r;
                    continue;
                }
                ExtensionGroup next;
                next.ext = ext;
                next.fileCount = 1;
                next.byteTotal = m_store.aFF.at(e).size;
                next.typeIndex = m_store.aFF.at(e).typeIndex;
                next.firstRow = r;
                next.lastRow = r;
                next.typeText = m_services.typeText(ext);
                m_extensionGroups.push_back(std::move(next));
            }
        }))
        return;
    p.step(6, [&] { resolveAllFType(); });
}

void cFindFiles::fillExtGrid(ResultGrid& grid) const {
    const QChar tab(u'\t');
    for (size_t i = 0; i < m_extensionGroups.size(); ++i) {
        const ExtensionGroup& g = m_extensionGroups[i];
        // The first column counts from 1, while the first and last row stay zero-based positions
        // in the sorted set.
        grid.AddItem(QString::number(i + 1) + tab + g.ext + tab + Format::thousands(g.fileCount) + tab + Format::thousands(g.byteTotal) +
                         tab + g.typeText + tab + QString::number(g.firstRow) + tab + QString::number(g.lastRow),
                     -1);
    }
}
