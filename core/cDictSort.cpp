#include "core/cDictSort.h"
#include <algorithm>

namespace DictSortOrder {
// Text fields order without regard to case; equal but differently written texts then order by
// their exact characters, so the result does not depend on the order the entries came in.
int compareText(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}
}

cDictSort::cDictSort() : cObject(QStringLiteral("cDictSort"), NoLines) {}

cDictSort::~cDictSort() {
    if (m_dictionary) m_dictionary->removeAll();
    m_dictionary = nullptr;
}

void cDictSort::useDictionary(StringDict& dictionary) {
    m_dictionary = &dictionary;
    m_keyList.clear();
    m_itemList.clear();
    for (const auto& e : dictionary) {
        m_keyList.append(e.key);
        m_itemList.append(e.item);
    }
    dictionary.removeAll();
    m_entryRecords.clear();
    m_entryRecords.reserve(static_cast<size_t>(m_keyList.size()));
    for (qsizetype i = 0; i < m_keyList.size(); ++i) m_entryRecords.push_back(EntryRecord{m_keyList[i], m_itemList[i]});
}

void cDictSort::sort(qint16 mode) {
    m_sort = mode;
    // After a sort the records are gone: a second sort leaves the dictionary as it is.
    if (m_entryRecords.empty() || !m_dictionary) return;

    const size_t n = m_entryRecords.size();
    m_sortedIndex.resize(n);
    for (size_t i = 0; i < n; ++i) m_sortedIndex[i] = static_cast<qsizetype>(i);

    const bool itemFirst = mode == 2 || mode == -2;
    const bool descending = mode < 0;
    if (mode == 1 || mode == 2 || mode == -1 || mode == -2) {
        const auto& recs = m_entryRecords;
        std::stable_sort(m_sortedIndex.begin(), m_sortedIndex.end(), [&](qsizetype a, qsizetype b) {
            const EntryRecord& ra = recs[static_cast<size_t>(a)];
            const EntryRecord& rb = recs[static_cast<size_t>(b)];
            int c = DictSortOrder::compareText(itemFirst ? ra.item : ra.key, itemFirst ? rb.item : rb.key);
            if (c == 0) c = DictSortOrder::compareText(itemFirst ? ra.key : ra.item, itemFirst ? rb.key : rb.item);
            return descending ? c > 0 : c < 0;
        });
    }

    for (qsizetype i = 0; i < m_keyList.size(); ++i) {
        const EntryRecord& r = m_entryRecords[static_cast<size_t>(m_sortedIndex[static_cast<size_t>(i)])];
        m_dictionary->set(r.key, r.item);
    }
    m_entryRecords.clear();
}
