/*
 * Drives the main window's left bar and top menus and checks the state left behind: widths, tags,
 * visible groups and menus, button arrays, icons and the slots of the default tools list. Two
 * fakes take the place of a result pane and of the options panel; they write the calls they get
 * into one string list owned by the test, so a comparison of that list proves both which calls
 * came and their order. The window outlives a test's local list, so a test that plants a fake
 * resets it before it ends.
 */
#include "LeftBarFixture.h"
#include "core/StringTable.h"
#include "ui/controls/ControlTag.h"
#include <QImage>
#include <QMenu>
#include <QMenuBar>

namespace left_bar_visibility_test {
// A result pane that also records the reaction to its current row.
class PaneFake : public RecordingFunction {
public:
    using RecordingFunction::RecordingFunction;
    // Goes into the same list as the calls the base class records, under the object's name, so the
    // log tells which pane reacted and whether it was laid out first.
    void causeDoClick() override { note(QStringLiteral("causeDoClick")); }
};

// The options panel's side of the Default Tools editor.
class OptionsFake : public RecordingFunction {
public:
    // Registers the three members by name, each answering with an empty QVariant. The handlers
    // take the name by value because the loop's string is gone by the time they are called.
    explicit OptionsFake(QStringList* log) : RecordingFunction(QStringLiteral("cOptions"), log) {
        for (const char* member : {"menuChanged", "orderIcons", "swapButtons"}) {
            const QString name = QString::fromLatin1(member);
            addMember(name, [this, name](const QVariantList&) {
                note(name);
                return QVariant();
            });
        }
    }
};
}
using namespace left_bar_visibility_test;

// Calls the toggle twice, so that both directions are seen from a known start: shown, hidden,
// shown again. Each direction has to agree in four places: the option, the stored setting, the
// area's width and its tag.
TEST_F(LeftBarTest, HideExplorerMenuFlipsStoresAndLaysOutTheFirstPane) {
    load();
    home();
    QStringList log;
    // Both panes write to one log. With the two of them present, a log that holds only cFoundFiles
    // entries also proves that cDuplicates was passed over.
    auto found = std::make_shared<PaneFake>(QStringLiteral("cFoundFiles"), &log);
    auto dups = std::make_shared<PaneFake>(QStringLiteral("cDuplicates"), &log);
    win->cDuplicates = dups;
    win->cFoundFiles = found;
    ASSERT_TRUE(options->ShowExplorerMenu());

    win->hideExplorerMenu();
    EXPECT_FALSE(options->ShowExplorerMenu());
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("ShowExplorerBar"), QString()), QStringLiteral("False"));
    EXPECT_EQ(widthTw(win->QmenuPic), 0);
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QString());
    // Hiding lays the pane out again and does no more; the click on the current row belongs to
    // showing, as the second call checks.
    EXPECT_EQ(log, QStringList{QStringLiteral("cFoundFiles.widgetsSet")});

    log.clear();
    win->hideExplorerMenu();
    EXPECT_TRUE(options->ShowExplorerMenu());
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("ShowExplorerBar"), QString()), QStringLiteral("True"));
    EXPECT_EQ(widthTw(win->QmenuPic), 3000);
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
    // The order counts here: the pane gets its new layout first and reacts to its current row
    // after that.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.widgetsSet"), QStringLiteral("cFoundFiles.causeDoClick")}));
    // The panes hold a pointer to the local log, so the window drops them here. The steps below
    // then run with no result pane.
    win->cFoundFiles.reset();
    win->cDuplicates.reset();

    // On the home screen the command (F8) reaches it through the dispatcher.
    EXPECT_EQ(win->Qmenu1b[6]->shortcut(), QKeySequence(Qt::Key_F8));
    // Two calls have brought the option back to true, so a single trigger has to leave it false.
    win->Qmenu1b[6]->trigger();
    EXPECT_FALSE(options->ShowExplorerMenu());
    // ... and the return home leaves the bar out of the layout.
    win->callStart();
    // Width and tag part ways here: hideExplorerMenu empties the tag, but the return home sets
    // "SeeMe" even with the option off and leaves only the width at 0. The tag alone therefore
    // does not tell whether the area can be seen.
    EXPECT_EQ(widthTw(win->QmenuPic), 0);
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
}

