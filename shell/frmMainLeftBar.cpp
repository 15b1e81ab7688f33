// The main window's left-side shortcut bar: its sixteen groups, the function buttons, the tool
// palette, the Default Tools with the gold top bar, and the Default Tools editor.
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "platform/SystemColors.h"
#include "shell/DefaultToolsList.h"
#include "shell/MainMenuDefinition.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/generic/frmGeneric.h"

namespace frmMainLeftBarDetail {
using MM = MainMenuDefinition::GroupIndex;

// Groups are added by walking this table, and the index is passed on as the panel number. Moving a
// row therefore also moves its group to another panel, and the panel numbers in kBarButtons have
// to follow.
struct GroupDef {
    const char* key;
    const char* header;
    const char* icon;
};
// In bar order; the position is also the number of the group's content panel.
constexpr GroupDef kGroups[] = {
    {"DEFAULT", "Default Tools", "ICO1"},        {"FUNCTIONS", "Program Functions", "ICO2"},
    {"FILETOOLS", "File Functions", "ICO3"},     {"FOLDERTOOLS", "Folder Functions", "ICO4"},
    {"SYSTEMTOOLS", "System Functions", "ICO5"}, {"MISC", "Misc. Utilities", "ICO6"},
    {"FILEFILETOOLS", "File Tools", "ICO2"},     {"DUPTOOLS", "Duplicate Tools", "ICO3"},
    {"SYNCH", "Synchronization", "ICO4"},        {"MAPFOLDERTOOLS", "Folder Map Tools", "ICO5"},
    {"FOLDERFUNCTIONS", "Folder Functions", "ICO6"}, {"LISTFUNCTIONS", "List Functions", "ICO7"},
    {"INFO", "Information", "ICO8"},             {"HELP", "Help", "ICO9"},
    {"FILEFUNCTIONS", "Program Functions", "ICO3"}, {"THUMBNAIL", "File Thumbnail", "ICO4"},
};

// One function button: its caption is a menu item's command (or the literal, for the one
// command no menu carries), its group panel, its 24-pixel key, whether the palette gets a twin,
// and the step marker an error record carries while it is placed.
struct BarButtonDef {
    // An index into the menu definition, or -1 in the row that has a literal; captionOf then does
    // not look at group or item.
    int group;
    int item;
    const char* literal;
    // Rows of one panel must stand together: the placing loop starts again at Top 600 whenever the
    // panel changes, so a split panel would get buttons on top of each other. Panels 6, 11 and 15
    // have no rows, and panel 0 is filled from the Default Tools.
    int panel;
    const char* key;
    // True in the first 34 rows only. The twin has the same number as the bar button, and just
    // kPaletteSize twins are loaded, so a new palette row has to go before the first false row and
    // kPaletteSize has to grow with it.
    bool palette;
    int marker;
};
// The buttons in number order (the number is the position).
constexpr BarButtonDef kBarButtons[] = {
    {MM::Information, 0, nullptr, 12, "pctalking", true, 11},
    {MM::Information, 1, nullptr, 12, "bluehelp", true, 11},
    {MM::ProgramFunctions, 0, nullptr, 1, "options", true, 12},
    {MM::ProgramFunctions, 1, nullptr, 1, "zapped", true, 12},
    {MM::ProgramFunctions, 2, nullptr, 1, "delrpt", true, 12},
    {MM::ProgramFunctions, 3, nullptr, 1, "notes", true, 12},
    {MM::ProgramFunctions, 4, nullptr, 1, "createfolder", true, 12},
    {MM::ProgramFunctions, 5, nullptr, 1, "downarrow", true, 12},
    {MM::ProgramFunctions, 6, nullptr, 1, "arrowsboth", true, 12},
    {MM::FileFunctions, 0, nullptr, 2, "dudesearching", true, 13},
    {MM::FileFunctions, 1, nullptr, 2, "my user accounts xp", true, 13},
    {MM::FileFunctions, 2, nullptr, 2, "fileext", true, 13},
    {MM::FolderFunctions, 0, nullptr, 3, "dirmap", true, 14},
    {MM::FolderFunctions, 1, nullptr, 3, "run", true, 14},
    {MM::FolderFunctions, 2, nullptr, 3, "createfolder", true, 14},
    {MM::FolderFunctions, 3, nullptr, 3, "open folder", true, 14},
    {MM::FolderFunctions, 4, nullptr, 3, "searchfolder", true, 14},
    {MM::SystemFunctions, 0, nullptr, 4, "kxexplorer", true, 15},
    {MM::SystemFunctions, 1, nullptr, 4, "gear2", true, 15},
    {MM::SystemFunctions, 2, nullptr, 4, "diskinfo", true, 15},
    {MM::SystemFunctions, 3, nullptr, 4, "temps", true, 15},
    {MM::SystemFunctions, 4, nullptr, 4, "gear2", true, 15},
    {MM::SystemFunctions, 5, nullptr, 4, "2guysmodified", true, 15},
    {MM::SystemFunctions, 6, nullptr, 4, "screen_i", true, 15},
    {MM::SystemFunctions, 7, nullptr, 4, "ext", true, 15},
    {MM::SystemFunctions, 8, nullptr, 4, "bigredx", true, 15},
    {MM::MiscUtilities, 0, nullptr, 5, "gear", true, 16},
    {MM::MiscUtilities, 1, nullptr, 5, "aps", true, 16},
    {MM::MiscUtilities, 2, nullptr, 5, "filelist", true, 16},
    {MM::MiscUtilities, 3, nullptr, 5, "readme", true, 19},
    {MM::MiscUtilities, 4, nullptr, 5, "music", true, 19},
    {MM::MiscUtilities, 5, nullptr, 5, "links", true, 19},
    {MM::Help, 0, nullptr, 13, "bluehelp", true, 20},
    {MM::Help, 1, nullptr, 13, "dog2", true, 20},
    {MM::ProgramFunctions, 1, nullptr, 14, "zapped", false, 21},
    {MM::ProgramFunctions, 6, nullptr, 14, "arrowsboth", false, 21},
    {MM::ProgramFunctions, 7, nullptr, 14, "questionmark2", false, 21},
    {MM::DuplicateTools, 0, nullptr, 7, "takenotes", false, 21},
    {MM::DuplicateTools, 1, nullptr, 7, "drive2", false, 22},
    {MM::DuplicateTools, 2, nullptr, 7, "checkfolder", false, 22},
    {MM::DuplicateTools, 3, nullptr, 7, "dates", false, 22},
    {MM::DuplicateTools, 4, nullptr, 7, "gridview", false, 22},
    {MM::DuplicateTools, 5, nullptr, 7, "disk", false, 22},
    {MM::Synchronization, 0, nullptr, 8, "checkfolder", false, 22},
    {MM::Synchronization, 1, nullptr, 8, "arrowsboth", false, 23},
    {MM::FolderMapTools, 0, nullptr, 9, "filelist", false, 23},
    {MM::FolderMapTools, 1, nullptr, 9, "directry", false, 23},
    {MM::FolderMapTools, 2, nullptr, 9, "gridview", false, 23},
    {-1, -1, "Delete Selected Folder", 9, "folder", false, 23},
    {MM::ExplorerFolderFunctions, 0, nullptr, 10, "favorites", false, 24},
    {MM::ExplorerFolderFunctions, 1, nullptr, 10, "filelist", false, 24},
    {MM::ExplorerFolderFunctions, 2, nullptr, 10, "fontfolder", false, 24},
    {MM::ExplorerFolderFunctions, 3, nullptr, 10, "offline web pages xp", false, 24},
    {MM::ExplorerFolderFunctions, 4, nullptr, 10, "movecopy", false, 25},
    {MM::ExplorerFolderFunctions, 5, nullptr, 10, "moving van", false, 25},
    {MM::ExplorerFolderFunctions, 6, nullptr, 10, "bigredx", false, 25},
    {MM::ExplorerFolderFunctions, 7, nullptr, 10, "filesize", false, 25},
};
// 57 rows, numbered 0 to 56; the Default Tools buttons follow from 57.
constexpr int kFunctionButtons = static_cast<int>(std::size(kBarButtons));
// Must equal the number of rows with palette set, now rows 0 to 33.
constexpr int kPaletteSize = 34;
// The position of the "questionmark2" row. Inserting a row above it shifts it, and this number
// must then change too.
constexpr int kSearchCriteriaButton = 36;

// The literal wins when there is one; other captions come from the menu definition, so button and
// menu item carry the same command text.
QString captionOf(const BarButtonDef& d) {
    return d.literal ? QString::fromLatin1(d.literal) : MainMenuDefinition::command(d.group, d.item);
}

// The palette's tag: seven blanks, then the icon key.
QString paletteTag(const QString& key) { return QStringLiteral("       ") + key; }
}
using namespace frmMainLeftBarDetail;

