/*
 * Drives the main window through a search with recording fakes in place of the panes, from the
 * criteria record to the finished display or the return home. The tests set an operation and a
 * criteria record, call beginSearch or prepareDisplay, and compare the recorded calls, the status
 * line and the window's members with what is expected. A fake's onBeginJob hook stands for the
 * search itself, so state that exists only while a search runs is sampled there. The window, the
 * call log and the AppState ticks are shared between rounds, so rounds clear or set what they
 * depend on.
 */
#include "CommandFixture.h"
#include "core/AppError.h"
#include "core/cFormUtil.h"
#include "support/ProcessContextOverride.h"
#include "ui/FormsDirectory.h"
#include "platform/DialogService.h"
#include "search/cSearchCriteria.h"
#include "shell/cInProgress.h"
#include <QProgressBar>
#include "ui/controls/ControlTag.h"
#include <gtest/gtest.h>
#include "core/ProcessContext.h"

namespace search_start_test {
// One operation code with the pane it must start and the state expected during and after its
// search.
struct PaneRow {
    int code;
    const char* pane;
    bool zipsFlag;   // the progress panel's archive flag for zips 1 and a text search
    bool textFlag;
    bool held;       // the window keeps the criteria record
    // The pane's complete call list in order; a missing, extra or swapped call fails the row.
    QStringList calls;
};
}
using namespace search_start_test;

class SearchStartTest : public CommandTest {
protected:
    // A fresh criteria record for the next search, as the criteria panel leaves it.
    std::shared_ptr<cSearchCriteria> criteria(qint16 zips, const QString& textSearch) {
        // This call replaces the window's current record, so currentSearch has to be read after
        // it. The shared pointer returned to the test keeps the record alive when the window lets
        // go of it, which allows checks on it after the search.
        win->createSearchCriteriaClass(QStringLiteral("test"));
        auto record = win->currentSearch();
        record->zips(zips);
        record->textSearch(textSearch);
        return record;
    }
};

