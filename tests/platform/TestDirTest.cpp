/*
 * Builds a folder tree through the helper, inspects it with plain system calls and checks that it
 * is gone afterwards. An inner scope holds the helper object, so its destructor runs in the middle
 * of the test and only the copied root path survives to be looked up again.
 */
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <sys/stat.h>

// The folder helper every test builds on: each kind of entry is what it says, raw names keep
// their bytes, and nothing is left behind, read-only folders and odd names included.
TEST(TestDir, MakesEveryKindAndLeavesNothing) {
    QByteArray root;
    {
        const TestDir dir;
        ASSERT_TRUE(dir.isValid());
        root = dir.root();
        const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
        const QDateTime read(QDate(2002, 3, 4), QTime(5, 6, 7));
        const QByteArray odd[] = {"bad\xff\xfe name", "pipe|name", "tab\tname", "line\nbreak"};
        for (const QByteArray& name : odd) dir.file("odd/" + name, name);
        dir.file("/deep/er/dated.bin", "12345", written, read);
        dir.hardLink("deep/er/dated.bin", "second.bin");
        dir.symLink("deep/er", "to-folder");
        dir.fifo("pipe");
        dir.folder("locked/inner");
        dir.file("locked/inner/ro.txt", "x");
        // Read and search rights without write let the test still stat these entries, but an
        // ordinary user cannot unlink anything from such a folder, so cleaning up has to deal with
        // the modes first.
        ASSERT_EQ(::chmod(dir.bytesPath("locked/inner/ro.txt").constData(), 0444), 0);
        ASSERT_EQ(::chmod(dir.bytesPath("locked/inner").constData(), 0555), 0);
        ASSERT_EQ(::chmod(dir.bytesPath("locked").constData(), 0500), 0);

        for (const QByteArray& name : odd) EXPECT_EQ(dir.read("odd/" + name), name) << name.toPercentEncoding().constData();
        struct stat st {};
        // The access time is compared before the same file is read through the link below, since a
        // read may move it on.
        ASSERT_EQ(::stat(dir.bytesPath("deep/er/dated.bin").constData(), &st), 0);
        EXPECT_EQ(st.st_size, 5);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(st.st_mtim.tv_sec, written.toSecsSinceEpoch());
        EXPECT_EQ(st.st_atim.tv_sec, read.toSecsSinceEpoch());
        // `stat` would follow the link and describe the folder behind it.
        ASSERT_EQ(::lstat(dir.bytesPath("to-folder").constData(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(dir.read("to-folder/dated.bin"), "12345");
        ASSERT_EQ(::lstat(dir.bytesPath("pipe").constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_EQ(dir.path("second.bin"), dir.path() + QStringLiteral("/second.bin"));
    }
    struct stat st {};
    EXPECT_NE(::lstat(root.constData(), &st), 0);
}
