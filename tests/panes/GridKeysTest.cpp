// The keyboard after a click and the labels after a sort, in each result pane's file list: the
// user sorts the new result, clicks a row and types, each key going where the focus is after the
// click, then sorts by a header; the list moves, marks and labels the rows the user sees.
#include "ByTypeFixture.h"
#include "DuplicateSearchRun.h"
#include "MapPaneFixture.h"
#include "SyncPaneFixture.h"
#include "core/cFormUtil.h"
#include "panes/dependency/cDependencyDisplay.h"
#include "panes/explorer/cExplorer.h"
#include "platform/widgets/FolderTreeView.h"
#include "support/ElfBuilder.h"
#include "files/cZappedFiles.h"
#include "support/widgets/GridInput.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QTest>
#include <functional>

namespace GridKeysTestParts {
// A key pressed and released on whatever widget has the focus.
void typeKey(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget has the focus";
    QTest::keyClick(focus, k, modifiers);
    QApplication::processEvents();
}

std::string describe(const QWidget* w) {
    if (!w) return "no widget";
    const QString text = w->property("text").toString();
    return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + QLatin1Char(' ') + text).toStdString();
}

// A command of the main window's menus, chosen as the user does.
void chooseFromMenu(QMainWindow& win, const QString& caption) {
    QAction* found = nullptr;
    std::function<void(QMenu*)> look = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) look(a->menu());
            else if (a->isVisible() && a->isEnabled() && a->text().remove(QLatin1Char('&')) == caption) found = a;
        }
    };
    for (QAction* top : win.menuBar()->actions())
        if (top->isVisible() && top->menu()) look(top->menu());
    ASSERT_TRUE(found) << "no menu item " << caption.toStdString();
    found->trigger();
    QApplication::processEvents();
}

void clickHeader(GridView& g, const QString& heading) {
    int col = -1;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == heading) col = c;
    ASSERT_GE(col, 0) << heading.toStdString();
    QHeaderView* header = g.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    QApplication::processEvents();
}
}
using namespace GridKeysTestParts;

