/*
 * Reads one folder through a DirReader, gives each entry a type and sorts the result by name. read
 * fills the name buffer and the raw entries, builds compact sort items from them, sorts those, and
 * only then makes the public entries, whose pointers lead into the name buffer.
 */
#include "core/SortedListing.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Packs the first eight bytes, case folded, with the first in the highest place, so comparing two
// numbers compares the names. Shorter names are filled up with zeros: "Ab" gives
// 0x6162000000000000 and sorts before "abc".
quint64 sortKey(const char* name, quint32 length) {
    quint64 k = 0;
    for (quint32 i = 0; i < 8; ++i)
        k = (k << 8) | (i < length ? lowerAscii(static_cast<unsigned char>(name[i])) : 0u);
    return k;
}

SortedListing::Type typeOf(unsigned char dirType) {
    switch (dirType) {
    case DT_DIR: return SortedListing::Type::Folder;
    case DT_REG: return SortedListing::Type::File;
    case DT_LNK: return SortedListing::Type::Link;
    default: return SortedListing::Type::Other;
    }
}

// The type of an entry the file system lists without one, from the entry itself.
SortedListing::Type typeAt(const DirReader& dir, const char* name) {
    struct statx st {};
    if (!dir.statAt(name, STATX_TYPE, st)) return SortedListing::Type::Other;
    if (S_ISDIR(st.stx_mode)) return SortedListing::Type::Folder;
    if (S_ISREG(st.stx_mode)) return SortedListing::Type::File;
    if (S_ISLNK(st.stx_mode)) return SortedListing::Type::Link;
    return SortedListing::Type::Other;
}

}

void SortedListing::clear() {
    m_names.clear();
    m_raw.clear();
    m_items.clear();
    m_entries.clear();
    m_error = 0;
}

bool SortedListing::read(DirReader& dir) {
    clear();
    // Cleared so that a value left by an earlier call is not taken for this read's failure.
    errno = 0;
    const bool complete = dir.readAll(m_names, m_raw);
    m_error = complete ? 0 : (errno != 0 ? errno : EBADF);

    m_items.reserve(m_raw.size());
    for (const DirReader::Entry& e : m_raw) {
        const char* name = m_names.data() + e.nameOffset;
        const Type type = e.type == DT_UNKNOWN ? typeAt(dir, name) : typeOf(e.type);
        m_items.push_back(Item{sortKey(name, e.nameLength), e.nameOffset, e.nameLength, type});
    }
    const char* names = m_names.data();
    std::sort(m_items.begin(), m_items.end(), [names](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        const auto* pa = reinterpret_cast<const unsigned char*>(names + a.offset);
        const auto* pb = reinterpret_cast<const unsigned char*>(names + b.offset);
        const quint32 n = std::min(a.length, b.length);
        // Equal keys mean the first eight folded bytes match, so the comparison resumes at index
        // 8.
        for (quint32 i = 8; i < n; ++i) {
            const unsigned char la = lowerAscii(pa[i]), lb = lowerAscii(pb[i]);
            if (la != lb) return la < lb;
        }
        if (a.length != b.length) return a.length < b.length;
        // Only letter case can differ by now; the exact bytes settle it, so "README" comes before
        // "readme".
        return std::memcmp(pa, pb, n) < 0;
    });
    m_entries.reserve(m_items.size());
    for (const Item& i : m_items) m_entries.push_back(Entry{names + i.offset, i.length, i.type});
    return complete;
}
