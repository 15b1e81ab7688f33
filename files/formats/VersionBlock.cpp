#include "files/formats/VersionBlock.h"

namespace {
uint64_t alignTo4(uint64_t v) { return (v + 3) & ~uint64_t(3); }
}

VersionBlock::VersionBlock(const QByteArray& block) : m_block(block), m_view(m_block) {
    if (auto root = node(0, m_view.size())) {
        m_root = *root;
        m_valid = m_root.key == QLatin1String("VS_VERSION_INFO");
    }
}

std::optional<VersionBlock::Node> VersionBlock::node(uint64_t at, uint64_t limit) const {
    const auto length = m_view.u16(at);
    if (!length || *length < 6 || at + *length > limit) return std::nullopt;
    Node n;
    n.start = at;
    n.end = at + *length;
    n.valueLength = *m_view.u16(at + 2);
    n.type = *m_view.u16(at + 4);
    uint64_t p = at + 6;
    for (;; p += 2) {
        const auto c = p + 2 <= n.end ? m_view.u16(p) : std::nullopt;
        if (!c) return std::nullopt;  // a key without its NUL
        if (*c == 0) break;
        n.key.append(QChar(*c));
    }
    n.value = alignTo4(p + 2);
    // Text values count characters, binary values bytes.
    const uint64_t valueBytes = n.type == 1 ? uint64_t(n.valueLength) * 2 : n.valueLength;
    n.children = alignTo4(n.value + valueBytes);
    return n;
}

std::optional<VersionBlock::Node> VersionBlock::child(const Node& parent, const QString& key) const {
    for (uint64_t at = parent.children; at + 6 <= parent.end;) {
        const auto c = node(at, parent.end);
        if (!c) return std::nullopt;
        if (c->key.compare(key, Qt::CaseInsensitive) == 0) return c;
        at = alignTo4(c->end);
    }
    return std::nullopt;
}

std::optional<std::array<uint32_t, 13>> VersionBlock::fixedRecord() const {
    if (!m_valid || m_root.valueLength < 52 || m_root.value + 52 > m_root.end) return std::nullopt;
    std::array<uint32_t, 13> r{};
    for (int i = 0; i < 13; ++i) r[i] = *m_view.u32(m_root.value + 4 * i);
    return r;
}

std::optional<uint32_t> VersionBlock::firstTranslation() const {
    if (!m_valid) return std::nullopt;
    const auto info = child(m_root, QStringLiteral("VarFileInfo"));
    if (!info) return std::nullopt;
    const auto translation = child(*info, QStringLiteral("Translation"));
    if (!translation || translation->valueLength < 4 || translation->value + 4 > translation->end) return std::nullopt;
    return m_view.u32(translation->value);
}

std::optional<QString> VersionBlock::string(const QString& table, const QString& name) const {
    if (!m_valid) return std::nullopt;
    const auto info = child(m_root, QStringLiteral("StringFileInfo"));
    if (!info) return std::nullopt;
    const auto strings = child(*info, table);
    if (!strings) return std::nullopt;
    const auto value = child(*strings, name);
    if (!value) return std::nullopt;
    QString text;
    for (uint64_t p = value->value, k = 0; k < value->valueLength && p + 2 <= value->end; p += 2, ++k) {
        const uint16_t c = *m_view.u16(p);
        if (c == 0) break;
        text.append(QChar(c));
    }
    return text;
}
