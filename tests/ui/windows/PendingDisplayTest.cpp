/*
 * Drives the pending-deletes window, mostly through the main window, and checks what the user, the
 * trace and the saved list show afterwards. The fixture publishes a never-delete list and creates
 * a pending list, and the tests swap the process-wide service functions for lambdas that record
 * calls, add reasons or throw. Files are put on the list first, then the window is opened by
 * showPendingDisplay, by the menu command or by constructing it directly. Scripted answers or a
 * dialog driver stand in for the user while it is open. The pending list and the service table are
 * process-wide state, so the fixture restores one and drops the other after a test.
 */
#include "shell/MainWindowFixture.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/Format.h"
#include "core/cFormUtil.h"
#include "core/cKeepers.h"
#include "files/SelectedFilesList.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "shell/FunctionFactory.h"
#include "shell/MoveCopyDriver.h"
#include "support/ProcessContextOverride.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/GridView.h"
#include "ui/windows/frmPending.h"
#include "core/StringTable.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include "support/widgets/Trigger.h"
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace PendingDisplayTestParts {
// The never-delete list, the caution messages and the pending-deletes list the opening uses;
// the services it calls are put back afterwards.
class PendingDisplayTest : public MainWindowTest {
protected:
    // The base set-up has to run first because it provides win. The service table is copied before
    // a test can replace an entry, and createPendingList fills the process-wide pointer that
    // list() dereferences.
    void SetUp() override {
        MainWindowTest::SetUp();
        saved = FunctionFactory::services();
        win->createPendingList(QStringLiteral("frmMain"));
    }
    void TearDown() override {
        FunctionFactory::services() = saved;
        ProcessObjects::instance().zappedFiles.reset();
        MainWindowTest::TearDown();
    }
    // Looks the list up on every call, so it follows a test that replaces the object. It must not
    // be called between a reset and the next createPendingList, when the pointer is null.
    cZappedFiles& list() { return *ProcessObjects::instance().zappedFiles; }
    // Returns the status messages in trace order, without whatever precedes the marker. A line
    // ending in ">>Status Update: Protected List Completed" yields "Protected List Completed";
    // lines without the marker are skipped.
    QStringList statusLines() const {
        QStringList out;
        const QString marker = QStringLiteral(">>Status Update: ");
        for (const QString& line : trace().split(QStringLiteral("\r\n")))
            if (const qsizetype at = line.indexOf(marker); at >= 0) out << line.mid(at + marker.size()).trimmed();
        return out;
    }
    FunctionFactory::Services saved;
    // Declaration order matters from here on: members are destroyed in reverse, so each publishing
    // member goes before the object whose address it was given, and formUtil goes before forms.
    cKeepers keepers{QStringLiteral("/nonexistent-root")};
    ScopedPublish<cKeepers> keepersPublished{&keepers};
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> formUtilPublished{&formUtil};
    TestDir dir;
};
}
using namespace PendingDisplayTestParts;