TEST_F(LeftBarTest, TopMenusGoldButtonsAndContextButtonsShowAndHide) {
    // Stored before load(), so that button 0 has no command and button 1 has one. The gold button
    // checks below need one of each.
    tools({{1, QStringLiteral("File Finder"), QStringLiteral("dudesearching")}});  // slot 0 free
    load();
    home();
    auto groupShown = [&](int g) { return win->Qmenu1[g]->menuAction()->isVisible(); };
    // Group 7 is switched on by hand as a control: neither hideMenus nor showMenus may touch it,
    // so it stays visible through both loops.
    win->Qmenu1[7]->menuAction()->setVisible(true);
    win->hideMenus();
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(groupShown(g), g == 12 || g == 7) << g;
    win->showMenus();
    // Showing is not the reverse of hiding. Groups 0 to 5 come back, while 6 and 8 to 11 stay
    // hidden; group 12 is never hidden at all.
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(groupShown(g), g <= 5 || g == 12 || g == 7) << g;

    // Hiding hides every gold element; showing skips the one without a command.
    win->hideShowGoldButtons(false);
    // isHidden() reads the button's own flag. isVisible() would also be false when only a parent
    // is hidden, and would prove nothing about the call.
    EXPECT_TRUE(win->QGoldButton(0)->isHidden());
    EXPECT_TRUE(win->QGoldButton(1)->isHidden());
    win->hideShowGoldButtons(true);
    EXPECT_TRUE(win->QGoldButton(0)->isHidden());
    EXPECT_FALSE(win->QGoldButton(1)->isHidden());
    EXPECT_TRUE(trace().contains(QStringLiteral(">>frmMainhideShowGoldButtons\r\n")));

    // Context buttons go, the fixed ones stay, and the redraw switch is left as it was found.
    const int normal = win->normalButtonsOnLeft;
    // Run with the switch on and off, since a method that simply turned redrawing on at its end
    // would pass with true and fail with false.
    for (bool redraw : {true, false}) {
        // Adds three buttons straight after the fixed ones. With normal = n they take the indices
        // n, n+1 and n+2, and the count has to fall back to n.
        for (int i = normal; i < normal + 3; ++i) win->QBarButton.load(i);
        win->QShortcutBar->Redraw(redraw);
        win->clearButtonsFromShortcut(QStringLiteral("test"));
        EXPECT_EQ(win->QBarButton.count(), normal);
        // The barButtons entry still exists after clearing; its loaded flag is what changes. The
        // last fixed entry, one index lower, has to keep its flag.
        EXPECT_FALSE(win->barButtons[static_cast<size_t>(normal)].loaded);
        EXPECT_TRUE(win->barButtons[static_cast<size_t>(normal - 1)].loaded);
        EXPECT_EQ(win->QShortcutBar->Redraw(), redraw);
    }
    // With no context button left the call still writes its trace line, and it must not eat into
    // the fixed buttons.
    win->clearButtonsFromShortcut(QStringLiteral("nothing"));
    EXPECT_TRUE(trace().contains(QStringLiteral("frmMainclearButtonsFromShortcut:nothing")));
    EXPECT_EQ(win->QBarButton.count(), normal);

    // The start marks the area without asking the option.
    options->ShowExplorerMenu(false);
    // The tag is emptied first, so the "SeeMe" found below can only come from SetMainMenu. The
    // width becomes 3000 although the option is off, unlike in ShowLeftSide, which follows the
    // option.
    ControlTag::setTag(win->QmenuPic, QString());
    win->SetMainMenu(QString());
    EXPECT_TRUE(trace().contains(QStringLiteral("frmMainSetMainMenu: Called by \r\n")));
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
    EXPECT_EQ(widthTw(win->QmenuPic), 3000);
}

