/*
 * Lays out compound files byte by byte, and on top of them a small Word document.
 * CfbBuilder::build places the streams in sectors, then the structures that point at them, and
 * puts the header in front. The property and CompObj helpers produce stream contents for it.
 * DocBuilder::build assembles the Word streams with these helpers and hands them to CfbBuilder at
 * the end.
 */
#include "CfbBuilder.h"
#include <QUuid>
#include <QtEndian>
#include <vector>

namespace {
// kFree and kNone share a value but not a role: one marks an unused FAT entry, the other a missing
// sibling or child in the directory.
constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kNone = 0xFFFFFFFF;

// Both writers overwrite in place and do not grow the array, so the caller must have sized it.
void put16(QByteArray& b, qsizetype at, uint16_t v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, qsizetype at, uint32_t v) { qToLittleEndian(v, b.data() + at); }
QByteArray le32(uint32_t v) {
    QByteArray b(4, '\0');
    put32(b, 0, v);
    return b;
}
QByteArray le16(uint16_t v) {
    QByteArray b(2, '\0');
    put16(b, 0, v);
    return b;
}

// data[i] and fat[i] describe the same sector, so the two lists have to grow together.
struct Sectors {
    std::vector<QByteArray> data;
    std::vector<uint32_t> fat;
    // Appends the bytes as a chain of whole sectors; the first sector, or the end mark when empty.
    uint32_t chain(const QByteArray& bytes, uint32_t unit = 512) {
        if (bytes.isEmpty()) return kEnd;
        const uint32_t first = uint32_t(data.size());
        for (qsizetype at = 0; at < bytes.size(); at += unit) {
            QByteArray s = bytes.mid(at, unit);
            s.resize(unit, '\0');
            data.push_back(s);
            // The sector is already in the list, so its size is the number of the next one. 1000
            // bytes in an empty file give the entries 1 and 2, and the last is then replaced by
            // the end mark.
            fat.push_back(uint32_t(data.size()));
        }
        fat.back() = kEnd;
        return first;
    }
};

QByteArray dirEntry(const QString& name, uint8_t type, uint32_t right, uint32_t child, uint32_t start, uint32_t size,
                    const QByteArray& clsid = QByteArray()) {
    QByteArray e(128, '\0');
    // The name field has 64 bytes, room for 31 characters and the terminator.
    const QString n = name.left(31);
    for (int i = 0; i < n.size(); ++i) put16(e, 2 * i, n[i].unicode());
    // The length counts bytes and includes the terminator: "Data" gives (4 + 1) * 2 = 10.
    put16(e, 0x40, uint16_t((n.size() + 1) * 2));
    e[0x42] = char(type);
    e[0x43] = 1;  // black
    put32(e, 0x44, kNone);
    put32(e, 0x48, right);
    put32(e, 0x4C, child);
    if (clsid.size() == 16) e.replace(0x50, 16, clsid);
    put32(e, 0x74, start);
    put32(e, 0x78, size);
    return e;
}
}  // namespace

