#include "core/Clock.h"

namespace {
std::function<QDateTime()>& clockSource() {
    static std::function<QDateTime()> source;
    return source;
}
}

QDateTime Clock::now() {
    auto& source = clockSource();
    return source ? source() : QDateTime::currentDateTime();
}

double Clock::timer() {
    const QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void Clock::set(std::function<QDateTime()> source) { clockSource() = std::move(source); }

QString Clock::stamp(const QDateTime& t, const char* format) {
    return t.toString(QString::fromLatin1(format));
}
