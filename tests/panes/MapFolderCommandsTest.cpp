// The folder map's folder commands in the real main window: the folder delete in its three
// modes with its refusals and failures, the depth dialog, the grid/tree switch, the grid chooser
// and the captions the pane answers.
#include "MapPaneFixture.h"
#include "files/cZappedFiles.h"
#include "core/cFormUtil.h"
#include "platform/Toolbox.h"
#include "search/cSearchCriteria.h"
#include "shell/ProcessObjects.h"
#include "shell/RealExportFixture.h"
#include "ui/cPrintFunctions.h"
#include "support/DialogModeGuard.h"
#include "support/ProcessContextOverride.h"
#include "support/ToolsDialogDriver.h"
#include "ui/FormsDirectory.h"
#include "ui/tools/frmTools.h"
#include <QFile>
#include <QHeaderView>
#include "support/widgets/Trigger.h"
#include <algorithm>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QPrinter>
#include <QTest>
#include "platform/PathText.h"
#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

namespace MapFolderCommandsParts {
QString lastBox() { return DialogService::instance().history().value(DialogService::instance().history().size() - 1); }

bool boxesContain(const QString& text) { return DialogService::instance().history().join(QLatin1Char('\n')).contains(text); }

// The open tools dialog of a kind, null when none.
frmTools* openTools(const QString& kind) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<frmTools*>(w); t && t->isVisible() && t->Tag() == kind) return t;
    return nullptr;
}
}
using namespace MapFolderCommandsParts;

class MapFolderCommandsTest : public MapPaneTest {
protected:
    // searched/top.txt 10; Data/x 100; Data/Old/y 1000; "Data 2"/z 5; Data2/w 7.
    void makeTree() {
        dir.file("searched/top.txt", QByteArray(10, 't'));
        dir.file("searched/Data/x.bin", QByteArray(100, 'x'));
        dir.file("searched/Data/Old/y.bin", QByteArray(1000, 'y'));
        dir.file("searched/Data 2/z.bin", QByteArray(5, 'z'));
        dir.file("searched/Data2/w.bin", QByteArray(7, 'w'));
    }
    QString root() { return dir.path("searched"); }
    void deleteRow(cMapFiles* pane, const QString& path) {
        GridView* folders = pane->folderGrid();
        const int row = mapRowOf(*folders, path);
        ASSERT_GT(row, 0) << path.toStdString();
        folders->Row(row);
        DialogService::instance().clearHistory();
        pane->MenuClick(QStringLiteral("Delete Selected Folder"));
    }
};

