#include "files/formats/clsPEInfo.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "files/formats/AnsiText.h"
#include "platform/PathText.h"
#include "platform/SymbolNames.h"
#include <QDir>
#include <QFile>
#include <cstdio>
#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uint32_t kMaxExports = 65536;

QByteArray readWholeFile(const QString& path) {
    const QByteArray name = PathText::encode(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 64) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        bytes.truncate(got);  // the file may have shrunk meanwhile
    }
    ::close(fd);
    return bytes;
}
}  // namespace

clsPEInfo::clsPEInfo() : cObject(QStringLiteral("cIsPEInfo"), NoLines) {}

clsPEInfo::~clsPEInfo() = default;

bool clsPEInfo::Load(const QString& path) {
    Unload();
    return LoadBytes(readWholeFile(path));
}

bool clsPEInfo::LoadBytes(const QByteArray& bytes) {
    Unload();
    m_file = bytes;
    m_view = ByteView(m_file);
    const ByteView& v = m_view;
    if (v.size() < 64 || v.u16(0) != uint16_t(0x5A4D)) return Unload(), false;
    const uint64_t nt = v.u32(0x3C).value_or(UINT32_MAX);
    if (v.u32(nt) != uint32_t(0x00004550)) return Unload(), false;
    const auto sections = v.u16(nt + 6);
    const auto optSize = v.u16(nt + 20);
    const auto magic = v.u16(nt + 24);
    if (!sections || !optSize || !magic || (*magic != 0x10B && *magic != 0x20B)) return Unload(), false;
    const uint64_t table = nt + 24 + *optSize;
    if (!v.has(table, uint64_t(*sections) * 40)) return Unload(), false;
    m_is64 = *magic == 0x20B;
    m_ntOffset = nt;
    m_sectionTable = table;
    m_sectionCount = *sections;
    m_header.fill(0);
    const ByteView head = v.sub(nt, std::min<uint64_t>(248, v.size() - nt));
    std::copy(head.data(), head.data() + head.size(), m_header.begin());
    m_readBudget = 4 * v.size() + 4096;
    m_loaded = true;
    indexSections();
    return true;
}

void clsPEInfo::indexSections() {
    m_spans.clear();
    // Where each section's range begins (it joins the covering ones) and ends (it leaves them).
    std::vector<std::pair<uint64_t, int64_t>> edges;
    for (uint32_t i = 0; i < m_sectionCount; ++i) {
        const uint64_t h = m_sectionTable + uint64_t(i) * 40;
        const uint64_t va = m_view.u32(h + 12).value_or(0), rawSize = m_view.u32(h + 16).value_or(0);
        if (rawSize == 0) continue;
        edges.push_back({va, int64_t(i)});
        edges.push_back({va + rawSize, -1 - int64_t(i)});
    }
    std::sort(edges.begin(), edges.end());
    std::set<uint32_t> covering;
    for (size_t e = 0; e < edges.size();) {
        const uint64_t at = edges[e].first;
        for (; e < edges.size() && edges[e].first == at; ++e) {
            if (edges[e].second >= 0) covering.insert(uint32_t(edges[e].second));
            else covering.erase(uint32_t(-1 - edges[e].second));
        }
        m_spans.push_back({at, covering.empty() ? kNoSection : *covering.begin()});
    }
}

void clsPEInfo::Unload() {
    m_loaded = false;
    m_is64 = false;
    m_file.clear();
    m_view = ByteView();
    m_sectionCount = 0;
    m_spans.clear();
    m_readBudget = 0;
    m_header.fill(0);
}

bool clsPEInfo::spend(uint64_t n) const {
    if (n > m_readBudget) {
        m_readBudget = 0;
        return false;
    }
    m_readBudget -= n;
    return true;
}

uint16_t clsPEInfo::headerU16(int at) const { return uint16_t(m_header[at] | m_header[at + 1] << 8); }

uint32_t clsPEInfo::headerU32(int at) const { return uint32_t(headerU16(at)) | uint32_t(headerU16(at + 2)) << 16; }

QString clsPEInfo::versionText(int at) const {
    return QString::number(headerU16(at)) + QLatin1Char('.') + QString::number(headerU16(at + 2));
}

QString clsPEInfo::LinkerVer() const {
    return QString::number(m_header[26]) + QLatin1Char('.') + QString::number(m_header[27]);
}

QString clsPEInfo::SubSystem() const {
    switch (headerU16(92)) {
    case 1: return QStringLiteral("Native");
    case 2: return QStringLiteral("Win GUI");
    case 3: return QStringLiteral("Win Console");
    case 5: return QStringLiteral("OS/2 Console");
    case 7: return QStringLiteral("Posix Console");
    case 9: return QStringLiteral("Win CE");
    default: return QStringLiteral("Unknown");
    }
}

