#pragma once
#include <QDateTime>
#include <functional>

// The one clock log and trace texts read, replaceable so tests compare exact bytes.
class Clock {
public:
    static QDateTime now();
    // A moment in local time, with the offset from UTC that holds at that moment.
    static QDateTime local(const QDateTime& utc);
    // The time now as milliseconds since 1970 on the local wall clock (the UTC reading plus the
    // offset that holds), for stamps read often: no QDateTime is made unless the clock is replaced.
    static qint64 localMSecs();
    // Seconds since midnight with hundredths, as the timer of the forms run time gives it.
    static double timer();
    // Replaces the clock; an empty function restores the system clock.
    static void set(std::function<QDateTime()> source);
    // Date and time texts with "/" and ":" whatever the locale.
    static QString stamp(const QDateTime& t, const char* format);
};
