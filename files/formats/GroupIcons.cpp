#include "files/formats/GroupIcons.h"
#include "files/formats/PeResources.h"
#include "files/formats/clsPEInfo.h"
#include <map>
#include <set>

namespace GroupIconsDetail {

constexpr uint16_t kIcon = 3, kGroupIcon = 14;

void put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, uint16_t(v & 0xFFFF));
    put16(b, uint16_t(v >> 16));
}

// The first language's data of each name of a type: (id or -1 for a named one, bytes). A
// language directory or a data entry met again (names pointing at the same place, or back at
// their own directory) counts once, so the list is never longer than the tree.
QList<std::pair<int, ByteView>> resourcesOf(const PeResources& tree, uint16_t type) {
    QList<std::pair<int, ByteView>> out;
    for (const PeResources::Entry& t : tree.entries()) {
        if (t.named || t.id != type || !t.isDirectory) continue;
        std::set<uint32_t> seenDirectories, seenLeaves;
        for (const PeResources::Entry& n : tree.entries(t.offset)) {
            if (!n.isDirectory || !seenDirectories.insert(n.offset).second) continue;
            for (const PeResources::Entry& l : tree.entries(n.offset)) {
                if (l.isDirectory) continue;
                if (seenLeaves.insert(l.offset).second) out.append({n.named ? -1 : int(n.id), tree.data(l)});
                break;
            }
        }
        break;
    }
    return out;
}

}  // namespace GroupIconsDetail

QList<QByteArray> GroupIcons::icoFiles(const QString& path) {
    using namespace GroupIconsDetail;
    QList<QByteArray> result;
    clsPEInfo pe;
    if (!pe.Load(path)) return result;
    const PeResources tree(pe);
    if (!tree.isValid()) return result;
    std::map<int, ByteView> images;
    for (const auto& [id, data] : resourcesOf(tree, kIcon))
        if (id >= 0) images.emplace(id, data);
    // Groups may share images, but all icons together holding more than twice the file's bytes
    // means groups were made to repeat them: the icons up to there are all there is.
    uint64_t budget = 2 * pe.view().size();
    for (const auto& [id, group] : resourcesOf(tree, kGroupIcon)) {
        (void)id;
        const uint16_t count = group.u16(4).value_or(0);
        QByteArray entries, data;
        uint16_t kept = 0;
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t at = 6 + uint64_t(i) * 14;
            if (!group.has(at, 14)) break;
            const auto image = images.find(group.u16(at + 12).value_or(0));
            if (image == images.end() || image->second.size() == 0) continue;
            if (image->second.size() + 16 > budget) return result;
            budget -= image->second.size() + 16;
            entries.append(reinterpret_cast<const char*>(group.data() + at), 8);  // size, colours, planes, bits
            put32(entries, uint32_t(image->second.size()));
            put32(entries, 0);  // the offset, set below
            data.append(reinterpret_cast<const char*>(image->second.data()), qsizetype(image->second.size()));
            ++kept;
        }
        if (kept == 0) continue;
        QByteArray ico;
        put16(ico, 0);
        put16(ico, 1);
        put16(ico, kept);
        uint32_t offset = 6 + uint32_t(kept) * 16;
        for (uint16_t i = 0; i < kept; ++i) {
            QByteArray entry = entries.mid(i * 16, 16);
            const uint32_t size = uint8_t(entry[8]) | (uint32_t(uint8_t(entry[9])) << 8) | (uint32_t(uint8_t(entry[10])) << 16) |
                                  (uint32_t(uint8_t(entry[11])) << 24);
            QByteArray off;
            put32(off, offset);
            entry.replace(12, 4, off);
            ico += entry;
            offset += size;
        }
        result.append(ico + data);
    }
    return result;
}
