// The protected files, shared libraries and active processes displays through the real main
// window against fixture sources, their file-information commands, and the never-delete feeds.
#include "SysInfoFixture.h"
#include "core/StringTable.h"
#include "panes/sysinfo/cActiveProcesses.h"
#include "panes/sysinfo/cProtectedFiles.h"
#include "panes/sysinfo/cRegisteredSharedDlls.h"
#include "shell/FunctionFactory.h"
#include "ui/host/PaneTool.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

namespace SysInfoFilesParts {
const QByteArray kStatus =
    "Package: coreutils\nStatus: install ok installed\nEssential: yes\nPriority: required\n\n"
    "Package: libz\nStatus: install ok installed\nPriority: required\nArchitecture: amd64\n\n"
    "Package: extra\nStatus: install ok installed\nPriority: optional\n\n"
    "Package: gone\nStatus: deinstall ok config-files\nPriority: required\n\n";

// Essential, required with an architecture list, optional, config-files; a folder, a missing
// file, a link to a folder and a usr-merged /bin among the listed paths.
void protectedFixture(const TestDir& root) {
    root.file("var/lib/dpkg/status", kStatus);
    root.file("var/lib/dpkg/info/coreutils.list", "/.\n/bin\n/bin/ls\n/usr/bin/Zed\n/usr/share/doc\n/usr/bin/missing\n/usr/lib/linkdir\n");
    root.file("var/lib/dpkg/info/libz:amd64.list", "/usr/lib/libz.so.1\n");
    root.file("var/lib/dpkg/info/extra.list", "/usr/bin/extra\n");
    root.file("var/lib/dpkg/info/gone.list", "/usr/bin/gone\n");
    for (const char* f : {"usr/bin/ls", "usr/bin/Zed", "usr/lib/libz.so.1", "usr/bin/extra", "usr/bin/gone"}) root.file(f, "data");
    root.folder("usr/share/doc");
    root.symLink("../share/doc", "usr/lib/linkdir");
    root.symLink("usr/bin", "bin");
}
}
using namespace SysInfoFilesParts;

TEST_F(SysInfoTest, ProtectedFilesListTheVitalPackagesFiles) {
    protectedFixture(root);
    auto panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Protected Files Display Ready for Use"));
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Windows Protected Files - Physical Location"));
    EXPECT_EQ(rows(), (QStringList{root.path("bin/ls"), root.path("usr/bin/Zed"), root.path("usr/lib/libz.so.1")}));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_TRUE(win->CommandCtl.at(1)->isEnabled());
    EXPECT_EQ(win->CommandCtl.at(1)->text(), QStringLiteral("Print Proteced Files Report"));
}

// Listed in the reverse of their order by path, across two packages: the grid shows them sorted.
TEST_F(SysInfoTest, ProtectedFilesAreShownInAscendingOrder) {
    packages("Package: base\nStatus: install ok installed\nEssential: yes\n\n"
             "Package: core\nStatus: install ok installed\nPriority: required\n");
    list(QStringLiteral("base"), "/usr/sbin/zz\n/usr/bin/yy\n");
    list(QStringLiteral("core"), "/etc/xx\n/etc/ww\n");
    for (const char* f : {"usr/sbin/zz", "usr/bin/yy", "etc/xx", "etc/ww"}) root.file(f, "data");
    auto panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    ASSERT_TRUE(panel);
    EXPECT_EQ(rows(), (QStringList{root.path("etc/ww"), root.path("etc/xx"), root.path("usr/bin/yy"), root.path("usr/sbin/zz")}));
    EXPECT_EQ(grid().Row(), 1);
}

