#pragma once
#include "platform/DirReader.h"
#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

// One folder read in one pass, its entries typed and in name order. The buffers are kept from
// one read to the next, so listing folder after folder allocates only while they still grow.
// Names point into the listing's own buffer and stay valid until the next read; copying is
// disabled because a copy's names would point into this listing.
class SortedListing {
public:
    // Symbolic links are never followed, so a link is a link whatever it points to; pipes,
    // sockets, devices and entries that vanished before their type was read are Other.
    enum class Type : quint8 { Folder, File, Link, Other };

    struct Entry {
        const char* name = nullptr;  // NUL-terminated
        quint32 length = 0;
        Type type = Type::Other;
        QByteArrayView view() const { return QByteArrayView(name, length); }
    };

    SortedListing() = default;
    SortedListing(SortedListing&&) = default;
    SortedListing& operator=(SortedListing&&) = default;
    SortedListing(const SortedListing&) = delete;
    SortedListing& operator=(const SortedListing&) = delete;

    // Lists `dir` (all but "." and ".."), types the entries and orders them by name: ASCII
    // letters without case, then by their exact bytes, so the order does not depend on the file
    // system's. False when the listing failed part way: what was read is kept and ordered.
    bool read(DirReader& dir);
    // Empty, keeping its buffers for the next listing.
    void clear();
    // The errno of the last read that failed part way; 0 after a complete one.
    int error() const { return m_error; }

    size_t size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }
    const Entry& operator[](size_t i) const { return m_entries[i]; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return m_entries.data() + m_entries.size(); }

private:
    // An entry while it is ordered: its first eight bytes folded, as one number, decide most
    // comparisons without reaching into the name buffer.
    struct Item {
        quint64 key;
        quint32 offset;
        quint32 length;
        Type type;
    };

    std::vector<char> m_names;
    std::vector<DirReader::Entry> m_raw;
    std::vector<Item> m_items;
    std::vector<Entry> m_entries;
    int m_error = 0;
};
