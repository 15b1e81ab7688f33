// The options panel through the real main window: what F4 shows, the tabs, Close, the Default
// Tools tab and the exclusion folder picker.
#include "OptionsPanelFixture.h"
#include "platform/widgets/FolderTreeView.h"
#include "support/TestDir.h"
#include "support/LayoutCheck.h"
#include "support/PushButtonCheck.h"
#include "support/widgets/Trigger.h"
#include "support/widgets/TreeInput.h"
#include "ui/controls/AutoLabel.h"
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

// F4 shows the session's values (also where they differ from the store), the store-only
// switches, the address and the exclusion lists, and hides "Hide/Show Left Side Menu".
TEST_F(OptionsPanelTest, F4ShowsTheValuesInForceAndHidesTheLeftMenuItem) {
    TestDir dir;
    const QString home = dir.folder("home");
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"ExcludeWindows", "0"}, {"boolDoIcons", "-1"}, {"BarColor", "7"}, {"Parchment", "3"}, {"BackColorRed", "10"},
             {"WarnEXE", "False"}, {"NoClouds", "True"}, {"Music", "-1"}, {"UpdateURL", "https://updates.example.org/k4.txt"},
             {"DefaultFolderPath", home}})
        common.RegDB_SetValue(QString::fromLatin1(name), value);
    writeExcluded(QByteArrayLiteral("DUP\t/d%7Cx|\r\nALL\t/a|/b c|"));
    sessionOptions().backGroundColorRed(77);  // the session's value wins over the stored one
    sessionOptions().test4UpdatedKavrix(true);

    EXPECT_EQ(win->Qmenu1b[0]->shortcut(), QKeySequence(Qt::Key_F4));
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(status(), QStringLiteral("Program Options Display Ready for Use"));
    EXPECT_FALSE(win->Qmenu1b[6]->isVisible());

    QStringList tabs;
    for (int i = 0; i < panel->tabs()->count(); ++i) tabs << panel->tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Exclusions", "Display", "Default Tools", "General", "Updates"}));
    for (int b = cOptions::ApplyButton; b <= cOptions::CloseButton; ++b)
        EXPECT_EQ(win->CommandCtl(b)->parentWidget(), win->QWinBottom) << b;
    EXPECT_EQ(win->CommandCtl(cOptions::ApplySessionButton)->text(), QStringLiteral("Apply for Session Only"));
    EXPECT_TRUE(win->QWinBottom->isVisible());

    struct Shown {
        cOptions::Switch s;
        bool on;
    } shown[] = {{cOptions::SwWindows, false}, {cOptions::SwInternetCache, true}, {cOptions::SwDoIcons, true},
                 {cOptions::SwWarnEXE, false}, {cOptions::SwNoClouds, true}, {cOptions::SwMusic, true},
                 {cOptions::SwNoThumbNails, false}, {cOptions::SwTest4Updates, true}};
    for (const Shown& s : shown) EXPECT_EQ(panel->box(s.s)->isChecked(), s.on) << s.s;
    EXPECT_EQ(panel->backGroundColorRed(), 77);
    EXPECT_EQ(panel->bandList()->currentText(), QStringLiteral("7"));
    EXPECT_EQ(panel->parchmentList()->currentText(), QStringLiteral("3"));
    EXPECT_EQ(panel->updateAddress()->text(), QStringLiteral("https://updates.example.org/k4.txt"));
    EXPECT_EQ(panel->defaultFolderPath(), home);

    GridView* grid = panel->exclusionGrid();
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) rows << grid->TextMatrix(r, 0) + "," + grid->TextMatrix(r, 1) + "," + grid->TextMatrix(r, 2);
    EXPECT_EQ(rows, (QStringList{"-1,All Searches,/a", "-1,All Searches,/b c", "-1,From Duplicates,/d|x"}));
}

