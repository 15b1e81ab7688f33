#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Builds small sfnt (TrueType) files for the font readers' tests: an offset table, a table
// directory and the tables 'head' (with its magic number), 'name' and 'OS/2', each optional.
struct SfntBuilder {
    struct Name {
        uint16_t platformID = 3, encodingID = 1, languageID = 0x0409, nameID = 1;
        QByteArray bytes;  // as stored
    };
    bool head = true;
    uint32_t magic = 0x5F0F3CF5;
    bool name = true;
    QList<Name> names;
    bool os2 = true;
    uint16_t fsSelection = 0;

    // UTF-16BE bytes of a text, as Microsoft-platform names are stored.
    static QByteArray utf16be(const QString& text);
    // A Microsoft-platform US English name.
    static Name ms(uint16_t nameID, const QString& text, uint16_t language = 0x0409);
    QByteArray build() const;
};
