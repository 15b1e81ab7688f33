#include "files/formats/PeResources.h"
#include "files/formats/clsPEInfo.h"
#include <algorithm>

PeResources::PeResources(const clsPEInfo& pe) : m_pe(pe) {
    uint64_t offset = 0;
    uint32_t size = 0;
    if (!pe.directory(2, offset, size)) return;
    // The tree's own size is not trusted: everything from its start to the file's end is readable.
    m_tree = pe.view().sub(offset, pe.view().size() - offset);
    m_valid = m_tree.size() >= 16;
    m_entryBudget = m_tree.size() / 8;
    m_charBudget = m_tree.size() / 2;
}

QString PeResources::nameAt(uint32_t offset) const {
    // A counted UTF-16 name, relative to the tree's start.
    if (const auto known = m_names.constFind(offset); known != m_names.constEnd()) return *known;
    const uint64_t len = std::min<uint64_t>(m_tree.u16(offset).value_or(0), m_charBudget);
    m_charBudget -= len;
    const ByteView chars = m_tree.sub(uint64_t(offset) + 2, len * 2);
    QString name;
    name.reserve(qsizetype(chars.size() / 2));
    for (uint64_t k = 0; k + 1 < chars.size(); k += 2) name.append(QChar(*chars.u16(k)));
    m_names.insert(offset, name);
    return name;
}

QList<PeResources::Entry> PeResources::entries(uint32_t offset) const {
    if (!m_valid || !m_tree.has(offset, 16)) return {};
    if (const auto known = m_directories.constFind(offset); known != m_directories.constEnd()) return *known;
    QList<Entry> out;
    const uint64_t count = std::min<uint64_t>(uint32_t(*m_tree.u16(offset + 12)) + *m_tree.u16(offset + 14), m_entryBudget);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = uint64_t(offset) + 16 + i * 8;
        if (!m_tree.has(at, 8)) break;
        --m_entryBudget;
        const uint32_t nameField = *m_tree.u32(at);
        const uint32_t dataField = *m_tree.u32(at + 4);
        Entry e;
        e.named = nameField & 0x80000000u;
        if (e.named)
            e.name = nameAt(nameField & 0x7FFFFFFFu);
        else
            e.id = uint16_t(nameField);
        e.isDirectory = dataField & 0x80000000u;
        e.offset = dataField & 0x7FFFFFFFu;
        out.append(e);
    }
    m_directories.insert(offset, out);
    return out;
}

ByteView PeResources::data(const Entry& leaf) const {
    if (!m_valid || leaf.isDirectory || !m_tree.has(leaf.offset, 16)) return {};
    const int64_t at = m_pe.rvaToOffset(*m_tree.u32(leaf.offset));
    if (at < 0) return {};
    return m_pe.view().sub(uint64_t(at), *m_tree.u32(leaf.offset + 4));
}

std::optional<ByteView> PeResources::find(uint16_t type) const {
    const QList<Entry> types = entries();
    auto typeIt = std::find_if(types.begin(), types.end(), [&](const Entry& e) { return !e.named && e.id == type; });
    if (typeIt == types.end() || !typeIt->isDirectory || typeIt->offset == 0) return std::nullopt;
    const QList<Entry> names = entries(typeIt->offset);
    if (names.isEmpty()) return std::nullopt;
    auto nameIt = std::find_if(names.begin(), names.end(), [](const Entry& e) { return !e.named && e.id == 1; });
    const Entry& name = nameIt != names.end() ? *nameIt : names.front();
    if (!name.isDirectory || name.offset == 0 || name.offset == typeIt->offset) return std::nullopt;
    const QList<Entry> langs = entries(name.offset);
    const Entry* pick = nullptr;
    for (uint16_t want : {uint16_t(0), uint16_t(0x0409)}) {
        for (const Entry& e : langs)
            if (!pick && !e.named && e.id == want) pick = &e;
    }
    if (!pick && !langs.isEmpty()) pick = &langs.front();
    if (!pick || pick->isDirectory) return std::nullopt;
    const ByteView bytes = data(*pick);
    if (bytes.size() == 0) return std::nullopt;
    return bytes;
}
