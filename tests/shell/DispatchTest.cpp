/*
 * Sends command captions to the real main window, through menuProcess, MainFunction, menu items
 * and buttons, and checks what each one starts. After registerFakes the window's function objects
 * are recording fakes: they append their calls to log, and made holds the latest fake of each
 * class. A caption goes to an active pane if there is one, otherwise it starts its function, and
 * an unknown one ends in a message box and the idle panel. Tests set allowNoMenuClick to false
 * before a command, because while it is true captions are ignored. Expected message boxes are
 * answered in advance.
 */
#include "CommandFixture.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "shell/CaptionTables.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>

namespace dispatch_test {
// One row of the caption table. A code of -1 means the caption must leave the operation code
// alone, and an empty created means no object may be made; the status and call columns are then
// not looked at.
struct Expect {
    const char* caption;
    int code;
    const char* created;       // the object made, "" when none
    const char* statusAtLoad;  // the status line while the object builds itself
    const char* statusAfter;   // the status line afterwards
    QStringList calls;         // the object's calls, in order
};
}
using namespace dispatch_test;

// Every search and direct-display caption makes its object, sets the operation code and the
// status texts; the pending-list captions only accept commands again.
TEST_F(CommandTest, CaptionTableStartsEachFunction) {
    registerFakes();
    sessionOptions().defaultFolderPath(QStringLiteral("/data/home"));
    // The two calls every panel in the table receives, in this order. Some rows put other calls
    // before, between or after them, so the lists are compared whole.
    const QStringList panel = {QStringLiteral("widgetsLoad:False"), QStringLiteral("widgetsSet")};
    // These panels are told to hide the patterns and given a display type equal to their operation
    // code before their widgets load, for example displayType:21 for the dependency list.
    auto patterns = [&](int code) {
        return QStringList{QStringLiteral("noShowPatterns:True"), QStringLiteral("displayType:%1").arg(code), panel[0], panel[1]};
    };
    const char* ready = "Ready for Selection";
    const char* load536 = "Loading Selection Criteria Form.  Please Wait...";
    const char* load450 = "Loading Selection Criteria Form.  Please Wait.";
    // Distinct option values, so each reaches the options panel under its own name and in order.
    cSessionOptions& s = sessionOptions();
    s.ExcludeInternetcache(true);
    s.ExcludeWindows(false);
    s.ExcludeInternetcacheDups(true);
    s.ExcludeWindowsDups(false);
    s.ExcludeRecycleBin(true);
    s.ExcludeProgramFiles(false);
    s.test4UpdatedKavrix(true);
    s.boolDoIcons(false);
    s.boolAccess97(true);
    s.boolWoofAfterSearch(false);
    s.barBackground(7);
    s.parchmentImage(2);
    s.backGroundColorRed(11);
    s.backGroundColorGreen(12);
    s.backGroundColorBlue(13);
    s.standardTextColor(0x102030);
    s.specialTextColor(0x405060);
    // The options panel first gets the two usual calls and then one call per option. Colours
    // arrive as decimal numbers: 0x102030 is 1056816 and 0x405060 is 4214880. The option set
    // through test4UpdatedKavrix arrives under the name test4Updates.
    QStringList options = panel;
    for (const char* o : {"ExcludeInternetcache=true", "ExcludeWindows=false", "ExcludeInternetcacheDups=true",
                          "ExcludeWindowsDups=false", "ExcludeRecycleBin=true", "ExcludeProgramFiles=false",
                          "test4Updates=true", "boolDoIcons=false", "boolAccess97=true", "boolWoofAfterSearch=false",
                          "barBackground=7", "parchmentImage=2", "backGroundColorRed=11", "backGroundColorGreen=12",
                          "backGroundColorBlue=13", "standardTextColor=1056816", "specialTextColor=4214880"})
        options << QString::fromLatin1(o);

    const Expect table[] = {
        {"File Finder", 2, "cSelectOps", load536, ready, panel},
        {"Find Duplicate Files", 1, "cSelectOps", load536, ready, panel},
        {"Microsoft Word Duplicate Content Search", 9, "cSelectOps", load536, ready, panel},
        {"MP3 Duplicate Content Search", 30, "cSelectOps", load536, ready, panel},
        {"Find Files by Type", 24, "cSelectOps", load536, ready, panel},
        {"Create a Dependency List", 21, "cSelectOps", load536, ready, patterns(21)},
        {"Program and Application Files", 22, "cSelectOps", load450, ready, patterns(22)},
        {"Microsoft Office Files", 23, "cSelectOps", load450, ready, patterns(23)},
        {"Shortcut Links and Program Information Files", 27, "cSelectOps", load450, ready, patterns(27)},
        {"Synchronize Folder Structures", 25, "cSelectOps", load450, "Synchronization Tool Ready for Usage", panel},
        {"Display Folder Structure with Storage Totals", 26, "cSelectOps", load450, ready, panel},
        {"Folder Name Search", 32, "cSelectOps", load450, ready, panel},
        {"Find Empty Folders", 31, "cSelectOps", load450, ready, panel},
        {"Application Statistics", 7, "cStats", "", "Program Statistics Display Ready for Use", panel},
        {"Display File Associations", 6, "cAssociated", "Loading Associated File Types", "Associated File Types Ready for Use", panel},
        {"Remove Applications", 5, "cUninstall", "", "Uninstall Display Ready for Use", panel},
        {"Display Active Processes", 4, "cActiveProcesses", "Loading Active Processes", "Active Processes Display Ready for Use", panel},
        {"Identify Registered Shared DLLs", 8, "cRegisteredSharedDlls", "Loading Shared Files", "Shared Files Display Ready for Use", panel},
        {"Identify System Protected Files", 13, "cProtectedFiles", "Loading Protected Files", "Protected Files Display Ready for Use", panel},
        {"Cleanup Common Wasted Space", 11, "cWastedSpace", "", "Application is Waiting for User Request.", panel},
        {"Set Program Options", 12, "cOptions", "", "Program Options Display Ready for Use", options},
        {"Revision History", 17, "cRevisionList", "", "", {QStringLiteral("newRevisions:False"), panel[0], panel[1]}},
        {"Identify Special Folders", 18, "cShowSpecialFolders", "", "Special Folders Display Ready for Use", panel},
        {"Display Drive(s) Information", 19, "cDrives", "", "Drive Analysis Ready for Use", panel},
        {"Manage File Attributes", 20, "cAttributes", "", "Attributes Display Ready for Use",
         {panel[0], panel[1], QStringLiteral("selectedFolder:/data/home"), QStringLiteral("beginJob:False"),
          QStringLiteral("prepareDisplay:False")}},
        {"Kavrix File Explorer", 14, "cExplorer", "Loading Kavrix Explorer.  Please Wait.", "Kavrix Explorer Ready for Usage",
         {panel[0], QStringLiteral("startingfolder:/srv/start"), panel[1]}},
        {"Select All Pending Delete Files", -1, "", "", "", {}},
        {"Remove Selected Items (NO DELETE)", -1, "", "", "", {}},
        {"Archive Selected Files", -1, "", "", "", {}},
        {"Send Selected Files to Recycle Bin", -1, "", "", "", {}},
        {"Erase Selected Files", -1, "", "", "", {}},
        {"PRINTFOLDER", -1, "", "", "", {}},
        {"Delete Selected Pending Files", -1, "", "", "", {}},
        {"Print Deleted Items List", -1, "", "", "", {}},
    };
    // A default tool's gold button on the top band.
    QPushButton* gold = win->QGoldButton(1);
    // The button carries a command of its own, but the loop never clicks it; only its visibility
    // matters here.
    frmMain::setCommandCaption(gold, QStringLiteral("Application Statistics"));
    for (const Expect& e : table) {
        const QString caption = QString::fromLatin1(e.caption);
        win->ClearAllObjects(QStringLiteral("test"));  // the object of the row before goes now
        log.clear();
        made.clear();
        // With -1 in place beforehand, a row that expects -1 proves that its caption sets no code,
        // rather than that it happens to set the code of the row before.
        win->currentOperation(static_cast<Operation>(-1));  // a code no caption sets
        // Set again for each row, since opening the explorer uses the path up. Only the explorer
        // row may show it among its calls.
        win->setExplorerPath(QStringLiteral("/srv/start"));
        // Shown again for each row, because an earlier row may have hidden it. The check below
        // uses isHidden, which reads the button's own state and so works even if the main window
        // is not on screen.
        gold->show();
        // Emptied so that a SeeMe found afterwards was written by this row's command.
        ControlTag::setTag(win->QWinBottom, QString());
        win->allowNoMenuClick(false);
        win->menuProcess(caption);
        EXPECT_EQ(toNumber(win->currentOperation()), e.code) << e.caption;
        // The criteria panels and the explorer hide the gold buttons; the criteria panels and the
        // options panel have the layout keep the bottom band.
        const bool criteria = QLatin1String(e.created) == QLatin1String("cSelectOps");
        EXPECT_EQ(gold->isHidden(), criteria || caption == QLatin1String("Kavrix File Explorer")) << e.caption;
        EXPECT_EQ(ControlTag::tag(win->QWinBottom), criteria || caption == QLatin1String("Set Program Options") ? QStringLiteral("SeeMe") : QString())
            << e.caption;
        EXPECT_FALSE(win->allowNoMenuClick()) << e.caption;
        EXPECT_FALSE(win->cAppWaiting) << e.caption;  // released, and no idle panel for these
        const QString cls = QString::fromLatin1(e.created);
        // Rows without an object end here: nothing was made, so there is no fake whose calls or
        // status could be compared.
        if (cls.isEmpty()) {
            EXPECT_TRUE(made.isEmpty()) << e.caption;
            continue;
        }
        // This has to stop the test on failure: made[cls] on a missing key would insert a null
        // pointer, and the next lines would dereference it.
        ASSERT_TRUE(made.contains(cls)) << e.caption;
        EXPECT_EQ(made.size(), 1) << e.caption;
        EXPECT_EQ(made[cls]->instanceName(), cls) << e.caption;
        EXPECT_EQ(callsOf(cls), e.calls) << e.caption;
        // statusAtLoad was taken while the fake was being built, so it shows the loading text even
        // though the ready text has since replaced it on the status line.
        EXPECT_EQ(made[cls]->statusAtLoad.trimmed(), QString::fromLatin1(e.statusAtLoad)) << e.caption;
        EXPECT_EQ(statusLine(), QString::fromLatin1(e.statusAfter)) << e.caption;
        if (cls == QLatin1String("cSelectOps")) {
            // The criteria panels also need a current search record, which the window creates next
            // to the panel.
            auto record = win->currentSearch();
            ASSERT_TRUE(record) << e.caption;
            EXPECT_EQ(record->instanceName(), QStringLiteral("cSearchCriteria"));
            EXPECT_EQ(ControlTag::tag(win->QWinBottom), QStringLiteral("SeeMe"));
        }
    }
}