// The index from ItemIndex is raised by one for image().
QPixmap frmMain::picture24(const QString& key) const { return QiconImages24->image(QiconImages24->ItemIndex(key) + 1); }

// Builds the bar once, while the window is still hidden and commands are locked.
void frmMain::doLeftSideMenu() {
    const QString trace = Name() + QStringLiteral("doLeftSideMenu");
    Proc p(trace);
    // Declared out here because step() puts them into the error keys. The loops below use them as
    // counters, so an error record shows which button, panel and slot was being worked on.
    int I = 0, J = 0, slot = 0;
    QString slotCaption;
    auto step = [&](int marker, auto&& fn) {
        // While button 5 is placed on panel 1, the keys read "I/J=5/1/0|". They are set before
        // each step, as the step may be the one that fails.
        p.keys(QStringLiteral("I/J=%1/%2/%3|").arg(I).arg(J).arg(slot) + slotCaption);
        return p.step(marker, fn);
    };
    // Without session options, the fixed colours below are used.
    const cSessionOptions* options = ProcessContext::sessionOptions();
    const qint32 back = options ? options->backgroundRGB() : 0xCBF0F5;
    const qint32 text = options ? options->standardTextColor() : 0;
    const qint32 special = options ? options->specialTextColor() : 0;
    DefaultToolsList& tools = DefaultToolsList::instance();

    step(1, [&] {
        // Held back until the last line of the method, so the bar is not repainted for each group
        // and button.
        QShortcutBar->Redraw(false);
        // A unique connection is not made twice, so a click on a group does not run the handler
        // more than once.
        connect(QShortcutBar, &ShortcutBar::GroupClick, this, &frmMain::QShortcutBar_GroupClick, Qt::UniqueConnection);
    });
    step(2, [&] { doTopMenuIcons(); });
    step(3, [&] {
        ShortcutPanel* panel = QOutlookContainer(0);
        panel->BackColor(back);
        panel->Caption(QStringLiteral("Select Function"));
        panel->ForeColor(text);
        panel->Style(2);
        moveTw(panel, leftTw(panel), topTw(panel), 3000, heightTw(panel));
    });
    // Element 0 of both button arrays gets its colours and tracking before the others are loaded
    // in step 9. Nothing later in this method sets these for the other elements, so keep this step
    // ahead of the loads.
    step(4, [&] {
        PowerButton* b = QBarButton(0);
        b->BackColor(back);
        b->LightColor(0xFFFFFF);
        b->FrameColor(static_cast<qint32>(VbColor::kWindowBackground));
        b->HotTrack(true);
        b->ShowFocus(false);
        b->PictureHAlignment(PowerButton::Near);
        PowerButton* t = QToolButton(0);
        t->BackColor(back);
        t->FrameColor(static_cast<qint32>(VbColor::kWindowBackground));
        t->HotTrack(false);
        t->ShowFocus(false);
        t->PictureHAlignment(PowerButton::Near);
    });
    step(5, [&] {
        // With panel 0 these make the sixteen panels, one for each row of kGroups; they must exist
        // before step 8 hands them to the groups.
        for (J = 1; J <= 15; ++J)
            if (!QOutlookContainer.exists(J)) QOutlookContainer.load(J);
        // The loop leaves J at 16; it is put back so that later error keys don't name a panel that
        // isn't there.
        J = 0;
    });
    // Has to come before filledCount() below, which counts the tools this loads.
    step(6, [&] { loadMenuDefaults(); });
    step(7, [&] {
        QShortcutBar->setParent(QmenuPic);
        QShortcutBar->setGeometry(0, 0, QmenuPic->width(), QmenuPic->height());
        QShortcutBar->BackColor(back);
        QShortcutBar->ForeColor(text);
        QShortcutBar->ForeColor2(special);
    });
    step(8, [&] {
        for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g)
            workWithPanels(QString::fromLatin1(kGroups[g].key), QString::fromLatin1(kGroups[g].header), QString::fromLatin1(kGroups[g].icon), g);
    });
    const int toolButtons = tools.filledCount();
    step(9, [&] {
        // With three tools the last number is 57 + 3 - 1 = 59, so buttons 57, 58 and 59 are for
        // the tools.
        const int last = kFunctionButtons + toolButtons - 1;
        // Only ever enlarged, so the entries written below by index are within range.
        if (barButtons.size() < 301) barButtons.resize(301);
        barButtons[0].loaded = true;
        for (I = 1; I <= last; ++I) {
            if (!QBarButton.exists(I)) QBarButton.load(I);
            barButtons[static_cast<size_t>(I)].loaded = true;
        }
        for (I = 1; I < kPaletteSize; ++I)
            if (!QToolButton.exists(I)) QToolButton.load(I);
        I = 0;
    });
    int buttonWidth = 0;
    // Panel 12 as the bar lays it out: every panel takes the bar's inner width.
    step(10, [&] { buttonWidth = std::max(0, pixelsToTwips(QShortcutBar->panelWidth()) - 200); });

    // Function buttons, group by group; the first of a group at Top 600, each next one below.
    int previousPanel = -1;
    // Top of the next button in twips, carried from one row to the next by belowBarButton.
    int top = 600;
    for (I = 0; I < kFunctionButtons; ++I) {
        const BarButtonDef& d = kBarButtons[I];
        J = d.panel;
        if (J != previousPanel) top = 600;
        previousPanel = J;
        step(d.marker, [&] { placeBarButton(I, J, captionOf(d), QString::fromLatin1(d.key), top, buttonWidth); });
        // Asked only after the button is placed, since its caption may have made it higher.
        // Unwrapped buttons of one panel stand at 600, 1000, 1400 and so on.
        top = belowBarButton(I, top);
        if (d.palette) {
            step(d.marker, [&] {
                PowerButton* t = QToolButton(I);
                t->Caption(captionOf(d));
                // The command is kept with the twin; QTool_DoAdd and QTool_DoDelete read it back
                // to find the tool in the list.
                setCommandCaption(t, captionOf(d));
                ControlTag::setTag(t, paletteTag(QString::fromLatin1(d.key)));
                t->Picture(picture24(QString::fromLatin1(d.key)));
            });
        }
        if (I == kSearchCriteriaButton) searchCriteriaButtonIndex = static_cast<qint16>(I);
    }

    // Default Tools: one button per filled slot, free slots leave no gap.
    int number = kFunctionButtons;
    // Default Tools go on panel 0, and J shows that in the error keys.
    J = 0;
    top = 600;
    step(26, [] {});
    for (slot = 0; slot < DefaultToolsList::kSlots; ++slot) {
        if (tools.tool(slot).isEmpty()) continue;
        // Number and slot part ways at the first free slot: with slots 0 and 2 filled, the buttons
        // are 57 and 58, at Top 600 and 1000.
        I = number;
        step(27, [&] { placeBarButton(I, 0, tools.tool(slot), tools.icon(slot), top, buttonWidth); });
        top = belowBarButton(I, top);
        ++number;
    }
    slot = 0;

    // The gold top bar: element n for slot n; a button after a free slot goes 90 twips right of
    // the last one placed.
    int configured = 0;
    // The element last placed. It starts at 0, so if slot 0 is free, the first gold button still
    // goes to the right of element 0's place.
    int reference = 0;
    for (slot = 0; slot < DefaultToolsList::kSlots; ++slot) {
        slotCaption = tools.tool(slot);
        bool filled = false;
        // filled is false beforehand, so a slot whose test fails is treated as free.
        step(281, [&] { filled = !slotCaption.trimmed().isEmpty(); });
        if (!filled) continue;
        step(282, [&] { ++configured; });
        if (slot != 0) {
            step(283, [&] {
                // An element that is already there is used again instead of being loaded a second
                // time.
                PowerButton* b = QGoldButton.exists(slot) ? QGoldButton(slot) : QGoldButton.load(slot);
                b->setParent(QgoldTop);
                const QRect prev = twipsOf(QGoldButton(reference));
                // With the previous button at left 100 and 1200 wide, this one starts at 100 +
                // 1200 + 90 = 1390, with the same top and size.
                moveTw(b, prev.left() + prev.width() + 90, prev.top(), prev.width(), prev.height());
            });
        }
        PowerButton* gold = nullptr;
        step(29, [&] { gold = QGoldButton(slot); });
        // Without a button the slot is passed over and reference stays, so the next one is placed
        // beside the last good one.
        if (!gold) continue;
        reference = slot;
        step(291, [&] {
            setCommandCaption(gold, tools.tool(slot));
            gold->setToolTip(tools.tool(slot));
        });
        step(292, [&] { gold->Picture(picture24(tools.icon(slot))); });
    }
    for (slot = 0; slot < DefaultToolsList::kSlots; ++slot) {
        slotCaption = tools.tool(slot);
        if (slotCaption.isEmpty()) continue;
        // Needed because setParent hides a widget in Qt; the buttons appear only when all of them
        // have been placed.
        step(30, [&] { QGoldButton(slot)->show(); });
    }
    slot = 0;
    slotCaption.clear();

    // Closing: where the context buttons begin, the expected control count, one repaint.
    normalButtonsOnLeft = number;
    // Element 0 was not created here and is left out of the count.
    const int goldCreated = std::max(0, QGoldButton.count() - 1);
    homeScreenControlBase = Controls.count() - toolButtons - goldCreated;
    // Each configured tool counts twice, once for its bar button and once for its gold button:
    // three tools add 6 to the base.
    expectedControlCount = homeScreenControlBase + 2 * configured;
    QShortcutBar->Redraw(true);
}

