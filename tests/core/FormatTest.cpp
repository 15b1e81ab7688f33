#include "core/DayCount.h"
#include "core/Format.h"
#include <gtest/gtest.h>
#include <QLocale>

namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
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
