/*
 * Takes generic shell windows through DesignForm in one mode after another and checks the state it
 * leaves: shown or hidden, menus set, commands accepted, grids sized, fonts and split bar in
 * place. A window gets its Tag, its Caption and any flags first, because DesignForm acts on what
 * it finds at that moment. Message boxes are answered in advance and read back from the dialog
 * history, since they may come after DesignForm has returned. Unload ends a window's use at once
 * but the object is destroyed later, so windows are held in a QPointer and tests wait for it to
 * turn null. The layout arithmetic is checked on plain numbers, with no window at all.
 */
#include "support/GenericShellFixture.h"
#include "core/ProcessContext.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/Twips.h"
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace GenericShellModesTestParts {

// Polls the dialog history, so a box that opens after the call under test has returned is still
// found. The match is by substring and covers the whole history, so a box from an earlier window
// with the same text counts too.
bool shownBox(const QString& text) {
    return waitFor([&] {
        for (const QString& line : DialogService::instance().history())
            if (line.contains(text)) return true;
        return false;
    });
}

// Counts what the history holds at this moment, without waiting. A caller who wants to show that
// no further box comes must let the events run first.
int boxesWith(const QString& text) {
    int n = 0;
    for (const QString& line : DialogService::instance().history())
        if (line.contains(text)) ++n;
    return n;
}

// A folder view as its design leaves it: the outline grid, the split bar, the drag line and the
// file grid in the folder panel, the outline 3000 wide.
class GenericShellFolderView : public GenericShellWindow {
public:
    // Sets up what the split bar needs: Grid(1) is the outline and has to be loaded here, Grid(0)
    // is the file grid. In twips the outline covers 0 to 3000, the bar 3000 to 3090, and the file
    // grid starts where the bar ends.
    void designFileTree() override {
        PictureBox* panel = pic(0);
        panel->show();
        GenericView(Grid.load(1), panel, 0, 3000);
        GenericView(QSplitBar, panel, 3000, 90);
        // Hidden again at once, because the helper shows whatever it places and the drag line may
        // be seen only during a drag.
        GenericView(QDragLine, panel, 3000, 90)->hide();
        GenericView(Grid(0), panel, 3090, 3000);
    }

private:
    // Qt hides a widget when it is given a new parent, so show() has to come after setParent. The
    // widget is handed back so that a call can be chained to it.
    static QWidget* GenericView(QWidget* w, QWidget* panel, int left, int width) {
        w->setParent(panel);
        moveTw(w, left, 0, width, 1500);
        w->show();
        return w;
    }
};

}  // namespace GenericShellModesTestParts
using namespace GenericShellModesTestParts;