// Without criteria: the confirmation's exact text; No changes nothing; Yes in the flat, sorted
// grid removes the folder's rows by path (never "Data 2" or "Data2"), leaves the totals of the
// rows above it as they were, removes a link inside without touching its outside target;
// refusals for the "/" row (a DRIVE, the first row) and a row above the search.
TEST_F(MapFolderCommandsTest, ImmediateDeleteRowsTotalsAndRefusals) {
    makeTree();
    dir.file("outside/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(dir.path("outside"), dir.path("searched/Data/Old/outlink")));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString data = root() + QStringLiteral("/Data");

    // Refusals, each its box alone: the "/" row, a DRIVE and the map's first row, and a row
    // above the search.
    struct Refusal {
        QString path;
        const char* text;
    };
    ASSERT_EQ(mapRowOf(*folders, QStringLiteral("/")), 1);
    pane->searchCriteria()->updateFVFolderDict(root() + QStringLiteral("/Data2"), QStringLiteral("NO"));
    const Refusal refusals[] = {
        {QStringLiteral("/"), "Folder Delete Not Available at DRIVE Level!"},
        {QFileInfo(root()).absolutePath(), "Folder Delete Not Available above the Searched Folders!"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        TestEnv::answer(QStringLiteral("Folder Delete Not Available"), QStringLiteral("OK"));
        deleteRow(pane, r.path);
        EXPECT_EQ(DialogService::instance().history().size(), 1);
        EXPECT_TRUE(lastBox().contains(QString::fromLatin1(r.text))) << lastBox().toStdString();
    }

    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("No"));
    deleteRow(pane, data);
    // The history shows each line break as "\n".
    EXPECT_TRUE(lastBox().contains(QStringLiteral("\tCAUTION: Deletes via this Method are Immediately Deleted.  They are Not Placed into the Pending Deletes List!"
                                                  "\\n\\nAre you sure you want to DELETE Folder (including Subfolders)\\n\\n") +
                                   data +
                                   QStringLiteral("\\n\\nNote: This Folder Contains Files\\nNote: This Folder Contains Embedded Folders and Embedded Files"
                                                  "\\n\\n\\nPress YES to Confirm!\tNo")))
        << lastBox().toStdString();
    EXPECT_TRUE(QFileInfo::exists(data));
    EXPECT_GT(mapRowOf(*folders, data), 0);

    // The flat grid sorted by size, descending: "Data/Old" comes before "Data".
    pane->MenuClick(QStringLiteral("Switch between Grid and Tree View of Folders"));
    folders->Sort(5, 2);
    ASSERT_LT(mapRowOf(*folders, data + QStringLiteral("/Old")), mapRowOf(*folders, data));
    const int rowsBefore = folders->Rows();
    const QString above = QFileInfo(root()).absolutePath();
    // The totals of the rows above the folder: own files, bytes, nested files, nested bytes.
    const auto totals = [&](const QString& path) {
        const int r = mapRowOf(*folders, path);
        return QStringList{folders->TextMatrix(r, 4), folders->TextMatrix(r, 5), folders->TextMatrix(r, 6), folders->TextMatrix(r, 7)};
    };
    EXPECT_EQ(totals(root()), (QStringList{"1", "10", "4", "1112"}));
    const QStringList aboveBefore = totals(above);
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    deleteRow(pane, data);
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_TRUE(QFileInfo::exists(dir.path("outside/keep.txt")));
    EXPECT_EQ(folders->Rows(), rowsBefore - 2);
    EXPECT_EQ(mapRowOf(*folders, data), 0);
    EXPECT_EQ(mapRowOf(*folders, data + QStringLiteral("/Old")), 0);
    EXPECT_GT(mapRowOf(*folders, root() + QStringLiteral("/Data 2")), 0);
    EXPECT_GT(mapRowOf(*folders, root() + QStringLiteral("/Data2")), 0);
    EXPECT_EQ(totals(root()), (QStringList{"1", "10", "4", "1112"}));
    EXPECT_EQ(totals(above), aboveBefore);

    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Data2/w.bin")));
    closeResults();
}

// The map paths of the lines the folder grid shows, top to bottom, as the view lays them out.
QStringList shownLines(GridView& folders) {
    folders.scrollToTop();
    QStringList lines;
    for (int y = 1; y < folders.viewport()->height();) {
        const int r = folders.rowAt(y);
        if (r < 0) break;
        lines << folders.TextMatrix(r + 1, 2);
        y += folders.rowHeight(r);
    }
    return lines;
}

// What a press at the middle of a row's cell in `col` hits: the row's outline box when `col` is
// the outline column and `box` is set.
QPoint pointOf(GridView& folders, int row, int col, bool box = false) {
    const QRect cell = folders.visualRect(folders.model()->index(row - 1, col));
    return box ? QPoint(cell.left() + folders.RowOutlineLevel(row) * 12 + 5, cell.center().y()) : cell.center();
}

// Nodes opened and closed by the user's clicks on their boxes: the lines shown follow, in the
// map's order; Down from a closed node goes to the next line shown; a click on a line makes its
// folder the one "Delete Selected Folder" removes, though rows above it are hidden; a delete that
// leaves a folder between two that went removes the rows of those two only.
TEST_F(MapFolderCommandsTest, CollapsedRowsLeaveTheLinesAndTheDeletedFolderFollowsTheClick) {
    makeTree();
    dir.file("searched/Data/Old/Deep/v.bin", "v");
    dir.file("searched/Data2/Sub/u.bin", "u");
    for (const char* sub : {"a", "b", "c"}) dir.file(QStringLiteral("searched/Many/%1/k.bin").arg(QLatin1String(sub)), "k");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    pane->applyFolderDepth(99);
    QStringList all;
    for (int r = 1; r < folders->Rows(); ++r) all << folders->TextMatrix(r, 2);
    ASSERT_EQ(shownLines(*folders), all);
    const auto without = [&](const QStringList& subs) {
        QStringList lines = all;
        for (const QString& s : subs) lines.removeAll(root() + s);
        return lines;
    };
    struct Click {
        const char* node;
        QStringList hidden;
    };
    const Click clicks[] = {
        {"/Data", {"/Data/Old", "/Data/Old/Deep"}},
        {"/Data2", {"/Data/Old", "/Data/Old/Deep", "/Data2/Sub"}},
        {"/Data2", {"/Data/Old", "/Data/Old/Deep"}},
        {"/Data", {}},
        {"/Data", {"/Data/Old", "/Data/Old/Deep"}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.node);
        const int row = mapRowOf(*folders, root() + QString::fromLatin1(c.node));
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, pointOf(*folders, row, 1, true));
        EXPECT_EQ(shownLines(*folders), without(c.hidden));
    }

    const int data = mapRowOf(*folders, root() + QStringLiteral("/Data"));
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, pointOf(*folders, data, 4));
    EXPECT_EQ(folders->Row(), data);
    QTest::keyClick(folders, Qt::Key_Down);
    EXPECT_EQ(folders->TextMatrix(folders->Row(), 2), root() + QStringLiteral("/Data 2"));

    const int data2 = mapRowOf(*folders, root() + QStringLiteral("/Data2"));
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, pointOf(*folders, data2, 4));
    ASSERT_EQ(folders->Row(), data2);
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    pane->MenuClick(QStringLiteral("Delete Selected Folder"));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Data2")));
    for (const char* kept : {"/Data/Old/Deep/v.bin", "/Data 2/z.bin", "/top.txt"})
        EXPECT_TRUE(QFileInfo::exists(root() + QString::fromLatin1(kept))) << kept;
    all = without({"/Data2", "/Data2/Sub"});
    EXPECT_EQ(shownLines(*folders), without({"/Data/Old", "/Data/Old/Deep"}));

    // A delete that leaves the middle one of three folders: the rows of the other two go.
    stamDeleteTreeRefusalHook([](const QByteArray& path) { return path.endsWith("/Many/b/k.bin") ? EACCES : 0; });
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    deleteRow(pane, root() + QStringLiteral("/Many"));
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Many/b/k.bin")));
    EXPECT_EQ(shownLines(*folders), without({"/Data/Old", "/Data/Old/Deep", "/Many/a", "/Many/c"}));
    closeResults();
}

