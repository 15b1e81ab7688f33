/*
 * Turns names and paths into fields of "|"-separated records and back. Both directions work on
 * bytes: escaping copies valid UTF-8 through and writes separators and stray bytes as %XX, and
 * unescaping turns each %XX back into one byte. The path functions wrap this pair with PathText's
 * conversion, while escape() works on the text's characters directly.
 */
#include "core/EntryText.h"
#include "platform/PathText.h"
#include <cstring>

namespace {

bool entryTextNeedsEscape(char c) { return EntryText::escapes(c); }

// Length of the valid UTF-8 sequence starting at p, 0 when it is not one.
int entryTextUtf8Length(const unsigned char* p, qsizetype left) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int n;
    quint32 cp;
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
    else return 0;
    if (left < n) return 0;
    for (int k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    static const quint32 minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and values past U+10FFFF count as invalid: C0 AF would give 0x2F,
    // below the 0x80 a two-byte form must reach.
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

int entryTextHexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

}

namespace EntryText {

QString escape(const QString& text) {
    bool any = false;
    // The range check comes before the cast, which would cut U+017C down to 0x7C, a "|".
    for (QChar c : text)
        if (c.unicode() < 0x80 && entryTextNeedsEscape(static_cast<char>(c.unicode()))) { any = true; break; }
    if (!any) return text;
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '|': out += QLatin1String("%7C"); break;
        case '\t': out += QLatin1String("%09"); break;
        case '\r': out += QLatin1String("%0D"); break;
        case '\n': out += QLatin1String("%0A"); break;
        default: out += c;
        }
    }
    return out;
}

char* escapeBytesTo(QByteArrayView raw, char* out) {
    static const char digits[] = "0123456789ABCDEF";
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n;) {
        const int len = p[i] < 0x80 ? 1 : entryTextUtf8Length(p + i, n - i);
        if (len == 0 || (len == 1 && entryTextNeedsEscape(static_cast<char>(p[i])))) {
            *out++ = '%';
            *out++ = digits[p[i] >> 4];
            *out++ = digits[p[i] & 0xF];
            // Only the one bad byte is escaped and the scan resumes right after it: E2 82 41
            // becomes %E2%82A.
            ++i;
        } else {
            memcpy(out, p + i, static_cast<size_t>(len));
            out += len;
            i += len;
        }
    }
    return out;
}

QString escapeBytes(const QByteArray& raw) {
    QByteArray out(3 * raw.size(), Qt::Uninitialized);
    out.truncate(escapeBytesTo(raw, out.data()) - out.constData());
    // Every invalid byte is ASCII by now, so this conversion loses nothing.
    return QString::fromUtf8(out);
}

QByteArray unescapeBytes(const QString& field) {
    const QByteArray in = field.toUtf8();
    if (!in.contains('%')) return in;
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A "%" without two hex digits after it stays as it is, so "5%" reads back as "5%".
        if (in[i] == '%' && i + 2 < in.size()) {
            const int hi = entryTextHexValue(QChar(static_cast<uchar>(in[i + 1])));
            const int lo = entryTextHexValue(QChar(static_cast<uchar>(in[i + 2])));
            if (hi >= 0 && lo >= 0) {
                out.append(static_cast<char>(hi * 16 + lo));
                // The decoded byte is not scanned again: "%257C" gives "%7C", not "|".
                i += 2;
                continue;
            }
        }
        out.append(in[i]);
    }
    return out;
}

// Bytes that are not UTF-8 become replacement characters here; unescapeBytes() keeps them.
QString unescape(const QString& field) { return QString::fromUtf8(unescapeBytes(field)); }

QString escapePath(const QString& path) { return escapeBytes(PathText::encode(path)); }

QString unescapePath(const QString& field) { return PathText::decode(unescapeBytes(field)); }

}