// Runs one window per mode through the same steps and compares three results with the table. A
// mode that is not shown can still have its menus, so the two columns are independent: "Compare"
// has menus and stays hidden, "hex dump" is shown and has none.
TEST(GenericShellModes, DesignFormShowsSetsMenusAndAcceptsCommands) {
    struct Case {
        const char* mode;
        bool shown;
        bool menus;  // DesignForm ran the menus step itself
    };
    const Case cases[] = {
        {"Outline View of XML File", false, false},
        {"Outline View of INI File", false, true},  // the outline sets the menus
        {"Folder View of Selected Files", false, true},
        {"Special Grid of Exported Files", true, true},
        {"Compare", false, true},  // its layout sets the menus
        {"Hex Dump", true, true},
        {"Files in Selected Special Folder", true, true},
        {"Cabinet File Viewer", true, true},
        {"Zip File Viewer", true, true},
        {"Icon Viewer", true, true},
        {"Font Display", true, true},
        {"File Information", true, true},
        {"Shortcut Information", true, true},
        {"Image Display", true, true},
        {"Duplicate File Analysis and Suggestions", false, true},
        {"Current Search Criteria", true, true},
        {"Text Display", true, true},
        {"Older Files that will be Deleted", true, true},
        {"Combined List of Duplicate Sets", true, true},
        {"Files Within Selected Folder", true, true},
        {"Listing of Files", true, true},
        {"Files that would be deleted on Selected Drive", true, true},
        {"PickFolders", true, true},
        {"hex dump", true, false},  // letter case counts: no layout, no menus, shown
    };
    // False starts with the left side menu switched off.
    GenericShellEnv env(false);
    // The icon viewer has no layout: it says so, as a mode no row knows does.
    TestEnv::answer(QStringLiteral("Not Programmed: Scale CenterIcon Viewer"), QStringLiteral("OK"));
    // This mode raises two boxes, one for the missing layout and one for the unknown mode, so it
    // needs two answers. "Icon Viewer" raises only the first kind.
    TestEnv::answer(QStringLiteral("Not Programmed: Scale Centerhex dump"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("not programmedhex dump"), QStringLiteral("OK"));
    for (const Case& c : cases) {
        // The window deletes itself some time after Unload. The QPointer then turns null, where a
        // plain pointer would be left dangling.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        const QString mode = QString::fromLatin1(c.mode);
        w->Tag(mode);
        // Both texts must be set before DesignForm: without a Tag the window is not shown, and
        // without a Caption it is unloaded.
        w->Caption(mode);
        w->DesignForm(mode);
        EXPECT_EQ(w->isVisible(), c.shown) << c.mode;
        // Style 14 on the shortcut bar serves as the sign that the menus have been set.
        EXPECT_EQ(w->QShortcutBar->Style() == 14, c.menus) << c.mode;
        // A new window starts out busy, so false here means that DesignForm got as far as
        // accepting commands, even in modes that stay hidden.
        EXPECT_FALSE(w->menuClickBusy()) << c.mode;
        EXPECT_EQ(w->displayMode(), mode);
        if (mode == QLatin1String("Icon Viewer") || mode == QLatin1String("hex dump"))
            EXPECT_TRUE(shownBox(QStringLiteral("Not Programmed: Scale Center") + mode)) << c.mode;
        w->Unload();
        // Waiting here keeps a window that is still closing from running into the next case.
        EXPECT_TRUE(waitFor([&] { return w.isNull(); })) << c.mode;
    }
    // An answer left over would mean that an expected box never came, which the checks inside the
    // loop do not show for the "not programmed" box.
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// Five separate windows, each with one condition changed. The checks tell apart hidden but usable,
// unloaded at once, and unloaded later by the timer.
TEST(GenericShellModes, WhatKeepsAWindowFromShowing) {
    GenericShellEnv env(false);
    {
        // No Tag: laid out, never shown.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        w->Caption(QStringLiteral("Listing"));
        w->DesignForm(QStringLiteral("Listing of Files"));
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->menuClickBusy());
        // The layout ran all the same: the list has the single row this mode starts with.
        EXPECT_EQ(w->Grid(0)->Rows(), 1);
        w->Unload();
    }
    {
        // Kept hidden by its creator: menus built, commands accepted.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        w->Tag(QStringLiteral("Combined List of Duplicate Sets"));
        w->Caption(QStringLiteral("Combined List of Duplicate Sets"));
        w->noShowMe(true);
        // This flag is static and would outlive the window. It is set here so that the last line
        // of the test can show it has been cleared again.
        frmGeneric::noCombinedListTip = true;
        w->DesignForm(QStringLiteral("Combined List of Duplicate Sets"));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->QShortcutBar->Style(), 14);
        EXPECT_FALSE(w->menuClickBusy());
        EXPECT_EQ(w->Grid(0)->Cols(), 11);
        EXPECT_EQ(w->Grid(0)->Rows(), 0);
        w->Unload();
    }
    {
        // No caption: unloaded at the end of DesignForm.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        w->Tag(QStringLiteral("Text Display"));
        w->DesignForm(QStringLiteral("Text Display"));
        // The window leaves the list of loaded forms before DesignForm returns, while the object
        // itself goes later, hence the wait on the next line.
        EXPECT_FALSE(Forms::all().contains(w.data()));
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }
    {
        // A zip that cannot be listed: never shown, gone on the timer's tick.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        // Has to be set before DesignForm, which decides by it whether the viewer can go on.
        w->zipListed = false;
        w->Tag(QStringLiteral("Zip File Viewer"));
        w->Caption(QStringLiteral("Zip File Viewer"));
        w->DesignForm(QStringLiteral("Zip File Viewer"));
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->menuClickBusy());
        EXPECT_NE(w->QShortcutBar->Style(), 14);
        // The running timer does the unloading, so this block calls no Unload and only waits.
        EXPECT_TRUE(w->QUnloadTimer->isActive());
        EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    }
    {
        // An outline that could not be built: hidden, loaded, commands accepted.
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        w->xmlOK = false;
        w->Tag(QStringLiteral("Outline View of XML File"));
        w->Caption(QStringLiteral("Outline View of XML File"));
        w->DesignForm(QStringLiteral("Outline View of XML File"));
        EXPECT_FALSE(w->formOK());
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->menuClickBusy());
        // Unlike the zip viewer, this window stays loaded after its failure, so the test has to
        // unload it itself.
        EXPECT_TRUE(Forms::all().contains(w.data()));
        w->Unload();
    }
    // None of the five cases may have raised a caution, including the two that failed.
    EXPECT_TRUE(env.cautions.shown.isEmpty());
    EXPECT_FALSE(frmGeneric::noCombinedListTip);
}