// The sources mark their files first, in order, then a new window opens on the list; a second
// opening adds no reason twice and replaces nothing that is still open.
TEST_F(PendingDisplayTest, MarksTheNeverDeleteFilesThenOpensTheWindow) {
    const QString shared = dir.file("libshared.so", "s");
    QFile dependencies(ws->path() + QStringLiteral("/Dependency.dat"));
    ASSERT_TRUE(dependencies.open(QIODevice::WriteOnly));
    dependencies.write(PathText::encode(shared) + "\r\n");
    dependencies.close();
    QStringList calls;
    // Records the mode it is given and adds the first reason for the file. The other two sources
    // record themselves in the same list, so their relative order can be checked.
    FunctionFactory::services().GetSharedFiles = [&](const QString& mode) {
        calls << QStringLiteral("shared:") + mode;
        keepers.addKeeperFile(shared, QStringLiteral("Shared Library"));
    };
    FunctionFactory::services().GetProtectedFiles = [&](const QString& mode) { calls << QStringLiteral("protected:") + mode; };
    FunctionFactory::services().getActiveFiles = [&] {
        calls << QStringLiteral("active");
        keepers.addKeeperFile(shared, QStringLiteral("ACTIVE"));
    };
    ASSERT_TRUE(list().zapFile(shared, QStringLiteral("Manual Delete"), QString()));
    list().persistZappedFiles();
    // One pair of answers for each of the two openings: the caution about a required file, then
    // the window itself. Both are closed, so neither waits for a user.
    for (int i = 0; i < 2; ++i) {
        TestEnv::answer(QStringLiteral("may be a required file such as"), QStringLiteral("close"));
        TestEnv::answer(QStringLiteral("Show Pending Deletes"), QStringLiteral("close"));
    }
    win->showPendingDisplay(QStringLiteral("test"));
    QApplication::processEvents();
    // The second opening goes through the menu command instead of a direct call. Both hand the
    // sources the mode "Show Pending Deletes"; the "test" passed above does not reach them.
    win->menuProcess(QStringLiteral("Show Pending Deletes"));
    QApplication::processEvents();
    EXPECT_EQ(calls, (QStringList{"shared:Show Pending Deletes", "protected:Show Pending Deletes", "active", "shared:Show Pending Deletes",
                                  "protected:Show Pending Deletes", "active"}));
    // Two openings make four addKeeperFile calls for this path, two per reason, yet each reason
    // appears once, in the order it was first added.
    EXPECT_EQ(keepers.checkFile(shared), QStringLiteral("Shared Library|ACTIVE|On Dependency List"));
    const QStringList status = statusLines();
    const QStringList expected{QStringLiteral("Building Protected List"), QStringLiteral("Protected List Completed"),
                               QStringLiteral("Pending Deletes Display Created.")};
    // Other status lines may come before these, so the check starts at the first match and then
    // requires the three messages to follow one another with nothing between them.
    const qsizetype first = status.indexOf(expected.first());
    ASSERT_GE(first, 0) << status.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(status.mid(first, 3), expected);
    EXPECT_FALSE(win->pendingForm);  // the window closed and told the main window
    EXPECT_EQ(win->QlblZapCount->caption(), QStringLiteral(" 1 Pending Deletes "));
    // Opening and closing the window leaves the listed file on disk; being pending does not delete
    // it.
    EXPECT_TRUE(QFile::exists(shared));
}

// The opening records its one trace line; an automation error in a source shows no box: its
// record goes to the trace and the window does not open.
TEST_F(PendingDisplayTest, AnAutomationErrorEndsTheOpeningQuietly) {
    ASSERT_TRUE(list().zapFile(dir.file("a.txt", "a"), QStringLiteral("Manual Delete"), QString()));
    QStringList calls;
    // Records itself before throwing, so the call list shows that the opening got this far and
    // that the two later sources were never reached.
    FunctionFactory::services().GetSharedFiles = [&](const QString&) {
        calls << QStringLiteral("shared");
        throw AppError(-5, QStringLiteral("Automation failed"), QStringLiteral("cRegisteredSharedDlls"));
    };
    FunctionFactory::services().GetProtectedFiles = [&](const QString&) { calls << QStringLiteral("protected"); };
    FunctionFactory::services().getActiveFiles = [&] { calls << QStringLiteral("active"); };
    // Emptied here so that the check for an empty history covers this opening alone.
    DialogService::instance().clearHistory();
    win->showPendingDisplay(QStringLiteral("test"));
    QApplication::processEvents();
    EXPECT_EQ(calls, QStringList{QStringLiteral("shared")});
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_FALSE(win->pendingForm);
    const QString lines = trace();
    // The leading ">>" and the line end keep the error record out of the count, since that record
    // also contains "frmMainshowPendingDisplay:test" but has "|Para=" after it.
    EXPECT_EQ(lines.count(QStringLiteral(">>frmMainshowPendingDisplay:test\r\n")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("UNHANDLED EXCEPTION:frmMainshowPendingDisplay:test|Para=|loc=2|Err=Automation failed|Err Number =-5")))
        << lines.toStdString();
}

