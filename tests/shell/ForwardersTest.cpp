/*
 * Checks how the main window passes user actions on: status texts to its labels, menu picks and
 * label clicks to the dispatcher, tab and text box events to the panes, and a saved search to the
 * function of its code. Tests on StatusLineTest swap the fixture's window for one that records
 * commands instead of running them, then compare the recorded lists. Those on plain MainWindowTest
 * keep the real dispatcher and look at a log file, the dialog history or a log shared by fake
 * panes. Answers to message boxes are queued before the action that raises the box.
 */
#include "MainWindowFixture.h"
#include "platform/DialogService.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QTest>
#include <vector>
#include <gtest/gtest.h>
#include "core/ProcessContext.h"

namespace forwarders_test {
// The main window with the real frame and a dispatcher that only records what reaches it.
class RecordingMain : public frmMain {
public:
    // Does not call the base, so a pick leaves its caption in the list and starts no function. The
    // list grows until a test clears it.
    void menuProcess(const QString& caption) override { captions.append(caption); }
    // An empty optional stands for a pending-deletes list that does not exist yet, which is
    // different from a list holding 0 entries.
    std::optional<qint32> zapCount() const override { return count; }
    // Joins both arguments with '<', so a single string compare checks the function and its
    // caller, as in "File Finder<frmMainuseCommandLinePrompt".
    void MainFunction(const QString& caption, const QString& calledBy) override { started.append(caption + QLatin1Char('<') + calledBy); }
    QStringList captions;
    QStringList started;
    std::optional<qint32> count;
};
}
using namespace forwarders_test;

class StatusLineTest : public MainWindowTest {
protected:
    // Runs the base set-up first for the environment it prepares, then replaces the window it made
    // with the recording one.
    void SetUp() override {
        MainWindowTest::SetUp();
        // Destroys the fixture's window before the next one is built. With only the later
        // reset(r), both main windows would exist for a moment, because the new one is constructed
        // before the old one is released.
        win.reset();
        auto* r = new RecordingMain;
        rec = r;
        win.reset(r);
        // A child widget reports isVisible() as false while its window is hidden, so the label
        // checks need the window on screen.
        win->show();
    }
    // The same object that win owns, kept under its own type to reach the recorded lists. It must
    // not be deleted here and is valid only as long as win holds that window.
    RecordingMain* rec = nullptr;
};

TEST_F(StatusLineTest, FramesTextAndShowsPendingDeletesCount) {
    struct Case {
        std::optional<qint32> count;
        bool countShown;
        const char* countCaption;
    };
    // A count of 0 hides the label and leaves its caption alone; 1 still reads "Deletes"; 1234
    // shows the thousands separator.
    const Case cases[] = {{0, false, "ZapCount "}, {1, true, " 1 Pending Deletes "}, {1234, true, " 1,234 Pending Deletes "}};
    for (const Case& c : cases) {
        rec->count = c.count;
        // A known caption is put in first, so the 0 case can prove that status() did not rewrite
        // it.
        rec->QlblZapCount->setCaption(QStringLiteral("ZapCount "));
        // Starts from the opposite of the expected visibility. A status() that left the label as
        // it was would then fail in each case.
        rec->QlblZapCount->setVisible(!c.countShown);
        rec->status(QStringLiteral("Searching"));
        EXPECT_EQ(rec->QlblProgramStatus->caption(), QStringLiteral("  Searching  "));
        EXPECT_TRUE(rec->QlblProgramStatus->isVisible());
        EXPECT_EQ(rec->QlblZapCount->isVisible(), c.countShown);
        EXPECT_EQ(rec->QlblZapCount->caption(), QString::fromLatin1(c.countCaption));
    }
    // Looks at the end of the trace only, which is the entry of the last pass. The text is logged
    // with its two blanks on either side, as the label shows it.
    EXPECT_TRUE(ProcessContext::trace()->globalDebug().endsWith(QStringLiteral(">>Status Update:   Searching  \r\n")));

    // An empty text hides the line and leaves the count as it was.
    rec->status(QString());
    // The label is still visible from the last pass, where the count was 1234.
    EXPECT_FALSE(rec->QlblProgramStatus->isVisible());
    EXPECT_TRUE(rec->QlblZapCount->isVisible());

    // Before the pending-deletes list exists the count label is not touched.
    rec->count.reset();
    // Hidden by hand because the earlier steps left it visible; with an empty count, status() must
    // not bring it back.
    rec->QlblZapCount->hide();
    rec->status(QStringLiteral("Early"));
    EXPECT_FALSE(rec->QlblZapCount->isVisible());
}

