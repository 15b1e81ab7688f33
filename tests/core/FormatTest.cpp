#include "core/DayCount.h"
#include "core/Format.h"
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// A time zone for the scope (none: TZ unset, the system's zone), the test's own restored after.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old) m_saved = old;
        if (zone) setenv("TZ", zone, 1);
        else unsetenv("TZ");
        tzset();
    }
    ~ZoneScope() {
        if (m_had) setenv("TZ", m_saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_saved;
};

double at(int y, int mo, int d, int h, int mi, int s) {
    return DayCount::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

}

TEST(Format, GeneralDateAndItsReading) {
    struct Case { QLocale locale; double days; const char* text; };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), at(2008, 7, 23, 11, 20, 11), "7/23/2008 11:20:11 AM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), at(2008, 7, 23, 0, 0, 0), "7/23/2008"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0.0, "12:00:00 AM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), at(1899, 12, 30, 18, 0, 0), "6:00:00 PM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), at(1999, 1, 2, 3, 4, 5), "1/2/1999 3:04:05 AM"},
        {QLocale::c(), at(2008, 7, 23, 11, 20, 11), "23 Jul 2008 11:20:11"},
        {QLocale(QLocale::German, QLocale::Germany), at(2008, 7, 23, 11, 20, 11), "23.07.2008 11:20:11"},
    };
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(Format::generalDate(c.days), QString::fromLatin1(c.text));
        bool ok = false;
        EXPECT_EQ(Format::parseDate(QString::fromLatin1(c.text), &ok), c.days) << c.text;
        EXPECT_TRUE(ok);
    }
    LocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    // Seconds are rounded: 23:59:59.6 is the next day.
    EXPECT_EQ(Format::generalDate(at(2008, 7, 23, 23, 59, 59) + 0.6 / 86400.0), QStringLiteral("7/24/2008"));
    bool ok = true;
    EXPECT_EQ(Format::parseDate(QStringLiteral("not a date"), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Format::parseDate(QString(), &ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST(Format, ThousandsUseTheGroupSeparator) {
    {
        LocaleScope scope(QLocale::c());
        EXPECT_EQ(Format::thousands(1234567), QStringLiteral("1,234,567"));
        EXPECT_EQ(Format::thousands(0), QStringLiteral("0"));
        EXPECT_EQ(Format::thousands(-1234), QStringLiteral("-1,234"));
    }
    LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format::thousands(1234567), QStringLiteral("1.234.567"));
}

// The grouped number, as text and as bytes, is what the locale itself writes: other separators
// (several bytes long), Indian grouping, a minimum group, other digits; every length and the extremes.
TEST(Format, ThousandsWriteWhatTheLocaleWrites) {
    const QLocale locales[] = {QLocale::c(),
                               QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France),
                               QLocale(QLocale::German, QLocale::Switzerland),
                               QLocale(QLocale::Spanish, QLocale::Spain),
                               QLocale(QLocale::English, QLocale::India),
                               QLocale(QLocale::Hindi, QLocale::India),
                               QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Swedish, QLocale::Sweden)};
    std::vector<qint64> values{0, 7, -7, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    for (qint64 v = 9; v < std::numeric_limits<qint64>::max() / 10; v = v * 10 + 9) {
        values.push_back(v);
        values.push_back(-v - 1);
        values.push_back(v + 1);
    }
    for (const QLocale& l : locales) {
        LocaleScope scope(l);
        QLocale grouping = l;
        grouping.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
        for (const qint64 v : values) {
            const QString expected = grouping.toString(v);
            EXPECT_EQ(Format::thousands(v), expected) << l.name().toStdString() << ' ' << v;
            QByteArray bytes("x");
            Format::appendThousands(v, bytes);
            EXPECT_EQ(bytes, "x" + expected.toUtf8()) << l.name().toStdString() << ' ' << v;
        }
    }
}

// Within a batch the locale and zone a format first found in it hold; after it, the current ones.
TEST(Format, ABatchKeepsTheSettingsItFound) {
    const ZoneScope utc("UTC");
    LocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    const double day = at(2008, 7, 23, 11, 20, 11);
    {
        const Format::Batch batch;
        EXPECT_EQ(Format::thousands(1234), QStringLiteral("1,234"));
        EXPECT_EQ(Format::generalDate(day), QStringLiteral("7/23/2008 11:20:11 AM"));
        LocaleScope de(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(Format::thousands(1234), QStringLiteral("1,234"));
        EXPECT_EQ(Format::generalDate(day), QStringLiteral("7/23/2008 11:20:11 AM"));
        {
            const Format::Batch inner;
            EXPECT_EQ(Format::thousands(1234), QStringLiteral("1,234"));
        }
        EXPECT_EQ(Format::thousands(1234), QStringLiteral("1,234"));
    }
    EXPECT_EQ(Format::thousands(1234), QStringLiteral("1,234"));
    LocaleScope de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format::thousands(1234), QStringLiteral("1.234"));
    EXPECT_EQ(Format::generalDate(day), QStringLiteral("23.07.2008 11:20:11"));
    {
        const Format::Batch batch;
        EXPECT_EQ(Format::generalDate(day), QStringLiteral("23.07.2008 11:20:11"));
        QByteArray bytes;
        Format::appendGeneralDate(day, bytes);
        EXPECT_EQ(bytes, "23.07.2008 11:20:11");
    }
}

// Local times around the clock changes: the texts are the locale's wall times; the text of a time
// the spring change skips reads back as no date, every other text to its count; whichever zone was
// asked before (the zones skip different hours).
TEST(Format, DatesAcrossClockChanges) {
    struct Case { const char* zone; double days; const char* text; bool readsBack = true; };
    // Day counts built without the local clock, so a skipped hour is still a count.
    const auto wall = [](int y, int mo, int d, int h, int mi, int s) {
        return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, mo, d))) + (h * 3600 + mi * 60 + s) / 86400.0;
    };
    const Case cases[] = {
        {"Europe/Berlin", wall(2024, 3, 31, 1, 59, 59), "31 Mar 2024 01:59:59"},
        {"Europe/Berlin", wall(2024, 3, 31, 2, 30, 0), "31 Mar 2024 02:30:00", false},
        {"Europe/Berlin", wall(2024, 3, 31, 3, 0, 0), "31 Mar 2024 03:00:00"},
        {"Europe/Berlin", wall(2024, 3, 31, 0, 0, 0), "31 Mar 2024"},
        {"Europe/Berlin", wall(2024, 3, 10, 2, 30, 0), "10 Mar 2024 02:30:00"},
        {"Europe/Berlin", wall(2024, 10, 27, 2, 30, 0), "27 Oct 2024 02:30:00"},
        {"Europe/Berlin", wall(2024, 10, 27, 3, 0, 0), "27 Oct 2024 03:00:00"},
        {"Europe/Berlin", wall(2024, 7, 1, 12, 0, 0), "1 Jul 2024 12:00:00"},
        {"Europe/Berlin", wall(1950, 6, 1, 12, 0, 0), "1 Jun 1950 12:00:00"},
        {"Europe/Berlin", wall(1970, 1, 1, 0, 30, 0), "1 Jan 1970 00:30:00"},
        {"America/New_York", wall(2024, 3, 10, 2, 30, 0), "10 Mar 2024 02:30:00", false},
        {"America/New_York", wall(2024, 3, 10, 1, 59, 59), "10 Mar 2024 01:59:59"},
        {"America/New_York", wall(2024, 3, 10, 3, 0, 0), "10 Mar 2024 03:00:00"},
        {"America/New_York", wall(2024, 3, 31, 2, 30, 0), "31 Mar 2024 02:30:00"},
        {"America/New_York", wall(2024, 11, 3, 1, 30, 0), "3 Nov 2024 01:30:00"},
        {"America/New_York", wall(2024, 11, 3, 0, 0, 0), "3 Nov 2024"},
        {"America/New_York", -1.25, "29 Dec 1899 06:00:00"},
        {nullptr, wall(2024, 3, 31, 2, 30, 0), "31 Mar 2024 02:30:00"},
        {nullptr, wall(2024, 3, 10, 2, 30, 0), "10 Mar 2024 02:30:00"},
        {nullptr, wall(2024, 10, 27, 2, 30, 0), "27 Oct 2024 02:30:00"},
        {"Europe/Berlin", wall(2024, 3, 31, 2, 30, 0), "31 Mar 2024 02:30:00", false},
    };
    LocaleScope c(QLocale::c());
    for (const Case& k : cases) {
        const ZoneScope zone(k.zone);
        const char* name = k.zone ? k.zone : "(unset)";
        // Twice: the second answer comes from what the first kept.
        for (int pass = 0; pass < 2; ++pass) {
            const QString text = Format::generalDate(k.days);
            EXPECT_EQ(text.toStdString(), std::string(k.text)) << name;
            bool ok = false;
            const double back = Format::parseDate(text, &ok);
            EXPECT_EQ(ok, k.readsBack) << name << " " << k.text;
            EXPECT_EQ(back, k.readsBack ? k.days : 0.0) << name << " " << k.text;
        }
    }
}