TEST_F(SysInfoTest, ProtectedFilesWithoutRowsOrWithoutADatabase) {
    packages("Package: extra\nStatus: install ok installed\nPriority: optional\n");
    auto panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    ASSERT_TRUE(panel);
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_LT(grid().Row(), 1);
    EXPECT_FALSE(win->CommandCtl.at(1)->isEnabled());
    panel.reset();
    click(3);
    ASSERT_TRUE(waitFor([&] { return !win->cProtectedFiles; }));

    // No status file: the missing-component box once per call, whatever the mode; print stays usable.
    QFile::remove(root.path("var/lib/dpkg/status"));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("(dpkg) cannot be read"), QStringLiteral("OK"));
    panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    EXPECT_EQ(boxes(QStringLiteral("(dpkg) cannot be read.  Without it")), 1);
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_TRUE(win->CommandCtl.at(1)->isEnabled());
    for (const QString& mode : {QStringLiteral("Show Pending Deletes"), QStringLiteral("anything")}) {
        TestEnv::answer(QStringLiteral("(dpkg) cannot be read"), QStringLiteral("OK"));
        FunctionFactory::services().GetProtectedFiles(mode);
        EXPECT_EQ(boxes(QStringLiteral("Please contact Brellum Systems")), 1) << mode.toStdString();
    }
}

TEST_F(SysInfoTest, ProtectedFilesFeedTheNeverDeleteListOnce) {
    protectedFixture(root);
    keepers.addKeeperFile(root.path("usr/bin/ls"), QStringLiteral("ACTIVE"));
    FunctionFactory::services().GetProtectedFiles(QStringLiteral("normal"));  // modes are case-sensitive
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/Zed")), QString());
    for (int i = 0; i < 2; ++i) FunctionFactory::services().GetProtectedFiles(QStringLiteral("Show Pending Deletes"));
    // Listed as /bin/ls below a merged /bin, asked for as /usr/bin/ls: the same file.
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/ls")), QStringLiteral("ACTIVE|Protected File"));
    EXPECT_EQ(keepers.checkFile(root.path("bin/ls")), QStringLiteral("ACTIVE|Protected File"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/lib/libz.so.1")), QStringLiteral("Protected File"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/extra")), QString());
}

TEST_F(SysInfoTest, SharedLibrariesWithUsageAndExistence) {
    root.file("var/lib/dpkg/status",
              "Package: libz\nStatus: install ok installed\n\n"
              "Package: libq\nStatus: install ok installed\n\n"
              "Package: app1\nStatus: install ok installed\nDepends: libz (>= 1.2), libq:any\n\n"
              "Package: app2\nStatus: install ok installed\nPre-Depends: other | libz\nDepends: libz\n\n"
              "Package: app3\nStatus: deinstall ok config-files\nDepends: libz\n");
    root.file("var/lib/dpkg/info/libz.list", "/usr/lib/libz.so.1.2\n");
    root.file("var/lib/dpkg/info/libq.list", "/usr/lib/libq.so.0\n");
    root.file("usr/lib/libz.so.1.2", "z");
    root.symLink("libz.so.1.2", "usr/lib/libz.so.1");  // owned through its target
    root.file("usr/lib/libq.so.0", "");                 // owned through /lib <-> /usr/lib
    root.file("etc/ld.so.cache", SysInfoFixture::cacheImage({"/usr/lib/libz.so.1", "/lib/libq.so.0", "/usr/lib/libz.so.1", "/usr/lib/Missing.so"}));
    root.symLink("usr/lib", "lib");
    auto panel = open<cRegisteredSharedDlls>(QStringLiteral("Identify Registered Shared DLLs"), &frmMain::cRegisteredSharedDlls);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Shared Files Display Ready for Use"));
    EXPECT_EQ(rows(), (QStringList{root.path("lib/libq.so.0") + "\t1\tTrue", root.path("usr/lib/libz.so.1") + "\t2\tTrue",
                                   root.path("usr/lib/Missing.so") + "\t0\tFalse"}));
    EXPECT_EQ(grid().Row(), 1);

    // Information on a zero-length file and on a missing one: a message each, no window.
    TestEnv::answer(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."), QStringLiteral("OK"));
    click(2);
    grid().Row(3);
    TestEnv::answer(QStringLiteral("File does not exist on your computer"), QStringLiteral("OK"));
    click(2);
    EXPECT_FALSE(panel->fileInfoReport());
    EXPECT_TRUE(win->CommandCtl.at(2)->isEnabled());

    // The pending feed, twice: each library once with its reason.
    for (int i = 0; i < 2; ++i) FunctionFactory::services().GetSharedFiles(QStringLiteral("Show Pending Deletes"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/lib/libz.so.1")), QStringLiteral("Shared Library"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/lib/libq.so.0")), QStringLiteral("Shared Library"));
}