TEST_F(CommandTest, OptionsPanelHidesTheLeftMenuItemAndExplorerEmptiesItsPath) {
    registerFakes();
    win->allowNoMenuClick(false);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Set Program Options")));
    EXPECT_FALSE(win->Qmenu1b[6]->isVisible());
    // The panel's close hands over to the main window, which offers the item again.
    win->terminateOptions();
    EXPECT_TRUE(win->Qmenu1b[6]->isVisible());
    win->QSpecialTimer->stop();
    win->setExplorerPath(QStringLiteral("/srv/start"));
    ASSERT_TRUE(trigger(*win, QStringLiteral("Kavrix File Explorer")));
    EXPECT_TRUE(win->explorerPath().isEmpty());
    // Drops the calls made while the explorer opened, so the comparison below also proves that the
    // second caption caused one call only and made no cStats.
    log.clear();
    win->menuProcess(QStringLiteral("Application Statistics"));  // the explorer is a pane: it takes the caption
    EXPECT_EQ(log, QStringList{QStringLiteral("cExplorer.MenuClick:Application Statistics")});
}

// Going home with a folder waiting for the explorer opens the explorer there at once, without
// the idle panel, and the folder is used up.
TEST_F(CommandTest, HomeWithAnExplorerFolderOpensTheExplorer) {
    registerFakes();
    win->setExplorerPath(QStringLiteral("/srv/start"));
    log.clear();
    win->callStart();
    ASSERT_TRUE(made.contains(QStringLiteral("cExplorer")));
    EXPECT_TRUE(log.contains(QStringLiteral("cExplorer.startingfolder:/srv/start"))) << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(win->explorerPath().isEmpty());
    EXPECT_FALSE(win->cAppWaiting);
    // No message box may appear on the way, not even one that was answered.
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST_F(CommandTest, UnknownCaptionIsNotProgrammedAndReturnsHome) {
    registerFakes();
    win->allowNoMenuClick(false);
    win->menuProcess(QStringLiteral("Application Statistics"));
    auto stats = made[QStringLiteral("cStats")];
    // Captions are compared exactly. Each of these differs from "File Finder" in one respect only:
    // letter case, a trailing blank, or the ampersand that menu texts use for the access key.
    for (const char* caption : {"file finder", "File Finder ", "&File Finder"}) {
        log.clear();
        // The box text joins the words and the caption without a blank, so the answer has to be
        // registered under "Not Programmedfile finder" and so on.
        TestEnv::answer(QStringLiteral("Not Programmed") + QString::fromLatin1(caption), QStringLiteral("OK"));
        win->menuProcess(QString::fromLatin1(caption));
        EXPECT_TRUE(win->cAppWaiting) << caption;
        EXPECT_FALSE(win->allowNoMenuClick()) << caption;
    }
    EXPECT_EQ(stats.use_count(), 2);  // released by the window: only the test's two references remain
    // A history entry is a line of tab-separated fields in which field 3, counted from 0, holds
    // the message text. The first entry belongs to the first caption of the loop.
    EXPECT_EQ(DialogService::instance().history().first().section(QLatin1Char('\t'), 3, 3), QStringLiteral("Not Programmedfile finder"));
}

TEST_F(CommandTest, FunctionsOfLaterSubsystemsAreNotProgrammedUntilRegistered) {
    registerFakes({QStringLiteral("cStats")});
    win->allowNoMenuClick(false);
    // The update download stands for a service that is not there: its two services taken away.
    FunctionFactory::Services& services = FunctionFactory::services();
    // A copy, not a reference, so it keeps the two services after they are set to null in the
    // shared table.
    const FunctionFactory::Services kept = services;
    services.CheckForAnnouncements = nullptr;
    services.downloadUpdate = nullptr;
    // Puts the services back however the test ends, as the table is shared with other tests. It is
    // declared after kept and therefore destroyed before it, so the copy is still alive when it is
    // assigned back.
    struct Restore {
        FunctionFactory::Services& to;
        const FunctionFactory::Services& from;
        ~Restore() { to = from; }
    } restore{services, kept};
    for (const char* caption : {"Download Program Updates"}) {
        // The code must still be 0 after the command: a function that cannot start leaves no
        // operation code and no search record behind.
        win->currentOperation(Operation::None);
        TestEnv::answer(QStringLiteral("Not Programmed") + QString::fromLatin1(caption), QStringLiteral("OK"));
        win->menuProcess(QString::fromLatin1(caption));
        EXPECT_EQ(toNumber(win->currentOperation()), 0) << caption;
        EXPECT_TRUE(win->cAppWaiting) << caption;
        EXPECT_FALSE(win->currentSearch()) << caption;
    }
    // A registered class still starts normally from the idle panel that the refused command left.
    win->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_TRUE(win->cStats);
}

TEST_F(CommandTest, CaptionsAreIgnoredDuringStartUpExitAndWhileAFunctionStarts) {
    registerFakes();
    // A marker text: if either blocked call touched the status line, it would be gone.
    win->status(QStringLiteral("kept"));
    win->startUpInProgress(true);
    win->allowNoMenuClick(false);
    // MainFunction is called directly because menuProcess empties the status line even when it
    // ignores the caption, as the last part of this test shows, and that would wipe the marker.
    win->MainFunction(QStringLiteral("Application Statistics"), QStringLiteral("test"));
    EXPECT_EQ(statusLine(), QStringLiteral("kept"));
    EXPECT_TRUE(made.isEmpty());
    win->startUpInProgress(false);
    AppState::exitFlag = true;
    win->MainFunction(QStringLiteral("Application Statistics"), QStringLiteral("test"));
    // The flag is static and outlives this test, so it is put back before anything else runs.
    AppState::exitFlag = false;
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(statusLine(), QStringLiteral("kept"));

    // While a function starts, menuProcess only empties the status line and resets the File Tools memory.
    win->allowNoMenuClick(true);
    // Both values differ from what the reset leaves, so the checks below cannot pass by accident.
    win->fileMenuExtension = QStringLiteral(".TXT");
    win->fileMenuExtensionClass = 3;
    win->menuProcess(QStringLiteral("Application Statistics"));
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(statusLine(), QString());
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral("()()()()"));
    EXPECT_EQ(win->fileMenuExtensionClass, 0);
}

