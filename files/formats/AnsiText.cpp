/*
 * Turns bytes of a guessed or a named encoding into a QString. The one-argument decode tries UTF-8
 * and, on any error, rereads the whole input byte by byte as Windows-1252. The code-page decode
 * gives 65001 to Qt, 1252 and non-positive values to the one-argument form, and the rest to an
 * iconv descriptor held for that one call. A name iconv cannot open also ends in the one-argument
 * form.
 */
#include "files/formats/AnsiText.h"
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {
// The 0x80..0x9F row of Windows-1252; 0 marks the five unassigned bytes (kept as Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

QString AnsiText::decode(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // One bad sequence discards the whole UTF-8 result, so a text never mixes the two encodings.
    text.clear();
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = b;
        // Byte 0x80 reads index 0 and becomes U+20AC; 0x81 reads a 0 there and stays U+0081.
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) u = kCp1252High[b - 0x80];
        text.append(QChar(u));
    }
    return text;
}

namespace {
// The iconv name of a Windows code page.
QByteArray iconvName(int codePage) {
    switch (codePage) {
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 50220: return "ISO-2022-JP";
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    default:
        // 28591 gives ISO-8859-1 and 28605 gives ISO-8859-15.
        if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + QByteArray::number(codePage - 28590);
        return "CP" + QByteArray::number(codePage);
    }
}

// One conversion descriptor, closed when it goes out of scope.
class IconvHandle {
public:
    explicit IconvHandle(const QByteArray& from) : m_cd(iconv_open("UTF-16LE", from.constData())) {}
    ~IconvHandle() {
        if (ok()) iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;  // owns the descriptor
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};
}  // namespace

QString AnsiText::decode(QByteArrayView bytes, int codePage) {
    if (codePage == 65001) return QString::fromUtf8(bytes);
    if (codePage == 1252 || codePage <= 0) return decode(bytes);
    IconvHandle cd(iconvName(codePage));
    if (!cd.ok()) return decode(bytes);
    QByteArray out(bytes.size() * 4 + 8, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        // iconv moves both pointers and both counts itself, so after an error in points at the
        // byte that stopped it.
        if (iconv(cd.get(), &in, &inLeft, &o, &outLeft) != size_t(-1)) break;
        if (errno != EILSEQ && errno != EINVAL) break;
        // An invalid byte shows as U+FFFD and the rest is still converted.
        if (outLeft < 2) break;
        *o++ = char(0xFD);
        *o++ = char(0xFF);
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    // Only the filled part of the uninitialised buffer is read: 3 ASCII letters get 20 bytes,
    // leave 14, and so yield 6 / 2 = 3 units.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), (out.size() - qsizetype(outLeft)) / 2);
}