TEST_F(SysInfoTest, SharedLibrariesFromTheLinkersFoldersWhenTheCacheIsDamaged) {
    root.file("etc/ld.so.cache", SysInfoFixture::cacheImage({"/usr/lib/x.so"}).left(60));
    root.file("etc/ld.so.conf", "include ld.so.conf.d/*.conf\n");
    root.file("etc/ld.so.conf.d/a.conf", "/opt/a\n");
    root.file("opt/a/liba.so.1", "a");
    root.file("usr/lib/libu.so", "u");
    auto panel = open<cRegisteredSharedDlls>(QStringLiteral("Identify Registered Shared DLLs"), &frmMain::cRegisteredSharedDlls);
    ASSERT_TRUE(panel);
    EXPECT_EQ(rows(), (QStringList{root.path("opt/a/liba.so.1") + "\t0\tTrue", root.path("usr/lib/libu.so") + "\t0\tTrue"}));
}

TEST_F(SysInfoTest, ActiveProcessesWithBoldFirstRowsAndTheActiveFeed) {
    using SysInfoFixture::execLine;
    const QByteArray lib = root.bytesPath("lib/libshared.so");
    root.file("lib/libshared.so", "s");
    SysInfoFixture::addProcess(root, "proc", 7, "a", root.bytesPath("bin/a"), execLine(lib), 12352);
    SysInfoFixture::addProcess(root, "proc", 8, "hidden", QByteArray(), QByteArray());
    for (int pid = 20; pid < 30; ++pid) SysInfoFixture::addProcess(root, "proc", pid, "t", root.bytesPath("bin/t"), execLine(lib));
    auto panel = open<cActiveProcesses>(QStringLiteral("Display Active Processes"), &frmMain::cActiveProcesses);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Active Processes Display Ready for Use"));
    ASSERT_EQ(grid().Rows(), 1 + 2 + 1 + 20);
    EXPECT_EQ(rows().first(), "7\ta\t12,352 K\t" + root.path("bin/a") + "\t2");
    EXPECT_EQ(rows().at(2), QStringLiteral("8\thidden\t\t\t0"));
    EXPECT_FALSE(grid().CellFontBold(1, 0));
    EXPECT_FALSE(grid().CellFontBold(2, 3));
    EXPECT_TRUE(grid().CellFontBold(3, 0));
    EXPECT_TRUE(grid().CellFontBold(4, 4));
    EXPECT_FALSE(grid().CellFontBold(5, 1));
    // The hidden process's row has no file to report.
    grid().Row(3);
    TestEnv::answer(QStringLiteral("This process cannot be identified or Displayed."), QStringLiteral("OK"));
    click(2);
    // Ten processes sharing a library: one never-delete entry, one reason.
    FunctionFactory::services().getActiveFiles();
    EXPECT_EQ(keepers.checkFile(QString::fromUtf8(lib)), QStringLiteral("ACTIVE"));
}

// The memory cell of a process's first row: kilobytes with thousands separators and " K", and
// nothing at all for no figure, whether the status has no resident line or one of 0 kB.
TEST_F(SysInfoTest, ActiveProcessesShowTheMemoryOnlyWhereThereIsSome) {
    using SysInfoFixture::execLine;
    const QByteArray lib = root.bytesPath("lib/libm.so");
    struct Case {
        qint64 pid;
        qint64 kb;
        const char* shown;
    };
    const Case cases[] = {{7, 12352, "12,352 K"}, {8, 0, ""}, {9, 0, ""}, {10, 1, "1 K"}, {11, 1234567, "1,234,567 K"}};
    for (const Case& c : cases) SysInfoFixture::addProcess(root, "proc", c.pid, "p", root.bytesPath("bin/p"), execLine(lib), c.kb);
    root.file("proc/9/status", "Name:\tp\nUid:\t1000\t1000\t1000\t1000\nVmRSS:\t       0 kB\n");
    auto panel = open<cActiveProcesses>(QStringLiteral("Display Active Processes"), &frmMain::cActiveProcesses);
    ASSERT_TRUE(panel);
    ASSERT_EQ(grid().TextMatrix(0, 2), QStringLiteral("Memory Usage (kBytes)"));
    ASSERT_EQ(grid().Rows(), 1 + 2 * 5);
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        // The process's first row carries its memory and module count; its module row neither.
        EXPECT_EQ(grid().TextMatrix(1 + 2 * i, 0), QString::number(c.pid));
        EXPECT_EQ(grid().TextMatrix(1 + 2 * i, 2), QString::fromUtf8(c.shown)) << c.pid;
        EXPECT_EQ(grid().TextMatrix(1 + 2 * i, 4), QStringLiteral("2")) << c.pid;
        EXPECT_EQ(grid().TextMatrix(2 + 2 * i, 2), QString()) << c.pid;
        EXPECT_EQ(grid().TextMatrix(2 + 2 * i, 4), QStringLiteral("0")) << c.pid;
    }
}