// Every item of the thirteen menus, in menu order, shows the 16-pixel picture of its key (a
// hidden one already has it); the separator of "Information" has none.
TEST_F(LeftBarTest, MenuItemsCarryTheirPictures) {
    load();
    // One entry for each top menu, its items as pairs of caption and picture key. Captions are the
    // texts before StringTable::shown turns them into the wording on screen, so a changed display
    // text needs no change here. A "-" stands for a separator and has no key.
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>> menus = {
        {"&Information", {{"Getting Started", "pctalking"}, {"How To", "bluehelp"}, {"-", ""}, {"Close", "redx"}}},
        {"&Program Functions",
         {{"Set Program Options", "options"}, {"Show Pending Deletes", "zapped"}, {"Application Statistics", "delrpt"},
          {"Revision History", "notes"}, {"Backup Sets", "createfolder"}, {"Download Program Updates", "downarrow"},
          {"Hide/Show Left Side Menu", "arrowsboth"}, {"Show Search Criteria", "questionmark2"}}},
        {"Fil&e Functions",
         {{"File Finder", "dudesearching"}, {"Find Duplicate Files", "my user accounts xp"}, {"Find Files by Type", "fileext"},
          {"File System Snapshot", "snapshot"}}},
        {"F&older Functions",
         {{"Display Folder Structure with Storage Totals", "dirmap"}, {"Synchronize Folder Structures", "run"},
          {"Identify Special Folders", "createfolder"}, {"Find Empty Folders", "open folder"}, {"Folder Name Search", "searchfolder"}}},
        {"&System Functions",
         {{"Kavrix File Explorer", "kxexplorer"}, {"Create a Dependency List", "gear2"}, {"Display Drive(s) Information", "diskinfo"},
          {"Cleanup Common Wasted Space", "temps"}, {"Identify System Protected Files", "gear2"},
          {"Identify Registered Shared DLLs", "2guys"}, {"Display Active Processes", "screen_i"},
          {"Display File Associations", "ext"}, {"Remove Applications", "bigredx"}}},
        {"&Miscellaneous Utilities",
         {{"Manage File Attributes", "gear"}, {"Program and Application Files", "aps"}, {"Microsoft Office Files", "filelist"},
          {"Microsoft Word Duplicate Content Search", "readme"}, {"MP3 Duplicate Content Search", "music"},
          {"Shortcut Links and Program Information Files", "links"}, {"Split a Large File", "arw06rt"},
          {"Join a Split File", "arw06lt"}}},
        {"&File Tools",
         {{"Delete Selected File", "trash"}, {"File Information", "information"}, {"Copy File Name to Clipboard", "clip2"},
          {"Rename File", "aps"}, {"View Text", "viewfiles"}, {"View Image", "art"}, {"Play Media", "video"},
          {"Play Audio", "midi sequence"}, {"Show Font", "fontfolder"}, {"Show Zipped File Contents", "zip"},
          {"Unzip File", "zipperc"}, {"Show Cabinet File Contents", "bluefilingcabinet"},
          {"View XML File as Outline", "treedisp"}, {"View INI File as Outline", "treedisp"},
          {"Launch Default Browser", "browse"}, {"View Embedded Icons", "exclamation"},
          {"View Word Text Content", "textlookup"}, {"View Shortcut Information", "links"},
          {"Launch File or Program", "launch"}, {"Print File or Document", "printer"}, {"Set Base for Content", "hex"},
          {"View Hex Dump", "hex2"}, {"Toggle Thumbnail Images", "gridview"}, {"View File with QuikView Plus", "qvp"}}},
        {"&Duplicate Tools",
         {{"Duplicate File Analysis and Suggestions", "takenotes"}, {"Delete From Drive", "drive2"},
          {"Delete From Folder", "checkfolder"}, {"Delete Older Files", "dates"}, {"Use Combined List", "gridview"},
          {"Save Search Results", "disk"}}},
        {"&Synchronization", {{"Analysis", "checkfolder"}, {"Synchronize", "arrowsboth"}}},
        {"Folder M&ap Tools",
         {{"Print Folder Tree Report", "filelist"}, {"Set Folder Depth", "directry"},
          {"Switch between Grid and Tree View of Folders", "gridview"}}},
        {"Folder F&unctions",
         {{"Show Favorites", "favorites"}, {"Find a File", "filelist"}, {"Add New Folder", "fontfolder"},
          {"Rename Folder", "offline web pages xp"}, {"Copy Folder", "movecopy"}, {"Move Folder", "moving van"},
          {"Delete Folder", "bigredx"}, {"Show File Count", "filesize"}}},
        {"&List Functions",
         {{"Delete Selected File(s)", "trash"}, {"Move, Copy, or Archive Selected File(s)", "moving van"},
          {"Rename Multiple Files", "doc_app"}, {"Compare Files bit by bit", "compare"}, {"Print Grid", "gridview"},
          {"View Files by Folder", "directry"}, {"Export Selected Results", "export"},
          {"Set Attributes on Selected Files", "settings"}, {"Select All Files", "selectall"}}},
        {"&Help", {{"Open the Help File", "bluehelp"}, {"About Kavrix 4", "dog2"}}},
    };
    const QList<QAction*> bar = win->menuBar()->actions();
    // The sizes are asserted, not just expected, because the loops below index the actions by the
    // table's positions.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    int pictured = 0;
    for (size_t g = 0; g < menus.size(); ++g) {
        const auto& [caption, items] = menus[g];
        SCOPED_TRACE(caption);
        EXPECT_EQ(bar[static_cast<qsizetype>(g)]->text().toStdString(), StringTable::shown(QString::fromLatin1(caption)).toStdString());
        // actions() lists hidden entries too, so the positions match the table whatever is visible
        // at the moment.
        const QList<QAction*> shown = bar[static_cast<qsizetype>(g)]->menu()->actions();
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            QAction* a = shown[static_cast<qsizetype>(i)];
            const auto& [text, key] = items[i];
            if (qstrcmp(text, "-") == 0) {
                EXPECT_TRUE(a->isSeparator());
                EXPECT_TRUE(a->icon().isNull());
                continue;
            }
            EXPECT_EQ(a->text().toStdString(), StringTable::shown(QString::fromLatin1(text)).toStdString());
            // Both sides are brought to one format, as QImage's comparison also takes the pixel
            // format into account and would call equal pictures different.
            const QImage want = win->QiconImages16->picture(QString::fromLatin1(key)).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage got = a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            // Two null images compare equal. Without this check a key missing from the image list
            // would pass for an item without an icon.
            EXPECT_FALSE(want.isNull()) << key;
            EXPECT_TRUE(got == want) << text << " should show " << key;
            ++pictured;
        }
    }
    // The table has 92 rows, and the one separator is skipped before the count. A row added to the
    // table or taken out changes this number.
    EXPECT_EQ(pictured, 91);
    EXPECT_FALSE(win->Qmenu1c[3]->isVisible());
    EXPECT_FALSE(win->Qmenu1c[3]->icon().isNull());
}