// Each operation makes its pane, the progress panel with the archive flags its row allows, and
// hands the pane the criteria; the search ends in prepareDisplay inside beginJob.
TEST_F(SearchStartTest, BeginSearchStartsThePaneOfTheOperation) {
    registerFakes();
    // NetWare facts on: the file finder's and the synchronisation's beginJob are told so.
    common.RegDB_SetValue(QStringLiteral("UseNovell"), QStringLiteral("True"));
    // The common tail of a call list. Most rows use it as 0, 1, 2; the map, empty-folder and
    // folder-name panes use 0, 2, 1, because they prepare the display before their widgets are
    // set. Rows expecting widgetsLoad:True spell that entry out.
    const QStringList load = {QStringLiteral("widgetsLoad:False"), QStringLiteral("widgetsSet"), QStringLiteral("prepareDisplay:False")};
    const PaneRow rows[] = {
        {1, "cDuplicates", true, true, false, {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[1], load[2]}},
        {9, "cDuplicates", true, true, false, {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[1], load[2]}},
        {30, "cDuplicates", true, true, false, {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[1], load[2]}},
        {2, "cFoundFiles", true, true, false,
         {QStringLiteral("acceptSearch"), QStringLiteral("displayType:2"), QStringLiteral("beginJob:True"),
          QStringLiteral("widgetsLoad:True"), load[1], load[2]}},
        {22, "cFoundFiles", true, true, false,
         {QStringLiteral("acceptSearch"), QStringLiteral("displayType:22"), QStringLiteral("beginJob:True"),
          QStringLiteral("widgetsLoad:True"), load[1], load[2]}},
        {23, "cFoundFiles", true, true, false,
         {QStringLiteral("acceptSearch"), QStringLiteral("displayType:23"), QStringLiteral("beginJob:True"),
          QStringLiteral("widgetsLoad:True"), load[1], load[2]}},
        {27, "cFoundFiles", true, true, false,
         {QStringLiteral("acceptSearch"), QStringLiteral("displayType:27"), QStringLiteral("beginJob:True"),
          QStringLiteral("widgetsLoad:True"), load[1], load[2]}},
        {21, "cDependencyDisplay", true, true, false,
         {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[1], QStringLiteral("triggerUpdate")}},
        {24, "cExtensions", true, true, false, {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[1], load[2]}},
        {25, "cSynchronize", false, false, true,
         {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:True"), QStringLiteral("widgetsLoad:True"), load[1], load[2]}},
        {26, "cMapFiles", false, false, true,
         {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[2], load[1]}},
        {31, "cEmptyFolders", false, false, true,
         {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[2], load[1], QStringLiteral("loadGrid")}},
        {32, "cFolderNameSearch", false, false, true,
         {QStringLiteral("acceptSearch"), QStringLiteral("beginJob:False"), load[0], load[2], load[1], QStringLiteral("loadGrid")}},
    };
    for (const PaneRow& row : rows) {
        const QString pane = QString::fromLatin1(row.pane);
        // Each row starts from an empty window, an empty log and no made panes, so that callsOf
        // and made speak of this row alone.
        win->ClearAllObjects(QStringLiteral("test"));
        log.clear();
        made.clear();
        win->currentOperation(static_cast<Operation>(row.code));
        // Puts a recording selection panel in place, so that its single clearClass and its release
        // by beginSearch can be observed below.
        hold(win->cSelectOps, QStringLiteral("cSelectOps"));
        // Archive option 1 together with a text search asks for both archive flags; a row that
        // still expects false shows an operation that does not pass them on.
        auto record = criteria(1, QStringLiteral("A|word||"));
        bool panelDuringSearch = false, zipsFlag = false, textFlag = false, hasZipBar = false;
        // The hook captures this round's local variables by reference, so it must not outlive the
        // round; setups.clear() at the end of the loop body removes it.
        setups[pane] = [&](RecordingFunction& f) {
            f.onBeginJob = [&] {
                // The progress panel lives only as long as the search: prepareDisplay below
                // releases it and the checks after beginSearch expect it gone. Its flags are
                // therefore copied into locals here. The null tests turn a missing panel into
                // false values instead of a crash.
                auto* panel = dynamic_cast<cInProgress*>(win->cInProgress.get());
                panelDuringSearch = panel && panel->loaded();
                zipsFlag = panel && panel->searchingInZips();
                textFlag = panel && panel->textSearchingZips();
                // Element 2 of the progress bars is expected exactly when the panel searches in
                // zips, so it is compared with zipsFlag further down.
                hasZipBar = win->ProgressBar.exists(2);
                win->prepareDisplay(5, true);  // as the engine does at the end of the search
                return true;
            };
        };
        win->beginSearch();
        ASSERT_TRUE(made.contains(pane)) << row.code;
        EXPECT_EQ(made[pane]->instanceName(), pane);
        // The pane must hold the very record made above, not another one with equal values.
        EXPECT_EQ(made[pane]->search, record) << row.code;
        EXPECT_EQ(callsOf(pane), row.calls) << row.code;
        EXPECT_EQ(callsOf(QStringLiteral("cSelectOps")), QStringList{QStringLiteral("clearClass")}) << row.code;
        EXPECT_FALSE(win->cSelectOps);
        EXPECT_TRUE(panelDuringSearch) << row.code;
        EXPECT_EQ(zipsFlag, row.zipsFlag) << row.code;
        EXPECT_EQ(hasZipBar, row.zipsFlag) << row.code;
        EXPECT_EQ(textFlag, row.textFlag) << row.code;
        EXPECT_FALSE(win->cInProgress) << row.code;
        // The window keeps the record only for operations 25, 26, 31 and 32; after the others
        // currentSearch is null.
        EXPECT_EQ(win->currentSearch() != nullptr, row.held) << row.code;
        // A released record loses its folder dictionary; the pane still holds the record.
        EXPECT_EQ(record->provideFolderDictionary() != nullptr, row.held) << row.code;
        setups.clear();
    }
}

TEST_F(SearchStartTest, ArchiveFlagsFollowTheCriteria) {
    registerFakes();
    struct Case {
        qint16 zips;
        const char* text;
        bool zipsFlag, textFlag;
    };
    // The text flag needs both conditions. Option 0 with a text gives neither flag, option 5
    // without a text gives the zip flag alone, and option 1 with a text gives both.
    for (const Case& c : {Case{0, "A|x||", false, false}, Case{5, "", true, false}, Case{1, "O|a|b|c|d|e", true, true}}) {
        win->ClearAllObjects(QStringLiteral("test"));
        win->currentOperation(Operation::FileFinder);
        criteria(c.zips, QString::fromLatin1(c.text));
        bool zipsFlag = false, textFlag = false;
        setups[QStringLiteral("cFoundFiles")] = [&](RecordingFunction& f) {
            f.onBeginJob = [&] {
                auto* panel = dynamic_cast<cInProgress*>(win->cInProgress.get());
                zipsFlag = panel->searchingInZips();
                textFlag = panel->textSearchingZips();
                // The hook reports success without calling prepareDisplay, so no display is built
                // here; ClearAllObjects at the top of the next round clears the window.
                return true;
            };
        };
        win->beginSearch();
        EXPECT_EQ(zipsFlag, c.zipsFlag) << c.zips;
        EXPECT_EQ(textFlag, c.textFlag) << c.zips;
    }
}

TEST_F(SearchStartTest, NothingToShowReturnsHomeAndUnknownCodesAreNotProgrammed) {
    registerFakes({QStringLiteral("cFoundFiles")});
    common.RegDB_SetValue(QStringLiteral("UseNovell"), QStringLiteral("True"));
    win->currentOperation(Operation::ProgramFiles);
    criteria(0, QString());
    // A false result from beginJob means there is nothing to show: the window must then drop the
    // progress panel and the record and start the timer for the return home.
    setups[QStringLiteral("cFoundFiles")] = [](RecordingFunction& f) { f.beginJobResult = false; };
    win->beginSearch();
    EXPECT_TRUE(callsOf(QStringLiteral("cFoundFiles")).contains(QStringLiteral("beginJob:True")));
    EXPECT_FALSE(win->cInProgress);
    EXPECT_FALSE(win->currentSearch());
    EXPECT_TRUE(win->cFoundFiles);  // the return home releases it
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    // Stopped by hand, so that the return home does not run in the middle of this test and the
    // loop below, which expects an inactive timer, does not see this one.
    win->QSpecialTimer->stop();

    for (int code : {99}) {  // unknown: every search pane is registered now
        win->ClearAllObjects(QStringLiteral("test"));
        win->currentOperation(static_cast<Operation>(code));
        criteria(1, QString());
        // The box text ends in the code, so for 99 the prepared answer belongs to "not
        // programmed99".
        TestEnv::answer(QStringLiteral("not programmed%1").arg(code), QStringLiteral("OK"));
        win->beginSearch();
        EXPECT_FALSE(win->cInProgress) << code;
        EXPECT_FALSE(win->currentSearch()) << code;
        EXPECT_FALSE(win->QSpecialTimer->isActive()) << code;
    }
}

TEST_F(SearchStartTest, EndOfSearchBuildsEachDisplayInItsOrder) {
    // All eight panes are held at once, which the program itself has no need to do, so that one
    // call shows the complete order. They are put in place in the reverse of the order expected
    // below, so the result cannot simply follow the order of holding.
    for (auto [member, cls] : std::initializer_list<std::pair<frmMain::Ref*, const char*>>{
             {&win->cExtensions, "cExtensions"}, {&win->cDuplicates, "cDuplicates"}, {&win->cDependencyDisplay, "cDependencyDisplay"},
             {&win->cSynchronize, "cSynchronize"}, {&win->cFolderNameSearch, "cFolderNameSearch"},
             {&win->cEmptyFolders, "cEmptyFolders"}, {&win->cMapFiles, "cMapFiles"}, {&win->cFoundFiles, "cFoundFiles"}})
        hold(*member, QString::fromLatin1(cls));
    hold(win->cInProgress, QStringLiteral("cInProgress"));
    // Ticks are milliseconds: 1235500 - 1000 = 1234500, which the status line shows as 1,234.50
    // seconds with a thousands separator.
    AppState::searchStartTick = 1000;
    AppState::searchEndTick = 1235500;
    win->prepareDisplay(120, true);
    // The progress panel goes first, before any pane loads. The true passed to prepareDisplay
    // reaches widgetsLoad of cFoundFiles and cSynchronize only; the other panes are loaded with
    // False.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cInProgress.clearClass"),
                                QStringLiteral("cFoundFiles.widgetsLoad:True"), QStringLiteral("cFoundFiles.widgetsSet"),
                                QStringLiteral("cFoundFiles.prepareDisplay:False"),
                                QStringLiteral("cMapFiles.widgetsLoad:False"), QStringLiteral("cMapFiles.prepareDisplay:False"),
                                QStringLiteral("cMapFiles.widgetsSet"),
                                QStringLiteral("cEmptyFolders.widgetsLoad:False"), QStringLiteral("cEmptyFolders.prepareDisplay:False"),
                                QStringLiteral("cEmptyFolders.widgetsSet"), QStringLiteral("cEmptyFolders.loadGrid"),
                                QStringLiteral("cFolderNameSearch.widgetsLoad:False"),
                                QStringLiteral("cFolderNameSearch.prepareDisplay:False"), QStringLiteral("cFolderNameSearch.widgetsSet"),
                                QStringLiteral("cFolderNameSearch.loadGrid"),
                                QStringLiteral("cSynchronize.widgetsLoad:True"), QStringLiteral("cSynchronize.widgetsSet"),
                                QStringLiteral("cSynchronize.prepareDisplay:False"),
                                QStringLiteral("cDependencyDisplay.widgetsLoad:False"), QStringLiteral("cDependencyDisplay.widgetsSet"),
                                QStringLiteral("cDependencyDisplay.triggerUpdate"),
                                QStringLiteral("cDuplicates.widgetsLoad:False"), QStringLiteral("cDuplicates.widgetsSet"),
                                QStringLiteral("cDuplicates.prepareDisplay:False"),
                                QStringLiteral("cExtensions.widgetsLoad:False"), QStringLiteral("cExtensions.widgetsSet"),
                                QStringLiteral("cExtensions.prepareDisplay:False")}));
    EXPECT_FALSE(win->cInProgress);
    // Several panes could name the search; with all of them held, the text of cExtensions is the
    // one that stands at the end.
    EXPECT_EQ(statusLine(), QStringLiteral("By Type Search Time: 1,234.50  seconds"));

    // Without cExtensions the duplicate text is the one left standing. The start tick is still
    // 1000, so 13340 - 1000 = 12340 ms gives 12.34.
    win->cExtensions.reset();
    AppState::searchEndTick = 13340;
    win->prepareDisplay(3, false);
    EXPECT_EQ(statusLine(), QStringLiteral("Duplicate Search Time: 12.34  seconds"));
    // The ticks are global to the process, so they go back to 0 for the tests that follow.
    AppState::searchStartTick = AppState::searchEndTick = 0;
}