class GridKeysTest : public ByTypePaneTest {
protected:
    void SetUp() override {
        ByTypePaneTest::SetUp();
        cZappedFiles::current(&pending);
    }
    void TearDown() override {
        publishedCautions.reset();
        cZappedFiles::current(nullptr);
        ByTypePaneTest::TearDown();
    }
    // Eight files whose sizes are not in name order.
    // The explorer from the menu, on the searched folder.
    cExplorer* explorerOnSearched() {
        sessionOptions().defaultFolderPath(dir.path("searched"));
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Kavrix File Explorer"));
        auto* pane = dynamic_cast<cExplorer*>(win->cExplorer.get());
        if (!pane || !pane->folderTree()->selectFolder(dir.path("searched"))) {
            ADD_FAILURE() << "no explorer on the searched folder";
            return nullptr;
        }
        QApplication::processEvents();
        return pane;
    }
    // Three files, each of its own kind, so each click moves to a kind the row before was not.
    void threeKinds() {
        dir.file("searched/a.bin", "aaaa");
        dir.file("searched/b.txt", "bb");
        dir.file("searched/c.gz", "c");
    }
    void eightFiles(const QString& folderPattern = QStringLiteral("searched/file%1.bin")) {
        for (int i = 1; i <= 8; ++i) dir.file(folderPattern.arg(i), QByteArray(100 * ((i * 5) % 8 + 1), 'f'));
    }
    QByteArray pendingFile() const {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The item label names the current row, its size as the grid shows it, and that row alone is
    // selected.
    void expectLabelsOnCurrentRow(const GridView& files) {
        const int row = files.Row();
        const int size = byTypeColumn(files, QStringLiteral("Size"));
        EXPECT_EQ(GridInput::selected(files), QList<int>{row});
        EXPECT_EQ(win->LabelCtl.at(2)->text().toStdString(),
                  (QStringLiteral("Item #: %1\r\n").arg(row) + files.displayText(row, size) + QStringLiteral(" Bytes")).toStdString());
    }
    // A sort right after the search, a click on row 2, the keys, Delete; then sorts by the headers.
    void clickTypeAndSort(GridView& files) {
        ASSERT_EQ(files.Rows(), 9);
        // The cautions come after the search: a duplicate search shows one more while they are there.
        publishedCautions.emplace(&cautions);
        // The user's click lands in the window it activates.
        if (!win->isActiveWindow()) {
            win->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        }
        {
            SCOPED_TRACE("first sort of the search");
            clickHeader(files, QStringLiteral("Size"));
            expectLabelsOnCurrentRow(files);
        }
        GridInput::click(files, 2);
        EXPECT_EQ(QApplication::focusWidget(), &files) << describe(QApplication::focusWidget());
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int row;
        };
        // Home and End move the selection to the first and the last row, with Ctrl or without.
        for (const Step& s : {Step{Qt::Key_Down, {}, 3}, Step{Qt::Key_Up, {}, 2}, Step{Qt::Key_End, {}, 8}, Step{Qt::Key_Home, {}, 1},
                              Step{Qt::Key_End, Qt::ControlModifier, 8}, Step{Qt::Key_Home, Qt::ControlModifier, 1},
                              Step{Qt::Key_Down, {}, 2}}) {
            SCOPED_TRACE(QKeySequence(s.key | s.modifiers).toString().toStdString());
            typeKey(s.key, s.modifiers);
            EXPECT_EQ(files.Row(), s.row);
            expectLabelsOnCurrentRow(files);
        }
        TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
        typeKey(Qt::Key_Delete);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(pendingFile().count("\r\n"), 1) << pendingFile().toStdString();
        EXPECT_TRUE(files.TextMatrix(2, byTypeColumn(files, QStringLiteral("File Name"))).startsWith(QStringLiteral("Deleted: ")));

        for (const char* heading : {"Size", "Size", "Modified", "Size"}) {
            SCOPED_TRACE(heading);
            clickHeader(files, QString::fromLatin1(heading));
            expectLabelsOnCurrentRow(files);
        }
    }
    // Three files of three kinds: a click on each, then Up and Delete act on the list.
    void clickEachKindAndType(GridView& files) {
        ASSERT_EQ(files.Rows(), 4);
        if (!win->isActiveWindow()) {
            win->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        }
        for (int row : {1, 2, 3}) {
            SCOPED_TRACE(row);
            GridInput::click(files, row);
            EXPECT_EQ(QApplication::focusWidget(), &files) << describe(QApplication::focusWidget());
        }
        typeKey(Qt::Key_Up);
        EXPECT_EQ(files.Row(), 2);
        typeKey(Qt::Key_Delete);
        EXPECT_TRUE(pendingFile().startsWith(dir.path("searched/b.txt").toUtf8() + '\t')) << pendingFile().toStdString();
        EXPECT_EQ(pendingFile().count("\r\n"), 1) << pendingFile().toStdString();
    }
    cZappedFiles pending;
    FormsDirectory windowsDirectory;
    cFormUtil cautions{&windowsDirectory};
    std::optional<ScopedPublish<cFormUtil>> publishedCautions;
};

TEST_F(GridKeysTest, FileFinder) {
    eightFiles();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
}

// A click on a file of another kind than the row before rebuilds the file commands of the left
// bar and the menus; the keys still go to the list the user clicked.
TEST_F(GridKeysTest, AClickOnAnotherKindOfFileKeepsTheKeys) {
    threeKinds();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    clickEachKindAndType(*pane->grid());
}

// A letter or a digit typed on the list leaves the clicked row where it is: the list has no
// type-to-find, so the Delete after it marks the file the user clicked.
TEST_F(GridKeysTest, ALetterOrDigitTypedLeavesTheClickedRow) {
    threeKinds();
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView& files = *pane->grid();
    ASSERT_EQ(files.Rows(), 4);
    if (!win->isActiveWindow()) {
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    const int name = byTypeColumn(files, QStringLiteral("File Name"));
    int first = -1;
    for (int r = 1; r < files.Rows(); ++r)
        if (files.TextMatrix(r, name) == QLatin1String("a.bin")) first = r;
    ASSERT_GE(first, 1);
    // A digit where the row numbers stand, a letter where the names stand; the second key comes
    // after the pause that would make it a search of its own.
    const struct {
        int col;
        Qt::Key key;
    } typed[] = {{0, Qt::Key_3}, {name, Qt::Key_C}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.col);
        GridInput::click(files, first, t.col);
        ASSERT_EQ(QApplication::focusWidget(), &files) << describe(QApplication::focusWidget());
        typeKey(t.key);
        EXPECT_EQ(files.Row(), first);
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
    }
    typeKey(Qt::Key_Delete);
    EXPECT_TRUE(pendingFile().startsWith(dir.path("searched/a.bin").toUtf8() + '\t')) << pendingFile().toStdString();
}