TEST_F(PendingDisplayTest, CountsAndTheSelectedFilesGridFollowTheList) {
    EXPECT_EQ(win->zapCount(), 0);
    EXPECT_EQ(win->zapSize(), 0);
    // The content "123" is three bytes long, which is the size expected from zapSize below.
    ASSERT_TRUE(list().zapFile(dir.file("a", "123"), QStringLiteral("r"), QString()));
    EXPECT_EQ(win->zapCount(), 1);
    EXPECT_EQ(win->zapSize(), 3);

    win->dimSelectedFiles(1);
    const QString d = Format::generalDate(39449.5);
    // The record's fields are separated by "|", so a "|" inside the file name is written as %7C.
    // For i = 1 the name "f%7C1" must come back as "f|1" in the second data row. The last argument
    // is 5 and then 6, yet the entries are expected in rows 1 and 2.
    for (int i = 0; i < 2; ++i)
        win->addSelectedFiles(d + QLatin1Char('|') + d + QLatin1Char('|') + d + QStringLiteral("|1234567|0|f%7C") + QString::number(i) +
                                  QStringLiteral("|/tmp|||Text|"),
                              i + 5);
    GridView grid;
    // Starting from zero rows makes the heading line added below row 0, which is then fixed. Its
    // nine tab-separated titles fill the nine columns, and two entries bring the row count to 3.
    grid.Rows(0);
    grid.Cols(9);
    grid.AddItem(QStringLiteral("#\tFile Name\tFolder Path\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"));
    grid.FixedRows(1);
    win->addSelectedFilesToGrid(grid);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("f|1"));
    EXPECT_EQ(grid.TextMatrix(1, 3), Format::thousands(1234567));
    // Columns 7 and 8 are the ones headed Created and Attributes; they are filled from the same
    // record but kept out of view.
    EXPECT_TRUE(grid.ColHidden(7));
    EXPECT_TRUE(grid.ColHidden(8));
}

// The list saved at shutdown is what the next start loads.
TEST_F(PendingDisplayTest, TheListIsSavedAtShutdownAndLoadedAtStart) {
    const QString file = dir.file("kept.txt", "k");
    ASSERT_TRUE(list().zapFile(file, QStringLiteral("r"), QString()));
    bool cancel = false;
    win->Form_QueryUnload(cancel, frmMain::vbAppWindows);
    // One line per file: the encoded path, a tab, the reason followed by "|", and a CR LF. The
    // path is compared in encoded form because that is how it is stored.
    EXPECT_EQ(ws->read(QStringLiteral("pending.del")), PathText::encode(file) + "\tr|\r\n");
    // Dropping the list in memory leaves the saved file as the only place the new list can get its
    // entry from.
    ProcessObjects::instance().zappedFiles.reset();
    win->createPendingList(QStringLiteral("frmMain"));
    EXPECT_EQ(list().zapCount(), 1);
    EXPECT_TRUE(list().checkDictionaryExists(file));
}

