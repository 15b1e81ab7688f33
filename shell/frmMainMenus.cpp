#include "core/StringTable.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "shell/MainMenuDefinition.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/MenuArrays.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include <QMenuBar>

namespace MainMenuDefinition {

// The menu bar as the commands name it: captions double as command names; the last text of an
// item is the key of its 16-pixel picture.
const std::vector<Group>& groups() {
    static const std::vector<Group> d = {
        {"&Information", "Qmenu1a",
         {{"Getting Started", "", false, "pctalking"}, {"How To", "", false, "bluehelp"}, {"-", "", false, ""},
          {"Close", "Ctrl+Q", false, "redx"}}},
        {"&Program Functions", "Qmenu1b",
         {{"Set Program Options", "F4", false, "options"}, {"Show Pending Deletes", "F7", false, "zapped"},
          {"Application Statistics", "", false, "delrpt"}, {"Revision History", "", false, "notes"},
          {"Backup Sets", "", false, "createfolder"}, {"Download Program Updates", "", false, "downarrow"},
          {"Hide/Show Left Side Menu", "F8", false, "arrowsboth"}, {"Show Search Criteria", "", false, "questionmark2"}}},
        {"Fil&e Functions", "Qmenu1c",
         {{"File Finder", "F2", false, "dudesearching"}, {"Find Duplicate Files", "F3", false, "my user accounts xp"},
          {"Find Files by Type", "", false, "fileext"}, {"File System Snapshot", "", true, "snapshot"}}},
        {"F&older Functions", "Qmenu1d",
         {{"Display Folder Structure with Storage Totals", "F5", false, "dirmap"},
          {"Synchronize Folder Structures", "", false, "run"}, {"Identify Special Folders", "", false, "createfolder"},
          {"Find Empty Folders", "", false, "open folder"}, {"Folder Name Search", "", false, "searchfolder"}}},
        {"&System Functions", "Qmenu1e",
         {{"Kavrix File Explorer", "F6", false, "kxexplorer"}, {"Create a Dependency List", "", false, "gear2"},
          {"Display Drive(s) Information", "", false, "diskinfo"}, {"Cleanup Common Wasted Space", "F9", false, "temps"},
          {"Identify System Protected Files", "", false, "gear2"}, {"Identify Registered Shared DLLs", "", false, "2guys"},
          {"Display Active Processes", "", false, "screen_i"}, {"Display File Associations", "", false, "ext"},
          {"Remove Applications", "", false, "bigredx"}}},
        {"&Miscellaneous Utilities", "Qmenu1f",
         {{"Manage File Attributes", "", false, "gear"}, {"Program and Application Files", "", false, "aps"},
          {"Microsoft Office Files", "", false, "filelist"}, {"Microsoft Word Duplicate Content Search", "", false, "readme"},
          {"MP3 Duplicate Content Search", "", false, "music"},
          {"Shortcut Links and Program Information Files", "", false, "links"}, {"Split a Large File", "", true, "arw06rt"},
          {"Join a Split File", "", true, "arw06lt"}}},
        {"&File Tools", "Qmenu1g",
         {{"Delete Selected File", "", false, "trash"}, {"File Information", "", false, "information"},
          {"Copy File Name to Clipboard", "", false, "clip2"}, {"Rename File", "", false, "aps"},
          {"View Text", "", false, "viewfiles"}, {"View Image", "", false, "art"}, {"Play Media", "", false, "video"},
          {"Play Audio", "", false, "midi sequence"}, {"Show Font", "", false, "fontfolder"},
          {"Show Zipped File Contents", "", false, "zip"}, {"Unzip File", "", false, "zipperc"},
          {"Show Cabinet File Contents", "", false, "bluefilingcabinet"}, {"View XML File as Outline", "", false, "treedisp"},
          {"View INI File as Outline", "", false, "treedisp"}, {"Launch Default Browser", "", false, "browse"},
          {"View Embedded Icons", "", true, "exclamation"}, {"View Word Text Content", "", false, "textlookup"},
          // The panes know this command as "Show Shortcut Information"; the item keeps its text.
          {"View Shortcut Information", "", false, "links", "Show Shortcut Information"},
          {"Launch File or Program", "", false, "launch"}, {"Print File or Document", "", false, "printer"},
          {"Set Base for Content", "", false, "hex"}, {"View Hex Dump", "", false, "hex2"},
          {"Toggle Thumbnail Images", "", false, "gridview"}, {"View File with QuikView Plus", "", false, "qvp"}}},
        {"&Duplicate Tools", "Qmenu1h",
         {{"Duplicate File Analysis and Suggestions", "", false, "takenotes"}, {"Delete From Drive", "", false, "drive2"},
          {"Delete From Folder", "", false, "checkfolder"}, {"Delete Older Files", "", false, "dates"},
          {"Use Combined List", "", false, "gridview"}, {"Save Search Results", "", false, "disk"}}},
        {"&Synchronization", "Qmenu1i", {{"Analysis", "", false, "checkfolder"}, {"Synchronize", "", false, "arrowsboth"}}},
        {"Folder M&ap Tools", "Qmenu1j",
         {{"Print Folder Tree Report", "", false, "filelist"}, {"Set Folder Depth", "", false, "directry"},
          {"Switch between Grid and Tree View of Folders", "", false, "gridview"}}},
        {"Folder F&unctions", "Qmenu1k",
         {{"Show Favorites", "", false, "favorites"}, {"Find a File", "", false, "filelist"},
          {"Add New Folder", "", false, "fontfolder"}, {"Rename Folder", "", false, "offline web pages xp"},
          {"Copy Folder", "", false, "movecopy"}, {"Move Folder", "", false, "moving van"},
          {"Delete Folder", "", false, "bigredx"}, {"Show File Count", "", false, "filesize"}}},
        {"&List Functions", "Qmenu1l",
         {{"Delete Selected File(s)", "", false, "trash"}, {"Move, Copy, or Archive Selected File(s)", "", false, "moving van"},
          {"Rename Multiple Files", "", false, "doc_app"}, {"Compare Files bit by bit", "", false, "compare"},
          {"Print Grid", "", false, "gridview"}, {"View Files by Folder", "", false, "directry"},
          {"Export Selected Results", "", false, "export"}, {"Set Attributes on Selected Files", "", true, "settings"},
          {"Select All Files", "", false, "selectall"}}},
        {"&Help", "Qmenu1m", {{"Open the Help File", "F1", false, "bluehelp"}, {"About Kavrix 4", "", false, "dog2"}}},
    };
    return d;
}

QString command(int group, int item) {
    const Item& it = groups().at(static_cast<size_t>(group)).items.at(static_cast<size_t>(item));
    return QString::fromLatin1(it.command ? it.command : it.caption);
}

}