// A folder the search excluded stays in the same walk, with the folder above it: that row keeps
// only what stayed below it, the rows of what went are removed and the rows above keep their totals.
TEST_F(MapFolderCommandsTest, ImmediateDeleteLeavesExcludedFolders) {
    makeTree();
    dir.file("searched/Data2/deeper/v.bin", QByteArray(3, 'v'));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString above = QFileInfo(root()).absolutePath();
    const qint64 aboveBefore = folders->TextMatrix(mapRowOf(*folders, above), 7).toLongLong();
    pane->searchCriteria()->updateFVFolderDict(root() + QStringLiteral("/Data2"), QStringLiteral("NO"));
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    deleteRow(pane, root());
    for (const char* gone : {"searched/top.txt", "searched/Data", "searched/Data 2"}) EXPECT_FALSE(QFileInfo::exists(dir.path(gone))) << gone;
    EXPECT_TRUE(QFileInfo::exists(dir.path("searched/Data2/w.bin")));
    EXPECT_TRUE(QFileInfo::exists(dir.path("searched/Data2/deeper/v.bin")));
    EXPECT_FALSE(boxesContain(QStringLiteral("An error occured")));
    const int top = mapRowOf(*folders, root());
    ASSERT_GT(top, 0);
    EXPECT_EQ(folders->TextMatrix(top, 4), QStringLiteral("0"));
    EXPECT_EQ(folders->TextMatrix(top, 5), QStringLiteral("0"));
    EXPECT_EQ(folders->TextMatrix(top, 6), QStringLiteral("2"));
    EXPECT_EQ(folders->TextMatrix(top, 7), QStringLiteral("10"));
    EXPECT_GT(mapRowOf(*folders, root() + QStringLiteral("/Data2")), 0);
    EXPECT_GT(mapRowOf(*folders, root() + QStringLiteral("/Data2/deeper")), 0);
    for (const char* sub : {"/Data", "/Data/Old", "/Data 2"}) EXPECT_EQ(mapRowOf(*folders, root() + QString::fromLatin1(sub)), 0) << sub;
    EXPECT_EQ(folders->TextMatrix(mapRowOf(*folders, above), 7).toLongLong(), aboveBefore);
    closeResults();
}