// The order matters: the directory needs the start sectors of the streams and of the mini stream,
// and the FAT comes last because it has to describe every sector before it.
QByteArray CfbBuilder::build() const {
    Sectors sectors;
    QByteArray mini;
    std::vector<uint32_t> miniFat;
    std::vector<uint32_t> starts;
    bool looped = false;
    for (const Stream& s : streams) {
        // The same limit goes into the header at 0x38. Smaller streams share the mini stream in
        // units of 64 bytes, and a reader picks the table by the stream's size.
        if (s.data.size() >= 4096) {
            const uint32_t first = sectors.chain(s.data);
            if (loopFirstBigStream && !looped) {
                // The sector becomes its own successor, so a walk along this chain never meets the
                // end mark.
                sectors.fat[first] = first;
                looped = true;
            }
            starts.push_back(first);
        } else if (s.data.isEmpty()) {
            starts.push_back(kEnd);
        } else {
            const uint32_t first = uint32_t(miniFat.size());
            // 100 bytes take two units, 128 bytes of the mini stream, with the second padded by
            // zeros.
            for (qsizetype at = 0; at < s.data.size(); at += 64) {
                QByteArray m = s.data.mid(at, 64);
                m.resize(64, '\0');
                mini += m;
                miniFat.push_back(uint32_t(miniFat.size() + 1));
            }
            miniFat.back() = kEnd;
            starts.push_back(first);
        }
    }
    const uint32_t miniStart = sectors.chain(mini);
    QByteArray miniFatBytes;
    for (uint32_t v : miniFat) miniFatBytes += le32(v);
    const uint32_t miniFatStart = sectors.chain(miniFatBytes);
    // The root entry carries the start and size of the mini stream, and its child is entry 1, the
    // first stream.
    QByteArray dir = dirEntry(QStringLiteral("Root Entry"), 5, kNone, streams.isEmpty() ? kNone : 1, miniStart,
                              uint32_t(mini.size()), rootClsid);
    // Stream i is entry i + 1, so its right sibling is i + 2. Three streams form the plain chain
    // 1, 2, 3 instead of a balanced tree.
    for (qsizetype i = 0; i < streams.size(); ++i)
        dir += dirEntry(streams[i].name, 2, i + 1 < streams.size() ? uint32_t(i + 2) : kNone, kNone, starts[size_t(i)],
                        uint32_t(streams[i].data.size()));
    while (dir.size() % 512) dir += dirEntry(QString(), 0, kNone, kNone, 0, 0);
    const uint32_t dirStart = sectors.chain(dir);
    // The directory was the last chain added, so the last FAT entry is its end; pointing it at the
    // start closes a ring.
    if (loopDirectory) sectors.fat.back() = dirStart;
    // The FAT must also cover its own sectors.
    uint32_t fatCount = 1;
    while (fatCount * 128 < sectors.data.size() + fatCount) ++fatCount;
    // One FAT sector holds 128 entries: 127 sectors fit with one, 128 already need two.
    const uint32_t fatFirst = uint32_t(sectors.data.size());
    for (uint32_t i = 0; i < fatCount; ++i) {
        // The slots are reserved before they are filled, so that the FAT's own sectors are marked
        // in the table written out below.
        sectors.data.push_back(QByteArray());
        sectors.fat.push_back(kFatSect);
    }
    sectors.fat.resize(fatCount * 128, kFree);
    for (uint32_t i = 0; i < fatCount; ++i) {
        QByteArray f;
        for (uint32_t k = 0; k < 128; ++k) f += le32(sectors.fat[i * 128 + k]);
        sectors.data[fatFirst + i] = f;
    }
    // The header takes the first 512 bytes of the file, so sector n begins at (n + 1) * 512.
    QByteArray h(512, '\0');
    h.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(h, 0x18, 0x3E);
    put16(h, 0x1A, 3);
    put16(h, 0x1C, 0xFFFE);
    // Sizes are given as powers of two: 2^9 = 512 for a sector, 2^6 = 64 for a mini sector.
    put16(h, 0x1E, 9);
    put16(h, 0x20, 6);
    put32(h, 0x2C, fatCount);
    put32(h, 0x30, dirStart);
    put32(h, 0x38, 4096);
    put32(h, 0x3C, miniFat.empty() ? kEnd : miniFatStart);
    put32(h, 0x40, uint32_t((miniFatBytes.size() + 511) / 512));
    put32(h, 0x44, kEnd);
    // The FAT's sectors are listed in the header alone, which limits a file to 109 * 128 = 13952
    // sectors.
    for (int i = 0; i < 109; ++i) put32(h, 0x4C + 4 * i, uint32_t(i) < fatCount ? fatFirst + uint32_t(i) : kFree);
    QByteArray out = h;
    for (const QByteArray& s : sectors.data) out += s;
    return out;
}

// The length includes the terminator but not the padding to four bytes: "abcd" is stored with
// length 5 and takes 12 bytes.
CfbBuilder::Prop CfbBuilder::Prop::text(uint32_t id, const QByteArray& encoded) {
    QByteArray v = encoded + '\0';
    QByteArray raw = le32(uint32_t(v.size())) + v;
    while (raw.size() % 4) raw += '\0';
    return {id, 30, raw};
}
// Here the length counts characters, not bytes: "ab" is stored with 3 and takes 4 + 6 bytes,
// padded to 12.
CfbBuilder::Prop CfbBuilder::Prop::wideText(uint32_t id, const QString& text) {
    QByteArray raw = le32(uint32_t(text.size() + 1));
    for (QChar c : text) raw += le16(c.unicode());
    raw += le16(0);
    while (raw.size() % 4) raw += '\0';
    return {id, 31, raw};
}
CfbBuilder::Prop CfbBuilder::Prop::i4(uint32_t id, int32_t value) { return {id, 3, le32(uint32_t(value))}; }
CfbBuilder::Prop CfbBuilder::Prop::i2(uint32_t id, int16_t value) { return {id, 2, le16(uint16_t(value)) + le16(0)}; }
// True is stored with all 16 bits set, and two zero bytes fill the value up to four.
CfbBuilder::Prop CfbBuilder::Prop::boolean(uint32_t id, bool value) { return {id, 11, le16(value ? 0xFFFF : 0) + le16(0)}; }
CfbBuilder::Prop CfbBuilder::Prop::fileTime(uint32_t id, uint64_t ticks) {
    return {id, 64, le32(uint32_t(ticks)) + le32(uint32_t(ticks >> 32))};
}
// The size covers the two fields before the data as well: 10 bytes of data give 18.
CfbBuilder::Prop CfbBuilder::Prop::clip(uint32_t id, int32_t format, const QByteArray& data) {
    QByteArray raw = le32(uint32_t(data.size() + 8)) + le32(0xFFFFFFFF) + le32(uint32_t(format)) + data;
    while (raw.size() % 4) raw += '\0';
    return {id, 71, raw};
}