// Days asked in turns that are kept in the same place (their numbers a power of two apart) each
// keep their own text, a day with a clock change among them; the bytes appended equal the text.
TEST(Format, DaysAskedInTurnsKeepTheirOwnTexts) {
    const auto wall = [](const QDate& d, int h, int mi, int s) {
        return static_cast<double>(QDate(1899, 12, 30).daysTo(d)) + (h * 3600 + mi * 60 + s) / 86400.0;
    };
    const QLocale c = QLocale::c();
    LocaleScope scope(c);
    const ZoneScope zone("Europe/Berlin");
    const QDate change(2024, 3, 31);
    std::vector<QDate> days;
    for (const qint64 apart : {qint64(1) << 12, qint64(1) << 13, qint64(1) << 14})
        for (int k = 0; k < 3; ++k) days.push_back(change.addDays(-apart * k));
    for (int round = 0; round < 3; ++round)
        for (const QDate& d : days) {
            const double count = wall(d, 2, 30, 0);
            // The wall time as written, also on the day the clock skips it.
            const QString expected = c.toString(d, c.dateFormat(QLocale::ShortFormat)) + QStringLiteral(" 02:30:00");
            EXPECT_EQ(Format::generalDate(count), expected) << d.toString(Qt::ISODate).toStdString();
            QByteArray bytes("x");
            Format::appendGeneralDate(count, bytes);
            EXPECT_EQ(bytes, "x" + expected.toUtf8()) << d.toString(Qt::ISODate).toStdString();
        }
}