TEST_F(SysInfoTest, ActiveProcessesWithoutProcHaveOnlyTheirHeader) {
    ProcessTable::setRoot(root.path("no-proc"));
    auto panel = open<cActiveProcesses>(QStringLiteral("Display Active Processes"), &frmMain::cActiveProcesses);
    ASSERT_TRUE(panel);
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_LT(grid().Row(), 1);
}

// The executable's column ending just short of the grid's right edge: the module count's column,
// starting there, still shows its whole heading.
TEST_F(SysInfoTest, ActiveProcessesShowTheModulesHeadingWholeAtTheGridsEdge) {
    // One process whose executable lies in a folder of `n` letters.
    const auto openWith = [&](int n) {
        const QString proc = QStringLiteral("proc%1").arg(n);
        const QByteArray exe = root.bytesPath("bin/" + QByteArray(n, 'x') + "/a");
        SysInfoFixture::addProcess(root, proc, 7, "a", exe, SysInfoFixture::execLine(exe));
        ProcessTable::setRoot(root.path(proc));
        return open<cActiveProcesses>(QStringLiteral("Display Active Processes"), &frmMain::cActiveProcesses);
    };
    ASSERT_TRUE(openWith(1));
    // The room the grid shows columns in, whatever its scroll bars.
    const int view = grid().maximumViewportSize().width() - grid().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid());
    const QHeaderView* header = grid().horizontalHeader();
    const int heading = QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("Modules")) +
                        2 * grid().style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Letters enough to bring the column's start short of the edge by less than its heading and
    // more than the narrowest column the check reads.
    const int wanted = view - (heading + 20) / 2 - grid().columnViewportPosition(4);
    ASSERT_GT(wanted, 0);
    const QFontMetrics cell(grid().font());
    int n = 1;
    while (cell.horizontalAdvance(QString(n, QLatin1Char('x'))) - cell.horizontalAdvance(QStringLiteral("x")) < wanted) ++n;
    ASSERT_TRUE(openWith(n));
    ASSERT_EQ(grid().TextMatrix(0, 4), QStringLiteral("Modules"));
    const int at = grid().columnViewportPosition(4);
    ASSERT_LE(at + 20, view);
    ASSERT_GT(at + heading, view);
    EXPECT_EQ(clippedHeadings(), "");
}

TEST(SysInfoRecord, NameFolderAndExtensionCloseTheRecord) {
    TestDir dir;
    const QString file = dir.file("docs/readme.TXT", "12345");
    const QString record = cSysInfoFilePanel::fileRecord(file);
    EXPECT_TRUE(record.endsWith(QStringLiteral("|5|")) == false);
    EXPECT_TRUE(record.endsWith(QStringLiteral("readme.TXT|") + dir.path("docs") + QStringLiteral("/|.txt|"))) << record.toStdString();
    EXPECT_EQ(record.split(QLatin1Char('|')).value(3), QStringLiteral("5"));
    // A name holding the separator is escaped, so the record keeps its nine fields.
    const QString odd = dir.file("docs/a|b.txt", "x");
    EXPECT_EQ(cSysInfoFilePanel::fileRecord(odd).split(QLatin1Char('|')).size(), 9);
}