// The code page goes first, as property 1; a codePage of 0 leaves it out.
QByteArray CfbBuilder::propertySet(bool summary, const QList<Prop>& props, int16_t codePage) {
    QList<Prop> all;
    if (codePage != 0) all.append(Prop::i2(1, codePage));
    all += props;
    QByteArray values;
    QByteArray table;
    // Offsets count from the start of the section: 8 bytes for size and count, then 8 for each
    // property. With two properties the first value lies at 24.
    const uint32_t tableSize = 8 + 8 * uint32_t(all.size());
    for (const Prop& p : all) {
        table += le32(p.id) + le32(tableSize + uint32_t(values.size()));
        values += le16(p.type) + le16(0) + p.raw;
    }
    QByteArray section = le32(tableSize + uint32_t(values.size())) + le32(uint32_t(all.size())) + table + values;
    const QString fmtid = summary ? QStringLiteral("{F29F85E0-4FF9-1068-AB91-08002B27B3D9}")
                                  : QStringLiteral("{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");
    // The fields before the section add up to 48 bytes, the offset written last.
    QByteArray head = le16(0xFFFE) + le16(0) + le32(0x00020005) + QByteArray(16, '\0') + le32(1) + clsid(fmtid) + le32(48);
    return head + section;
}

QByteArray CfbBuilder::compObj(const QByteArray& userType, const QByteArray& format, const QByteArray& progId) {
    QByteArray b = le32(0xFFFE0001) + le32(0x00000A03) + le32(0xFFFFFFFF) + QByteArray(16, '\0');
    // An empty text is a bare length of 0 without a terminator; otherwise the length includes it.
    auto prefixed = [](const QByteArray& s) { return s.isEmpty() ? le32(0) : le32(uint32_t(s.size() + 1)) + s + '\0'; };
    b += prefixed(userType) + prefixed(format) + prefixed(progId) + le32(0x71B239F4);
    return b;
}

QByteArray CfbBuilder::clsid(const QString& text) {
    const QUuid u(text);
    QByteArray b(16, '\0');
    // The first three parts are stored low byte first, the last eight bytes in the order they are
    // written.
    put32(b, 0, u.data1);
    put16(b, 4, u.data2);
    put16(b, 6, u.data3);
    for (int i = 0; i < 8; ++i) b[8 + i] = char(u.data4[i]);
    return b;
}