// A finished duplicate search reports its time, worked out in single precision as the ticks are
// kept, and then shows the duplicate-tools tip, unless the user has switched the tip off.
TEST_F(SearchStartTest, AFinishedDuplicateSearchTimesItselfAndShowsTheToolsTip) {
    // The order of these three matters: locals are destroyed in reverse, so the publication ends
    // before the cFormUtil it points to, and that before the FormsDirectory it was given.
    FormsDirectory forms;
    cFormUtil formUtil{&forms};
    ScopedPublish<cFormUtil> published{&formUtil};
    const QString tip = QStringLiteral("Kavrix includes several procedures");
    // The middle case pins the precision. The single-precision value nearest to 1.115 lies just
    // above it and rounds to 1.12, while the nearest double lies just below and would give 1.11.
    const struct {
        float start, end;
        const char* shown;
    } cases[] = {{1000, 13340, "12.34"}, {0, 1115, "1.12"}, {0, 0, "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Held anew in each round, since the round ends by resetting the member.
        hold(win->cDuplicates, QStringLiteral("cDuplicates"));
        AppState::searchStartTick = c.start;
        AppState::searchEndTick = c.end;
        // Emptied so that the one box counted below is this round's tip.
        DialogService::instance().clearHistory();
        TestEnv::answer(tip, QStringLiteral("OK"));
        win->prepareDisplay(3, false);
        EXPECT_EQ(statusLine(), QStringLiteral("Duplicate Search Time: ") + QString::fromLatin1(c.shown) + QStringLiteral("  seconds"));
        const QStringList boxes = DialogService::instance().history();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("WINDOW\tInformation Tip\t")));
        EXPECT_TRUE(boxes.first().contains(tip));
        win->cDuplicates.reset();
    }
    // Switched off: the time alone.
    common.RegDB_SetValue(QStringLiteral("BrellumMsg002"), QStringLiteral("False"));
    hold(win->cDuplicates, QStringLiteral("cDuplicates"));
    DialogService::instance().clearHistory();
    // Both ticks are still 0 from the last case, hence the 0.00 below.
    win->prepareDisplay(3, false);
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
    EXPECT_EQ(statusLine(), QStringLiteral("Duplicate Search Time: 0.00  seconds"));
    AppState::searchStartTick = AppState::searchEndTick = 0;
}

