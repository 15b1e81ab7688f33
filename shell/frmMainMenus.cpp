#include "core/AppState.h"
#include "core/Proc.h"
#include "shell/frmMain.h"
#include "shell/ProcessObjects.h"
#include "ui/cMenu.h"
#include "ui/ControlTag.h"
#include "ui/MenuArrays.h"
#include <QMenuBar>

namespace frmMainMenusDetail {
struct MenuItemDef {
    const char* caption;
    const char* shortcut;
    bool hidden;
};
struct MenuGroupDef {
    const char* caption;
    const char* arrayName;
    std::vector<MenuItemDef> items;
};

// The menu bar as the commands name it: captions double as command names.
const std::vector<MenuGroupDef>& menuDefinition() {
    static const std::vector<MenuGroupDef> d = {
        {"&Information", "Qmenu1a", {{"Getting Started", "", false}, {"How To", "", false}, {"-", "", false}, {"Close", "Ctrl+Q", false}}},
        {"&Program Functions", "Qmenu1b",
         {{"Set Program Options", "F4", false}, {"Show Pending Deletes", "F7", false}, {"Application Statistics", "", false},
          {"Revision History", "", false}, {"Backup Sets", "", false}, {"Download Program Updates", "", false},
          {"Hide/Show Left Side Menu", "F8", false}, {"Show Search Criteria", "", false}}},
        {"Fil&e Functions", "Qmenu1c",
         {{"File Finder", "F2", false}, {"Find Duplicate Files", "F3", false}, {"Find Files by Type", "", false},
          {"File System Snapshot", "", true}}},
        {"F&older Functions", "Qmenu1d",
         {{"Display Folder Structure with Storage Totals", "F5", false}, {"Synchronize Folder Structures", "", false},
          {"Identify Special Folders", "", false}, {"Find Empty Folders", "", false}, {"Folder Name Search", "", false}}},
        {"&System Functions", "Qmenu1e",
         {{"Kavrix File Explorer", "F6", false}, {"Create a Dependency List", "", false},
          {"Display Drive(s) Information", "", false}, {"Cleanup Common Wasted Space", "F9", false},
          {"Identify System Protected Files", "", false}, {"Identify Registered Shared DLLs", "", false},
          {"Display Active Processes", "", false}, {"Display File Associations", "", false},
          {"Remove Applications", "", false}}},
        {"&Miscellaneous Utilities", "Qmenu1f",
         {{"Manage File Attributes", "", false}, {"Program and Application Files", "", false},
          {"Microsoft Office Files", "", false}, {"Microsoft Word Duplicate Content Search", "", false},
          {"MP3 Duplicate Content Search", "", false}, {"Shortcut Links and Program Information Files", "", false},
          {"Split a Large File", "", true}, {"Join a Split File", "", true}}},
        {"&File Tools", "Qmenu1g",
         {{"Delete Selected File", "", false}, {"File Information", "", false}, {"Copy File Name to Clipboard", "", false},
          {"Rename File", "", false}, {"View Text", "", false}, {"View Image", "", false}, {"Play Media", "", false},
          {"Play Audio", "", false}, {"Show Font", "", false}, {"Show Zipped File Contents", "", false},
          {"Unzip File", "", false}, {"Show Cabinet File Contents", "", false}, {"View XML File as Outline", "", false},
          {"View INI File as Outline", "", false}, {"Launch Default Browser", "", false},
          {"View Embedded Icons", "", true}, {"View Word Text Content", "", false},
          {"View Shortcut Information", "", false}, {"Launch File or Program", "", false},
          {"Print File or Document", "", false}, {"Set Base for Content", "", false}, {"View Hex Dump", "", false},
          {"Toggle Thumbnail Images", "", false}, {"View File with QuikView Plus", "", false}}},
        {"&Duplicate Tools", "Qmenu1h",
         {{"Duplicate File Analysis and Suggestions", "", false}, {"Delete From Drive", "", false},
          {"Delete From Folder", "", false}, {"Delete Older Files", "", false}, {"Use Combined List", "", false},
          {"Save Search Results", "", false}}},
        {"&Synchronization", "Qmenu1i", {{"Analysis", "", false}, {"Synchronize", "", false}}},
        {"Folder M&ap Tools", "Qmenu1j",
         {{"Print Folder Tree Report", "", false}, {"Set Folder Depth", "", false},
          {"Switch between Grid and Tree View of Folders", "", false}}},
        {"Folder F&unctions", "Qmenu1k",
         {{"Show Favorites", "", false}, {"Find a File", "", false}, {"Add New Folder", "", false},
          {"Rename Folder", "", false}, {"Copy Folder", "", false}, {"Move Folder", "", false},
          {"Delete Folder", "", false}, {"Show File Count", "", false}}},
        {"&List Functions", "Qmenu1l",
         {{"Delete Selected File(s)", "", false}, {"Move, Copy, or Archive Selected File(s)", "", false},
          {"Rename Multiple Files", "", false}, {"Compare Files bit by bit", "", false}, {"Print Grid", "", false},
          {"View Files by Folder", "", false}, {"Export Selected Results", "", false},
          {"Set Attributes on Selected Files", "", true}, {"Select All Files", "", false}}},
        {"&Help", "Qmenu1m", {{"Open the Help File", "F1", false}, {"About Kavrix 4", "", false}}},
    };
    return d;
}
}
using namespace frmMainMenusDetail;