// Where the next button of a panel goes: below button n, which a wrapped caption may have
// lengthened past its 400 twips.
int frmMain::belowBarButton(int n, int top) const {
    if (!QBarButton.exists(n)) return top + 400;
    const PowerButton* b = QBarButton.at(n);
    const QVariant placed = b->property("twipsHeight");
    // Despite its name the property holds pixels, as it is taken from height() before the
    // conversion. If a button placed 27 pixels high has grown to 41, the 14 extra are 210 twips at
    // 15 a pixel, and from Top 600 the next goes to 600 + 400 + 210 = 1210. Without the property
    // no growth is added.
    return top + 400 + (placed.isValid() ? pixelsToTwips(b->height() - placed.toInt()) : 0);
}

// Places bar button n: its panel, caption (read back into barButtons), picture and geometry.
void frmMain::placeBarButton(int n, int panel, const QString& caption, const QString& key, int top, int width) {
    PowerButton* b = QBarButton(n);
    b->setParent(QOutlookContainer(panel));
    b->setEnabled(true);
    b->Caption(caption);
    if (barButtons.size() <= static_cast<size_t>(n)) barButtons.resize(static_cast<size_t>(n) + 1);
    // The caption is read back from the button, so barButtons holds what the button has rather
    // than what was asked for.
    barButtons[static_cast<size_t>(n)].caption = b->Caption();
    barButtons[static_cast<size_t>(n)].loaded = true;
    moveTw(b, 100, top, width, 400);
    // Changing the parent hid the button, so it must be shown again.
    b->show();
    b->Picture(picture24(key));
    fitCaption(b);  // the picture narrowed the caption's room
}

