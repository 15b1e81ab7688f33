/*
 * Loads the head of a file for display and turns its bytes into text a widget can show. load()
 * fills the struct: the bytes, the whole size, an errno and an outcome that stays Refused on the
 * early returns. plainText() works on bytes alone, and truncationNote() reports what load()
 * recorded.
 */
#include "files/formats/ViewText.h"
#include "core/Format.h"
#include "platform/RegularFile.h"
#include <QStringDecoder>

ViewText ViewText::load(const QString& path) {
    ViewText v;
    RegularFile fd;
    struct stat st {};
    v.error = RegularFile::open(path, fd, &st);
    if (v.error != 0) return v;
    v.fileBytes = st.st_size;
    const qint64 want = qMin<qint64>(v.fileBytes, kShownBytes);
    v.bytes.resize(want);
    const qsizetype got = RegularFile::readAt(fd.get(), v.bytes.data(), want, 0);
    if (got < 0) {
        v.error = errno;
        v.bytes.clear();
        return v;
    }
    // A file that shrank since its size was read shows what it still holds.
    v.bytes.resize(got);
    v.rtf = v.bytes.startsWith("{\\rtf");
    v.outcome = v.fileBytes > got ? Outcome::Truncated : Outcome::Shown;
    return v;
}

QString ViewText::plainText(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = dec.decode(QByteArrayView(bytes).sliced(2));
    } else {
        // Stateless makes a sequence left incomplete at the end, as the cut at kShownBytes can
        // cause, read U+FFFD instead of being held back for a next call.
        QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = dec.decode(bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes));
    }
    QString out;
    out.reserve(text.size() + text.size() / kLineChars + 1);
    int run = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r') {
            out += c;
            run = 0;
            continue;
        }
        // Testing before the append means a line of exactly 16,384 characters followed by its own
        // LF gets no second break; the 16,385th character is what forces one.
        if (run == kLineChars) {
            out += QLatin1Char('\n');
            run = 0;
        }
        const bool control = (u < 0x20 && u != u'\t' && u != u'\f');
        out += control ? QChar(0xFFFD) : c;
        ++run;
    }
    return out;
}

QString ViewText::truncationNote() const {
    if (outcome != Outcome::Truncated) return QString();
    return QStringLiteral("   [first ") + Format::thousands(bytes.size()) + QStringLiteral(" of ") +
           Format::thousands(fileBytes) + QStringLiteral(" bytes shown]");
}
