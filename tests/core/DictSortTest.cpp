/*
 * Checks that cDictSort reorders a StringDict in place. useDictionary takes the entries out of the
 * caller's dictionary, sort puts them back in the order the mode asks for, and the end of the
 * sorter empties the dictionary again. Results therefore have to be read after sort and while the
 * sorter still lives.
 */
#include "core/cDictSort.h"
#include "core/cStackTrace.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
StringDict make(std::initializer_list<std::pair<const char*, const char*>> entries) {
    StringDict d;
    for (const auto& [k, v] : entries) d.add(QString::fromUtf8(k), QString::fromUtf8(v));
    return d;
}
QString order(const StringDict& d) {
    QStringList out;
    for (const auto& e : d) out << e.key + QLatin1Char('=') + e.item;
    return out.join(QLatin1Char(' '));
}
QString sorted(std::initializer_list<std::pair<const char*, const char*>> entries, qint16 mode) {
    StringDict d = make(entries);
    cDictSort s;
    s.useDictionary(d);
    // The sorter now holds the entries; the dictionary stays empty until sort fills it, even for a
    // mode that does not reorder.
    EXPECT_TRUE(d.isEmpty());
    s.sort(mode);
    EXPECT_EQ(s.getDictionary(), &d);
    // The text is built before s is destroyed, which matters because its end empties d. Declaring
    // s after d also makes it end first, while the dictionary it refers to still exists.
    return order(d);
}
}

TEST(DictSort, ModesAndTies) {
    EXPECT_EQ(sorted({{"b", "2"}, {"a", "1"}, {"c", "3"}}, 1), QStringLiteral("a=1 b=2 c=3"));
    EXPECT_EQ(sorted({{"b", "2"}, {"a", "1"}, {"c", "3"}}, -1), QStringLiteral("c=3 b=2 a=1"));
    // Equal items order by key, ascending with 2 and descending with -2.
    EXPECT_EQ(sorted({{"k3", "x"}, {"k1", "y"}, {"k2", "x"}}, 2), QStringLiteral("k2=x k3=x k1=y"));
    EXPECT_EQ(sorted({{"k3", "x"}, {"k1", "y"}, {"k2", "x"}}, -2), QStringLiteral("k1=y k3=x k2=x"));
    // Keys that differ only in case sit together and then order by their characters.
    EXPECT_EQ(sorted({{"beta", "1"}, {"Beta", "2"}, {"alpha", "3"}}, 1), QStringLiteral("alpha=3 Beta=2 beta=1"));
    // Any other mode keeps the entries as they came.
    EXPECT_EQ(sorted({{"b", "2"}, {"a", "1"}}, 0), QStringLiteral("b=2 a=1"));
    EXPECT_EQ(sorted({{"b", "2"}, {"a", "1"}}, 7), QStringLiteral("b=2 a=1"));
    EXPECT_EQ(sorted({}, 1), QString());
}

TEST(DictSort, SecondSortChangesNothingAndReleaseEmptiesTheDictionary) {
    TestEnv::Workspace ws;
    StringDict d = make({{"/b", "1|"}, {"/a", "0|"}, {"/a/c", "2|"}});
    {
        cDictSort s;
        EXPECT_EQ(s.className(), QStringLiteral("cDictSort"));
        s.regClass(QStringLiteral("dictSort"), QStringLiteral("test=>"));
        EXPECT_TRUE(ws.trace().debugActiveClasses()->exists(s.objectId()));
        s.useDictionary(d);
        s.sort(1);
        EXPECT_EQ(order(d), QStringLiteral("/a=0| /a/c=2| /b=1|"));
        // Descending order would put "/b" first; the unchanged result shows that only the first
        // sort counts.
        s.sort(-1);
        EXPECT_EQ(order(d), QStringLiteral("/a=0| /a/c=2| /b=1|"));
    }
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
    EXPECT_FALSE(ws.trace().trace().contains(QStringLiteral("cDictSort")));  // no trace lines of its own
}