// The five list modes as DesignForm leaves them for their creators; in the two that follow the
// mass-delete flag, with it a click picks one row and Shift a range, without it each click toggles
// its row.
TEST(GenericShellModes, ListModesStartTheirGridsAndChooseHowRowsAreSelected) {
    struct Case {
        const char* mode;
        int rows, cols;
    };
    // The two folder listings start with one row, the other three with none. Only the combined
    // list has an eleventh column.
    const Case cases[] = {{"Older Files that will be Deleted", 0, 10},
                          {"Combined List of Duplicate Sets", 0, 11},
                          {"Files Within Selected Folder", 1, 10},
                          {"Listing of Files", 1, 10},
                          {"Files that would be deleted on Selected Drive", 0, 10}};
    GenericShellEnv env(false);
    for (const Case& c : cases) {
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        const QString mode = QString::fromLatin1(c.mode);
        w->Tag(mode);
        w->Caption(mode);
        // Row and column counts do not depend on the window being seen, so these windows stay
        // hidden. The second half clicks in the grid and needs them shown.
        w->noShowMe(true);
        w->DesignForm(mode);
        EXPECT_EQ(w->Grid(0)->Rows(), c.rows) << c.mode;
        EXPECT_EQ(w->Grid(0)->Cols(), c.cols) << c.mode;
        EXPECT_EQ(w->Grid(0)->FixedCols(), 1) << c.mode;
        w->Unload();
        EXPECT_TRUE(waitFor([&] { return w.isNull(); })) << c.mode;
    }
    for (const char* mode : {"Files Within Selected Folder", "Listing of Files"}) {
        for (const bool massDelete : {true, false}) {
            SCOPED_TRACE(std::string(mode) + (massDelete ? " mass delete" : ""));
            QPointer<GenericShellWindow> w = new GenericShellWindow;
            w->Tag(QString::fromLatin1(mode));
            w->Caption(QString::fromLatin1(mode));
            // Must come before DesignForm, which picks the way rows are selected from this flag.
            w->AllowMassDelete(massDelete);
            w->DesignForm(QString::fromLatin1(mode));
            ASSERT_TRUE(w->isVisible());
            GridView* g = w->Grid(0);
            // Row 0 stays the heading, and rows 1 to 5 get a file name each.
            g->Rows(6);
            for (int r = 1; r < 6; ++r) g->TextMatrix(r, 1, QStringLiteral("file%1.txt").arg(r));
            // Lets the pending layout and paint events run, so that the clicks meet a grid with
            // its new rows in place.
            QApplication::processEvents();
            GridInput::click(*g, 1);
            GridInput::click(*g, 3);
            // After clicks on rows 1 and 3, plain selection has moved on to row 3 and holds 1 row,
            // while toggling has kept both and holds 2.
            EXPECT_EQ(g->SelectedRows(), massDelete ? 1 : 2);
            if (massDelete) {
                // Shift extends from the last clicked row, 3, to row 5: rows 3, 4 and 5 make 3.
                GridInput::click(*g, 5, 1, Qt::ShiftModifier);
                EXPECT_EQ(g->SelectedRows(), 3);
            } else {
                // The second click on row 1 switches it off again, which leaves row 3 alone.
                GridInput::click(*g, 1);
                EXPECT_EQ(g->SelectedRows(), 1);
            }
            w->Unload();
            EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
        }
    }
}

