/*
 * Composes a font file in memory from the builder's public fields. Each enabled table is first
 * serialised alone, then build() lays out the header, the directory and the padded table bodies.
 * Numbers go through the two big-endian helpers.
 */
#include "SfntBuilder.h"

namespace {
void putBe16(QByteArray& b, uint32_t v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}
void putBe32(QByteArray& b, uint32_t v) {
    putBe16(b, v >> 16);
    putBe16(b, v & 0xFFFF);
}
}  // namespace

QByteArray SfntBuilder::utf16be(const QString& text) {
    QByteArray b;
    for (QChar c : text) putBe16(b, c.unicode());
    return b;
}

SfntBuilder::Name SfntBuilder::ms(uint16_t nameID, const QString& text, uint16_t language) {
    return Name{3, 1, language, nameID, utf16be(text)};
}

QByteArray SfntBuilder::build() const {
    QList<std::pair<QByteArray, QByteArray>> tables;
    if (head) {
        QByteArray t;
        putBe32(t, 0x00010000);
        putBe32(t, 0x00010000);
        putBe32(t, 0);
        putBe32(t, magic);
        t += QByteArray(54 - t.size(), '\0');
        tables.append({"head", t});
    }
    // Records and string bytes grow in parallel; a record's last field is the string area's size
    // before its own bytes are appended, which is where they will start.
    if (name) {
        QByteArray records, strings;
        for (const Name& n : names) {
            putBe16(records, n.platformID);
            putBe16(records, n.encodingID);
            putBe16(records, n.languageID);
            putBe16(records, n.nameID);
            putBe16(records, uint32_t(n.bytes.size()));
            putBe16(records, uint32_t(strings.size()));
            strings += n.bytes;
        }
        QByteArray t;
        putBe16(t, 0);
        putBe16(t, uint32_t(names.size()));
        // The string area follows the 6-byte header and the 12-byte records: two names give 6 + 24
        // = 30.
        putBe16(t, uint32_t(6 + records.size()));
        tables.append({"name", t + records + strings});
    }
    if (os2) {
        QByteArray t(86, '\0');
        t[62] = char(fsSelection >> 8);
        t[63] = char(fsSelection & 0xFF);
        tables.append({"OS/2", t});
    }
    QByteArray out;
    putBe32(out, 0x00010000);
    putBe16(out, uint32_t(tables.size()));
    putBe16(out, 0);
    putBe16(out, 0);
    putBe16(out, 0);
    uint32_t offset = uint32_t(12 + 16 * tables.size());
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        out += tag;
        putBe32(out, 0);
        // Offsets count from the file's start. With three tables the first is at 12 + 48 = 60; its
        // 54 bytes are padded to 56, so the second is at 116, while the recorded length stays 54.
        putBe32(out, offset + uint32_t(body.size()));
        putBe32(out, uint32_t(data.size()));
        body += data;
        while (body.size() % 4) body += '\0';
    }
    return out + body;
}
