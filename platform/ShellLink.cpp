/*
 * Decodes a shell link by walking one position through its parts: the fixed 76-byte header, the
 * optional ID list, the optional link info and then the counted strings. Each optional part is
 * present only when its header flag is set, and its size decides where the next one starts, so the
 * order of the steps is fixed. The byte reader's range check comes before the raw reads, which
 * check nothing themselves.
 */
#include "platform/ShellLink.h"

namespace {
// The shell link class id {00021401-0000-0000-C000-000000000046} as stored.
const char kLinkClsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, char(0xC0), 0, 0, 0, 0, 0, 0, 0x46};

struct LinkBytes {
    const QByteArray& b;
    // Compares n with what is left after at instead of adding the two, so no sum can overflow. A
    // position exactly at the end passes with n = 0, as a part may end where the data does.
    bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at <= b.size() && n <= b.size() - at; }
    // Little-endian: the bytes 34 12 give 0x1234. The casts keep a byte of 0x80 or more from being
    // sign-extended.
    uint32_t u16(qint64 at) const { return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8; }
    uint32_t u32(qint64 at) const { return u16(at) | u16(at + 2) << 16; }
    // NUL-terminated single-byte text inside [at, end).
    QString ansi(qint64 at, qint64 end) const {
        if (!has(at, 0) || end > b.size()) return {};
        qint64 e = at;
        while (e < end && b[e] != 0) ++e;
        const QByteArray raw = b.mid(at, e - at);
        // Bytes that are not valid UTF-8 decode to replacement characters; the text is then read
        // as Latin-1, which has a character for every byte.
        QString utf8 = QString::fromUtf8(raw);
        return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(raw) : utf8;
    }
    QString utf16z(qint64 at, qint64 end) const {
        QString t;
        for (qint64 p = at; p + 2 <= end && has(p, 2); p += 2) {
            const uint32_t c = u16(p);
            if (c == 0) break;
            t.append(QChar(char16_t(c)));
        }
        return t;
    }
};
}  // namespace

bool ShellLink::looksLikeLink(const QByteArray& bytes) {
    return bytes.size() >= 76 && LinkBytes{bytes}.u32(0) == 0x4C && bytes.mid(4, 16) == QByteArray(kLinkClsid, 16);
}

ShellLink ShellLink::parse(const QByteArray& bytes) {
    ShellLink link;
    if (!looksLikeLink(bytes)) return link;
    const LinkBytes r{bytes};
    // Stands until the last string is read: each early return below leaves the link damaged, with
    // the fields decoded so far filled in.
    link.status = Status::Damaged;
    const uint32_t flags = r.u32(20);
    link.iconIndex = int32_t(r.u32(56));
    link.showCommand = int32_t(r.u32(60));
    link.hotKey = uint16_t(r.u16(64));
    qint64 at = 76;
    if (flags & 0x1) {  // HasLinkTargetIDList
        if (!r.has(at, 2)) return link;
        link.idListSize = int32_t(r.u16(at));
        // The stored size does not count its own two bytes: with a size of 100 the next part
        // starts at 76 + 2 + 100 = 178.
        at += 2 + link.idListSize;
        if (!r.has(at, 0)) return link;
    }
    if (flags & 0x2) {  // HasLinkInfo
        if (!r.has(at, 28)) return link;
        const qint64 size = r.u32(at);
        const qint64 headerSize = r.u32(at + 4);
        const uint32_t infoFlags = r.u32(at + 8);
        if (size < 28 || !r.has(at, size)) return link;
        const qint64 end = at + size;
        // Turns an offset counted from the start of the link info into a position in the bytes, or
        // -1 when it is 0 or not below the size. With at = 178 and a stored 28 the result is 206.
        auto field = [&](qint64 off) -> qint64 {
            const qint64 o = r.u32(at + off);
            return o > 0 && o < size ? at + o : -1;
        };
        const qint64 suffixAt = field(24);
        QString suffix = suffixAt >= 0 ? r.ansi(suffixAt, end) : QString();
        // The longer header also holds offsets of UTF-16 texts; a usable one replaces the
        // single-byte suffix.
        if (headerSize >= 0x24 && r.has(at, 0x24)) {
            const qint64 o = r.u32(at + 0x20);
            if (o > 0 && o < size) suffix = r.utf16z(at + o, end);
        }
        if (infoFlags & 0x1) {  // VolumeIDAndLocalBasePath
            const qint64 volume = field(12);
            if (volume >= 0 && r.has(volume, 8) && volume + 8 <= end) link.driveType = r.u32(volume + 4);
            QString base;
            if (headerSize >= 0x24 && r.has(at, 0x24)) {
                const qint64 o = r.u32(at + 0x1C);
                if (o > 0 && o < size) base = r.utf16z(at + o, end);
            }
            if (base.isEmpty()) {
                const qint64 b = field(16);
                if (b >= 0) base = r.ansi(b, end);
            }
            link.localPath = base + suffix;
        }
        if (infoFlags & 0x2) {  // CommonNetworkRelativeLink
            const qint64 net = field(20);
            if (net >= 0 && r.has(net, 20) && net + 20 <= end) {
                const qint64 netSize = r.u32(net);
                // Clipped to the link info, so an oversized network record cannot carry the name
                // past it.
                const qint64 netEnd = std::min(end, net + netSize);
                const qint64 nameOff = r.u32(net + 8);
                if (netSize >= 20 && nameOff > 0 && nameOff < netSize) {
                    QString name = r.ansi(net + nameOff, netEnd);
                    link.networkPath = suffix.isEmpty() ? name : name + QLatin1Char('\\') + suffix;
                }
            }
        }
        at = end;
    }
    // String data: counted strings, UTF-16 when IsUnicode.
    const bool unicode = flags & 0x80;
    // In the order of both the flag bits, 0x4 to 0x40, and the stored strings; an absent string
    // takes up no bytes, so the position stays.
    QString* targets[] = {&link.description, &link.relativePath, &link.workingDir, &link.arguments, &link.iconLocation};
    for (int i = 0; i < 5; ++i) {
        if (!(flags & (0x4u << i))) continue;
        if (!r.has(at, 2)) return link;
        const qint64 chars = r.u16(at);
        // The count is in characters: 5 means 10 bytes in UTF-16 and 5 otherwise.
        const qint64 bytesLen = unicode ? chars * 2 : chars;
        if (!r.has(at + 2, bytesLen)) return link;
        if (unicode) {
            for (qint64 k = 0; k < chars; ++k) targets[i]->append(QChar(char16_t(r.u16(at + 2 + 2 * k))));
        } else {
            *targets[i] = QString::fromLatin1(bytes.mid(at + 2, bytesLen));
        }
        at += 2 + bytesLen;
    }
    link.status = Status::Ok;
    return link;
}
