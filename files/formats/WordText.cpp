/*
 * Extracts the text and the sizes of inline pictures from word-processor files. read() loads the
 * file and picks a route by content, not by file name: a zip goes to fromOoxml() or fromOdf()
 * according to the members it holds, the rest to fromBytes(), which tries a Word 97 compound file,
 * RTF and UTF-8 in turn. recovered() is the last resort when a container cannot be used. The
 * parsers share endWithParagraph(), so non-empty text ends with a paragraph end, and a password is
 * reported through a flag, not an error.
 */
#include "files/formats/WordText.h"
#include "core/AppError.h"
#include "files/formats/AnsiText.h"
#include "files/formats/ByteView.h"
#include "files/formats/CompoundFile.h"
#include "files/formats/FileBytes.h"
#include "files/formats/RtfText.h"
#include "platform/ErrorNumbers.h"
#include "platform/ZipEngine.h"
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

namespace WordTextDetail {
constexpr qint64 kMaxFile = 256 * 1024 * 1024;
constexpr qint64 kMaxPart = 64 * 1024 * 1024;  // zip members go to memory up to this size
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kMc = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Closes the last paragraph unless that is already done. "a" becomes "a\r\n", while "a\rb" becomes
// "a\rb\r"; empty text stays empty, so a document with nothing in it gains no paragraph.
void endWithParagraph(QString& text) {
    if (text.isEmpty() || text.endsWith(QLatin1String("\r\n"))) return;
    // A text whose line ends are CR alone ends the same way, so it still holds no CR LF pair:
    // only those count as paragraph ends.
    if (text.contains(QLatin1Char('\r')) && !text.contains(QLatin1String("\r\n"))) {
        if (!text.endsWith(QLatin1Char('\r'))) text += QLatin1Char('\r');
        return;
    }
    text += QLatin1String("\r\n");
}

// An ODF length ("2.54cm", "72pt", "1in") in points; 0 when it cannot be read.
double odfPoints(const QString& length) {
    static const std::pair<const char*, double> units[] = {{"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"in", 72.0},
                                                           {"pt", 1.0}, {"pc", 12.0}, {"px", 0.75}};
    for (const auto& [unit, factor] : units) {
        if (length.endsWith(QLatin1String(unit))) {
            bool ok = false;
            // Every unit in the table has two letters, which is what chopped(2) relies on:
            // "2.54cm" leaves 2.54, and times 72 / 2.54 that gives 72 points.
            const double v = length.chopped(2).toDouble(&ok);
            return ok ? v * factor : 0;
        }
    }
    return 0;
}

// Reads a main part with the XML reader: no DTD is processed, no entity is fetched.
bool isNamespaceElement(const QXmlStreamReader& r, const QString& ns, const char* name) {
    // Compares the namespace address, not the prefix, so a file that binds another prefix to the
    // same namespace is read alike.
    return r.namespaceUri() == ns && r.name() == QLatin1String(name);
}

// The text of a 16-bit or 8-bit piece: 8-bit pieces are Windows-1252.
QChar pieceChar(const ByteView& stream, uint64_t at, bool compressed, bool& ok) {
    if (compressed) {
        const std::optional<uint8_t> b = stream.u8(at);
        ok = b.has_value();
        if (!ok) return QChar();
        const char c = char(*b);
        return AnsiText::decode(QByteArrayView(&c, 1), 1252).at(0);
    }
    const std::optional<uint16_t> u = stream.u16(at);
    ok = u.has_value();
    return ok ? QChar(char16_t(*u)) : QChar();
}
}  // namespace WordTextDetail
using namespace WordTextDetail;

WordText WordText::recovered(const QByteArray& bytes) {
    WordText out;
    QByteArray run;
    auto endRun = [&] {
        // Shorter runs are dropped as chance matches in binary data. Line ends also close a run,
        // so each stretch of text becomes its own paragraph.
        if (run.size() >= 4) out.text += QString::fromLatin1(run) + QLatin1String("\r\n");
        run.clear();
    };
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 0x20 && b < 0x7F) || b == '\t') run += c;
        else endRun();
    }
    endRun();
    return out;
}