// A tab shows its container alone; Close gives the menu item back, releases every control it
// made and returns home, the palette hidden where it was.
TEST_F(OptionsPanelTest, TabsShowOneContainerAndCloseReturnsHome) {
    load();
    home();
    windowLoaded = true;
    const int controlsAtHome = win->Controls.count();
    QWidget* paletteParent = win->QToolButton(0)->parentWidget();
    const int paletteSize = win->QToolButton.count();
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->firstListButton(), paletteSize);
    EXPECT_EQ(win->QToolButton.count(), paletteSize + cOptions::kListButtons);

    win->tabxx_TabClick(1, 2);
    for (int t = cOptions::Exclusions; t <= cOptions::Updates; ++t)
        EXPECT_EQ(panel->container(static_cast<cOptions::Tab>(t))->isVisible(), t == cOptions::DefaultTools) << t;
    win->tabxx_TabClick(1, 4);
    EXPECT_TRUE(panel->container(cOptions::Updates)->isVisible());
    EXPECT_FALSE(panel->container(cOptions::DefaultTools)->isVisible());

    click(cOptions::CloseButton);
    EXPECT_FALSE(win->cOptions);
    EXPECT_TRUE(win->Qmenu1b[6]->isVisible());
    EXPECT_TRUE(waitFor([&] { return win->cAppWaiting != nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(win->Controls.count(), controlsAtHome);
    EXPECT_EQ(win->QToolButton.count(), paletteSize);
    EXPECT_EQ(win->QToolButton(0)->parentWidget(), paletteParent);
    EXPECT_TRUE(win->QToolButton(0)->isHidden());
    EXPECT_FALSE(win->QWinBottom->isVisible());
    EXPECT_TRUE(panel.use_count() == 1);  // only the test holds it

    // Left for another function, the panel gives the menu item back as well.
    ASSERT_TRUE(openPanel());
    EXPECT_FALSE(win->Qmenu1b[6]->isVisible());
    win->ClearAllObjects(QStringLiteral("test"));
    EXPECT_FALSE(win->cOptions);
    EXPECT_TRUE(win->Qmenu1b[6]->isVisible());
}

// The palette in its two columns marked by the list, the list buttons in slot order; the main
// window's tab handlers re-lay them on a remove and a move up.
TEST_F(OptionsPanelTest, DefaultToolsTabPlacesThePaletteAndTheList) {
    tools({{0, QStringLiteral("File Finder"), QStringLiteral("dudesearching")},
           {1, QStringLiteral("Find Duplicate Files"), QStringLiteral("my user accounts xp")},
           {2, QStringLiteral("Set Program Options"), QStringLiteral("options")}});
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    const int first = panel->firstListButton();
    ASSERT_GE(first, 20);
    // Places within the rounding of twips to pixels.
    auto placed = [&](int i, int left, int top) {
        EXPECT_NEAR(leftTw(win->QToolButton(i)), left, 15) << i;
        EXPECT_NEAR(topTw(win->QToolButton(i)), top, 15) << i;
    };
    for (int i = 0; i < first; ++i) EXPECT_EQ(win->QToolButton(i)->parentWidget(), panel->paletteFrame()) << i;
    // The columns are 2700 wide, or as wide as the longest caption on one line.
    const int width = widthTw(win->QToolButton(0));
    int longest = 0;
    for (int i = 0; i < first; ++i) longest = std::max(longest, pixelsToTwips(win->QToolButton(i)->oneLineWidth()));
    EXPECT_NEAR(width, std::max(2700, longest), 15);
    placed(0, 100, 380);
    placed(1, 100, 750);
    placed(18, 100, 380 + 18 * 370);
    placed(19, 100 + width + 600, 380);
    placed(20, 100 + width + 600, 750);
    for (int i = 0; i < first; ++i) EXPECT_EQ(win->QToolButton(i)->height(), twipsToPixels(350)) << i;

    int selected = 0;
    for (int i = 0; i < first; ++i) {
        PowerButton* b = win->QToolButton(i);
        const bool listed = b->property("IconSide").toInt() == 0;
        EXPECT_EQ(b->toolTip(), listed ? QStringLiteral(" Selected ") : QStringLiteral(" Not Selected ")) << i;
        selected += listed;
    }
    EXPECT_EQ(selected, 3);

    auto listed = [&] {
        QStringList out;
        for (int k = 0; k < cOptions::kListButtons; ++k) {
            PowerButton* b = win->QToolButton(first + k);
            if (b->isHidden()) continue;
            out << ControlTag::tag(b) + ":" + b->Caption() + "@" + QString::number(topTw(b));
            EXPECT_EQ(b->parentWidget(), panel->container(cOptions::DefaultTools));
        }
        return out;
    };
    auto near = [](int twips) { return QString::number(pixelsToTwips(twipsToPixels(twips))); };
    EXPECT_EQ(listed(), (QStringList{"DEF0:File Finder@" + near(1100), "DEF1:Find Duplicate Files@" + near(1500),
                                     "DEF2:Set Program Options@" + near(1900)}));

    // A remove through the palette, then a move up through the list, each pressed by the caption
    // the user reads on the shown tab.
    auto press = [&](const QWidget* in, const QString& caption) {
        for (int i = 0; i < first + cOptions::kListButtons; ++i) {
            PowerButton* b = win->QToolButton(i);
            if (b->parentWidget() != in || b->isHidden() || b->Caption() != caption) continue;
            EXPECT_TRUE(b->isVisible()) << caption.toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
    };
    // The tab first, by its caption.
    bool tabbed = false;
    for (QTabBar* bar : win->findChildren<QTabBar*>()) {
        for (int t = 0; t < bar->count() && !tabbed; ++t) {
            if (!bar->isVisible() || bar->tabText(t).remove(QLatin1Char('&')) != QLatin1String("Default Tools")) continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
            QApplication::processEvents();
            tabbed = true;
        }
    }
    EXPECT_TRUE(tabbed);
    press(panel->paletteFrame(), QStringLiteral("File Finder"));
    EXPECT_TRUE(panel->menuChanged());
    EXPECT_EQ(listed(), (QStringList{"DEF0:Find Duplicate Files@" + near(1100), "DEF1:Set Program Options@" + near(1500)}));
    press(panel->container(cOptions::DefaultTools), QStringLiteral("Set Program Options"));
    EXPECT_EQ(listed(), (QStringList{"DEF0:Set Program Options@" + near(1100), "DEF1:Find Duplicate Files@" + near(1500)}));
    // A tool not in the list goes to the first empty slot; the last one left cannot go.
    press(panel->paletteFrame(), QStringLiteral("File Finder"));
    EXPECT_EQ(listed(), (QStringList{"DEF0:Set Program Options@" + near(1100), "DEF1:Find Duplicate Files@" + near(1500),
                                     "DEF2:File Finder@" + near(1900)}));
    press(panel->paletteFrame(), QStringLiteral("Find Duplicate Files"));
    press(panel->paletteFrame(), QStringLiteral("File Finder"));
    TestEnv::answer(QStringLiteral("You cannot delete all items from the Default Menu."), QStringLiteral("OK"));
    press(panel->paletteFrame(), QStringLiteral("Set Program Options"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"DEF0:Set Program Options@" + near(1100)}));
}

// The picker opens on the lists as the grid has them (an unticked row gone), the panel waiting
// disabled; its close fills the grid again, applied for the session, and the panel is usable.
TEST_F(OptionsPanelTest, FolderPickerRoundTrip) {
    TestDir dir;
    const QString kept = dir.folder("kept");
    const QString dropped = dir.folder("dropped");
    const QString added = dir.folder("a|b");
    sessionOptions().ExcludeFoldersAll(kept + "|" + dropped + "|");
    sessionOptions().ExcludeFoldersDuplicates(QString());
    sessionOptions().defaultFolderPath(dir.path());
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    GridView* grid = panel->exclusionGrid();
    ASSERT_EQ(grid->Rows(), 3);
    grid->TextMatrix(2, 0, QStringLiteral("0"));

    click(cOptions::PickFoldersButton);
    QPointer<frmGeneric> picker = panel->picker();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(panel->workArea()->isEnabled());
    EXPECT_EQ(picker->Caption(), QStringLiteral("Select Folders to Exclude"));
    EXPECT_EQ(sessionOptions().ExcludeFoldersAll(), kept + "|");
    EXPECT_EQ(picker->folderMarksAll.keys(), std::vector<QString>{kept});

    picker->Opt(1)->setChecked(true);
    picker->EX_OnNodeCheck(1, added, true);
    picker->Unload();
    EXPECT_TRUE(waitFor([&] { return picker.isNull(); }));
    EXPECT_TRUE(panel->workArea()->isEnabled());
    EXPECT_EQ(sessionOptions().ExcludeFoldersDuplicates(), dir.path() + "/a%7Cb|");
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) rows << grid->TextMatrix(r, 1) + "," + grid->TextMatrix(r, 2);
    EXPECT_EQ(rows, (QStringList{"All Searches," + kept, "From Duplicates," + added}));
}

// The shown picker by mouse: a tick under "All Searches" goes after the folders the list held, a
// folder whose name ends in a blank kept as it is; "From Duplicates" brings up its own tree, whose
// tick goes to that list only; a pick of a folder only records it; the close button writes both.
TEST_F(OptionsPanelTest, FolderPickerByMouse) {
    TestDir dir;
    const QString kept = dir.folder("kept");
    const QString blank = dir.folder("trail ");
    const QString other = dir.folder("other");
    sessionOptions().ExcludeFoldersAll(kept + "|");
    sessionOptions().ExcludeFoldersDuplicates(QString());
    sessionOptions().defaultFolderPath(dir.path());
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    click(cOptions::PickFoldersButton);
    QPointer<frmGeneric> picker = panel->picker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    FolderTreeView* all = picker->ex(0);
    ASSERT_TRUE(all->isVisible());
    EXPECT_TRUE(all->isChecked(kept));
    ASSERT_TRUE(all->selectFolder(blank));
    TreeInput::clickCheckBox(*all, all->currentIndex());
    EXPECT_TRUE(all->isChecked(blank));

    QTest::mouseClick(picker->Opt(1), Qt::LeftButton, {}, QPoint(6, picker->Opt(1)->height() / 2));
    FolderTreeView* duplicates = picker->ex(1);
    ASSERT_TRUE(duplicates->isVisible());
    EXPECT_FALSE(all->isVisible());
    const QString banner = picker->QlblSelected->Caption();
    const QString current = picker->frmCurrentFile;
    const int rows = picker->Grid(0)->Rows();
    ASSERT_TRUE(duplicates->selectFolder(other));
    const QPersistentModelIndex node = duplicates->currentIndex();
    ASSERT_TRUE(duplicates->selectFolder(kept));
    duplicates->scrollTo(node);
    const QRect place = duplicates->visualRect(node).intersected(duplicates->viewport()->rect());
    QTest::mouseClick(duplicates->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(picker->selectedNodePath, other);
    EXPECT_EQ(picker->QlblSelected->Caption(), banner);
    EXPECT_EQ(picker->frmCurrentFile, current);
    EXPECT_EQ(picker->Grid(0)->Rows(), rows);
    TreeInput::clickCheckBox(*duplicates, duplicates->currentIndex());
    EXPECT_TRUE(duplicates->isChecked(other));

    ASSERT_TRUE(press(*picker, QStringLiteral("Set Marked Folders and Close Form")));
    EXPECT_TRUE(waitFor([&] { return picker.isNull(); }));
    EXPECT_EQ(sessionOptions().ExcludeFoldersAll(), kept + "|" + blank + "|");
    EXPECT_EQ(sessionOptions().ExcludeFoldersDuplicates(), other + "|");
    EXPECT_TRUE(panel->workArea()->isEnabled());
}

// The General tab: the tree opens at the default folder, a pick there becomes the default
// folder; the saved searches show for reading only, and their absence is said.
TEST_F(OptionsPanelTest, GeneralTabFolderAndSavedSearches) {
    TestDir dir;
    const QString start = dir.folder("start");
    const QString other = dir.folder("other");
    sessionOptions().defaultFolderPath(start);
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->folderTree()->selectedFolder(), start);
    EXPECT_EQ(panel->defaultFolderPath(), start);
    ASSERT_TRUE(panel->folderTree()->selectFolder(other));
    EXPECT_EQ(panel->defaultFolderPath(), other);

    TestEnv::answer(QStringLiteral("No Saved Searches Can Be Found."), QStringLiteral("OK"));
    click(cOptions::SavedSearchesButton);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(panel->savedSearchList()->isHidden());

    const QString searches = AppState::sub(QStringLiteral("Searches"));
    QDir().mkpath(searches);
    for (const char* name : {"zeta.ini", "Alpha.ini", "notes.txt"}) QFile(searches + "/" + name).open(QIODevice::WriteOnly);
    click(cOptions::SavedSearchesButton);
    QStringList names;
    for (int i = 0; i < panel->savedSearchList()->count(); ++i) names << panel->savedSearchList()->item(i)->text();
    EXPECT_EQ(names, (QStringList{"Alpha", "zeta"}));
    EXPECT_FALSE(panel->savedSearchList()->isHidden());
    EXPECT_EQ(panel->savedSearchList()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_TRUE(win->CommandCtl(cOptions::SavedSearchesButton)->isEnabled());
}

// The pages take the work area at every window size, less the tabs' margin, and the exclusion
// grid spans its page, its last column taking the rest of its width; Apply, Apply for Session Only and Close are framed push buttons whose
// captions fit, that take the focus and answer Enter, Apply the default one that Enter on a page presses.
TEST_F(OptionsPanelTest, ThePanelFillsTheWorkAreaAndItsCommandsAreButtons) {
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    const int margin = twipsToPixels(200);
    for (const QSize client : {QSize(1024, 700), QSize(1800, 1000)}) {
        SCOPED_TRACE(client.width());
        showWithClient(client.width(), client.height());
        QApplication::processEvents();
        const int room = win->QWinChild->width();
        for (int t = cOptions::Exclusions; t <= cOptions::Updates; ++t) {
            const QWidget* page = panel->container(static_cast<cOptions::Tab>(t));
            EXPECT_EQ(page->x(), margin) << t;
            EXPECT_NEAR(page->width(), room - 2 * margin, 1) << t;
        }
        const GridView* grid = panel->exclusionGrid();
        EXPECT_NEAR(grid->x() + grid->width(), panel->container(cOptions::Exclusions)->width() - margin, 1);
        // "Folder", the last column, takes the rest of the grid's width and never less than designed.
        EXPECT_EQ(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
        EXPECT_GE(grid->columnWidth(2), twipsToPixels(6800));
        const QStringList offences = LayoutCheck::offences(win.get(), QStringLiteral("options"));
        for (int b = cOptions::ApplyButton; b <= cOptions::CloseButton; ++b) {
            QPushButton* button = win->CommandCtl(b);
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_EQ(button->isDefault(), b == cOptions::ApplyButton);
            EXPECT_EQ(PushButtonCheck::faults(button).toStdString(), "");
            for (const QString& o : offences) EXPECT_FALSE(o.contains(QLatin1Char('"') + button->text() + QLatin1Char('"'))) << o.toStdString();
        }
    }
    // Enter on a switch presses Apply; on the focused Close it closes the panel.
    const QString before = stored(QStringLiteral("ExcludeWindows"));
    QCheckBox* box = panel->box(cOptions::SwWindows);
    box->setChecked(!box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_NE(stored(QStringLiteral("ExcludeWindows")).toStdString(), before.toStdString());
    EXPECT_EQ(status().toStdString(), "Program Options Applied");
    // Apply stays the default, drawn as one, once it has had the focus and lost it.
    QPushButton* apply = win->CommandCtl(cOptions::ApplyButton);
    QApplication::setActiveWindow(win.get());
    apply->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(apply->hasFocus());
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(apply->isDefault());
    // Enter on the focused Apply presses it.
    box->setChecked(!box->isChecked());
    apply->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(apply, Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("ExcludeWindows")).toStdString(), before.toStdString());
    // Enter on the focused Close closes the panel.
    win->CommandCtl(cOptions::CloseButton)->setFocus();
    QTest::keyClick(win->CommandCtl(cOptions::CloseButton), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return win->cAppWaiting != nullptr; }));
    EXPECT_FALSE(win->cOptions);
}

// One button at a time is drawn as the default: the focused command button, else Apply; and Enter
// presses the button it always pressed.
TEST_F(OptionsPanelTest, OneButtonLooksDefaultWhereverTheFocusIs) {
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    showWithClient(1024, 700);
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    QCheckBox* box = panel->box(cOptions::SwWindows);
    QPushButton* apply = win->CommandCtl(cOptions::ApplyButton);
    const QString shots = qEnvironmentVariable("KAVRIX_SHOTS_DIR");
    const struct {
        QWidget* focus;
        QPushButton* looksDefault;
        const char* enterStatus;  // the status Enter leaves; empty: Enter not pressed here
    } cases[] = {
        {box, apply, "Program Options Applied"},
        {apply, apply, "Program Options Applied"},
        {win->CommandCtl(cOptions::ApplySessionButton), win->CommandCtl(cOptions::ApplySessionButton),
         "Program Options Applied for this Session Only"},
        {win->CommandCtl(cOptions::PickFoldersButton), win->CommandCtl(cOptions::PickFoldersButton), ""},
        {win->CommandCtl(cOptions::CloseButton), win->CommandCtl(cOptions::CloseButton), ""},
        {box, apply, ""},
    };
    for (const auto& c : cases) {
        const std::string name = c.focus == box ? "switch" : static_cast<QPushButton*>(c.focus)->text().toStdString();
        SCOPED_TRACE(name);
        c.focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(c.focus->hasFocus());
        QStringList drawnDefault;
        for (const QPushButton* b : win->findChildren<QPushButton*>())
            if (b->isVisible() && b->isDefault()) drawnDefault << b->text();
        EXPECT_EQ(drawnDefault.join(QLatin1Char('|')).toStdString(), c.looksDefault->text().toStdString());
        if (!shots.isEmpty()) LayoutCheck::shot(win.get(), shots, QStringLiteral("options focus ") + QString::fromStdString(name));
        if (*c.enterStatus == '\0') continue;
        win->QlblProgramStatus->setCaption(QString());
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(status().toStdString(), c.enterStatus);
    }
    // Enter on the focused Close closes the panel.
    win->CommandCtl(cOptions::CloseButton)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(win->CommandCtl(cOptions::CloseButton), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return win->cAppWaiting != nullptr; }));
    EXPECT_FALSE(win->cOptions);
}