QList<QAction*>& frmMain::menuItems(int group) {
    QList<QAction*>* arrays[] = {&Qmenu1a, &Qmenu1b, &Qmenu1c, &Qmenu1d, &Qmenu1e, &Qmenu1f, &Qmenu1g,
                                 &Qmenu1h, &Qmenu1i, &Qmenu1j, &Qmenu1k, &Qmenu1l, &Qmenu1m};
    if (group < 0 || group > 12) throw ControlArrayBase::noElement(group);
    return *arrays[group];
}

void frmMain::buildMenus() {
    const auto& def = MainMenuDefinition::groups();
    for (int g = 0; g < static_cast<int>(def.size()); ++g) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(def[g].caption));
        m->setObjectName(QStringLiteral("Qmenu1"));
        m->setProperty("Index", g);
        Qmenu1.append(m);
        Controls.addFixed(m);
        QList<QAction*>& items = menuItems(g);
        for (int i = 0; i < static_cast<int>(def[g].items.size()); ++i) {
            const MainMenuDefinition::Item& it = def[g].items[i];
            QAction* a = qstrcmp(it.caption, "-") == 0 ? m->addSeparator() : m->addAction(StringTable::shown(QString::fromLatin1(it.caption)));
            a->setObjectName(QString::fromLatin1(def[g].arrayName));
            a->setProperty("Index", i);
            if (*it.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
            if (it.hidden) a->setVisible(false);
            if (!a->isSeparator()) setCommandCaption(a, MainMenuDefinition::command(g, i));
            // Each item hands its own command caption, read when clicked, to the dispatcher.
            connect(a, &QAction::triggered, this, [this, g, i] { menuItemClick(g, i); });
            items.append(a);
            Controls.addFixed(a);
        }
    }
    // The menu service reaches the arrays by name.
    QList<QAction*> groups;
    for (QMenu* m : Qmenu1) groups.append(m->menuAction());
    MenuArrays::add(this, QStringLiteral("Qmenu1"), groups);
    for (int g = 0; g < static_cast<int>(def.size()); ++g) MenuArrays::add(this, QString::fromLatin1(def[g].arrayName), menuItems(g));
    QOfficeMenu = new OfficeMenu(menuBar(), this);
    QOfficeMenu->setObjectName(QStringLiteral("QOfficeMenu"));
}

