#pragma once
#include <QDateTime>

// Dates as day counts since 30 December 1899 with the time of day as the fraction; 0 is "no time".
namespace DayCount {
double fromDateTime(const QDateTime& t);
QDateTime toDateTime(double days);
// A file time (seconds and nanoseconds since the Unix epoch, UTC) in local time, the fraction of
// its second cut as stat, ls and find show it: 23:59:59.8 stays on its own day.
double fromUnixSeconds(qint64 secs, qint64 nsecs = 0);
}
