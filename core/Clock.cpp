#include "core/Clock.h"
#include <limits>

namespace {
std::function<QDateTime()>& clockSource() {
    static std::function<QDateTime()> source;
    return source;
}
}

QDateTime Clock::now() {
    auto& source = clockSource();
    if (source) return source();
    // Local time through the C library checks the time-zone file on every call, and the trace
    // reads this clock for every line: the offset from UTC is read at most once a second.
    static qint64 offsetReadAt = std::numeric_limits<qint64>::min();
    static int offset = 0;
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const qint64 ms = utc.toMSecsSinceEpoch();
    if (ms - offsetReadAt >= 1000 || ms < offsetReadAt) {
        offset = QDateTime::currentDateTime().offsetFromUtc();
        offsetReadAt = ms;
    }
    return utc.toOffsetFromUtc(offset);
}

double Clock::timer() {
    const QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void Clock::set(std::function<QDateTime()> source) { clockSource() = std::move(source); }

QString Clock::stamp(const QDateTime& t, const char* format) {
    return t.toString(QString::fromLatin1(format));
}
