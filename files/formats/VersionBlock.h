#pragma once
#include "files/formats/ByteView.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// A version-information block (VS_VERSIONINFO, UTF-16 keys) answering the queries the
// version reader makes: the root's fixed record, the first translation pair and string values.
// Keys are matched without ASCII case ("040904b0" is as common as "040904B0"). Each node's
// children are read only inside its own length, so nesting is finite and never leaves the block.
class VersionBlock {
public:
    explicit VersionBlock(const QByteArray& block);

    bool isValid() const { return m_valid; }
    // The 13 numbers of VS_FIXEDFILEINFO; none when the root has no 52-byte value.
    std::optional<std::array<uint32_t, 13>> fixedRecord() const;
    // Language in the low 16 bits, code page in the high 16 bits.
    std::optional<uint32_t> firstTranslation() const;
    // The string `name` in the table keyed `table` ("040904B0"), cut at its first NUL.
    std::optional<QString> string(const QString& table, const QString& name) const;

private:
    struct Node {
        uint64_t start = 0, end = 0;
        uint16_t valueLength = 0, type = 0;
        QString key;
        uint64_t value = 0, children = 0;
    };
    std::optional<Node> node(uint64_t at, uint64_t limit) const;
    std::optional<Node> child(const Node& parent, const QString& key) const;

    QByteArray m_block;
    ByteView m_view;
    bool m_valid = false;
    Node m_root;
};