// The window's bar and menus as a user meets them under the main window: two groups, ten buttons
// in their places with their pictures, three menus whose items carry theirs; a bar button pressed
// by the caption it shows does its work.
TEST_F(PendingDisplayTest, BarAndMenusShowTheirCommandsAndPictures) {
    sessionOptions().ShowExplorerMenu(true);
    for (const char* name : {"a", "b"}) ASSERT_TRUE(list().zapFile(dir.file(QString::fromLatin1(name), "x"), QStringLiteral("r"), QString()));
    list().persistZappedFiles();
    QPointer<frmPending> w = new frmPending;
    w->prepare(QStringLiteral("Show Pending Deletes"));
    w->show();
    w->resize(1024, 768);
    QApplication::processEvents();
    // Both sides of a comparison are brought to one pixel format, so that a difference in storage
    // format alone does not count as a different picture.
    auto image = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };

    ShortcutGroup* functions = w->QShortcutBar->Group(QStringLiteral("GENFUNCTIONS"));
    ShortcutGroup* management = w->QShortcutBar->Group(QStringLiteral("GENMANAGEMENT"));
    ASSERT_TRUE(functions && management);
    EXPECT_EQ(functions->Header(), QStringLiteral("Functions"));
    EXPECT_EQ(functions->PictureKey(), QStringLiteral("ICO1"));
    EXPECT_EQ(management->Header(), QStringLiteral("Management"));
    EXPECT_EQ(management->PictureKey(), QStringLiteral("ICO3"));
    EXPECT_TRUE(management->isOpen());

    struct Button {
        ShortcutGroup* group;
        const char* caption;
        const char* key;
    };
    // Listed in the order of QBarButton: index 0 belongs to the Functions group and 1 to 9 to
    // Management. The loop below relies on this when it takes the previous button as the one
    // above.
    const Button buttons[] = {{functions, "Hide/Show Left Side Menu", "arrowsboth"},
                              {management, "Archive Selected Files", "zip"},
                              {management, "Move Selected Files", "moving van"},
                              {management, "Send Selected Files to Recycle Bin", "recycle"},
                              {management, "Delete Selected Pending Files", "trash"},
                              {management, "Erase Selected Files", "blankpage"},
                              {management, "Print Deleted Items List", "printers2"},
                              {management, "Remove Selected Items (NO DELETE)", "redx"},
                              {management, "Remove Files with Cautions (NO DELETE)", "exclamation"},
                              {management, "Select All Pending Delete Files", "selectall"}};
    ASSERT_EQ(w->QBarButton.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const Button& want = buttons[i];
        const PowerButton* b = w->QBarButton[i];
        SCOPED_TRACE(want.caption);
        EXPECT_EQ(b->text(), StringTable::shown(QString::fromLatin1(want.caption)));
        EXPECT_EQ(b->parentWidget(), want.group->Panel());
        // Each group's first button at 600, every later one right below its predecessor, which
        // may have grown past 400 to keep a wrapped caption whole.
        EXPECT_EQ(topTw(b), i <= 1 ? 600 : topTw(w->QBarButton[i - 1]) + heightTw(w->QBarButton[i - 1]));
        // Slightly under 400 to allow for rounding to whole pixels: at 15 twips per pixel, 400
        // twips hold 26 full pixels, which is 390 twips.
        EXPECT_GE(heightTw(b), 390);
        const QImage picture = image(win->QiconImages24->picture(QString::fromLatin1(want.key)));
        // Two null images compare equal, so without this check a key missing from the image list
        // could pass as a match.
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(image(b->Picture()) == picture) << "should show " << want.key;
    }

    struct Item {
        const char* caption;
        const char* key;  // "" for no picture
        bool shown;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
        {"Program F&unctions", {{"Show Pending Deletes", "zapped", false}, {"Hide/Show Left Side Menu", "arrowsboth", true},
                                {"Close Display", "redx", true}}},
        {"&Management",
         {{"Archive Selected Files", "zip", true}, {"Move Selected Files", "moving van", true},
          {"Send Selected Files to Recycle Bin", "recycle", true}, {"Delete Selected Pending Files", "trash", true},
          {"Erase Selected Files", "blankpage", true}, {"Print Pending Items List", "printers2", true},
          {"Remove Selected Items (NO DELETE)", "redx", true}, {"Remove Files with Cautions", "exclamation", true},
          {"Select All Pending Delete Files", "selectall", true}}},
        {"&Help", {{"Open the Help File", "", true}}},
    };
    const QList<QAction*> bar = w->QMenuBarCtl->actions();
    ASSERT_EQ(bar.size(), 3);
    for (size_t m = 0; m < menus.size(); ++m) {
        const auto& [title, items] = menus[m];
        SCOPED_TRACE(title);
        QAction* menu = bar[static_cast<qsizetype>(m)];
        EXPECT_EQ(menu->text(), StringTable::shown(QString::fromLatin1(title)));
        EXPECT_TRUE(menu->isVisible());
        // This includes hidden actions, so "Show Pending Deletes" counts towards the size and
        // position of the first menu's items although it must not be visible in this window.
        const QList<QAction*> shown = menu->menu()->actions();
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            const QAction* a = shown[static_cast<qsizetype>(i)];
            SCOPED_TRACE(items[i].caption);
            EXPECT_EQ(a->text(), StringTable::shown(QString::fromLatin1(items[i].caption)));
            EXPECT_EQ(a->isVisible(), items[i].shown);
            if (!*items[i].key) {
                EXPECT_TRUE(a->icon().isNull());
                continue;
            }
            const QImage picture = image(win->QiconImages16->picture(QString::fromLatin1(items[i].key)));
            EXPECT_TRUE(image(a->icon().pixmap(16, 16)) == picture) << "should show " << items[i].key;
        }
    }

    PowerButton* selectAll = nullptr;
    // The button is found by the caption as StringTable shows it, because that is the text it
    // carries, not the literal.
    for (PowerButton* b : w->QBarButton)
        if (b->text() == StringTable::shown(QStringLiteral("Select All Pending Delete Files"))) selectAll = b;
    ASSERT_TRUE(selectAll && selectAll->isVisible());
    QTest::mouseClick(selectAll, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Grid->SelectedRows(), 2);
    delete w.data();
}