TEST_F(CommandTest, RoutingGivesTheCaptionToTheFirstSetPane) {
    // The panes are set in a different order from the one in which they are asked: cFoundFiles
    // comes first, then cDuplicates, then cFolderNameSearch. The local pointers keep the fakes
    // alive after the window's members are reset.
    auto dups = hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    auto found = hold(win->cFoundFiles, QStringLiteral("cFoundFiles"));
    auto folders = hold(win->cFolderNameSearch, QStringLiteral("cFolderNameSearch"));
    win->allowNoMenuClick(false);
    // This caption would start a criteria panel if no pane were active; here the pane takes it and
    // nothing new is made.
    win->menuProcess(QStringLiteral("File Finder"));
    win->cFoundFiles.reset();
    win->menuProcess(QStringLiteral("View Text"));
    win->cDuplicates.reset();
    win->menuProcess(QStringLiteral("Show Pending Deletes"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.MenuClick:File Finder"), QStringLiteral("cDuplicates.MenuClick:View Text"),
                                QStringLiteral("cFolderNameSearch.MenuClick:Show Pending Deletes")}));

    // "Close" never reaches a pane: the window is closed from code.
    showWithClient(800, 560);
    log.clear();
    win->menuProcess(QStringLiteral("Close"));
    EXPECT_TRUE(log.filter(QStringLiteral("MenuClick")).isEmpty());
    EXPECT_TRUE(AppState::exitFlag);  // the whole shutdown, also with a pane active
    EXPECT_FALSE(win->isVisible());
}

