/*
 * Serialises the struct's fields into one byte array in the order a shell link needs: header, ID
 * list, link info, strings, terminal block. The two helpers write little-endian values at an
 * offset and grow the array when needed, so one call can patch a header field or, given the
 * current size, append. A part with empty sources is left out and its flag bit stays clear,
 * because a reader locates the later parts by those flags.
 */
#include "LnkBuilder.h"
#include <QtEndian>

namespace {
void lnkU16(QByteArray& b, qsizetype at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    qToLittleEndian(v, b.data() + at);
}
void lnkU32(QByteArray& b, qsizetype at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4, '\0');
    qToLittleEndian(v, b.data() + at);
}
}  // namespace

QByteArray LnkBuilder::build() const {
    QByteArray b(76, '\0');
    lnkU32(b, 0, 0x4C);
    b.replace(4, 16, QByteArray("\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 16));
    uint32_t flags = 0x80;  // IsUnicode
    if (idListSize) flags |= 0x1;
    const bool info = !localPath.isEmpty() || !netName.isEmpty();
    if (info) flags |= 0x2;
    const QString* strings[] = {&description, &relativePath, &workingDir, &arguments, &iconLocation};
    // Bits follow the array's order: arguments alone (i = 3) gives 0x4 << 3 = 0x20. The string
    // loop below must keep the same order.
    for (int i = 0; i < 5; ++i)
        if (!strings[i]->isEmpty()) flags |= 0x4u << i;
    lnkU32(b, 20, flags);
    lnkU32(b, 56, uint32_t(iconIndex));
    lnkU32(b, 60, uint32_t(showCommand));
    lnkU16(b, 64, hotKey);
    if (idListSize) {
        lnkU16(b, b.size(), idListSize);
        b.append(QByteArray(idListSize, '\x11'));
    }
    if (info) {
        QByteArray li(28, '\0');
        lnkU32(li, 4, 28);
        uint32_t infoFlags = 0;
        if (!localPath.isEmpty()) {
            infoFlags |= 0x1;
            const qsizetype volume = li.size();
            QByteArray vol(16, '\0');
            // 17 is the 16-byte record plus the NUL of an empty label, which starts at offset 16.
            lnkU32(vol, 0, 17);
            lnkU32(vol, 4, driveType);
            lnkU32(vol, 12, 16);
            vol.append('\0');
            li.append(vol);
            lnkU32(li, 12, uint32_t(volume));
            lnkU32(li, 16, uint32_t(li.size()));
            li.append(localPath.toLatin1()).append('\0');
        }
        if (!netName.isEmpty()) {
            infoFlags |= 0x2;
            QByteArray net(20, '\0');
            lnkU32(net, 8, 20);
            net.append(netName.toLatin1()).append('\0');
            lnkU32(net, 0, uint32_t(net.size()));
            lnkU32(li, 20, uint32_t(li.size()));
            li.append(net);
        }
        // Written even for an empty suffix, so this offset still points at a terminated string.
        lnkU32(li, 24, uint32_t(li.size()));
        li.append(suffix.toLatin1()).append('\0');
        lnkU32(li, 8, infoFlags);
        lnkU32(li, 0, uint32_t(li.size()));
        b.append(li);
    }
    for (const QString* s : strings) {
        if (s->isEmpty()) continue;
        lnkU16(b, b.size(), uint16_t(s->size()));
        for (QChar c : *s) lnkU16(b, b.size(), c.unicode());
    }
    lnkU32(b, b.size(), 0);  // terminal block
    return b;
}