// The six context menus of the panes stay hidden until a pane needs them.
void frmMain::hideContextMenus() {
    for (int g = 6; g <= 11; ++g) Qmenu1[g]->menuAction()->setVisible(false);
}

// Every menu item gets its 16-pixel picture once; a key the list lacks takes the error box, and
// Ignore leaves that item without a picture.
void frmMain::doTopMenuIcons() {
    const QString trace = Name() + QStringLiteral("doTopMenuIcons");
    Proc p(trace);
    traceLine(trace + QStringLiteral("1"));
    traceLine(trace + QStringLiteral("2"));
    const auto& def = MainMenuDefinition::groups();
    for (int g = 0; g < static_cast<int>(def.size()); ++g) {
        for (int i = 0; i < static_cast<int>(def[g].items.size()); ++i) {
            const char* key = def[g].items[static_cast<size_t>(i)].icon16;
            if (!*key) continue;
            p.keys(QString::fromLatin1(def[g].arrayName) + QLatin1Char('(') + QString::number(i) + QStringLiteral(")=") +
                   QString::fromLatin1(key));
            p.step(3, [&] {
                const QPixmap picture = QiconImages16->image(QiconImages16->ItemIndex(QString::fromLatin1(key)) + 1);
                QOfficeMenu->setItemPicture(menuItems(g)[i], picture);
            });
        }
    }
    traceLine(trace + QStringLiteral("2"));
}

// Showing skips an element without a command (the design element while slot 0 is free).
void frmMain::hideShowGoldButtons(bool showIt) {
    Proc p(Name() + QStringLiteral("hideShowGoldButtons"));
    for (int i : QGoldButton.indices()) {
        p.keys(QStringLiteral("QGoldButton.count=") + QString::number(QGoldButton.count()) + QStringLiteral("I=") + QString::number(i));
        p.step(2, [&] {
            PowerButton* b = QGoldButton(i);
            b->setVisible(showIt && !commandCaption(b).isEmpty());
        });
    }
}

// The home state of the left side: home groups shown, context groups hidden, Help as it was.
void frmMain::ShowLeftSide() {
    const bool redraw = QShortcutBar->Redraw();
    QShortcutBar->Redraw(false);
    ControlTag::setTag(QWinBottom, QString());
    QWinChild->hide();
    static const char* const kShown[] = {"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "INFO"};
    static const char* const kHidden[] = {"FILEFILETOOLS", "DUPTOOLS", "SYNCH", "MAPFOLDERTOOLS",
                                          "FOLDERFUNCTIONS", "LISTFUNCTIONS", "FILEFUNCTIONS", "THUMBNAIL"};
    // A bar not built yet has no groups to set.
    auto set = [this](const char* key, bool visible) {
        if (QShortcutBar->hasGroup(QString::fromLatin1(key))) QShortcutBar->Group(QString::fromLatin1(key))->Visible(visible);
    };
    for (const char* key : kShown) set(key, true);
    for (const char* key : kHidden) set(key, false);
    ControlTag::setTag(QmenuPic, QStringLiteral("SeeMe"));
    if (showExplorerMenu()) {
        moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
        QShortcutBar->Redraw(redraw);
        QShortcutBar->show();
    } else {
        moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 0, heightTw(QmenuPic));
        QShortcutBar->Redraw(redraw);
    }
}

