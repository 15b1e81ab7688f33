/*
 * Parses a compound file in the constructor, then answers lookups from tables held in memory. The
 * steps depend on each other: the header gives the sector size, the DIFAT lists the FAT sectors,
 * and the FAT is needed to follow the directory, mini FAT and mini stream chains. The status turns
 * Ok only on the last line, and the name and stream lookups return nothing without it. A lookup by
 * name goes from children through find to stream, which picks the ordinary or the mini sector
 * chain by size.
 */
#include "files/formats/CompoundFile.h"
#include "files/formats/ByteView.h"
#include <QtEndian>

namespace {
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
// Same value as kFree but used for directory links, where it means no sibling or child.
constexpr uint32_t kNoStream = 0xFFFFFFFF;
const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
}  // namespace

bool CompoundFile::looksLikeCompound(const QByteArray& bytes) { return bytes.startsWith(QByteArrayView(kSignature, 8)); }

CompoundFile::CompoundFile(const QByteArray& bytes) : m_bytes(bytes) {
    if (!looksLikeCompound(bytes)) return;
    // Set before any parsing, so each early return below leaves the file marked Damaged.
    m_status = Status::Damaged;
    const ByteView v(m_bytes);
    if (v.size() < 512) return;
    // The header reads below are dereferenced unchecked because 512 bytes are present; the
    // furthest, the last of the 109 FAT numbers, ends exactly at byte 512.
    const uint16_t major = *v.u16(0x1A);
    const uint16_t shift = *v.u16(0x1E);
    const uint16_t miniShift = *v.u16(0x20);
    // Only shifts 9 and 12 pass, giving sectors of 512 or 4096 bytes; mini sectors must be 64
    // bytes.
    if (*v.u16(0x1C) != 0xFFFE || (shift != 9 && shift != 12) || miniShift != 6) return;
    m_sectorSize = 1u << shift;
    m_miniSectorSize = 1u << miniShift;
    m_miniCutoff = *v.u32(0x38);
    const uint64_t sectorsInFile = v.size() / m_sectorSize;  // the header takes the first slot
    const uint32_t perSector = m_sectorSize / 4;
    // A last sector cut short reads as free entries.
    auto rd = [&](uint64_t at) { return v.u32(at).value_or(kFree); };

    // FAT sector numbers: 109 in the header, then the DIFAT chain.
    std::vector<uint32_t> fatSectors;
    // The stored count is capped by the sectors the file can hold, so a huge value cannot inflate
    // the table.
    const uint64_t fatCount = std::min<uint64_t>(*v.u32(0x2C), sectorsInFile);
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
        const uint32_t s = *v.u32(0x4C + 4 * i);
        if (s == kFree || s == kEndOfChain) break;
        fatSectors.push_back(s);
    }
    std::vector<bool> seenDifat(sectorsInFile, false);
    for (uint32_t d = *v.u32(0x44); fatSectors.size() < fatCount && d != kEndOfChain && d != kFree;) {
        if (!sectorInFile(d) || seenDifat[d]) return;
        seenDifat[d] = true;
        const uint64_t base = uint64_t(d + 1) * m_sectorSize;
        // The last slot of a DIFAT sector is the number of the next one, so a 512-byte sector
        // gives at most 127 FAT sectors.
        for (uint32_t i = 0; i + 1 < perSector && fatSectors.size() < fatCount; ++i) {
            const uint32_t s = rd(base + 4 * i);
            if (s == kFree) continue;
            fatSectors.push_back(s);
        }
        d = rd(base + m_sectorSize - 4);
    }
    // List order matters: the tables are joined so that m_fat[s] is the sector that follows s in
    // its chain.
    for (uint32_t s : fatSectors) {
        if (!sectorInFile(s)) return;
        const uint64_t base = uint64_t(s + 1) * m_sectorSize;
        for (uint32_t i = 0; i < perSector; ++i) m_fat.push_back(rd(base + 4 * i));
    }

    // The directory: a chain of unknown length, ended by the end mark.
    QByteArray dir;
    std::vector<bool> seen(m_fat.size(), false);
    for (uint32_t s = *v.u32(0x30); s != kEndOfChain;) {
        if (s >= m_fat.size() || seen[s] || !sectorInFile(s)) return;
        seen[s] = true;
        // Sector s starts at (s + 1) * size because the header takes the first slot: with 512-byte
        // sectors, sector 0 starts at byte 512.
        dir += m_bytes.mid(qsizetype(s + 1) * m_sectorSize, m_sectorSize);
        s = m_fat[s];
    }
    const ByteView dv(dir);
    for (uint64_t at = 0; at + 128 <= dv.size(); at += 128) {
        Entry e;
        const uint16_t nameBytes = std::min<uint16_t>(*dv.u16(at + 0x40), 64);
        // The stored length counts bytes including the terminator, so 10 bytes give 4 characters;
        // 0 or 1 gives an empty name.
        const int chars = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;
        e.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at), chars);
        e.type = *dv.u8(at + 0x42);
        e.left = *dv.u32(at + 0x44);
        e.right = *dv.u32(at + 0x48);
        e.child = *dv.u32(at + 0x4C);
        e.clsid = dv.bytes(at + 0x50, 16);
        e.start = *dv.u32(at + 0x74);
        // With major version 3 only the low 32 bits are taken as the size, and the upper half is
        // ignored.
        e.size = major == 3 ? *dv.u32(at + 0x78) : *dv.u64(at + 0x78);
        m_entries.push_back(e);
    }
    // Entry 0 must be the root, as rootClsid and the default storage argument rely on that index.
    if (m_entries.empty() || m_entries[0].type != 5) return;

    // The mini FAT and the mini stream (the root's stream).
    std::fill(seen.begin(), seen.end(), false);
    // A start of end mark or free means there is no mini FAT, which is not an error.
    for (uint32_t s = *v.u32(0x3C); s != kEndOfChain && s != kFree;) {
        if (s >= m_fat.size() || seen[s] || !sectorInFile(s)) return;
        seen[s] = true;
        const uint64_t base = uint64_t(s + 1) * m_sectorSize;
        for (uint32_t i = 0; i < perSector; ++i) m_miniFat.push_back(rd(base + 4 * i));
        s = m_fat[s];
    }
    const Entry& root = m_entries[0];
    if (root.size > 0) {
        // The mini stream lies in ordinary sectors whatever its size, so the cutoff is not applied
        // to it.
        std::optional<QByteArray> mini = readChain(root.start, root.size);
        if (!mini) return;
        m_miniStream = *mini;
    }
    m_status = Status::Ok;
}

