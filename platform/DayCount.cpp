#include "platform/DayCount.h"
#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
}

namespace DayCount {

double fromDateTime(const QDateTime& t) {
    if (!t.isValid()) return 0.0;
    const QDate d = t.date();
    const double days = static_cast<double>(kEpoch.daysTo(d));
    const double frac = t.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as the forms run time stores it.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime toDateTime(double days) {
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    if (ms >= 86400000) { ms -= 86400000; whole += days >= 0 ? 1 : -1; }
    return QDateTime(kEpoch.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double fromUnixSeconds(qint64 secs, qint64 /*nsecs: cut*/) {
    // The nanoseconds count forward from their second (also before 1970), so the second is the cut time.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secs).toLocalTime();
    return fromDateTime(QDateTime(t.date(), t.time()));
}

}
