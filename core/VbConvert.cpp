/*
 * Turns texts into booleans, whole numbers, currency and doubles. CBool, CInt and CLng read
 * numbers through vbNumber, which knows only the C locale and raises an error on anything else.
 * IsNumeric and CCur share localeNumber, which tries the user's locale too, so both accept the
 * same texts. Val scans by hand and raises no conversion error, returning 0 when no number leads
 * the text.
 */
#include "core/VbConvert.h"
#include "core/AppError.h"
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace VbConvert {

namespace {
double vbNumber(const QString& text, const QString& source) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinities and NaN are refused too, so callers compute with finite values only.
    if (!ok || !std::isfinite(v)) throw AppError::of(13, source);
    return v;
}

// The number a text names in the user's locale or the C locale; nullopt when it names none.
std::optional<double> localeNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A trailing sign reads as a leading one.
    if (t.size() > 1 && (t.endsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('+')))) {
        // "12.5 -" becomes "-12.5": the blank left before the sign goes as well.
        const QChar sign = t.back();
        t.chop(1);
        t = sign + t.trimmed();
    }
    // The user's locale goes first and wins where both could read the text: with a German locale
    // "1.234" is 1234.
    for (const QLocale& loc : {QLocale(), QLocale::c()}) {
        bool ok = false;
        const double v = loc.toDouble(t, &ok);
        if (ok && std::isfinite(v)) return v;
    }
    return std::nullopt;
}

template <typename T>
T vbWhole(const QString& text, const QString& source) {
    // Rounding comes before the range test: for 16 bits, 32767.4 becomes 32767 and passes, 32767.5
    // becomes 32768 and overflows.
    const double r = std::nearbyint(vbNumber(text, source));
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        throw AppError::of(6, source);
    return static_cast<T>(r);
}
}

bool CBool(const QString& text, const QString& source) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return vbNumber(t, source) != 0;
}

qint16 CInt(const QString& text, const QString& source) { return vbWhole<qint16>(text, source); }

qint32 CLng(const QString& text, const QString& source) { return vbWhole<qint32>(text, source); }

bool IsNumeric(const QString& text) { return localeNumber(text).has_value(); }

double CCur(const QString& text, const QString& source) {
    const std::optional<double> v = localeNumber(text);
    if (!v) throw AppError::of(13, source);
    // 1.23456 scales to 12345.6, rounds to 12346 and returns as 1.2346. The upper bound below is
    // exclusive because 2^63 itself does not fit a signed 64-bit count.
    const double scaled = std::nearbyint(*v * 10000.0);
    // The currency range: a signed 64-bit count of ten-thousandths.
    if (scaled < -9.223372036854775808e18 || scaled >= 9.223372036854775808e18) throw AppError::of(6, source);
    return scaled / 10000.0;
}

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    while (i < n && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    bool digits = false;
    while (digitAt(i)) ++i, digits = true;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i)) ++i, digits = true;
    }
    if (!digits) return 0;
    // The end moves past an exponent only when it has a digit: "2e3x" is 2000, but "2e+" is 2.
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+'))) ++k;
        if (digitAt(k)) {
            while (digitAt(k)) ++k;
            end = k;
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text.mid(start, end - start), &ok);
    return ok && std::isfinite(v) ? v : 0;
}

}