QList<QAction*>& frmMain::menuItems(int group) {
    QList<QAction*>* arrays[] = {&Qmenu1a, &Qmenu1b, &Qmenu1c, &Qmenu1d, &Qmenu1e, &Qmenu1f, &Qmenu1g,
                                 &Qmenu1h, &Qmenu1i, &Qmenu1j, &Qmenu1k, &Qmenu1l, &Qmenu1m};
    if (group < 0 || group > 12) throw ControlArrayBase::noElement(group);
    return *arrays[group];
}

void frmMain::buildMenus() {
    const auto& def = menuDefinition();
    for (int g = 0; g < static_cast<int>(def.size()); ++g) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(def[g].caption));
        m->setObjectName(QStringLiteral("Qmenu1"));
        m->setProperty("Index", g);
        Qmenu1.append(m);
        Controls.addFixed(m);
        QList<QAction*>& items = menuItems(g);
        for (int i = 0; i < static_cast<int>(def[g].items.size()); ++i) {
            const MenuItemDef& it = def[g].items[i];
            QAction* a = qstrcmp(it.caption, "-") == 0 ? m->addSeparator() : m->addAction(QString::fromLatin1(it.caption));
            a->setObjectName(QString::fromLatin1(def[g].arrayName));
            a->setProperty("Index", i);
            if (*it.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
            if (it.hidden) a->setVisible(false);
            if (!a->isSeparator()) setCommandCaption(a, QString::fromLatin1(it.caption));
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

void frmMain::hideShowGoldButtons(bool visible) {
    traceLine(Name() + QStringLiteral("hideShowGoldButtons"));
    for (int i : QGoldButton.indices()) {
        if (i > 0) QGoldButton.at(i)->setVisible(visible);
    }
}

void frmMain::ShowLeftSide() {
    ControlTag::setTag(QWinBottom, QString());
    QWinChild->hide();
    ControlTag::setTag(QmenuPic, QStringLiteral("SeeMe"));
    const bool show = showExplorerMenu();
    moveTw(QmenuPic, leftTw(QmenuPic), topTw(QmenuPic), show ? 3000 : 0, heightTw(QmenuPic));
    if (show) QShortcutBar->show();
}

void frmMain::clearButtonsFromShortcut(const QString& callerTrace) {
    traceLine(Name() + QStringLiteral("clearButtonsFromShortcut: ") + callerTrace);
    for (int i : QBarButton.indices()) {
        if (i < firstContextButton) continue;
        QPushButton* b = QBarButton.at(i);
        b->hide();
        b->setParent(m_client);
        QBarButton.unload(i);
        if (i < static_cast<int>(barButtons.size())) barButtons[static_cast<size_t>(i)].loaded = false;
    }
}

void frmMain::showMenus() {
    if (cMenu* menu = ProcessObjects::instance().menu.get()) {
        for (int group = 0; group <= 5; ++group) menu->showHideMenus(group, true);
        menu->showHideMenus(12, true);
    }
    menuBar()->update();
}

void frmMain::hideMenus() {
    if (cMenu* menu = ProcessObjects::instance().menu.get()) {
        for (int group = 0; group <= 5; ++group) menu->showHideMenus(group, false);
        menu->showHideMenus(12, true);
    }
    menuBar()->update();
}