QString clsPEInfo::MachineName() const {
    switch (Machine()) {
    case 0x014C: return QStringLiteral("x86");
    case 0x0162: case 0x0166: case 0x0168: case 0x0169: return QStringLiteral("MIPS");
    case 0x0184: return QStringLiteral("Alpha");
    case 0x01A2: return QStringLiteral("SH3");
    case 0x01A4: return QStringLiteral("SH3E");
    case 0x01A6: return QStringLiteral("SH4");
    case 0x01C0: return QStringLiteral("ARM");
    case 0x01F0: return QStringLiteral("PowerPC");
    default: return QStringLiteral("Unknown");
    }
}

int64_t clsPEInfo::rvaToOffset(uint32_t rva) const {
    if (!m_loaded) return -1;
    // The first section in the table whose range holds the address.
    const auto after = std::upper_bound(m_spans.cbegin(), m_spans.cend(), uint64_t(rva),
                                        [](uint64_t a, const Span& s) { return a < s.start; });
    if (after == m_spans.cbegin() || std::prev(after)->section == kNoSection) return -1;
    const uint64_t h = m_sectionTable + uint64_t(std::prev(after)->section) * 40;
    const uint32_t va = m_view.u32(h + 12).value_or(0);
    const uint32_t rawPtr = m_view.u32(h + 20).value_or(0);
    const uint64_t off = uint64_t(rawPtr) + (rva - va);
    return off < m_view.size() ? int64_t(off) : -1;
}

bool clsPEInfo::directory(int index, uint64_t& offset, uint32_t& size) const {
    if (!m_loaded) return false;
    const uint64_t opt = m_ntOffset + 24;
    const uint64_t countAt = opt + (m_is64 ? 108 : 92);
    const uint64_t dirs = opt + (m_is64 ? 112 : 96);
    const uint16_t optSize = m_view.u16(m_ntOffset + 20).value_or(0);
    const uint32_t count = m_view.u32(countAt).value_or(0);
    const uint64_t entry = dirs + uint64_t(index) * 8;
    // The entry must lie inside both the declared directory count and the optional header.
    if (uint32_t(index) >= count || entry + 8 > opt + optSize) return false;
    const uint32_t rva = m_view.u32(entry).value_or(0);
    size = m_view.u32(entry + 4).value_or(0);
    if (rva == 0) return false;
    const int64_t off = rvaToOffset(rva);
    if (off < 0) return false;
    offset = uint64_t(off);
    return true;
}

QString clsPEInfo::StringAtRva(uint32_t rva) const {
    const int64_t off = rvaToOffset(rva);
    if (off < 0 || m_readBudget == 0) return {};
    const QByteArray text = m_view.cString(uint64_t(off), m_readBudget);
    spend(uint64_t(text.size()) + 1);
    return AnsiText::decode(text);
}

void clsPEInfo::EnumerateImportedModules(QStringList& list, int32_t& count) const {
    count = 0;
    list.clear();
    uint64_t dir = 0;
    uint32_t size = 0;
    if (!directory(1, dir, size)) return;
    for (uint64_t d = dir; m_view.has(d, 20) && spend(20); d += 20) {
        const uint32_t name = *m_view.u32(d + 12);
        if (name == 0) break;
        list.append(StringAtRva(name));
    }
    count = int32_t(list.size());
}

void clsPEInfo::EnumerateImportedFunctions(const QString& module, QStringList& names, QList<uint16_t>& numbers,
                                           int32_t& count) const {
    count = 0;
    names.clear();
    uint64_t dir = 0;
    uint32_t size = 0;
    if (!directory(1, dir, size)) return;
    const QString wanted = module.toUpper();
    uint64_t d = dir;
    for (;; d += 20) {
        if (!m_view.has(d, 20) || !spend(20)) return;
        const uint32_t name = *m_view.u32(d + 12);
        if (name == 0) return;
        if (StringAtRva(name).toUpper() == wanted) break;
    }
    const uint32_t stamp = *m_view.u32(d + 4);
    const uint32_t thunkRva = stamp == 0xFFFFFFFFu ? *m_view.u32(d) : *m_view.u32(d + 16);
    const int64_t thunks = rvaToOffset(thunkRva);
    if (thunks < 0) return;
    const unsigned width = m_is64 ? 8 : 4;
    int32_t i = 0;
    for (uint64_t t = uint64_t(thunks); m_view.has(t, width) && spend(width); t += width, ++i) {
        const uint64_t entry = m_is64 ? *m_view.u64(t) : *m_view.u32(t);
        if (entry == 0) break;
        const bool byOrdinal = m_is64 ? (entry >> 63) != 0 : (entry >> 31) != 0;
        const uint32_t hintRva = uint32_t(entry);
        const int64_t hint = byOrdinal ? 0 : rvaToOffset(hintRva);
        if (hint < 0) break;  // an address in no section ends the list
        names.resize(i + 1);
        numbers.resize(i + 1);
        if (byOrdinal) {
            numbers[i] = uint16_t(entry & 0xFFFF);
            continue;
        }
        names[i] = StringAtRva(hintRva + 2);
        if (const auto h = m_view.u16(uint64_t(hint))) numbers[i] = *h;
    }
    count = int32_t(names.size());
}

