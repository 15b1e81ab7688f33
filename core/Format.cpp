#include "core/Format.h"
#include "platform/PathText.h"
#include "core/DayCount.h"
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

// Dates are written and read back once per copied entry of a result set, so the texts are kept
// per thread: a day's text and whether every time of that day is a plain local time (no clock
// change on it), the day and time texts built from the locale pattern's pieces, and the texts
// written, for reading them back. A day with a change, a locale whose writing or reading the
// pieces do not reproduce, and any other text take the full conversions.
namespace FormatDetail {

// Batches open on this thread, and the number of the outermost: a cache checked against the
// locale and zone during that batch is not checked again until it ends.
thread_local int t_batchDepth = 0;
thread_local quint64 t_batchRun = 0;

bool checkedInBatch(quint64 checkedRun) { return t_batchDepth > 0 && checkedRun == t_batchRun; }
quint64 checkRun() { return t_batchDepth > 0 ? t_batchRun : 0; }

// 30 December 1899, day 0 of a day count.
constexpr qint64 kEpochJulianDay = 2415019;
constexpr int kSecondsPerDay = 86400;
// Beyond this many days a count takes the slow conversions (and QDate's own limits).
constexpr double kFastDayLimit = 3.0e6;

QString formatDatePart(const QLocale& loc) {
    QString f = loc.dateFormat(QLocale::ShortFormat);
    // A two-digit year would not read back to the same century.
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString formatTimePart(const QLocale& loc) {
    QString f = loc.timeFormat(QLocale::LongFormat);
    // The zone name belongs to no stored day count.
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

// One piece of a time pattern: literal text, or a field with its width (1: no padding).
struct TimePiece {
    enum class Kind { Literal, Hour12, Hour24, Minute, Second, AmPm } kind;
    int width = 1;
    // A literal's text; an am/pm piece's morning and afternoon texts, cased as the pattern asks.
    QString text, pmText;
    // Of an am/pm piece: the case the pattern asks for (0 as the locale writes it).
    int letterCase = 0;
};

// The pieces of a time pattern, when it holds only hours, minutes, seconds, am/pm and unquoted
// punctuation; empty (false) otherwise.
bool splitTimePattern(const QString& pattern, std::vector<TimePiece>& pieces) {
    pieces.clear();
    const bool twelveHour = pattern.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        TimePiece piece{TimePiece::Kind::Literal};
        switch (c.unicode()) {
        case 'h': piece.kind = twelveHour ? TimePiece::Kind::Hour12 : TimePiece::Kind::Hour24; break;
        case 'H': piece.kind = TimePiece::Kind::Hour24; break;
        case 'm': piece.kind = TimePiece::Kind::Minute; break;
        case 's': piece.kind = TimePiece::Kind::Second; break;
        case 'a':
        case 'A': {
            piece.kind = TimePiece::Kind::AmPm;
            const bool pair = i + 1 < pattern.size() && (pattern.at(i + 1) == QLatin1Char('p') || pattern.at(i + 1) == QLatin1Char('P'));
            const QChar second = pair ? pattern.at(i + 1) : QChar();
            if (c == QLatin1Char('A') && (!pair || second == QLatin1Char('P'))) piece.letterCase = 1;
            else if (c == QLatin1Char('a') && (!pair || second == QLatin1Char('p'))) piece.letterCase = -1;
            pieces.push_back(piece);
            i += pair ? 2 : 1;
            continue;
        }
        default:
            if (c.isLetter() || c == QLatin1Char('\'')) return false;
            piece.text = QString(c);
            pieces.push_back(piece);
            ++i;
            continue;
        }
        piece.width = run >= 2 ? 2 : 1;
        pieces.push_back(piece);
        i += piece.width;
    }
    return true;
}

void appendNumber(QString& out, int value, int width) {
    if (width == 2 || value >= 10) out += QLatin1Char(static_cast<char>('0' + value / 10 % 10));
    out += QLatin1Char(static_cast<char>('0' + value % 10));
}

QString timeFromPieces(const std::vector<TimePiece>& pieces, int second) {
    const int h = second / 3600, m = second / 60 % 60, s = second % 60;
    QString out;
    out.reserve(12);
    for (const TimePiece& p : pieces) {
        switch (p.kind) {
        case TimePiece::Kind::Literal: out += p.text; break;
        case TimePiece::Kind::Hour24: appendNumber(out, h, p.width); break;
        case TimePiece::Kind::Hour12: appendNumber(out, h == 0 ? 12 : (h > 12 ? h - 12 : h), p.width); break;
        case TimePiece::Kind::Minute: appendNumber(out, m, p.width); break;
        case TimePiece::Kind::Second: appendNumber(out, s, p.width); break;
        case TimePiece::Kind::AmPm: out += h < 12 ? p.text : p.pmText; break;
        }
    }
    return out;
}

// One piece of a date pattern: literal text, or a field with its width (1: no padding, 2: two
// digits, 3 and 4: short and long names; the year 2 or 4 digits).
struct DatePiece {
    enum class Kind { Literal, Day, Month, Year } kind;
    int width = 1;
    QString text;
};

bool splitDatePattern(const QString& pattern, std::vector<DatePiece>& pieces) {
    pieces.clear();
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        DatePiece piece{DatePiece::Kind::Literal};
        switch (c.unicode()) {
        case 'd': piece.kind = DatePiece::Kind::Day; break;
        case 'M': piece.kind = DatePiece::Kind::Month; break;
        case 'y':
            if (run != 2 && run != 4) return false;
            piece.kind = DatePiece::Kind::Year;
            break;
        default:
            if (c.isLetter() || c == QLatin1Char('\'')) return false;
            piece.text = QString(c);
            pieces.push_back(piece);
            ++i;
            continue;
        }
        if (run > 4) return false;
        piece.width = static_cast<int>(run);
        pieces.push_back(piece);
        i += run;
    }
    return true;
}

QString dateFromPieces(const std::vector<DatePiece>& pieces, const QDate& d, const QLocale& loc) {
    QString out;
    out.reserve(16);
    for (const DatePiece& p : pieces) {
        switch (p.kind) {
        case DatePiece::Kind::Literal: out += p.text; break;
        case DatePiece::Kind::Day:
            if (p.width <= 2) appendNumber(out, d.day(), p.width);
            else out += loc.dayName(d.dayOfWeek(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePiece::Kind::Month:
            if (p.width <= 2) appendNumber(out, d.month(), p.width);
            else out += loc.monthName(d.month(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case DatePiece::Kind::Year:
            if (p.width == 4) {
                appendNumber(out, d.year() / 100, 2);
                appendNumber(out, d.year() % 100, 2);
            } else {
                appendNumber(out, d.year() % 100, 2);
            }
            break;
        }
    }
    return out;
}

struct DayText {
    bool plain = false;
    QString text;
    QByteArray bytes;
};

struct TimeText {
    QString text;
    QByteArray bytes;
};

struct DateTexts {
    bool built = false;
    quint64 checkedRun = 0;
    QLocale locale;
    QByteArray zone;
    bool zoneSet = false;
    QString datePattern, timePattern;
    std::vector<TimePiece> pieces;
    bool piecesWork = false;
    std::vector<DatePiece> datePieces;
    bool datePiecesWork = false;
    // Texts by second of the day, once written.
    std::vector<TimeText> timeTexts;
    // Nodes that stay where they are, so the slots below can point at them.
    std::unordered_map<qint64, DayText> days;
    // Days asked lately, by their number: a list's dates come back to a few thousand days.
    struct RecentDay {
        qint64 julianDay = 0;
        const DayText* day = nullptr;
    };
    std::vector<RecentDay> recentDays;
    QHash<QString, qint64> dayOfText;
    QHash<QString, int> secondOfText;
    // The texts written read back to the same count in this locale.
    bool readsBack = false;
};

bool zoneChanged(const DateTexts& c, const char* zone) {
    if (!zone) return c.zoneSet;
    return !c.zoneSet || std::strcmp(c.zone.constData(), zone) != 0;
}

// Every time of the day is a plain local time, as the slow path's conversions see it. From 1970
// on they ask the zone data through mktime: the UTC offset is the same from 16 hours before the
// day's midnight, read as UTC, to 16 hours after its end (further than any zone's offset), read
// every 6 hours by localtime_r, which does not read the zone file again for every call (the
// zone database changes an offset months apart, or a few hours to and back). Before 1970 the
// conversions take a year of the same calendar after 1970: they are asked themselves, at the
// day's start, noon and end.
bool plainDay(const QDate& d) {
    constexpr qint64 kUnixEpochJulianDay = 2440588;
    if (d.toJulianDay() <= kUnixEpochJulianDay) {
        const QDateTime start(d, QTime(0, 0)), noon(d, QTime(12, 0)), end(d.addDays(1), QTime(0, 0));
        if (!start.isValid() || !noon.isValid() || !end.isValid()) return false;
        const int offset = start.offsetFromUtc();
        return noon.offsetFromUtc() == offset && end.offsetFromUtc() == offset;
    }
    const qint64 wall = (d.toJulianDay() - kUnixEpochJulianDay) * kSecondsPerDay;
    const qint64 first = wall - 16 * 3600;
    long offset = 0;
    for (qint64 t = first; t <= wall + kSecondsPerDay + 16 * 3600; t += 6 * 3600) {
        const time_t at = static_cast<time_t>(t);
        struct tm local {};
        if (!localtime_r(&at, &local)) return false;
        if (t == first) offset = local.tm_gmtoff;
        else if (local.tm_gmtoff != offset) return false;
    }
    return true;
}

QString slowGeneralDate(double days, const QString& df, const QString& tf);
double slowParseDate(const QString& s, const QString& df, const QString& tf, bool* good);

double dayCount(qint64 julianDay, qint64 ms) {
    const double days = static_cast<double>(julianDay - kEpochJulianDay);
    const double frac = static_cast<double>(ms) / 86400000.0;
    return days >= 0 ? days + frac : days - frac;
}

const DayText& dayText(DateTexts& c, qint64 julianDay) {
    constexpr size_t kRecentDays = 8192;
    if (c.recentDays.empty()) c.recentDays.resize(kRecentDays);
    DateTexts::RecentDay& slot = c.recentDays[static_cast<size_t>(julianDay) % kRecentDays];
    if (slot.day && slot.julianDay == julianDay) return *slot.day;
    slot.julianDay = julianDay;
    if (const auto it = c.days.find(julianDay); it != c.days.end()) {
        slot.day = &it->second;
        return it->second;
    }
    DayText t;
    const QDate d = QDate::fromJulianDay(julianDay);
    t.plain = plainDay(d);
    if (t.plain) {
        // Years of other than four digits take the locale's own writing.
        const bool pieces = c.datePiecesWork && d.year() >= 1000 && d.year() <= 9999;
        t.text = pieces ? dateFromPieces(c.datePieces, d, c.locale) : c.locale.toString(d, c.datePattern);
        // Two days of one text (a pattern without the year) cannot be read back by their text.
        if (const auto same = c.dayOfText.constFind(t.text); same != c.dayOfText.constEnd() && *same != julianDay)
            c.readsBack = false;
        c.dayOfText.insert(t.text, julianDay);
        PathText::appendEncoded(t.bytes, t.text);
    }
    slot.day = &c.days.emplace(julianDay, std::move(t)).first->second;
    return *slot.day;
}

const TimeText& timeText(DateTexts& c, int second) {
    // Kept once written: a long list shows the same seconds again and again.
    if (c.timeTexts.empty()) c.timeTexts.resize(kSecondsPerDay);
    TimeText& kept = c.timeTexts[static_cast<size_t>(second)];
    if (kept.text.isNull()) {
        kept.text = c.piecesWork ? timeFromPieces(c.pieces, second)
                                 : c.locale.toString(QTime::fromMSecsSinceStartOfDay(second * 1000), c.timePattern);
        c.secondOfText.insert(kept.text, second);
        PathText::appendEncoded(kept.bytes, kept.text);
    }
    return kept;
}

void build(DateTexts& c, const QLocale& loc, const char* zone) {
    c = DateTexts();
    c.built = true;
    c.locale = loc;
    c.zoneSet = zone != nullptr;
    if (zone) c.zone = QByteArray(zone);
    c.datePattern = formatDatePart(loc);
    c.timePattern = formatTimePart(loc);
    // The zone may have changed since localtime_r last looked.
    tzset();
    if (loc.zeroDigit() == QLatin1String("0") && splitDatePattern(c.datePattern, c.datePieces)) {
        c.datePiecesWork = true;
        // Every month and weekday, one- and two-digit days, two centuries.
        for (int m = 1; m <= 12 && c.datePiecesWork; ++m) {
            for (const QDate& d : {QDate(1999, m, 1), QDate(2008, m, 10 + m), QDate(2024, m, 28)}) {
                if (dateFromPieces(c.datePieces, d, loc) != loc.toString(d, c.datePattern)) {
                    c.datePiecesWork = false;
                    break;
                }
            }
        }
    }
    if (loc.zeroDigit() == QLatin1String("0") && splitTimePattern(c.timePattern, c.pieces)) {
        c.piecesWork = true;
        for (TimePiece& p : c.pieces) {
            if (p.kind != TimePiece::Kind::AmPm) continue;
            const auto cased = [&](const QString& t) { return p.letterCase > 0 ? t.toUpper() : (p.letterCase < 0 ? t.toLower() : t); };
            p.text = cased(loc.amText());
            p.pmText = cased(loc.pmText());
        }
        // The pieces stand for the locale's own writing only where they write the same.
        for (const int s : {0, 5, 3723, 43199, 43200, 45296, 46801, 86399}) {
            if (timeFromPieces(c.pieces, s) != loc.toString(QTime::fromMSecsSinceStartOfDay(s * 1000), c.timePattern)) {
                c.piecesWork = false;
                break;
            }
        }
    }
    // One day and time written by the pieces, read back by the slow path: date and time, date
    // alone, time alone.
    const QDate sampleDay(2008, 7, 23);
    const qint64 jd = sampleDay.toJulianDay();
    if (!dayText(c, jd).plain) return;
    const QString date = dayText(c, jd).text;
    const QString time = timeText(c, 47054).text;
    bool a = false, b = false, d = false;
    c.readsBack = slowParseDate(date + QLatin1Char(' ') + time, c.datePattern, c.timePattern, &a) == dayCount(jd, 47054000) && a &&
                  slowParseDate(date, c.datePattern, c.timePattern, &b) == dayCount(jd, 0) && b &&
                  slowParseDate(time, c.datePattern, c.timePattern, &d) == 47054000 / 86400000.0 && d;
}

DateTexts& texts() {
    thread_local DateTexts c;
    if (c.built && checkedInBatch(c.checkedRun)) return c;
    const QLocale loc;
    const char* zone = std::getenv("TZ");
    if (!c.built || !(c.locale == loc) || zoneChanged(c, zone)) build(c, loc, zone);
    c.checkedRun = checkRun();
    return c;
}

QString slowGeneralDate(double days, const QString& df, const QString& tf) {
    // Round to the second first, so 23:59:59.6 moves to the next day as the run time shows it.
    const double secs = std::round(days * 86400.0);
    const double rounded = secs / 86400.0;
    const QDateTime t = DayCount::toDateTime(rounded);
    const bool hasDay = std::trunc(rounded) != 0.0;
    const bool hasTime = t.time().msecsSinceStartOfDay() != 0;
    const QLocale loc;
    if (hasDay && !hasTime) return loc.toString(t.date(), df);
    if (!hasDay) return loc.toString(t.time(), tf);
    return loc.toString(t.date(), df) + QLatin1Char(' ') + loc.toString(t.time(), tf);
}

double slowParseDate(const QString& s, const QString& df, const QString& tf, bool* good) {
    const QLocale loc;
    *good = false;
    if (s.isEmpty()) return 0;
    const QDateTime dt = loc.toDateTime(s, df + QLatin1Char(' ') + tf);
    if (dt.isValid()) {
        *good = true;
        return DayCount::fromDateTime(dt);
    }
    if (const QDate d = loc.toDate(s, df); d.isValid()) {
        *good = true;
        return DayCount::fromDateTime(QDateTime(d, QTime(0, 0)));
    }
    if (const QTime t = loc.toTime(s, tf); t.isValid()) {
        *good = true;
        return t.msecsSinceStartOfDay() / 86400000.0;
    }
    return 0;
}

}

namespace FormatDetail {

QString slowThousands(QLocale loc, qint64 value) {
    loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
    return loc.toString(value);
}

// How the locale groups a whole number's digits, counted from the right: the first group, every
// group after it, and the fewest digits left of the first group for any grouping at all.
struct Grouping {
    int first = 3, higher = 3, least = 1;
};

// A grouped number's bytes: at most 19 digits, 6 separators and the sign, each separator and the
// sign at most 8 bytes.
constexpr int kPieceBytes = 8;
constexpr int kGroupedSize = 20 + 7 * kPieceBytes;

struct NumberTexts {
    bool built = false;
    quint64 checkedRun = 0;
    QLocale locale;
    // The locale's group separator and minus sign as bytes, and how its own writing groups; none
    // when plain digits grouped so do not write what it writes.
    std::optional<Grouping> grouping;
    QByteArray separator, minus;
};

qsizetype writeGrouped(const NumberTexts& c, const Grouping& g, qint64 value, char* buffer) {
    char* p = buffer + kGroupedSize;
    quint64 u = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    int digits = 0;
    for (quint64 v = u; v; v /= 10) ++digits;
    digits = std::max(digits, 1);
    const bool grouped = digits - g.first >= g.least;
    for (int k = 0; k < digits; ++k) {
        if (grouped && k >= g.first && (k - g.first) % g.higher == 0) {
            p -= c.separator.size();
            std::memcpy(p, c.separator.constData(), static_cast<size_t>(c.separator.size()));
        }
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    if (value < 0) {
        p -= c.minus.size();
        std::memcpy(p, c.minus.constData(), static_cast<size_t>(c.minus.size()));
    }
    const qsizetype n = buffer + kGroupedSize - p;
    std::memmove(buffer, p, static_cast<size_t>(n));
    return n;
}

qsizetype writeGrouped(const NumberTexts& c, qint64 value, char* buffer) { return writeGrouped(c, *c.grouping, value, buffer); }

// The grouping that writes what the locale writes for every length of number, both signs and the
// extremes; the placing of separators depends on nothing else.
std::optional<Grouping> findGrouping(const NumberTexts& c) {
    if (c.locale.zeroDigit() != QLatin1String("0") || c.separator.size() > kPieceBytes || c.minus.size() > kPieceBytes)
        return std::nullopt;
    std::vector<qint64> samples{0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    for (qint64 v = 1, digit = 1; v > 0 && v < std::numeric_limits<qint64>::max() / 10; v = v * 10 + (++digit % 10)) {
        samples.push_back(v);
        samples.push_back(-v);
    }
    char buffer[kGroupedSize];
    for (const int first : {3, 2, 4, 1})
        for (const int higher : {3, 2, 4, 1})
            for (const int least : {1, 2, 3}) {
                const Grouping g{first, higher, least};
                const bool same = std::all_of(samples.begin(), samples.end(), [&](qint64 v) {
                    return QString::fromUtf8(buffer, writeGrouped(c, g, v, buffer)) == slowThousands(c.locale, v);
                });
                if (same) return g;
            }
    return std::nullopt;
}

const NumberTexts& numberTexts() {
    thread_local NumberTexts c;
    if (c.built && checkedInBatch(c.checkedRun)) return c;
    const QLocale loc;
    if (!c.built || !(c.locale == loc)) {
        c = NumberTexts();
        c.built = true;
        c.locale = loc;
        c.separator = PathText::encode(loc.groupSeparator());
        c.minus = PathText::encode(loc.negativeSign());
        c.grouping = findGrouping(c);
    }
    c.checkedRun = checkRun();
    return c;
}

}

namespace Format {

using namespace FormatDetail;

QString shortDateFormat() { return formatDatePart(QLocale()); }

namespace {
// The general date of a day count from the kept day and time texts: false when only the
// locale's own writing gives it.
bool keptGeneralDate(double days, DateTexts& c, const DayText** day, const TimeText** time) {
    // The day and milliseconds of DayCount::toDateTime, after rounding to the second.
    const double secs = std::round(days * 86400.0);
    const double rounded = secs / 86400.0;
    if (!(std::fabs(rounded) < kFastDayLimit)) return false;
    double whole = std::trunc(rounded);
    const double frac = std::fabs(rounded - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += rounded >= 0 ? 1 : -1;
    }
    const qint64 jd = kEpochJulianDay + static_cast<qint64>(whole);
    const DayText& text = dayText(c, jd);
    if (!text.plain || ms % 1000 != 0) return false;
    *day = std::trunc(rounded) != 0.0 ? &text : nullptr;
    *time = ms != 0 || !*day ? &timeText(c, static_cast<int>(ms / 1000)) : nullptr;
    return true;
}
}  // namespace

QString generalDate(double days) {
    DateTexts& c = texts();
    const DayText* day = nullptr;
    const TimeText* time = nullptr;
    if (!keptGeneralDate(days, c, &day, &time)) return slowGeneralDate(days, c.datePattern, c.timePattern);
    if (!time) return day->text;
    if (!day) return time->text;
    return day->text + QLatin1Char(' ') + time->text;
}

void appendGeneralDate(double days, QByteArray& out) {
    DateTexts& c = texts();
    const DayText* day = nullptr;
    const TimeText* time = nullptr;
    if (!keptGeneralDate(days, c, &day, &time)) {
        out += slowGeneralDate(days, c.datePattern, c.timePattern).toUtf8();
        return;
    }
    // One resize and plain copies: a list writes millions of these.
    const qsizetype dayBytes = day ? day->bytes.size() : 0, timeBytes = time ? time->bytes.size() : 0;
    const qsizetype at = out.size();
    out.resize(at + dayBytes + (day && time ? 1 : 0) + timeBytes);
    char* p = out.data() + at;
    if (day) p = std::copy_n(day->bytes.constData(), dayBytes, p);
    if (day && time) *p++ = ' ';
    if (time) std::copy_n(time->bytes.constData(), timeBytes, p);
}

double parseDate(const QString& text, bool* ok) {
    DateTexts& c = texts();
    const QString s = text.trimmed();
    if (c.readsBack && !s.isEmpty()) {
        // A text written here: a day's text and a time's text, a day alone, a time alone.
        for (qsizetype k = s.lastIndexOf(QLatin1Char(' ')); k > 0; k = s.lastIndexOf(QLatin1Char(' '), k - 1)) {
            const auto time = c.secondOfText.constFind(s.mid(k + 1));
            if (time == c.secondOfText.constEnd()) continue;
            const auto day = c.dayOfText.constFind(s.left(k));
            if (day == c.dayOfText.constEnd()) continue;
            if (ok) *ok = true;
            return dayCount(*day, static_cast<qint64>(*time) * 1000);
        }
        if (const auto day = c.dayOfText.constFind(s); day != c.dayOfText.constEnd()) {
            if (ok) *ok = true;
            return dayCount(*day, 0);
        }
        if (const auto time = c.secondOfText.constFind(s); time != c.secondOfText.constEnd()) {
            if (ok) *ok = true;
            return static_cast<qint64>(*time) * 1000 / 86400000.0;
        }
    }
    bool good = false;
    const double result = slowParseDate(s, c.datePattern, c.timePattern, &good);
    if (ok) *ok = good;
    return result;
}

QString thousands(qint64 value) {
    const NumberTexts& c = numberTexts();
    if (!c.grouping) return slowThousands(c.locale, value);
    char buffer[kGroupedSize];
    return QString::fromUtf8(buffer, writeGrouped(c, value, buffer));
}

void appendThousands(qint64 value, QByteArray& out) {
    const NumberTexts& c = numberTexts();
    if (!c.grouping) {
        PathText::appendEncoded(out, slowThousands(c.locale, value));
        return;
    }
    char buffer[kGroupedSize];
    out.append(buffer, writeGrouped(c, value, buffer));
}

Batch::Batch() {
    if (t_batchDepth++ == 0) ++t_batchRun;
}

Batch::~Batch() { --t_batchDepth; }

}
