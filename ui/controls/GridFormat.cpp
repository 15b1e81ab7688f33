/*
 * Checks that a cell's text is a plain number, rounds it to a whole one and writes it by the
 * column's pattern, handing the text back unchanged whenever either doesn't fit.
 */
#include "ui/controls/GridFormat.h"
#include "core/Format.h"
#include <cmath>

bool GridFormat::isPlainNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) digits = true;
        else if (t[i] == u'.' && !point) point = true;
        else return false;
    }
    // A sign or a point alone is no number: "-" and "." fail here, while "5." and ".5" pass.
    return digits;
}

QString GridFormat::apply(const QString& text, const QString& format) {
    if (format.isEmpty() || !isPlainNumber(text)) return text;
    const QString f = format.trimmed();
    // Only whole-number patterns are in use: "#" and "0" digits, "," for thousands.
    for (QChar c : f)
        if (c != u'#' && c != u'0' && c != u',') return text;
    const double value = text.trimmed().toDouble();
    // Just under the largest qint64, so llround cannot overflow. Halves round away from zero:
    // "1234.5" under "####" shows 1235.
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18) return text;
    const qint64 whole = std::llround(value);
    // A pattern without a "0" digit shows zero as nothing.
    if (whole == 0 && !f.contains(u'0')) return QString();
    return f.contains(u',') ? Format::thousands(whole) : QString::number(whole);
}