WordText WordText::fromWord97(const QByteArray& bytes, bool* damaged) {
    WordText out;
    // Gives an empty result and raises the flag, on which fromBytes() switches to recovered(). The
    // password returns leave the flag false, so they are passed on as they are.
    auto fail = [&] {
        if (damaged) *damaged = true;
        return WordText();
    };
    if (damaged) *damaged = false;
    const CompoundFile cf(bytes);
    if (!cf.isValid()) return fail();
    if (cf.find(QStringLiteral("EncryptionInfo"))) {  // an encrypted OOXML package
        out.passworded = true;
        return out;
    }
    const std::optional<QByteArray> wordStream = cf.stream(QStringLiteral("WordDocument"));
    if (!wordStream) return fail();
    const ByteView w(*wordStream);
    if (w.u16(0) != 0xA5EC) return fail();
    const uint16_t flags = w.u16(0x0A).value_or(0);
    if (flags & 0x0100) {  // fEncrypted
        out.passworded = true;
        return out;
    }
    const std::optional<QByteArray> tableStream = cf.stream((flags & 0x0200) ? QStringLiteral("1Table") : QStringLiteral("0Table"));
    if (!tableStream) return fail();
    const ByteView t(*tableStream);
    // The header's arrays vary in length, so each count is read to find the next array. With csw
    // 14 and cslw 22, cslwAt is 62, rgLw 64, ccpText at 76 and cbAt 152.
    const uint16_t csw = w.u16(32).value_or(0);
    const uint64_t cslwAt = 34 + uint64_t(csw) * 2;
    const uint16_t cslw = w.u16(cslwAt).value_or(0);
    const uint64_t rgLw = cslwAt + 2;
    const std::optional<uint32_t> ccpText = w.u32(rgLw + 12);
    const uint64_t cbAt = rgLw + uint64_t(cslw) * 4;
    const uint16_t cbRgFcLcb = w.u16(cbAt).value_or(0);
    // Index 3 of the 32-bit values and pair 33 of the offset and length table are used, so both
    // arrays must be long enough to hold them; otherwise the reads would land in whatever follows.
    if (!ccpText || cslw < 4 || cbRgFcLcb <= 33) return fail();
    const std::optional<uint32_t> fcClx = w.u32(cbAt + 2 + 33 * 8);
    const std::optional<uint32_t> lcbClx = w.u32(cbAt + 2 + 33 * 8 + 4);
    if (!fcClx || !lcbClx || !t.has(*fcClx, *lcbClx)) return fail();
    const ByteView clx = t.sub(*fcClx, *lcbClx);
    // Skip the property runs (Prc) to the piece table (Pcdt).
    uint64_t at = 0;
    while (clx.u8(at) == 0x01) at += 3 + uint64_t(uint16_t(clx.u16(at + 1).value_or(0xFFFF)));
    // A property run with an unreadable length counts as 0xFFFF bytes, which carries the offset
    // past the end; the byte there is then empty and the file is given up.
    if (clx.u8(at) != 0x02) return fail();
    const uint32_t lcb = clx.u32(at + 1).value_or(0);
    const ByteView plc = clx.sub(at + 5, lcb);
    if (plc.size() < 16) return fail();
    // n pieces take n + 1 character positions of 4 bytes and n descriptors of 8, 12n + 4 bytes in
    // all: 28 bytes hold two pieces.
    const uint64_t pieces = (plc.size() - 4) / 12;
    // Inline pictures: a 0x01 character whose character properties (sprmCPicLocation) point at
    // a picture descriptor (PICF) in the "Data" stream, which holds its goal size and scale.
    const std::optional<QByteArray> dataStream = cf.stream(QStringLiteral("Data"));
    const std::optional<uint32_t> fcBte = w.u32(cbAt + 2 + 12 * 8), lcbBte = w.u32(cbAt + 2 + 12 * 8 + 4);
    const ByteView bte = (fcBte && lcbBte) ? t.sub(*fcBte, *lcbBte) : ByteView();
    // Takes a byte offset in the WordDocument stream, not a character number, and gives height
    // then width in points. The way leads from the run table to a 512-byte page, to the run in
    // that page, to its property list and from there into the Data stream; a gap at a step gives
    // no picture but does not fail the document.
    auto pictureAt = [&](uint64_t fcChar) -> std::optional<std::pair<double, double>> {
        if (!dataStream || bte.size() < 12) return std::nullopt;
        const uint64_t runs = (bte.size() - 4) / 8;
        // The run boundaries ascend: a binary search keeps many pictures cheap.
        uint64_t lo = 0, hi = runs;
        // Finds the first run whose end lies beyond fcChar. With boundaries 0, 100 and 200, offset
        // 100 gives lo = 1, the run from 100 to 200.
        while (lo < hi) {
            const uint64_t mid = lo + (hi - lo) / 2;
            if (*bte.u32(mid * 4 + 4) <= fcChar) lo = mid + 1;
            else hi = mid;
        }
        for (uint64_t i = lo; i < runs && i < lo + 1; ++i) {
            // The search looked only at ends and assumed their order, so the start is checked here
            // as well.
            if (fcChar < *bte.u32(i * 4) || fcChar >= *bte.u32(i * 4 + 4)) continue;
            const ByteView page = w.sub(uint64_t(*bte.u32((runs + 1) * 4 + i * 4) & 0x3FFFFF) * 512, 512);
            if (page.size() != 512) return std::nullopt;
            const uint8_t crun = *page.u8(511);
            // The bound keeps both offsets of run j clear of the count in the page's last byte,
            // whatever crun says.
            for (uint32_t j = 0; j < crun && (j + 1) * 4 + 4 <= 511; ++j) {
                if (fcChar < *page.u32(j * 4) || fcChar >= *page.u32(j * 4 + 4)) continue;
                // One byte per run follows the crun + 1 offsets. It counts in 2-byte units from
                // the page start, and 0 means the run has no properties of its own.
                const uint64_t chpx = uint64_t(page.u8((uint64_t(crun) + 1) * 4 + j).value_or(0)) * 2;
                if (chpx == 0) return std::nullopt;
                const ByteView grpprl = page.sub(chpx + 1, page.u8(chpx).value_or(0));
                for (uint64_t at = 0; at + 2 <= grpprl.size();) {
                    const uint16_t sprm = *grpprl.u16(at);
                    static const int kOperand[8] = {1, 1, 2, 4, 2, 2, -1, 3};
                    // The top three bits of the code give the operand's size: 0x6A03 >> 13 is 3,
                    // so 4 bytes. Type 6 is variable and has a length byte in front, which must be
                    // stepped over to stay aligned with the next code.
                    const int size = kOperand[sprm >> 13];
                    const uint64_t operand = at + 2 + (size < 0 ? 1 : 0);
                    const uint64_t length = size < 0 ? grpprl.u8(at + 2).value_or(0) : uint64_t(size);
                    if (sprm == 0x6A03) {  // sprmCPicLocation
                        const ByteView data(reinterpret_cast<const uint8_t*>(dataStream->constData()), uint64_t(dataStream->size()));
                        const uint64_t picf = grpprl.u32(operand).value_or(UINT32_MAX);
                        const auto dxa = data.u16(picf + 28), dya = data.u16(picf + 30), mx = data.u16(picf + 32), my = data.u16(picf + 34);
                        if (!dxa || !dya || !mx || !my) return std::nullopt;
                        // Goal sizes are in twentieths of a point and scales in thousandths: a
                        // height of 1440 at scale 500 gives 1440 * 500 / 1000 / 20 = 36 points.
                        return std::pair<double, double>(int16_t(*dya) * double(*my) / 1000.0 / 20.0,
                                                         int16_t(*dxa) * double(*mx) / 1000.0 / 20.0);
                    }
                    at = operand + length;
                }
                return std::nullopt;
            }
            return std::nullopt;
        }
        return std::nullopt;
    };
    // The main story: characters 0 to ccpText, capped by what the stream could hold.
    const uint64_t limit = std::min<uint64_t>(*ccpText, w.size());
    // Fields nest, hence a stack; inCode must equal the number of 0 entries in it. A result inside
    // an outer field's code is still skipped, because inCode stays above 0.
    std::vector<int> fields;  // 0 code, 1 result
    size_t inCode = 0;         // fields still in their code part: their text is skipped
    QString& text = out.text;
    for (uint64_t p = 0; p < pieces; ++p) {
        const uint32_t cpStart = *plc.u32(p * 4), cpEnd = *plc.u32(p * 4 + 4);
        if (cpStart >= limit) break;
        // Also keeps the unsigned subtraction for count from wrapping round.
        if (cpEnd <= cpStart) continue;
        const uint32_t fcValue = plc.u32((pieces + 1) * 4 + p * 8 + 2).value_or(0);
        const bool compressed = fcValue & 0x40000000u;
        // Bit 30 marks 8-bit text, whose offset is stored doubled: 0x40000800 means byte 0x400
        // with one byte per character; without the bit, 0x800 is used as it is, with two.
        const uint64_t fc = compressed ? (fcValue & 0x3FFFFFFFu) / 2 : (fcValue & 0x3FFFFFFFu);
        const uint64_t count = std::min<uint64_t>(cpEnd, limit) - cpStart;
        for (uint64_t i = 0; i < count; ++i) {
            bool ok = false;
            const QChar c = pieceChar(w, fc + (compressed ? i : i * 2), compressed, ok);
            if (!ok) return fail();
            const char16_t u = c.unicode();
            if (u == 0x13) {
                fields.push_back(0);
                ++inCode;
                continue;
            }
            if (u == 0x14) {
                if (!fields.empty() && fields.back() == 0) {
                    fields.back() = 1;
                    --inCode;
                }
                continue;
            }
            if (u == 0x15) {
                if (!fields.empty()) {
                    // A field may end without a separator; it is then still in its code part and
                    // has to be taken off the count.
                    if (fields.back() == 0) --inCode;
                    fields.pop_back();
                }
                continue;
            }
            if (inCode > 0) continue;  // a field code
            if (u == 0x01) {
                if (const auto size = pictureAt(fc + (compressed ? i : i * 2))) out.pictures.append(*size);
                continue;
            }
            switch (u) {
            case 0x0D: case 0x07: case 0x0C: text += QLatin1String("\r\n"); break;
            case 0x0B: text += QLatin1Char('\n'); break;
            case 0x1E: text += QLatin1Char('-'); break;
            case 0x09: text += QLatin1Char('\t'); break;
            default:
                if (u >= 0x20) text += c;  // pictures, notes and other marks give no character
            }
        }
    }
    endWithParagraph(text);
    return out;
}