QString clsPEInfo::ordinalText(uint32_t ordinal) {
    return QStringLiteral("%1 (&H%2)").arg(ordinal, 5, 10, QLatin1Char('0')).arg(QString::number(ordinal, 16).toUpper());
}

void clsPEInfo::EnumerateExportedFunctions(QList<Row>& table, int32_t& count) const {
    count = 0;
    table.clear();
    uint64_t dir = 0;
    uint32_t size = 0;
    if (!directory(0, dir, size) || !m_view.has(dir, 40)) return;
    const uint32_t base = *m_view.u32(dir + 16);
    const uint32_t functions = *m_view.u32(dir + 20);
    const uint32_t nameCount = *m_view.u32(dir + 24);
    if (functions == 0 || functions > 0x7FFFFFFF) return;
    count = int32_t(std::min(functions, kMaxExports));
    table.resize(count);
    for (int32_t r = 0; r < count; ++r) table[r][1] = ordinalText(base + uint32_t(r));
    const int64_t names = rvaToOffset(*m_view.u32(dir + 32));
    const int64_t ordinals = rvaToOffset(*m_view.u32(dir + 36));
    if (names < 0 || ordinals < 0) return;
    for (uint32_t c = 0; c < std::min(nameCount, kMaxExports); ++c) {
        const auto nameRva = m_view.u32(uint64_t(names) + uint64_t(c) * 4);
        const auto row = m_view.u16(uint64_t(ordinals) + uint64_t(c) * 2);
        // The tables end with the file, at a name in no section, or at a row the table lacks.
        if (!nameRva || !row || rvaToOffset(*nameRva) < 0 || *row >= uint32_t(count)) break;
        Row& out = table[*row];
        out[0] = StringAtRva(*nameRva);
        // A C++ name reads undecorated; one the demangler cannot read stays as stored.
        if (const std::optional<QByteArray> plain = undecorateSymbolName(out[0].toUtf8())) out[0] = AnsiText::decode(*plain);
        out[1] = ordinalText(base + *row);
        out[2] = QString::number(c);
    }
}

QString clsPEInfo::SectionCharacteristicsText(uint32_t flags) {
    QString t;
    auto add = [&](uint32_t bit, const char* text) {
        if (flags & bit) t += QLatin1String(text) + QLatin1Char('/');
    };
    add(0x20, "Contains executable code");
    add(0x40, "Contains Initialized Data");
    add(0x80, "Contains Uninitialized Data");
    add(0x1000, "Contains COMDAT data");
    static const char* const kAlign[] = {nullptr, "Align 1 byte", "Align 2 bytes", "Align 4 bytes",
                                         "Align 8 bytes", "Align 16 bytes", "Align 32 bytes", "Align 64 bytes"};
    const uint32_t align = (flags >> 20) & 0xF;
    if (align >= 1 && align <= 7) t += QLatin1String(kAlign[align]) + QLatin1Char('/');
    add(0x1000000, "Extended relocations");
    add(0x2000000, "Discardable");
    add(0x4000000, "Not cached");
    add(0x8000000, "Not paged");
    add(0x10000000, "Shared");
    add(0x20000000, "Can execute");
    add(0x40000000, "Can be read");
    add(0x80000000, "Can be written");
    t.chop(1);
    return t;
}

void clsPEInfo::EnumerateSections(QList<Row>& table) const {
    if (!m_loaded) return;
    table.clear();
    table.resize(m_sectionCount);
    for (uint32_t i = 0; i < m_sectionCount; ++i) {
        const uint64_t h = m_sectionTable + uint64_t(i) * 40;
        const QByteArray name = m_view.bytes(h, 8);
        table[i][0] = QString::fromLatin1(name);  // NULs kept: users cut at the first one
        table[i][1] = SectionCharacteristicsText(m_view.u32(h + 36).value_or(0));
        table[i][2] = Format::thousands(m_view.u32(h + 16).value_or(0));
    }
}

uint32_t clsPEInfo::RealCheckSum() const {
    if (!m_loaded) return 0;
    // The image checksum: 16-bit words summed with their carries folded back, the CheckSum
    // field itself left out, plus the file's length.
    const uint64_t skip = m_ntOffset + 24 + 64;
    const uint64_t n = m_view.size();
    const uint8_t* p = m_view.data();
    uint32_t sum = 0;
    auto byteAt = [&](uint64_t j) -> uint32_t { return j >= n || (j >= skip && j < skip + 4) ? 0 : p[j]; };
    for (uint64_t i = 0; i < n; i += 2) {
        const uint32_t word = byteAt(i) | byteAt(i + 1) << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return sum + uint32_t(n);
}

void clsPEInfo::SaveData(const char* address, qint64 count) const {
    if (!address || count < 0) return;
    const QString folder = AppState::sub(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    QFile out(folder + QStringLiteral("/xx"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(address, count);
}
