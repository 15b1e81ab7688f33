#include "ui/controls/PowerButton.h"
#include "files/PendingFixture.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "ui/controls/AutoLabel.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/windows/frmPending.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

namespace frmPendingTestParts {
const QString kCaution4 = QStringLiteral("may be a required file such as");

// The pending-deletes list published for the window, with the never-delete list, the session
// settings and the caution messages the window's fill uses.
struct PendingWindowFixture : PendingFixture {
    PendingWindowFixture() {
        cZappedFiles::current(&list);
        list.loadSavedZappedFiles();
    }
    ~PendingWindowFixture() {
        if (window) delete window.data();
        cZappedFiles::current(nullptr);
    }
    // Marks the files, saves the list and opens a window on it (built, not shown).
    frmPending& open(const QStringList& files) {
        for (const QString& f : files) EXPECT_TRUE(list.zapFile(f, QStringLiteral("Manual Delete"), QString())) << f.toStdString();
        list.persistZappedFiles();
        window = new frmPending;
        window->prepare(QStringLiteral("Show Pending Deletes"));
        return *window;
    }
    QStringList column(int col) const {
        QStringList cells;
        for (int r = 1; r < window->Grid->Rows(); ++r) cells << window->Grid->TextMatrix(r, col);
        return cells;
    }
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    cSessionOptions options;
    ScopedPublish<cSessionOptions> optionsPublished{&options};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    QPointer<frmPending> window;
};

int windowsShown() {
    int n = 0;
    for (const QString& line : DialogService::instance().history())
        if (line.startsWith(QLatin1String("WINDOW"))) ++n;
    return n;
}
}
using namespace frmPendingTestParts;

// The cautions of each kind in their order (a hidden read-only file: "Hidden, Read Only"), a gap
// in the numbers for an entry that went during the fill, and caution message 4 once.
TEST(PendingWindow, RowsShowCautionsNumbersAndTheCount) {
    PendingWindowFixture f;
    f.options.warnEXE(true);
    f.options.warnWin(true);
    const QString dot = f.dir.file(".profile", "d");
    const QString readOnly = f.dir.file("ro.txt", "r");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const QString program = f.dir.file("setup.EXE", "e");
    const QString vanishing = f.dir.file("vanishing.txt", "v");
    const QString plain = f.dir.file("plain.dll.txt", "p");
    const QString system = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    ASSERT_TRUE(QFile::exists(system));
    const QString hiddenReadOnly = f.dir.file(".ro", "h");
    QFile::setPermissions(hiddenReadOnly, QFile::ReadOwner);
    f.keepers.addKeeperFile(program, QStringLiteral("ACTIVE"));
    f.keepers.addKeeperFile(program, QStringLiteral("On Dependency List"));
    bool loaded = false;
    f.host.onStatus = [&](const QString& text) {
        if (text == QLatin1String("Loading Pending Deletes List")) loaded = true;
        if (loaded && text.isEmpty()) QFile::remove(vanishing);
    };
    TestEnv::answer(kCaution4, QStringLiteral("close"));
    frmPending& w = f.open({dot, readOnly, program, vanishing, plain, system, hiddenReadOnly});
    f.host.onStatus = nullptr;
    EXPECT_EQ(f.column(0), (QStringList{"1", "2", "3", "5", "6", "7"}));
    EXPECT_EQ(f.column(1), (QStringList{"Hidden", "Read Only", "ACTIVE, On Dependency List, Program Component", "", "System Folder",
                                        "Hidden, Read Only"}));
    EXPECT_EQ(f.column(2).first(), QStringLiteral(".profile"));
    EXPECT_EQ(f.column(3).first(), f.dir.path() + QLatin1Char('/'));
    EXPECT_EQ(f.column(10).first(), QStringLiteral("Manual Delete"));
    EXPECT_EQ(w.Grid->Cols(), 11);
    EXPECT_EQ(w.Grid->TextMatrix(0, 10), QStringLiteral("Reason"));
    EXPECT_EQ(windowsShown(), 1);
    EXPECT_EQ(w.QlblProgramStatus->Caption(), QStringLiteral("  Files Pending Deletion:   6 Items  "));
    EXPECT_EQ(w.Grid->Row(), 1);

    // The options off: no program or system-folder caution; the refill shows message 4 once more.
    f.options.warnEXE(false);
    f.options.warnWin(false);
    TestEnv::answer(kCaution4, QStringLiteral("close"));
    w.genericMenuClick(QStringLiteral("Remove Selected Items (NO DELETE)"));  // the first row is current and selected
    EXPECT_EQ(f.column(1), (QStringList{"Read Only", "ACTIVE, On Dependency List", "", "", "Hidden, Read Only"}));
    EXPECT_TRUE(QFile::exists(dot));
    EXPECT_EQ(windowsShown(), 2);
}