TEST_F(SearchStartTest, EndOfSearchWithNothingFound) {
    struct Case {
        int code;
        const char* box;
    };
    // The same two panes are held in every round, so the choice of message can only come from the
    // current operation: 31 and 32 speak of folders, 1 of files.
    for (const Case& c : {Case{31, "No Folders met the search criteria"}, Case{32, "No Folders met the search criteria"},
                          Case{1, "The Search Found No Files Matching Your Search Critera."}}) {
        win->ClearAllObjects(QStringLiteral("test"));
        log.clear();
        win->currentOperation(static_cast<Operation>(c.code));
        hold(win->cDuplicates, QStringLiteral("cDuplicates"));
        hold(win->cEmptyFolders, QStringLiteral("cEmptyFolders"));
        TestEnv::answer(QString::fromLatin1(c.box), QStringLiteral("OK"));
        win->prepareDisplay(0, false);
        // The duplicates pane is told that there are no files while it still exists, and it is
        // cleared last, after cEmptyFolders.
        EXPECT_EQ(log, (QStringList{QStringLiteral("cDuplicates.noFiles:True"), QStringLiteral("cEmptyFolders.clearClass"),
                                    QStringLiteral("cDuplicates.clearClass")}))
            << c.code;
        EXPECT_FALSE(win->cDuplicates);
        EXPECT_FALSE(win->cEmptyFolders);
        // With nothing to display, the window is back at its waiting pane.
        EXPECT_TRUE(win->cAppWaiting);
        const QString box = DialogService::instance().history().last();
        // A history entry is split by tabs and counted from 0, so fields 1 and 2 are the box title
        // and its buttons.
        EXPECT_EQ(box.section(QLatin1Char('\t'), 1, 2), QStringLiteral("Kavrix 4\tOK"));
    }

    // While the program exits nothing happens, the progress panel included.
    hold(win->cInProgress, QStringLiteral("cInProgress"));
    // The flag is global; it is set back straight after the call, before the check, so that later
    // tests do not run as if the program were exiting.
    AppState::exitFlag = true;
    win->prepareDisplay(0, false);
    AppState::exitFlag = false;
    EXPECT_TRUE(win->cInProgress);
}

