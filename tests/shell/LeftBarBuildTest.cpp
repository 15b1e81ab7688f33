#include "LeftBarFixture.h"
#include "platform/DialogService.h"
#include "ui/controls/ControlTag.h"
#include <QFile>
#include <QImage>
#include <QMap>

namespace left_bar_build_test {
QString pad(const char* key) { return QStringLiteral("       ") + QString::fromLatin1(key); }

struct BuildCase {
    const char* name;
    std::vector<std::tuple<int, QString, QString>> slots;  // empty and `seeded` false: the defaults
    bool seeded;
    QStringList defaultButtons;  // captions of buttons 57..., in order
    std::vector<int> goldShown;  // slots whose gold button shows
    std::vector<int> goldLefts;  // their Lefts, in twips
    int configured;
};
}
using namespace left_bar_build_test;

// The bar built by the window's load over the settings: numbers, panels, geometry, the palette,
// where the context buttons begin, the control count the leak check expects and the gold bar.
TEST_F(LeftBarTest, BarBuildOverTheStoredDefaultTools) {
    const QString finder = QStringLiteral("File Finder"), options = QStringLiteral("Set Program Options");
    const std::vector<BuildCase> cases = {
        {"default list", {}, false,
         {"File Finder", "Find Duplicate Files", "Set Program Options", "Display Folder Structure with Storage Totals",
          "Synchronize Folder Structures", "Kavrix File Explorer", "Cleanup Common Wasted Space", "Show Pending Deletes"},
         {0, 1, 2, 3, 4, 5, 6, 7}, {7440, 7950, 8460, 8970, 9480, 9990, 10500, 11010}, 8},
        {"ten tools",
         {{8, QStringLiteral("Find Files by Type"), QStringLiteral("fileext")}, {9, QStringLiteral("About Kavrix 4"), QStringLiteral("dog2")}},
         false,
         {"File Finder", "Find Duplicate Files", "Set Program Options", "Display Folder Structure with Storage Totals",
          "Synchronize Folder Structures", "Kavrix File Explorer", "Cleanup Common Wasted Space", "Show Pending Deletes",
          "Find Files by Type", "About Kavrix 4"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {7440, 7950, 8460, 8970, 9480, 9990, 10500, 11010, 11520, 12030}, 10},
        {"none", {}, true, {}, {}, {}, 0},
        {"slots 0 and 2", {{0, finder, QStringLiteral("dudesearching")}, {2, options, QStringLiteral("options")}}, true,
         {"File Finder", "Set Program Options"}, {0, 2}, {7440, 7950}, 2},
        {"slot 0 free", {{1, options, QStringLiteral("options")}}, true, {"Set Program Options"}, {1}, {7950}, 1},
    };
    std::optional<int> base;
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        win.reset();
        win = std::make_unique<frmMain>();
        win->frmResize(true);
        if (c.seeded || !c.slots.empty()) tools(c.slots, c.seeded);
        load();

        const int n = static_cast<int>(c.defaultButtons.size());
        EXPECT_EQ(win->normalButtonsOnLeft, 57 + n);
        EXPECT_EQ(win->QBarButton.count(), 57 + n);
        EXPECT_EQ(panelButtons(0), c.defaultButtons);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(win->QBarButton(57 + i)->Caption(), c.defaultButtons[i]);
            EXPECT_EQ(tw(win->QBarButton(57 + i)).top(), i == 0 ? 600 : nextTop(win->QBarButton(56 + i)));
            EXPECT_FALSE(win->QBarButton(57 + i)->Picture().isNull());
        }
        // Our own base with no tool, plus 2 per configured tool.
        if (!base) base = win->homeScreenControlBase;
        EXPECT_EQ(win->homeScreenControlBase, *base);
        EXPECT_EQ(win->expectedControlCount, *base + 2 * c.configured);
        std::vector<int> shown, lefts;
        for (int i : win->QGoldButton.indices()) {
            PowerButton* g = win->QGoldButton(i);
            if (g->isHidden()) continue;
            shown.push_back(i);
            lefts.push_back(tw(g).left());
            EXPECT_EQ(tw(g).top(), 15);
            EXPECT_EQ(g->toolTip(), frmMain::commandCaption(g));
            EXPECT_FALSE(g->Picture().isNull());
        }
        EXPECT_EQ(shown, c.goldShown);
        EXPECT_EQ(lefts, c.goldLefts);
        if (!c.seeded && c.slots.empty()) {
            // A fresh store: the first read wrote all twenty values, the free slots as one blank.
            QFile ini(common.settingsFilePath());
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
            const QByteArray text = ini.readAll();
            for (int k = 0; k < 10; ++k) {
                const QByteArray tool = k < 8 ? c.defaultButtons[k].toUtf8() : QByteArray(" ");
                EXPECT_TRUE(text.contains("DefaultTools" + QByteArray::number(k) + "=" + tool + "\r\n")) << k << text.constData();
                EXPECT_TRUE(text.contains("DefaultToolsIcon" + QByteArray::number(k) + "=")) << k;
            }
            EXPECT_TRUE(text.contains("DefaultToolsIcon7=zapped\r\nDefaultToolsIcon8= \r\nDefaultToolsIcon9= \r\n")) << text.constData();
        }
    }
    // With no tool the expected count is the window's own count at the home screen.
    win->callStart();
    win->ClearAllObjects(QStringLiteral("test"));
    EXPECT_EQ(win->Controls.count(), win->expectedControlCount);
}

