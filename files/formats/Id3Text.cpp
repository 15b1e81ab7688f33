/*
 * Converts ID3 tag text between QString and stored bytes, for fixed-width fields and for frames.
 * The field pair works on plain bytes cut at a NUL or a width. The frame pair chooses a layout by
 * frame id: plain URLs, a binary counter, or text behind an encoding byte, with a language and
 * description before the text of comments and lyrics.
 */
#include "files/formats/Id3Text.h"
#include "files/formats/AnsiText.h"
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>

namespace {
// Windows-1252's 0x80..0x9F row; 0 marks the five unassigned bytes.
constexpr char16_t kId3Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the Windows-1252 byte of a character or -1 when it has none: U+20AC is at index 0 and
// gives 0x80, while U+0081 matches nothing.
int cp1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kId3Cp1252High[i] == u && u != 0) return 0x80 + i;
    return -1;
}

QStringView beforeNul(QStringView text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool fitsLatin1(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// Length of a string in `enc` up to and including its terminator (the whole rest when none).
qsizetype terminatedLength(QByteArrayView d, int enc) {
    if (enc == 1 || enc == 2) {
        // Steps by whole code units so that zeros of two neighbours are not taken for the end: 41
        // 00 00 42 holds no terminator.
        for (qsizetype i = 0; i + 1 < d.size(); i += 2)
            if (d[i] == 0 && d[i + 1] == 0) return i + 2;
        return d.size();
    }
    const qsizetype nul = d.indexOf('\0');
    return nul < 0 ? d.size() : nul + 1;
}

QString decodeEncoded(QByteArrayView d, int enc) {
    switch (enc) {
    case 0: return QString::fromLatin1(d);
    case 1: {
        if (d.size() >= 2 && uint8_t(d[0]) == 0xFF && uint8_t(d[1]) == 0xFE)
            return QStringDecoder(QStringDecoder::Utf16LE).decode(d.sliced(2));
        if (d.size() >= 2 && uint8_t(d[0]) == 0xFE && uint8_t(d[1]) == 0xFF)
            return QStringDecoder(QStringDecoder::Utf16BE).decode(d.sliced(2));
        // Without a byte order mark the text is read as big-endian.
        return QStringDecoder(QStringDecoder::Utf16BE).decode(d);
    }
    case 2: return QStringDecoder(QStringDecoder::Utf16BE).decode(d);
    case 3: return QString::fromUtf8(d);
    default: return AnsiText::decode(d);
    }
}

QString dropNuls(QString s) {
    s.remove(QChar(0));
    return s;
}
}  // namespace

QByteArray Id3Text::encodeField(QStringView text, int width) {
    text = beforeNul(text);
    QByteArray out;
    out.reserve(text.size());
    bool fits = true;
    for (QChar c : text) {
        const int b = cp1252Byte(c.unicode());
        if (b < 0) {
            fits = false;
            break;
        }
        out.append(char(b));
    }
    // One unmappable character sends the whole text to UTF-8, so a field never mixes the two
    // encodings.
    if (fits) return out.left(width);
    out = text.toUtf8();
    if (out.size() <= width) return out;
    // out[cut] is the first byte dropped. For D0 B6 D0 B6 and width 3 it is a continuation byte,
    // so the cut moves to 2 and no half character remains.
    qsizetype cut = width;
    while (cut > 0 && (uint8_t(out[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte: step back
    return out.left(cut);
}

QString Id3Text::decodeField(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return AnsiText::decode(nul < 0 ? bytes : bytes.first(nul));
}

bool Id3Text::isTextFrame(QByteArrayView id) {
    if (id.isEmpty()) return false;
    return id[0] == 'T' || id[0] == 'W' || id == "COMM" || id == "USLT" || id == "PCNT";
}

QString Id3Text::decodeFrame(QByteArrayView id, QByteArrayView d) {
    if (d.isEmpty()) return {};
    if (id == "PCNT") {
        // A binary play counter; a counter this class wrote as text reads back as that text.
        const QByteArrayView digits = d.sliced(1);
        const bool asText = d[0] == 0 && !digits.isEmpty() &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (asText) return QString::fromLatin1(digits);
        quint64 n = 0;
        // Big-endian: 00 00 01 02 gives 258.
        for (char c : d.first(std::min<qsizetype>(8, d.size()))) n = (n << 8) | uint8_t(c);
        return QString::number(n);
    }
    // These URL frames have no encoding byte, so the text starts at the first byte.
    if (id.size() >= 1 && id[0] == 'W' && id != "WXXX") return dropNuls(QString::fromLatin1(d));
    if (!isTextFrame(id)) return dropNuls(AnsiText::decode(d));
    const int enc = uint8_t(d[0]);
    // A first byte above 3 names no encoding, so it is kept and decoded as part of the text.
    if (enc > 3) return dropNuls(AnsiText::decode(d));
    QByteArrayView rest = d.sliced(1);
    if (id == "COMM" || id == "USLT") {
        // Skips the three-byte language code; the next line skips the description. Without a
        // terminator everything counts as description and the text comes out empty.
        rest = rest.size() > 3 ? rest.sliced(3) : QByteArrayView();
        rest = rest.sliced(terminatedLength(rest, enc));
    } else if (id == "WXXX") {
        rest = rest.sliced(terminatedLength(rest, enc));
        return dropNuls(QString::fromLatin1(rest));  // the URL itself is always Latin-1
    }
    return dropNuls(decodeEncoded(rest, enc));
}

QByteArray Id3Text::encodeFrame(QByteArrayView id, const QString& text) {
    if (id.size() >= 1 && id[0] == 'W' && id != "WXXX") return text.toLatin1();
    // The two zeros are the Latin-1 encoding byte and the end of an empty description.
    if (id == "WXXX") return QByteArray(2, '\0') + text.toLatin1();
    if (id == "PCNT") {
        bool ok = false;
        const quint64 n = text.toULongLong(&ok);
        // Text that is not a number falls through and is written as ordinary encoded text.
        if (ok) {
            // Four bytes, or eight when the count exceeds 32 bits, most significant first: 258
            // becomes 00 00 01 02.
            QByteArray out(n > 0xFFFFFFFFull ? 8 : 4, '\0');
            for (qsizetype i = out.size() - 1, k = 0; i >= 0; --i, ++k) out[i] = char((n >> (8 * k)) & 0xFF);
            return out;
        }
    }
    const bool latin1 = fitsLatin1(text);
    // Encoding 0 is Latin-1, and 1 is UTF-16 with a byte order mark, used as soon as one character
    // lies above 0xFF.
    QByteArray out(1, latin1 ? '\0' : '\1');
    auto encoded = [&](const QString& s) {
        if (latin1) return s.toLatin1();
        // This mark announces low byte first, matching the order of the appends below;
        // decodeEncoded relies on it to choose little-endian.
        QByteArray u("\xFF\xFE", 2);
        for (QChar c : s) {
            u.append(char(c.unicode() & 0xFF));
            u.append(char(c.unicode() >> 8));
        }
        return u;
    };
    if (id == "COMM" || id == "USLT") {
        out.append("eng");
        // In UTF-16 the empty description has its own mark before the two-byte terminator, so
        // decodeFrame skips exactly these four bytes.
        out.append(latin1 ? QByteArray(1, '\0') : QByteArray("\xFF\xFE\0\0", 4));  // empty description
    }
    out.append(encoded(text));
    return out;
}
