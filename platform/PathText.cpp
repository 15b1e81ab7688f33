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
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        char32_t cp = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
        } else if (u >= kRawBase + 0x80 && u <= kRawBase + 0xFF) {
            out.append(static_cast<char>(u - kRawBase));
            continue;
        } else if (QChar::isSurrogate(u)) {
            cp = 0xFFFD;  // a stray surrogate no decode made: no byte stands for it
        }
        if (cp < 0x80) {
            out.append(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.append(static_cast<char>(0xC0 | (cp >> 6)));
            out.append(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.append(static_cast<char>(0xE0 | (cp >> 12)));
            out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.append(static_cast<char>(0xF0 | (cp >> 18)));
            out.append(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void appendEncoded(QByteArray& out, QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            out += encode(text);
            return;
        }
    // ASCII, the common case, without a text of its own.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* p = out.data() + at;
    for (const QChar c : text) *p++ = static_cast<char>(c.unicode());
}

bool hasRawBytes(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= kRawBase + 0x80 && c.unicode() <= kRawBase + 0xFF) return true;
    return false;
}

QString shown(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() >= 0x20 && text[i].unicode() != 0x7F) ++i;
    if (i == text.size()) return text.toString();
    QString out = text.first(i).toString();
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x20 && u != 0x7F) {
            out.append(text[i]);
            continue;
        }
        static const char digits[] = "0123456789ABCDEF";
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(digits[u >> 4]));
        out.append(QLatin1Char(digits[u & 0xF]));
    }
    return out;
}

}  // namespace PathText