// Replaces the icon counter with one that returns a chosen number or throws, so that no real
// program file is needed. The panel appears only above 50 icons: 50 leaves it hidden, 51 shows it.
TEST(GenericShellModes, IconViewerCountsGroupIcons) {
    struct Case {
        qint32 icons;  // -1: no program module
        bool panel;
    };
    const Case cases[] = {{0, false}, {50, false}, {51, true}, {-1, false}};
    GenericShellEnv env(false);
    for (const Case& c : cases) {
        QString asked;
        // Every pass installs its own counter, because the lambda refers to this pass's path and
        // case and is valid only as long as they are.
        frmGeneric::iconCounter([&](const QString& path) {
            asked = path;
            // Takes the place of a real file that is no program module. DesignForm has to absorb
            // the error, as nothing here catches it.
            if (c.icons < 0) throw AppError(-2147024703, QStringLiteral("%1 is not a valid Win32 application."));
            return c.icons;
        });
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        w->Tag(QStringLiteral("Icon Viewer"));
        w->Caption(QStringLiteral("Icon Viewer"));
        w->noShowMe(true);
        w->assignedPath = QStringLiteral("/opt/app");
        w->assignedFile = QStringLiteral("setup.exe");
        w->DesignForm(QStringLiteral("Icon Viewer"));
        // The counter is asked for the folder and the file name joined by one slash.
        EXPECT_EQ(asked, QStringLiteral("/opt/app/setup.exe"));
        // isHidden() is asked instead of isVisible(): the window itself is kept hidden, so
        // isVisible() would be false for the panel in every case.
        EXPECT_EQ(!w->pic(99)->isHidden(), c.panel) << c.icons;
        // The quiet record of a file that is no module: no menus, no show, commands still refused.
        EXPECT_EQ(w->menuClickBusy(), c.icons < 0) << c.icons;
        EXPECT_EQ(w->QShortcutBar->Style() == 14, c.icons >= 0) << c.icons;
        w->Unload();
    }
    // The failed count leaves its mark in the trace only, and the line after checks that no box
    // was shown for it.
    EXPECT_TRUE(ProcessContext::trace()->trace().contains(QStringLiteral("UNHANDLED EXCEPTION:frmGeneric>Icon Viewer<DesignFormIcon Viewer")));
    EXPECT_TRUE(DialogService::instance().history().isEmpty());
}

// Checks the pure geometry functions, all in twips. W and H are the window's size, L the width the
// left menu takes, and the rest are expected results. For 12000 x 9000 with L = 2360, the content
// is 12000 - 2360 = 9640 wide and 9000 - 1290 = 7710 high. The image box lies 60 inside it on each
// side: 2360 + 60 = 2420, 9640 - 120 = 9520, 7710 - 120 = 7590.
TEST(GenericShellModes, LayoutArithmeticOnTheEdges) {
    struct Case {
        int W, H, L;
        bool place;
        int R;
        QRect image, text, pick;
    };
    // Banner at 405, 435 high: T = 840, R = 1290.
    const Case cases[] = {
        {12000, 9000, 2360, true, 1290, QRect(2420, 900, 9520, 7590), QRect(2420, 900, 9520, 7590), QRect(2360, 840, 9640, 7710)},
        {12000, 9000, 0, true, 1290, QRect(60, 900, 11880, 7590), QRect(60, 900, 11880, 7590), QRect(0, 840, 12000, 7710)},
        {2374, 9000, 2360, false, 1290, QRect(2420, 900, 15, 7590), QRect(2420, 900, 0, 7590), QRect(2360, 840, 14, 7710)},
        {2375, 9000, 2360, true, 1290, QRect(2420, 900, 15, 7590), QRect(2420, 900, 0, 7590), QRect(2360, 840, 15, 7710)},
        // Shorter than the banner + 855 + 15: the reserve shrinks so a full list keeps 15.
        {12000, 1200, 0, true, 1185, QRect(60, 900, 11880, 15), QRect(60, 900, 11880, 0), QRect(0, 840, 12000, 0)},
    };
    // The narrow rows show the limits. With W = 2374 only 14 remain beside the menu and nothing is
    // placed, while 2375 leaves 15 and is enough. Less 120 for the margins both widths go
    // negative, so the image box is held at 15 and the text box at 0.
    for (const Case& c : cases) {
        const frmGeneric::Frame f = frmGeneric::frameOf(c.W, c.H, c.L, 405, 435);
        EXPECT_EQ(f.place, c.place) << c.W << "x" << c.H;
        EXPECT_EQ(f.B, 405);
        EXPECT_EQ(f.T, 840);
        EXPECT_EQ(f.R, c.R) << c.W << "x" << c.H;
        // In the lowest window R falls from 1290 to 1200 - 15 = 1185, so the content keeps 15. The
        // pick panel still reckons with 1290 and ends at height 0 instead of -90.
        EXPECT_EQ(f.content().height(), c.H - c.R);
        EXPECT_EQ(frmGeneric::imageBox(f), c.image) << c.W << "x" << c.H;
        EXPECT_EQ(frmGeneric::textBox(f), c.text) << c.W << "x" << c.H;
        EXPECT_EQ(frmGeneric::pickPanel(f, 435), c.pick) << c.W << "x" << c.H;
    }
}

