#include "support/GenericCommandsFixture.h"
#include "core/Format.h"
#include "core/cResource.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include "support/FakeSearchServices.h"
#include "support/ProcessContextOverride.h"
#include "support/WaitFor.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include <QDirIterator>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace GenericListsCurrentFileTestParts {

GenericShellWindow* listOf(const QString& mode, const QStringList& rows) { return genericCommandsList(mode, rows); }

QString header(int cols) {
    QStringList h;
    for (int i = 0; i < cols; ++i) h << QString::number(i);
    return h.join(QLatin1Char('\t'));
}

QStringList filesBelow(const QString& root) {
    QStringList all;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) all << it.next();
    all.sort();
    return all;
}

}  // namespace GenericListsCurrentFileTestParts
using namespace GenericListsCurrentFileTestParts;

// The current file of a list's current row, by display mode: prefixes removed only in front,
// one "/" between folder and name, the special folder's tree folder, nothing for a duplicate
// list's header row or a mode that lists no files; setCurrentFile gives its size.
TEST(GenericListsCurrentFile, ModeTable) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    env.dir.file("data/a.txt", "abc");
    env.dir.file("data/Old Deleted: x.txt", "x");
    struct Case {
        const char* mode;
        int cols;
        QStringList cells;  // the data row
        QString expected;   // "" keeps the window's earlier current file
        qint64 bytes;
    };
    const Case cases[] = {
        {"Compare", 7, {"1", "", "", "Deleted: a.txt", data, "3", ""}, data + "/a.txt", 3},
        {"Compare", 7, {"1", "", "", "a.txt", data + "/", "3", ""}, data + "/a.txt", 3},
        {"Listing of Files", 10, {"1", "Moved: a.txt", data, "", "", "", "", "", "", ""}, data + "/a.txt", 3},
        {"Files Within Selected Folder", 10, {"1", "Old Deleted: x.txt", data, "", "", "", "", "", "", ""}, data + "/Old Deleted: x.txt", 1},
        {"Files that would be deleted on Selected Drive", 10, {"1", "Renamed to: a.txt", data, "", "", "", "", "", "", ""},
         data + "/Renamed to: a.txt", 0},
        {"Combined List of Duplicate Sets", 10, {"1", "1", "a.txt", data, "3", "", "", "", "", ""}, data + "/a.txt", 3},
        {"Older Files that will be Deleted", 10, {"1", "Deleted: a.txt", data, "", "", "3", "", "", "", ""}, data + "/a.txt", 3},
        {"Hex Dump", 3, {"0", "00", "."}, "", 0},
    };
    for (const Case& c : cases) {
        QPointer<GenericShellWindow> w = listOf(QString::fromLatin1(c.mode), {header(c.cols), c.cells.join(QLatin1Char('\t'))});
        w->frmCurrentFile = QStringLiteral("earlier");
        w->Grid(0)->Row(1);
        EXPECT_EQ(w->frmCurrentFile, c.expected.isEmpty() ? QStringLiteral("earlier") : c.expected) << c.mode;
        w->frmCurrentFile = c.expected;
        w->setCurrentFile();
        EXPECT_EQ(w->frmCurrentFile, c.expected) << c.mode;
        EXPECT_EQ(w->currentFileBytes, c.bytes) << c.mode;
        delete w.data();
    }

    // The special folder: the tree's folder and the name; the status line shows the folder.
    QPointer<GenericShellWindow> special = listOf(QStringLiteral("Files in Selected Special Folder"), {header(9)});
    special->selectedNodePath = data;
    special->Grid(0)->AddItem(QStringLiteral("1\ta.txt\t3\t\t\t\t\t\t"));
    special->Grid(0)->Row(1);
    EXPECT_EQ(special->frmCurrentFile, data + QStringLiteral("/a.txt"));
    EXPECT_TRUE(special->QlblProgramStatus->Caption().contains(data + QStringLiteral("/")));
    delete special.data();

    EXPECT_EQ(frmGeneric::stripDisplayPrefix(QStringLiteral("Deleted: a.txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(frmGeneric::stripDisplayPrefix(QStringLiteral("Moved: a.txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(frmGeneric::stripDisplayPrefix(QStringLiteral("Renamed to: b.txt")), QStringLiteral("Renamed to: b.txt"));
    EXPECT_EQ(frmGeneric::stripDisplayPrefix(QStringLiteral("Old Deleted: x.txt")), QStringLiteral("Old Deleted: x.txt"));
}

// A duplicate list with the "ZIPPED" column hands that flag on for every row, a plain file's too,
// so its File Tools leave out what a member cannot do; without the column the flag is empty.
TEST(GenericListsCurrentFile, DuplicateListsHandTheirZippedColumnOn) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    env.dir.file("data/a.txt", "abc");
    struct Case {
        const char* mode;
        QString header, row;
        bool zipped;
    };
    const Case cases[] = {
        {"Combined List of Duplicate Sets", QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tZIPPED"),
         QStringLiteral("1\t1\ta.txt\t%1\t3\t\t\t\t\t\t").arg(data), true},
        {"Older Files that will be Deleted", QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tZIPPED"),
         QStringLiteral("1\ta.txt\t%1\t\t\t3\t\t\t\t\t").arg(data), true},
        {"Combined List of Duplicate Sets", header(10), QStringLiteral("1\t1\ta.txt\t%1\t3\t\t\t\t\t").arg(data), false},
    };
    for (const Case& c : cases) {
        QPointer<GenericShellWindow> w = listOf(QString::fromLatin1(c.mode), {c.header, c.row});
        w->Grid(0)->Row(1);
        EXPECT_EQ(w->frmCurrentFile, data + QStringLiteral("/a.txt")) << c.mode;
        QStringList captions;
        for (int i : w->QBarButton.indices()) captions << w->QBarButton(i)->Caption();
        EXPECT_TRUE(captions.contains(QStringLiteral("View Hex Dump"))) << c.mode;
        EXPECT_EQ(captions.contains(QStringLiteral("Copy File Name to Clipboard")), !c.zipped) << c.mode;
        delete w.data();
    }
}

// Next and previous move the list's current row within its data rows, and the current file
// follows; other texts do nothing.
TEST(GenericListsCurrentFile, GridNavigate) {
    GenericCommandsEnv env;
    QPointer<GenericShellWindow> w = listOf(QStringLiteral("Listing of Files"),
                                            {header(10), QStringLiteral("1\ta.txt\t/d\t\t\t\t\t\t\t"), QStringLiteral("2\tb.txt\t/d\t\t\t\t\t\t\t")});
    GridView* g = w->Grid(0);
    g->Row(1);
    w->gridNavigate(QStringLiteral("UPGRID"));
    EXPECT_EQ(g->Row(), 1);
    w->gridNavigate(QStringLiteral("downgrid"));
    EXPECT_EQ(g->Row(), 1);
    w->gridNavigate(QStringLiteral("DOWNGRID"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(w->frmCurrentFile, QStringLiteral("/d/b.txt"));
    w->gridNavigate(QStringLiteral("DOWNGRID"));
    EXPECT_EQ(g->Row(), 2);
    delete w.data();
}

// Members of a duplicate list and of the zip viewer are extracted into the zip work area itself
// with their bytes; a member named outside the archive's folder is refused with the helper's
// box, leaves an empty current file and writes nothing outside.
TEST(GenericListsCurrentFile, MembersExtractedAndEscapesRefused) {
    GenericCommandsEnv env;
    env.dir.folder("x");
    const QByteArray archive = env.dir.bytesPath("x/P.zip");
    ASSERT_TRUE(genericCommandsZip(archive, {{"docs/a.txt", "inner a"}, {"a.txt", "top a"}, {"../evil.txt", "evil"}}));
    const QString zip = QString::fromUtf8(archive);
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/");
    const QStringList before = filesBelow(env.dir.path());

    struct Case {
        QString folderCell, name, copy;
        QByteArray bytes;
    };
    const Case cases[] = {
        {zip + QStringLiteral("\\  [docs]"), "a.txt", area + "docs/a.txt", "inner a"},
        {zip + QStringLiteral("\\"), "a.txt", area + "a.txt", "top a"},
        {zip + QStringLiteral("\\  [..]"), "evil.txt", "", ""},
    };
    for (const Case& c : cases) {
        QPointer<GenericShellWindow> w = listOf(QStringLiteral("Combined List of Duplicate Sets"),
                                                {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tZIPPED"),
                                                 QStringLiteral("1\t1\t%1\t%2\t0\t\t\t\t\t\tTrue").arg(c.name, c.folderCell)});
        if (c.copy.isEmpty()) TestEnv::answer(QStringLiteral("This file will be skipped"), QStringLiteral("OK"));
        w->Grid(0)->Row(1);
        EXPECT_EQ(w->frmCurrentFile, c.copy) << c.name.toStdString();
        if (!c.copy.isEmpty()) {
            QFile f(c.copy);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.bytes);
        }
        delete w.data();
    }
    EXPECT_FALSE(QFileInfo::exists(AppState::workspaceFolder + QStringLiteral("/evil.txt")));
    EXPECT_EQ(filesBelow(env.dir.path()), before);

    // The zip viewer: the member of the event's row, named folder "\" name.
    QPointer<GenericShellWindow> viewer = listOf(QStringLiteral("Zip File Viewer"),
                                                 {QStringLiteral("Index\tFile Name\tFolder Path"), QStringLiteral("0\ta.txt\tdocs")});
    viewer->assignedPath = env.dir.path("x");
    viewer->assignedFile = QStringLiteral("P.zip");
    viewer->Grid(0)->Row(1);
    EXPECT_EQ(viewer->frmCurrentFile, area + QStringLiteral("docs/a.txt"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete viewer.data();
}

// The pipe records: plain rows end "|", the comparison "||", a member "Z|" type "||||" folder
// "|" with the current file's facts; a header-only list gives "". Field 3 holds sizes past 4 GiB.
TEST(GenericListsCurrentFile, RecordShapes) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    const QString big = env.dir.file("data/big.bin");
    {
        const int fd = ::open(big.toLocal8Bit().constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 5000000000LL), 0);
        ::close(fd);
    }
    env.dir.file("data/plain", "12");
    QPointer<GenericShellWindow> empty = listOf(QStringLiteral("Compare"), {header(7)});
    empty->frmCurrentFile = QStringLiteral("kept");
    EXPECT_EQ(empty->currentFileInfo(), QString());
    EXPECT_EQ(empty->frmCurrentFile, QStringLiteral("kept"));
    delete empty.data();

    QPointer<GenericShellWindow> cmp = listOf(QStringLiteral("Compare"), {header(7), QStringLiteral("1\t\t\tbig.bin\t%1\t\t").arg(data)});
    cmp->Grid(0)->Row(1);
    const QStringList fields = cmp->currentFileInfo().split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 10);
    EXPECT_EQ(fields[3], QStringLiteral("5000000000"));
    EXPECT_EQ(fields[5], QStringLiteral("big.bin"));
    EXPECT_EQ(fields[6], data + QStringLiteral("/"));
    EXPECT_EQ(fields[7], QStringLiteral(".bin"));
    EXPECT_TRUE(fields[8].isEmpty() && fields[9].isEmpty());
    delete cmp.data();

    QPointer<GenericShellWindow> older = listOf(
        QStringLiteral("Older Files that will be Deleted"),
        {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tZIPPED"), QStringLiteral("1\tMoved: plain\t%1\t\tData\t2\t\t\t\t\t").arg(data),
         QStringLiteral("2\tm.txt\t/x/P.zip\\  [docs]\t.txt\tText\t2\t\t\t\t\tTrue")});
    older->Grid(0)->Row(1);
    EXPECT_TRUE(older->currentFileInfo().endsWith(QStringLiteral("|plain|") + data + QStringLiteral("/||")));
    EXPECT_EQ(older->frmCurrentFile, data + QStringLiteral("/plain"));
    older->frmCurrentFile = big;  // the member's extracted copy stands for it
    TestEnv::answer(QStringLiteral("This file will be skipped"), QStringLiteral("OK"));
    older->Grid(0)->Row(2);
    older->frmCurrentFile = big;
    const QString member = older->currentFileInfo();
    EXPECT_TRUE(member.endsWith(QStringLiteral("|Z|Text||||/x/P.zip\\  [docs]|"))) << member.toStdString();
    EXPECT_EQ(member.split(QLatin1Char('|')).value(3), QStringLiteral("5000000000"));
    EXPECT_EQ(older->frmCurrentFile, big);
    delete older.data();
    EXPECT_EQ(QFileInfo(big).size(), 5000000000LL);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    // These modes describe the window's current file, whatever the row's cells say.
    for (const char* mode : {"Files in Selected Special Folder", "Special Grid of Exported Files", "Zip File Viewer"}) {
        QPointer<GenericShellWindow> w = listOf(QString::fromLatin1(mode), {header(10), QStringLiteral("1\tother.txt\t/elsewhere\tZip\t\t\t\t\t\t")});
        w->frmCurrentFile = data + QStringLiteral("/plain");
        const QStringList f = w->currentFileInfo().split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 9) << mode;
        EXPECT_EQ(f[3], QStringLiteral("2")) << mode;
        EXPECT_EQ(f[5], QStringLiteral("plain")) << mode;
        EXPECT_EQ(f[6], data + QStringLiteral("/")) << mode;
        EXPECT_EQ(w->frmCurrentFile, data + QStringLiteral("/plain")) << mode;
        delete w.data();
    }
}

