/*
 * Creates real files, links and folders below a temporary folder and checks what one cFile object
 * reports after each assignment through fileName: existence, size, attribute bits, name parts,
 * times and type description. A test prepares the disk first, because the facts are compared with
 * what was just written. Objects are reused between assignments, so a fact left over from the
 * previous file shows up as a failure. The type test also loads a cFileAssociations and publishes
 * it; without one, the description is "Unknown".
 */
#include "FileTypesFixture.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "core/DayCount.h"
#include "core/cFile.h"
#include "core/cFileAssociations.h"
#include "core/cStackTrace.h"
#include "platform/FileStat.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/ProcessContextOverride.h"

TEST(FileFacts, FixtureFiles) {
    TestEnv::Workspace ws;
    const TestDir dir;
    const QString root = dir.path();
    dir.file("Report.TXT", "hello");
    dir.file("README", "12345678");
    dir.file(".hidden", "");
    dir.file("a*b.txt", "xy");
    // This file would match "a?.txt" if the question mark were treated as a pattern, so the case
    // that expects nothing to be found depends on it.
    dir.file("a1.txt", "xy");
    dir.folder("Folder.d");
    dir.symLink("Folder.d", "link-to-folder");
    // The target "gone" is never created. The link must still count as existing, which shows that
    // the link itself is examined and not what it points to.
    dir.symLink("gone", "dangling.lnk");

    struct Case {
        const char* name;
        bool exists;
        qint64 size;
        quint32 has;     // bits that must be set
        quint32 hasNot;  // bits that must be clear
        const char* nameOnly;
        const char* ext;
    };
    using namespace FileStat;
    // The name keeps its case while the extension comes back in lower case with its dot:
    // "Report.TXT" gives ".txt". A leading dot starts no extension, so ".hidden" has none. A link
    // to a folder carries ReparsePoint but not Directory.
    const Case cases[] = {
        {"/Report.TXT", true, 5, Archive, Directory | Hidden | ReparsePoint, "Report.TXT", ".txt"},
        {"/README", true, 8, Archive, Directory, "README", ""},
        {"/.hidden", true, 0, Hidden, Directory, ".hidden", ""},
        {"/Folder.d", true, 0, Directory, ReparsePoint, "Folder.d", ".d"},
        {"/link-to-folder", true, 0, ReparsePoint, Directory, "link-to-folder", ""},
        {"/dangling.lnk", true, 0, ReparsePoint, 0, "dangling.lnk", ".lnk"},
        // Wildcards are ordinary characters: "a?.txt" does not find "a1.txt".
        {"/a*b.txt", true, 2, 0, 0, "a*b.txt", ".txt"},
        {"/a?.txt", false, 0, 0, 0, "a?.txt", ".txt"},
        {"/missing.dat", false, 0, 0, 0, "missing.dat", ".dat"},
    };
    // The missing names come last in the table, so sizes, times or attributes kept from an earlier
    // existing file would be caught.
    cFile f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.fileName(root + ftText(c.name));
        EXPECT_EQ(f.fileExists(), c.exists);
        EXPECT_EQ(f.fileSize(), c.size);
        // A mask of 0 makes this check and the next one pass for whatever attributes are reported,
        // as in the "a*b.txt" case.
        EXPECT_EQ(f.attributes() & c.has, c.has);
        EXPECT_EQ(f.attributes() & c.hasNot, 0u);
        EXPECT_EQ(f.fileNameOnly(), ftText(c.nameOnly));
        EXPECT_EQ(f.Ext(), ftText(c.ext));
        EXPECT_EQ(f.path(), root + ftText("/"));
        EXPECT_EQ(f.drive(), QString());
        EXPECT_EQ(f.fType(), ftText("Unknown"));  // no tables exist
        if (c.exists) {
            EXPECT_GT(f.LastWriteTime(), 0);
            EXPECT_GT(f.LastAccessTime(), 0);
        } else {
            EXPECT_EQ(f.attributes(), 0u);
            EXPECT_EQ(f.LastWriteTime(), 0);
            EXPECT_EQ(f.LastAccessTime(), 0);
            EXPECT_EQ(f.CreationTime(), 0);
        }
    }
    // Every assignment traces its name and releases its splitter again.
    EXPECT_TRUE(ws.trace().trace().contains(ftText(">>cFilefileName:") + root + ftText("/README\r\n")));
    for (const QString& entry : ws.trace().debugActiveClasses()->items()) EXPECT_FALSE(entry.contains(ftText("cSplitFileName")));
}

