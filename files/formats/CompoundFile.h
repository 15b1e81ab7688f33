#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A compound file (OLE2 structured storage) read from its bytes: header, FAT through the DIFAT,
// mini FAT and mini stream, and the directory. Every sector chain is bounded by the sectors the
// file holds and stops at a repeated sector; the directory tree is walked with a visited set, so
// hostile input can neither loop nor read outside the bytes. The bytes are shared, not copied.
class CompoundFile {
public:
    enum class Status { NotCompound, Damaged, Ok };
    // The error a damaged compound file raises (the storage layer's "file corrupt").
    static constexpr int kDamagedError = -2147286775;

    struct Entry {
        QString name;
        uint8_t type = 0;  // 1 storage, 2 stream, 5 root
        QByteArray clsid;  // 16 bytes
        uint32_t left = 0xFFFFFFFF, right = 0xFFFFFFFF, child = 0xFFFFFFFF;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    explicit CompoundFile(const QByteArray& bytes);
    // True when the bytes start with the compound file signature.
    static bool looksLikeCompound(const QByteArray& bytes);

    Status status() const { return m_status; }
    bool isValid() const { return m_status == Status::Ok; }
    // The root's class id as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
    QString rootClsid() const;
    static QString clsidText(const QByteArray& clsid);
    // The entries directly below a storage (0: the root), in tree order.
    QList<uint32_t> children(uint32_t storage = 0) const;
    const Entry* entry(uint32_t index) const;
    // A stream directly below a storage, by name (letter case ignored as the format does).
    std::optional<uint32_t> find(const QString& name, uint32_t storage = 0) const;
    // The stream's bytes; none when its chain is damaged or shorter than its size.
    std::optional<QByteArray> stream(uint32_t index) const;
    std::optional<QByteArray> stream(const QString& name) const;

private:
    std::optional<QByteArray> readChain(uint32_t start, uint64_t size) const;
    std::optional<QByteArray> readMiniChain(uint32_t start, uint64_t size) const;
    bool sectorInFile(uint32_t sector) const;

    QByteArray m_bytes;
    Status m_status = Status::NotCompound;
    uint32_t m_sectorSize = 512;
    uint32_t m_miniSectorSize = 64;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    QByteArray m_miniStream;
    std::vector<Entry> m_entries;
};
