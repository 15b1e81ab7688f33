#pragma once
#include "files/formats/ByteView.h"
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class clsPEInfo;

// The resource tree of a loaded PE image (type, name, language), read from its bytes. Counts
// are capped by the bytes that could hold the entries; the tree is read at its three fixed
// levels only, so a subdirectory pointing back at an ancestor cannot loop. Each directory and
// each name is read once and kept; all reads together decode no more entries and name
// characters than the tree's bytes could hold, so entries that point back at their own or an
// overlapping directory cost no more than the file's size.
class PeResources {
public:
    struct Entry {
        bool named = false;
        uint16_t id = 0;    // when not named
        QString name;       // when named
        bool isDirectory = false;
        uint32_t offset = 0;  // of the subdirectory or the data entry, from the tree's start
    };

    explicit PeResources(const clsPEInfo& pe);

    bool isValid() const { return m_valid; }
    // The entries of the directory at `offset` (0: the root), in stored order; empty when damaged.
    QList<Entry> entries(uint32_t offset = 0) const;
    // The bytes of a data entry; empty when it lies outside the file.
    ByteView data(const Entry& leaf) const;
    // The resource of a numeric type: name ID 1 else the first; language neutral, 0x0409, else
    // the first.
    std::optional<ByteView> find(uint16_t type) const;

private:
    QString nameAt(uint32_t offset) const;

    const clsPEInfo& m_pe;
    ByteView m_tree;
    bool m_valid = false;
    mutable QHash<uint32_t, QList<Entry>> m_directories;
    mutable QHash<uint32_t, QString> m_names;
    mutable uint64_t m_entryBudget = 0;  // 8-byte entries left to decode
    mutable uint64_t m_charBudget = 0;   // UTF-16 name characters left to decode
};
