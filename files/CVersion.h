#pragma once
#include "core/cObject.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The version-resource reader: one process-wide object from start-up to shutdown. Its class
// name is "cVersion". Create reads one file's version block (from a PE image's resources) and
// replaces what the call before read; the getters answer for that file. Files without a block,
// or whose block has no translation table (ELF programs, documents, NE files), answer empty
// texts, zero numbers and a zero time stamp.
class CVersion : public cObject {
public:
    CVersion();
    ~CVersion() override;

    void Create(const QString& fullPath);
    const QString& ExeName() const { return m_fileName; }
    void ExeName(const QString& fullPath);

    QString Comments() const { return value(QStringLiteral("Comments")); }
    QString Company() const { return value(QStringLiteral("CompanyName")); }
    QString Copyright() const { return value(QStringLiteral("LegalCopyright")); }
    QString Description() const { return value(QStringLiteral("FileDescription")); }
    QString FileVersionString() const { return value(QStringLiteral("FileVersion")); }
    QString InternalName() const { return value(QStringLiteral("InternalName")); }
    QString OriginalFilename() const { return value(QStringLiteral("OriginalFilename")); }
    QString PrivateBuild() const { return value(QStringLiteral("PrivateBuild")); }
    QString ProductName() const { return value(QStringLiteral("ProductName")); }
    QString ProductVersion() const { return value(QStringLiteral("ProductVersion")); }
    QString ProductVersionString() const { return ProductVersion(); }
    QString SpecialBuild() const { return value(QStringLiteral("SpecialBuild")); }
    QString Trademarks() const { return value(QStringLiteral("LegalTradeMarks")); }
    QString Custom(const QString& name) const { return value(name); }

    uint32_t FileVersionMajor() const { return m_fixed[2]; }
    uint32_t FileVersionMinor() const { return m_fixed[3]; }
    uint32_t ProductVersionMajor() const { return m_fixed[4]; }
    uint32_t ProductVersionMinor() const { return m_fixed[5]; }
    uint32_t BuildOptions() const { return m_fixed[7]; }
    QString FullFileVersion() const { return fourPart(m_fixed[2], m_fixed[3]); }
    QString FullProductVersion() const { return fourPart(m_fixed[4], m_fixed[5]); }
    QString BuildString() const;
    QString ExeType() const;
    QString Environment() const;
    // The fixed record's file date as a local day count; 0 when it has none.
    double TimeStamp() const;

    static QString FmtHex(uint32_t value, uint16_t digits);
    static uint16_t HiWord(uint32_t v) { return uint16_t(v >> 16); }
    static uint16_t LoWord(uint32_t v) { return uint16_t(v); }

private:
    void ResetVersion();
    // Lets go of the version block at destruction, with its own trace line.
    void clearAllObjects(const QString& callerTrace);
    bool loaded() const { return !m_block.isEmpty(); }
    QString value(const QString& name) const;
    QString fourPart(uint32_t high, uint32_t low) const;

    QString m_fileName;
    QByteArray m_block;
    QString m_table;  // "040904B0": language and code page of the first translation
    std::array<uint32_t, 13> m_fixed{};
};