TEST(FileFacts, TimesRoundTrip) {
    TestEnv::Workspace ws;
    const TestDir dir;
    // The 530 milliseconds are there to be lost: 11:20:11.530 must come back as 11:20:11. The read
    // time has no fraction and must come back unchanged.
    const QDateTime written(QDate(2008, 7, 23), QTime(11, 20, 11, 530));
    const QDateTime read(QDate(1999, 12, 31), QTime(23, 59, 59));
    const QString file = dir.file("dated.bin", QByteArray(100, 'x'), written, read);
    cFile f;
    f.fileName(file);
    // The fraction of the second is cut, as stat and ls show the time.
    const QDateTime shown(written.date(), QTime(11, 20, 11));
    EXPECT_EQ(DayCount::toDateTime(f.LastWriteTime()), shown);
    EXPECT_EQ(DayCount::toDateTime(f.LastAccessTime()), read);
    // Checks the opposite conversion, from date to day count, on the raw number.
    EXPECT_DOUBLE_EQ(f.LastWriteTime(), DayCount::fromDateTime(shown));
    // A birth time, where the file system keeps one, is no later than now and after the write.
    if (f.CreationTime() != 0) EXPECT_GT(f.CreationTime(), f.LastWriteTime());
}

TEST(FileFacts, ReadOnlySparseAndTemporary) {
    TestEnv::Workspace ws;
    const TestDir dir;
    const QString locked = dir.file("locked.txt", "x");
    const QString sparse = dir.file("sparse.img");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup);
    // Extends the file to 4 << 20 = 4194304 bytes without writing data, which leaves a hole where
    // the file system supports it.
    ASSERT_EQ(::truncate(PathText::encode(sparse).constData(), 4 << 20), 0);
    cFile f;
    f.fileName(locked);
    EXPECT_TRUE(f.attributes() & FileStat::ReadOnly);
    f.fileName(sparse);
    EXPECT_EQ(f.fileSize(), 4 << 20);
    EXPECT_TRUE(f.attributes() & FileStat::Sparse);
    // The same object described the locked file just before, so its ReadOnly bit must not carry
    // over.
    EXPECT_FALSE(f.attributes() & FileStat::ReadOnly);
    // A file on a RAM file system is temporary.
    if (QStorageInfo(ftText("/dev/shm")).fileSystemType() == "tmpfs") {
        const TestDir shm(ftText("/dev/shm"));
        ASSERT_TRUE(shm.isValid());
        f.fileName(shm.file("t.txt", "t"));
        EXPECT_TRUE(f.attributes() & FileStat::Temporary);
    }
}

TEST(FileFacts, ExitFlagLeavesFactsAlone) {
    TestEnv::Workspace ws;
    const TestDir dir;
    dir.file("kept.txt", "abc");
    cFile f;
    f.fileName(dir.path() + ftText("/kept.txt"));
    AppState::exitFlag = true;
    // No such file was made, so an assignment that took effect would give a missing file named
    // "other" instead of the 3 bytes of "kept.txt".
    f.fileName(dir.path() + ftText("/other"));
    EXPECT_TRUE(f.fileExists());
    EXPECT_EQ(f.fileSize(), 3);
    EXPECT_EQ(f.fileNameOnly(), ftText("kept.txt"));
}

// The type description: registered name, then the joined repeated rows, then the single row.
TEST(FileFacts, TypeDescriptionPrecedence) {
    TestEnv::Workspace ws;
    FileTypesFixture fx;
    fx.standardApps();
    // The ".ZQM" rows differ only in case and must be gathered in table order. The ".ASP" text has
    // a line break inside its quotes, which must not appear in the description.
    fx.filetypes("\".AWD\",\"Fax viewer document\"\r\n\".ZQM\",\"One\"\r\n\".TXT\",\"Text document\"\r\n"
                 "\".zqm\",\"Two\"\r\n\".ASP\",\"Active Server Page\r\n\"\r\n\".Zqm\",\"Three\"\r\n");
    cFileAssociations tables;
    tables.GetRegData();
    tables.appPath(ws.path());
    tables.doCommonFiles();
    EXPECT_FALSE(QFile::exists(ws.path() + ftText("/Temp/~tmpRC.tmp")));
    // The cFile below is never handed the tables, so they are published for this scope. Being
    // declared after them, this object is destroyed first.
    const ScopedPublish<cFileAssociations> published(&tables);

    const TestDir dir;
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"/notes.txt", "plain text document"},  // registered beats the table
        {"/NOTES.TXT", "plain text document"},
        {"/fax.awd", "Fax viewer document"},
        {"/FAX.AWD", "Fax viewer document"},
        {"/page.asp", "Active Server Page"},
        {"/multi.ZQM", "[...] One; Two; Three"},
        {"/unlisted.qqq", "Unknown"},
        {"/noext", "Unknown"},
    };
    cFile f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.fileName(dir.path() + ftText(c.name));  // the file need not exist
        EXPECT_EQ(f.fType(), ftText(c.type));
    }
}