TEST_F(StatusLineTest, CountClickIsDispatchedLikeTheMenuItem) {
    // Emits the label's signal directly, so what is tested is the connection to the dispatcher and
    // not the mouse handling.
    Q_EMIT rec->QlblZapCount->clicked();
    EXPECT_EQ(rec->captions, QStringList{QStringLiteral("Show Pending Deletes")});
    ASSERT_TRUE(trigger(*rec, QStringLiteral("Show Pending Deletes")));
    // The list was not cleared in between: the first entry comes from the label, the second from
    // the menu item, and both must be the same caption.
    EXPECT_EQ(rec->captions, (QStringList{QStringLiteral("Show Pending Deletes"), QStringLiteral("Show Pending Deletes")}));
}

TEST_F(MainWindowTest, VersionLabelSwitchesOnRealTimeTracking) {
    const QString realTime = QStringLiteral("Logs/RealTime.log");
    win->show();
    ASSERT_TRUE(win->QversionInfo->isVisible());
    // The double click raises the question and waits for its answer, so the answer has to be
    // queued before the click.
    TestEnv::answer(QStringLiteral("Turn on Real Time Tracking?"), QStringLiteral("No"));
    QTest::mouseDClick(win->QversionInfo, Qt::LeftButton);
    win->menuProcess(QStringLiteral("Application Statistics"));
    // The menu command just run would have been logged with tracking on, so a missing file shows
    // that "No" left it off.
    EXPECT_FALSE(QFile::exists(ws->path() + QLatin1Char('/') + realTime));

    TestEnv::answer(QStringLiteral("Turn on Real Time Tracking?"), QStringLiteral("Yes"));
    QTest::mouseDClick(win->QversionInfo, Qt::LeftButton);
    win->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_TRUE(ws->read(realTime).contains(">>frmMainmenuProcess:Application Statistics\r\n\"\r\n"));
    // The history joins kind, title, buttons, text and given answer with tabs. Being the last
    // entry also shows that the statistics command raised no box after the question.
    const QString box = DialogService::instance().history().last();
    EXPECT_EQ(box, QStringLiteral("MSGBOX\tKavrix 4\tYes|No\tTurn on Real Time Tracking?\tYes"));
}

TEST_F(MainWindowTest, TabAndTextBoxForwarders) {
    QStringList log;
    QTabBar* strip = win->tabxx.load(1);
    strip->addTab(QStringLiteral("Name && Location"));
    strip->addTab(QStringLiteral("Date"));
    // Both panel pointers are still unset here, so the call has to return without using either of
    // them.
    win->tabxx_TabClick(1, 1);  // neither panel: nothing, no caption read
    EXPECT_TRUE(log.isEmpty());
    win->cSelectOps = fake(QStringLiteral("cSelectOps"), &log);
    win->tabxx_TabClick(1, 1);
    win->cOptions = fake(QStringLiteral("cOptions"), &log);
    win->tabxx_TabClick(1, 0);
    // The tab index comes in counted from 0 and is passed on counted from 1: click (1, 1) becomes
    // "1,2,Date". The second click, made with both panels present, reaches cOptions alone and
    // carries no caption.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cSelectOps.Tab_TabClick:1,2,Date"), QStringLiteral("cOptions.Tab_TabClick:1,1,")}));

    log.clear();
    win->TextCtl.load(3);
    QLineEdit* other = win->TextCtl.load(4);
    EXPECT_TRUE(win->TextCtl_KeyPress(3, 13));
    // Enter (13) in box 4 has no function and ends in this message box, yet the key still counts
    // as handled. An ordinary letter returns false.
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmMainTextCtl_KeyPress"), QStringLiteral("OK"));
    EXPECT_TRUE(win->TextCtl_KeyPress(4, 13));
    EXPECT_FALSE(win->TextCtl_KeyPress(4, 'a'));
    other->setText(QStringLiteral("abc"));
    win->TextCtl_GotFocus(4);
    EXPECT_EQ(other->selectedText(), QStringLiteral("abc"));
    // Two Enter presses leave one useCommandControl entry, so the one in box 4 never reached the
    // panel.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cSelectOps.useCommandControl:10"), QStringLiteral("cSelectOps.useTextCtl_change")}));
}