TEST_F(SearchStartTest, ReloadOfSavedDuplicates) {
    registerFakes({QStringLiteral("cDuplicates")});
    // The waiting pane is loaded first so that its release by the reload can be seen.
    win->loadAppWaiting(QStringLiteral("test"));
    ASSERT_TRUE(win->cAppWaiting);
    win->reloadSavedDupSearch();
    EXPECT_FALSE(win->cAppWaiting);
    EXPECT_EQ(toNumber(win->currentOperation()), 1);
    EXPECT_TRUE(win->allowNoMenuClick());
    // A reload takes its own path into the pane: no acceptSearch and no beginJob, so it needs no
    // criteria record from the window.
    EXPECT_EQ(callsOf(QStringLiteral("cDuplicates")), QStringList{QStringLiteral("beginReload")});
    EXPECT_EQ(statusLine(), QStringLiteral("Loading Saved Duplicate Search - Please Wait"));
}

TEST_F(SearchStartTest, CriteriaHandOver) {
    win->createSearchCriteriaClass(QStringLiteral("panel"));
    // Keeping the first record alive makes the inequality below reliable: a freed record's address
    // could be used again for the second one.
    auto first = win->currentSearch();
    win->createSearchCriteriaClass(QStringLiteral("panel"));
    auto record = win->currentSearch();
    ASSERT_TRUE(record);
    EXPECT_NE(record, first);
    EXPECT_EQ(record->instanceName(), QStringLiteral("cSearchCriteria"));
    EXPECT_TRUE(ProcessContext::trace()->debugActiveClasses()->value(record->objectId()).contains(QStringLiteral("cSearchCriteria:panel")));

    // Each date is its position plus one, so a value read back tells which position it came from:
    // position 5 holds 6.
    const QList<double> dates = {1, 2, 3, 4, 5, 6, 7};
    // The five flags alternate between true and false, so two neighbours handed over in the wrong
    // order would show up in the checks below.
    win->retrieveSearchSpecs(QStringLiteral("*.txt; "), QStringLiteral("*.tmp; "), 1024, -1, QStringLiteral("HR"), 3, dates,
                             QStringLiteral("A|x||"), 2, QString(), QString(), QStringLiteral("root||"), true, false, true,
                             false, true, QVariant(true));
    EXPECT_EQ(record->dateValues(), 6);  // the date pointer stands at position 5
    EXPECT_EQ(record->includesList(), QStringLiteral("*.txt; "));
    EXPECT_EQ(record->excludesList(), QStringLiteral("*.tmp; "));
    EXPECT_EQ(record->sizeSmallest(), 1024);
    EXPECT_EQ(record->sizeLargest(), -1);
    EXPECT_EQ(record->attributes(), QStringLiteral("HR"));
    EXPECT_EQ(record->zips(), 3);
    // dateValues reads the entry that datePointer selects, so the pointer is moved before each
    // read.
    for (qint16 i = 0; i <= 5; ++i) {
        record->datePointer(i);
        EXPECT_EQ(record->dateValues(), i + 1);
    }
    EXPECT_EQ(record->textSearch(), QStringLiteral("A|x||"));
    EXPECT_EQ(record->dupOptions(), 2);
    EXPECT_EQ(record->NTFSOwner(), QStringLiteral("root||"));
    EXPECT_TRUE(record->syncWithFolders());
    EXPECT_FALSE(record->syncCheckContent());
    EXPECT_TRUE(record->syncOnlyDiff());
    EXPECT_FALSE(record->syncOnlyMissing());
    EXPECT_TRUE(record->syncShowOnlyIdentical());
    EXPECT_TRUE(record->folderNameExact());

    // Everything except the last argument and the dates is empty, zero or false, so a successful
    // call visibly wipes the values set above.
    auto call = [&](const QVariant& exact, const QList<double>& d) {
        win->retrieveSearchSpecs(QString(), QString(), 0, 0, QString(), 0, d, QString(), 0, QString(), QString(), QString(),
                                 false, false, false, false, false, exact);
    };
    // A number is accepted as the flag: 0 counts as false. The emptied includes list confirms that
    // the rest was written as well.
    call(QVariant(0), dates);
    EXPECT_FALSE(record->folderNameExact());
    EXPECT_TRUE(record->includesList().isEmpty());
    // A value that cannot be taken leaves the record as it was, not half written.
    record->includesList(QStringLiteral("*.kept"));
    // The snapshot holds "*.kept", while the calls below pass an empty includes list. A call that
    // wrote even that one field before failing would make the final comparison fail.
    const SearchSpec before = record->spec();
    try {
        call(QVariant(QStringLiteral("perhaps")), dates);
        ADD_FAILURE() << "no type mismatch";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    try {
        // Three dates are too few for the positions up to 5, which is reported as error 9, a
        // subscript out of range, and not padded.
        call(QVariant(true), {1, 2, 3});
        ADD_FAILURE() << "short date list accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(record->spec(), before);
    // Without a record nothing can be set.
    win->currentSearch(nullptr);
    // Error 91 stands for an object that is not set; the arguments are the valid ones from above,
    // so only the absent record can cause it.
    try {
        call(QVariant(true), dates);
        ADD_FAILURE() << "no record";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

// The road of a search: the caption builds the criteria panel, the panel queues "BeginSearch" on
// the command timer, and the timer's call starts the pane, which runs to its display.
TEST_F(SearchStartTest, FromTheCaptionThroughTheCommandTimerToTheDisplay) {
    registerFakes();
    // The setup goes in before the menu call, because the pane is made later, inside the timer's
    // call, and the test has no chance to step in then.
    setups[QStringLiteral("cFoundFiles")] = [this](RecordingFunction& f) {
        f.onBeginJob = [this] {
            win->prepareDisplay(12, false);
            return true;
        };
    };
    win->allowNoMenuClick(false);
    win->menuProcess(QStringLiteral("File Finder"));
    ASSERT_TRUE(win->cSelectOps);
    // The tag names the command the timer is to carry out. The test sets tag, interval and start
    // itself, in the place of the criteria panel.
    ControlTag::setTag(win->QTimerCtl, QStringLiteral("BeginSearch"));
    win->QTimerCtl->setInterval(100);
    win->QTimerCtl->start();
    // The timer can fire only while events are processed, which waitFor allows. The pane is made
    // and displayed within that one timer call, so the checks after it need no further wait.
    EXPECT_TRUE(waitFor([this] { return made.contains(QStringLiteral("cFoundFiles")); }));
    EXPECT_FALSE(win->cSelectOps);
    EXPECT_FALSE(win->cInProgress);
    EXPECT_FALSE(win->currentSearch());
    // Unlike in the table of the first test, UseNovell is not set here, so beginJob gets False;
    // widgetsLoad gets the false that the hook passed to prepareDisplay.
    EXPECT_EQ(callsOf(QStringLiteral("cFoundFiles")),
              (QStringList{QStringLiteral("acceptSearch"), QStringLiteral("displayType:2"), QStringLiteral("beginJob:False"),
                           QStringLiteral("widgetsLoad:False"), QStringLiteral("widgetsSet"), QStringLiteral("prepareDisplay:False")}));
}