void frmMain::workWithPanels(const QString& key, const QString& header, const QString& iconKey, int panel) {
    // Counted before the key is tested, so calls with an empty key are included in "Times Used".
    ++m_workWithPanelsCalls;
    traceLine(Name() + QStringLiteral("workWithPanels:") + key + QLatin1Char('|') + header + QLatin1Char('|') + iconKey +
              QLatin1Char('|') + QString::number(panel));
    if (key.isEmpty()) {
        traceLine(QStringLiteral("EXIT"));
        return;
    }
    const QString trace = Name() + QStringLiteral("workWithPanels");
    Proc p = Proc::silent(trace);
    p.keys(QStringLiteral("Times Used=") + QLocale(QLocale::English).toString(m_workWithPanelsCalls));
    // Errors with a negative number are recorded quietly and the build goes on; for the others the
    // empty result leaves the handling to Proc.
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() >= 0) return std::nullopt;
        quietErrorRecord(trace, p.keys(), p.location(), e);
        return Proc::Outcome::Continue;
    });
    ShortcutGroup* group = nullptr;
    p.step(3, [&] { group = QShortcutBar->Add(key, header, iconKey); });
    p.step(4, [&] {
        // If Add failed or gave no group, there is nothing to attach the panel to.
        if (group) group->Panel(QOutlookContainer(panel));
    });
}

