// The drive display: one column per mount point, the labelled rows, and its printout.
#include "SysInfoFixture.h"
#include "core/cUtil.h"
#include "core/netware/NetWare.h"
#include "panes/sysinfo/cDrives.h"
#include "support/FakeNetWareClient.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"
#include "platform/MountTable.h"
#include "platform/Toolbox.h"
#include "shell/FunctionFactory.h"
#include "support/widgets/WordingCheck.h"
#include <QHeaderView>

namespace SysInfoDrivesParts {
// The mount table the test gives, for its length.
struct ScopedMounts {
    // The source returns the whole mount table as text, one line per mount in the layout of
    // Linux's mountinfo: the mount point is the fifth field, and the file system type and device
    // follow the lone dash.
    explicit ScopedMounts(std::function<QByteArray()> source) { MountTable::setSource(std::move(source)); }
    // Puts a null source in place of the test's, so its mounts do not outlast the scope.
    ~ScopedMounts() { MountTable::setSource(nullptr); }
};
// Total, free and percentage are set independently, so a case can tell a figure taken from the
// record from one worked out. The percentage is in tenths: 453 reads "45.3%" even where 2621440 of
// 10485760 bytes, a quarter, are free. With the default geometry a block is 512 * 8 = 4096 bytes,
// so 10485760 bytes make 20,480 sectors and 2,560 blocks.
VolumeRecord volume(qint64 total, qint64 free, qint32 percent, qint32 sector = 512, qint32 perCluster = 8) {
    VolumeRecord r;
    r.totalBytes = total;
    r.freeBytes = free;
    r.unusedBytes = free;
    r.percentFree = percent;
    r.bytesPerSector = sector;
    r.sectorsPerCluster = perCluster;
    r.driveType = 3;
    r.fileSystemName = QStringLiteral("ext4");
    // Shown in hexadecimal without its leading zero, as "ABCD123".
    r.serialNumber = 0x0ABCD123;
    r.maxComponentLength = 255;
    // The flags row prints the sum in decimal: 3 + 524288 = 524291.
    r.fileSystemFlags = 0x3 | 0x80000;
    return r;
}
// The same with `unused` bytes in free blocks, of which only the record's free bytes are the user's.
VolumeRecord reserved(VolumeRecord r, qint64 unused) {
    // Used space is the total less the unused bytes, not less the free ones: 10485760 - 4194304 is
    // 6 Meg used, while free stays at 2621440. Free and used then need not add up to the total.
    r.unusedBytes = unused;
    return r;
}
VolumeRecord mounted(VolumeRecord r, const char* source) {
    // A source alone does not name the volume: with "/dev/sda1" set and no volume name, row 0
    // still reads "Fixed".
    r.source = QString::fromLatin1(source);
    return r;
}
}
using namespace SysInfoDrivesParts;

// Runs single records through driveColumn without a window and looks at one row of each result. A
// zero sector size gives "n/a" for both sectors and blocks; zero sectors per cluster gives it for
// blocks only, as the sector count needs no cluster size.
TEST(DriveColumn, ValuesOfOneDrive) {
    struct Case {
        VolumeRecord record;
        // What the connection reader answers. "Error: Not Connected" is shown without its prefix;
        // another error or a server path is shown unchanged.
        QString connection;
        // Index into driveColumn's list, counted from 0. The grid has a heading row above, so its
        // row is one higher.
        int row;
        // Sizes are rounded to whole megabytes with halves going to the even number: 1.5 and 2.5
        // both read "2 Meg", and 7.5 reads "8 Meg".
        const char* shown;
    } cases[] = {
        {volume(10485760, 1572864, 453), "Error: Not Connected", 6, "2 Meg"},
        {volume(10485760, 2621440, 453), "Error: Not Connected", 6, "2 Meg"},
        {volume(10485760, 2621440, 453), "Error: Not Connected", 7, "8 Meg"},
        // Blocks kept for the system account are neither free for the user nor used.
        {reserved(volume(10485760, 2621440, 250), 4194304), "Error: Not Connected", 6, "2 Meg"},
        {reserved(volume(10485760, 2621440, 250), 4194304), "Error: Not Connected", 7, "6 Meg"},
        {reserved(volume(10485760, 2621440, 250), 4194304), "Error: Not Connected", 8, "10 Meg"},
        {volume(10485760, 2621440, 453), "Error: Not Connected", 9, "45.3%"},
        {volume(10485760, 10485760, 1000), "Error: Not Connected", 9, "100%"},
        {volume(10485760, 0, 0), "Error: Not Connected", 3, "Not Connected"},
        {volume(10485760, 0, 0), "server:/export", 3, "server:/export"},
        {volume(10485760, 0, 0), "Error: No Network Available", 3, "Error: No Network Available"},
        {volume(10485760, 0, 0), "", 0, "Fixed"},
        {mounted(volume(10485760, 0, 0), "/dev/sda1"), "", 0, "Fixed"},
        {volume(10485760, 0, 0), "", 1, "ABCD123"},
        {volume(10485760, 0, 0, 0, 8), "", 12, "n/a"},
        {volume(10485760, 0, 0, 0, 8), "", 13, "n/a"},
        {volume(10485760, 0, 0, 512, 0), "", 12, "20,480"},
        {volume(10485760, 0, 0, 512, 0), "", 13, "n/a"},
        {volume(10485760, 0, 0, 512, 0), "", 11, "512 bytes"},
        {volume(10485760, 0, 0), "", 14, "Yes"},
        {volume(10485760, 0, 0), "", 16, "No"},
        {volume(10485760, 0, 0), "", 27, "Yes"},
        {volume(10485760, 0, 0), "", 28, "524291"},
    };
    for (const Case& c : cases) {
        const QStringList v = SysInfoRows::driveColumn(
            QStringLiteral("/d"), [&](const QString&, VolumeRecord& r) { r = c.record; return 0; },
            [&](const QString&) { return c.connection; });
        // Stops the test on a wrong count before at() can reach past the end; the cases read up to
        // index 28.
        ASSERT_EQ(v.size(), 29);
        EXPECT_EQ(v.at(c.row), QString::fromLatin1(c.shown)) << c.row;
    }
}

