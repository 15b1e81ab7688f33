/*
 * Checks, for a table of window events and calls, which of the main window's member slots receive
 * the resulting call and in what order. One table pairs class names with pointers to the window's
 * slots; a second pairs each route with a trigger and the expected class names. The test fills the
 * slots with receivers that share one log, fires the trigger, and reads the classes back out of
 * the log. All cases run in turn on the same window and grid, so the slots are filled again before
 * each one.
 */
#include "CommandFixture.h"
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>

namespace main_routes_test {
// The main window's member table, by class name.
struct Member {
    // The same text names the receiver put in the slot, so it is also what the log entries begin
    // with and what the expected orders must spell exactly, case included.
    const char* cls;
    // A pointer to a data member, not to an object: it has to be combined with a window, as in
    // win.get()->*m.slot, to reach the real slot.
    frmMain::Slot slot;
};
// The sequence here only decides the order in which slots are filled and cleared; the expected
// call orders stand in the cases. A slot left out of this table gets no receiver from the test,
// and a route's call to it would go unnoticed.
const Member kMembers[] = {
    {"cSplash", &frmMain::cSplash},
    {"cAppWaiting", &frmMain::cAppWaiting},
    {"cSelectOps", &frmMain::cSelectOps},
    {"cInProgress", &frmMain::cInProgress},
    {"cFoundFiles", &frmMain::cFoundFiles},
    {"cDuplicates", &frmMain::cDuplicates},
    {"cExtensions", &frmMain::cExtensions},
    {"cSynchronize", &frmMain::cSynchronize},
    {"cMapFiles", &frmMain::cMapFiles},
    {"cEmptyFolders", &frmMain::cEmptyFolders},
    {"cFolderNameSearch", &frmMain::cFolderNameSearch},
    {"cDependencyDisplay", &frmMain::cDependencyDisplay},
    {"cActiveProcesses", &frmMain::cActiveProcesses},
    {"cUninstall", &frmMain::cUninstall},
    {"cAssociated", &frmMain::cAssociated},
    {"cStats", &frmMain::cStats},
    {"cRegisteredSharedDlls", &frmMain::cRegisteredSharedDlls},
    {"cWastedSpace", &frmMain::cWastedSpace},
    {"cOptions", &frmMain::cOptions},
    {"cProtectedFiles", &frmMain::cProtectedFiles},
    {"cExplorer", &frmMain::cExplorer},
    {"cRevisionList", &frmMain::cRevisionList},
    {"cShowSpecialFolders", &frmMain::cShowSpecialFolders},
    {"cDrives", &frmMain::cDrives},
    {"cAttributes", &frmMain::cAttributes},
};

// Turns a class name read from the log back into its slot, so that the walk can empty exactly the
// slot that answered.
frmMain::Slot slotOf(const QString& cls) {
    for (const Member& m : kMembers)
        if (cls == QLatin1String(m.cls)) return m.slot;
    // A name outside the table gives a null member pointer. The walk applies the result without
    // testing it, so it relies on logged names being those the receivers were given from the
    // table.
    return nullptr;
}

// One route: what to fire, what to look for in the log, and whom to expect.
struct Case {
    // It can differ from the window method being fired: updateApplied is fired for filesDeleted,
    // and CommandCtl_Click for useCommandControl.
    const char* call;  // the member the receivers log
    // True when one firing must reach exactly one receiver, the first slot in the route's order
    // that is still set; false when one firing must reach the whole list.
    bool firstOnly;
    std::function<void(frmMain&)> fire;
    // For an every-set route this is the exact result of one firing, so an extra, missing or
    // repeated class fails. For a first-set route its length is also the number of firings.
    QStringList order;
};
}
using namespace main_routes_test;