QByteArray DocBuilder::build() const {
    // FIB of Word 97: 32-byte base, 14 words, 22 longs, 93 offset/size pairs.
    QByteArray word(1024, '\0');
    put16(word, 0, 0xA5EC);
    put16(word, 2, 0x00C1);
    // 0x0200 tells the reader to use the stream "1Table", the name given below. The encrypted bit
    // is set on its own; the text is still written plain.
    put16(word, 0x0A, uint16_t(0x0200 | (encrypted ? 0x0100 : 0)));
    // Each count stands right before its block: 14 words from 34 end at 62, 22 longs from 64 end
    // at 152.
    put16(word, 32, 14);
    put16(word, 62, 22);
    put16(word, 152, 93);
    QByteArray cps, pcds;
    uint32_t cp = 0;
    QList<uint32_t> pictureFcs;  // byte offsets of the 0x01 characters
    const uint32_t textStart = uint32_t(word.size());
    for (const Piece& p : pieces) {
        const uint32_t fc = uint32_t(word.size());
        // Characters 0x01 beyond the number of pictures stay ordinary text and get no run of their
        // own.
        for (qsizetype i = 0; i < p.text.size(); ++i)
            if (p.text[i] == QChar(1) && pictureFcs.size() < pictures.size()) pictureFcs.append(fc + uint32_t(p.compressed ? i : i * 2));
        cps += le32(cp);
        if (p.compressed) {
            word += p.text.toLatin1();
            // A one-byte piece is marked by bit 30 and stores its offset doubled: 1024 becomes
            // 0x40000800.
            pcds += le16(0) + le32((fc * 2) | 0x40000000u) + le16(0);
        } else {
            for (QChar c : p.text) word += le16(c.unicode());
            pcds += le16(0) + le32(fc) + le16(0);
        }
        cp += uint32_t(p.text.size());
    }
    // The closing position makes one more bound than there are pieces.
    cps += le32(cp);
    put32(word, 76, cp);  // ccpText
    const QByteArray clx = QByteArray(1, '\x02') + le32(uint32_t(cps.size() + pcds.size())) + cps + pcds;
    QByteArray table(16, '\0');
    const uint32_t fcClx = uint32_t(table.size());
    table += clx;
    // The offset/size pairs begin at 154, so this is pair 33, and 250 further down is pair 12.
    put32(word, 418, fcClx);
    put32(word, 422, uint32_t(clx.size()));
    // Pictures: one character-property page (FKP) of runs, the picture characters' runs
    // pointing at a PICF each.
    QByteArray data;
    if (!pictureFcs.isEmpty()) {
        // Taken before the padding, so that the filler up to the page boundary is not counted as
        // text.
        const uint32_t textEnd = uint32_t(word.size());
        while (word.size() % 512) word += '\0';
        const uint32_t pn = uint32_t(word.size() / 512);
        QByteArray page(512, '\0');
        // Run j reaches from bounds[j] to bounds[j + 1]. picOfRun already has an entry for the run
        // that the last bound opens, -1 meaning no picture. Text from 1024 to 1040 with a picture
        // at 1030 gives the bounds 1024, 1030, 1031, 1040 and the runs -1, 0, -1.
        QList<uint32_t> bounds{textStart};
        QList<int> picOfRun{-1};
        for (qsizetype k = 0; k < pictureFcs.size(); ++k) {
            if (pictureFcs[k] > bounds.last()) {
                bounds.append(pictureFcs[k]);
                picOfRun.append(int(k));
            } else {
                // The picture starts where the open run starts, at the beginning of the text or
                // right after another picture. Taking that run over avoids one of length 0.
                picOfRun.last() = int(k);
            }
            bounds.append(pictureFcs[k] + 1);
            picOfRun.append(-1);
        }
        if (bounds.last() < textEnd) bounds.append(textEnd);
        else picOfRun.removeLast();
        const int crun = int(bounds.size()) - 1;
        for (int j = 0; j <= crun; ++j) put32(page, 4 * j, bounds[j]);
        // The properties fill the page from the end downwards, below the run count in byte 511.
        // The first takes 7 bytes: 510 - 7 = 503, rounded down to 502.
        int chpxAt = 510;
        for (int j = 0; j < crun; ++j) {
            const int k = picOfRun.value(j, -1);
            // A run without a picture keeps the 0 in its offset byte, which stands for no
            // properties of its own.
            if (k < 0) continue;
            QByteArray picf(68, '\0');
            put32(picf, 0, 68);
            put16(picf, 4, 0x44);
            put16(picf, 6, 0x64);
            // The pair goes in reversed: its second value at 28, its first at 30.
            put16(picf, 28, uint16_t(pictures.value(k).second));
            put16(picf, 30, uint16_t(pictures.value(k).first));
            put16(picf, 32, 1000);
            put16(picf, 34, 1000);
            const uint32_t picfAt = uint32_t(data.size());
            data += picf;
            // The leading 6 is the length of what follows, a two-byte property code and the
            // four-byte position of the PICF in the data stream.
            const QByteArray chpx = QByteArray(1, char(6)) + le16(0x6A03) + le32(picfAt);
            chpxAt = (chpxAt - int(chpx.size())) & ~1;
            page.replace(chpxAt, chpx.size(), chpx);
            // The offset bytes follow the crun + 1 bounds. An offset is stored halved to fit one
            // byte, 502 as 251, which is why the properties start at even positions.
            page[4 * (crun + 1) + j] = char(chpxAt / 2);
        }
        page[511] = char(crun);
        word += page;
        const uint32_t fcBte = uint32_t(table.size());
        // A table for a single page: its two text bounds and its page number, the 12 bytes
        // recorded below.
        table += le32(textStart) + le32(textEnd) + le32(pn);
        put32(word, 250, fcBte);
        put32(word, 254, 12);
    }
    CfbBuilder b;
    b.rootClsid = CfbBuilder::clsid(QStringLiteral("{00020906-0000-0000-C000-000000000046}"));
    QList<CfbBuilder::Prop> props{CfbBuilder::Prop::text(18, appName.toLatin1())};
    if (!title.isEmpty()) props.append(CfbBuilder::Prop::text(2, title.toLatin1()));
    while (word.size() < 4096) word += '\0';  // the main stream lives in regular sectors
    b.streams = {{QStringLiteral("WordDocument"), word},
                 {QStringLiteral("1Table"), table},
                 {QStringLiteral("\001CompObj"), CfbBuilder::compObj("Microsoft Word 97-2003 Document", "MSWordDoc", "Word.Document.8")},
                 {QStringLiteral("\005SummaryInformation"), CfbBuilder::propertySet(true, props)}};
    // The "Data" stream exists only when a picture was placed.
    if (!data.isEmpty()) b.streams.append({QStringLiteral("Data"), data});
    return b.build();
}
