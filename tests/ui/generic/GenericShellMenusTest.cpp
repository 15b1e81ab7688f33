/*
 * Checks what a generic window shows for a given mode text, caption, mass-delete permission and
 * left-bar setting. A test builds the GenericShellEnv first and the frmGeneric after it, sets the
 * window's properties and then calls SetFormMenu, which picks the menus, panels and open panel
 * from them. Small helpers turn the visible state into comma-joined text, so that a whole plan is
 * compared with one table cell. The last tests look at what the constructor alone builds: button
 * places, panel containers, pictures and menu items. The tip flag, the exit flag and the trace are
 * shared between windows, so the order of the steps around them matters.
 */
#include "support/GenericShellFixture.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include <QMenu>

namespace GenericShellMenusTestParts {

// Listed in container order: the key at position k belongs to QOutlookContainer(k), as the bar
// test checks. shownPanels walks this array, so expected panel lists must name their keys in the
// same order, for example GENFUNCTIONS before GENOPERATIONS.
const char* const kPanelKeys[] = {"GENFUNCTIONS", "GENOPERATIONS", "GENMANAGEMENT", "GENNAVIGATION", "GENIMAGETOOLS",
                                  "GENFILETOOLS", "GENLISTFUNCTIONS", "GENSELFOLDERS", "DELETETOOL", "GENFOLDERDELETE"};

// Gives the positions of the visible menus, such as "0,1,9", or an empty string when none is
// shown. It asks the menu's action because a QMenu itself counts as visible only while it is
// popped up.
QString shownMenus(const frmGeneric& w) {
    QStringList out;
    for (int i = 0; i < w.QGenericMenu.size(); ++i)
        if (w.QGenericMenu[i]->menuAction()->isVisible()) out << QString::number(i);
    return out.join(QLatin1Char(','));
}

// Joins the keys of the visible panels in kPanelKeys order. Each key must name an existing group,
// since the result of Group is used at once.
QString shownPanels(const frmGeneric& w) {
    QStringList out;
    for (const char* key : kPanelKeys)
        if (w.QShortcutBar->Group(QString::fromLatin1(key))->Visible()) out << QString::fromLatin1(key);
    return out.join(QLatin1Char(','));
}

// Returns the first panel in kPanelKeys order that is both visible and open. An open but hidden
// panel does not count, so the result is an empty string when the bar shows no panels.
QString openPanel(const frmGeneric& w) {
    for (const char* key : kPanelKeys)
        if (w.QShortcutBar->Group(QString::fromLatin1(key))->Visible() && w.QShortcutBar->Group(QString::fromLatin1(key))->isOpen())
            return QString::fromLatin1(key);
    return QString();
}

// Brings the icon to one size and one pixel format before a comparison, because two QImages of
// different formats are unequal even when they look the same. The expected picture in the menu
// item test gets the same conversion.
QImage pictureOf(const QAction* a) { return a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace GenericShellMenusTestParts
using namespace GenericShellMenusTestParts;

// One row is one window. The mode text picks the plan, and the setting, the permission and the
// caption modify it for some modes, so a change to one mode's plan should move only its own rows.
TEST(GenericShellMenus, MenuPlanByModeSettingAndMassDelete) {
    struct Case {
        const char* mode;
        // Goes to GenericShellEnv. Switched off, it hides the bar for the analysis mode, but
        // Compare and the folder picker still show theirs.
        bool setting;
        // The permission alone does not bring up the delete button: Compare with it gives "Delete
        // Files", while the special folder mode with it leaves the button caption empty.
        bool massDelete;
        // An empty string means that Caption is not called and the window keeps the caption it was
        // built with.
        const char* caption;  // window caption, when it matters
        // Positions in QGenericMenu. They do not follow the bar: the analysis mode has 0,1,9 with
        // the setting on and with it off.
        const char* menus;
        const char* panels;
        const char* open;
        // Where this is false, the panels and open cells are empty too. The button can still be
        // set, as in the last Folder View row, which has no bar but does have "Delete Files".
        bool bar;
        const char* button;  // CommandCtl(0)'s caption afterwards
        const char* status;  // the status line afterwards
    };
    const char* kStart = "Status Information";  // as designed: no change yet
    // The letter case of the mode counts: "Hex Dump" gets menu 3 and opens GENNAVIGATION, while
    // "hex dump" ends with the same 0,1,9 and GENOPERATIONS as an empty mode. The open panel is
    // the more specific one where there is a choice: the combined list shows GENFILETOOLS and
    // DELETETOOL and opens DELETETOOL.
    const Case cases[] = {
        {"PickFolders", false, false, "", "", "GENSELFOLDERS", "GENSELFOLDERS", true, "OK", kStart},
        {"Duplicate File Analysis and Suggestions", true, false, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS",
         true, "", kStart},
        {"Duplicate File Analysis and Suggestions", false, false, "", "0,1,9", "", "", false, "", kStart},
        {"Files in Selected Special Folder", false, true, "", "0,1,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS",
         "GENFILETOOLS", true, "", kStart},
        {"Files Within Selected Folder", false, true, "", "0,5,6,8,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,GENFOLDERDELETE", "GENFOLDERDELETE", true, "Delete Files",
         "  Selected Files  "},
        {"Listing of Files", true, false, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "",
         "  Selected Files  "},
        {"Special Grid of Exported Files", true, true, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS",
         "GENFILETOOLS", true, "Delete Files", "  Selected Files  "},
        {"Compare", false, true, "", "0,5,6,9", "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true,
         "Delete Files", kStart},
        {"Files that would be deleted on Selected Drive", true, false, "", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "", "  List of Files on Selected Drive  "},
        {"Combined List of Duplicate Sets", false, true, "", "0,5,6,7,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,DELETETOOL", "DELETETOOL", true, "Delete Files",
         "  List of Files on Selected Drive  "},
        {"Folder View of Selected Files", true, true, "Folder View of Duplicate Files By Folder", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS,DELETETOOL", "DELETETOOL", true, "Delete Files", kStart},
        {"Folder View of Selected Files", true, false, "Folder View of Selected Files", "0,5,6,9",
         "GENFUNCTIONS,GENFILETOOLS,GENLISTFUNCTIONS", "GENFILETOOLS", true, "", kStart},
        {"Folder View of Selected Files", false, true, "", "0,5,6,9", "", "", false, "Delete Files", kStart},
        {"Outline View of XML File", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION",
         true, "", kStart},
        {"Image Display", true, false, "", "0,3,4,9", "GENNAVIGATION,GENIMAGETOOLS", "GENNAVIGATION", true, "", kStart},
        {"Zip File Viewer", true, false, "", "0,1,3,5,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION,GENFILETOOLS",
         "GENNAVIGATION", true, "", kStart},
        {"Cabinet File Viewer", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION", true,
         "", kStart},
        {"Hex Dump", true, false, "", "0,1,3,9", "GENFUNCTIONS,GENOPERATIONS,GENNAVIGATION", "GENNAVIGATION", true, "", kStart},
        {"hex dump", true, true, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS", true, "", kStart},
        {"", true, false, "", "0,1,9", "GENFUNCTIONS,GENOPERATIONS", "GENOPERATIONS", true, "", kStart},
        {"Text Display", false, false, "", "0,1,9", "", "", false, "", kStart},
    };
    for (const Case& c : cases) {
        // A new environment and window for every row, so that a status line or button caption set
        // for one mode cannot reach the next. The environment is declared first and is therefore
        // destroyed after the window that uses it.
        GenericShellEnv env(c.setting);
        frmGeneric w;
        w.Tag(QString::fromLatin1(c.mode));
        if (*c.caption) w.Caption(QString::fromLatin1(c.caption));
        w.AllowMassDelete(c.massDelete);
        // Comes after the mode, caption and permission, because it lays out the window from the
        // values it finds at the time of the call.
        w.SetFormMenu();
        // The suffix separates the two analysis rows. Both Folder View rows with the setting on
        // get the same label, so tell them apart by the expected panels in the failure text.
        const std::string what = std::string(c.mode) + (c.setting ? " on" : " off");
        EXPECT_EQ(shownMenus(w), QString::fromLatin1(c.menus)) << what;
        EXPECT_EQ(shownPanels(w), QString::fromLatin1(c.panels)) << what;
        EXPECT_EQ(openPanel(w), QString::fromLatin1(c.open)) << what;
        EXPECT_EQ(w.barVisible(), c.bar) << what;
        EXPECT_EQ(w.CommandCtl(0)->Caption(), QString::fromLatin1(c.button)) << what;
        EXPECT_EQ(w.QlblProgramStatus->Caption(), QString::fromLatin1(c.status)) << what;
        // The style is 0 until SetFormMenu has done its work, as the exit case of the next test
        // shows. Finding 14 here proves that the step also ran for the modes whose bar stays
        // hidden.
        EXPECT_EQ(w.QShortcutBar->Style(), 14) << what;
        EXPECT_FALSE(w.noScaleCenter) << what;
    }
}

// Each block has its own window, gone before the next is built. They share one environment, so
// whatever a block changes outside its window must be put back.
TEST(GenericShellMenus, FurtherEffectsOfTheDeleteListsOutlinesAndAnalysis) {
    GenericShellEnv env;
    {
        frmGeneric w;
        w.Tag(QStringLiteral("Combined List of Duplicate Sets"));
        w.SetFormMenu();
        EXPECT_TRUE(w.QGenericMenuH[0]->isVisible());
        EXPECT_FALSE(w.QGenericMenuH[1]->isVisible());
        // This label is built with the text "Mark the folders that contain the files", and the
        // combined list replaces it, since files and not folders are chosen there.
        EXPECT_TRUE(w.Label(176)->Caption().startsWith(QStringLiteral("Select the Files that you wish to Delete\r\n\r\n")));
        EXPECT_EQ(twipsOf(w.Label(176)).topLeft(), QPoint(100, 600));
        EXPECT_TRUE(w.Label(175)->isHidden());
        // Button 13 is built as "Delete Files in Selected Folders". In this mode its caption
        // changes to match the menu item QGenericMenuH[0] that is shown above.
        EXPECT_EQ(w.QBarButton(w.deleteToolButton)->Caption(), QStringLiteral("Delete All Files"));
        const QRect note = twipsOf(w.Label(176));
        // The container's width less a margin of 100 on the left and 100 on the right. It is
        // measured on container 1, although button 13 itself sits in container 8.
        const int inner = twipsOf(w.QOutlookContainer(1)).width() - 200;
        EXPECT_EQ(note.width(), inner);
        // The button follows the note's real height, because the note has a new text and width by
        // now. With a note 900 high, its top would be 600 + 900 + 130 = 1630.
        EXPECT_EQ(twipsOf(w.QBarButton(13)), QRect(100, note.top() + note.height() + 130, inner, 400));
    }
    {
        frmGeneric w;
        w.Tag(QStringLiteral("Folder View of Selected Files"));
        w.Caption(QStringLiteral("Folder View of Duplicate Files By Folder"));
        w.SetFormMenu();
        // The opposite choice to the combined list: here the item that deletes by folder is shown
        // and the one that deletes all files is hidden.
        EXPECT_TRUE(w.QGenericMenuH[1]->isVisible());
        EXPECT_FALSE(w.QGenericMenuH[0]->isVisible());
        EXPECT_FALSE(w.QGenericMenu[7]->menuAction()->isVisible());
    }
    {
        // An outline without previous or next item: no Navigation, Operations open.
        frmGeneric w;
        w.Tag(QStringLiteral("Outline View of INI File"));
        // The marker sits on the text control as a dynamic property, not in the window's own Tag,
        // and must be there before SetFormMenu runs. Compare the XML outline in the table above,
        // which gets menu 3 and opens GENNAVIGATION.
        w.TextCtl(0)->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
        w.SetFormMenu();
        EXPECT_EQ(shownMenus(w), QStringLiteral("0,1,9"));
        EXPECT_EQ(shownPanels(w), QStringLiteral("GENFUNCTIONS,GENOPERATIONS"));
        EXPECT_EQ(openPanel(w), QStringLiteral("GENOPERATIONS"));
    }
    {
        // Each run of the analysis adds one more Print Analysis button at the same place.
        frmGeneric w;
        w.Tag(QStringLiteral("Duplicate File Analysis and Suggestions"));
        w.SetFormMenu();
        // The second call is deliberate: SetFormMenu does not look for a button from an earlier
        // run, so two runs give the two buttons counted below.
        w.SetFormMenu();
        QList<PowerButton*> print;
        // Searches by caption over the indices in use, which keeps the check free of the numbers
        // that the added buttons happen to get.
        for (int i : w.QBarButton.indices())
            if (w.QBarButton(i)->Caption() == QLatin1String("Print Analysis")) print << w.QBarButton(i);
        ASSERT_EQ(print.size(), 2);
        const ImageList& big = *env.host.QiconImages24;
        for (PowerButton* b : print) {
            EXPECT_EQ(b->parentWidget(), w.QOutlookContainer(1));
            EXPECT_EQ(twipsOf(b), QRect(100, 600, 2360, 400));
            // ItemIndex gives a position one lower than the number image expects, hence the + 1
            // here and in the other picture checks.
            EXPECT_TRUE(b->Picture().toImage() == big.image(big.ItemIndex(QStringLiteral("printers2")) + 1).toImage());
        }
        // The print item shown is the one for the analysis. Item 0 of the same array, "Print File
        // Information", stays hidden in this mode.
        EXPECT_TRUE(w.QGenericMenuB[8]->isVisible());
        EXPECT_FALSE(w.QGenericMenuB[0]->isVisible());
    }
    {
        // While the program ends the step changes nothing.
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        // A flag of the whole program, not of this window. It goes back to false straight after
        // the call, otherwise later windows and tests would also find the program ending.
        AppState::exitFlag = true;
        w.SetFormMenu();
        AppState::exitFlag = false;
        // In the table this mode gets menus 0,5,6,9. The empty result shows that the constructor
        // leaves all menus hidden and that SetFormMenu returned before changing any.
        EXPECT_EQ(shownMenus(w), QString());
        EXPECT_EQ(w.QShortcutBar->Style(), 0);
    }
}

// The combined list can skip its tip once, through a static flag that all windows share. The list
// of older files has a tip of its own that pays no attention to the flag.
TEST(GenericShellMenus, TipsOfTheTwoDeleteLists) {
    GenericShellEnv env;
    frmGeneric::noCombinedListTip = true;
    frmGeneric combined;
    combined.Tag(QStringLiteral("Combined List of Duplicate Sets"));
    combined.SetFormMenu();
    // The first run finds the flag set, shows nothing and clears it. The second run, on the same
    // window, finds it cleared and shows the tip.
    EXPECT_TRUE(env.cautions.shown.isEmpty());
    EXPECT_FALSE(frmGeneric::noCombinedListTip);
    combined.SetFormMenu();
    EXPECT_EQ(env.cautions.shown, QStringList{QStringLiteral("BrellumMsg013")});

    // Emptied so that the expectation below counts the second window's tips alone.
    env.cautions.shown.clear();
    frmGeneric older;
    older.Tag(QStringLiteral("Older Files that will be Deleted"));
    frmGeneric::noCombinedListTip = true;  // not this list's flag
    older.SetFormMenu();
    older.SetFormMenu();
    EXPECT_EQ(env.cautions.shown, (QStringList{QStringLiteral("BrellumMsg008"), QStringLiteral("BrellumMsg008")}));
    // Still set after two runs that both showed their tip: this list neither obeys the flag nor
    // uses it up.
    EXPECT_TRUE(frmGeneric::noCombinedListTip);
}

// SetFormMenu is not called here, so everything checked is the constructor's work, once with the
// setting on and once with it off. Only the width differs between the two rounds.
TEST(GenericShellMenus, LeftBarPanelsButtonsAndLabels) {
    for (bool leftMenu : {true, false}) {
        GenericShellEnv env(leftMenu);
        frmGeneric w;
        const int W = leftMenu ? 2160 : 2125;
        auto at = [&](int i) { return twipsOf(w.QBarButton(i)); };
        auto in = [&](int i) { return w.QBarButton(i)->parentWidget(); };
        for (int i = 0; i <= 13; ++i) EXPECT_EQ(at(i).width(), W) << i;
        EXPECT_EQ(at(0), QRect(100, 600, W, 400));
        // Button 0 starts at 600 and is 400 high, so button 1 starts at 1000. Button 11 also
        // starts at 1000 but is 600 high, which puts button 12 at 1600.
        EXPECT_EQ(at(1).top(), 1000);
        EXPECT_EQ(at(10).top(), 600);
        EXPECT_EQ(at(11).top(), 1000);
        EXPECT_EQ(at(12).top(), 1600);
        // Button 12 ends at 1600 + 600 = 2200, and the note follows after a gap of 100.
        EXPECT_EQ(twipsOf(w.Label(177)).top(), 2300);
        EXPECT_EQ(twipsOf(w.pic(175)), QRect(100, 1600, W, 1300));
        const QRect folders = twipsOf(w.Label(175));
        // The picture box ends at 1600 + 1300 = 2900 and the label starts 120 below it. A change
        // to the height of button 8 or of the box moves this label and button 9 as well.
        EXPECT_EQ(folders.topLeft(), QPoint(100, 3020));
        EXPECT_EQ(folders.width(), W - 100);
        // The label's height is read back, not written as a number, because the button is placed
        // from it. A label 1200 high would give 3020 + 1200 + 370 = 4590.
        EXPECT_EQ(at(9).top(), folders.top() + folders.height() + 370);
        const QRect marks = twipsOf(w.Label(176));
        EXPECT_EQ(marks.top(), 600);
        EXPECT_EQ(at(13).top(), marks.top() + marks.height() + 130);
        for (int i : {4, 5, 6}) EXPECT_EQ(in(i), w.QOutlookContainer(4)) << i;
        // The Management panel exists and has its container, but the constructor puts no button in
        // it.
        EXPECT_EQ(w.QOutlookContainer(2)->findChildren<PowerButton*>().size(), 0);
        for (int i = 14; i <= 22; ++i) EXPECT_EQ(in(i), w.QOutlookContainer(0)) << i;
        EXPECT_EQ(w.QBarButton(5)->Caption(), QStringLiteral("Resize Image to Actual Size"));
        // The window remembers these two buttons by index. If a button is inserted before them,
        // the stored index must move along with the caption it stands for.
        EXPECT_EQ(w.resizeButton, 5);
        EXPECT_EQ(w.deleteToolButton, 13);
        EXPECT_TRUE(w.fitImageToWindow);
        EXPECT_TRUE(w.QBarButton(7)->Picture().toImage() ==
                    env.host.QiconImages24->image(env.host.QiconImages24->ItemIndex(QStringLiteral("information")) + 1).toImage());
        // All panels start hidden, so the panels that the mode table expects are entirely the
        // choice of SetFormMenu.
        for (const char* key : kPanelKeys) EXPECT_FALSE(w.QShortcutBar->Group(QString::fromLatin1(key))->Visible()) << key;
        EXPECT_FALSE(w.barVisible());
        // Indices 0 to 13 are the buttons of the table below and 14 to 22 lie in container 0: 14 +
        // 9 = 23. The Print Analysis buttons of the analysis mode are not among them, since a run
        // of SetFormMenu adds those.
        EXPECT_EQ(w.btnCounter(), 23);
        EXPECT_EQ(w.fixedButtonCount, 23);

        // The ten panels: header, header picture and the container of their own position.
        struct Panel {
            const char* key;
            const char* header;
            const char* icon;
        };
        // The row number is also the container number, so rows cannot be reordered freely. Header
        // pictures need not be unique: the last panel uses ICO3 again, as Management does.
        const Panel panels[] = {{"GENFUNCTIONS", "Functions", "ICO1"},       {"GENOPERATIONS", "Operations", "ICO2"},
                                {"GENMANAGEMENT", "Management", "ICO3"},     {"GENNAVIGATION", "Navigation", "ICO4"},
                                {"GENIMAGETOOLS", "Image Tools", "ICO5"},    {"GENFILETOOLS", "File Tools", "ICO6"},
                                {"GENLISTFUNCTIONS", "List Functions", "ICO7"}, {"GENSELFOLDERS", "Select Folders", "ICO8"},
                                {"DELETETOOL", "Delete Tool", "ICO9"},       {"GENFOLDERDELETE", "Folder Delete", "ICO3"}};
        for (int k = 0; k < 10; ++k) {
            const ShortcutGroup* g = w.QShortcutBar->Group(QString::fromLatin1(panels[k].key));
            // Ends the test if the panel is missing, because the lines below use the pointer.
            ASSERT_TRUE(g) << panels[k].key;
            EXPECT_EQ(g->Header(), QString::fromLatin1(panels[k].header));
            EXPECT_EQ(g->PictureKey(), QString::fromLatin1(panels[k].icon));
            EXPECT_EQ(g->Panel(), w.QOutlookContainer(k)) << panels[k].key;
        }
        // The fourteen fixed buttons: panel, caption, picture from the 24-pixel list, height.
        struct Button {
            int panel;
            const char* caption;
            const char* icon;
            int height;
        };
        // The row number is the button's index, which does not follow the panel order: the three
        // buttons of panel 9 are 10 to 12, and the one of panel 8 comes last as 13.
        const Button buttons[] = {
            {0, "Show Pending Deletes", "zapped", 400},
            {0, "Hide/Show Left Side Menu", "arrowsboth", 400},
            {3, "Select Previous Item", "uparrow", 400},
            {3, "Select Next Item", "downarrow", 400},
            {4, "Print Image", "printers2", 400},
            {4, "Resize Image to Actual Size", "limits", 400},
            {4, "Save Image to Disk", "disk", 400},
            {7, "Information", "information", 400},
            {7, "Set Selected Folders and Sub-Folders", "tree", 600},
            {7, "Set Marked Folders and Close Form", "greencheck", 400},
            {9, "Send Files to Pending Deletes", "delrpt", 400},
            {9, "Delete Folder Structure (Recycle)", "recycle", 600},
            {9, "Delete Folder Structure", "trash", 600},
            {8, "Delete Files in Selected Folders", "bigredx", 400},
        };
        const ImageList& big = *env.host.QiconImages24;
        for (int i = 0; i < 14; ++i) {
            // Adds the button's caption to any failure in the round, since the checks themselves
            // would show only values.
            SCOPED_TRACE(buttons[i].caption);
            EXPECT_EQ(w.QBarButton(i)->Caption(), QString::fromLatin1(buttons[i].caption));
            EXPECT_EQ(in(i), w.QOutlookContainer(buttons[i].panel));
            EXPECT_EQ(at(i).height(), buttons[i].height);
            EXPECT_EQ(at(i).left(), 100);
            EXPECT_TRUE(w.QBarButton(i)->Picture().toImage() ==
                        big.image(big.ItemIndex(QString::fromLatin1(buttons[i].icon)) + 1).toImage());
        }
        // Buttons of one panel touch: each next one starts where the one before ends.
        for (int i : {1, 3, 5, 6, 8, 11, 12}) EXPECT_EQ(at(i).top(), at(i - 1).top() + at(i - 1).height()) << i;
        // The picture box continues the column: button 8 starts at 1000 and is 600 high, which
        // gives the 1600 expected above.
        EXPECT_EQ(twipsOf(w.pic(175)).top(), at(8).top() + at(8).height());
        const QRect deleteNote = twipsOf(w.Label(177));
        EXPECT_EQ(deleteNote.top(), at(12).top() + at(12).height() + 100);
        EXPECT_EQ(deleteNote.width(), W - 100);
        EXPECT_EQ(w.Label(177)->Caption(), QStringLiteral("Note: Usage of these functions effect all files within the list.\r\n\r\n"
                                                          "To process operations against selected files only, use the File Tools functions."));
        EXPECT_EQ(w.Label(175)->Caption(), QStringLiteral("Check the folders that you wish to exclude from searches.\r\n\r\n"
                                                          "Use the options above to select the type of exclusion you want to set.\r\n\r\n"
                                                          "Note: Sub-Folders of checked folders will also be excluded."));
        EXPECT_EQ(w.Label(176)->Caption(), QStringLiteral("Mark the folders that contain the files that you wish to delete.\r\n\r\n"
                                                          "Note: You must mark each folder.  Sub-folders are not automatically selected."));
    }
}

// A picture the 24-pixel list lacks brings up the error box for that one setting; with Ignore the
// button keeps its caption and place and every control after it is set up; the error names the
// button and its panel. The set-up's progress marks are in the trace.
TEST(GenericShellMenus, AFailingPictureLeavesTheRestOfTheBar) {
    GenericShellEnv env;
    {
        // Built with the complete picture list, so the progress marks read below come from a
        // set-up that ran without an error. The trace belongs to the process and can be read while
        // the window exists.
        frmGeneric plain;
        const QString trace = ProcessContext::trace()->trace();
        for (const char* mark : {"STEP1", "STEP8", "STEP15", "STEP16", "STEP17", "STEP18", "STEP22", "STEP23", "STEP24", "STEP25"})
            EXPECT_TRUE(trace.contains(QStringLiteral("frmGeneric><doLeftSideMenu") + QString::fromLatin1(mark))) << mark;
        EXPECT_TRUE(trace.contains(QStringLiteral("frmGeneric><workWithPanels3|used=1")));
        EXPECT_TRUE(trace.contains(QStringLiteral("frmGeneric><workWithPanels5|used=10")));
    }
    // The host's list again, without the key of "Set Selected Folders and Sub-Folders".
    QStringList keys = GenericShellHost::keys();
    // "tree" is the key of button 8 alone among the fixed buttons, so exactly one picture lookup
    // of the bar is made to fail.
    keys.removeAll(QStringLiteral("tree"));
    // The short list is in place only while the next window is constructed. The host then gets its
    // own list back, so the rest of the test runs with the normal one.
    ImageList* kept = env.host.QiconImages24;
    env.host.QiconImages24 = GenericShellHost::iconList(env.dir, 24, keys, &env.host);
    // Has to be queued before the window is created, because the error box comes up inside the
    // constructor.
    TestEnv::answer(QStringLiteral("Element not found"), QStringLiteral("Ignore"));
    frmGeneric w;
    env.host.QiconImages24 = kept;
    // Shows that the box really appeared: without the error the queued answer would still be
    // waiting.
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(ProcessContext::trace()->KeyValues(), QStringLiteral("I=8 j=7"));

    auto at = [&](int i) { return twipsOf(w.QBarButton(i)); };
    EXPECT_EQ(w.QBarButton(8)->Caption(), QStringLiteral("Set Selected Folders and Sub-Folders"));
    // The same rectangle as with a complete list, so the lost picture does not disturb the layout.
    // 2160 is the width that the bar test expects with the setting on.
    EXPECT_EQ(at(8), QRect(100, 1000, 2160, 600));
    EXPECT_EQ(twipsOf(w.pic(175)).top(), 1600);
    EXPECT_EQ(twipsOf(w.Label(175)).top(), 3020);
    EXPECT_EQ(w.QBarButton(9)->Caption(), QStringLiteral("Set Marked Folders and Close Form"));
    // The place still depends on the label above, so this also shows that the label was given its
    // text and size after the error.
    EXPECT_EQ(at(9).top(), twipsOf(w.Label(175)).top() + twipsOf(w.Label(175)).height() + 370);
    EXPECT_EQ(at(12), QRect(100, 1600, 2160, 600));
    EXPECT_EQ(twipsOf(w.Label(177)).top(), 2300);
    EXPECT_EQ(w.QBarButton(13)->Caption(), QStringLiteral("Delete Files in Selected Folders"));
    EXPECT_EQ(w.QBarButton(13)->parentWidget(), w.QOutlookContainer(8));
    EXPECT_EQ(w.deleteToolButton, 13);
    // All 23 indices were handed out in spite of the error, so the stored button indices keep
    // their meaning.
    EXPECT_EQ(w.btnCounter(), 23);

}

// Every item of the ten menus by array and index: its caption and the picture of its key, or
// none; items sharing a key show the same picture.
TEST(GenericShellMenus, EachMenuItemShowsThePictureOfItsKey) {
    GenericShellEnv env;
    frmGeneric w;
    const ImageList& list = *env.host.QiconImages16;
    // Fetches the expected picture straight from the 16-pixel list and converts it as pictureOf
    // does, so that both sides of the comparison have the same format.
    auto picture = [&](const char* key) {
        return list.image(list.ItemIndex(QString::fromLatin1(key)) + 1).toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Item {
        // Points at the window's own list, so the rows are valid only as long as the window above
        // them exists.
        const QList<QAction*>* array;
        int index;
        const char* caption;
        const char* key;  // nullptr: no picture
    };
    // A menu item and the bar button with the same caption may differ in picture: "Save Image to
    // Disk" has none here but "disk" on its button, and "Delete Folder Structure (Recycle)" has
    // "bigredx" here but "recycle" there.
    const Item items[] = {
        {&w.QGenericMenuA, 0, "Show Pending Deletes", "zapped"},
        {&w.QGenericMenuA, 1, "Hide/Show Left Side Menu", "arrowsboth"},
        {&w.QGenericMenuA, 2, "Close Display", "redx"},
        {&w.QGenericMenuB, 0, "Print File Information", "printers2"},
        {&w.QGenericMenuB, 1, "Print Text", "printers2"},
        {&w.QGenericMenuB, 2, "Set Display Font", "font"},
        {&w.QGenericMenuB, 3, "Print Hex Dump", "printers2"},
        {&w.QGenericMenuB, 4, "Print Selected Lines from Hex Dump", "printers2"},
        {&w.QGenericMenuB, 5, "Search Hex Dump", "hex"},
        {&w.QGenericMenuB, 6, "Export Icon to Disk", "export"},
        {&w.QGenericMenuB, 7, "Print Sample", "printers2"},
        {&w.QGenericMenuB, 8, "Print Analysis", "printers2"},
        {&w.QGenericMenuC, 0, "Archive Selected Files", "zip"},
        {&w.QGenericMenuC, 1, "Move Selected Files", "moving van"},
        {&w.QGenericMenuC, 2, "Send Selected Files to Recycle Bin", "recycle"},
        {&w.QGenericMenuC, 3, "Delete Selected Pending Files", "trash"},
        {&w.QGenericMenuC, 4, "Erase Selected Files", "blankpage"},
        {&w.QGenericMenuC, 5, "Print Pending Items List", "printers2"},
        {&w.QGenericMenuC, 6, "Remove Selected Items (NO DELETE)", "redx"},
        {&w.QGenericMenuC, 7, "Remove Files with Cautions", "exclamation"},
        {&w.QGenericMenuC, 8, "Select All Pending Delete Files", "selectall"},
        {&w.QGenericMenuD, 0, "Select Previous Item", "uparrow"},
        {&w.QGenericMenuD, 1, "Select Next Item", "downarrow"},
        {&w.QGenericMenuE, 0, "Print Image", "printers2"},
        {&w.QGenericMenuE, 1, "Resize Image to Actual Size", "limits"},
        {&w.QGenericMenuE, 2, "Save Image to Disk", nullptr},
        {&w.QGenericMenuF, 0, "Delete Selected File", nullptr},
        {&w.QGenericMenuF, 1, "File Information", "information"},
        {&w.QGenericMenuF, 2, "Copy File Name to Clipboard", "clip2"},
        {&w.QGenericMenuF, 3, "Rename File", "aps"},
        {&w.QGenericMenuF, 4, "View Text", "viewfiles"},
        {&w.QGenericMenuF, 5, "View Image", "art"},
        {&w.QGenericMenuF, 6, "Play Media", "video"},
        {&w.QGenericMenuF, 7, "Play Audio", "midi sequence"},
        {&w.QGenericMenuF, 8, "Show Font", "fontfolder"},
        {&w.QGenericMenuF, 9, "Show Zipped File Contents", "zip"},
        {&w.QGenericMenuF, 10, "Unzip File", "zipperc"},
        {&w.QGenericMenuF, 11, "Show Cabinet File Contents", "bluefilingcabinet"},
        {&w.QGenericMenuF, 12, "View XML File as Outline", "treedisp"},
        {&w.QGenericMenuF, 13, "View INI File as Outline", "treedisp"},
        {&w.QGenericMenuF, 14, "Launch Default Browser", "browse"},
        {&w.QGenericMenuF, 15, "View Embedded Icons", "exclamation"},
        {&w.QGenericMenuF, 16, "View Word Text Content", "textlookup"},
        {&w.QGenericMenuF, 17, "Show Shortcut Information", "links"},
        {&w.QGenericMenuF, 18, "Launch File or Program", "launch"},
        {&w.QGenericMenuF, 19, "Print File or Document", "printer"},
        {&w.QGenericMenuF, 20, "Set Base for Content", "hex"},
        {&w.QGenericMenuF, 21, "View Hex Dump", "hex2"},
        {&w.QGenericMenuF, 22, "Toggle Thumbnail Images", "gridview"},
        {&w.QGenericMenuF, 23, "View File with QuikView Plus", "qvp"},
        {&w.QGenericMenuG, 0, "Delete Selected File(s)", "trash"},
        {&w.QGenericMenuG, 1, "Move, Copy, or Archive Selected File(s)", "moving van"},
        {&w.QGenericMenuG, 2, "Compare Files bit by bit", "compare"},
        {&w.QGenericMenuG, 3, "Print Grid", "printer"},
        {&w.QGenericMenuG, 4, "View Files by Folder", "gridview"},
        {&w.QGenericMenuG, 5, "Export Selected Results", "export"},
        {&w.QGenericMenuG, 6, "Set Attributes on Selected Files", "settings"},
        {&w.QGenericMenuG, 7, "Select All Files", "selectall"},
        {&w.QGenericMenuH, 0, "Delete All Files", "trash"},
        {&w.QGenericMenuH, 1, "Delete Files in Selected Folders", "bigredx"},
        {&w.QGenericMenuI, 0, "Send Files to Pending Deletes", "delrpt"},
        {&w.QGenericMenuI, 1, "Delete Folder Structure (Recycle)", "bigredx"},
        {&w.QGenericMenuI, 2, "Delete Folder Structure", "trash"},
        {&w.QGenericMenuJ, 0, "Open the Help File", "bluehelp"},
    };
    // Counts the items the window really has, because the loop below sees only those with a row: 3
    // + 9 + 9 + 2 + 3 + 24 + 8 + 2 + 3 + 1 = 64. A new menu item needs both a row in the table and
    // a higher total.
    int total = 0;
    for (const QList<QAction*>* a : {&w.QGenericMenuA, &w.QGenericMenuB, &w.QGenericMenuC, &w.QGenericMenuD, &w.QGenericMenuE,
                                     &w.QGenericMenuF, &w.QGenericMenuG, &w.QGenericMenuH, &w.QGenericMenuI, &w.QGenericMenuJ})
        total += static_cast<int>(a->size());
    EXPECT_EQ(total, 64);
    for (const Item& it : items) {
        SCOPED_TRACE(it.caption);
        // Stops the test before at() is called with an index outside the list, which QList does
        // not allow.
        ASSERT_LT(it.index, it.array->size());
        const QAction* a = it.array->at(it.index);
        // The command behind the item; the text shown may be its Linux wording.
        EXPECT_EQ(StringTable::original(a->text()), QString::fromLatin1(it.caption));
        // An item without a key must have no icon at all. The round ends here, as there is no
        // picture to compare.
        if (!it.key) {
            EXPECT_TRUE(a->icon().isNull());
            continue;
        }
        ASSERT_FALSE(a->icon().isNull());
        EXPECT_EQ(pictureOf(a), picture(it.key)) << it.key;
    }
    // Keys are not interchangeable: the help item's picture is not the close item's.
    EXPECT_NE(pictureOf(w.QGenericMenuJ[0]), picture("redx"));
    // The caption changes; the picture stays.
    const QImage limits = pictureOf(w.QGenericMenuE[1]);
    // Sets the text directly on the action, so the check below is about the action keeping its
    // icon. The picture to compare with was taken before the change.
    w.QGenericMenuE[1]->setText(QStringLiteral("Resize to Window Size"));
    EXPECT_EQ(pictureOf(w.QGenericMenuE[1]), limits);
    // The menu defaults came last.
    EXPECT_GT(w.QGenericOfficeMenu->settingCount(), 0);
}
