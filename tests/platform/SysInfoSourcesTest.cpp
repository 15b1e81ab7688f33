// The readers behind the system information displays: the package database, the linker cache
// and the process list, each against a fixture root the test builds.
#include "files/SysInfoRows.h"
#include "platform/BoundedRead.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "platform/ProcessTable.h"
#include "support/SysInfoFixture.h"
#include "support/TestDir.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// Files shorter than, equal to and longer than the bound, across the read's step, and a kernel file
// that reports no size: each read gives the file's bytes up to the bound, and asks for no buffer of
// the bound's size (a database of a thousand lists took a gigabyte per list under the sanitizers).
TEST(BoundedRead, ReadsUpToTheBound) {
    TestDir dir;
    QByteArray bytes(200 * 1024 + 3, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    dir.file("f", bytes);
    struct Case { qint64 limit; qsizetype expected; };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{64 * 1024, 64 * 1024}, Case{64 * 1024 + 1, 64 * 1024 + 1},
                         Case{bytes.size(), bytes.size()}, Case{bytes.size() - 1, bytes.size() - 1},
                         Case{512LL * 1024 * 1024, bytes.size()}}) {
        QFile f(dir.path("f"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray read = BoundedRead::upTo(f, c.limit);
        EXPECT_EQ(read, bytes.left(c.expected)) << c.limit;
        EXPECT_LT(read.capacity(), bytes.size() + 64 * 1024) << c.limit;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray text = BoundedRead::upTo(status, 512LL * 1024 * 1024);
    EXPECT_TRUE(text.startsWith("Name:")) << text.left(40).constData();
    EXPECT_TRUE(text.contains("\nPid:"));
    EXPECT_LT(text.capacity(), 1024 * 1024);
}

TEST(DpkgDatabase, ReadsStanzasFieldsAndLists) {
    TestDir root;
    root.file("var/lib/dpkg/status",
              "Package: base\nStatus: install ok installed\nEssential: yes\nDescription: first line\n more text\n .\n\n"
              "Status: install ok installed\nVersion: 1\n\n"  // no Package: skipped
              "Package: old\r\nStatus: deinstall ok config-files\r\nPriority: required\r\n\r\n"
              "Package: libx\nStatus: install ok installed\nArchitecture: amd64\nPriority: optional\n");
    root.file("var/lib/dpkg/info/base.list", "/.\n/bin\n/bin/sh\nrelative/line\n");
    root.file("var/lib/dpkg/info/libx:amd64.list", "/usr/lib/libx.so.1\n");
    const DpkgDatabase db(root.path());
    const auto packages = db.packages();
    ASSERT_TRUE(packages);
    ASSERT_EQ(packages->size(), 3);
    EXPECT_EQ(packages->at(0).name, QStringLiteral("base"));
    EXPECT_TRUE(packages->at(0).installed());
    EXPECT_TRUE(packages->at(0).vital());
    EXPECT_EQ(packages->at(0).fields.value(QStringLiteral("description")), QStringLiteral("first line\nmore text\n."));
    EXPECT_EQ(packages->at(1).state(), QStringLiteral("config-files"));
    EXPECT_FALSE(packages->at(1).installed());
    EXPECT_EQ(db.listedFiles(packages->at(0)), (QStringList{"/.", "/bin", "/bin/sh"}));
    EXPECT_EQ(db.listedFiles(packages->at(2)), (QStringList{"/usr/lib/libx.so.1"}));
    EXPECT_TRUE(db.listedFiles(packages->at(1)).isEmpty());
    EXPECT_FALSE(DpkgDatabase(root.path("nowhere")).packages());
}

TEST(DpkgDatabase, RelationsNameEachPackageOnce) {
    struct Case {
        const char* field;
        QStringList names;
    } cases[] = {
        {"libc6 (>= 2.34), libx", {"libc6", "libx"}},
        {"python3:any (>= 3.9~), perl:amd64", {"python3", "perl"}},
        {"default-mta | mail-transport-agent", {"default-mta", "mail-transport-agent"}},
        {"foo [amd64] <!nocheck>,  ", {"foo"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DpkgDatabase::namesInRelation(QString::fromLatin1(c.field)), c.names) << c.field;
    const QList<DpkgDatabase::Package> packages = DpkgDatabase::parseStatus(
        "Package: a\nStatus: install ok installed\nDepends: libc6 (>= 2), libc6:any\nPre-Depends: libc6\n\n"
        "Package: b\nStatus: install ok installed\nPre-Depends: libc6 | libc6-alt\n\n"
        "Package: c\nStatus: deinstall ok config-files\nDepends: libc6\n");
    const QHash<QString, int> counts = DpkgDatabase::dependentCounts(packages);
    EXPECT_EQ(counts.value(QStringLiteral("libc6")), 2);  // a once, b once; c is not installed
    EXPECT_EQ(counts.value(QStringLiteral("libc6-alt")), 1);
}

TEST(LinkerCache, ReadsTheCacheAndRefusesADamagedOne) {
    const QByteArray plain = SysInfoFixture::cacheImage({"/lib/a.so.1", "/lib/b.so.2", "/lib/a.so.1"});
    EXPECT_EQ(LinkerCache::parseCache(plain), (QStringList{"/lib/a.so.1", "/lib/b.so.2"}));
    EXPECT_EQ(LinkerCache::parseCache(SysInfoFixture::cacheImage({"/lib/c.so"}, 3)), (QStringList{"/lib/c.so"}));

    QByteArray badMagic = plain;
    badMagic[0] = 'X';
    QByteArray hugeCount = plain;
    hugeCount[20] = '\xff';
    hugeCount[21] = '\xff';
    QByteArray offsetOutside = plain;
    offsetOutside[48 + 8 + 3] = '\x7f';
    for (const QByteArray& damaged : {badMagic, hugeCount, offsetOutside, plain.left(40), QByteArray()})
        EXPECT_FALSE(LinkerCache::parseCache(damaged));
    // An entry that points into the entries, not the strings, is skipped; the others stay.
    QByteArray intoEntries = plain;
    intoEntries[48 + 8] = 50;
    intoEntries[48 + 9] = 0;
    EXPECT_EQ(LinkerCache::parseCache(intoEntries), (QStringList{"/lib/b.so.2", "/lib/a.so.1"}));
}

TEST(LinkerCache, WithoutACacheTheLinkersFoldersAreListed) {
    TestDir root;
    root.file("etc/ld.so.conf", "include /etc/ld.so.conf.d/*.conf\n# comment\n");
    root.file("etc/ld.so.conf.d/extra.conf", "/opt/extra/lib   # trailing\n");
    root.file("opt/extra/lib/libe.so.3", "e");
    root.file("opt/extra/lib/readme.txt", "r");
    root.file("usr/lib/x86_64-linux-gnu/libm.so.6", "m");
    root.file("lib/libold.so", "o");
    root.file("etc/ld.so.cache", "not a cache");
    EXPECT_EQ(LinkerCache(root.path()).libraryPaths(),
              (QStringList{"/opt/extra/lib/libe.so.3", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib/libold.so"}));
    root.file("etc/ld.so.cache", SysInfoFixture::cacheImage({"/lib/x.so"}));
    EXPECT_EQ(LinkerCache(root.path()).libraryPaths(), (QStringList{"/lib/x.so"}));
}

namespace SysInfoSourcesParts {
// The process list read from a fake proc for the length of a scope.
struct ScopedProcRoot {
    explicit ScopedProcRoot(const QString& folder) { ProcessTable::setRoot(folder); }
    ~ScopedProcRoot() { ProcessTable::setRoot(QString()); }
};
}
using namespace SysInfoSourcesParts;

TEST(ProcessTable, ProcessesWithTheirModules) {
    TestDir dir;
    using SysInfoFixture::execLine;
    const QByteArray a = dir.bytesPath("bin/a"), libc = dir.bytesPath("lib/libc.so.6"), libz = dir.bytesPath("lib/lib z.so");
    // A: its executable again in the map, libc in two segments, a data mapping, [vdso], a name with a blank.
    const QByteArray mapsA = execLine(a, 0) + execLine(libc, 1) + "7f00-7f10 rw-p 00000000 08:01 5  " + libz + "\n" +
                             execLine(libc, 2) + execLine(libz, 3) + "7fff-8000 r-xp 00000000 00:00 0   [vdso]\n";
    SysInfoFixture::addProcess(dir, "proc", 10, "a", a, mapsA, 12352);
    SysInfoFixture::addProcess(dir, "proc", 2, "kthreadd", QByteArray(), "");  // kernel thread
    SysInfoFixture::addProcess(dir, "proc", 12, "secret", QByteArray(), QByteArray());  // maps unreadable
    SysInfoFixture::addProcess(dir, "proc", 30, "c", dir.bytesPath("bin/c"), execLine(libc, 0) + execLine(dir.bytesPath("bin/old") + " (deleted)", 1));
    dir.folder("proc/self");
    ScopedProcRoot scoped(dir.path("proc"));
    const QList<ProcessTable::ProcessInfo> list = ProcessTable::processes();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(1).modules, (QStringList{QString::fromUtf8(a), QString::fromUtf8(libc), QString::fromUtf8(libz)}));
    const SysInfoRows::Table t = SysInfoRows::processTable(list);
    const QString A = QString::fromUtf8(a), C = dir.path("bin/c"), L = QString::fromUtf8(libc), Z = QString::fromUtf8(libz);
    EXPECT_EQ(t.rows, (QStringList{"2\tkthreadd\t\t\t0", "10\ta\t12,352 K\t" + A + "\t3", "10\tlibc.so.6\t\t" + L + "\t0",
                                   "10\tlib z.so\t\t" + Z + "\t0", "12\tsecret\t\t\t0", "30\tc\t\t" + C + "\t3",
                                   "30\tlibc.so.6\t\t" + L + "\t0", "30\told (deleted)\t\t" + dir.path("bin/old") + " (deleted)\t0"}));
    EXPECT_EQ(t.bold, (QList<bool>{false, true, false, false, true, true, false, false}));
    // Files in use: each once, a replaced file left out.
    EXPECT_EQ(SysInfoRows::activeFiles(list), (QStringList{A, L, Z, C}));
}

TEST(ProcessTable, GrowsWithManyProcessesAndModules) {
    TestDir dir;
    QByteArray many;
    for (int m = 0; m < 1500; ++m) many += SysInfoFixture::execLine("/lib/m" + QByteArray::number(m) + ".so", m);
    for (int pid = 1; pid <= 1100; ++pid)
        SysInfoFixture::addProcess(dir, "proc", pid, "p", "/bin/p", pid == 1100 ? many : SysInfoFixture::execLine("/lib/shared.so"));
    ScopedProcRoot scoped(dir.path("proc"));
    const QList<ProcessTable::ProcessInfo> list = ProcessTable::processes();
    ASSERT_EQ(list.size(), 1100);
    EXPECT_EQ(list.last().modules.size(), 1501);
    EXPECT_EQ(SysInfoRows::processTable(list).rows.size(), 1099 * 2 + 1501);
    EXPECT_EQ(SysInfoRows::activeFiles(list).size(), 2 + 1500);
}

TEST(ProcessTable, OwnProcessShowsItsExecutableFirstAndTheCLibrary) {
    const qint64 own = QCoreApplication::applicationPid();
    for (const ProcessTable::ProcessInfo& p : ProcessTable::processes()) {
        if (p.pid != own) continue;
        ASSERT_TRUE(p.opened);
        EXPECT_EQ(QFileInfo(p.modules.value(0)).canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        EXPECT_TRUE(std::any_of(p.modules.begin(), p.modules.end(), [](const QString& m) { return m.contains(QLatin1String("libc.so")); }));
        EXPECT_GT(p.residentKb, 0);
        return;
    }
    FAIL() << "own process not listed";
}