// A delete that removes nothing leaves the grid as it was. A delete that fails part-way (the
// third removal refused) reports the error text and what stayed; the folder's row then counts the
// one file left and the rows above keep their totals; a folder gone since the map reports its
// error.
TEST_F(MapFolderCommandsTest, FailedDeleteRowsFollowWhatStayed) {
    makeTree();
    for (int i = 0; i < 4; ++i) dir.file(QStringLiteral("searched/Many/f%1.bin").arg(i), "m");
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString many = root() + QStringLiteral("/Many");
    const qint64 topBefore = folders->TextMatrix(mapRowOf(*folders, root()), 6).toLongLong();
    // Nothing removed (the first removal refused): the grid stays as it was, cell for cell.
    auto cells = [&] {
        QStringList all;
        for (int r = 0; r < folders->Rows(); ++r)
            for (int c = 0; c < folders->Cols(); ++c) all << folders->TextMatrix(r, c);
        return all;
    };
    const QStringList before = cells();
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    stamDeleteTreeRefusalHook([](const QByteArray&) { return EACCES; });
    deleteRow(pane, many);
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(boxesContain(QStringLiteral("Operation aborted.")));
    EXPECT_EQ(cells(), before);

    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    int removals = 0;
    stamDeleteTreeRefusalHook([&](const QByteArray&) { return ++removals == 3 ? EACCES : 0; });
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    const int rows = folders->Rows();
    deleteRow(pane, many);
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(boxesContain(QStringLiteral("An error occured while trying to perform a folder deletion. ")));
    EXPECT_TRUE(boxesContain(stamErrorText(EACCES)));
    EXPECT_TRUE(boxesContain(QStringLiteral("Operation aborted.")));
    EXPECT_FALSE(boxesContain(QStringLiteral("mounted")));
    EXPECT_TRUE(boxesContain(QStringLiteral("1 items stayed:"))) << lastBox().toStdString();
    EXPECT_EQ(folders->Rows(), rows);
    const int manyRow = mapRowOf(*folders, many);
    ASSERT_GT(manyRow, 0);
    EXPECT_EQ(folders->TextMatrix(manyRow, 4), QStringLiteral("1"));
    EXPECT_EQ(folders->TextMatrix(manyRow, 5), QStringLiteral("1"));
    EXPECT_EQ(folders->TextMatrix(mapRowOf(*folders, root()), 6).toLongLong(), topBefore);

    ASSERT_TRUE(QDir(root() + QStringLiteral("/Data 2")).removeRecursively());
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    deleteRow(pane, root() + QStringLiteral("/Data 2"));
    EXPECT_TRUE(boxesContain(stamErrorText(ENOENT))) << lastBox().toStdString();
    EXPECT_EQ(folders->Rows(), rows);
    closeResults();
}