WordText WordText::fromOoxml(const QByteArray& xml) {
    WordText out;
    QXmlStreamReader r(xml);
    int skipDepth = 0;  // inside text boxes and fallback copies of alternate content
    bool inText = false;
    // atEnd() is also true after an XML error, so text read before the damage is kept.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // Once skipping, every start element raises the depth and every end element lowers it,
            // so the skip ends exactly at the element that began it.
            if (skipDepth > 0 || isNamespaceElement(r, kW, "txbxContent") || isNamespaceElement(r, kMc, "Fallback")) {
                ++skipDepth;
                continue;
            }
            // Characters count only inside w:t, which leaves out field instructions and the white
            // space between elements.
            if (isNamespaceElement(r, kW, "t")) inText = true;
            else if (isNamespaceElement(r, kW, "tab")) out.text += QLatin1Char('\t');
            else if (isNamespaceElement(r, kW, "br") || isNamespaceElement(r, kW, "cr")) out.text += QLatin1Char('\n');
            else if (isNamespaceElement(r, kWp, "extent")) {
                // Only pictures in line with the text: an anchored one's extent is not counted.
                const auto a = r.attributes();
                // 12700 units make a point: a cy of 914400 gives 72. Height comes first, as in the
                // other parsers.
                out.pictures.append({a.value(QLatin1String("cy")).toDouble() / 12700.0, a.value(QLatin1String("cx")).toDouble() / 12700.0});
            } else if (isNamespaceElement(r, kWp, "anchor")) {
                ++skipDepth;
            }
        } else if (r.isEndElement()) {
            if (skipDepth > 0) {
                --skipDepth;
                continue;
            }
            if (isNamespaceElement(r, kW, "t")) inText = false;
            else if (isNamespaceElement(r, kW, "p")) out.text += QLatin1String("\r\n");
        } else if (r.isCharacters() && inText && skipDepth == 0) {
            out.text += r.text();
        }
    }
    endWithParagraph(out.text);
    return out;
}

