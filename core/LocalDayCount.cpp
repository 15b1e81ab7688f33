#include "core/LocalDayCount.h"
#include <ctime>

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Days from 30 December 1899 to 1 January 1970.
constexpr qint64 kEpochDays = 25569;

qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint32 systemOffset(qint64 secs) {
    const time_t t = static_cast<time_t>(secs);
    struct tm local {};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<qint32>(local.tm_gmtoff);
}

}

LocalDayCount::LocalDayCount() { tzset(); }

qint32 LocalDayCount::offsetAt(qint64 secs) {
    const qint64 day = floorDiv(secs, 86400);
    // Days beyond the 32-bit range (millions of years) are looked up each time.
    if (day <= std::numeric_limits<qint32>::min() || day > std::numeric_limits<qint32>::max()) return systemOffset(secs);
    Slot& s = m_slots[static_cast<size_t>(day) & (m_slots.size() - 1)];
    if (s.day != static_cast<qint32>(day)) {
        s.day = static_cast<qint32>(day);
        const qint32 start = systemOffset(day * 86400);
        s.offset = systemOffset(day * 86400 + 86399) == start ? start : kMixed;
    }
    return s.offset != kMixed ? s.offset : systemOffset(secs);
}

qint64 LocalDayCount::localMs(qint64 secs) {
    return secs * 1000 + qint64(offsetAt(secs)) * 1000;
}

double LocalDayCount::fromUnix(qint64 secs, qint64 /*nsecs: cut*/) {
    const qint64 ms = localMs(secs);
    const qint64 day = floorDiv(ms, kMsPerDay);
    const double days = static_cast<double>(day + kEpochDays);
    const double frac = static_cast<double>(ms - day * kMsPerDay) / 86400000.0;
    // Before 1899 the fraction counts away from zero, as the forms run time stores it.
    return days >= 0 ? days + frac : days - frac;
}

qint64 LocalDayCount::dayOf(qint64 secs) { return floorDiv(localMs(secs), kMsPerDay) + kEpochDays; }
