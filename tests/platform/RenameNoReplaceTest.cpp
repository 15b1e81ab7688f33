#include "platform/PathText.h"
#include "platform/RenameNoReplace.h"
#include "support/TestDir.h"
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

// Where the file system refuses the no-replace flag, link and unlink do the rename; where both
// are refused, nothing is renamed.
TEST(RenameNoReplaceTest, FallbackAndRefusal) {
    TestDir d;
    const QString from = d.file("a.txt", QByteArray("a"));
    RenameNoReplace::Calls noFlag{[](const char*, const char*) { errno = EINVAL; return -1; }, {}, {}};
    {
        RenameNoReplace::ScopedCalls calls(noFlag);
        EXPECT_EQ(RenameNoReplace::rename(PathText::encode(from), PathText::encode(d.path("b.txt"))), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_TRUE(QFileInfo::exists(d.path("b.txt")));
    d.file("c.txt", QByteArray("c"));
    {
        RenameNoReplace::ScopedCalls calls(noFlag);
        EXPECT_EQ(RenameNoReplace::rename(PathText::encode(d.path("b.txt")), PathText::encode(d.path("c.txt"))), EEXIST);
    }
    {
        noFlag.link = [](const char*, const char*) { errno = EPERM; return -1; };
        RenameNoReplace::ScopedCalls calls(noFlag);
        EXPECT_EQ(RenameNoReplace::rename(PathText::encode(d.path("b.txt")), PathText::encode(d.path("e.txt"))), EPERM);
    }
    EXPECT_TRUE(QFileInfo::exists(d.path("b.txt")));
    EXPECT_FALSE(QFileInfo::exists(d.path("e.txt")));
    EXPECT_EQ(RenameNoReplace::rename(PathText::encode(d.path("b.txt")), PathText::encode(d.path("c.txt"))), EEXIST);
}