// Walks the editor through adding, refusing, removing and reordering. The palette button's
// "IconSide" property decides what a click does: 1 adds the tool, 0 removes it. The test sets it
// before each palette click that has to go a given way, and not by clicking back and forth.
TEST_F(LeftBarTest, DefaultToolsEditor) {
    load();
    home();
    DefaultToolsList& list = DefaultToolsList::instance();
    // One string for each slot, "tool/icon", so that a whole list compares in one line. An empty
    // slot reads "/".
    auto slots = [&] {
        QStringList out;
        for (int k = 0; k < DefaultToolsList::kSlots; ++k) out << list.tool(k) + QLatin1Char('/') + list.icon(k);
        return out;
    };
    // Writes every slot, so nothing is left from the step before: fill(3) gives T0/k0, T1/k1,
    // T2/k2 and empties the rest.
    auto fill = [&](int n) {
        for (int k = 0; k < DefaultToolsList::kSlots; ++k)
            list.set(k, k < n ? QStringLiteral("T%1").arg(k) : QString(), k < n ? QStringLiteral("k%1").arg(k) : QString());
    };
    PowerButton* palette = win->QToolButton(11);  // "Find Files by Type"
    palette->setProperty("IconSide", 1);

    // No options panel: nothing changes.
    fill(3);
    const QStringList before = slots();
    win->QToolButton_Click(11);
    EXPECT_EQ(slots(), before);

    QStringList log;
    win->cOptions = std::make_shared<OptionsFake>(&log);
    // Adding into slot 9, then a full list refused.
    fill(9);
    win->QToolButton_Click(11);
    // fill(9) takes slots 0 to 8, so the first free one is 9, the tenth and last. The next add has
    // nowhere to go.
    EXPECT_EQ(slots()[9], QStringLiteral("Find Files by Type/fileext"));
    EXPECT_EQ(palette->toolTip(), QStringLiteral(" Selected "));
    EXPECT_EQ(log, (QStringList{"cOptions.menuChanged", "cOptions.orderIcons"}));
    palette->setProperty("IconSide", 1);
    // The answer is set up before the click that brings up the box. The refused click must change
    // no slot and leave the button usable.
    TestEnv::answer(QStringLiteral("You cannot assign more than 10 items to the Default Menu."), QStringLiteral("OK"));
    const QStringList full = slots();
    win->QToolButton_Click(11);
    EXPECT_EQ(slots(), full);
    EXPECT_TRUE(palette->isEnabled());

    // Removing the tool of slot 3 of five moves the later ones up.
    fill(5);
    list.set(3, QStringLiteral("Find Files by Type"), QStringLiteral("fileext"));
    palette->setProperty("IconSide", 0);
    win->QToolButton_Click(11);
    // Slot 3 held the removed tool, so T4 moves from 4 to 3 and slot 4 is emptied. Taking six
    // slots shows that no copy of T4 stays behind.
    EXPECT_EQ(slots().mid(0, 6), (QStringList{"T0/k0", "T1/k1", "T2/k2", "T4/k4", "/", "/"}));
    EXPECT_EQ(palette->toolTip(), QStringLiteral(" Not Selected "));
    // The one command stored in two slots side by side (settings edited by hand): both go, so
    // no entry stays behind a palette button that reads " Not Selected ".
    fill(3);
    // Taking out slot 0 pulls its twin from slot 1 into slot 0. A pass that went straight on to
    // slot 1 would miss it; with both gone, T2 moves from slot 2 to slot 0.
    list.set(0, QStringLiteral("Find Files by Type"), QStringLiteral("fileext"));
    list.set(1, QStringLiteral("Find Files by Type"), QStringLiteral("fileext"));
    palette->setProperty("IconSide", 0);
    win->QToolButton_Click(11);
    EXPECT_EQ(slots().mid(0, 2), (QStringList{"T2/k2", "/"}));
    // The last tool cannot go.
    fill(1);
    list.set(0, QStringLiteral("Find Files by Type"), QStringLiteral("fileext"));
    palette->setProperty("IconSide", 0);
    TestEnv::answer(QStringLiteral("You cannot delete all items from the Default Menu."), QStringLiteral("OK"));
    win->QToolButton_Click(11);
    EXPECT_EQ(list.tool(0), QStringLiteral("Find Files by Type"));

    // The list buttons move a tool up: from 0 the first two trade places, from 4 slots 3 and 4.
    PowerButton* def0 = win->QToolButton.load(40);
    // The tags DEF0 and DEF4 end in the slots that the two clicks act on.
    ControlTag::setTag(def0, QStringLiteral("DEF0"));
    PowerButton* def4 = win->QToolButton.load(44);
    ControlTag::setTag(def4, QStringLiteral("DEF4"));
    fill(5);
    log.clear();
    win->QToolButton_Click(40);
    win->QToolButton_Click(44);
    // The first click turns T0, T1 into T1, T0, as nothing stands above slot 0; the second moves
    // T4 over T3. Slot 2 is in neither pair and stays.
    EXPECT_EQ(slots().mid(0, 5), (QStringList{"T1/k1", "T0/k0", "T2/k2", "T4/k4", "T3/k3"}));
    EXPECT_EQ(log.count(QStringLiteral("cOptions.swapButtons")), 2);
    // A single tool stays in slot 0.
    fill(1);
    // With slot 1 empty there is nothing to trade with; a blind swap would leave slot 0 empty and
    // push T0 down.
    win->QToolButton_Click(40);
    EXPECT_EQ(list.tool(0), QStringLiteral("T0"));
    win->cOptions.reset();
}