TEST_F(SysInfoTest, FileInformationFollowsTheSelectionUntilItsWindowCloses) {
    protectedFixture(root);
    root.file("usr/bin/Zed", "zzzzzz");
    auto panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    ASSERT_TRUE(panel);
    // With no window open, moving the selection does nothing.
    grid().Row(2);
    QApplication::processEvents();
    EXPECT_FALSE(panel->fileInfoReport());
    grid().Row(1);
    click(2);
    auto* report = dynamic_cast<cFileInfoForm*>(panel->fileInfoReport());
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->window());
    EXPECT_EQ(report->current().fullPath(), root.path("bin/ls"));
    // Down: the same window shows the next row's file.
    QTest::keyClick(&grid(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(report->current().fullPath(), root.path("usr/bin/Zed"));
    EXPECT_EQ(report->current().size, 6);
    // A second click while it is open: a new report, the window stays and is no longer refreshed.
    QPointer<frmGeneric> first = report->window();
    click(2);
    EXPECT_NE(panel->fileInfoReport(), report);
    EXPECT_TRUE(first);
    // Closed by the user: the panel lets go, and later selections change nothing.
    first->close();
    ASSERT_TRUE(waitFor([&] { return !panel->fileInfoReport(); }));
    grid().Row(3);
    QApplication::processEvents();
    EXPECT_FALSE(panel->fileInfoReport());
    // Closing the panel closes the window it opened.
    grid().Row(1);
    click(2);
    QPointer<frmGeneric> second = dynamic_cast<cFileInfoForm*>(panel->fileInfoReport())->window();
    ASSERT_TRUE(second);
    panel.reset();
    click(3);
    ASSERT_TRUE(waitFor([&] { return !second; }));
}

TEST_F(SysInfoTest, ZeroLengthFileShowsTheMessageAndNoWindow) {
    protectedFixture(root);
    root.file("usr/bin/ls", "");
    auto panel = open<cProtectedFiles>(QStringLiteral("Identify System Protected Files"), &frmMain::cProtectedFiles);
    ASSERT_TRUE(panel);
    TestEnv::answer(StringTable::text(353) + QStringLiteral(" Displayed."), QStringLiteral("OK"));
    click(2);
    EXPECT_FALSE(panel->fileInfoReport());
    EXPECT_TRUE(win->CommandCtl.at(2)->isEnabled());
}

TEST_F(SysInfoTest, PendingDeletesMarksFromTheThreeSourcesThenCautions) {
    protectedFixture(root);
    root.file("etc/ld.so.cache", SysInfoFixture::cacheImage({"/usr/lib/libz.so.1"}));
    SysInfoFixture::addProcess(root, "proc", 5, "ls", root.bytesPath("usr/bin/ls"), SysInfoFixture::execLine(root.bytesPath("usr/bin/ls")));
    // Marked as /usr/bin/ls; the package lists /bin/ls.
    ASSERT_TRUE(ProcessObjects::instance().zappedFiles->zapFile(root.path("usr/bin/ls"), QStringLiteral("Manual Delete"), QString()));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Show Pending Deletes"), QStringLiteral("close"));
    win->showPendingDisplay(QStringLiteral("test"));
    QApplication::processEvents();
    EXPECT_EQ(keepers.checkFile(root.path("usr/bin/ls")), QStringLiteral("Protected File|ACTIVE"));
    EXPECT_EQ(keepers.checkFile(root.path("usr/lib/libz.so.1")), QStringLiteral("Shared Library|Protected File"));
    // Each source was made, registered and released in turn.
    const QString t = trace();
    const qsizetype shared = t.indexOf(QStringLiteral("Termination of cRegisteredSharedDlls"));
    const qsizetype prot = t.indexOf(QStringLiteral("Termination of cProtectedFiles"));
    const qsizetype active = t.indexOf(QStringLiteral("Termination of cActiveProcesses"));
    EXPECT_TRUE(shared >= 0 && shared < prot && prot < active) << shared << " " << prot << " " << active;
    EXPECT_FALSE(win->cRegisteredSharedDlls || win->cProtectedFiles || win->cActiveProcesses);
}