bool CompoundFile::sectorInFile(uint32_t sector) const {
    // True when at least one byte of the sector exists, so a last sector cut short passes. The
    // 64-bit sum keeps 0xFFFFFFFF from wrapping to 0.
    return uint64_t(sector + 1ull) * m_sectorSize < uint64_t(m_bytes.size());
}

std::optional<QByteArray> CompoundFile::readChain(uint32_t start, uint64_t size) const {
    // Checked before the reserve, so a false size cannot ask for more memory than the file itself
    // takes.
    if (size > uint64_t(m_bytes.size())) return std::nullopt;
    QByteArray out;
    out.reserve(qsizetype(size));
    std::vector<bool> seen(m_fat.size(), false);
    for (uint32_t s = start; uint64_t(out.size()) < size;) {
        // The end mark also lands here, being beyond the table: a chain that ends before `size`
        // bytes gives none. A size of 0 never enters the loop, so its start is not looked at.
        if (s >= m_fat.size() || seen[s] || !sectorInFile(s)) return std::nullopt;
        seen[s] = true;
        out += m_bytes.mid(qsizetype(s + 1) * m_sectorSize, m_sectorSize);
        s = m_fat[s];
    }
    if (uint64_t(out.size()) < size) return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

std::optional<QByteArray> CompoundFile::readMiniChain(uint32_t start, uint64_t size) const {
    if (size > uint64_t(m_miniStream.size())) return std::nullopt;
    QByteArray out;
    std::vector<bool> seen(m_miniFat.size(), false);
    for (uint32_t s = start; uint64_t(out.size()) < size;) {
        // Mini sectors count from the start of the mini stream with no header slot, so number 2
        // covers bytes 128 to 191, and all 64 must be there.
        if (s >= m_miniFat.size() || seen[s] || uint64_t(s + 1ull) * m_miniSectorSize > uint64_t(m_miniStream.size()))
            return std::nullopt;
        seen[s] = true;
        out += m_miniStream.mid(qsizetype(s) * m_miniSectorSize, m_miniSectorSize);
        s = m_miniFat[s];
    }
    out.truncate(qsizetype(size));
    return out;
}

// The first three groups are stored little-endian and the last eight bytes in reading order: 06 09
// 02 00 begins the text as 00020906.
QString CompoundFile::clsidText(const QByteArray& c) {
    if (c.size() != 16) return QString();
    const auto* b = reinterpret_cast<const uchar*>(c.constData());
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(qFromLittleEndian<uint32_t>(b), 8, 16, QLatin1Char('0'))
        .arg(qFromLittleEndian<uint16_t>(b + 4), 4, 16, QLatin1Char('0'))
        .arg(qFromLittleEndian<uint16_t>(b + 6), 4, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(c.mid(8, 2).toHex()), QString::fromLatin1(c.mid(10, 6).toHex()))
        .toUpper();
}

QString CompoundFile::rootClsid() const { return isValid() ? clsidText(m_entries[0].clsid) : QString(); }

const CompoundFile::Entry* CompoundFile::entry(uint32_t index) const {
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

QList<uint32_t> CompoundFile::children(uint32_t storage) const {
    QList<uint32_t> out;
    const Entry* parent = entry(storage);
    if (!isValid() || !parent) return out;
    // In-order walk of the sibling tree; the visited set ends any cycle.
    std::vector<bool> seen(m_entries.size(), false);
    std::vector<uint32_t> stack;
    uint32_t cur = parent->child;
    while (true) {
        // Goes down the left links, stacking each node; a link out of range or already visited
        // counts as no link.
        while (cur != kNoStream && cur < m_entries.size() && !seen[cur]) {
            seen[cur] = true;
            stack.push_back(cur);
            cur = m_entries[cur].left;
        }
        if (stack.empty()) break;
        const uint32_t node = stack.back();
        stack.pop_back();
        out.append(node);
        cur = m_entries[node].right;
    }
    return out;
}

std::optional<uint32_t> CompoundFile::find(const QString& name, uint32_t storage) const {
    for (uint32_t i : children(storage))
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return std::nullopt;
}

std::optional<QByteArray> CompoundFile::stream(uint32_t index) const {
    const Entry* e = entry(index);
    if (!isValid() || !e || e->type != 2) return std::nullopt;
    // With a cutoff of 4096, a stream of 4095 bytes is read from the mini stream and one of 4096
    // from ordinary sectors.
    if (e->size < m_miniCutoff) return readMiniChain(e->start, e->size);
    return readChain(e->start, e->size);
}

std::optional<QByteArray> CompoundFile::stream(const QString& name) const {
    const std::optional<uint32_t> i = find(name);
    if (!i) return std::nullopt;
    return stream(*i);
}