// The menu bar as the user reads it: each group's title, each item's caption, key and
// visibility by index, and the caption a pick of the item hands to the dispatcher.
TEST_F(StatusLineTest, EveryMenuItemCarriesItsCaptionKeyAndCommand) {
    struct Item {
        const char* caption;
        const char* key;  // "" for none
        bool hidden;
    };
    struct Group {
        const char* title;
        // A pointer to member, so the table can be written without a window and is applied to the
        // live one in the loop.
        QList<QAction*> frmMain::*items;
        std::vector<Item> entries;
    };
    // Position matters twice: a group's place is its index in Qmenu1, and an entry's place is its
    // index within that group. A new menu item needs its row at the same position, or the rows
    // after it are compared with the wrong actions.
    const Group table[] = {
        {"&Information", &frmMain::Qmenu1a,
         {{"Getting Started", "", false}, {"How To", "", false}, {"-", "", false}, {"Close", "Ctrl+Q", false}}},
        {"&Program Functions", &frmMain::Qmenu1b,
         {{"Set Program Options", "F4", false}, {"Show Pending Deletes", "F7", false}, {"Application Statistics", "", false},
          {"Revision History", "", false}, {"Backup Sets", "", false}, {"Download Program Updates", "", false},
          {"Hide/Show Left Side Menu", "F8", false}, {"Show Search Criteria", "", false}}},
        {"Fil&e Functions", &frmMain::Qmenu1c,
         {{"File Finder", "F2", false}, {"Find Duplicate Files", "F3", false}, {"Find Files by Type", "", false},
          {"File System Snapshot", "", true}}},
        {"F&older Functions", &frmMain::Qmenu1d,
         {{"Display Folder Structure with Storage Totals", "F5", false}, {"Synchronize Folder Structures", "", false},
          {"Identify Special Folders", "", false}, {"Find Empty Folders", "", false}, {"Folder Name Search", "", false}}},
        {"&System Functions", &frmMain::Qmenu1e,
         {{"Kavrix File Explorer", "F6", false}, {"Create a Dependency List", "", false},
          {"Display Drive(s) Information", "", false}, {"Cleanup Common Wasted Space", "F9", false},
          {"Identify System Protected Files", "", false}, {"Identify Registered Shared DLLs", "", false},
          {"Display Active Processes", "", false}, {"Display File Associations", "", false},
          {"Remove Applications", "", false}}},
        {"&Miscellaneous Utilities", &frmMain::Qmenu1f,
         {{"Manage File Attributes", "", false}, {"Program and Application Files", "", false},
          {"Microsoft Office Files", "", false}, {"Microsoft Word Duplicate Content Search", "", false},
          {"MP3 Duplicate Content Search", "", false}, {"Shortcut Links and Program Information Files", "", false},
          {"Split a Large File", "", true}, {"Join a Split File", "", true}}},
        {"&File Tools", &frmMain::Qmenu1g,
         {{"Delete Selected File", "", false}, {"File Information", "", false}, {"Copy File Name to Clipboard", "", false},
          {"Rename File", "", false}, {"View Text", "", false}, {"View Image", "", false}, {"Play Media", "", false},
          {"Play Audio", "", false}, {"Show Font", "", false}, {"Show Zipped File Contents", "", false},
          {"Unzip File", "", false}, {"Show Cabinet File Contents", "", false}, {"View XML File as Outline", "", false},
          {"View INI File as Outline", "", false}, {"Launch Default Browser", "", false},
          {"View Embedded Icons", "", true}, {"View Word Text Content", "", false},
          {"View Shortcut Information", "", false}, {"Launch File or Program", "", false},
          {"Print File or Document", "", false}, {"Set Base for Content", "", false}, {"View Hex Dump", "", false},
          {"Toggle Thumbnail Images", "", false}, {"View File with QuikView Plus", "", false}}},
        {"&Duplicate Tools", &frmMain::Qmenu1h,
         {{"Duplicate File Analysis and Suggestions", "", false}, {"Delete From Drive", "", false},
          {"Delete From Folder", "", false}, {"Delete Older Files", "", false}, {"Use Combined List", "", false},
          {"Save Search Results", "", false}}},
        {"&Synchronization", &frmMain::Qmenu1i, {{"Analysis", "", false}, {"Synchronize", "", false}}},
        {"Folder M&ap Tools", &frmMain::Qmenu1j,
         {{"Print Folder Tree Report", "", false}, {"Set Folder Depth", "", false},
          {"Switch between Grid and Tree View of Folders", "", false}}},
        {"Folder F&unctions", &frmMain::Qmenu1k,
         {{"Show Favorites", "", false}, {"Find a File", "", false}, {"Add New Folder", "", false},
          {"Rename Folder", "", false}, {"Copy Folder", "", false}, {"Move Folder", "", false},
          {"Delete Folder", "", false}, {"Show File Count", "", false}}},
        {"&List Functions", &frmMain::Qmenu1l,
         {{"Delete Selected File(s)", "", false}, {"Move, Copy, or Archive Selected File(s)", "", false},
          {"Rename Multiple Files", "", false}, {"Compare Files bit by bit", "", false}, {"Print Grid", "", false},
          {"View Files by Folder", "", false}, {"Export Selected Results", "", false},
          {"Set Attributes on Selected Files", "", true}, {"Select All Files", "", false}}},
        {"&Help", &frmMain::Qmenu1m, {{"Open the Help File", "F1", false}, {"About Kavrix 4", "", false}}},
    };
    // Texts that name what this system does instead (the string table's Linux wording).
    const QHash<QString, QString> linuxWording = {
        {QStringLiteral("Identify Registered Shared DLLs"), QStringLiteral("Identify Shared Libraries")},
        {QStringLiteral("View File with QuikView Plus"), QStringLiteral("View File with a Quick Viewer")},
    };
    // The panes know the shortcut item's command by their own name for it.
    const QHash<QString, QString> commandOf = {
        {QStringLiteral("View Shortcut Information"), QStringLiteral("Show Shortcut Information")},
    };

    // Stops the test here on a different size, since the loop indexes both the table and Qmenu1 up
    // to 12.
    ASSERT_EQ(win->Qmenu1.size(), 13);
    for (int g = 0; g < 13; ++g) {
        const Group& group = table[g];
        SCOPED_TRACE(group.title);
        EXPECT_EQ(win->Qmenu1[g]->title(), QString::fromLatin1(group.title));
        // The home screen shows the function groups and Help; the panes' groups wait for a pane.
        EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g <= 5 || g == 12);
        const QList<QAction*>& items = (*win).*(group.items);
        // Has to be an ASSERT: the inner loop uses the action's index to read the entries and
        // would run past their end.
        ASSERT_EQ(items.size(), static_cast<qsizetype>(group.entries.size()));
        for (int i = 0; i < items.size(); ++i) {
            const Item& e = group.entries[static_cast<size_t>(i)];
            const QString caption = QString::fromLatin1(e.caption);
            SCOPED_TRACE(e.caption);
            QAction* a = items[i];
            // "-" marks a separator, which has no text, key or command to compare.
            if (caption == QLatin1String("-")) {
                EXPECT_TRUE(a->isSeparator());
                continue;
            }
            // Only the shown text changes with the wording table. "Identify Registered Shared
            // DLLs" is read as "Identify Shared Libraries" but is still dispatched below under its
            // first name.
            EXPECT_EQ(a->text(), linuxWording.value(caption, caption));
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.key)));
            EXPECT_EQ(a->isVisible(), !e.hidden);
            // Hidden items are checked for text, key and visibility, but not triggered.
            if (e.hidden) continue;
            // Picking the item hands its caption to the dispatcher.
            rec->captions.clear();
            a->trigger();
            EXPECT_EQ(rec->captions, QStringList{commandOf.value(caption, caption)});
        }
    }
}

