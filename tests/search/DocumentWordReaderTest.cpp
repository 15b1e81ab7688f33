// The Word duplicate search's document reader: text digests, counts, unreadable files reported.
#include "search/DocumentWordReader.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

// One reader digests three small RTF files in turn, and its callback gathers failures as path, bar
// and cause. The word count takes no path, so it is asked for right after the first digest.
TEST(DocumentWordReader, KeysDocumentsByTheirText) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.file("a.rtf", "{\\rtf1\\ansi Same words here.\\par}");
    dir.file("b.rtf", "{\\rtf1\\ansi\\deff0 {\\b Same} words here.\\par}");
    dir.file("c.rtf", "{\\rtf1\\ansi Other words here.\\par}");
    QStringList reported;
    DocumentWordReader reader([&](const QString& path, const QString& cause) { reported << path + QLatin1Char('|') + cause; });
    const QString a = reader.calcWordMD5(dir.path("a.rtf"));
    // 16 MD5 bytes as two hex digits each.
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(reader.wordCount(), 3);
    EXPECT_EQ(reader.calcWordMD5(dir.path("b.rtf")), a);  // layout differs, text is the same
    EXPECT_NE(reader.calcWordMD5(dir.path("c.rtf")), a);
    // Nothing reported so far, so the single report counted below belongs to the missing file.
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(reader.calcWordMD5(dir.path("missing.doc")), QStringLiteral("ERROR IN WORD"));
    // Ends the test here on an empty list, before first() would read from it.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().startsWith(dir.path("missing.doc") + QLatin1Char('|')));
}