void frmMain::loadMenuDefaults() { DefaultToolsList::instance().getMenuDefaultsHere(); }

// A click on a group header: the thumbnail group draws the last selected file; any click makes
// the next row click rebuild the File Tools.
void frmMain::QShortcutBar_GroupClick(ShortcutGroup* group) {
    // The reset below runs for any group, and also when group is null.
    if (group && group->Key() == QLatin1String("THUMBNAIL")) {
        group->Open();
        SetThumbImage(lastSelectedFile);
    }
    fileMenuExtension = QStringLiteral("()()()()");
}

// ---- the Default Tools editor (the options panel's Default Tools tab) ----

void frmMain::QToolButton_Click(int index) {
    const QString trace = Name() + QStringLiteral("QToolButton_Click");
    Proc p(trace, ErrorPreset{true, true, true, true, false});
    // The calls into the options panel may destroy the button. A QPointer turns null then, so the
    // last line does not touch a deleted widget.
    QPointer<PowerButton> b = QToolButton.at(index);
    if (!b) return;
    // Off until the work is done, so a further click cannot come in while a message box is open.
    b->setEnabled(false);
    p.step(2, [&] {
        if (!cOptions) return;
        // Sent before the case is chosen, so the options panel hears of a change even if the
        // delete is then refused.
        cOptions->callByName(QStringLiteral("menuChanged"), {true});
        // A "DEF" tag marks a button of the Default Tools themselves, where a click moves the tool
        // up. Palette tags begin with blanks and so go on to add or delete.
        if (ControlTag::tag(b).startsWith(QLatin1String("DEF"))) {
            defaultButtonsPart1(index);
        } else if (b->property("IconSide").toInt() == 1) {
            QTool_DoAdd(index);
        } else if (!DefaultToolsList::instance().tool(1).isEmpty()) {
            QTool_DoDelete(index);
        } else {
            DialogService::instance().msgBox(QStringLiteral("You cannot delete all items from the Default Menu."), Vb::vbInformation,
                                             QString::fromLatin1(AppState::appTitle));
        }
    });
    if (b) b->setEnabled(true);
}

