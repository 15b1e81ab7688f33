#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <cstring>

// The lines of a text export not yet written, as the bytes they are written as: UTF-8, with the
// kept bytes of names that are no UTF-8 written as they are. The chunk size counts their
// characters. Cells are rendered straight into it, so a row costs no text of its own.
class ChunkBuffer {
public:
    // Where the buffer stood, to go back to it.
    struct Mark {
        qsizetype used = 0;
        qint64 chars = 0;
    };

    void add(const QString& text) { append(text, false); }
    // The text between double quotes, each quote in it doubled.
    void addQuoted(const QString& text);
    void addAscii(QLatin1StringView text) {
        memcpy(room(text.size()), text.data(), static_cast<size_t>(text.size()));
        m_used += text.size();
        chars += text.size();
    }
    void addNumber(qint64 value);
    // The text as a "|"- or TAB-separated field holds it (EntryText::escapePath).
    void addEscaped(const QString& text);
    // The quoted and escaped forms for a text given as the bytes it is written as (PathText::encode of it).
    void addQuotedBytes(QByteArrayView bytes);
    void addEscapedBytes(QByteArrayView bytes);

    Mark mark() const { return {m_used, chars}; }
    void backTo(Mark m) {
        m_used = m.used;
        chars = m.chars;
    }
    QByteArrayView bytes() const { return {m_bytes.constData(), m_used}; }
    // Emptied for the next chunk; the buffer keeps its size.
    void clear() { backTo({}); }
    qint64 chars = 0;

private:
    void append(const QString& text, bool doubleQuotes);
    // Space for n more bytes after the used ones, growing by doubling.
    char* room(qsizetype n) {
        if (m_used + n > m_bytes.size()) grow(n);
        return m_bytes.data() + m_used;
    }
    void grow(qsizetype n);
    void addEscapedAscii(const ushort* in, qsizetype n);

    QByteArray m_bytes;
    qsizetype m_used = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};
