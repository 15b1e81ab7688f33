#pragma once
#include <QtGlobal>
#include <array>
#include <limits>

// Converts file times (seconds and nanoseconds since the Unix epoch) to day counts in local
// time, with the same result as DayCount::fromUnixSeconds, for the millions of times a walk
// converts. The local offset is cached per day of the epoch: a day whose offset differs at its
// start and its end (a clock change) is looked up per call. One converter serves one walk, so
// a change of the time zone between walks is seen.
class LocalDayCount {
public:
    LocalDayCount();
    // The day count of a file time, the fraction of its second cut.
    double fromUnix(qint64 secs, qint64 nsecs);
    // The whole local day of a file time, as a day count without its time (the date part).
    qint64 dayOf(qint64 secs);

private:
    // Milliseconds since the epoch moved to local time.
    qint64 localMs(qint64 secs);
    qint32 offsetAt(qint64 secs);

    // One day of the epoch and its offset in seconds; kMixed marks a day with a clock change.
    static constexpr qint32 kMixed = std::numeric_limits<qint32>::min();
    struct Slot {
        qint32 day = std::numeric_limits<qint32>::min();
        qint32 offset = 0;
    };
    std::array<Slot, 8192> m_slots{};
};