// The shown picker's Select Folders panel in our fonts: the explanation wraps over the lines it
// needs, whole, and both options stand below it, each caption whole; nothing of the panel is
// cut or covered. (The banner reaching past the window's right edge is its designed width.)
TEST_F(OptionsPanelTest, FolderPickerShowsItsOptionsWhole) {
    TestDir dir;
    sessionOptions().defaultFolderPath(dir.path());
    auto panel = openPanel();
    ASSERT_TRUE(panel);
    click(cOptions::PickFoldersButton);
    QPointer<frmGeneric> picker = panel->picker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    const AutoLabel* hint = picker->Label(0);
    ASSERT_EQ(hint->text(), QStringLiteral("Select Search Type Option to Show Existing Settings"));
    EXPECT_GT(picker->Opt(0)->y(), hint->geometry().bottom());
    EXPECT_GT(picker->Opt(1)->y(), picker->Opt(0)->geometry().bottom());
    QStringList found;
    for (const QString& o : LayoutCheck::offences(picker, QStringLiteral("Select Folders to Exclude")))
        if (!o.contains(QLatin1String("QpicBanner: outside")) && !o.contains(QLatin1String("QlblSelected \"Exclude from Searches\": outside")))
            found << o;
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    picker->Unload();
    EXPECT_TRUE(waitFor([&] { return picker.isNull(); }));
}