// What stays after a delete that failed part-way is counted as the search counts: every name in
// its folder, the bytes of a file of several names once, in the folder of the name met first
// (none where the map counts them outside the folder), and a name that is no UTF-8 with its bytes;
// the row above the folder keeps its totals.
TEST_F(MapFolderCommandsTest, FailedDeleteCountsLinkedFilesAndRawNamesAsTheSearch) {
    dir.file("searched/Aaa/o.bin", QByteArray(50, 'o'));
    dir.file("searched/Mixed/a.bin", QByteArray(100, 'a'));
    dir.hardLink("searched/Mixed/a.bin", "searched/Mixed/b.bin");
    dir.hardLink("searched/Mixed/a.bin", "searched/Mixed/Sub/c.bin");
    dir.hardLink("searched/Aaa/o.bin", "searched/Mixed/o2.bin");
    dir.file("searched/Mixed/gone.bin", QByteArray(5, 'g'));
    dir.file(QByteArray("searched/Mixed/Sub/\xe9t\xe9.bin"), QByteArray(7, 'r'));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString mixed = root() + QStringLiteral("/Mixed");
    const QString sub = mixed + QStringLiteral("/Sub");
    struct Expected {
        QString path;
        const char* own;
        const char* ownBytes;
        const char* nested;
        const char* nestedBytes;
    };
    auto check = [&](const std::vector<Expected>& rows) {
        for (const Expected& e : rows) {
            SCOPED_TRACE(e.path.toStdString());
            const int r = mapRowOf(*folders, e.path);
            ASSERT_GT(r, 0);
            EXPECT_EQ(folders->TextMatrix(r, 4), QString::fromLatin1(e.own));
            EXPECT_EQ(folders->TextMatrix(r, 5), QString::fromLatin1(e.ownBytes));
            EXPECT_EQ(folders->TextMatrix(r, 6), QString::fromLatin1(e.nested));
            EXPECT_EQ(folders->TextMatrix(r, 7), QString::fromLatin1(e.nestedBytes));
        }
    };
    check({{root(), "0", "0", "7", "162"}, {mixed, "4", "105", "2", "7"}, {sub, "2", "7", "0", "0"}});

    // Only gone.bin can be removed.
    stamDeleteTreeRefusalHook([](const QByteArray& path) { return path.endsWith("/gone.bin") ? 0 : EACCES; });
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    deleteRow(pane, mixed);
    stamDeleteTreeRefusalHook({});
    EXPECT_TRUE(boxesContain(QStringLiteral("Operation aborted.")));
    EXPECT_FALSE(dir.exists("searched/Mixed/gone.bin"));
    check({{root(), "0", "0", "7", "162"}, {mixed, "3", "100", "2", "7"}, {sub, "2", "7", "0", "0"}});
    closeResults();
}