TEST_F(CommandTest, MenuItemsPassTheirCommandCaptionNotTheirText) {
    registerFakes();
    win->allowNoMenuClick(false);
    // The visible text has an ampersand that the command table would not accept, so the command
    // can only start if the item passes its stored caption.
    win->Qmenu1c[0]->setText(QStringLiteral("&File Finder"));
    ASSERT_TRUE(trigger(*win, QStringLiteral("File Finder")));
    EXPECT_EQ(toNumber(win->currentOperation()), 2);
    EXPECT_TRUE(made.contains(QStringLiteral("cSelectOps")));
}

TEST_F(CommandTest, CommandLineSearchLoadsTheSavedSearchAndStartsIt) {
    registerFakes();
    // The fake builds no real criteria panel, so the hook loads command button 8, which the window
    // uses to start the search. It must be in place before the command, because setups are applied
    // when the fake is made.
    setups[QStringLiteral("cSelectOps")] = [this](RecordingFunction& f) {
        f.onLoad = [this] {
            if (!win->CommandCtl.exists(8)) win->CommandCtl.load(8);
        };
    };
    AppState::commandLineSearch = QStringLiteral("weekly");
    win->allowNoMenuClick(false);
    win->menuProcess(QStringLiteral("Find Duplicate Files"));
    // The order counts: noShowOption comes before the widgets load, and the saved search is read
    // only when the widgets are set, just before the start button is used.
    EXPECT_EQ(callsOf(QStringLiteral("cSelectOps")),
              (QStringList{QStringLiteral("noShowOption:True"), QStringLiteral("widgetsLoad:False"), QStringLiteral("widgetsSet"),
                           QStringLiteral("LoadINI"), QStringLiteral("useCommandControl:8")}));
    EXPECT_TRUE(win->noShowAppWaiting());
    EXPECT_FALSE(win->CommandCtl(8)->isEnabled());

    // The dependency list is never run from the command line.
    log.clear();
    // The first search left this flag on. With the flag off and the log empty, whatever is found
    // below comes from the second command.
    win->noShowAppWaiting(false);
    win->menuProcess(QStringLiteral("Create a Dependency List"));
    EXPECT_FALSE(callsOf(QStringLiteral("cSelectOps")).contains(QStringLiteral("LoadINI")));
    EXPECT_FALSE(win->noShowAppWaiting());
}

