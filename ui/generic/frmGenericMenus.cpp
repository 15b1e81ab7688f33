/*
 * Builds the left shortcut bar and the menu pictures, and shows the menus and panels that fit the
 * window's mode. doLeftSideMenu creates the panels, buttons and notes from the constant tables and
 * leaves the panel groups hidden. SetFormMenu later picks a row of kPlan by the window's tag and
 * makes that row's menus and groups visible, so the bar has to be built first. The tables are tied
 * together by panel keys, by panel positions and by button indexes. Most of the work runs as
 * numbered steps of a Proc. doTopMenuIcons sets the pictures of the top menus separately.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cSessionOptions.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/OfficeMenu.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cMenu.h"
#include <QMenu>

namespace frmGenericMenusParts {

using P = frmGeneric::Plan;

// The menu plan: per row the top menus shown, whether the panels follow the left-menu
// setting, the panels shown in order and the open one, and the further effects.
struct PlanRow {
    P plan;
    std::initializer_list<int> menus;
    // When true, the panels appear only with the ShowExplorerMenu option on; when false, the bar
    // is shown whatever the option says.
    bool underSetting;
    std::initializer_list<const char*> panels;
    // Has to be one of the row's own panels, because the group is opened right after those have
    // been made visible.
    const char* open;
    bool deleteFilesCaption;  // "Delete Files" on CommandCtl(0) when AllowMassDelete
    const char* status;       // null: the status line stays
    // Turns the delete tool panel into a "Delete All Files" form and also lets the tip be shown;
    // tip is not read in rows where this is false.
    bool deleteAllRewrite;
    int tip;                  // caution message shown at the end (13: unless the flag skips it once)
};
// The order matters in one place: the last row is the fallback of planRow, so Other has to stay at
// the end.
const PlanRow kPlan[] = {
    {P::PickFolders, {}, false, {"GENSELFOLDERS"}, "GENSELFOLDERS", false, nullptr, false, 0},
    {P::Analysis, {0, 1, 9}, true, {"GENOPERATIONS", "GENFUNCTIONS"}, "GENOPERATIONS", false, nullptr, false, 0},
    {P::SpecialFolder, {0, 1, 5, 6, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", false,
     nullptr, false, 0},
    {P::FilesWithin, {0, 5, 6, 8, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS", "GENFOLDERDELETE"},
     "GENFOLDERDELETE", true, "Selected Files", false, 0},
    {P::Listing, {0, 5, 6, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", true,
     "Selected Files", false, 0},
    {P::SpecialGrid, {0, 5, 6, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", true,
     "Selected Files", false, 0},
    {P::Compare, {0, 5, 6, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", true, nullptr,
     false, 0},
    {P::DriveList, {0, 5, 6, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", true,
     "List of Files on Selected Drive", false, 0},
    {P::Combined, {0, 5, 6, 7, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS", "DELETETOOL"}, "DELETETOOL",
     true, "List of Files on Selected Drive", true, 13},
    {P::Older, {0, 5, 6, 7, 9}, false, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS", "DELETETOOL"}, "DELETETOOL", true,
     "List of Files on Selected Drive", true, 8},
    {P::FolderView, {0, 5, 6, 9}, true, {"GENFILETOOLS", "GENFUNCTIONS", "GENLISTFUNCTIONS"}, "GENFILETOOLS", true, nullptr,
     false, 0},
    {P::Outline, {0, 1, 3, 9}, true, {"GENFUNCTIONS", "GENOPERATIONS", "GENNAVIGATION"}, "GENNAVIGATION", false, nullptr,
     false, 0},
    {P::Image, {0, 3, 4, 9}, true, {"GENIMAGETOOLS", "GENNAVIGATION"}, "GENNAVIGATION", false, nullptr, false, 0},
    {P::Zip, {0, 1, 3, 5, 9}, true, {"GENFUNCTIONS", "GENOPERATIONS", "GENFILETOOLS", "GENNAVIGATION"}, "GENNAVIGATION", false,
     nullptr, false, 0},
    {P::Cabinet, {0, 1, 3, 9}, true, {"GENFUNCTIONS", "GENOPERATIONS", "GENNAVIGATION"}, "GENNAVIGATION", false, nullptr,
     false, 0},
    {P::InfoHex, {0, 1, 3, 9}, true, {"GENFUNCTIONS", "GENOPERATIONS", "GENNAVIGATION"}, "GENNAVIGATION", false, nullptr,
     false, 0},
    {P::Other, {0, 1, 9}, true, {"GENFUNCTIONS", "GENOPERATIONS"}, "GENOPERATIONS", false, nullptr, false, 0},
};

// A linear search whose result refers to the constant table, so it stays valid for the lambdas
// that capture it.
const PlanRow& planRow(P plan) {
    for (const PlanRow& r : kPlan)
        if (r.plan == plan) return r;
    return kPlan[std::size(kPlan) - 1];
}

// The left bar's panels, in order of creation; the container has the panel's position.
struct PanelDef {
    // The name under which the group is added to the bar; kPlan and SetFormMenu look the group up
    // by the same text.
    const char* key;
    const char* caption;
    const char* icon;
};
// A row's position is also the index of its container, and FixedButton::panel uses these numbers:
// 0 is Functions, 7 Select Folders, 8 Delete Tool and 9 Folder Delete. Inserting a row in the
// middle would send the buttons to the wrong panels.
constexpr PanelDef kPanels[] = {
    {"GENFUNCTIONS", "Functions", "ICO1"},       {"GENOPERATIONS", "Operations", "ICO2"},
    {"GENMANAGEMENT", "Management", "ICO3"},     {"GENNAVIGATION", "Navigation", "ICO4"},
    {"GENIMAGETOOLS", "Image Tools", "ICO5"},    {"GENFILETOOLS", "File Tools", "ICO6"},
    {"GENLISTFUNCTIONS", "List Functions", "ICO7"}, {"GENSELFOLDERS", "Select Folders", "ICO8"},
    {"DELETETOOL", "Delete Tool", "ICO9"},       {"GENFOLDERDELETE", "Folder Delete", "ICO3"},
};

// The fixed bar buttons: panel position, caption, 24-pixel icon key, height; each stands
// directly under the one before in its panel, the first of a panel at 600 (button 9 and 13
// under their labels).
struct FixedButton {
    // Position in kPanels, which is the index of the container that becomes the button's parent.
    int panel;
    const char* caption;
    const char* icon;
    int height;
};
// A row's position is the button's index in QBarButton. doLeftSideMenu treats rows 5, 9 and 13
// specially by number and reads the bottoms of buttons 8 and 12, so reordering rows needs changes
// there too. Rows of one panel must stay together, since a change of panel restarts the stacking
// at the top.
constexpr FixedButton kFixedButtons[] = {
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

// The menu items' pictures from the 16-pixel list, by array and index.
struct MenuIcon {
    // Selects one of the ten action lists in doTopMenuIcons, 0 for QGenericMenuA up to 9 for
    // QGenericMenuJ.
    int array;
    // Position within that list. It is read with at(), which does no recovery for a position out
    // of range, so the table may name only items that exist.
    int index;
    const char* key;
};
constexpr MenuIcon kMenuIcons[] = {
    {0, 0, "zapped"},       {0, 1, "arrowsboth"},   {0, 2, "redx"},
    {1, 0, "printers2"},    {1, 1, "printers2"},    {1, 2, "font"},          {1, 3, "printers2"},
    {1, 4, "printers2"},    {1, 5, "hex"},          {1, 6, "export"},        {1, 7, "printers2"},
    {1, 8, "printers2"},    {2, 0, "zip"},          {2, 1, "moving van"},    {2, 2, "recycle"},
    {2, 3, "trash"},        {2, 4, "blankpage"},    {2, 5, "printers2"},     {2, 6, "redx"},
    {2, 7, "exclamation"},  {2, 8, "selectall"},    {3, 0, "uparrow"},       {3, 1, "downarrow"},
    {4, 0, "printers2"},    {4, 1, "limits"},       {5, 1, "information"},   {5, 2, "clip2"},
    {5, 3, "aps"},          {5, 4, "viewfiles"},    {5, 5, "art"},           {5, 6, "video"},
    {5, 7, "midi sequence"}, {5, 8, "fontfolder"},  {5, 9, "zip"},           {5, 10, "zipperc"},
    {5, 11, "bluefilingcabinet"}, {5, 12, "treedisp"}, {5, 13, "treedisp"},  {5, 14, "browse"},
    {5, 15, "exclamation"}, {5, 16, "textlookup"},  {5, 17, "links"},        {5, 18, "launch"},
    {5, 19, "printer"},     {5, 20, "hex"},         {5, 21, "hex2"},         {5, 22, "gridview"},
    {5, 23, "qvp"},         {6, 0, "trash"},        {6, 1, "moving van"},    {6, 2, "compare"},
    {6, 3, "printer"},      {6, 4, "gridview"},     {6, 5, "export"},        {6, 6, "settings"},
    {6, 7, "selectall"},    {7, 0, "trash"},        {7, 1, "bigredx"},       {8, 0, "delrpt"},
    {8, 1, "bigredx"},      {8, 2, "trash"},        {9, 0, "bluehelp"},
};

QString crlf2() { return QStringLiteral("\r\n\r\n"); }

}  // namespace frmGenericMenusParts
using namespace frmGenericMenusParts;

// Applies the plan row for the window's tag. PickFolders and Analysis have their own sequences,
// and the other plans share the default branch, where the fields of the row switch single effects
// on. It works on controls that doLeftSideMenu has created.
void frmGeneric::SetFormMenu() {
    const QString mode = Tag();
    traceLine(mode + QStringLiteral("SetFormMenu=") + mode);
    if (AppState::exitFlag) return;
    Proc p(traceName(QStringLiteral("SetFormMenu")));
    const Plan plan = planOf(mode);
    const PlanRow& row = planRow(plan);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    // Missing session options count as the setting being off.
    const bool setting = options && options->ShowExplorerMenu();
    // A tag on TextCtl(0) takes navigation away from an Outline window: its menu 3 is hidden, its
    // navigation panel is left out and another panel is opened.
    const bool marked = TextCtl(0)->property("Tag").toString() == QLatin1String("NO_NAVIGATION");

    // Shows the row's menus and does not hide the ones the row leaves out; menu 3 of Outline is
    // the exception, as it is set either way.
    auto topMenus = [&] {
        for (int m : row.menus) {
            if (plan == Plan::Outline && m == 3) {
                QGenericMenu[3]->menuAction()->setVisible(!marked);
                continue;
            }
            QGenericMenu[m]->menuAction()->setVisible(true);
        }
    };
    auto panelStep = [&] {
        // With the setting off the whole bar is hidden and none of the panel work below is done.
        if (row.underSetting && !setting) {
            barVisible(false);
            return;
        }
        const bool folderView = plan == Plan::FolderView;
        // Placing and showing the bar must not start a layout halfway through; scaleCenter returns
        // at once while this flag is set.
        if (folderView) noScaleCenter = true;
        barPlace(twipsOf(QShortcutBar).left(), twipsOf(QShortcutBar).top(), m_leftMenuWidth,
                  twipsOf(QShortcutBar).height());
        // Drawing is held back until the groups, the open one and the style are set, then switched
        // on again before the bar is shown.
        QShortcutBar->Redraw(false);
        QString open = QString::fromLatin1(row.open);
        for (const char* key : row.panels) {
            if (plan == Plan::Outline && marked && qstrcmp(key, "GENNAVIGATION") == 0) continue;
            QShortcutBar->Group(QString::fromLatin1(key))->Visible(true);
        }
        // The row would open GENNAVIGATION, which was just left out above, so the operations panel
        // of the same row takes its place.
        if (plan == Plan::Outline && marked) open = QStringLiteral("GENOPERATIONS");
        // The duplicates list is told apart by its caption, as it shares its plan with the
        // ordinary folder view. It gets the delete tool panel in addition to the row's panels and
        // opens on it.
        if (folderView && Caption() == QLatin1String("Folder View of Duplicate Files By Folder")) {
            QShortcutBar->Group(QStringLiteral("DELETETOOL"))->Visible(true);
            open = QStringLiteral("DELETETOOL");
            menus().assignGenericDeleteToolsMenuItems(this, 1, true);
            menus().assignGenericDeleteToolsMenuItems(this, 0, false);
        }
        QShortcutBar->Group(open)->Open();
        QShortcutBar->Style(14);
        QShortcutBar->Redraw(true);
        barVisible(true);
        if (folderView) noScaleCenter = false;
    };

    switch (plan) {
    case Plan::PickFolders:
        p.step(1, [&] { CommandCtl(0)->Caption(QStringLiteral("OK")); });
        p.step(2, panelStep);
        break;
    case Plan::Analysis:
        p.step(3, [&] {
            // Each run adds one more, at the same place.
            const int index = QBarButton.count() + 1;
            PowerButton* b = QBarButton.load(index);
            b->setParent(QOutlookContainer(1));
            b->Caption(QStringLiteral("Print Analysis"));
            // A main window that is missing or has no pictures yet leaves the button with its
            // caption alone.
            if (FormHost* main = FormHost::main(); main && main->QiconImages24 && main->QiconImages24->ImageCount() > 0)
                b->Picture(main->QiconImages24->image(main->QiconImages24->ItemIndex(QStringLiteral("printers2")) + 1));
            moveTw(b, 100, 600, m_leftMenuWidth, 400);
            b->show();
        });
        p.step(4, panelStep);
        p.step(5, topMenus);
        p.step(6, [&] {
            menus().assignGenericOperationsMenuItems(this, 8, true);
            menus().assignGenericOperationsMenuItems(this, 0, false);
        });
        break;
    default:
        p.step(7, topMenus);
        p.step(8, [&] {
            if (row.deleteFilesCaption && m_allowMassDelete) CommandCtl(0)->Caption(QStringLiteral("Delete Files"));
        });
        // Holds for the Combined and Older rows. The note and the button reused here come from
        // doLeftSideMenu, which also set deleteToolButton.
        if (row.deleteAllRewrite) {
            p.step(9, [&] {
                AutoLabel* note = Label(176);
                note->Caption(QStringLiteral("Select the Files that you wish to Delete") + crlf2() +
                              QStringLiteral("Press the Delete Files Button to Delete All Selected Files"));
                // Leaves 100 twips free on both sides of the panel.
                const int width = twipsOf(QOutlookContainer(1)).width() - 200;
                moveTw(note, 100, 600, width, twipsOf(note).height());
                note->show();
                Label(175)->hide();
                PowerButton* b = QBarButton(deleteToolButton);
                b->Caption(QStringLiteral("Delete All Files"));
                // Read back after the caption and the width are set, because the note sizes itself
                // to its text. A note 900 high at top 600 puts the button at 600 + 900 + 130 =
                // 1630.
                const QRect n = twipsOf(note);
                moveTw(b, 100, n.top() + n.height() + 130, width, 400);
            });
        }
        p.step(10, [&] {
            if (row.status) QlblProgramStatus->Caption(QString::fromLatin1(row.status));
        });
        p.step(11, panelStep);
        if (row.deleteAllRewrite) {
            p.step(12, [&] {
                menus().assignGenericDeleteToolsMenuItems(this, 0, true);
                menus().assignGenericDeleteToolsMenuItems(this, 1, false);
            });
            p.step(13, [&] {
                cFormUtil* util = ProcessContext::formUtil();
                // The flag suppresses the message for one run and is cleared here, so the next run
                // shows it again. The return leaves this step only; step 14 still follows.
                if (row.tip == 13 && noCombinedListTip) {
                    noCombinedListTip = false;
                    return;
                }
                if (util) util->showMessage(row.tip);
            });
        }
        break;
    }
    // Common to all plans, after the visibility of menus and panels has been settled.
    p.step(14, [&] {
        QShortcutBar->Style(14);
        QGenericOfficeMenu->Refresh();
    });
}

// Builds the bar once its template controls exist: panel 0 and button 0 are set up, the others are
// loaded, the groups are added, and then the fixed buttons and notes are stacked. SetFormMenu,
// workWithPanels and refreshImage use what is prepared here.
void frmGeneric::doLeftSideMenu() {
    const QString name = traceName(QStringLiteral("doLeftSideMenu"));
    if (AppState::exitFlag) return;
    ErrorPreset preset = ErrorPreset::standard();
    preset.quietNegative = true;
    preset.quietContinues = true;
    Proc p(name, preset);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const qint32 back = options ? options->backgroundRGB() : VbColor::kWindowBackground;
    const qint32 text = options ? options->standardTextColor() : 0;
    p.step(2, [&] {
        traceLine(name + QStringLiteral("STEP1"));
        ShortcutPanel* c = QOutlookContainer(0);
        c->BackColor(back);
        c->Caption(QStringLiteral("Select Function"));
        c->Style(2);
        c->ForeColor(text);
        // This width decides the button width further down: 2360 - 200 = 2160.
        moveTw(c, twipsOf(c).left(), twipsOf(c).top(), 2360, twipsOf(c).height());
    });
    p.step(3, [&] {
        PowerButton* b = QBarButton(0);
        b->HotTrack(true);
        b->BackColor(back);
        b->LightColor(0xFFFFFF);
        b->ShowFocus(false);
        b->FrameColor(VbColor::kWindowBackground);
        b->PictureHAlignment(PowerButton::Near);
    });
    p.step(4, [&] {
        traceLine(name + QStringLiteral("STEP8"));
        // Together with container 0 this makes ten, one for each row of kPanels; they must exist
        // before workWithPanels looks them up by position.
        for (int i = 1; i <= 9; ++i) QOutlookContainer.load(i);
    });
    p.step(5, [&] {
        traceLine(name + QStringLiteral("STEP15"));
        QShortcutBar->Redraw(false);
        QShortcutBar->BackColor(back);
        QShortcutBar->ForeColor(text);
        QShortcutBar->ForeColor2(options ? options->specialTextColor() : 0);
    });
    p.step(6, [&] {
        traceLine(name + QStringLiteral("STEP16"));
        int position = 0;
        for (const PanelDef& d : kPanels) {
            p.keys(QStringLiteral("I=0 j=") + QString::number(position));
            // The position goes along as the container index, so the order of kPanels ties each
            // group to its panel.
            workWithPanels(QString::fromLatin1(d.key), QString::fromLatin1(d.caption), QString::fromLatin1(d.icon), position++);
            // Lets waiting events run between two panels, so other handlers can be entered while
            // the bar is still half built.
            DoEvents();
        }
    });
    int W = 0;
    p.step(7, [&] {
        traceLine(name + QStringLiteral("STEP17"));
        W = twipsOf(QOutlookContainer(0)).width() - 200;
        // Applies if the panel turned out narrower than 200 twips, so that the buttons do not get
        // a negative width.
        if (W < 0) W = 2125;
        moveTw(QBarButton(0), twipsOf(QBarButton(0)).left(), twipsOf(QBarButton(0)).top(), W, twipsOf(QBarButton(0)).height());
    });
    p.step(8, [&] {
        traceLine(name + QStringLiteral("STEP18"));
        // The fixed table fills buttons 0 to 13; the ones after that are loaded but get no place
        // or caption here.
        for (int i = 1; i <= 22; ++i) QBarButton.load(i);
    });
    // One statement a step, as the bar's set-up always ran: a control that fails leaves that one
    // setting missing and the rest of the bar in place. Each top is read back from the control
    // above it once that one is placed.
    FormHost* main = FormHost::main();
    ImageList* icons = main ? main->QiconImages24 : nullptr;
    // A list not filled yet (a main window still loading) gives no pictures.
    if (icons && icons->ImageCount() == 0) icons = nullptr;
    traceLine(name + QStringLiteral("STEP22"));
    auto bottomOf = [](const QWidget* w) {
        const QRect r = twipsOf(w);
        return r.top() + r.height();
    };
    // Puts a wrapped text label into a container. Each setting is its own step, so one failure
    // does not stop the rest; if the label itself cannot be loaded, nothing more is tried.
    auto placeNote = [&](int index, int container, int top, const QString& text) {
        AutoLabel* note = nullptr;
        p.step(9, [&] { note = Label.load(index); });
        if (!note) return;
        p.step(9, [&] { note->setParent(QOutlookContainer(container)); });
        p.step(9, [&] {
            // Set before the width and the caption, so the label can grow from its starting height
            // of 255 to fit the text. The callers read that final height to place the button below
            // it.
            note->WordWrap(true);
            note->AutoSize(true);
        });
        p.step(9, [&] { moveTw(note, 100, top, W - 100, 255); });
        p.step(9, [&] { note->Caption(text); });
        p.step(9, [&] { note->show(); });
    };
    // No panel has this number, so the first row starts at the top position.
    int lastPanel = -1;
    int nextTop = 600;
    for (int i = 0; i < static_cast<int>(std::size(kFixedButtons)); ++i) {
        const FixedButton& f = kFixedButtons[i];
        p.keys(QStringLiteral("I=") + QString::number(i) + QStringLiteral(" j=") + QString::number(f.panel));
        // Button 9 follows a box and a note instead of button 8. Button 7 ends at 1000 and button
        // 8, 600 high, at 1600, so the box covers 1600 to 2900 and the note starts at 3020.
        if (i == 9) {
            traceLine(name + QStringLiteral("STEP23"));
            // The exclusion options box and its note under the folder buttons.
            const int top = bottomOf(QBarButton(8));
            PictureBox* box = nullptr;
            p.step(9, [&] { box = pic.load(175); });
            if (box) {
                p.step(9, [&] { box->setParent(QOutlookContainer(7)); });
                p.step(9, [&] { moveTw(box, 100, top, W, 1300); });
                // The box starts hidden but its 1300 twips stay reserved, so the note and the
                // button below need not move when it appears.
                p.step(9, [&] { box->hide(); });
            }
            // If the box could not be loaded, its height is added by number, which puts the note
            // at the same place.
            placeNote(175, 7, (box ? bottomOf(box) : top + 1300) + 120,
                      QStringLiteral("Check the folders that you wish to exclude from searches.") + crlf2() +
                          QStringLiteral("Use the options above to select the type of exclusion you want to set.") + crlf2() +
                          QStringLiteral("Note: Sub-Folders of checked folders will also be excluded."));
            nextTop = Label.exists(175) ? bottomOf(Label(175)) + 370 : nextTop;
        } else if (i == 13) {
            traceLine(name + QStringLiteral("STEP24"));
            // The note of panel 9 is placed now because its last button, 12, has been set. Those
            // buttons end at 1000, 1600 and 2200, so the note starts at 2300.
            placeNote(177, 9, bottomOf(QBarButton(12)) + 100,
                      QStringLiteral("Note: Usage of these functions effect all files within the list.") + crlf2() +
                          QStringLiteral("To process operations against selected files only, use the File Tools functions."));
            placeNote(176, 8, 600,
                      QStringLiteral("Mark the folders that contain the files that you wish to delete.") + crlf2() +
                          QStringLiteral("Note: You must mark each folder.  Sub-folders are not automatically selected."));
            // The button stands 130 twips below the measured note, or at the panel's usual first
            // position if the note is missing.
            nextTop = Label.exists(176) ? bottomOf(Label(176)) + 130 : 600;
        } else if (f.panel != lastPanel) {
            nextTop = 600;
        } else {
            // Uses the real bottom of the button before, so a 600 high button pushes the next one
            // down further than a 400 high one.
            nextTop = bottomOf(QBarButton(i - 1));
        }
        PowerButton* b = QBarButton.at(i);
        // A button that failed to load is passed over and the loop goes on with the next row.
        if (!b) continue;
        p.step(9, [&] { b->setParent(QOutlookContainer(f.panel)); });
        p.step(9, [&] { b->Caption(QString::fromLatin1(f.caption)); });
        p.step(9, [&] {
            if (icons) b->Picture(icons->image(icons->ItemIndex(QString::fromLatin1(f.icon)) + 1));
        });
        p.step(9, [&] { moveTw(b, 100, nextTop, W, f.height); });
        p.step(9, [&] { b->show(); });
        lastPanel = f.panel;
        // Row 5 switches between fitted and actual size; the window starts with fitting on, which
        // refreshImage reads when it draws.
        if (i == 5) {
            resizeButton = 5;
            fitImageToWindow = true;
        }
        // SetFormMenu uses this index to rename and move the button for the lists that delete all
        // files.
        if (i == 13) deleteToolButton = 13;
    }
    p.step(10, [&] {
        traceLine(name + QStringLiteral("STEP25"));
        QShortcutBar->Redraw(true);
        m_btnCounter = QBarButton.count();
        // Hides the finished bar when the setting is off or there are no options; SetFormMenu can
        // still show it for plans that do not depend on the setting.
        if (!(options && options->ShowExplorerMenu())) barVisible(false);
        // Taken after the loading above, so buttons added later, such as the one for Analysis,
        // have indexes beyond this count.
        fixedButtonCount = QBarButton.count();
    });
}

// Adds one group to the bar and gives it the container at the stated position. The steps depend on
// each other through group, which stays null when the first one fails.
void frmGeneric::workWithPanels(const QString& key, const QString& caption, const QString& iconKey, int container) {
    // Counted before the test for an empty key; the number appears in the trace lines and in the
    // error keys.
    ++m_panelCalls;
    traceLine(traceName(QStringLiteral("workWithPanels")) + key + caption + iconKey + QString::number(container));
    if (key.isEmpty()) return;
    const QString name = traceName(QStringLiteral("workWithPanels"));
    Proc p(name);
    p.keys(QStringLiteral("Times Used=") + Format::thousands(m_panelCalls));
    auto mark = [&](int step) { traceLine(name + QString::number(step) + QStringLiteral("|used=") + QString::number(m_panelCalls)); };
    ShortcutGroup* group = nullptr;
    mark(3);
    p.step(3, [&] { group = QShortcutBar->Add(key, caption, iconKey); });
    mark(4);
    p.step(4, [&] {
        ShortcutPanel* panel = QOutlookContainer.at(container);
        // Without a group or a loaded container there is nothing to join, and the last step still
        // runs.
        if (!group || !panel) return;
        group->Panel(panel);
        // The bar sizes the panel to its page, or to the panel's buttons where the page is
        // lower. The bar gives its panels its own width; the bar's page places the panel itself, so
        // the width is only noted until the page next sizes it.
        QRect kept = twipsOf(panel);
        kept.setWidth(twipsOf(QShortcutBar).width());
        keepTw(panel, kept);
    });
    mark(5);
    p.step(5, [&] {
        // Groups start hidden; SetFormMenu shows those that the plan of the window names.
        if (group) group->Visible(false);
    });
}

// Gives the menu items their pictures, one step for each row of kMenuIcons, and then applies the
// menu defaults.
void frmGeneric::doTopMenuIcons() {
    Proc p(traceName(QStringLiteral("doTopMenuIcons")));
    p.skipRestOnceLeft();
    FormHost* main = FormHost::main();
    ImageList* icons = main ? main->QiconImages16 : nullptr;
    // An empty list is treated like a missing one, so the items stay without pictures instead of
    // being given lookups that cannot succeed.
    if (icons && icons->ImageCount() == 0) icons = nullptr;
    // The order of these ten lists is what MenuIcon::array counts; moving one would give its
    // pictures to another menu.
    const QList<QAction*>* arrays[] = {&QGenericMenuA, &QGenericMenuB, &QGenericMenuC, &QGenericMenuD, &QGenericMenuE,
                                       &QGenericMenuF, &QGenericMenuG, &QGenericMenuH, &QGenericMenuI, &QGenericMenuJ};
    int step = 0;
    if (icons) {
        for (const MenuIcon& m : kMenuIcons) {
            // The step number follows the table, so the third row, item 2 of the first menu, runs
            // as step 3.
            p.step(++step, [&] {
                QAction* item = arrays[m.array]->at(m.index);
                const QPixmap picture = icons->image(icons->ItemIndex(QString::fromLatin1(m.key)) + 1);
                QGenericOfficeMenu->setItemPicture(item, picture);
            });
        }
    }
    // Stands outside the test for icons, so the defaults are applied even without pictures; in
    // that case this is step 1.
    p.step(++step, [&] { menus().setMenuDefaults(*QGenericOfficeMenu); });
}