TEST(PendingWindow, RightPressPopsUpTheManagementMenu) {
    PendingWindowFixture f;
    frmPending& w = f.open({f.dir.file("a.txt", "a")});
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    const QRect cell = w.Grid->visualRect(w.Grid->model()->index(1, 2));
    QTest::mousePress(w.Grid->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(w.QGenericMenu[1]->isVisible());
    EXPECT_EQ(w.QGenericMenu[1]->title(), QStringLiteral("&Management"));
    w.QGenericMenu[1]->hide();
}

// A press of either button on the top-left header cell counts the selected rows on the status
// line; the right button pops up the Management menu as well, the left one no menu.
TEST(PendingWindow, CornerPressCountsTheSelectedRows) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        PendingWindowFixture f;
        frmPending& w = f.open({f.dir.file("a.txt", "a"), f.dir.file("b.txt", "b"), f.dir.file("c.txt", "c")});
        w.resize(800, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.Grid->Select(1, 0, 2, w.Grid->Cols() - 1);
        ASSERT_EQ(w.Grid->SelectedRows(), 2);
        w.QlblProgramStatus->Caption(QStringLiteral("before"));
        QHeaderView* header = w.Grid->horizontalHeader();
        const QPoint corner(header->sectionViewportPosition(0) + 3, header->height() / 2);
        QTest::mousePress(header->viewport(), button, {}, corner);
        EXPECT_EQ(w.QlblProgramStatus->Caption().trimmed(), QStringLiteral("2 Items Selected"));
        EXPECT_EQ(w.QGenericMenu[1]->isVisible(), button == Qt::RightButton);
        w.QGenericMenu[1]->hide();
        QTest::mouseRelease(header->viewport(), button, {}, corner);
    }
}

TEST(PendingWindow, MenusAndBarOfferTheCommands) {
    PendingWindowFixture f;
    f.options.ShowExplorerMenu(true);
    frmPending& w = f.open({f.dir.file("a.txt", "a")});
    QStringList visible;
    for (QAction* a : w.QGenericMenuA)
        if (a->isVisible()) visible << a->text();
    EXPECT_EQ(visible, (QStringList{"Hide/Show Left Side Menu", "Close Display"}));
    EXPECT_EQ(w.QGenericMenuC.size(), 9);
    EXPECT_EQ(w.btnCounter, 10);
    EXPECT_EQ(w.leftMenuWidth, 2360);
    EXPECT_EQ(w.QBarButton[8]->Caption(), QStringLiteral("Remove Files with Cautions (NO DELETE)"));
    w.genericMenuClick(QStringLiteral("Hide/Show Left Side Menu"));
    EXPECT_EQ(w.leftMenuWidth, 0);
    w.genericMenuClick(QStringLiteral("Hide/Show Left Side Menu"));
    EXPECT_EQ(w.leftMenuWidth, 2360);
    TestEnv::answer(QStringLiteral("Not Programmed: "), QStringLiteral("OK"));
    w.genericMenuClick(QStringLiteral("Show Pending Deletes"));
    EXPECT_FALSE(w.commandBusy);
}

// Select All, then the removal: the list empties and its file goes; every file stays on disk.
TEST(PendingWindow, RemovingEverythingKeepsTheFiles) {
    PendingWindowFixture f;
    const QStringList files{f.dir.file("a"), f.dir.file("b"), f.dir.file("c")};
    frmPending& w = f.open(files);
    int refreshed = 0;
    w.refreshMainCount = [&] { ++refreshed; };
    w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
    EXPECT_EQ(w.Grid->SelectedRows(), 3);
    w.genericMenuClick(QStringLiteral("Remove Selected Items (NO DELETE)"));
    EXPECT_EQ(f.list.zapCount(), 0);
    EXPECT_FALSE(QFile::exists(f.listPath()));
    for (const QString& file : files) EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(w.Grid->Rows(), 1);
}

// The delete command through the window: the selected row's own file goes, counted.
TEST(PendingWindow, DeleteTakesTheSelectedRowsFile) {
    PendingWindowFixture f;
    AppState::deletedStuff = QStringLiteral("0,0");
    const QStringList files{f.dir.file("keep", "k"), f.dir.file("drop", "dd")};
    frmPending& w = f.open(files);
    w.Grid->Select(2, 0, 2, 10);
    w.genericMenuClick(QStringLiteral("Delete Selected Pending Files"));
    EXPECT_TRUE(QFile::exists(files.at(0)));
    EXPECT_FALSE(QFile::exists(files.at(1)));
    EXPECT_EQ(AppState::deletedStuff, QStringLiteral("1,2"));
    EXPECT_EQ(w.QlblProgramStatus->Caption(), QStringLiteral("  Files Pending Deletion: 1  "));
    EXPECT_EQ(f.column(2), QStringList{QStringLiteral("keep")});
}

