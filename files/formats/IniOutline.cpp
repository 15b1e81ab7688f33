#include "files/formats/IniOutline.h"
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
    // A line is kept to twice a cell: enough for a key and a value of a cell each.
    constexpr qsizetype kKeep = 2 * kMaxCell + 1;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    std::optional<QStringDecoder> dec;
    bool utf8 = false;
    QString line;
    bool overlong = false;
    qint64 offset = 0;
    auto endLine = [&] {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        Row row;
        if (classify(line, row)) {
            if (out.rows.size() >= kMaxRows) out.truncated = true;
            else out.rows.append(std::move(row));
        }
        line.clear();
        overlong = false;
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
        QByteArrayView bytes(chunk.constData(), got);
        if (!dec) {
            if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
                dec.emplace(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
                bytes = bytes.sliced(2);
            } else {
                dec.emplace(QStringConverter::Utf8);
                utf8 = true;
                if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
            }
        }
        offset += got;
        // The rest of an overlong UTF-8 line is passed over in bytes, undecoded.
        if (overlong && utf8) {
            const qsizetype nl = bytes.indexOf('\n');
            if (nl < 0) continue;
            bytes = bytes.sliced(nl);
            dec->resetState();
        }
        const QString text = dec->decode(bytes);
        qsizetype start = 0;
        while (start <= text.size()) {
            const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
            const qsizetype end = nl < 0 ? text.size() : nl;
            if (!overlong) {
                line += QStringView(text).mid(start, qMin(end - start, kKeep - line.size()));
                if (line.size() >= kKeep) overlong = true;
            }
            if (nl < 0) break;
            endLine();
            start = nl + 1;
        }
    }
    if (!line.isEmpty()) endLine();
    return out;
}