// A saved search started by name: the function of its stored operation code, started as its menu
// caption starts it; any other code is reported and starts nothing. Here the last saved search,
// run again as a result pane asks for it.
TEST_F(StatusLineTest, SavedSearchStartsTheFunctionOfItsCode) {
    // A null caption marks a code that cannot be started this way; 21 and 3 stand for those.
    const std::pair<int, const char*> table[] = {
        {1, "Find Duplicate Files"},
        {2, "File Finder"},
        {9, "Microsoft Word Duplicate Content Search"},
        {22, "Program and Application Files"},
        {23, "Microsoft Office Files"},
        {24, "Find Files by Type"},
        {25, "Synchronize Folder Structures"},
        {26, "Display Folder Structure with Storage Totals"},
        {27, "Shortcut Links and Program Information Files"},
        {30, "MP3 Duplicate Content Search"},
        {31, "Find Empty Folders"},
        {32, "Folder Name Search"},
        {21, nullptr},
        {3, nullptr},
    };
    QDir().mkpath(AppState::sub(QStringLiteral("Searches")));
    for (const auto& [code, caption] : table) {
        SCOPED_TRACE(code);
        // The same file is rewritten on each pass, as WriteOnly truncates it. It is closed before
        // the start so that its buffered bytes are on disk when the program reads it.
        QFile saved(AppState::sub(QStringLiteral("Searches")) + QStringLiteral("/lastSaved.ini"));
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        saved.write("[TypeSearch]\r\nType=" + QByteArray::number(code) + "\r\n");
        saved.close();
        rec->started.clear();
        if (!caption)
            TestEnv::answer(QStringLiteral("CurrentOp%1 - This Function Not Programmed via a Command Line Prompt").arg(code),
                            QStringLiteral("OK"));
        rec->noShowAppWaiting(true);
        rec->callStart();
        // Code 2 must give exactly "File Finder<frmMainuseCommandLinePrompt"; a code without a
        // caption must give an empty list.
        EXPECT_EQ(rec->started, caption ? QStringList{QString::fromLatin1(caption) + QStringLiteral("<frmMainuseCommandLinePrompt")} : QStringList());
        // For such a code this proves that the message appeared with the right number, because an
        // answer that matched no box would remain in the queue.
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        // The search must be used up by its start, so nothing of it is left for the next pass.
        EXPECT_TRUE(AppState::commandLineSearch.isEmpty());
    }
}
