#include "files/BackupSet.h"
#include "support/TestDir.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace BackupSetTestParts {
using Row = BackupSet::Row;

QByteArray setBytes(const QString& name) {
    QFile f(BackupSet::fileName(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A file of the given size that takes no space: a hole up to its last byte.
QString sparseFile(const TestDir& dir, const char* name, qint64 size) {
    const QString path = dir.file(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path;
}
}
using namespace BackupSetTestParts;

// The exact bytes of a drive, a folder holding "|" and a file; an empty set is the final CR LF.
TEST(BackupSetFile, WritesTypePathLinesAndAFinalLineEnd) {
    TestEnv::Workspace ws;
    const QList<Row> rows{{"DRIVE", "/"}, {"FOLDER", "/data/a|b/"}, {"FILE", "/data/x.txt"}};
    ASSERT_EQ(BackupSet::save("Weekly", BackupSet::text(rows)), 0);
    EXPECT_EQ(setBytes("Weekly"), QByteArray("DRIVE|/\r\nFOLDER|/data/a%7Cb/\r\nFILE|/data/x.txt\r\n\r\n"));
    ASSERT_EQ(BackupSet::save("Empty", BackupSet::text({})), 0);
    EXPECT_EQ(setBytes("Empty"), QByteArray("\r\n"));
    QStringList paths{"stale"};
    EXPECT_EQ(BackupSet::load("Empty", paths), 0);
    EXPECT_TRUE(paths.isEmpty());
}

// Loading gives the paths back unescaped; saving what was loaded gives the same bytes.
TEST(BackupSetFile, LoadThenSaveIsIdentical) {
    TestEnv::Workspace ws;
    TestDir dir;
    const QList<Row> rows{{"FOLDER", dir.folder("a|b") + "/"}, {"FILE", dir.file("a|b/f\tg.txt", "x")}};
    ASSERT_EQ(BackupSet::save("Set", BackupSet::text(rows)), 0);
    const QByteArray first = setBytes("Set");
    QStringList paths;
    ASSERT_EQ(BackupSet::load("Set", paths), 0);
    EXPECT_EQ(paths, (QStringList{rows[0].path, rows[1].path}));
    QList<Row> again;
    for (int i = 0; i < paths.size(); ++i) again << Row{rows[i].type, paths[i]};
    ASSERT_EQ(BackupSet::save("Set", BackupSet::text(again)), 0);
    EXPECT_EQ(setBytes("Set"), first);
}

// Bad input: a line without "|" (the lines around it still read) and a set that is not there;
// the type field is not read.
TEST(BackupSetFile, LoadErrors) {
    TestEnv::Workspace ws;
    QDir().mkpath(BackupSet::folder());
    QFile f(BackupSet::fileName("Bad"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FOLDER|/tmp/\r\nno bar here\r\n\r\n");
    f.close();
    QStringList paths;
    QList<qsizetype> unsplit;
    EXPECT_EQ(BackupSet::load("Bad", paths, &unsplit), 9);
    EXPECT_EQ(paths, QStringList{"/tmp/"});
    EXPECT_EQ(unsplit, QList<qsizetype>{1});
    EXPECT_EQ(BackupSet::load("Missing", paths), 53);
    QFile g(BackupSet::fileName("Typed"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("FILE|/tmp/\r\nANY|/etc/|more\r\n");
    g.close();
    ASSERT_EQ(BackupSet::load("Typed", paths), 0);
    EXPECT_EQ(paths, (QStringList{"/tmp/", "/etc/"}));
}

// Saved set names: the text before the first exact ".BUP" of files only.
TEST(BackupSetFile, ListsSavedSetNames) {
    TestEnv::Workspace ws;
    QDir().mkpath(BackupSet::folder() + "Old.BUP");
    for (const char* name : {"Weekly.BUP.old", ".BUP", "Daily.BUP", "lower.bup", "Notes.txt"}) {
        QFile f(BackupSet::folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(BackupSet::savedSets(), (QStringList{"Daily", "Weekly"}));
}

// Names that are no file name in the folder write nothing; "." and ".." are names as any other;
// a valid name replaces the old set whole.
TEST(BackupSetFile, RefusesUnsafeNames) {
    TestEnv::Workspace ws;
    for (const QString& name : {QString(), QString("../escape"), QString("a/b"), QString("/"),
                                QString("nul") + QChar(u'\0'), QString(300, QChar('n'))}) {
        EXPECT_FALSE(BackupSet::validName(name)) << name.toStdString();
        EXPECT_NE(BackupSet::save(name, "FILE|/x\r\n"), 0);
    }
    EXPECT_TRUE(QDir(BackupSet::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(ws.path() + "/escape.BUP"));
    for (const char* name : {".", ".."}) {
        ASSERT_EQ(BackupSet::save(name, "FILE|/d\r\n"), 0) << name;
        EXPECT_EQ(setBytes(name), QByteArray("FILE|/d\r\n\r\n")) << name;
    }
    QStringList files = QDir(BackupSet::folder()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"...BUP", "..BUP"}));
    EXPECT_EQ(BackupSet::savedSets(), (QStringList{"..", "."}));
    ASSERT_EQ(BackupSet::save("Same", "FILE|/a\r\n"), 0);
    ASSERT_EQ(BackupSet::save("Same", "FILE|/b\r\n"), 0);
    EXPECT_EQ(setBytes("Same"), QByteArray("FILE|/b\r\n\r\n"));
}

// The selection list: a sub-folder of a listed folder and a file inside it give no row; a path
// that merely repeats the listed folder further in is its own row; a mount point is a drive;
// gone paths are passed over; names differing in case are both kept.
TEST(BackupSetSelection, ListsOuterFoldersFilesAndDrives) {
    TestDir dir;
    const QString data = dir.folder("data");
    const QString sub = dir.folder("data/sub");
    const QString inner = dir.file("data/sub/f.txt", "1");
    const QString repeat = dir.file("mnt" + data.toUtf8() + "/x.txt", "2");
    const QString upper = dir.file("A.txt", "a");
    const QString lower = dir.file("a.txt", "b");
    const QString mount = dir.folder("mnt");
    const QList<Row> rows = BackupSet::selection({data, sub, inner, dir.path("gone"), repeat, upper, lower, mount},
                                                 {mount});
    EXPECT_EQ(rows, (QList<Row>{{"FOLDER", data + "/"}, {"FILE", repeat}, {"FILE", upper}, {"FILE", lower}, {"DRIVE", mount + "/"}}));
    EXPECT_EQ(BackupSet::selection({"/"}, {"/"}), (QList<Row>{{"DRIVE", "/"}}));
}

// Status texts at the limits of the size classes, from sparse files; a gone row adds nothing.
TEST(BackupSetSizes, TextsByTotal) {
    TestDir dir;
    struct Case {
        qint64 size;
        const char* text;
    };
    const Case cases[] = {{0, "No Files Selected"},
                          {100000, "Selected Files: Size in kbytes: 98"},
                          {100001, "Selected Files: Size in Megabytes: 0.1"},
                          {10000000, "Selected Files: Size in Megabytes: 9.8"},
                          {10240000, "Selected Files: Size in Megabytes: 10"},
                          {2048000000, "Selected Files: Size in Megabytes: 2,000"}};
    for (const Case& c : cases) {
        const QString path = sparseFile(dir, "s.bin", c.size);
        const qint64 total = BackupSet::rowSize({"FILE", path}) + BackupSet::rowSize({"FILE", dir.path("gone")});
        EXPECT_EQ(BackupSet::sizeText(total).toStdString(), c.text);
    }
    EXPECT_EQ(BackupSet::runningSizeText(2048, "/d/"), QString("Calculating Size [ Folder: /d/ ] - Selected Files: Size in kbytes: 2"));
    dir.file("f/one", QByteArray(1000, 'x'));
    dir.file("f/.dot/two", QByteArray(24, 'y'));
    dir.symLink(QFile::encodeName(dir.file("outside", QByteArray(5000, 'z'))), "f/link");
    EXPECT_EQ(BackupSet::rowSize({"FOLDER", dir.path("f") + "/"}), 1024);
    EXPECT_GT(BackupSet::rowSize({"DRIVE", "/"}), 0);
}

// The file list: a folder reached twice gives each file once, dot folders included, links not
// followed; a file row stays even when the file is gone; names differing in case both stay.
TEST(BackupSetFiles, ExpandsFoldersOnce) {
    TestDir dir;
    const QString a = dir.file("docs/A.txt", "1");
    const QString b = dir.file("docs/a.txt", "2");
    const QString c = dir.file("docs/.hidden/c.txt", "3");
    dir.symLink(QFile::encodeName(dir.folder("elsewhere")), "docs/link");
    dir.file("elsewhere/not.txt", "4");
    const QString docs = dir.path("docs") + "/";
    const QStringList files =
        BackupSet::fileList({{"FOLDER", docs}, {"FILE", b}, {"FOLDER", docs}, {"FILE", dir.path("gone.txt")}, {"FOLDER", dir.path("nofolder/")}});
    EXPECT_EQ(files, (QStringList{a, b, c, dir.path("gone.txt")}));
}