WordText WordText::fromOdf(const QByteArray& xml) {
    WordText out;
    QXmlStreamReader r(xml);
    int bodyDepth = 0;  // inside office:text
    int skipDepth = 0;  // inside notes and frames
    // Lets characters through only inside a paragraph or heading, so the XML's white space between
    // elements stays out.
    int paragraphDepth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (skipDepth > 0) {
                ++skipDepth;
                continue;
            }
            if (isNamespaceElement(r, kOffice, "text")) ++bodyDepth;
            if (bodyDepth == 0) continue;
            if (isNamespaceElement(r, kText, "p") || isNamespaceElement(r, kText, "h")) ++paragraphDepth;
            else if (isNamespaceElement(r, kText, "tab")) out.text += QLatin1Char('\t');
            else if (isNamespaceElement(r, kText, "line-break")) out.text += QLatin1Char('\n');
            else if (isNamespaceElement(r, kText, "s")) {
                // A missing or unreadable count gives 0 and is raised to 1; the upper bound keeps
                // a huge number from producing a huge string.
                const int c = std::clamp(r.attributes().value(kText, QLatin1String("c")).toInt(), 1, 1000);
                out.text += QString(r.attributes().hasAttribute(kText, QLatin1String("c")) ? c : 1, QLatin1Char(' '));
            } else if (isNamespaceElement(r, kText, "note") || isNamespaceElement(r, kOffice, "annotation")) {
                ++skipDepth;
            } else if (isNamespaceElement(r, kDraw, "frame")) {
                const auto a = r.attributes();
                if (a.value(kText, QLatin1String("anchor-type")) == QLatin1String("as-char"))
                    out.pictures.append({odfPoints(a.value(kSvg, QLatin1String("height")).toString()),
                                         odfPoints(a.value(kSvg, QLatin1String("width")).toString())});
                ++skipDepth;
            }
        } else if (r.isEndElement()) {
            if (skipDepth > 0) {
                --skipDepth;
                continue;
            }
            if (isNamespaceElement(r, kOffice, "text") && bodyDepth > 0) --bodyDepth;
            else if (bodyDepth > 0 && (isNamespaceElement(r, kText, "p") || isNamespaceElement(r, kText, "h"))) {
                --paragraphDepth;
                out.text += QLatin1String("\r\n");
            }
        } else if (r.isCharacters() && bodyDepth > 0 && paragraphDepth > 0 && skipDepth == 0) {
            out.text += r.text();
        }
    }
    endWithParagraph(out.text);
    return out;
}

