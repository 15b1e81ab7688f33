/*
 * Tests a text builder that writes into a preallocated buffer, through its write position, its
 * capacity and the text it finally gives. StringSize() is the position of the next character
 * counted from 1, and lenString() is the capacity. The growth tests rest on one rule: when
 * position plus piece length exceeds the capacity, the new capacity is that sum plus a step chosen
 * by the old capacity.
 */
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "core/cString.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <functional>

TEST(cString, NewBuilderIsEmpty) {
    cString s;
    EXPECT_EQ(s.className(), QStringLiteral("cString"));
    EXPECT_EQ(s.finalString(), QString());
    EXPECT_EQ(s.StringSize(), 1);
    EXPECT_EQ(s.lenString(), 6000);
}

TEST(cString, AppendAndStepBack) {
    struct Case {
        const char* name;
        std::function<void(cString&)> build;
        QString expected;
        qint32 size;
    };
    // backOne() moves the position but erases nothing. In the second row it goes from 5 to 4, so
    // the line break replaces the last comma and ends at 6. In the third nothing is written after
    // it, and the comma is still in the text although the size is 2.
    const Case cases[] = {
        {"two chunks", [](cString& s) { s.append("abc"); s.append("de"); }, "abcde", 6},
        {"backOne then line break overwrites the comma",
         [](cString& s) { s.append("a"); s.append(","); s.append("b"); s.append(","); s.backOne(); s.append("\r\n"); },
         "a,b\r\n", 6},
        {"backOne alone keeps the comma", [](cString& s) { s.append("a"); s.append(","); s.backOne(); }, "a,", 2},
        {"trailing blanks go", [](cString& s) { s.append("word   "); }, "word", 8},
        {"backOne never goes below 1", [](cString& s) { s.backOne(); s.backOne(); s.append("x"); }, "x", 2},
        {"restart forgets the text", [](cString& s) { s.append("old"); s.reinitialize(); s.append("new"); }, "new", 4},
    };
    for (const Case& c : cases) {
        cString s;
        c.build(s);
        EXPECT_EQ(s.finalString(), c.expected) << c.name;
        EXPECT_EQ(s.StringSize(), c.size) << c.name;
    }
}

TEST(cString, GrowsInStepsByCapacity) {
    cString a;
    a.append(QString(5999, QLatin1Char('x')));
    // 1 + 5999 = 6000 still fits. One character more makes 6001, which is over the capacity, and
    // the buffer grows to 22001.
    EXPECT_EQ(a.lenString(), 6000);

    // Ending on the last character grows too.
    cString b;
    b.append(QString(6000, QLatin1Char('x')));
    EXPECT_EQ(b.lenString(), 1 + 6000 + 16000);
    b.append(QStringLiteral("END"));
    EXPECT_EQ(b.finalString(), QString(6000, QLatin1Char('x')) + QStringLiteral("END"));

    cString c;
    c.initAslarge();
    EXPECT_EQ(c.lenString(), 250000);
    c.append(QString(249000, QLatin1Char('y')));
    c.append(QString(2000, QLatin1Char('z')));
    EXPECT_EQ(c.lenString(), 249001 + 2000 + 100000);
    EXPECT_EQ(c.StringSize(), 251001);
    EXPECT_EQ(c.finalString().size(), 251000);
    EXPECT_TRUE(c.finalString().endsWith(QString(2000, QLatin1Char('z'))));

    cString d;
    d.initAsHuge();
    EXPECT_EQ(d.lenString(), 2500000);
    d.append(QString(2500000, QLatin1Char('w')));
    EXPECT_EQ(d.lenString(), 1 + 2500000 + 1000000);
}

TEST(cString, RegistersWithoutTraceLines) {
    TestEnv::Workspace ws;
    {
        cString s;
        s.regClass(QStringLiteral("cstring"), QStringLiteral("caller"));
        // This has to stop the test on a wrong count, as at(0) on an empty list is not allowed.
        ASSERT_EQ(ws.trace().debugActiveClasses()->count(), 1);
        EXPECT_EQ(ws.trace().debugActiveClasses()->at(0).item,
                  QStringLiteral("caller\x01" "cString\x01" "cstring\x01") + QString::number(s.objectId()));
    }
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
    EXPECT_EQ(ws.trace().writePosition(), 1);
}

// The step a full buffer grows by depends on its capacity, on both sides of each bound of the
// table: below 200,000 16,000; up to 1,000,000 100,000; up to 15,000,000 1,000,000; up to
// 30,000,000 10,000,000; above it 20,000,000.
TEST(cString, GrowthStepAtEachBoundOfTheCapacityTable) {
    struct Case {
        qint32 capacity;  // reached by pieces from a restart, then overflowed by one character
        std::function<void(cString&)> start;
        QList<qint32> pieces;
        qint32 step;
    };
    const auto standard = [](cString&) {};
    const auto large = [](cString& s) { s.initAslarge(); };
    const auto huge = [](cString& s) { s.initAsHuge(); };
    // The rows come in pairs, one on each side of a bound. The last two need two pieces: the first
    // takes the capacity to 15,000,001, where the step becomes 10,000,000, and the second reaches
    // the wanted value.
    const Case cases[] = {
        {199999, standard, {183998}, 16000},                  // 1 + 183,998 + 16,000
        {200000, standard, {183999}, 100000},
        {1000000, large, {899999}, 100000},                   // 1 + 899,999 + 100,000
        {1000001, large, {900000}, 1000000},
        {15000000, huge, {13999999}, 1000000},                // 1 + 13,999,999 + 1,000,000
        {15000001, huge, {14000000}, 10000000},
        {30000000, huge, {14000000, 5999999}, 10000000},      // 14,000,001 + 5,999,999 + 10,000,000
        {30000001, huge, {14000000, 6000000}, 20000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        cString s;
        c.start(s);
        for (qint32 n : c.pieces) s.append(QString(n, QLatin1Char('x')));
        ASSERT_EQ(s.lenString(), c.capacity);
        // A piece that ends one past the capacity.
        const qint32 w = s.StringSize();
        // For capacity 199999 the position is 183999, so the length is 16002. The sum, 200001, is
        // over the capacity, and the step of 16000 gives 216001.
        const qint32 len = c.capacity - w + 2;
        s.append(QString(len, QLatin1Char('y')));
        EXPECT_EQ(s.lenString(), w + len + c.step);
        EXPECT_EQ(s.StringSize(), w + len);
    }
}
