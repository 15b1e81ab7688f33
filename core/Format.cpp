#include "core/Format.h"
#include "core/DayCount.h"
#include <QLocale>
#include <cmath>

namespace {

QString formatDatePart() {
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year would not read back to the same century.
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString formatTimePart() {
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // The zone name belongs to no stored day count.
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

}

namespace Format {

QString shortDateFormat() { return formatDatePart(); }

QString generalDate(double days) {
    // Round to the second first, so 23:59:59.6 moves to the next day as the run time shows it.
    const double secs = std::round(days * 86400.0);
    const double rounded = secs / 86400.0;
    const QDateTime t = DayCount::toDateTime(rounded);
    const bool hasDay = std::trunc(rounded) != 0.0;
    const bool hasTime = t.time().msecsSinceStartOfDay() != 0;
    const QLocale loc;
    if (hasDay && !hasTime) return loc.toString(t.date(), formatDatePart());
    if (!hasDay) return loc.toString(t.time(), formatTimePart());
    return loc.toString(t.date(), formatDatePart()) + QLatin1Char(' ') + loc.toString(t.time(), formatTimePart());
}

double parseDate(const QString& text, bool* ok) {
    const QString s = text.trimmed();
    const QLocale loc;
    const QString df = formatDatePart();
    const QString tf = formatTimePart();
    double result = 0;
    bool good = false;
    if (!s.isEmpty()) {
        const QDateTime dt = loc.toDateTime(s, df + QLatin1Char(' ') + tf);
        if (dt.isValid()) {
            result = DayCount::fromDateTime(dt);
            good = true;
        } else if (const QDate d = loc.toDate(s, df); d.isValid()) {
            result = DayCount::fromDateTime(QDateTime(d, QTime(0, 0)));
            good = true;
        } else if (const QTime t = loc.toTime(s, tf); t.isValid()) {
            result = t.msecsSinceStartOfDay() / 86400000.0;
            good = true;
        }
    }
    if (ok) *ok = good;
    return result;
}

QString thousands(qint64 value) {
    QLocale loc;
    loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
    return loc.toString(value);
}

}