// The compare display: only Base is editable; ticking row 3 once the menus are built clears the
// other ticks and asks for file 2 as the base, once (its own writes pick nothing); before that,
// or after "Set Base for Content", a tick changes only the cell.
TEST(GenericListsCompare, OnlyBaseEditableAndTheBasePick) {
    GenericCommandsEnv env;
    QStringList rows{QStringLiteral("#\tCompare\tBase\tFile Name\tFolder Path\tSize\tContent")};
    for (int i = 1; i <= 4; ++i) rows << QStringLiteral("%1\tSame\t%2\tf%1\t/d\t1\t").arg(i).arg(i == 1 ? "True" : "False");
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Compare"), rows);
    GridView* g = w->Grid(0);
    for (int col = 0; col < 7; ++col) {
        bool cancel = false;
        w->Grid_BeforeEdit(0, 1, col, &cancel);
        EXPECT_EQ(cancel, col != 2) << col;
    }
    g->Row(3);
    env.main.calls.clear();
    w->compareReady = false;
    g->TextMatrix(3, 2, QStringLiteral("True"));
    EXPECT_TRUE(env.main.calls.filter(QStringLiteral("setBaseFile")).isEmpty());
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("True"));

    w->compareReady = true;
    g->TextMatrix(3, 2, QStringLiteral("True"));
    EXPECT_EQ(env.main.calls.filter(QStringLiteral("setBaseFile")), QStringList{QStringLiteral("setBaseFile:2")});
    QStringList base;
    for (int r = 1; r < g->Rows(); ++r) base << g->TextMatrix(r, 2);
    EXPECT_EQ(base, (QStringList{"False", "False", "True", "False"}));

    env.main.calls.clear();
    w->genericMenuClick(QStringLiteral("Set Base for Content"));
    EXPECT_FALSE(w->compareReady);
    EXPECT_EQ(env.main.calls, QStringList{QStringLiteral("askForbase")});
    delete w.data();
}