TEST_F(LeftBarTest, FunctionButtonsGroupsAndPalette) {
    load();
    ASSERT_EQ(win->barButtons.size(), 301u);
    // Positions: the first button of every group at 600, buttons touch, 100 from the left edge.
    EXPECT_EQ(tw(win->QBarButton(8)).top(), 3000);
    EXPECT_GE(tw(win->QBarButton(25)).top(), 3800);
    const std::vector<int> firsts = {0, 2, 9, 12, 17, 26, 32, 34, 37, 43, 45, 49};
    for (int i = 0; i < 57; ++i) {
        const PowerButton* b = win->QBarButton(i);
        const QRect r = tw(b);
        EXPECT_EQ(r.left(), 100) << i;
        EXPECT_EQ(r.width(), 2800) << i;
        if (b->property("twipsHeight").isValid()) EXPECT_GE(r.height(), 400) << i;  // a wrapped caption
        else EXPECT_EQ(r.height(), 400) << i;
        if (std::find(firsts.begin(), firsts.end(), i) != firsts.end()) EXPECT_EQ(r.top(), 600) << i;
        else EXPECT_EQ(r.top(), nextTop(win->QBarButton(i - 1))) << i;
        EXPECT_EQ(win->barButtons[static_cast<size_t>(i)].caption, b->Caption()) << i;
        EXPECT_TRUE(win->barButtons[static_cast<size_t>(i)].loaded) << i;
        EXPECT_FALSE(b->Picture().isNull()) << i;
    }
    // Every button of the home groups with its panel, caption and picture key (its palette twin
    // tagged with the key), and four buttons of the later groups.
    const struct {
        int number, panel;
        const char* caption;
        const char* key;
    } buttons[] = {
        {0, 12, "Getting Started", "pctalking"},
        {1, 12, "How To", "bluehelp"},
        {2, 1, "Set Program Options", "options"},
        {3, 1, "Show Pending Deletes", "zapped"},
        {4, 1, "Application Statistics", "delrpt"},
        {5, 1, "Revision History", "notes"},
        {6, 1, "Backup Sets", "createfolder"},
        {7, 1, "Download Program Updates", "downarrow"},
        {8, 1, "Hide/Show Left Side Menu", "arrowsboth"},
        {9, 2, "File Finder", "dudesearching"},
        {10, 2, "Find Duplicate Files", "my user accounts xp"},
        {11, 2, "Find Files by Type", "fileext"},
        {12, 3, "Display Folder Structure with Storage Totals", "dirmap"},
        {13, 3, "Synchronize Folder Structures", "run"},
        {14, 3, "Identify Special Folders", "createfolder"},
        {15, 3, "Find Empty Folders", "open folder"},
        {16, 3, "Folder Name Search", "searchfolder"},
        {17, 4, "Kavrix File Explorer", "kxexplorer"},
        {18, 4, "Create a Dependency List", "gear2"},
        {19, 4, "Display Drive(s) Information", "diskinfo"},
        {20, 4, "Cleanup Common Wasted Space", "temps"},
        {21, 4, "Identify System Protected Files", "gear2"},
        {22, 4, "Identify Registered Shared DLLs", "2guysmodified"},
        {23, 4, "Display Active Processes", "screen_i"},
        {24, 4, "Display File Associations", "ext"},
        {25, 4, "Remove Applications", "bigredx"},
        {33, 13, "About Kavrix 4", "dog2"},
        {36, 14, "Show Search Criteria", nullptr},
        {48, 9, "Delete Selected Folder", nullptr},
        {56, 10, "Show File Count", nullptr},
    };
    QMap<int, QStringList> byPanel;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.number);
        PowerButton* bar = win->QBarButton(b.number);
        EXPECT_EQ(bar->Caption().toStdString(), b.caption);
        EXPECT_EQ(bar->parentWidget(), win->QOutlookContainer(b.panel));
        if (!b.key) continue;
        const QImage picture = win->QiconImages24->picture(QString::fromLatin1(b.key)).toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(bar->Picture().toImage() == picture);
        EXPECT_EQ(ControlTag::tag(win->QToolButton(b.number)), pad(b.key));
        if (b.number <= 25) byPanel[b.panel] << QString::fromLatin1(b.caption);
    }
    EXPECT_EQ(win->searchCriteriaButtonIndex, 36);

    // The palette: twins of buttons 0 to 33, tag of seven blanks and the key.
    EXPECT_EQ(win->QToolButton.count(), 34);
    EXPECT_EQ(ControlTag::tag(win->QToolButton(0)), pad("pctalking"));
    const char* miscKeys[] = {"gear", "aps", "filelist", "readme", "music", "links", "bluehelp", "dog2"};
    for (int i = 26; i <= 33; ++i) EXPECT_EQ(ControlTag::tag(win->QToolButton(i)), pad(miscKeys[i - 26]));
    for (int i = 0; i < 34; ++i) {
        PowerButton* t = win->QToolButton(i);
        EXPECT_EQ(t->Caption(), win->QBarButton(i)->Caption());
        EXPECT_TRUE(t->isHidden());
        EXPECT_EQ(t->parentWidget(), win->centralWidget());
        EXPECT_TRUE(t->Picture().toImage() == win->QiconImages24->picture(ControlTag::tag(t).mid(7)).toImage()) << i;
    }

    // Sixteen groups by key, each on its own panel, in bar order, with their headers and icons.
    const struct {
        const char* key;
        const char* header;
        const char* icon;
    } groups[] = {{"DEFAULT", "Default Tools", "ICO1"},        {"FUNCTIONS", "Program Functions", "ICO2"},
                  {"FILETOOLS", "File Functions", "ICO3"},     {"FOLDERTOOLS", "Folder Functions", "ICO4"},
                  {"SYSTEMTOOLS", "System Functions", "ICO5"}, {"MISC", "Misc. Utilities", "ICO6"},
                  {"FILEFILETOOLS", "File Tools", "ICO2"},     {"DUPTOOLS", "Duplicate Tools", "ICO3"},
                  {"SYNCH", "Synchronization", "ICO4"},        {"MAPFOLDERTOOLS", "Folder Map Tools", "ICO5"},
                  {"FOLDERFUNCTIONS", "Folder Functions", "ICO6"}, {"LISTFUNCTIONS", "List Functions", "ICO7"},
                  {"INFO", "Information", "ICO8"},             {"HELP", "Help", "ICO9"},
                  {"FILEFUNCTIONS", "Program Functions", "ICO3"}, {"THUMBNAIL", "File Thumbnail", "ICO4"}};
    EXPECT_EQ(win->QShortcutBar->GroupCount(), 16);
    int last = -1;
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(groups[g].key);
        ShortcutGroup* made = group(groups[g].key);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Panel(), win->QOutlookContainer(g));
        EXPECT_EQ(made->Header().toStdString(), groups[g].header);
        EXPECT_EQ(made->PictureKey().toStdString(), groups[g].icon);
        const int at = win->QShortcutBar->indexOf(win->QOutlookContainer(g));
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_TRUE(win->QShortcutBar->Redraw());

    // The home screen shows the home groups and Help; the left area is marked and 3000 wide.
    home();
    EXPECT_EQ(visibleGroups(), (QStringList{"DEFAULT", "FUNCTIONS", "FILETOOLS", "FOLDERTOOLS", "SYSTEMTOOLS", "MISC", "INFO", "HELP"}));
    for (auto it = byPanel.cbegin(); it != byPanel.cend(); ++it)
        EXPECT_EQ(panelButtons(it.key()).join(QLatin1Char('|')).toStdString(), it.value().join(QLatin1Char('|')).toStdString()) << it.key();
    EXPECT_EQ(ControlTag::tag(win->QmenuPic), QStringLiteral("SeeMe"));
    EXPECT_EQ(widthTw(win->QmenuPic), 3000);
    EXPECT_TRUE(win->QShortcutBar->isVisible());
}