// A file system mounted inside the deleted folder stays with its files (never entered); the box
// names it besides the error text; the rows of what went are removed and every total below the
// folder follows; the rows above keep theirs.
TEST_F(MapFolderCommandsTest, MountedFileSystemInsideStays) {
    makeTree();
    const QString mount = dir.folder("searched/Data/Old/mnt");
    if (::geteuid() != 0 || ::mount("kavrix-test", PathText::encode(mount).constData(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{PathText::encode(mount)};
    dir.file("searched/Data/Old/mnt/m.bin", QByteArray(50, 'm'));
    dir.file("searched/Data/Gone/g.bin", QByteArray(40, 'g'));
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString data = root() + QStringLiteral("/Data");
    const QString above = QFileInfo(root()).absolutePath();
    ASSERT_GT(mapRowOf(*folders, mount), 0);
    ASSERT_GT(mapRowOf(*folders, data + QStringLiteral("/Gone")), 0);
    const qint64 aboveBefore = folders->TextMatrix(mapRowOf(*folders, above), 7).toLongLong();
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    TestEnv::answer(QStringLiteral("An error occured while trying"), QStringLiteral("OK"));
    deleteRow(pane, data);
    EXPECT_TRUE(boxesContain(stamErrorText(EXDEV)));
    EXPECT_TRUE(boxesContain(QStringLiteral("A file system mounted inside the folder stayed, with everything on it:\\n") + mount))
        << lastBox().toStdString();
    EXPECT_TRUE(QFileInfo::exists(mount + QStringLiteral("/m.bin")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/x.bin")));
    EXPECT_EQ(mapRowOf(*folders, data + QStringLiteral("/Gone")), 0);
    struct Expected {
        QString path;
        const char* own;
        const char* ownBytes;
        const char* nested;
        const char* nestedBytes;
    };
    for (const Expected& e : {Expected{data, "0", "0", "1", "50"}, Expected{data + QStringLiteral("/Old"), "0", "0", "1", "50"},
                              Expected{mount, "1", "50", "0", "0"}, Expected{root(), "1", "10", "6", "1202"}}) {
        SCOPED_TRACE(e.path.toStdString());
        const int r = mapRowOf(*folders, e.path);
        ASSERT_GT(r, 0);
        EXPECT_EQ(folders->TextMatrix(r, 4), QString::fromLatin1(e.own));
        EXPECT_EQ(folders->TextMatrix(r, 5), QString::fromLatin1(e.ownBytes));
        EXPECT_EQ(folders->TextMatrix(r, 6), QString::fromLatin1(e.nested));
        EXPECT_EQ(folders->TextMatrix(r, 7), QString::fromLatin1(e.nestedBytes));
    }
    EXPECT_EQ(folders->TextMatrix(mapRowOf(*folders, above), 7).toLongLong(), aboveBefore);
    closeResults();
}

// With an include pattern the folder stays and exactly its matching files in and below it go to
// the pending-deletes list; a date in the first position alone counts as a criterion.
TEST_F(MapFolderCommandsTest, PendingDeleteWithCriteria) {
    makeTree();
    dir.file("searched/Data/pending.del", "p");
    dir.file("searched/Data/Old/pending.del", "q");
    dir.file("searched/Data2/pending.del", "r");
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cMapFiles* pane = folderMap(QStringLiteral("pending.del"));
    ASSERT_TRUE(pane);
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    deleteRow(pane, root() + QStringLiteral("/Data"));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("\tCAUTION: File Search Criteria Used!.  Only the Files Will Be Deleted.  They will be placed on the Pending Deletes List\\n")))
        << lastBox().toStdString();
    EXPECT_EQ(pending.zapCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Data/x.bin")));
    closeResults();
    cZappedFiles::current(nullptr);

    pane = folderMap();
    ASSERT_TRUE(pane);
    pane->searchCriteria()->datePointer(0);
    pane->searchCriteria()->dateValues(45000);
    pane->searchCriteria()->datePointer(5);
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("No"));
    deleteRow(pane, root() + QStringLiteral("/Data"));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("\tCAUTION: File Search Criteria Used!"))) << lastBox().toStdString();
    closeResults();
}

// With criteria the folder's row sends its matching files, in and below it, to the
// pending-deletes list with the folder-structure reason; the Delete key in the file list sends
// the clicked file with the list's own reason. The list file shows each, line by line.
TEST_F(MapFolderCommandsTest, PendingDeletesOfAFolderRowAndOfTheFileList) {
    dir.file("searched/Data/notes.txt", "n");
    dir.file("searched/Data/Old/old.txt", "o");
    dir.file("searched/Data/x.bin", "x");
    dir.file("searched/Data2/w.txt", "w");
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    FormsDirectory windows;
    cFormUtil cautions(&windows);
    ScopedPublish<cFormUtil> published(&cautions);
    cMapFiles* pane = folderMap(QStringLiteral("*.txt"));
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const auto listBytes = [] {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray mapReason = "\tFolder Structure Delete [ Kavrix Folder Structure ]|\r\n";
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    deleteRow(pane, root() + QStringLiteral("/Data"));
    const QByteArray folderLines = root().toUtf8() + "/Data/notes.txt" + mapReason + root().toUtf8() + "/Data/Old/old.txt" + mapReason;
    EXPECT_EQ(listBytes(), folderLines);

    // The file list of "Data2": a click on its row, on its file, then Delete where the focus is.
    win->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), win.get());
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, pointOf(*folders, mapRowOf(*folders, root() + QStringLiteral("/Data2")), 4));
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 2);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(files->model()->index(0, 1)).center());
    ASSERT_TRUE(QApplication::focusWidget());
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(listBytes(), folderLines + root().toUtf8() + "/Data2/w.txt\tManual Delete [ By Type Display ]|\r\n");
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    closeResults();
    cZappedFiles::current(nullptr);
}

// A drive's row after a search with a pattern takes the pending-deletes path too: the criteria
// caution over the drive's path, and Yes sends every file the search found on the drive to the
// list, each left on the disk.
TEST_F(MapFolderCommandsTest, ADriveRowWithCriteriaSendsItsFilesToThePendingList) {
    makeTree();
    dir.file("searched/notes.txt", "n");
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    cMapFiles* pane = folderMap(QStringLiteral("*.bin"));
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->folderGrid()->TextMatrix(mapRowOf(*pane->folderGrid(), QStringLiteral("/")), 8), QStringLiteral("DRIVE"));
    TestEnv::answer(QStringLiteral("Are you sure you want to DELETE Folder"), QStringLiteral("Yes"));
    deleteRow(pane, QStringLiteral("/"));
    EXPECT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(lastBox().contains(QStringLiteral("\tCAUTION: File Search Criteria Used!.  Only the Files Will Be Deleted.  They will be placed on "
                                                  "the Pending Deletes List\\n\\nAre you sure you want to DELETE Folder (including "
                                                  "Subfolders)\\n\\n/\\n\\n")))
        << lastBox().toStdString();
    EXPECT_EQ(pending.zapCount(), 4);
    for (const char* f : {"searched/Data/x.bin", "searched/Data/Old/y.bin", "searched/Data 2/z.bin", "searched/Data2/w.bin"})
        EXPECT_TRUE(QFileInfo::exists(dir.path(f))) << f;
    closeResults();
    cZappedFiles::current(nullptr);
}

