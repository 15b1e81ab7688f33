#pragma once
#include "core/cObject.h"
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

// Reads one TrueType/OpenType file: the 'head' magic, every record and string of the 'name'
// table, the style bits of 'OS/2', and a face name the system draws it under. A font the system
// does not know is registered for this process only (QFontDatabase) so a sample can be drawn;
// clearClass withdraws it again.
class CFontPreview : public cObject {
public:
    struct NameRecord {
        uint16_t platformID = 0, encodingID = 0, languageID = 0, nameID = 0, length = 0, offset = 0;
    };

    CFontPreview();
    ~CFontPreview() override;

    bool Bold() const { return IsStyleBitSet(m_styleFlags, 5); }
    bool Broadcast() const { return m_broadcast; }
    void Broadcast(bool on) { m_broadcast = on; }  // nothing to announce on this system
    QString Copyright() const { return NameByID(0); }
    const QString& FaceName() const { return m_faceName; }
    QString FamilyName() const { return NameByID(1); }
    const QString& FontFile() const { return m_fontFile; }
    void FontFile(const QString& path);
    QString fullName() const { return NameByID(4); }
    bool Installed() const { return m_installed; }
    bool Italic() const { return IsStyleBitSet(m_styleFlags, 0); }
    QString PostscriptName() const { return NameByID(6); }
    bool StrikeOut() const { return IsStyleBitSet(m_styleFlags, 4); }
    QString SubFamilyName() const { return NameByID(2); }
    QString Trademark() const { return NameByID(7); }
    bool Underlined() const { return IsStyleBitSet(m_styleFlags, 1); }
    QString UniqueIdentifier() const { return NameByID(3); }
    bool ValidTrueTypeFile() const { return m_valid; }
    QString VersionString() const { return NameByID(5); }
    void clearClass() override { RemoveFontFile(); }

    uint32_t systemLocale() const { return m_locale; }
    void systemLocale(uint32_t lcid) { m_locale = lcid; }
    // The Windows locale identifier of a locale; 0x0409 when the table has none for it.
    static uint32_t lcidOf(const QLocale& locale);
    static bool IsStyleBitSet(uint16_t value, int bit) { return bit >= 0 && bit <= 15 && (value >> bit) & 1; }
    // True when the system draws `family` under exactly that name (case counts).
    static bool drawsAs(const QString& family);
    // The same reading from bytes (the fuzz run); no face name is sought.
    void readBytes(const QByteArray& bytes);

private:
    void ReadFontFile(class FileSource& src);
    QString NameByID(uint16_t id) const;
    bool FindFaceName();
    bool AddFontFile();
    void RemoveFontFile();

    QString m_fontFile;
    QString m_faceName;
    bool m_installed = false;
    bool m_valid = false;
    bool m_broadcast = false;
    uint32_t m_locale = 0x0409;
    QList<NameRecord> m_records;
    QStringList m_strings;
    uint16_t m_styleFlags = 0;
    int m_appFontId = -1;  // the registration this reader made, -1 for none
};