// A key the icon list lacks: the error box with the key values; Ignore leaves that button bare.
TEST_F(LeftBarTest, MissingIconKeyIsAnsweredAndLeavesTheButtonBare) {
    tools({{0, QStringLiteral("File Finder"), QStringLiteral("nosuchkey")}, {1, QStringLiteral("No Such Command"), QStringLiteral("run")}});
    TestEnv::answer(QStringLiteral("Err=35601"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Err=35601"), QStringLiteral("Ignore"));
    load();
    EXPECT_TRUE(win->QBarButton(57)->Picture().isNull());
    EXPECT_EQ(tw(win->QBarButton(57)).top(), 600);
    EXPECT_FALSE(win->QBarButton(58)->Picture().isNull());
    EXPECT_TRUE(win->QGoldButton(0)->Picture().isNull());
    EXPECT_FALSE(win->QGoldButton(0)->isHidden());
    const QByteArray log = ws->read(QStringLiteral("Logs/errors.log"));
    // The record names the stage (27: a Default Tools button placed, 292: a gold picture set),
    // the button number, the panel, and the gold bar's slot in hand with its caption.
    EXPECT_TRUE(log.contains("Where=27 KeyValues=I/J=57/0/0| ")) << log.left(3000).constData();
    EXPECT_TRUE(log.contains("Where=292 KeyValues=I/J=58/0/0|File Finder ")) << log.left(3000).constData();

    // A caption no command knows still gets its button, and its click is "Not Programmed".
    home();
    TestEnv::answer(QStringLiteral("Not ProgrammedNo Such Command"), QStringLiteral("OK"));
    win->QBarButton(58)->click();
    EXPECT_TRUE(DialogService::instance().history().last().contains(QStringLiteral("Not ProgrammedNo Such Command")));
}