// Every member set at once: an every-set route reaches them all in its order; a first-set route
// reaches one, and dropping each receiver in turn walks the rest of its order.
TEST_F(CommandTest, RoutesReachTheirMembersInTheirOrder) {
    // The first case lists 24 of the 25 slots, all but cSplash. That one is held like the others
    // yet stands in no order, so a route that reached it during a firing would fail its case.
    const Case cases[] = {
        {"useCommandControl", true, [](frmMain& w) { w.CommandCtl_Click(1); },
         {"cInProgress", "cSelectOps", "cFoundFiles", "cMapFiles", "cEmptyFolders", "cFolderNameSearch", "cSynchronize",
          "cExtensions", "cDuplicates", "cExplorer", "cAppWaiting", "cShowSpecialFolders", "cAttributes", "cOptions",
          "cProtectedFiles", "cRegisteredSharedDlls", "cActiveProcesses", "cUninstall", "cAssociated", "cDrives", "cStats",
          "cWastedSpace", "cRevisionList", "cDependencyDisplay"}},
        {"MenuClick", true, [](frmMain& w) { w.menuProcess(QStringLiteral("Sort by Size")); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay",
          "cEmptyFolders", "cFolderNameSearch"}},
        {"Grid_DblClick", false, [](frmMain& w) { w.Grid_DblClick(1); },
         {"cExplorer", "cFoundFiles", "cMapFiles", "cSynchronize", "cDuplicates", "cExtensions", "cSelectOps",
          "cDependencyDisplay"}},
        {"Grid_KeyUp", false, [](frmMain& w) { w.Grid_KeyUp(1, 46, 0); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"Grid_AfterSelChange", true, [](frmMain& w) { w.Grid_AfterSelChange(1, 1, 0, 2, 0); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cEmptyFolders", "cFolderNameSearch", "cExtensions", "cDuplicates",
          "cExplorer", "cProtectedFiles", "cRegisteredSharedDlls", "cActiveProcesses", "cUninstall", "cShowSpecialFolders",
          "cAttributes", "cDependencyDisplay"}},
        {"Grid_Sort", true,
         [](frmMain& w) {
             int order = 1;
             // The event fired is the one before the sort, while the receivers are expected to log
             // Grid_Sort.
             w.Grid_BeforeSort(1, 0, order);
         },
         {"cFoundFiles", "cExtensions", "cMapFiles", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"Grid_KeyDown", false, [](frmMain& w) { w.Grid_KeyDown(1, 46, 0); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExplorer", "cDuplicates", "cExtensions", "cSelectOps",
          "cDependencyDisplay"}},
        {"Grid_MouseDown", false, [](frmMain& w) { w.Grid_MouseDown(1, 1, 0, 5, 5); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"Grid_MouseUp", false, [](frmMain& w) { w.Grid_MouseUp(1, 1, 0, 5, 5); },
         {"cFoundFiles", "cSynchronize", "cExtensions", "cMapFiles", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"EX_OnAfterNodeSelect", false, [](frmMain& w) { w.EX_OnAfterNodeSelect(1, QStringLiteral("/data")); },
         {"cSelectOps", "cAttributes", "cOptions", "cExplorer"}},
        // The criteria panel's check boxes, else the options panel's.
        {"useC", true, [](frmMain& w) { w.CheckCtl_Click(1); }, {"cSelectOps", "cOptions"}},
        {"useOptCtl", true, [](frmMain& w) { w.Opt_Click(1); }, {"cSelectOps", "cAttributes"}},
        {"killCabViewer", false, [](frmMain& w) { w.killCabViewer(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cDependencyDisplay", "cExplorer"}},
        {"killCompare", false, [](frmMain& w) { w.killCompare(); },
         {"cDependencyDisplay", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cFoundFiles"}},
        {"killExport", false, [](frmMain& w) { w.killExport(); },
         {"cFoundFiles", "cMapFiles", "cSynchronize", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killFileTree", false, [](frmMain& w) { w.killFileTree(); },
         {"cFoundFiles", "cExtensions", "cDependencyDisplay", "cDuplicates"}},
        {"killFontDisplay", false, [](frmMain& w) { w.killFontDisplay(); },
         {"cFoundFiles", "cMapFiles", "cSynchronize", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killHexDump", false, [](frmMain& w) { w.killHexDump(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer", "cDependencyDisplay"}},
        {"killIconViewer", false, [](frmMain& w) { w.killIconViewer(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killImageViewer", false, [](frmMain& w) { w.killImageViewer(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer", "cDependencyDisplay"}},
        {"killINI", false, [](frmMain& w) { w.killINI(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killMP3", false, [](frmMain& w) { w.killMP3(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killRenameFile", false, [](frmMain& w) { w.killRenameFile(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer", "cDependencyDisplay"}},
        {"killSetHexBase", false, [](frmMain& w) { w.killSetHexBase(); },
         {"cDependencyDisplay", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cFoundFiles"}},
        {"killSpecialGrid", false, [](frmMain& w) { w.killSpecialGrid(); },
         {"cDependencyDisplay", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cFoundFiles"}},
        {"killTextReader", false, [](frmMain& w) { w.killTextReader(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer", "cDependencyDisplay"}},
        {"killVideoPlayer", false, [](frmMain& w) { w.killVideoPlayer(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cDependencyDisplay"}},
        {"killZipViewer", false, [](frmMain& w) { w.killZipViewer(); },
         {"cFoundFiles", "cSynchronize", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer", "cDependencyDisplay"}},
        {"killMoveCopy", false, [](frmMain& w) { w.killMoveCopy(true); },
         {"cFoundFiles", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer"}},
        {"killXML", false, [](frmMain& w) { w.killXML(); },
         {"cFoundFiles", "cDependencyDisplay", "cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer"}},
        {"killUnzipTarget", false, [](frmMain& w) { w.killUnzipTarget(); },
         {"cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cExplorer", "cFoundFiles"}},
        {"KillFileInfo", false, [](frmMain& w) { w.KillFileInfo(); },
         {"cFoundFiles", "cMapFiles", "cExplorer", "cSynchronize", "cExtensions", "cDuplicates", "cDependencyDisplay",
          "cProtectedFiles", "cRegisteredSharedDlls", "cActiveProcesses"}},
        {"KillBulkRename", false, [](frmMain& w) { w.KillBulkRename(true); },
         {"cFoundFiles", "cMapFiles", "cDuplicates", "cExtensions", "cExplorer"}},
        {"killWhichGrid", true, [](frmMain& w) { w.killWhichGrid(); },
         {"cSynchronize", "cMapFiles", "cExtensions", "cDuplicates", "cDependencyDisplay"}},
        {"abortSearch", false, [](frmMain& w) { w.abortSearch(); },
         {"cFoundFiles", "cSynchronize", "cExtensions", "cDuplicates", "cMapFiles", "cDependencyDisplay", "cEmptyFolders",
          "cFolderNameSearch"}},
        {"finishUp", true, [](frmMain& w) { w.finishUp(); },
         {"cFoundFiles", "cSynchronize", "cExtensions", "cDuplicates", "cMapFiles", "cDependencyDisplay"}},
        {"filesDeleted", false, [](frmMain& w) { w.updateApplied(); }, {"cDuplicates", "cFoundFiles", "cExtensions", "cMapFiles"}},
    };
    // The cases fire their command and grid events with index 1, so these two elements are loaded
    // before the first case.
    win->CommandCtl.load(1);
    GridView* grid = win->Grid.load(1);
    // The view does not take ownership of a model set on it, so the grid is made the model's
    // parent and deletes it.
    auto* model = new QStandardItemModel(3, 2, grid);
    grid->setModel(model);
    // Must follow setModel, since an index is valid only for the view's own model and setting a
    // model clears the current cell.
    grid->setCurrentIndex(model->index(1, 0));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Filled anew for each case because a first-set walk empties the slots it visits; without
        // this, the case after useCommandControl would find its receivers gone.
        for (const Member& m : kMembers) hold(win.get()->*m.slot, QString::fromLatin1(m.cls));
        win->allowNoMenuClick(false);
        // The leading dot ties the match to the start of the member name. The end is left open, so
        // ".useC" would also match an entry for useCommandControl.
        const QString call = QLatin1Char('.') + QLatin1String(c.call);
        // The classes the call reached, in the order reached.
        const auto fire = [&] {
            // Drops what filling the slots or an earlier firing logged, so the result holds this
            // firing's calls alone.
            log.clear();
            c.fire(*win);
            QStringList reached;
            // Other calls that the route makes on a receiver are passed over. From an entry
            // starting "cFoundFiles.MenuClick" the part before the first dot, cFoundFiles, is
            // kept.
            for (const QString& e : log)
                if (e.contains(call)) reached << e.section(QLatin1Char('.'), 0, 0);
            return reached;
        };
        if (!c.firstOnly) {
            EXPECT_EQ(fire(), c.order);
            continue;
        }
        QStringList walked;
        for (qsizetype i = 0; i < c.order.size(); ++i) {
            const QStringList reached = fire();
            // Stops the test here, since first() below needs a non-empty list and a second name
            // would mean the route did not stop at its first receiver. The message lists the slots
            // already emptied.
            ASSERT_EQ(reached.size(), 1) << "after " << walked.join(QLatin1Char(',')).toStdString();
            // The class that really answered is recorded and emptied, not the expected one. For
            // useC the first firing gives cSelectOps, whose slot is reset, and the second then
            // falls through to cOptions.
            walked << reached.first();
            (win.get()->*slotOf(reached.first())).reset();
        }
        // Compared once after the walk, so a wrong order shows both whole lists instead of only
        // the first difference.
        EXPECT_EQ(walked, c.order);
    }
    // Takes out the receivers still in place after the last case, so that none is left in the
    // window when the fixture tears it down.
    for (const Member& m : kMembers) (win.get()->*m.slot).reset();
}