// The special grid: the hand-over file loaded with the column table's layout (an unknown header
// says so), then deleted; the legend counts the current, selected and listed files by the names
// without their prefix; a grid lacking "Folder Path" changes nothing at a selection.
TEST(GenericListsSpecialGrid, HandOverFileAndLegend) {
    GenericCommandsEnv env;
    const QString data = env.dir.folder("data");
    env.dir.file("data/a.txt", QByteArray(100, 'a'));
    env.dir.file("data/b.txt", QByteArray(200, 'b'));
    env.dir.file("data/c.txt", QByteArray(300, 'c'));
    {
        GridView source;
        source.Rows(0);
        source.Cols(4);
        source.AddItem(QStringLiteral("#\tFile Name\tFolder Path\tGadget"));
        source.AddItem(QStringLiteral("1\ta.txt\t%1\tx").arg(data));
        source.AddItem(QStringLiteral("2\tDeleted: b.txt\t%1\tx").arg(data));
        source.AddItem(QStringLiteral("3\tc.txt\t%1\tx").arg(data));
        for (int i = 4; i <= 1233; ++i) source.AddItem(QStringLiteral("%1\tgone%2.txt\t%3\tx").arg(Format::thousands(i)).arg(i).arg(data));
        source.SaveGrid(frmGeneric::passGridFile());
    }
    TestEnv::answer(QStringLiteral("ColWidth: Gadget Not Programmed"), QStringLiteral("OK"));
    QPointer<GenericShellWindow> w = new GenericShellWindow;
    const QString mode = QStringLiteral("Special Grid of Exported Files");
    w->Tag(mode);
    w->receiveGrid();
    EXPECT_FALSE(QFileInfo::exists(frmGeneric::passGridFile()));
    w->Caption(mode);
    w->noShowMe(true);
    w->DesignForm(mode);
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 1234);
    EXPECT_EQ(g->TextMatrix(1000, 0), QStringLiteral("1,000"));
    EXPECT_EQ(w->QlblProgramStatus->Caption().trimmed(), QStringLiteral("Special Export Grid Ready"));
    // Before any selection: three slots 2100 twips apart, labels 150 right of their images.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(w->legendImages[k] && w->legendLabels[k]) << k;
        EXPECT_EQ(twipsOf(w->legendImages[k]), QRect(k * 2100 + 100, 0, 480, 480)) << k;
        EXPECT_EQ(twipsOf(w->legendLabels[k]), QRect(k * 2100 + 730, 0, 1825, 540)) << k;
    }
    g->Select(1, 0, 3, 3);
    g->selectionModel()->setCurrentIndex(g->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(g->Row(), 2);
    w->grid_triggerSelChange(0, 0, 0, 2, 0);
    EXPECT_EQ(w->frmCurrentFile, data + QStringLiteral("/b.txt"));
    ASSERT_TRUE(w->legendLabels[1]);
    EXPECT_EQ(w->legendLabels[0]->Caption(), QStringLiteral("Item #: 2\r\n200 Bytes"));
    EXPECT_EQ(w->legendLabels[1]->Caption(), QStringLiteral("3 Files\r\n600 Bytes"));
    EXPECT_EQ(w->legendLabels[2]->Caption(), QStringLiteral("1,233 Files\r\n600 Bytes"));

    // Without "Folder Path" a selection leaves everything as it was.
    g->TextMatrix(0, 2, QStringLiteral("Folder"));
    w->frmCurrentFile = QStringLiteral("kept");
    g->Row(3);
    EXPECT_EQ(w->frmCurrentFile, QStringLiteral("kept"));
    EXPECT_EQ(w->legendLabels[0]->Caption(), QStringLiteral("Item #: 2\r\n200 Bytes"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// A hand-over file that is missing gives the error box; Ignore opens an empty grid.
TEST(GenericListsSpecialGrid, MissingHandOverFile) {
    GenericCommandsEnv env;
    QFile::remove(frmGeneric::passGridFile());
    QPointer<GenericShellWindow> w = new GenericShellWindow;
    w->Tag(QStringLiteral("Special Grid of Exported Files"));
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    w->receiveGrid();
    EXPECT_EQ(w->Grid(0)->SelectedRows(), 0);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}

// The folder outline of a set: "/" is level 0, one level per component; rows go component by
// component, names without case and exact text breaking ties, so every subtree stays together;
// "/A" and "/a" are two folders; a member lies under its archive's row.
TEST(GenericListsFolderView, OutlineTable) {
    const std::vector<std::pair<qint32, QString>> files = {
        {0, QStringLiteral("/")},        {1, QStringLiteral("/A/B/C/D/")}, {2, QStringLiteral("/Data/")},
        {3, QStringLiteral("/Data/Old")}, {4, QStringLiteral("/Data 2/")},  {5, QStringLiteral("/A/")},
        {6, QStringLiteral("/a")},       {7, QStringLiteral("/Data/Old/")}, {8, QStringLiteral("/x/P.zip\\")},
    };
    QStringList got;
    for (const frmGeneric::OutlineRow& r : frmGeneric::folderOutline(files)) {
        QStringList entries;
        for (qint32 e : r.entries) entries << QString::number(e);
        got << QStringLiteral("%1|%2|%3|%4").arg(r.path, r.name).arg(r.level).arg(entries.join(QLatin1Char(',')));
    }
    const QStringList expected = {
        "/|/|0|0",         "/A|A|1|5",         "/A/B|B|2|",       "/A/B/C|C|3|",   "/A/B/C/D|D|4|1", "/a|a|1|6",
        "/Data|Data|1|2",  "/Data/Old|Old|2|3,7", "/Data 2|Data 2|1|4", "/x|x|1|",    "/x/P.zip|P.zip|2|8",
    };
    EXPECT_EQ(genericCommandsText(got), genericCommandsText(expected));
    EXPECT_TRUE(frmGeneric::folderOutline({}).empty());
}

// The folder view's layout: both column layouts of the outline, the file grid's nine or ten
// columns, the legend strip and the ready text.
TEST(GenericListsFolderView, DesignBothLayouts) {
    GenericCommandsEnv env;
    cResource resources;
    const ScopedPublish<cResource> publishedResources(&resources);
    struct Case {
        bool massDelete;
        const char* caption;
        bool zips;
        int outlineCols, fileCols;
        const char* firstHeader;
        const char* openPanel;
    };
    for (const Case& c : {Case{false, "Folder View of Selected Files", true, 4, 9, "Folders", "GENFILETOOLS"},
                          Case{true, "Folder View of Duplicate Files By Folder", true, 5, 10, "Select", "DELETETOOL"},
                          Case{true, "Folder View of Selected Files", false, 5, 9, "Select", "DELETETOOL"}}) {
        QPointer<frmGeneric> w = new frmGeneric;
        w->Tag(QStringLiteral("Folder View of Selected Files"));
        w->Caption(QString::fromLatin1(c.caption));
        w->AllowMassDelete(c.massDelete);
        w->boolShowingZips = c.zips;
        w->noShowMe(true);
        w->DesignForm(QStringLiteral("Folder View of Selected Files"));
        ASSERT_TRUE(w->Grid.exists(1));
        EXPECT_EQ(w->Grid(1)->Cols(), c.outlineCols);
        EXPECT_EQ(w->Grid(1)->TextMatrix(0, 0), QString::fromLatin1(c.firstHeader));
        EXPECT_EQ(w->Grid(0)->Cols(), c.fileCols);
        EXPECT_TRUE(w->Grid(0)->ColHidden(8));
        EXPECT_TRUE(w->legendLabels[2]);
        EXPECT_EQ(w->QlblProgramStatus->Caption().trimmed(), QStringLiteral("Folder Tree Ready"));
        ASSERT_TRUE(w->QShortcutBar->openGroup());
        EXPECT_EQ(w->QShortcutBar->openGroup()->Key(), QString::fromLatin1(c.openPanel)) << c.caption;
        // The ticks' view wears the check mark in its banner.
        if (c.massDelete) {
            EXPECT_EQ(w->QFileIcon->picture().toImage(),
                      resources.resourceIcon(QStringLiteral("blackcheck")).pixmap(25, 25).toImage());
        }
        delete w.data();
    }
}

// A real folder view offscreen: a set of four files (one a zip member) gives its outline with the
// counts, selects the first folder with files and lists them; another row lists its own, a
// member with its folder inside the archive and "ZIPPED"; the main window read the phases.
TEST(GenericListsFolderView, LoadAndRightSide) {
    GenericCommandsEnv env;
    FakeSearchServices services;
    PlainSearchHost searchHost;
    const auto plain = genericCommandsEntry;
    const QStringList entries = {
        plain(QStringLiteral("a.txt"), QStringLiteral("/data/"), 1000), plain(QStringLiteral("b.txt"), QStringLiteral("/data/"), 2000),
        plain(QStringLiteral("c.txt"), QStringLiteral("/data/sub/"), 500),
        QStringList{QString(), QString(), QString(), QStringLiteral("7"), QStringLiteral("32"), QStringLiteral("m.txt"), QString(),
                    QStringLiteral(".txt"), QStringLiteral("Z"), QString(), QString(), QStringLiteral("docs/m.txt"),
                    QStringLiteral("m.txt"), QStringLiteral("/x/P.zip\\"), QString()}
            .join(QLatin1Char('|')),
    };
    const std::shared_ptr<cFindFiles> set = genericCommandsSet(services, searchHost, entries);

    QStringList phases;
    QPointer<frmGeneric> w = genericFolderView(set);
    w->loadTreeView();
    GridView* folders = w->Grid(1);
    QStringList outline;
    for (int r = 1; r < folders->Rows(); ++r)
        outline << folders->TextMatrix(r, 0) + QLatin1Char(':') + folders->TextMatrix(r, 3);
    EXPECT_EQ(genericCommandsText(outline), genericCommandsText({"/:0", "data:2", "sub:1", "x:0", "P.zip:1"}));
    EXPECT_EQ(env.main.statusText, QStringLiteral("Loading Tree View of Files: 4 Folders"));
    EXPECT_EQ(folders->Row(), 2);
    GridView* files = w->Grid(0);
    QStringList names;
    for (int r = 1; r < files->Rows(); ++r) names << files->TextMatrix(r, 1) + QLatin1Char(':') + files->TextMatrix(r, 2);
    EXPECT_EQ(genericCommandsText(names), genericCommandsText({"a.txt:1,000", "b.txt:2,000"}));
    EXPECT_EQ(w->frmCurrentFile, QStringLiteral("/data/a.txt"));

    // The member's archive is not on disk: its extraction says so and leaves no current file.
    TestEnv::answer(QStringLiteral("This file will be skipped"), QStringLiteral("OK"));
    folders->Row(5);
    EXPECT_TRUE(w->frmCurrentFile.isEmpty());
    ASSERT_EQ(files->Rows(), 2);
    EXPECT_EQ(files->TextMatrix(1, 1), QStringLiteral("m.txt   [docs]"));
    EXPECT_EQ(files->TextMatrix(1, 8), QStringLiteral("ZIPPED"));

    // A folder that only holds folders: the header row alone, its path and the notice in the status line.
    folders->Row(4);
    EXPECT_EQ(files->Rows(), 1);
    EXPECT_EQ(w->QlblProgramStatus->Caption(), QStringLiteral("  /x     [ No Files ]  "));  // the label pads its text
    delete w.data();
}

// The shown outline opens down to level 3 and along the way to the first folder with files: a
// level-3 folder before it is open, one after it closed (its sub-folders out of sight), and
// below the first folder with files a deeper folder is closed too; that folder is selected.
TEST(GenericListsFolderView, OutlineOpensDownToTheFirstFolderWithFiles) {
    GenericCommandsEnv env;
    FakeSearchServices services;
    PlainSearchHost searchHost;
    const auto plain = genericCommandsEntry;
    const std::shared_ptr<cFindFiles> set = genericCommandsSet(
        services, searchHost,
        {plain(QStringLiteral("d.txt"), QStringLiteral("/A/B/C/D/"), 1), plain(QStringLiteral("f.txt"), QStringLiteral("/A/B/C/D/E/F/"), 2),
         plain(QStringLiteral("w.txt"), QStringLiteral("/Z/Y/X/W/"), 3)});
    QPointer<frmGeneric> w = genericFolderView(set);
    w->loadTreeView();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    GridView* folders = w->Grid(1);
    QStringList rows;
    QStringList shown;
    for (int r = 1; r < folders->Rows(); ++r) {
        const QString row = folders->TextMatrix(r, 0) + QLatin1Char(':') + QString::number(folders->RowOutlineLevel(r));
        rows << row;
        if (!folders->isRowHidden(r - folders->FixedRows())) shown << row;
    }
    EXPECT_EQ(genericCommandsText(rows),
              genericCommandsText({"/:0", "A:1", "B:2", "C:3", "D:4", "E:5", "F:6", "Z:1", "Y:2", "X:3", "W:4"}));
    EXPECT_EQ(genericCommandsText(shown), genericCommandsText({"/:0", "A:1", "B:2", "C:3", "D:4", "E:5", "Z:1", "Y:2", "X:3"}));
    EXPECT_EQ(folders->Row(), 5);
    EXPECT_EQ(w->Grid(0)->TextMatrix(1, 1), QStringLiteral("d.txt"));
    delete w.data();
}

// A duplicate list bound to its set reads archive and member from the row's entry, so a member
// whose folder holds "  [" (which the shown folder cell cannot tell apart) is still extracted.
TEST(GenericListsCurrentFile, BoundListTakesTheMemberFromItsEntry) {
    GenericCommandsEnv env;
    env.dir.folder("x");
    const QByteArray archive = env.dir.bytesPath("x/Q.zip");
    const QByteArray bytes = "odd member";
    ASSERT_TRUE(genericCommandsZip(archive, {{"we  [x]/b.txt", bytes}}));
    const QString zip = QString::fromUtf8(archive);

    FakeSearchServices services;
    PlainSearchHost searchHost;
    const std::shared_ptr<cFindFiles> set = genericCommandsSet(
        services, searchHost, {QStringLiteral("|||10|32|b.txt|%1\\  [we  [x]]|.txt|Z|||we  [x]/b.txt||%1\\||").arg(zip)});
    set->colHeaders(QStringLiteral("#|Dup Set|File Name|Folder Path|4|5|6|7|8|9|ZIPPED"));

    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Combined List of Duplicate Sets"),
                                                         {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tZIPPED")});
    GridView* g = w->Grid(0);
    g->FlexDataSource(set.get());
    w->passedDuplicates(set);
    ASSERT_EQ(g->Rows(), 2);
    int order = 1;
    w->Grid_BeforeSort(0, 1, &order);  // the set's sort index serves the bound rows
    ASSERT_EQ(g->TextMatrix(1, 10), QStringLiteral("True"));
    g->Row(1);
    const QString copy = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/we  [x]/b.txt");
    EXPECT_EQ(w->frmCurrentFile, copy);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    delete w.data();
}

// A folder view row whose entry is no longer known falls back on its shown texts: "  [" parts
// the member's folder from its name, a row without it is a member at the archive's top; the
// member lands in the zip work area with its bytes and size.
TEST(GenericListsCurrentFile, FolderViewMemberFromItsShownText) {
    GenericCommandsEnv env;
    env.dir.folder("x");
    const QByteArray archive = env.dir.bytesPath("x/P.zip");
    ASSERT_TRUE(genericCommandsZip(archive, {{"docs/sub/m.txt", "inner m"}, {"top.txt", "top"}}));
    const QString zip = QString::fromUtf8(archive);
    auto member = [&](const QString& inner, const QString& name) {
        return QStringList{QString(), QString(), QString(), QStringLiteral("7"), QStringLiteral("32"), name, QString(),
                           QStringLiteral(".txt"), QStringLiteral("Z"), QString(), QString(), inner, name, zip + QStringLiteral("\\"), QString()}
            .join(QLatin1Char('|'));
    };
    FakeSearchServices services;
    PlainSearchHost searchHost;
    const auto set = genericCommandsSet(services, searchHost,
                                        {member(QStringLiteral("docs/sub/m.txt"), QStringLiteral("m.txt")),
                                         member(QStringLiteral("top.txt"), QStringLiteral("top.txt"))});
    QPointer<frmGeneric> w = genericFolderView(set);
    w->loadTreeView();
    GridView* folders = w->Grid(1);
    GridView* files = w->Grid(0);
    int archiveRow = -1;
    for (int r = 1; r < folders->Rows(); ++r)
        if (folders->TextMatrix(r, 0) == QStringLiteral("P.zip")) archiveRow = r;
    ASSERT_GT(archiveRow, 0);
    folders->Row(archiveRow);
    ASSERT_EQ(files->Rows(), 3);
    folders->TextMatrix(archiveRow, 2, QString());  // the rows' entries forgotten

    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/");
    struct Case {
        QString shown, copy;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("m.txt   [docs/sub]"), area + QStringLiteral("docs/sub/m.txt"), "inner m"},
        {QStringLiteral("top.txt"), area + QStringLiteral("top.txt"), "top"},
    };
    for (const Case& c : cases) {
        int row = -1;
        for (int r = 1; r < files->Rows(); ++r)
            if (files->TextMatrix(r, 1) == c.shown) row = r;
        ASSERT_GT(row, 0) << c.shown.toStdString();
        ASSERT_EQ(files->TextMatrix(row, 8), QStringLiteral("ZIPPED"));
        files->Row(row);
        w->setCurrentFile();
        EXPECT_EQ(w->frmCurrentFile, c.copy) << c.shown.toStdString();
        EXPECT_EQ(w->currentFileBytes, c.bytes.size()) << c.shown.toStdString();
        QFile f(c.copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes);
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete w.data();
}