// Opened from the main window with the left-side bar switched off, the window shows no bar and
// its grid starts at the left edge. "Hide/Show Left Side Menu" from the menu shows the bar 2360
// twips wide with the Management group open, and turns the option on for the rest of the run; the
// same command from the bar then hides it again at width 0 (the option on, the bar takes no room),
// and the menu shows it once more. Nothing is stored: the next start still reads the bar off.
TEST_F(PendingDisplayTest, HideShowShowsTheBarAndTurnsTheOptionOnForTheRun) {
    // The stored setting and the running option are set separately, both to off, so the end of the
    // test can show that only the option changed.
    common.RegDB_SetValue(QStringLiteral("ShowExplorerBar"), QStringLiteral("False"));
    sessionOptions().ShowExplorerMenu(false);
    ASSERT_TRUE(list().zapFile(dir.file("a.txt", "a"), QStringLiteral("Manual Delete"), QString()));
    list().persistZappedFiles();
    FunctionFactory::services().GetSharedFiles = [](const QString&) {};
    FunctionFactory::services().GetProtectedFiles = [](const QString&) {};
    FunctionFactory::services().getActiveFiles = [] {};
    showWithClient(1024, 700);
    win->loadAppWaiting(QStringLiteral("test"));  // the home screen, which takes commands
    // Set as the last step of the callback. A failed ASSERT inside the lambda returns from the
    // lambda only, so this flag is what tells the test body that all the steps were reached.
    bool acted = false;
    MoveCopyDriver driver;
    driver.onPending = [&](frmPending& w) {
        w.show();
        // Positions and visibility are read only once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ShortcutGroup* functions = w.QShortcutBar->Group(QStringLiteral("GENFUNCTIONS"));
        ShortcutGroup* management = w.QShortcutBar->Group(QStringLiteral("GENMANAGEMENT"));
        EXPECT_FALSE(w.QShortcutBar->isVisible());
        EXPECT_EQ(w.Grid->x(), 0);

        // Here trigger runs the command from the menu, the only way in while the bar is hidden;
        // press further down works on the bar itself.
        ASSERT_TRUE(trigger(w, QStringLiteral("Hide/Show Left Side Menu")));
        QApplication::processEvents();
        EXPECT_TRUE(sessionOptions().ShowExplorerMenu());
        EXPECT_TRUE(w.QShortcutBar->isVisible());
        EXPECT_EQ(w.QShortcutBar->width(), twipsToPixels(2360));
        EXPECT_EQ(w.Grid->x(), twipsToPixels(2360));
        EXPECT_TRUE(management->isOpen());
        EXPECT_FALSE(functions->isOpen());

        // The bar's own button sits in the Functions group: a user opens it, then presses it.
        ASSERT_TRUE(press(w, QStringLiteral("Functions")));
        QApplication::processEvents();
        ASSERT_TRUE(press(w, StringTable::shown(QStringLiteral("Hide/Show Left Side Menu"))));
        QApplication::processEvents();
        EXPECT_TRUE(sessionOptions().ShowExplorerMenu());
        EXPECT_EQ(w.leftMenuWidth, 0);
        // Unlike at the start, the bar now counts as visible and is hidden by its width alone,
        // because the option stays on.
        EXPECT_TRUE(w.QShortcutBar->isVisible());
        EXPECT_EQ(w.QShortcutBar->width(), 0);
        EXPECT_EQ(w.Grid->x(), 0);

        ASSERT_TRUE(trigger(w, QStringLiteral("Hide/Show Left Side Menu")));
        QApplication::processEvents();
        EXPECT_TRUE(w.QShortcutBar->isVisible());
        EXPECT_EQ(w.QShortcutBar->width(), twipsToPixels(2360));
        EXPECT_EQ(w.Grid->x(), twipsToPixels(2360));
        // The Functions group was opened to reach the button, yet showing the bar again brings
        // back Management as the open group.
        EXPECT_TRUE(management->isOpen());
        EXPECT_FALSE(functions->isOpen());
        acted = true;
    };
    // Declared after the driver, so the override ends before the driver it refers to is destroyed.
    // It has to be in place before the command below opens the window.
    DialogService::BackendOverride over(driver);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Show Pending Deletes")));
    QApplication::processEvents();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(win->pendingForm);
    EXPECT_TRUE(sessionOptions().ShowExplorerMenu());
    // The fallback passed is "True", so reading "False" proves the stored value is still there and
    // unchanged; a missing value would have come back as "True".
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("ShowExplorerBar"), QStringLiteral("True")), QStringLiteral("False"));
}
