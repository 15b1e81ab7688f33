// Every command that yields, run through the real main window with a window closed at its 1st,
// 2nd, ... yield until the command ends before the yield comes: the command's own window, and
// separately the main window (the user's close). Nothing may be freed under the running command
// (the sanitizer build reports any use of freed memory) and the command stops cleanly. Boxes
// count as yields too: while one is open the user can close windows.
#include "YieldCloseFixture.h"
#include "core/DoEvents.h"
#include "files/BackupSet.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/FolderTreeView.h"
#include "support/Trigger.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/PowerButton.h"
#include "ui/cAttributes.h"
#include "ui/cCompareForm.h"
#include "ui/frmBackup.h"
#include "ui/frmGeneric.h"
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// "Process Current Selection" of the Backup Sets window: the walk of the ticked folders, then
// the hand-over to the move and copy dialog, which a closed window never reaches.
TEST_F(YieldClose, BackupSets) {
    tree(4, 3);
    QPointer<frmBackup> window;
    int handedOver = 0;
    const frmBackup::MoveCopyMaker programMaker = frmBackup::moveCopyMaker();
    frmBackup::moveCopyMaker() = [&](frmBackup& owner, const QString&) {
        EXPECT_TRUE(owner.isVisible()) << "a closed window hands nothing over";
        ++handedOver;
    };
    Command c;
    c.prepare = [&] {
        if (!window) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("Backup Sets"));
            window = qobject_cast<frmBackup*>(Forms::byName(QStringLiteral("frmBackup")));
            ASSERT_TRUE(window);
            ASSERT_TRUE(window->FV->setChecked(dir.path("searched"), true));
            window->FV_NodeCheck();
        }
        handedOver = 0;
        // The user's close of the home screen ends the program; with a function shown it returns
        // to the home screen, which the test can do again and again.
        if (win->cAppWaiting) {
            win->allowNoMenuClick(false);
            win->menuProcess(QStringLiteral("File Finder"));
        }
    };
    c.run = [&] { window->CommandCtl[1]->click(); };
    c.closeOwn = [&] { window->close(); };
    both(c, 3);
    frmBackup::moveCopyMaker() = programMaker;
}

// The "Set Base for Content" prompt of the Compare Files window: the window closed while the
// prompt is open.
TEST_F(YieldClose, ByteCompareContentBase) {
    dir.file("searched/a.bin", QByteArray(200, 'a'));
    dir.file("searched/b.bin", QByteArray(200, 'b'));
    QPointer<frmGeneric> window;
    Command c;
    c.prepare = [&] {
        if (window) return;
        home();
        cFoundFiles* pane = search(2);
        ASSERT_TRUE(pane) << boxes.texts.join(QLatin1Char('|')).toStdString();
        GridView* list = pane->grid();
        list->Select(1, 0, list->Rows() - 1, list->Cols() - 1);
        pane->MenuClick(QStringLiteral("Compare Files bit by bit"));
        auto* compare = dynamic_cast<cCompareForm*>(pane->owned(cResultPane::Owned::Compare));
        ASSERT_TRUE(compare);
        window = compare->window();
        ASSERT_TRUE(window);
    };
    c.run = [&] { window->genericMenuClick(QStringLiteral("Set Base for Content")); };
    c.closeOwn = [&] { window->close(); };
    both(c, 1);
}

// "Commit Changes" of the attribute manager over a folder and its sub-folders: once its panel is
// gone the run reports nothing.
TEST_F(YieldClose, AttributeChanges) {
    tree(3, 3);
    sessionOptions().defaultFolderPath(dir.path("searched"));
    common.RegDB_SetValue(QStringLiteral("DefaultFolderPath"), dir.path("searched"));
    std::weak_ptr<cFunctionObject> opened;
    Command c;
    c.prepare = [&] {
        boxes.texts.clear();
        if (opened.lock()) return;
        win->allowNoMenuClick(false);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Manage File Attributes")));
        ASSERT_TRUE(waitFor([this] { return win->cAttributes != nullptr; }));
        opened = win->cAttributes;
        auto* panel = dynamic_cast<cAttributes*>(win->cAttributes.get());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(waitFor([this] { return !win->allowNoMenuClick(); }));
        panel->option(3)->click();
        panel->attributeBox(1)->setChecked(true);
        panel->option(11)->click();
    };
    c.run = [&] {
        auto* panel = dynamic_cast<cAttributes*>(win->cAttributes.get());
        ASSERT_TRUE(panel);
        panel->attributeBox(1)->setChecked(true);
        panel->option(11)->click();
        win->CommandCtl.at(3)->click();
    };
    c.stopped = [&] {
        for (const QString& t : boxes.texts.mid(boxesAtClose))
            EXPECT_FALSE(t.startsWith(QStringLiteral("Attributes Changed on"))) << "reported after the panel went";
    };
    both(c, 3);
}

// The searches of every criteria panel, by the caption of their command: the walk, the reading
// of contents and the display of the results.
class YieldCloseSearch : public YieldClose, public ::testing::WithParamInterface<const char*> {};

TEST_P(YieldCloseSearch, ClosedAtEachYield) {
    tree(3, 3);
    dir.file("searched/d0/same.txt", "same bytes");
    dir.file("searched/d1/same.txt", "same bytes");
    dir.folder("searched/empty/inner");
    Command c;
    c.prepare = [&] { home(); };
    c.run = [&] { runSearch(QString::fromLatin1(GetParam())); };
    both(c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, YieldCloseSearch,
    ::testing::Values("File Finder", "Find Duplicate Files", "Find Files by Type", "Display Folder Structure with Storage Totals",
                      "Find Empty Folders", "Folder Name Search", "Program and Application Files", "Microsoft Office Files",
                      "Microsoft Word Duplicate Content Search", "MP3 Duplicate Content Search",
                      "Shortcut Links and Program Information Files", "Create a Dependency List"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "s" + std::to_string(info.index); });

// The commands of the result panes on their rows, by caption through the main window's menu:
// the duplicate tools, the comparison of contents, the listing by folder and the folder report.
struct PaneCommand {
    const char* search;
    const char* command;
};

class YieldClosePaneCommand : public YieldClose, public ::testing::WithParamInterface<PaneCommand> {};

TEST_P(YieldClosePaneCommand, ClosedAtEachYield) {
    tree(2, 3, "same bytes");
    Command c;
    c.prepare = [&] {
        home();
        runSearch(QString::fromLatin1(GetParam().search));
        win->menuProcess(QStringLiteral("Select All Files"));
        boxes.texts.clear();
    };
    c.run = [&] { win->menuProcess(QString::fromLatin1(GetParam().command)); };
    both(c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PaneCommands, YieldClosePaneCommand,
    ::testing::Values(PaneCommand{"Find Duplicate Files", "Duplicate File Analysis and Suggestions"},
                      PaneCommand{"Find Duplicate Files", "Delete Older Files"},
                      PaneCommand{"Find Duplicate Files", "Use Combined List"},
                      PaneCommand{"File Finder", "Compare Files bit by bit"},
                      PaneCommand{"File Finder", "View Files by Folder"},
                      PaneCommand{"Display Folder Structure with Storage Totals", "Print Folder Tree Report"}),
    [](const ::testing::TestParamInfo<PaneCommand>& info) { return "c" + std::to_string(info.index); });
