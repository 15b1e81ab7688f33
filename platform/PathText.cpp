#include "platform/PathText.h"

namespace {
constexpr char16_t kRawBase = 0xDC00;  // byte b (>= 0x80) is kept as kRawBase + b

// The length of the valid UTF-8 sequence starting at s[i], 0 when there is none.
qsizetype validSequence(const unsigned char* s, qsizetype n, qsizetype i, char32_t& cp) {
    const unsigned char c = s[i];
    qsizetype len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > n) return 0;
    for (qsizetype k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no UTF-8: kept as raw bytes, so
    // an encoded surrogate can never be mistaken for a kept byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// How many bytes encode() makes of the text.
qsizetype encodedSize(const char16_t* s, qsizetype n) {
    qsizetype size = n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80 || (u >= kRawBase + 0x80 && u <= kRawBase + 0xFF)) continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            size += 2;  // two units, four bytes
            ++i;
        } else {
            size += u < 0x800 ? 1 : 2;
        }
    }
    return size;
}

// Writes the bytes of `text` at `p`, which has room for encodedSize() of them. Every path the
// program hands the system passes here, so it writes straight into the buffer rather than append
// a byte at a time.
char* encodeInto(char* p, QStringView text) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            *p++ = static_cast<char>(u);
            continue;
        }
        char32_t cp = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            cp = QChar::surrogateToUcs4(u, s[i + 1]);
            ++i;
        } else if (u >= kRawBase + 0x80 && u <= kRawBase + 0xFF) {
            *p++ = static_cast<char>(u - kRawBase);
            continue;
        } else if (QChar::isSurrogate(u)) {
            cp = 0xFFFD;  // a stray surrogate no decode made: no byte stands for it
        }
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return p;
}
}  // namespace

namespace PathText {

QString decode(QByteArrayView bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const qsizetype len = validSequence(s, n, i, cp);
        if (len == 0) {
            out.append(QChar(static_cast<char16_t>(kRawBase + s[i])));
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            out.append(QChar(static_cast<char16_t>(cp)));
        } else {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        }
        i += len;
    }
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

void appendEncoded(QByteArray& out, QStringView text) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    qsizetype ascii = 0;
    while (ascii < n && s[ascii] < 0x80) ++ascii;
    // Nearly every path is ASCII: one byte a unit, without the size pass.
    out.resize(at + (ascii == n ? n : encodedSize(s, n)));
    char* p = out.data() + at;
    for (qsizetype i = 0; i < ascii; ++i) p[i] = static_cast<char>(s[i]);
    if (ascii < n) encodeInto(p + ascii, text.mid(ascii));
}

bool hasRawBytes(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= kRawBase + 0x80 && c.unicode() <= kRawBase + 0xFF) return true;
    return false;
}

namespace {
// A character that would break a display's line or stand there unseen: the controls (C0, DEL, C1)
// and the line and paragraph separators a text layout breaks at.
bool breaksLine(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029; }

// The stand-in of a character that breaks the line: its UTF-8 bytes, as the records write a
// name's controls.
void appendStandIn(QString& out, char16_t u) {
    static const char digits[] = "0123456789ABCDEF";
    for (const char b : QString(QChar(u)).toUtf8()) {
        const auto v = static_cast<unsigned char>(b);
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(digits[v >> 4]));
        out.append(QLatin1Char(digits[v & 0xF]));
    }
}
}

bool hasStandIns(QStringView text) {
    for (const QChar c : text)
        if (breaksLine(c.unicode())) return true;
    return false;
}

QString shown(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && !breaksLine(text[i].unicode())) ++i;
    if (i == text.size()) return text.toString();
    QString out = text.first(i).toString();
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (breaksLine(u)) appendStandIn(out, u);
        else out.append(text[i]);
    }
    return out;
}

std::vector<ShownPiece> shownPieces(QStringView text) {
    std::vector<ShownPiece> pieces;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && !breaksLine(text[end].unicode())) ++end;
        if (end > i) {
            pieces.push_back({text.mid(i, end - i).toString(), false});
            i = end;
            continue;
        }
        ShownPiece standIn{QString(), true};
        appendStandIn(standIn.text, text[i].unicode());
        pieces.push_back(std::move(standIn));
        ++i;
    }
    return pieces;
}

}  // namespace PathText