// Three mounts, of which the second cannot be read and only the first has a label, are followed
// from the mount table through the panel's grid to a PDF.
TEST_F(SysInfoTest, DrivesShowAColumnEachAndPrintWithoutTheEmptyOne) {
    const QByteArray a = root.bytesPath("a"), b = root.bytesPath("b"), c = root.bytesPath("c");
    for (const char* f : {"a", "b", "c"}) root.folder(f);
    ScopedMounts mounts([=] {
        return "36 1 8:1 / " + a + " rw - ext4 /dev/sda1 rw\n37 1 8:2 / " + b + " rw - ext4 /dev/sda2 rw\n38 1 8:3 / " + c +
               " rw - vfat /dev/sda3 rw\n";
    });
    // The panel gets its readers inside the maker, before the main window receives it, so the grid
    // is filled from these records and not from the machine's own drives.
    FunctionFactory::Scoped maker(QStringLiteral("cDrives"), [=] {
        auto d = std::make_shared<cDrives>();
        d->readers(
            [=](const QString& drive, VolumeRecord& r) {
                // Any result but 0 marks the drive as unreadable; its column stays, with "N/A" in
                // all 29 rows.
                if (drive == QString::fromUtf8(b)) return -1;  // no medium
                r = volume(10485760, 1572864, 453);
                if (drive == QString::fromUtf8(a)) r.volumeName = QStringLiteral("My Disk");
                return 0;
            },
            [](const QString&) { return QStringLiteral("Error: Not Connected"); });
        return d;
    });
    auto drives = open<cDrives>(QStringLiteral("Display Drive(s) Information"), &frmMain::cDrives);
    ASSERT_TRUE(drives);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Drive Analysis Ready for Use"));
    // The attribute labels, three mounts and an empty last column.
    ASSERT_EQ(grid().Cols(), 5);
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Drive Attribute"));
    EXPECT_EQ(grid().TextMatrix(0, 1), QString::fromUtf8(a));
    EXPECT_EQ(grid().TextMatrix(0, 4), QString());
    ASSERT_EQ(grid().Rows(), 30);
    // The labels in their order; those that named a Windows facility read as it is here.
    const QStringList labels{" Volume name:", " Volume serial:", " Drive type:", " Network connection", " File system:",
                             " Largest possible size for names:", " Free space on drive:", " Used space on drive:",
                             " Total Space on drive:", " Percent free space on drive:", " Sectors per block:", " Sector size:",
                             " Sectors:", " Blocks:", " Supports case-sensitive searches:", " Alphabetic case preserved:",
                             " Supports unicode file names:", " Supports persistent ACLs:", " Supports file-based compression:",
                             " Supports disk quotas:", " Supports sparse files:", " Supports symbolic links:",
                             " Supports remote storage:", " Volume is compressed:", " Supports file handles:", " Supports encryption:",
                             " Supports extended attributes:", " Read only volume:", " Drive flags:"};
    QStringList shownLabels;
    for (int r = 1; r < grid().Rows(); ++r) shownLabels << grid().TextMatrix(r, 0);
    EXPECT_EQ(shownLabels, labels);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("My Disk"));
    // The third drive has no label, so its name row falls back to the drive type.
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("Fixed"));
    for (int r = 1; r <= 29; ++r) EXPECT_EQ(grid().TextMatrix(r, 2), QStringLiteral("N/A")) << r;
    EXPECT_EQ(grid().TextMatrix(29, 0), QStringLiteral(" Drive flags:"));
    EXPECT_EQ(grid().FixedCols(), 1);

    const QString pdf = root.path("drives.pdf");
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    ProcessObjects::instance().printFunctions = std::make_unique<cPrintFunctions>();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Output goes to a file, so the test can check for a printout without a device. Format and
    // path are set before the printer is moved into the print object.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    ProcessObjects::instance().printFunctions->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    // Accepts any device name, since "Test PDF" is not an installed printer.
    ProcessObjects::instance().printFunctions->deviceCheck([](const QString&) { return true; });
    // The empty last column is hidden for the printout only: hidden, then shown again.
    QList<int> lastColumnSizes;
    // Connected only after the panel has opened, so the sizes from its first layout are not
    // recorded. Hiding a section is reported as a resize to 0, and showing it again as a resize to
    // its former width.
    QObject::connect(grid().horizontalHeader(), &QHeaderView::sectionResized, [&](int section, int, int size) {
        if (section == 4) lastColumnSizes << size;
    });
    click(1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Also guards first() and last() below, which must not be called on an empty list.
    ASSERT_GE(lastColumnSizes.size(), 2);
    EXPECT_EQ(lastColumnSizes.first(), 0);
    EXPECT_GT(lastColumnSizes.last(), 0);
    EXPECT_FALSE(grid().ColHidden(4));
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Report Sent to: Test PDF"));
    // The test gives up its own reference before the closing command, so that it does not keep the
    // panel alive.
    drives.reset();
    click(2);
    EXPECT_FALSE(win->cDrives);
}

