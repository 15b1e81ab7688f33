#include "files/export/ChunkBuffer.h"
#include "core/EntryText.h"
#include "platform/PathText.h"
#include <algorithm>
#include <charconv>
#include <cstring>

void ChunkBuffer::grow(qsizetype n) { m_bytes.resize(std::max(m_used + n, 2 * m_bytes.size())); }

void ChunkBuffer::addNumber(qint64 value) {
    char* out = room(24);
    const auto end = std::to_chars(out, out + 24, value).ptr;
    m_used += end - out;
    chars += end - out;
}

void ChunkBuffer::addQuoted(const QString& text) {
    addAscii(QLatin1StringView("\""));
    append(text, true);
    addAscii(QLatin1StringView("\""));
}

void ChunkBuffer::addEscaped(const QString& text) {
    const qsizetype n = text.size();
    const ushort* in = text.utf16();
    qsizetype i = 0;
    while (i < n && in[i] < 0x80) ++i;
    // The ASCII start as it is, then the rest as the bytes it stands for.
    if (i == n) {
        addEscapedAscii(in, n);
        return;
    }
    addEscapedAscii(in, i);
    addEscapedBytes(PathText::encode(QStringView(text).mid(i)));
}

void ChunkBuffer::addEscapedAscii(const ushort* in, qsizetype n) {
    static const char digits[] = "0123456789ABCDEF";
    char* const start = room(3 * n);
    char* out = start;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = static_cast<char>(in[i]);
        if (EntryText::escapes(c)) {
            *out++ = '%';
            *out++ = digits[in[i] >> 4];
            *out++ = digits[in[i] & 0xF];
        } else {
            *out++ = c;
        }
    }
    m_used += out - start;
    chars += out - start;
}

void ChunkBuffer::addEscapedBytes(QByteArrayView bytes) {
    char* const start = room(3 * bytes.size());
    char* const end = EntryText::escapeBytesTo(bytes, start);
    m_used += end - start;
    chars += end - start;
}

void ChunkBuffer::addQuotedBytes(QByteArrayView bytes) {
    char* const start = room(2 * bytes.size() + 2);
    char* out = start;
    *out++ = '"';
    for (const char c : bytes) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    m_used += out - start;
    chars += out - start;
}

void ChunkBuffer::append(const QString& text, bool doubleQuotes) {
    const qsizetype n = text.size();
    // Most texts are ASCII: copied byte for byte up to the first character that is not.
    const ushort* in = text.utf16();
    char* const start = room(doubleQuotes ? 2 * n : n);
    char* out = start;
    qsizetype i = 0;
    for (; i < n && in[i] < 0x80; ++i) {
        if (doubleQuotes && in[i] == '"') *out++ = '"';
        *out++ = static_cast<char>(in[i]);
    }
    m_used += out - start;
    chars += out - start;
    if (i == n) return;
    QString rest = text.mid(i);
    if (doubleQuotes) rest.replace(QLatin1Char('"'), QLatin1String("\"\""));
    chars += rest.size();
    if (PathText::hasRawBytes(rest)) {
        const QByteArray raw = PathText::encode(rest);
        memcpy(room(raw.size()), raw.constData(), static_cast<size_t>(raw.size()));
        m_used += raw.size();
        return;
    }
    char* end = m_encoder.appendToBuffer(room(m_encoder.requiredSpace(rest.size())), rest);
    m_used = end - m_bytes.constData();
}
