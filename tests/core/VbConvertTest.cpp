#include <gtest/gtest.h>
#include "core/AppError.h"
#include "core/VbConvert.h"
#include <QLocale>

// The numeric test and currency conversion in the C locale and in one with a decimal comma.
TEST(VbConvertTest, NumericTestAndCurrencyByLocale) {
    struct Case {
        const char* text;
        bool numeric;
        double currency;
    };
    const Case plain[] = {
        {"12", true, 12},         {" 1.5 ", true, 1.5},     {"-3", true, -3},          {"3-", true, -3},
        {"+7", true, 7},          {"1,000", true, 1000},    {"1e3", true, 1000},       {"0.00004", true, 0},
        {"1.23456", true, 1.2346}, {"", false, 0},          {"   ", false, 0},
        {"abc", false, 0},        {"12abc", false, 0},      {"1.2.3", false, 0},       {"--1", false, 0},
    };
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    for (const Case& c : plain) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VbConvert::IsNumeric(QString::fromLatin1(c.text)), c.numeric);
        if (c.numeric) EXPECT_DOUBLE_EQ(VbConvert::CCur(QString::fromLatin1(c.text)), c.currency);
        else EXPECT_THROW(VbConvert::CCur(QString::fromLatin1(c.text)), AppError);
    }
    // A decimal comma is the locale's; the period still reads as the run time's own.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(VbConvert::CCur(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(VbConvert::CCur(QStringLiteral("1.000,25")), 1000.25);
    EXPECT_TRUE(VbConvert::IsNumeric(QStringLiteral("2.5")));
    QLocale::setDefault(saved);
    EXPECT_THROW(VbConvert::CCur(QStringLiteral("1e30")), AppError);
}

// Val reads the leading number with a period and stops where the number does.
TEST(VbConvertTest, ValTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"12", 12}, Case{"1,000", 1}, Case{"0,5", 0}, Case{"0.5", 0.5}, Case{"  -2.5kg", -2.5},
                          Case{"abc", 0}, Case{"", 0}, Case{"1e2x", 100}, Case{"3e", 3}, Case{".5", 0.5}, Case{"-", 0}})
        EXPECT_DOUBLE_EQ(VbConvert::Val(QString::fromLatin1(c.text)), c.value) << c.text;
}