WordText WordText::fromBytes(const QByteArray& bytes) {
    if (CompoundFile::looksLikeCompound(bytes)) {
        bool damaged = false;
        WordText t = fromWord97(bytes, &damaged);
        return damaged ? recovered(bytes) : t;
    }
    if (RtfText::looksLikeRtf(bytes)) {
        RtfText rtf = RtfText::parse(bytes);
        WordText t;
        t.text = rtf.text;
        t.pictures = rtf.pictures;
        endWithParagraph(t.text);
        return t;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // NUL is valid UTF-8, so binary data made of low bytes needs its own test.
    if (!utf8.hasError() && !bytes.contains('\0')) {
        WordText t;
        t.text = text;
        endWithParagraph(t.text);
        return t;
    }
    return recovered(bytes);
}

WordText WordText::read(const QString& path) {
    QByteArray bytes;
    if (const int err = FileBytes::read(path, bytes, kMaxFile)) throw AppError::fromErrno(err, QStringLiteral("WordText"));
    if (!bytes.startsWith("PK\x03\x04")) return fromBytes(bytes);
    ZipEngine zip;
    if (zip.open(path) != 0) return recovered(bytes);
    auto member = [&](const char* name, QByteArray& content) {
        const qint64 i = zip.indexOf(QString::fromLatin1(name));
        return i >= 0 && zip.readMember(i, content, kMaxPart) == 0;
    };
    QByteArray part;
    if (member("word/document.xml", part)) return fromOoxml(part);
    QByteArray manifest;
    // Asked before content.xml: an encrypted ODF still holds that member, but its bytes are not
    // readable XML.
    if (member("META-INF/manifest.xml", manifest) && manifest.contains("encryption-data")) {
        WordText t;
        t.passworded = true;
        return t;
    }
    if (member("content.xml", part)) return fromOdf(part);
    return recovered(bytes);
}