// The tree as first shown and the flat grid sort their rows on a header click; once the switch
// shows the tree again, a header click leaves the rows where they are.
TEST_F(MapFolderCommandsTest, HeaderClicksSortUntilTheSwitchShowsTheTreeAgain) {
    makeTree();
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const auto clickHeading = [&](const QString& heading) {
        QHeaderView* header = folders->horizontalHeader();
        const int col = mapColumn(*folders, heading);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
        QApplication::processEvents();
    };
    const auto sizes = [&] {
        QList<qint64> out;
        for (const QString& s : mapCells(*folders, QStringLiteral("Files Size"))) out << s.toLongLong();
        return out;
    };
    // In order of size, one way or the other (a second click on a heading turns the order).
    const auto bySize = [&] {
        const QList<qint64> v = sizes();
        return std::is_sorted(v.begin(), v.end()) || std::is_sorted(v.rbegin(), v.rend());
    };
    ASSERT_FALSE(bySize());
    clickHeading(QStringLiteral("Files Size"));
    EXPECT_TRUE(bySize()) << "the tree as first shown";

    EXPECT_TRUE(trigger(*win, QStringLiteral("Switch between Grid and Tree View of Folders")));
    ASSERT_EQ(folders->OutlineBar(), 0);
    clickHeading(QStringLiteral("Nested Files"));
    const QStringList byNested = mapCells(*folders, QStringLiteral("Map Path"));
    ASSERT_FALSE(bySize());
    clickHeading(QStringLiteral("Files Size"));
    EXPECT_TRUE(bySize()) << "the flat grid";

    EXPECT_TRUE(trigger(*win, QStringLiteral("Switch between Grid and Tree View of Folders")));
    ASSERT_EQ(folders->OutlineBar(), 1);
    const QStringList tree = mapCells(*folders, QStringLiteral("Map Path"));
    clickHeading(QStringLiteral("Nested Files"));
    clickHeading(QStringLiteral("Folder Name"));
    EXPECT_EQ(mapCells(*folders, QStringLiteral("Map Path")), tree) << "the tree shown again";
    EXPECT_NE(tree, byNested);
    closeResults();
}

// The confirmation's default button is No: Enter at the real box leaves the folder and its row.
TEST_F(MapFolderCommandsTest, EnterAtTheConfirmationKeepsTheFolder) {
    makeTree();
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    const QString data = root() + QStringLiteral("/Data");
    const int rows = folders->Rows();
    // The box opens over the main window, as after the user's click on it.
    win->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), win.get());
    DialogModeGuard real;
    QTimer enter;
    int presses = 0;
    QObject::connect(&enter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++presses;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
    });
    enter.start(10);
    deleteRow(pane, data);
    enter.stop();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(lastBox().contains(QStringLiteral("Press YES to Confirm!\tNo"))) << lastBox().toStdString();
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/x.bin")));
    EXPECT_EQ(folders->Rows(), rows);
    closeResults();
}