// Each text mode reads its display font under its own name; a value not stored yet is stored with
// its default first.
TEST(GenericShellModes, TextModesTakeTheFontStoredUnderTheirOwnName) {
    GenericShellEnv env(false);
    cCommon& store = env.settings.common;
    // Only "Text Display" gets stored values. The second mode finds none and has to come out with
    // the defaults, not with these.
    store.RegDB_SetValue(QStringLiteral("Text DisplayFontName"), QStringLiteral("DejaVu Serif"));
    store.RegDB_SetValue(QStringLiteral("Text DisplayFontBold"), QStringLiteral("True"));
    store.RegDB_SetValue(QStringLiteral("Text DisplayFontSize"), QStringLiteral("14"));
    store.RegDB_SetValue(QStringLiteral("Text DisplayFontItalic"), QStringLiteral("True"));
    struct Case {
        const char* mode;
        const char* face;
        bool bold;
        int size;
        bool italic;
    };
    for (const Case& c : {Case{"Text Display", "DejaVu Serif", true, 14, true}, Case{"Current Search Criteria", "Tahoma", false, 8, false}}) {
        QPointer<GenericShellWindow> w = new GenericShellWindow;
        const QString mode = QString::fromLatin1(c.mode);
        w->Tag(mode);
        w->Caption(mode);
        w->DesignForm(mode);
        ASSERT_TRUE(w->isVisible()) << c.mode;
        const QFont f = w->RTF(0)->font();
        EXPECT_EQ(f.family(), QString::fromLatin1(c.face)) << c.mode;
        EXPECT_EQ(f.bold(), c.bold) << c.mode;
        EXPECT_EQ(f.pointSize(), c.size) << c.mode;
        EXPECT_EQ(f.italic(), c.italic) << c.mode;
        w->Unload();
        EXPECT_TRUE(waitFor([&] { return w.isNull(); })) << c.mode;
    }
    const std::pair<const char*, const char*> defaults[] = {
        {"FontName", "Tahoma"}, {"FontBold", "False"}, {"FontSize", "8"}, {"FontItalic", "False"}};
    // The fallback "x" differs from every default, so reading a default back proves that it was
    // written to the store.
    for (const auto& [word, value] : defaults)
        EXPECT_EQ(store.RegDB_GetValue(QStringLiteral("Current Search Criteria") + QString::fromLatin1(word), QStringLiteral("x")),
                  QString::fromLatin1(value))
            << word;
}