// The rows read as what each fact is on this system: a flag by what it stands for here, the
// cluster by the file system's block; a volume without a label is named by its drive type. No
// row names a facility of NTFS or DoubleSpace.
TEST_F(SysInfoTest, DrivesReadAsThisSystemHasThem) {
    const QByteArray a = root.bytesPath("a"), b = root.bytesPath("b");
    for (const char* f : {"a", "b"}) root.folder(f);
    ScopedMounts mounts([=] { return "36 1 8:1 / " + a + " rw - btrfs /dev/sda1 rw\n37 1 0:50 / " + b + " rw - tmpfs tmpfs rw\n"; });
    FunctionFactory::Scoped maker(QStringLiteral("cDrives"), [=] {
        auto d = std::make_shared<cDrives>();
        d->readers(
            [=](const QString& drive, VolumeRecord& r) {
                r = volume(10485760, 1572864, 453);
                if (drive == QString::fromUtf8(a)) {
                    r.source = QStringLiteral("/dev/sda1");
                    // These bits are added for the first drive alone, which is why rows 22, 24, 25
                    // and 27 differ between the two columns.
                    r.fileSystemFlags |= 0x80 | 0x8000 | 0x10000 | 0x40000;
                } else {
                    r.source = QStringLiteral("tmpfs");
                    // With no label set, this type gives "Ram Disk" in both the name row and the
                    // type row.
                    r.driveType = 6;
                }
                return 0;
            },
            [](const QString&) { return QStringLiteral("Error: Not Connected"); });
        return d;
    });
    auto drives = open<cDrives>(QStringLiteral("Display Drive(s) Information"), &frmMain::cDrives);
    ASSERT_TRUE(drives);
    ASSERT_EQ(grid().Rows(), 30);
    const struct {
        int row;
        const char* label;
        const char* first;
        const char* second;
    } rows[] = {
        {1, " Volume name:", "Fixed", "Ram Disk"},
        {3, " Drive type:", "Fixed", "Ram Disk"},
        {11, " Sectors per block:", "8", "8"},
        {14, " Blocks:", "2,560", "2,560"},
        {22, " Supports symbolic links:", "Yes", "No"},
        {24, " Volume is compressed:", "Yes", "No"},
        {25, " Supports file handles:", "Yes", "No"},
        {27, " Supports extended attributes:", "Yes", "No"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(grid().TextMatrix(r.row, 0), QString::fromLatin1(r.label)) << r.row;
        EXPECT_EQ(grid().TextMatrix(r.row, 1), QString::fromLatin1(r.first)) << r.label;
        EXPECT_EQ(grid().TextMatrix(r.row, 2), QString::fromLatin1(r.second)) << r.label;
    }
    // Checked while the panel is still open, so that its texts are part of the window.
    const QStringList offences = WordingCheck::offences(win.get(), QStringLiteral("drives"));
    EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
    drives.reset();
    click(2);
}

// A mount point longer than the room the grid leaves its column (a workspace's export folder):
// the column keeps its whole heading and reaches past the grid's edge.
TEST_F(SysInfoTest, DrivesShowALongMountPointWhole) {
    const QByteArray at = root.bytesPath("Documents/Brellum/ZE4/Workspace-3f9c2d7e-51a4-4b8e-9d60-7c1e0a5b42f8/Exports/"
                                         "Quarterly-Reports-and-Archived-Spreadsheets");
    root.folder("Documents/Brellum/ZE4/Workspace-3f9c2d7e-51a4-4b8e-9d60-7c1e0a5b42f8/Exports/"
                "Quarterly-Reports-and-Archived-Spreadsheets");
    // The root comes first, which puts the long mount point in column 2.
    ScopedMounts mounts([=] { return "36 1 8:1 / / rw - ext4 /dev/sda1 rw\n40 36 0:50 / " + at + " rw - tmpfs tmpfs rw\n"; });
    FunctionFactory::Scoped maker(QStringLiteral("cDrives"), [] {
        auto d = std::make_shared<cDrives>();
        d->readers(
            [](const QString&, VolumeRecord& r) {
                r = volume(10485760, 1572864, 453);
                return 0;
            },
            [](const QString&) { return QStringLiteral("Error: Not Connected"); });
        return d;
    });
    auto drives = open<cDrives>(QStringLiteral("Display Drive(s) Information"), &frmMain::cDrives);
    ASSERT_TRUE(drives);
    ASSERT_EQ(grid().TextMatrix(0, 2), QString::fromUtf8(at));
    // The column has to begin inside the viewport, or its heading would not be on screen for the
    // check that follows.
    ASSERT_LT(grid().columnViewportPosition(2), grid().viewport()->width());
    EXPECT_EQ(clippedHeadings(), "");
}

// Builds the same table twice, with the features off and then on, and compares both the rows and
// whether the client was called at all.
TEST(DriveTable, NetWareRowsOnlyWhileTheFeaturesAreOn) {
    TestEnv::Workspace ws;
    auto fake = std::make_unique<FakeNetWareClient>();
    // Taken before ownership moves away, to read and clear the recorded calls later; it is not
    // used once the client is replaced at the end.
    FakeNetWareClient* client = fake.get();
    client->volumes = {{"SYS", {}}, {"DATA", {1000, 10, 5, 7, -1, 0, 8}}};
    NetWareClient::set(std::move(fake));
    // Ties a mount to a server volume by name: "/n" is DATA, which the client knows, and every
    // other drive is HOME, which it does not. That leaves the cells of "/" empty.
    NETWARE::setVolumeReader([](const QString& drive, VolumeRecord& r) {
        r = VolumeRecord();
        r.volumeName = drive == QLatin1String("/n") ? QStringLiteral("DATA") : QStringLiteral("HOME");
        return 0;
    });
    cUtil util;
    // The table builder is not passed this object; publishing it is how the switch set in the loop
    // reaches it.
    const ScopedPublish<cUtil> published(&util);
    const auto reader = [](const QString&, VolumeRecord& r) {
        r = volume(10485760, 0, 0);
        return 0;
    };
    for (bool on : {false, true}) {
        util.isNovellVersion(on);
        // Calls from the earlier pass must not count in this one.
        client->calls.clear();
        const SysInfoRows::Table t = SysInfoRows::driveTable({QStringLiteral("/"), QStringLiteral("/n")}, reader, nullptr);
        EXPECT_EQ(!client->calls.isEmpty(), on);
        // 29 labelled rows (row 2's empty drive-type rows are none here) and, with the features on,
        // the thirteen NetWare rows with the other drive's cells empty.
        ASSERT_EQ(t.rows.size(), on ? 42 : 29) << on;
        // The cells of a row are joined by tabs: label, "/", "/n" and the empty last column, hence
        // the two tabs before the value and one after. The added rows have indexes 29 to 41.
        if (on) {
            EXPECT_EQ(t.rows.at(29), QStringLiteral("Novell File Server Name\t\tSERVER1\t"));
            EXPECT_EQ(t.rows.at(34), QStringLiteral("Novell Volume Size\t\t4 MBytes\t"));
            EXPECT_EQ(t.rows.at(41), QStringLiteral("Novell Available Directory Entries\t\tNot Used\t"));
        }
    }
    // The client and the volume reader are set through static calls and would otherwise stay in
    // place for later tests.
    NetWareClient::set(nullptr);
    NETWARE::setVolumeReader(nullptr);
}
