/*
 * Turns a metafile into label and value rows by one forward pass over its records. walk() does the
 * work and pushes each row through a callback whose false answer stops it; both list() forms only
 * collect what it pushes. The header's sizes are reported but never steer the pass: the position
 * moves by each record's own size. Sizes are in 16-bit words, so they are doubled for display, and
 * bytes missing at the end of the file read as 0.
 */
#include "files/formats/WmfRecords.h"
#include "core/Format.h"
#include "files/formats/FileSource.h"
#include <QByteArray>
#include <algorithm>
#include <iterator>

namespace {

struct WmfName {
    uint16_t function;
    const char* name;
};

// Scanned from the top by wmfRecordName(), so nothing depends on the order; the assertion below
// must change with the number of entries.
constexpr WmfName kWmfNames[] = {
    {0x001E, "META_SAVEDC"},
    {0x0035, "META_REALIZEPALETTE"},
    {0x0037, "META_SETPALENTRIES"},
    {0x00F7, "META_CREATEPALETTE"},
    {0x00F8, "META_CREATEBRUSH"},
    {0x0102, "META_SETBKMODE"},
    {0x0103, "META_SETMAPMODE"},
    {0x0104, "META_SETROP2"},
    {0x0105, "META_SETRELABS"},
    {0x0106, "META_SETPOLYFILLMODE"},
    {0x0107, "META_SETSTRETCHBLTMODE"},
    {0x0108, "META_SETTEXTCHAREXTRA"},
    {0x0127, "META_RESTOREDC"},
    {0x012A, "META_INVERTREGION"},
    {0x012B, "META_PAINTREGION"},
    {0x012C, "META_SELECTCLIPREGION"},
    {0x012D, "META_SELECTOBJECT"},
    {0x012E, "META_SETTEXTALIGN"},
    {0x0139, "META_RESIZEPALETTE"},
    {0x0142, "META_DIBCREATEPATTERNBRUSH"},
    {0x01F0, "META_DELETEOBJECT"},
    {0x01F9, "META_CREATEPATTERNBRUSH"},
    {0x0201, "META_SETBKCOLOR"},
    {0x0209, "META_SETTEXTCOLOR"},
    {0x020A, "META_SETTEXTJUSTIFICATION"},
    {0x020B, "META_SETWINDOWORG"},
    {0x020C, "META_SETWINDOWEXT"},
    {0x020D, "META_SETVIEWPORTORG"},
    {0x020E, "META_SETVIEWPORTEXT"},
    {0x020F, "META_OFFSETWINDOWORG"},
    {0x0211, "META_OFFSETVIEWPORTORG"},
    {0x0213, "META_LINETO"},
    {0x0214, "META_MOVETO"},
    {0x0220, "META_OFFSETCLIPRGN"},
    {0x0228, "META_FILLREGION"},
    {0x0231, "META_SETMAPPERFLAGS"},
    {0x0234, "META_SELECTPALETTE"},
    {0x02FA, "META_CREATEPENINDIRECT"},
    {0x02FB, "META_CREATEFONTINDIRECT"},
    {0x02FC, "META_CREATEBRUSHINDIRECT"},
    {0x02FD, "META_CREATEBITMAPINDIRECT"},
    {0x0324, "META_POLYGON"},
    {0x0325, "META_POLYLINE"},
    {0x0410, "META_SCALEWINDOWEXT"},
    {0x0412, "META_SCALEVIEWPORTEXT"},
    {0x0415, "META_EXCLUDECLIPRECT"},
    {0x0416, "META_INTERSECTCLIPRECT"},
    {0x0418, "META_ELLIPSE"},
    {0x0419, "META_FLOODFILL"},
    {0x041B, "META_RECTANGLE"},
    {0x041F, "META_SETPIXEL"},
    {0x0429, "META_FRAMEREGION"},
    {0x0436, "META_ANIMATEPALETTE"},
    {0x0521, "META_TEXTOUT"},
    {0x0538, "META_POLYPOLYGON"},
    {0x061C, "META_ROUNDRECT"},
    {0x061D, "META_PATBLT"},
    {0x0626, "META_ESCAPE"},
    {0x062F, "META_DRAWTEXT"},
    {0x06FE, "META_CREATEBITMAP"},
    {0x06FF, "META_CREATEREGION"},
    {0x0817, "META_ARC"},
    {0x081A, "META_PIE"},
    {0x0830, "META_CHORD"},
    {0x0922, "META_BITBLT"},
    {0x0940, "META_DIBBITBLT"},
    {0x0A32, "META_EXTTEXTOUT"},
    {0x0B23, "META_STRETCHBLT"},
    {0x0B41, "META_DIBSTRETCHBLT"},
    {0x0D33, "META_SETDIBTODEV"},
    {0x0F43, "META_STRETCHDIB"},
};
static_assert(std::size(kWmfNames) == 71);

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;

// Little-endian. A word not wholly inside the bytes gives 0, so short reads need no checks at the
// call sites.
uint32_t wmfU16(const QByteArray& b, qsizetype at) {
    if (at + 2 > b.size()) return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

// Each half is checked by itself: with only two bytes left, the low word is kept and the high one
// is 0.
uint32_t wmfU32(const QByteArray& b, qsizetype at) { return wmfU16(b, at) | wmfU16(b, at + 2) << 16; }

QString wmfBytes(qint64 n) { return QString::number(n) + QStringLiteral(" bytes"); }

// The bit-block transfers carry a bitmap: their words are summed up, not listed.
bool wmfIsBitmapRecord(uint32_t function) {
    return function == 0x0B41 || function == 0x0922 || function == 0x0940 || function == 0x0B23;
}

}  // namespace

QString WmfRecords::wmfRecordName(int32_t function) {
    for (const WmfName& n : kWmfNames)
        if (int32_t(n.function) == function) return QString::fromLatin1(n.name);
    return QString();
}

QList<WmfRecords::Row> WmfRecords::list(const QString& path) {
    FileSource src;
    if (src.open(path) != 0) return {};
    return list(src);
}

QList<WmfRecords::Row> WmfRecords::list(const FileSource& src) {
    QList<Row> rows;
    walk(src, [&](const Row& r) {
        rows.append(r);
        return true;
    });
    return rows;
}

void WmfRecords::walk(const FileSource& src, const std::function<bool(const Row&)>& row) {
    if (!row({QStringLiteral("WMF Metafile Coding: "), QString(20, QLatin1Char('='))})) return;
    const bool placeable = wmfU32(src.read(0, 4), 0) == kPlaceableKey;
    if (!row({QStringLiteral("Placeable: "), placeable ? QStringLiteral("Yes") : QStringLiteral("No")})) return;
    // A placeable file puts 22 bytes before the standard 18-byte header, so its records begin at
    // byte 40 rather than 18.
    const qint64 headerAt = placeable ? 22 : 0;
    const QByteArray header = src.read(headerAt, 18);
    const uint32_t headerSize = wmfU16(header, 2), version = wmfU16(header, 4);
    const uint32_t fileSize = wmfU32(header, 6), maxRecord = wmfU32(header, 12);
    // The || chain hands the rows over in order and stops at the first one refused.
    if (!row({QStringLiteral("DIB Support: "), version == 0x0300 ? QStringLiteral("Yes") : QStringLiteral("No")}) ||
        !row({QStringLiteral("File Size: "), wmfBytes(qint64(fileSize) * 2)}) ||
        !row({QStringLiteral("Bigest Record: "), wmfBytes(qint64(maxRecord) * 2)}) ||
        !row({QStringLiteral("Header Size: "), wmfBytes(qint64(headerSize) * 2)}))
        return;

    qint64 pos = headerAt + 18;
    qint64 count = 0;
    // A record's words past the end of the file read as 0; a size that claims more words than
    // the whole file holds lists that many of them at most, after an ellipsis for the rest.
    const qint64 fileWords = src.size() / 2;
    // The first record may read nothing at all; it then keeps the empty name, as the row writer drops it.
    QString name, sizeText;
    while (pos < src.size()) {
        const QByteArray start = src.read(pos, 6);
        const bool cut = start.size() < 6;
        const uint32_t rdSize = wmfU32(start, 0), rdFunction = wmfU16(start, 4);
        pos += 6;
        ++count;
        const bool terminator = rdSize == 3 && rdFunction == 0;
        sizeText = QString::number(qint64(rdSize) * 2) + QStringLiteral(" bytes: Arguements: ");
        if (terminator) {
            name = QStringLiteral("**** TERMINATING BLOCK ****");
        } else {
            name = wmfRecordName(int32_t(rdFunction));
            if (name.isEmpty()) name = QStringLiteral("unknown");
        }
        QString params;
        bool pastEnd = cut;
        // The size counts the record's own three words (size and function), so a size of 5 means
        // 10 bytes with two parameter words, and 3 or less means none.
        if (rdSize > 3) {
            const qint64 declared = qint64(rdSize) - 3;
            // After a cut start, pos lies past the end of the file; the max keeps that difference
            // from becoming a negative count.
            const qint64 present = std::min(declared, std::max<qint64>(0, (src.size() - pos) / 2));
            pastEnd = pastEnd || present < declared;
            if (wmfIsBitmapRecord(rdFunction)) {
                params = QLatin1Char('(') + QString::number(declared * 2) + QStringLiteral(" bytes)");
            } else {
                // From the last word to the first: the missing words first, as zeros. A row lists
                // at most kMaxWords words, as a cell of a few hundred thousand characters takes
                // seconds to paint and any file is walked; an ellipsis stands for the rest.
                const qint64 missing = declared - present;
                // Missing words take the row's budget first. In a 200-byte file, a record
                // declaring 10 words with 4 present has 6 missing: zeros is 6, listed is 4, and
                // the row reads six 0s, then the fourth word back to the first.
                const qint64 zeros = std::min({missing, fileWords, qint64(kMaxWords)});
                const qint64 listed = std::min(present, kMaxWords - zeros);
                if (zeros < missing) params += QStringLiteral("\u2026,");
                for (qint64 i = 0; i < zeros; ++i) params += QStringLiteral("0,");
                // Only the tail that will be shown is read. With 10000 words present and none
                // missing, listed is 8192 and the read starts 1808 words (3616 bytes) after pos.
                const QByteArray words = src.read(pos + (present - listed) * 2, listed * 2);
                for (qsizetype i = words.size() / 2 - 1; i >= 0; --i) {
                    // The cast to int16_t shows words as signed: 0xFFFF is listed as -1.
                    params += QString::number(int16_t(uint16_t(wmfU16(words, i * 2))));
                    params += QLatin1Char(',');
                }
                // With words left out, the last comma stays before the ellipsis; otherwise it is a
                // trailing separator and is removed.
                if (listed < present)
                    params += QStringLiteral("\u2026");
                else
                    params.chop(1);
            }
            // Moves by the declared size, not by what was present; qint64 holds it even for the
            // largest 32-bit size.
            pos += declared * 2;
        }
        if (!row({name, sizeText + params})) return;
        // Tested after the row is handed over, so the terminator and a record running past the end
        // are still listed and counted.
        if (terminator || pastEnd) break;
    }
    row({QStringLiteral("Total instructions: "), Format::thousands(count)});
}