// The home state: home groups shown, context groups hidden, Help as it was, the redraw switch
// as found, and the area's width by the option.
TEST_F(LeftBarTest, ShowLeftSideRestoresTheHomeGroups) {
    load();
    home();
    // An empty first argument adds no group: the count stays at 16 and the trace shows the early
    // "EXIT".
    win->workWithPanels(QString(), QStringLiteral("No group"), QStringLiteral("ICO1"), 3);
    EXPECT_EQ(win->QShortcutBar->GroupCount(), 16);
    EXPECT_TRUE(trace().contains(QStringLiteral("EXIT")));

    for (const char* key : {"FILEFILETOOLS", "DUPTOOLS", "THUMBNAIL"}) group(key)->Visible(true);
    // These start out the wrong way round, so the method has work to do. DEFAULT and INFO have to
    // come back, while HELP is missing from the expected list because it stays as it was found.
    for (const char* key : {"DEFAULT", "INFO", "HELP"}) group(key)->Visible(false);
    // The open group goes out of sight: no user picked a group, so no group event.
    group("THUMBNAIL")->Open();
    win->fileMenuExtension = QStringLiteral(".TXT");
    for (bool redraw : {false, true}) {
        win->QShortcutBar->Redraw(redraw);
        win->ShowLeftSide();
        EXPECT_EQ(visibleGroups(), (QStringList{"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "INFO"}));
        EXPECT_EQ(win->QShortcutBar->Redraw(), redraw);
    }
    // A group event would have put the "()()()()" marker here, so the unchanged extension proves
    // that none was raised.
    EXPECT_EQ(win->fileMenuExtension, QStringLiteral(".TXT"));
    options->ShowExplorerMenu(false);
    win->ShowLeftSide();
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
    // With the option off the area is still tagged "SeeMe" but gets no width.
    EXPECT_EQ(widthTw(win->QmenuPic), 0);
}
