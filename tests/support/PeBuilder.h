#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <array>
#include <optional>
#include <QPair>

// Builds small PE images for the readers' tests: DOS stub, NT headers (PE32 or PE32+), one
// section ".rdata" holding the import and export tables, and optional extra bytes in it (the
// version resource builder places its tree there). Everything is laid out by this code, so a
// test knows each field's offset and can damage it.
class PeBuilder {
public:
    struct Thunk {
        QByteArray name;       // empty: import by ordinal
        uint16_t number = 0;   // the hint, or the ordinal
    };
    struct Import {
        QByteArray module;
        QList<Thunk> thunks;
        bool bound = false;    // TimeDateStamp 0xFFFFFFFF: the lookup table is read
    };
    struct Resource {
        uint16_t type = 16;
        uint16_t nameId = 1;
        QString name;          // set: a named entry instead of nameId
        uint16_t language = 0x0409;
        QByteArray data;
        QString typeName;      // set: a type known by name instead of `type`
    };
    struct Export {
        QByteArray name;
        uint32_t row;          // ordinal - base
    };

    bool pe64 = false;
    uint16_t machine = 0x014C;
    uint16_t subsystem = 2;
    uint8_t linkerMajor = 6, linkerMinor = 0;
    uint16_t osMajor = 4, osMinor = 0, imageMajor = 1, imageMinor = 2, subsysMajor = 4, subsysMinor = 0;
    uint32_t imageBase = 0x400000;
    uint32_t checkSum = 0;
    uint32_t sectionFlags = 0x40000040;
    QList<Import> imports;
    std::optional<uint32_t> exportBase;  // set: an export directory is written
    uint32_t exportFunctions = 0;
    QList<Export> exports;
    // Written as a resource tree in stored order (types, then names, then languages, grouped).
    QList<Resource> resources;

    static constexpr uint32_t kNtOffset = 0x80;
    static constexpr uint32_t kSectionRva = 0x1000;
    static constexpr uint32_t kSectionRaw = 0x400;

    QByteArray build() const;
    // Offsets into the built image, for damaging tests.
    uint32_t optionalHeaderOffset() const { return kNtOffset + 24; }
    uint32_t dataDirectoryOffset(int index) const { return optionalHeaderOffset() + (pe64 ? 112 : 96) + 8 * index; }
    // The bytes of a VS_VERSIONINFO node; `valueLength` in characters for text (type 1).
    static QByteArray versionNode(const QString& key, uint16_t type, const QByteArray& value, uint16_t valueLength,
                                  const QList<QByteArray>& children = {});
    // A whole version block: fixed record (13 numbers; signature filled in when 0), the
    // translation pair (none: no VarFileInfo) and the strings of one table.
    static QByteArray versionBlock(std::array<uint32_t, 13> fixed, std::optional<uint32_t> translation,
                                   const QString& table, const QList<QPair<QString, QString>>& strings);
    uint32_t sectionHeaderOffset() const { return optionalHeaderOffset() + (pe64 ? 240 : 224); }
};