TEST_F(CommandTest, PendingDeletesWithAnEmptyListReturnsHome) {
    win->allowNoMenuClick(false);
    // The answer is keyed by the full message text and must be there before the command, which
    // shows the box before it returns.
    TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
    win->menuProcess(QStringLiteral("Show Pending Deletes"));
    EXPECT_TRUE(win->cAppWaiting);
    // Field 1 of a history entry is the box title, and field 3 the text.
    const QString box = DialogService::instance().history().first();
    EXPECT_EQ(box.section(QLatin1Char('\t'), 1, 1), QStringLiteral("Kavrix 4"));
}

TEST_F(CommandTest, HelpTopicsOpenTheHelpAndStartTheHomeTimer) {
    win->allowNoMenuClick(false);
    // Starts from an empty history, so the last entry below can only be the help page opened by
    // this command.
    DialogService::instance().clearHistory();
    win->menuProcess(QStringLiteral("How To"));
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_TRUE(win->allowNoMenuClick());  // until the home screen is back
    // last() must not be called on an empty list, so the test stops here if no help was opened.
    ASSERT_FALSE(DialogService::instance().history().isEmpty());
    EXPECT_TRUE(DialogService::instance().history().last().endsWith(QStringLiteral("Kavrix4.html#1003")));
}

TEST_F(CommandTest, GoldButtonIsDisabledWhileItsCommandRuns) {
    registerFakes();
    showWithClient(800, 560);
    win->allowNoMenuClick(false);
    QPushButton* gold = win->QGoldButton(1);
    frmMain::setCommandCaption(gold, QStringLiteral("Application Statistics"));
    gold->setText(QStringLiteral("&Application Statistics"));
    // Starts as true, so the test also fails if the hook never runs.
    bool enabledDuringCommand = true;
    // The hook runs inside the click, while the command is still building its object, and opens a
    // box at that point too. It refers to locals of this test, so it may only be called while the
    // test body runs.
    setups[QStringLiteral("cStats")] = [&](RecordingFunction& f) {
        f.onLoad = [&] {
            enabledDuringCommand = gold->isEnabled();
            DialogService::instance().msgBox(QStringLiteral("a box inside the command"));
        };
    };
    TestEnv::answer(QStringLiteral("a box inside the command"), QStringLiteral("OK"));
    gold->click();
    EXPECT_FALSE(enabledDuringCommand);
    EXPECT_TRUE(gold->isEnabled());
    EXPECT_TRUE(made.contains(QStringLiteral("cStats")));

    // A command that ends in the not-programmed box leaves the button enabled too.
    frmMain::setCommandCaption(gold, QStringLiteral("No Such Command"));
    TestEnv::answer(QStringLiteral("Not ProgrammedNo Such Command"), QStringLiteral("OK"));
    gold->click();
    EXPECT_TRUE(gold->isEnabled());

    // While a function starts, a click changes nothing at all.
    win->allowNoMenuClick(true);
    win->status(QStringLiteral("kept"));
    gold->click();
    EXPECT_EQ(statusLine(), QStringLiteral("kept"));
}