void frmMain::QTool_DoAdd(int index) {
    PowerButton* b = QToolButton(index);
    Proc p(Name() + QStringLiteral("QTool_DoAdd") + b->Caption());
    DefaultToolsList& tools = DefaultToolsList::instance();
    // A filled last slot is taken to mean that the list is full.
    if (!tools.tool(DefaultToolsList::kSlots - 1).isEmpty()) {
        DialogService::instance().msgBox(QStringLiteral("You cannot assign more than 10 items to the Default Menu."), Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
        return;
    }
    // IconSide 0 means selected and 1 not selected. A button without the property also reads as 0,
    // so it counts as selected.
    b->setProperty("IconSide", 0);
    b->setToolTip(QStringLiteral(" Selected "));
    // mid(7) skips the seven blanks that paletteTag puts in front: the tag of the "gear" twin
    // gives "gear" again. Changing the number of blanks means changing both places.
    tools.add(commandCaption(b), ControlTag::tag(b).mid(7));
    // Called after the list has changed, so the panel orders its icons by the new contents.
    if (cOptions) cOptions->callByName(QStringLiteral("orderIcons"), {p.name()});
}

void frmMain::QTool_DoDelete(int index) {
    PowerButton* b = QToolButton(index);
    Proc p(Name() + QStringLiteral("QTool_DoDelete") + b->Caption());
    // Only a selected button can be taken off the list; for others nothing changes.
    if (b->property("IconSide").toInt() != 0) return;
    b->setProperty("IconSide", 1);
    b->setToolTip(QStringLiteral(" Not Selected "));
    // The tool is found by its command, not by its slot, so the button need not know where it
    // stands in the list.
    DefaultToolsList::instance().remove(commandCaption(b));
    if (cOptions) cOptions->callByName(QStringLiteral("orderIcons"), {p.name()});
}

void frmMain::defaultButtonsPart1(int index) {
    Proc p(Name() + QStringLiteral("defaultButtonsPart1") + QString::number(index));
    if (AppState::exitFlag || !cOptions) return;
    // Takes the one character after "DEF": "DEF4" gives 4, and a character that is no digit gives
    // 0. A single digit covers 0 to 9 only.
    const int k = ControlTag::tag(QToolButton(index)).mid(3, 1).toInt();
    // If the tool could not be moved, the buttons stay as they are and the panel is not asked to
    // swap them.
    if (!DefaultToolsList::instance().moveUp(k)) return;
    cOptions->callByName(QStringLiteral("swapButtons"));
}
