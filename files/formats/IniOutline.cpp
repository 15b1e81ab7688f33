#include "files/formats/IniOutline.h"
#include "platform/IniLineScanner.h"
#include "platform/RegularFile.h"
#include <QStringDecoder>
#include <optional>
#include <cerrno>
#include <unistd.h>

bool IniOutline::classify(const QString& line, Row& row) {
    if (line.startsWith(QLatin1Char('['))) {
        row = Row{true, line.mid(1, qMax(0, int(line.size()) - 2)).left(kMaxCell), QString()};
        return true;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    row = Row{false, line.left(eq).left(kMaxCell), line.mid(eq + 1).left(kMaxCell)};
    return true;
}

IniOutline IniOutline::read(const QString& path) {
    IniOutline out;
    RegularFile fd;
    if (RegularFile::open(path, fd) != 0) return out;
    out.opened = true;
    constexpr qsizetype kChunk = 1 << 20;
    // A line is kept to twice a cell in bytes: enough for a key and a value of a cell each.
    constexpr qsizetype kKeep = 2 * kMaxCell + 1;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    std::optional<QStringDecoder> utf16;  // a UTF-16 file is read as UTF-8 bytes
    bool first = true;
    QByteArray pending;    // the start of a line not yet ended
    bool overlong = false;  // the pending line reached kKeep: its rest is passed over
    qint64 offset = 0;
    auto lineDone = [&](const QByteArray& bytes) {
        Row row;
        if (classify(QString::fromUtf8(bytes.left(kKeep)), row)) {
            if (out.rows.size() >= kMaxRows) out.truncated = true;
            else out.rows.append(std::move(row));
        }
    };
    while (!out.truncated) {
        // Inside an overlong line a hole of a sparse file holds no line end: jump past it.
        if (overlong) {
            const off_t data = ::lseek(fd.get(), offset, SEEK_DATA);
            if (data < 0 && errno == ENXIO) break;
            if (data > offset) offset = data;
        }
        const qsizetype got = RegularFile::readAt(fd.get(), chunk.data(), kChunk, offset);
        if (got <= 0) break;
        offset += got;
        QByteArrayView bytes(chunk.constData(), got);
        if (first) {
            first = false;
            if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
                utf16.emplace(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
                bytes = bytes.sliced(2);
            } else if (bytes.startsWith("\xEF\xBB\xBF")) {
                bytes = bytes.sliced(3);
            }
        }
        const QByteArray text = utf16 ? QString(utf16->decode(bytes)).toUtf8() : bytes.toByteArray();
        IniLineScanner scan(text, 0);
        qsizetype start = 0, length = 0;
        int eol = 0;
        while (scan.next(&start, &length, &eol, 0, 1, 2, 3)) {
            if (eol == 0) {
                // The chunk ends inside a line: keep its start for the next chunk.
                if (!overlong) pending += QByteArrayView(text).sliced(start, qMin(length, kKeep - pending.size()));
                if (pending.size() >= kKeep) overlong = true;
                break;
            }
            if (!overlong) pending += QByteArrayView(text).sliced(start, qMin(length, kKeep - pending.size()));
            lineDone(pending);
            pending.clear();
            overlong = false;
        }
    }
    if (!pending.isEmpty()) lineDone(pending);
    return out;
}