TEST_F(GridKeysTest, AClickOnAnotherKindOfFileKeepsTheKeysInTheExplorer) {
    threeKinds();
    cExplorer* pane = explorerOnSearched();
    ASSERT_TRUE(pane);
    clickEachKindAndType(*pane->grid());
}

TEST_F(GridKeysTest, FilesByType) {
    eightFiles();
    cExtensions* pane = byType();
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
}

TEST_F(GridKeysTest, FolderMap) {
    eightFiles();
    ASSERT_TRUE(searchFromPanel(QStringLiteral("Display Folder Structure with Storage Totals"), QString()));
    auto* pane = dynamic_cast<cMapFiles*>(win->cMapFiles.get());
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
}

TEST_F(GridKeysTest, DependencyList) {
    // Eight programs that use one library beside them: the file list holds the eight.
    dir.file("searched/lib/libkeys.so", ElfBuilder::sharedObject({}));
    for (int i = 1; i <= 8; ++i) {
        const QString rel = QStringLiteral("searched/prog%1").arg(i);
        dir.file(rel, ElfBuilder::sharedObject({"libkeys.so"}, "$ORIGIN/lib") + QByteArray(10 * ((i * 5) % 8), '\0'));
        QFile::setPermissions(dir.path(rel), QFile::permissions(dir.path(rel)) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    ASSERT_TRUE(searchFromPanel(QStringLiteral("Create a Dependency List"), QString()));
    auto* pane = dynamic_cast<cDependencyDisplay*>(win->cDependencyDisplay.get());
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
}

TEST_F(GridKeysTest, Explorer) {
    eightFiles();
    cExplorer* pane = explorerOnSearched();
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
}

TEST_F(GridKeysTest, Duplicates) {
    for (int i = 1; i <= 8; ++i) dir.file(QStringLiteral("searched/c%1/same.bin").arg(i), "same");
    auto* pane = DuplicateSearchRun::search(*win, QStringLiteral("Find Duplicate Files"), dir.path("searched"), 2);
    ASSERT_TRUE(pane);
    clickTypeAndSort(*pane->grid());
    // Delete on the sets grid marks nothing.
    GridInput::click(*pane->setsGrid(), 1);
    ASSERT_EQ(QApplication::focusWidget(), pane->setsGrid()) << describe(QApplication::focusWidget());
    DialogService::instance().clearHistory();
    typeKey(Qt::Key_Delete);
    EXPECT_EQ(pendingFile().count("\r\n"), 1) << pendingFile().toStdString();
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();
    DuplicateSearchRun::closeResults(*win);
}

// An arrow released in the left grid of a two-grid pane rebuilds the file list, which takes the
// focus; the main window gives it back to the left grid, but not in the dependency list: there the
// next key moves in the users list.
TEST_F(GridKeysTest, AnArrowReleasedInTheLeftGridLeavesTheFocusWhereThePaneSays) {
    struct Case {
        const char* name;
        bool dependencies;
        bool focusOnFileList;
    };
    for (const Case& c : {Case{"dependency list", true, true}, Case{"files by type", false, false}}) {
        SCOPED_TRACE(c.name);
        QDir(dir.path("searched")).removeRecursively();
        GridView* sideGrid = nullptr;
        GridView* fileList = nullptr;
        if (c.dependencies) {
            // Two libraries: the first used by one program, the second by two.
            dir.file("searched/lib/libkeya.so", ElfBuilder::sharedObject({}));
            dir.file("searched/lib/libkeyb.so", ElfBuilder::sharedObject({}));
            const std::pair<const char*, QList<QByteArray>> programs[] = {
                {"searched/prog1", {"libkeya.so"}}, {"searched/prog2", {"libkeyb.so"}}, {"searched/prog3", {"libkeyb.so"}}};
            for (const auto& [rel, needed] : programs) {
                dir.file(rel, ElfBuilder::sharedObject(needed, "$ORIGIN/lib"));
                QFile::setPermissions(dir.path(rel), QFile::permissions(dir.path(rel)) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
            }
            ASSERT_TRUE(searchFromPanel(QStringLiteral("Create a Dependency List"), QString()));
            if (auto* pane = dynamic_cast<cDependencyDisplay*>(win->cDependencyDisplay.get())) {
                sideGrid = pane->dependencyGrid();
                fileList = pane->grid();
            }
        } else {
            threeKinds();
            if (cExtensions* pane = byType()) {
                sideGrid = pane->typeGrid();
                fileList = pane->grid();
            }
        }
        ASSERT_TRUE(sideGrid && fileList);
        GridView& side = *sideGrid;
        GridView& files = *fileList;
        ASSERT_GE(side.Rows(), 3);
        if (!win->isActiveWindow()) {
            win->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        }
        GridInput::click(side, 1);
        ASSERT_EQ(QApplication::focusWidget(), &side) << describe(QApplication::focusWidget());
        typeKey(Qt::Key_Down);
        EXPECT_EQ(side.Row(), 2);
        ASSERT_EQ(QApplication::focusWidget(), c.focusOnFileList ? static_cast<QWidget*>(&files) : &side)
            << describe(QApplication::focusWidget());
        typeKey(Qt::Key_Down);
        if (c.focusOnFileList) {
            EXPECT_EQ(side.Row(), 2);
            EXPECT_EQ(files.Row(), 2);
        } else {
            EXPECT_EQ(side.Row(), 3);
        }
        closeResults();
    }
}

// The result comes up while the user is in another window: back in the main window, the keys go
// to the list, in each pane whose preview holds the list while it follows the row.
TEST_F(GridKeysTest, TheListHasTheKeysWhenTheUserComesBackToTheResult) {
    eightFiles();
    struct Pane {
        const char* caption;
        std::function<GridView*()> search;
    };
    const std::vector<Pane> panes{
        {"File Finder", [&]() -> GridView* { cFoundFiles* p = search(2); return p ? p->grid() : nullptr; }},
        {"Find Files by Type", [&]() -> GridView* { cExtensions* p = byType(); return p ? p->grid() : nullptr; }},
        {"Find Duplicate Files", [&]() -> GridView* {
             for (int i = 1; i <= 2; ++i) dir.file(QStringLiteral("searched/d%1/same.bin").arg(i), "same");
             cDuplicates* p = DuplicateSearchRun::search(*win, QStringLiteral("Find Duplicate Files"), dir.path("searched"), 2);
             return p ? p->grid() : nullptr;
         }},
    };
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.caption);
        QWidget elsewhere;
        elsewhere.setWindowTitle(QStringLiteral("another program"));
        elsewhere.resize(300, 200);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        GridView* files = pane.search();
        ASSERT_TRUE(files);
        ASSERT_FALSE(win->isActiveWindow());
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        EXPECT_EQ(QApplication::focusWidget(), files) << describe(QApplication::focusWidget());
        const int row = files->Row();
        typeKey(Qt::Key_Down);
        EXPECT_EQ(files->Row(), row + 1);
        publishedCautions.emplace(&cautions);
        TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
        const QByteArray before = pendingFile();
        typeKey(Qt::Key_Delete);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(pendingFile().count("\r\n"), before.count("\r\n") + 1) << pendingFile().toStdString();
        publishedCautions.reset();
        closeResults();
    }
}

// Synchronisation: after the right side was used, a click on the left grid gives it the keys; the
// three grids follow it, and Delete offers the left side first and marks the left file.
TEST_F(SyncPaneTest, KeysAfterAClickActOnTheClickedSide) {
    cSynchronize* pane = sixPairsStudiedInFront();
    ASSERT_TRUE(pane);
    GridView& left = *pane->leftGrid();
    GridView& right = *pane->rightGrid();
    GridView& diff = *pane->differenceGrid();
    GridInput::click(right, 1);
    GridInput::click(left, 3);
    EXPECT_EQ(QApplication::focusWidget(), &left) << describe(QApplication::focusWidget());
    for (const auto& [key, modifiers, row] : {std::tuple{Qt::Key_Down, Qt::KeyboardModifiers{}, 4}, {Qt::Key_End, Qt::KeyboardModifiers{}, 6},
                                              {Qt::Key_Home, Qt::KeyboardModifiers{}, 1}, {Qt::Key_End, Qt::ControlModifier, 6},
                                              {Qt::Key_Home, Qt::ControlModifier, 1}, {Qt::Key_Down, Qt::KeyboardModifiers{}, 2}}) {
        SCOPED_TRACE(row);
        typeKey(key, modifiers);
        EXPECT_EQ(GridInput::selected(left), QList<int>{row});
        EXPECT_EQ(right.Row(), row);
        EXPECT_EQ(diff.Row(), row);
    }
    SyncDialogs dialogs;
    DialogService::BackendOverride over(dialogs);
    QStringList offered;
    dialogs.act = [&](frmTools& d) {
        if (d.Tag() != QLatin1String("WhichGrid")) return;
        for (int i = 0; i <= d.Opt.UBound(); ++i) offered << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
        d.CommandCtl(0)->click();
    };
    typeKey(Qt::Key_Delete);
    EXPECT_EQ(dialogs.windows.value(0), QStringLiteral("Select Active Grid"));
    EXPECT_EQ(offered, (QStringList{"Left Side*", "Right Side"}));
    EXPECT_EQ(pendingFile(), dir.path("L/f2.txt").toUtf8() + "\tManual Delete [ Found Files List ]|\r\n");
    closeResults();
}

// A key acts on the side of the grid it is typed in: in the left grid on the left side, though a
// menu command chose the right side meanwhile; in the difference grid on the side active before,
// the left one after a click there. Each Delete offers that side first and marks its file.
TEST_F(SyncPaneTest, KeysActOnTheSideOfTheirGrid) {
    cSynchronize* pane = sixPairsStudiedInFront();
    ASSERT_TRUE(pane);
    GridView& left = *pane->leftGrid();
    GridView& right = *pane->rightGrid();
    GridView& diff = *pane->differenceGrid();
    SyncDialogs dialogs;
    DialogService::BackendOverride over(dialogs);
    QStringList offered;
    int pick = -1;  // the option the chooser is answered with; -1 leaves its preset
    dialogs.act = [&](frmTools& d) {
        if (d.Tag() != QLatin1String("WhichGrid")) return;
        QString line;
        for (int i = 0; i <= d.Opt.UBound(); ++i) line += d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("* ") : QStringLiteral(" "));
        offered << line.trimmed();
        if (pick >= 0) d.Opt(pick)->click();
        d.CommandCtl(0)->click();
    };

    GridInput::click(left, 3);
    ASSERT_EQ(QApplication::focusWidget(), &left) << describe(QApplication::focusWidget());
    pick = 1;
    chooseFromMenu(*win, QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dir.path("R/f3.txt"));
    pick = -1;
    // The chooser gone, the main window is active again with the keyboard where it was.
    if (!win->isActiveWindow()) {
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    ASSERT_EQ(QApplication::focusWidget(), &left) << describe(QApplication::focusWidget());
    typeKey(Qt::Key_Delete);
    EXPECT_EQ(offered, (QStringList{"Left Side* Right Side", "Left Side* Right Side"}));
    EXPECT_EQ(pendingFile(), dir.path("L/f3.txt").toUtf8() + "\tManual Delete [ Found Files List ]|\r\n");

    offered.clear();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    GridInput::click(right, 1);
    GridInput::click(diff, 4, 0);
    ASSERT_EQ(QApplication::focusWidget(), &diff) << describe(QApplication::focusWidget());
    typeKey(Qt::Key_Delete);
    EXPECT_EQ(offered, QStringList{"Left Side* Right Side"});
    EXPECT_TRUE(pendingFile().endsWith(dir.path("L/f4.txt").toUtf8() + "\tManual Delete [ Found Files List ]|\r\n")) << pendingFile().toStdString();
    closeResults();
}
