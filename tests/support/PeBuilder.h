#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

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

    static constexpr uint32_t kNtOffset = 0x80;
    static constexpr uint32_t kSectionRva = 0x1000;
    static constexpr uint32_t kSectionRaw = 0x400;

    QByteArray build() const;
    // Offsets into the built image, for damaging tests.
    uint32_t optionalHeaderOffset() const { return kNtOffset + 24; }
    uint32_t dataDirectoryOffset(int index) const { return optionalHeaderOffset() + (pe64 ? 112 : 96) + 8 * index; }
    uint32_t sectionHeaderOffset() const { return optionalHeaderOffset() + (pe64 ? 240 : 224); }
};