TEST_F(CommandTest, BarButtonUnloadedDuringItsOwnClickDoesNothingMore) {
    registerFakes();
    win->allowNoMenuClick(false);
    QPointer<QPushButton> bar = win->QBarButton(5);
    frmMain::setCommandCaption(bar, QStringLiteral("Application Statistics"));
    // Takes the button away in the middle of its own click. Code that runs after the command must
    // therefore not use the button again without checking that it still exists.
    setups[QStringLiteral("cStats")] = [this](RecordingFunction& f) { f.onLoad = [this] { win->QBarButton.unload(5); }; };
    win->QBarButton_Click(5);
    EXPECT_TRUE(made.contains(QStringLiteral("cStats")));
    EXPECT_FALSE(win->QBarButton.exists(5));
    // A click on the gone element is no error.
    win->QBarButton_Click(5);
    // The second click must not end in the not-programmed box either.
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

TEST_F(CommandTest, AboutBoxOverAnEmptyWorkAreaAndItsClose) {
    registerFakes();
    sessionOptions().parchmentImage(3);
    showWithClient(800, 560);
    win->allowNoMenuClick(false);
    // Gives the window a running function, so that the About command has something to release.
    win->menuProcess(QStringLiteral("Application Statistics"));
    win->menuProcess(QStringLiteral("About Kavrix 4"));
    EXPECT_FALSE(win->cStats);  // released first
    EXPECT_FALSE(win->allowNoMenuClick());
    // The cast gives null for any other kind of form, and the check after it stops the test before
    // the pointer is used. The QPointer also turns null by itself when the form is deleted.
    QPointer<frmTools> about = qobject_cast<frmTools*>(win->aboutForm.data());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->Tag(), QStringLiteral("About"));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Kavrix 4"));
    EXPECT_EQ(statusLine(), QStringLiteral("About Kavrix Displayed"));
    EXPECT_EQ(about->Label(1)->Caption(), QStringLiteral("K A V R I X   4\nBRELLUM SYSTEMS\n\nVersion: 4.0.1979"));
    EXPECT_EQ(about->Label(1)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(about->Label(0)->parentWidget(), about->pic(0));
    EXPECT_TRUE(about->QpicBanner->isHidden());
    EXPECT_TRUE(about->isVisible());
    // Closing has to clear the window's reference and bring back the idle panel within this call,
    // as no event loop runs before the checks.
    about->close();
    EXPECT_FALSE(win->aboutForm);
    EXPECT_TRUE(win->cAppWaiting);  // no result pane: home again
}