// The depth dialog (2 to 5 levels and all; 3 preset), the depths it applies, the switch of views,
// the grid chooser, and a caption the pane does not answer.
TEST_F(MapFolderCommandsTest, DepthViewChooserAndCaptions) {
    makeTree();
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    GridView* folders = pane->folderGrid();
    QStringList shown;
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            if (d.Tag() != QLatin1String("MapDepth")) return;
            for (int i = 0; i <= d.Opt.UBound(); ++i)
                shown << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString()) + (d.Opt(i)->isVisible() ? QString() : QStringLiteral("-"));
            d.Opt(1)->click();
            d.CommandCtl(0)->click();
        });
        pane->MenuClick(QStringLiteral("Set Folder Depth"));
        EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Select Desired Depth for the Display")});
    }
    EXPECT_EQ(shown, (QStringList{"1 Level-", "2 Levels", "3 Levels*", "4 Levels", "5 Levels", "Show All Levels"}));
    EXPECT_FALSE(openTools(QStringLiteral("MapDepth")));
    // Two levels show "/" and the folders right below it; all levels show every row.
    const auto shownRows = [&](int deepest) {
        for (int r = 1; r < folders->Rows(); ++r) EXPECT_EQ(!folders->isRowHidden(r - 1), folders->RowOutlineLevel(r) <= deepest) << r;
    };
    shownRows(1);
    pane->applyFolderDepth(99);
    shownRows(99);

    pane->MenuClick(QStringLiteral("Switch between Grid and Tree View of Folders"));
    EXPECT_EQ(folders->OutlineBar(), 0);
    EXPECT_FALSE(folders->ColHidden(2));
    pane->applyFolderDepth(2);
    pane->MenuClick(QStringLiteral("Switch between Grid and Tree View of Folders"));
    EXPECT_EQ(folders->OutlineBar(), 1);
    EXPECT_TRUE(folders->ColHidden(2));
    shownRows(99);

    ScopedExportMaker maker([this] { return std::make_shared<RecordingExport>(&log); });
    shown.clear();
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            if (d.Tag() != QLatin1String("WhichGrid")) return;
            for (int i = 0; i <= d.Opt.UBound(); ++i) shown << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
            d.Opt(0)->click();
            d.CommandCtl(0)->click();
        });
        pane->MenuClick(QStringLiteral("Export Selected Results"));
    }
    EXPECT_EQ(shown, (QStringList{"Left Side (Folders)", "Right Side (Files)*"}));
    ASSERT_TRUE(pane->exportWindow());
    EXPECT_EQ(pane->exportWindow()->exportFrom, QStringLiteral("Kavrix Folder Structure Display"));
    EXPECT_EQ(pane->exportWindow()->exportSelectionSet, QStringLiteral("Group"));
    pane->exportWindow()->close();
    EXPECT_EQ(pane->activeGrid(), 0);

    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("not programmed File Menu Click"), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("View Files by Folder"));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("\tnot programmed File Menu ClickView Files by Folder\t"))) << lastBox().toStdString();
    closeResults();
}

// The two reports: "Print Grid" prints the file list and "Print Folder Tree Report" the folder
// map, each at once (no grid chooser) and each with its own status text; without a printer the
// no-printer message and the status line as it was.
TEST_F(MapFolderCommandsTest, TheTwoReportsAndNoPrinter) {
    makeTree();
    cMapFiles* pane = folderMap();
    ASSERT_TRUE(pane);
    auto& printing = ProcessObjects::instance().printFunctions;
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    struct Report {
        const char* caption;
        const char* status;
    };
    for (const Report& r : {Report{"Print Grid", "Files Report Sent to: Test PDF"},
                            Report{"Print Folder Tree Report", "Map Report Sent to: Test PDF"}}) {
        SCOPED_TRACE(r.caption);
        printing = std::make_unique<cPrintFunctions>();
        const QString pdf = ws->path() + QStringLiteral("/") + QString::fromLatin1(r.caption) + QStringLiteral(".pdf");
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
        printing->deviceCheck([](const QString&) { return true; });
        bool chooser = false;
        {
            ToolsDialogDriver driver([&](frmTools& d) {
                if (d.Tag() == QLatin1String("WhichGrid")) chooser = true;
            });
            pane->MenuClick(QString::fromLatin1(r.caption));
        }
        EXPECT_FALSE(chooser);
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QString::fromLatin1(r.status));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    }
    printing = std::make_unique<cPrintFunctions>();
    printing->deviceCheck([](const QString&) { return false; });
    win->QlblProgramStatus->Caption(QStringLiteral("as it was"));
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("There are no printers installed."), QStringLiteral("OK"));
    pane->MenuClick(QStringLiteral("Print Grid"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(boxesContain(QStringLiteral("There are no printers installed.")));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("as it was"));
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);
    closeResults();
}
