#pragma once
#include <QDateTime>

// Dates as day counts since 30 December 1899 with the time of day as the fraction; 0 is "no time".
namespace DayCount {
double fromDateTime(const QDateTime& t);
QDateTime toDateTime(double days);
// From seconds since the Unix epoch (UTC), taken as local time.
double fromUnixSeconds(qint64 secs, qint64 nsecs = 0);
}