// One window goes through a series of drags, and each part starts from where the last one left the
// bar. The offsets given to the mouse handlers count from the bar's left edge, not from the
// previous move.
TEST(GenericShellModes, SplitBarDrags) {
    GenericShellEnv env(false);
    QPointer<GenericShellFolderView> w = new GenericShellFolderView;
    w->Tag(QStringLiteral("Folder View of Selected Files"));
    w->Caption(QStringLiteral("Folder View of Selected Files"));
    w->DesignForm(QStringLiteral("Folder View of Selected Files"));
    w->resize(800, 600);
    // DesignForm leaves a folder view hidden, so the test shows it itself.
    w->show();
    const int inner = pixelsToTwips(w->pic(0)->innerSize().width());
    // The drags below need a panel wider than both grids together. If it were narrower, the limits
    // at the right edge would interfere with the expected numbers.
    ASSERT_GT(inner, 6000);
    auto left = [&] { return twipsOf(w->QSplitBar).left(); };
    ASSERT_EQ(left(), 3000);

    // A move without a press does nothing.
    w->QSplitBar_MouseMove(600);
    EXPECT_TRUE(w->QDragLine->isHidden());
    EXPECT_EQ(left(), 3000);

    // Nearer than 90 to the panel's edge the ghost jumps back; releasing there changes nothing.
    w->QSplitBar_MouseDown(30);
    // The ghost stands at the bar's left plus the offset, 3000 + 30. The bar itself does not move
    // until the release.
    EXPECT_EQ(twipsOf(w->QDragLine).left(), 3030);
    w->QSplitBar_MouseMove(-2950);
    // 3000 - 2950 = 50 is nearer than 90, so the ghost returns to the bar's own position.
    EXPECT_EQ(twipsOf(w->QDragLine).left(), 3000);
    // At 90 exactly it still follows, and a little nearer not.
    w->QSplitBar_MouseMove(-2910);
    // 3000 - 2910 = 90 is still allowed. One twip further gives 89, and the ghost goes back to
    // 3000.
    EXPECT_EQ(twipsOf(w->QDragLine).left(), 90);
    w->QSplitBar_MouseMove(-2911);
    EXPECT_EQ(twipsOf(w->QDragLine).left(), 3000);
    w->QSplitBar_MouseUp();
    EXPECT_EQ(left(), 3000);
    EXPECT_EQ(twipsOf(w->Grid(1)).width(), 3000);
    EXPECT_TRUE(w->QDragLine->isHidden());

    // A drag to 1500: the outline takes 1500, the file grid the rest after the bar; the outline
    // takes the keys.
    QApplication::setActiveWindow(w);
    // Keyboard focus is only given inside the active window, so without this wait the focus check
    // below could fail for no fault of the bar.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->QSplitBar_MouseDown(0);
    w->QSplitBar_MouseMove(-1500);
    w->QSplitBar_MouseUp();
    EXPECT_EQ(left(), 1500);
    EXPECT_EQ(twipsOf(w->Grid(1)).width(), 1500);
    // The file grid starts after the bar, at 1500 + 90 = 1590, and takes what is left of the
    // panel's inner width.
    EXPECT_EQ(twipsOf(w->Grid(0)).left(), 1590);
    EXPECT_EQ(twipsOf(w->Grid(0)).width(), inner - 1590);
    EXPECT_EQ(QApplication::focusWidget(), w->Grid(1));

    // Past the panel's right edge: the outline gets it all, the file grid 10 beyond it.
    w->QSplitBar_MouseDown(0);
    w->QSplitBar_MouseMove(inner);
    w->QSplitBar_MouseUp();
    EXPECT_EQ(left(), 1500 + inner);
    EXPECT_EQ(twipsOf(w->Grid(1)).width(), 1500 + inner);
    // The space left for the file grid would be negative here, so its width is held at 10.
    EXPECT_EQ(twipsOf(w->Grid(0)).width(), 10);
    // The bar now lies past the panel: a release changes nothing and leaves the ghost shown.
    w->QSplitBar_MouseDown(0);
    w->QSplitBar_MouseUp();
    EXPECT_FALSE(w->QDragLine->isHidden());
    w->Unload();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}

TEST(GenericShellModes, ANotProgrammedLayoutSaysSoOncePerWindowAfterThePass) {
    GenericShellEnv env(false);
    // A mode no row knows (letter case counts) has no layout.
    TestEnv::answer(QStringLiteral("Not Programmed: Scale Centerhex dump"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("not programmedhex dump"), QStringLiteral("OK"));
    QPointer<GenericShellWindow> w = new GenericShellWindow;
    w->Tag(QStringLiteral("hex dump"));
    w->Caption(QStringLiteral("hex dump"));
    w->DesignForm(QStringLiteral("hex dump"));
    // Waits for the first box before resizing, so that a later one would be an additional box and
    // not this one arriving late.
    EXPECT_TRUE(shownBox(QStringLiteral("Scale Centerhex dump")));
    // Each resize makes the window lay itself out again, and each of these passes finds no layout
    // for the mode.
    w->resize(w->width() + 40, w->height() + 40);
    w->resize(w->width() + 40, w->height() + 40);
    // The count below does not wait, so the queued events are run first to give a second box the
    // chance to appear.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxesWith(QStringLiteral("Scale Center")), 1);
    w->Unload();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}
