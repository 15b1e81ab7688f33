#pragma once
#include <QString>
#include <QStringList>
#include <vector>
#include "core/OrderedDict.h"
#include "core/cObject.h"

// Reorders a dictionary by key or by item. The caller hands its dictionary over (which empties
// it), sets the sort mode (which refills it in sorted order) and reads the same dictionary back.
// The sorter keeps a reference to the caller's dictionary and empties it when it ends, so the
// dictionary must outlive the sorter and its sorted entries be used before the sorter is released.
class cDictSort : public cObject {
public:
    cDictSort();
    ~cDictSort() override;

    StringDict* getDictionary() const { return m_dictionary; }
    // 1: key then item ascending; 2: item then key ascending; -1 and -2 the same descending.
    // Any other mode refills the entries in their original order.
    void sort(qint16 mode);
    void useDictionary(StringDict& dictionary);

private:
    struct EntryRecord {
        QString key;
        QString item;
    };
    StringDict* m_dictionary = nullptr;
    QStringList m_keyList;
    QStringList m_itemList;
    std::vector<EntryRecord> m_entryRecords;
    qint16 m_sort = 0;
    std::vector<qsizetype> m_sortedIndex;
};