TEST(PendingWindow, CloseDisplayClosesThroughTheTimer) {
    PendingWindowFixture f;
    frmPending& w = f.open({f.dir.file("a")});
    QPointer<frmPending> alive(&w);
    w.genericMenuClick(QStringLiteral("Close Display"));
    EXPECT_TRUE(w.QUnloadTimer->isActive());
    EXPECT_TRUE(waitFor([&] { return alive.isNull(); }));
}

// Erasing members: caution message 9 once for the run, then each member leaves its archive.
TEST(PendingWindow, ErasingMembersCautionsOnce) {
    PendingWindowFixture f;
    const QString zip = f.zipFile("z.zip", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\a.txt"), QStringLiteral("r"), QStringLiteral("ZIPPED")));
    ASSERT_TRUE(f.list.zapFile(zip + QStringLiteral("\\b.txt"), QStringLiteral("r"), QStringLiteral("ZIPPED")));
    TestEnv::answer(kCaution4, QStringLiteral("close"));  // "Zipped" is a caution
    frmPending& w = f.open({});
    EXPECT_EQ(f.column(1), (QStringList{"Zipped", "Zipped"}));
    EXPECT_EQ(f.column(3).first(), zip);
    w.genericMenuClick(QStringLiteral("Select All Pending Delete Files"));
    TestEnv::answer(QStringLiteral("it will not receive the same level of secure erase"), QStringLiteral("close"));
    w.genericMenuClick(QStringLiteral("Erase Selected Files"));
    EXPECT_EQ(PendingFixture::membersOf(zip), QStringList{QStringLiteral("c.txt")});
    EXPECT_EQ(windowsShown(), 2);
    EXPECT_EQ(w.Grid->Rows(), 1);
}

// Remove Files with Cautions, chosen from the Management menu or as the bar's (NO DELETE)
// button: every entry with a caution leaves the list and its file, the others stay in their
// order; no file is touched, nothing is asked, the status line keeps its text and the main
// window's count follows.
TEST(PendingWindow, RemoveFilesWithCautionsTakesOffOnlyThose) {
    for (const bool fromBar : {false, true}) {
        SCOPED_TRACE(fromBar ? "bar" : "menu");
        PendingWindowFixture f;
        f.options.ShowExplorerMenu(true);
        const QString plain = f.dir.file("plain.txt", "p");
        const QString hidden = f.dir.file(".hidden", "h");
        const QString readOnly = f.dir.file("ro.txt", "r");
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        const QString other = f.dir.file("other.txt", "o");
        TestEnv::answer(kCaution4, QStringLiteral("close"));
        frmPending& w = f.open({plain, hidden, readOnly, other});
        ASSERT_EQ(f.column(1), (QStringList{"", "Hidden", "Read Only", ""}));
        w.resize(900, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        int refreshed = 0;
        w.refreshMainCount = [&] { ++refreshed; };
        w.QlblProgramStatus->Caption(QStringLiteral("as it was"));
        auto removeWithCautions = [&] {
            if (fromBar) {
                PowerButton* button = nullptr;
                for (PowerButton* b : w.QBarButton)
                    if (b->isVisible() && b->Caption() == QLatin1String("Remove Files with Cautions (NO DELETE)")) button = b;
                ASSERT_TRUE(button);
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                QAction* item = nullptr;
                for (QAction* a : w.QGenericMenu[1]->actions())
                    if (a->isVisible() && a->text() == QLatin1String("Remove Files with Cautions")) item = a;
                ASSERT_TRUE(item);
                item->trigger();
            }
        };
        removeWithCautions();
        const QByteArray left = f.dir.bytesPath("plain.txt") + "\tManual Delete|\r\n" + f.dir.bytesPath("other.txt") + "\tManual Delete|\r\n";
        EXPECT_EQ(f.column(2), (QStringList{"plain.txt", "other.txt"}));
        EXPECT_EQ(f.listBytes(), left);
        for (const QString& file : {plain, hidden, readOnly, other}) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(w.QlblProgramStatus->Caption(), QStringLiteral("  as it was  "));
        EXPECT_EQ(windowsShown(), 1);  // caution message 4 of the first fill alone

        // With no caution left it marks nothing: the list is neither saved nor shown again (a
        // file gone meanwhile keeps its row and its line); only the main window's count follows.
        QFile::remove(other);
        removeWithCautions();
        EXPECT_EQ(f.column(2), (QStringList{"plain.txt", "other.txt"}));
        EXPECT_EQ(f.listBytes(), left);
        EXPECT_EQ(refreshed, 2);
    }
}
