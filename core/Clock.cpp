#include "core/Clock.h"
#include <cstdlib>
#include <cstring>

namespace ClockParts {

std::function<QDateTime()>& clockSource() {
    static std::function<QDateTime()> source;
    return source;
}

int offsetAt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc(); }

// The offset from UTC last read and the second it holds for. Local time through the C library
// checks the time-zone file on every call, and the trace reads the clock for every line: the
// offset is read at most once a second, and at once again when TZ names another zone.
struct ZoneOffset {
    bool valid = false;
    qint64 from = 0;
    int offset = 0;
    bool zoneSet = false;
    QByteArray zone;

    bool holds(qint64 ms, const char* tz) const {
        if (!valid || ms < from || ms - from >= 1000) return false;
        if (!tz) return !zoneSet;
        return zoneSet && std::strcmp(tz, zone.constData()) == 0;
    }
};

}

QDateTime Clock::now() {
    const auto& source = ClockParts::clockSource();
    if (source) return source();
    return local(QDateTime::currentDateTimeUtc());
}

namespace ClockParts {

// The offset from UTC in seconds at the UTC moment `ms`.
int offsetFor(qint64 ms) {
    thread_local ZoneOffset cached;
    const char* tz = std::getenv("TZ");
    if (cached.holds(ms, tz)) return cached.offset;
    const int offset = offsetAt(ms);
    // A second in which the offset changes (daylight saving) is never cached.
    cached.valid = offsetAt(ms + 999) == offset;
    cached.from = ms;
    cached.offset = offset;
    cached.zoneSet = tz != nullptr;
    cached.zone = tz ? QByteArray(tz) : QByteArray();
    return offset;
}

}

QDateTime Clock::local(const QDateTime& utc) {
    return utc.toOffsetFromUtc(ClockParts::offsetFor(utc.toMSecsSinceEpoch()));
}

qint64 Clock::localMSecs() {
    const auto& source = ClockParts::clockSource();
    if (source) {
        const QDateTime t = source();
        return t.toMSecsSinceEpoch() + qint64(t.offsetFromUtc()) * 1000;
    }
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return ms + qint64(ClockParts::offsetFor(ms)) * 1000;
}

double Clock::timer() {
    const QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void Clock::set(std::function<QDateTime()> source) { ClockParts::clockSource() = std::move(source); }

QString Clock::stamp(const QDateTime& t, const char* format) {
    return t.toString(QString::fromLatin1(format));
}
