// Commands the user reaches from a finished search in the real main window with its left bar:
// the File Tools of the row the search leaves current, and the duplicate results' save button.
#include "DuplicateSearchRun.h"
#include "shell/LeftBarFixture.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "support/ProcessContextOverride.h"
#include "support/widgets/GridInput.h"
#include "ui/FormsDirectory.h"
#include "panes/cDuplicates.h"
#include "panes/cFoundFiles.h"
#include "platform/DialogService.h"
#include "support/TestDir.h"
#include "ui/controls/GridView.h"
#include <QFile>
#include <QPushButton>
#include <QTest>

class ResultToolsReach : public LeftBarTest {
protected:
    void SetUp() override {
        LeftBarTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        load();
        home();
        DialogService::instance().clearHistory();
    }
    void TearDown() override {
        if (win && (win->cFoundFiles || win->cDuplicates)) DuplicateSearchRun::closeResults(*win);
        LeftBarTest::TearDown();
    }
    // The File Finder over the fixture folder, started from its caption as the menu does.
    cFoundFiles* find() {
        DuplicateSearchRun::search(*win, QStringLiteral("File Finder"), dir.path("searched"), -1);
        QApplication::processEvents();
        return dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    }
    // A click where the user sees the button: whatever widget lies on top there takes it.
    void clickOnScreen(QWidget* button) {
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        QWidget* top = win->window();
        const QPoint at = button->mapTo(top, button->rect().center());
        QWidget* hit = top->childAt(at);
        ASSERT_TRUE(hit) << "nothing under " << button->objectName().toStdString();
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, at));
        QApplication::processEvents();
    }
    TestDir dir;
};

// One found file: its File Tools are there once the search ends, in the menu and in the group;
// a second search of the same kind fills them again.
TEST_F(ResultToolsReach, FileToolsOfTheRowASearchLeavesCurrent) {
    dir.file("searched/only.txt", "plain words of a text file\n");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cFoundFiles* pane = find();
        ASSERT_TRUE(pane && pane->grid());
        ASSERT_EQ(pane->grid()->Rows(), 2);
        EXPECT_EQ(win->lastSelectedFile, dir.path("searched/only.txt"));
        EXPECT_TRUE(win->Qmenu1g[1]->isVisible());
        const QStringList tools = panelButtons(6);
        EXPECT_TRUE(tools.contains(QStringLiteral("File Information"))) << tools.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(tools.contains(QStringLiteral("View Hex Dump"))) << tools.join(QLatin1Char('|')).toStdString();
        DuplicateSearchRun::closeResults(*win);
    }
}

// The File Tools follow the type of the clicked file: a marked row clicked right after an
// unmarked one of its type still offers "Delete Selected File", and pressing it leaves the file
// on the pending-deletes list once, its row marked.
TEST_F(ResultToolsReach, AMarkedRowAfterAnUnmarkedOneOfItsTypeListsItsFileOnce) {
    const QString marked = dir.file("searched/a.txt", "first text\n");
    dir.file("searched/b.txt", "second text\n");
    cZappedFiles list;
    cZappedFiles::current(&list);
    FormsDirectory windows;
    cFormUtil cautions(&windows);
    ScopedPublish<cFormUtil> published(&cautions);
    cFoundFiles* pane = find();
    ASSERT_TRUE(pane && pane->grid());
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 3);
    const int a = grid->TextMatrix(1, 1) == QLatin1String("a.txt") ? 1 : 2;
    const int b = 3 - a;
    auto deleteItem = [&]() -> QAction* {
        for (QAction* item : win->Qmenu1g)
            if (item->text() == QLatin1String("Delete Selected File")) return item;
        return nullptr;
    };
    ASSERT_TRUE(deleteItem());
    auto listBytes = [] {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    GridInput::click(*grid, a);
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    const QByteArray once = listBytes();
    ASSERT_TRUE(once.startsWith(marked.toUtf8() + '\t')) << once.constData();
    GridInput::click(*grid, b);
    EXPECT_TRUE(deleteItem()->isVisible());
    GridInput::click(*grid, a);
    EXPECT_TRUE(deleteItem()->isVisible());
    EXPECT_TRUE(panelButtons(6).contains(QStringLiteral("Delete Selected File")));

    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    deleteItem()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(listBytes(), once);
    EXPECT_EQ(list.zapCount(), 1);
    EXPECT_TRUE(grid->TextMatrix(a, 1).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_FALSE(grid->TextMatrix(b, 1).startsWith(QStringLiteral("Deleted: ")));
    cZappedFiles::current(nullptr);
}

// The found files pane shows its own top menus and hides the others.
TEST_F(ResultToolsReach, FoundFilesPaneTopMenus) {
    dir.file("searched/only.txt", "words\n");
    ASSERT_TRUE(find());
    QList<int> shown;
    for (int g = 0; g < win->Qmenu1.size(); ++g)
        if (win->Qmenu1[g]->menuAction()->isVisible()) shown << g;
    EXPECT_EQ(shown, (QList<int>{1, 6, 11, 12}));
    EXPECT_EQ(win->Qmenu1[6]->title(), QStringLiteral("&File Tools"));
    EXPECT_EQ(win->Qmenu1[11]->title(), QStringLiteral("&List Functions"));
}

// Duplicate Tools "Save Search Results": the button pressed where it is seen writes DUPSAVE.DAT,
// which the reload reads back into the same set.
TEST_F(ResultToolsReach, SaveSearchResultsWritesTheFileTheReloadReads) {
    dir.file("searched/p/a.txt", "same bytes");
    dir.file("searched/q/a.txt", "same bytes");
    cDuplicates* pane = DuplicateSearchRun::search(*win, QStringLiteral("Find Duplicate Files"), dir.path("searched"), 2);
    ASSERT_TRUE(pane);
    QFile::remove(cDuplicates::savedResultsPath());
    ASSERT_TRUE(group("DUPTOOLS")->Visible());
    group("DUPTOOLS")->Open();
    QApplication::processEvents();
    PowerButton* open = nullptr;
    for (int i : win->QBarButton.indices())
        if (win->QBarButton(i)->Caption() == QLatin1String("Save Search Results") && win->QBarButton(i)->isVisible())
            open = win->QBarButton(i);
    ASSERT_TRUE(open) << panelButtons(7).join(QLatin1Char('|')).toStdString();
    clickOnScreen(open);
    QPushButton* save = nullptr;
    for (QPushButton* b : win->findChildren<QPushButton*>())
        if (b->text().trimmed() == QLatin1String("Save Search Results") && b->isVisible()) save = b;
    ASSERT_TRUE(save);
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    clickOnScreen(save);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    QFile saved(cDuplicates::savedResultsPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const QByteArray p = dir.path("searched/p/").toUtf8();
    const QByteArray q = dir.path("searched/q/").toUtf8();
    EXPECT_EQ(bytes.toStdString(), ("3\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n1,\"a.txt\",\"" + p +
                                    ",\",\"\"\r\n1,\"a.txt\",\"" + q + ",\",\"\"\r\n\r\n")
                                       .toStdString());
    DuplicateSearchRun::closeResults(*win);
    win->reloadSavedDupSearch();
    auto* reloaded = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
    ASSERT_TRUE(reloaded && reloaded->setsGrid());
    EXPECT_EQ(reloaded->setsGrid()->Rows(), 2);
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
}
