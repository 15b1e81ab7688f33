/*
 * Checks how cSplitFileName takes a path apart. A caller hands over the name with splitFullName,
 * runs splitPath, and only then reads the parts through the getters. The object keeps the parts of
 * its last split, so a new split has to replace all of them. The expected parts have no drive, a
 * lower-case extension with its dot, and a full file name in the case it was given.
 */
#include "core/cSplitFileName.h"
#include "core/cStackTrace.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

TEST(SplitFileName, SplitsPosixPaths) {
    // The two folder columns differ only for "/vmlinuz" and "/": directly in the root pathName is
    // empty while fullPathName is "/".
    const struct {
        const char* full;
        const char* pathName;
        const char* file;
        // The extension starts at the last dot, but only if a character other than a dot stands
        // before it in the name and something follows it.
        const char* ext;
        const char* fullFileName;
        const char* fullPathName;
    } cases[] = {
        {"/usr/bin/notepad.exe", "/usr/bin/", "notepad", ".exe", "notepad.exe", "/usr/bin/"},
        {"/home/u/Report.DOC", "/home/u/", "Report", ".doc", "Report.DOC", "/home/u/"},      // upper-case extension
        {"/vmlinuz", "", "vmlinuz", "", "vmlinuz", "/"},                                     // root file
        {"/etc/hosts", "/etc/", "hosts", "", "hosts", "/etc/"},                              // no extension
        {"/home/u/docs/", "/home/u/docs/", "", "", "", "/home/u/docs/"},                     // trailing "/"
        {"/home/u/.bashrc", "/home/u/", ".bashrc", "", ".bashrc", "/home/u/"},               // dot-file
        {"/home/u/.config.old", "/home/u/", ".config", ".old", ".config.old", "/home/u/"},   // dot-file with extension
        {"/a/archive.tar.gz", "/a/", "archive.tar", ".gz", "archive.tar.gz", "/a/"},
        {"/a/name.", "/a/", "name.", "", "name.", "/a/"},                                     // a final dot is part of the name
        {"/a/..", "/a/", "..", "", "..", "/a/"},
        {"/a/..old", "/a/", "..old", "", "..old", "/a/"},                                    // only dots before the last one
        {"/my dir.d/file", "/my dir.d/", "file", "", "file", "/my dir.d/"},                   // dots in folders do not count
        {"notes.txt", "", "notes", ".txt", "notes.txt", ""},
        {"/", "", "", "", "", "/"},
    };
    // One object serves all rows, so a part left over from the row before would show: "/etc/hosts"
    // must not keep ".doc".
    cSplitFileName s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        s.splitFullName(QString::fromUtf8(c.full));
        s.splitPath();
        EXPECT_EQ(s.splitDrive(), QString());
        EXPECT_EQ(s.splitPathName(), QString::fromUtf8(c.pathName));
        EXPECT_EQ(s.splitFile(), QString::fromUtf8(c.file));
        EXPECT_EQ(s.splitFileExt(), QString::fromUtf8(c.ext));
        EXPECT_EQ(s.splitFullFileName(), QString::fromUtf8(c.fullFileName));
        EXPECT_EQ(s.splitfullPathName(), QString::fromUtf8(c.fullPathName));
    }
}

TEST(SplitFileName, PartsChangeOnlyOnSplitAndEmptyNameClearsThem) {
    cSplitFileName s;
    EXPECT_EQ(s.className(), QStringLiteral("cSplitFileName"));
    s.splitFullName(QStringLiteral("/a/b.txt"));
    EXPECT_EQ(s.splitFile(), QString());  // nothing until splitPath
    s.splitPath();
    // Setting a name alone leaves the old parts readable, hence "b.txt" below.
    s.splitFullName(QStringLiteral("/c/d.png"));
    EXPECT_EQ(s.splitFullFileName(), QStringLiteral("b.txt"));
    s.splitFullName(QString());
    s.splitPath();
    EXPECT_EQ(s.splitFullFileName(), QString());
    EXPECT_EQ(s.splitPathName(), QString());
    EXPECT_EQ(s.splitFile(), QString());
    EXPECT_EQ(s.splitFileExt(), QString());
    EXPECT_EQ(s.splitfullPathName(), QString());
}

TEST(SplitFileName, LongNamesAreSplitAsTheyStand) {
    // No short names here: past 260 characters nothing is shortened.
    const QString folder = QStringLiteral("/") + QString(300, QLatin1Char('d')) + QStringLiteral("/");
    // The folder alone has 1 + 300 + 1 = 302 characters, so it passes 260 even without a file
    // name.
    cSplitFileName s;
    s.splitFullName(folder + QStringLiteral("File.TXT"));
    s.splitPath();
    EXPECT_EQ(s.splitPathName(), folder);
    EXPECT_EQ(s.splitFullFileName(), QStringLiteral("File.TXT"));
    EXPECT_EQ(s.splitFileExt(), QStringLiteral(".txt"));
    // The same folder without a file: its closing "/" makes the whole text the path.
    s.splitFullName(folder);
    s.splitPath();
    EXPECT_EQ(s.splitFullFileName(), QString());
    EXPECT_EQ(s.splitfullPathName(), folder);
}
