#pragma once
#include "core/cObject.h"
#include "files/formats/ByteView.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// Reads a Windows executable image (PE32 or PE32+) from a file's bytes: headers, sections,
// imports and exports. The whole file is read into memory, never mapped, so a file that shrinks
// while it is read cannot fault the process; every structure is bounds-checked, and a walk that
// would leave the file, or an address that lies in no section, ends its list.
class clsPEInfo : public cObject {
public:
    using Row = std::array<QString, 3>;

    clsPEInfo();
    ~clsPEInfo() override;

    QString characteristics() const { return {}; }
    uint32_t Checksum() const { return headerU32(88); }
    uint32_t ImageSize() const { return uint32_t(m_file.size()); }
    QString ImageVer() const { return versionText(68); }
    QString LinkerVer() const;
    QString OSVer() const { return versionText(64); }
    // The 32 bits at offset 52 of the header copy (the high half of a PE32+ base).
    uint32_t PreferredBase() const { return headerU32(52); }
    uint32_t Sections() const { return m_loaded ? m_sectionCount : 0; }
    QString SubSystem() const;
    QString SubSystemVer() const { return versionText(72); }

    bool Load(const QString& path);
    // The same from bytes already read (the fuzz and bench entry).
    bool LoadBytes(const QByteArray& bytes);
    void Unload();
    bool is64Bit() const { return m_is64; }

    void EnumerateExportedFunctions(QList<Row>& table, int32_t& count) const;
    void EnumerateImportedFunctions(const QString& module, QStringList& names, QList<uint16_t>& numbers,
                                    int32_t& count) const;
    void EnumerateImportedModules(QStringList& list, int32_t& count) const;
    void EnumerateSections(QList<Row>& table) const;

    uint32_t Machine() const { return headerU16(4); }
    QString MachineName() const;
    uint32_t RealCheckSum() const;
    // Debugging dump: the bytes go to the workspace's "Temp/xx", replacing what it held.
    void SaveData(const char* address, qint64 count) const;

    static QString SectionCharacteristicsText(uint32_t flags);
    static QString ordinalText(uint32_t ordinal);

    // For the readers built on this one (resources, version block).
    const ByteView& view() const { return m_view; }
    // File offset of an RVA through the section table; -1 when it lies in no section.
    int64_t rvaToOffset(uint32_t rva) const;
    // File offset and size of data directory `index`; false when absent.
    bool directory(int index, uint64_t& offset, uint32_t& size) const;

private:
    QString StringAtRva(uint32_t rva) const;
    // Takes n bytes of reading from the budget; false once it is spent.
    bool spend(uint64_t n) const;
    uint16_t headerU16(int at) const;
    uint32_t headerU32(int at) const;
    QString versionText(int at) const;

    QByteArray m_file;
    ByteView m_view;
    bool m_loaded = false;
    bool m_is64 = false;
    uint64_t m_ntOffset = 0;
    uint64_t m_sectionTable = 0;
    uint32_t m_sectionCount = 0;
    // What the listings may still read of names, import descriptors and thunks: a few times the
    // file's size, so tables that point into each other cost no more than a few passes.
    mutable uint64_t m_readBudget = 0;
    // The address ranges the sections cover, cut where any section begins or ends, each with
    // the first section in the table that covers it (kNoSection: none), ordered by address: a
    // lookup costs the same for a table of 65,535 sections as for one of three.
    static constexpr uint32_t kNoSection = UINT32_MAX;
    struct Span {
        uint64_t start;
        uint32_t section;
    };
    std::vector<Span> m_spans;
    void indexSections();
    std::array<uint8_t, 248> m_header{};
};