// Removes the context buttons (numbers from normalButtonsOnLeft on) with the redraw held off.
void frmMain::clearButtonsFromShortcut(const QString& whoCalled) {
    traceLine(Name() + QStringLiteral("clearButtonsFromShortcut:") + whoCalled);
    if (AppState::exitFlag) return;
    // Buttons emptied from outside a rebuild: the next row click builds them again.
    if (!m_settingFileMenu) fileMenuExtension = QStringLiteral("()()()()");
    const QString trace = Name() + QStringLiteral("clearButtonsFromShortcut");
    Proc p = Proc::silent(trace);
    int n = 0;
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (e.number() < 0) {
            quietErrorRecord(trace, QString(), 0, e);
            return Proc::Outcome::Continue;
        }
        if (e.number() == 340) return Proc::Outcome::Continue;
        return std::nullopt;
    });
    const bool redraw = QShortcutBar->Redraw();
    QShortcutBar->Redraw(false);
    if (normalButtonsOnLeft < QBarButton.count()) {
        for (n = normalButtonsOnLeft; n <= QBarButton.ubound(); ++n) {
            p.step(4, [&] {
                PowerButton* b = QBarButton(n);
                b->hide();
                b->setParent(m_client);
                QBarButton.unload(n);
            });
            if (n < static_cast<int>(barButtons.size())) barButtons[static_cast<size_t>(n)].loaded = false;
        }
    }
    QShortcutBar->Redraw(redraw);
}

// "Hide/Show Left Side Menu": flips the option for this run and the next, marks the area and
// lays the active result display out again.
void frmMain::hideExplorerMenu() {
    Proc p(Name() + QStringLiteral("hideExplorerMenu"));
    bool shown = false;
    if (!p.step(2, [&] {
            cSessionOptions* options = ProcessContext::sessionOptions();
            shown = !showExplorerMenu();
            if (options) options->ShowExplorerMenu(shown);
        }))
        return;
    if (!p.step(3, [&] {
            if (ProcessContext::common())
                ProcessContext::common()->RegDB_SetValue(QStringLiteral("ShowExplorerBar"), shown ? QStringLiteral("True") : QStringLiteral("False"));
        }))
        return;
    if (AppState::exitFlag) return;
    if (!p.step(5, [&] {
            if (shown) {
                moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
                ControlTag::setTag(QmenuPic, QStringLiteral("SeeMe"));
            } else {
                ControlTag::setTag(QmenuPic, QString());
                moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 0, heightTw(QmenuPic));
            }
        }))
        return;
    p.step(6, [&] {
        for (Ref frmMain::*member : {&frmMain::cFoundFiles, &frmMain::cSynchronize, &frmMain::cMapFiles, &frmMain::cExtensions,
                                     &frmMain::cDuplicates, &frmMain::cDependencyDisplay, &frmMain::cExplorer}) {
            const Ref pane = this->*member;
            if (!pane) continue;
            pane->widgetsSet();
            if (shown) pane->causeDoClick();
            return;
        }
    });
}

// The left-side area marked as shown; the next layout pass places it.
void frmMain::SetMainMenu(const QString& callerTrace) {
    Proc p = Proc::silent(Name() + QStringLiteral("SetMainMenu"), ErrorPreset{false, false, false, true, false});
    traceLine(Name() + QStringLiteral("SetMainMenu: Called by ") + callerTrace);
    p.step(2, [&] {
        ControlTag::setTag(QmenuPic, QStringLiteral("SeeMe"));
        moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), 3000, heightTw(QmenuPic));
    });
}

void frmMain::showMenus() {
    if (cMenu* menu = ProcessObjects::instance().menu.get()) {
        for (int group : {0, 1, 2, 3, 4, 5, 12}) menu->showHideMenus(group, true);
    }
    QOfficeMenu->Refresh();
}

// While a criteria panel or the clean-up works only Help stays; the context groups keep their state.
void frmMain::hideMenus() {
    if (cMenu* menu = ProcessObjects::instance().menu.get()) {
        menu->showHideMenus(12, true);
        for (int group = 0; group <= 5; ++group) menu->showHideMenus(group, false);
    }
    QOfficeMenu->Refresh();
}
