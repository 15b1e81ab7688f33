/*
 * Runs batches of an IniFile against a real file and compares the bytes on disk at each stage.
 * Lookups see a batch's writes at once, a commit puts them all out in one save, and a cancel or a
 * failed save ends the batch with nothing written.
 */
#include "platform/IniFile.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>

// A batch keeps its writes in memory; the file on disk changes once, at the commit, and only
// to a complete new file.
TEST(IniFileBatch, TheFileChangesOnlyAtTheCommit) {
    TestDir dir;
    const QByteArray old = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    const QString path = dir.file("b.ini", old);
    // The flag given to beginBatch decides what the batch starts from. With false the file's lines
    // stay, so "a" finds [A] and keeps that spelling; with true it starts empty, so [a] is written
    // as given and [B] is gone.
    const struct {
        const char* name;
        bool fromScratch;
        QByteArray expected;
    } cases[] = {
        {"on the file", false, "[A]\r\nx=3\r\n[B]\r\ny=2\r\n[C]\r\nz=\r\n"},
        {"from scratch", true, "[a]\r\nx=3\r\n[C]\r\nz=\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has committed its own text, so the old one is put back.
        dir.file("b.ini", old);
        IniFile ini(path, IniFile::Values::Exact);
        const qint64 saves = IniFile::saveCount();
        ini.beginBatch(c.fromScratch);
        ini.setValue(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("3"));
        ini.setValue(QStringLiteral("C"), QStringLiteral("z"), QString());
        EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("3"));
        EXPECT_EQ(dir.read("b.ini"), old);
        ASSERT_TRUE(ini.commitBatch());
        EXPECT_EQ(IniFile::saveCount(), saves + 1);
        EXPECT_EQ(dir.read("b.ini"), c.expected);
    }
}

TEST(IniFileBatch, AFailedCommitOrACancelLeavesTheOldFile) {
    TestDir dir;
    const QByteArray old = "[A]\r\nx=1\r\n";
    const QString path = dir.file("b.ini", old);
    IniFile ini(path);
    ini.beginBatch(true);
    ini.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    ini.cancelBatch();
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(dir.read("b.ini"), old);

    // A plain file stands where the path needs a folder, so the save must fail.
    dir.file("notAFolder", "x");
    IniFile bad(dir.path("notAFolder/b.ini"));
    bad.beginBatch(true);
    bad.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_FALSE(bad.commitBatch());
    EXPECT_NE(bad.lastError(), 0);
    EXPECT_FALSE(bad.inBatch());
}
