#include "shell/PanelFixture.h"
#include "core/OrderedDict.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeModel.h"
#include "platform/widgets/HelpWindow.h"
#include "shell/FunctionFactory.h"
#include "support/TestDir.h"
#include "support/ToolsDialogDriver.h"
#include "support/widgets/DateFieldInput.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "ui/criteria/DatePageBuilder.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/ImageList.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/criteria/cSelectOps.h"
#include <QDateTimeEdit>
#include <QDir>
#include <algorithm>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace CriteriaPanelTestParts {

const char* captionOf(int op) {
    switch (op) {
    case 1: return "Find Duplicate Files";
    case 2: return "File Finder";
    case 9: return "Microsoft Word Duplicate Content Search";
    case 21: return "Create a Dependency List";
    case 22: return "Program and Application Files";
    case 23: return "Microsoft Office Files";
    case 24: return "Find Files by Type";
    case 25: return "Synchronize Folder Structures";
    case 26: return "Display Folder Structure with Storage Totals";
    case 27: return "Shortcut Links and Program Information Files";
    case 30: return "MP3 Duplicate Content Search";
    case 31: return "Find Empty Folders";
    default: return "Folder Name Search";
    }
}

// The panel with its collection recorded: what the save prompt and Process hand on.
class RecordingSelectOps : public cSelectOps {
public:
    QStringList decisions;

protected:
    void runProcess(const QString& decision) override { decisions << decision + QLatin1Char(':') + savedName(); }
};

// Folder paths of the record being prepared with their status, in order.
QStringList folderEntries(const std::shared_ptr<cSearchCriteria>& record) {
    QStringList out;
    if (!record) return out;
    const std::shared_ptr<StringDict> dict = record->provideFolderDictionary();
    for (const auto& e : *dict) out << e.key + QLatin1Char('=') + e.item;
    return out;
}

}
using namespace CriteriaPanelTestParts;

class CriteriaPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        sessionOptions().folderexpanded(true);
        showWithClient(900, 640);
    }
    // Starts the search function of an operation as its menu command does.
    cSelectOps* open(int op) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(captionOf(op)));
        return dynamic_cast<cSelectOps*>(win->cSelectOps.get());
    }
    // The window's icon lists as its start-up fills them.
    void loadIcons() {
        const std::pair<ImageList*, int> lists[] = {{win->QiconImages16, 16}, {win->QiconImages24, 24}};
        for (const auto& [list, size] : lists) {
            list->IconSizeX(size);
            list->IconSizeY(size);
            list->Create();
            res.resourceMakeFile(QStringLiteral("ICONS") + QString::number(size));
            ASSERT_TRUE(list->AddFromFile(cResource::resourceFilePath()));
            res.resourceKillFile();
        }
    }
    // Exactly the visible pages, by number.
    QList<int> visiblePages(const cSelectOps& panel) const {
        QList<int> out;
        for (int p = 0; p <= cSelectOps::pageMax; ++p)
            if (!panel.controls().picPage[static_cast<size_t>(p)]->isHidden()) out << p;
        return out;
    }
    static QStringList tabCaptions(const QTabBar* strip) {
        QStringList out;
        for (int i = 0; i < strip->count(); ++i) out << strip->tabText(i);
        return out;
    }
    bool registered(const QString& className) const {
        for (const QString& entry : ws->trace().debugActiveClasses()->items())
            if (entry.split(QChar(cStackTrace::kFieldSep)).value(1) == className) return true;
        return false;
    }
    // A user's tick in a tree: the node opened and its check box set as a click sets it.
    static void userTick(FolderTreeView* tree, const QString& path, bool on) {
        ASSERT_TRUE(tree->selectFolder(path)) << path.toStdString();
        ASSERT_TRUE(tree->model()->setData(tree->currentIndex(), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // The shown button that carries this caption, if one does.
    QPushButton* findButton(const QString& caption) const {
        for (QPushButton* b : win->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == caption) return b;
        return nullptr;
    }
    // A user's click on the tab of that caption.
    static void clickTab(QTabBar* tabs, const char* caption) {
        int tab = 0;
        while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String(caption)) ++tab;
        ASSERT_LT(tab, tabs->count()) << caption;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    static QStringList patterns(const GridView* grid) {
        QStringList out;
        for (int r = 0; r < grid->Rows(); ++r) out << grid->TextMatrix(r, 0);
        return out;
    }
};

// Every operation with NTFS ownership offered and not: the tabs in order with their tool
// tips, the title on the first page, the only page shown, and the bottom bar.
TEST_F(CriteriaPanelTest, TabsTitleFirstPageAndButtonsByOperation) {
    const QStringList finder = {"Folder Selection", "File Types/Extensions", "Search Novell", "Use Compressed", "Limit Size",
                                "Select Dates",     "By Attributtes",        "Text Search"};
    struct Case {
        int op;
        QStringList tabs;  // without "Search NTFS"
        QString title;
        bool ntfs;         // gets "Search NTFS" when it is offered
    };
    const QList<Case> cases = {
        {1, QStringList{"Duplicate Files"} + finder, "Find Duplicate Files", true},
        {2, finder, "File Finder", true},
        {9, {"Folder Selection", "Search Novell"}, "Microsoft Word Duplicate Content Search [ Based on Text Content ]", true},
        {21, {"Folder Selection"}, "Create a Dependency List", true},
        {22, finder, "Program and Application Files", true},
        {23, finder, "Microsoft Office Files", true},
        {24, finder, "Find Files by Type", true},
        {25, {"Folder Selection", "File Types/Extensions", "Search Novell"}, "Synchronize Folder Structures", true},
        {26,
         {"Folder Selection", "File Types/Extensions", "Search Novell", "Limit Size", "Select Dates", "By Attributtes", "Text Search"},
         "Display Folder Structure with Storage Totals",
         true},
        {27, finder, "Shortcut Links and Program Information Files", true},
        {30, {"Folder Selection", "Search Novell"}, "MP3 Duplicate Content Search [ Ignores Headers & Tags ]", true},
        {31, {"Folder Selection"}, "Find Empty Folders", false},
        {32, {"Folder Selection", "Folder Name"}, "Folder Name Search", false},
    };
    const QMap<QString, QString> toolTips = {
        {"Duplicate Files", "Select one of the Duplicate File Search Protocols"},
        {"Folder Selection", "Select the folders desired for this process"},
        {"File Types/Extensions", "Restrict your search using only designated file extensions"},
        {"Search Novell", "Select for files using Novell Ownership"},
        {"Use Compressed", "Include the files within compressed (zip file) files in your search"},
        {"Limit Size", "Restrict your search based on file sizes"},
        {"Select Dates", "Restrict your search based on file date stamps"},
        {"By Attributtes", "Restrict your search based on file attributes"},
        {"Text Search", "Restrict your search based on embedded content"},
        {"Folder Name", "Designate the name or partial name for the folders you want to find"},
        {"Search Owner", ""},
    };
    for (const bool ntfs : {true, false}) {
        sessionOptions().showNTOwnership(ntfs);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "operation " << c.op << (ntfs ? " with NTFS" : " without NTFS"));
            cSelectOps* panel = open(c.op);
            ASSERT_TRUE(panel);
            const SelectOpsControls& k = panel->controls();
            QStringList expected = c.tabs;
            // The file-owner tab shows its Linux caption.
            if (ntfs && c.ntfs) expected << QStringLiteral("Search Owner");
            EXPECT_EQ(tabCaptions(k.tabCriteria), expected);
            for (int i = 0; i < k.tabCriteria->count(); ++i)
                EXPECT_EQ(k.tabCriteria->tabToolTip(i), toolTips.value(k.tabCriteria->tabText(i))) << i;
            const int first = c.op == 1 ? 0 : 1;
            EXPECT_EQ(visiblePages(*panel), QList<int>{first});
            EXPECT_EQ(k.lblPanelTitle->caption(), c.title);
            EXPECT_EQ(k.lblPanelTitle->parentWidget(), k.picPage[static_cast<size_t>(first)].data());
            EXPECT_TRUE(k.lblPanelTitle->isVisible());
            EXPECT_TRUE(k.cmdProcessCriteria->isVisible());
            EXPECT_TRUE(k.cmdCancelSearch->isVisible());
            EXPECT_EQ(k.cmdProcessCriteria->text(), QStringLiteral("          Process Search Criteria"));
            EXPECT_EQ(k.cmdLoadCriteria->isVisible(), c.op != 21);
            EXPECT_EQ(k.cmdSaveCriteria->isVisible(), c.op != 21);
            EXPECT_EQ(k.cmdLoadCriteria->parentWidget() == win->QWinBottom, c.op != 21);
            EXPECT_EQ(bool(k.folderTree2), c.op == 25);
            EXPECT_TRUE(panel->widgetsPlaced());
            for (int g = 0; g <= 5; ++g) EXPECT_FALSE(win->Qmenu1[g]->menuAction()->isVisible()) << g;
            EXPECT_TRUE(win->Qmenu1[12]->menuAction()->isVisible());
        }
    }
    EXPECT_TRUE(win->cSelectOps->className() == QLatin1String("cSelectOps"));
}

// The load button needs saved searches; every other button is enabled. The window's face
// keeps Tahoma's metrics, so the fixed button widths hold their captions.
TEST_F(CriteriaPanelTest, BottomBarEnabledStatesAndCaptionsThatFit) {
    sessionOptions();
    for (const bool searches : {true, false}) {
        SCOPED_TRACE(searches);
        if (!searches) QDir(ws->path() + QStringLiteral("/Searches")).removeRecursively();
        cSelectOps* panel = open(2);
        const SelectOpsControls& k = panel->controls();
        EXPECT_EQ(k.cmdLoadCriteria->isEnabled(), searches);
        EXPECT_TRUE(k.cmdSaveCriteria->isEnabled());
        EXPECT_TRUE(k.cmdProcessCriteria->isEnabled());
        EXPECT_TRUE(k.cmdCancelSearch->isEnabled());
        for (const QPushButton* b : {k.cmdLoadCriteria.data(), k.cmdSaveCriteria.data(), k.cmdCancelSearch.data(),
                                     k.cmdDeselectFolders.data(), k.cmdAddPattern.data(), k.cmdClearPatterns.data()})
            EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
        // Only the process button's caption is bold.
        for (const QPushButton* b : win->QWinBottom->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            EXPECT_EQ(b->font().bold(), b->text() == QLatin1String("          Process Search Criteria")) << b->text().toStdString();
        }
    }
    EXPECT_EQ(QFontInfo(win->font()).family(), QStringLiteral("Liberation Sans"));
}

// A tab shows its page by caption alone, with the title on it; "Folder Name" shares page 8;
// an unknown caption says so and shows page 0. After a resize the shown page is 200 shorter.
TEST_F(CriteriaPanelTest, TabClicksShowOnePageByCaption) {
    sessionOptions().showNTOwnership(true);
    loadIcons();
    cSelectOps* panel = open(1);
    const SelectOpsControls& k = panel->controls();
    // Each tab shows the 16-pixel picture of its own key; the bottom bar its check mark and cross.
    const auto sameImage = [](const QIcon& icon, const QString& key, const ImageList* list) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
               list->picture(key).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QStringList keys = {"my user accounts xp", "dudesearching", "searchfolder", "drive2", "zip3",
                              "filesize",            "timedate",      "fontfolder",   "readme", "drivex"};
    ASSERT_EQ(k.tabCriteria->count(), keys.size());
    for (int i = 0; i < k.tabCriteria->count(); ++i)
        EXPECT_TRUE(sameImage(k.tabCriteria->tabIcon(i), keys[i], win->QiconImages16)) << keys[i].toStdString();
    EXPECT_FALSE(sameImage(k.tabCriteria->tabIcon(0), keys[1], win->QiconImages16));
    EXPECT_TRUE(sameImage(k.cmdProcessCriteria->icon(), QStringLiteral("greencheck"), win->QiconImages16));
    EXPECT_TRUE(sameImage(k.cmdCancelSearch->icon(), QStringLiteral("redx"), win->QiconImages16));
    EXPECT_FALSE(k.cmdDupInfo->icon().isNull());
    // Every page carries its own heading; page 9's names the file owner as Linux has it.
    const QStringList headings = {
        "Select type of duplicate file search",
        "Select search folders",
        "Find files by name or partial name",
        "Novell file attributes - find files by owner",
        "Restrict or extend search to files which are embedded within a zip archive or Cab installation file",
        "Restrict search to files which are of a designated size",
        "Select files by date acccessed, created, and modified",
        "Select by file attribute",
        "Find files containing words or phrases",
        "File owner - find files by the account that owns them",
        "Find folders names matching desired specification"};
    for (int p = 0; p <= cSelectOps::pageMax; ++p) {
        const AutoLabel* heading = k.lblPageHeading[static_cast<size_t>(p)];
        EXPECT_EQ(heading->caption().toStdString(), headings[p].toStdString()) << p;
        EXPECT_EQ(heading->parentWidget(), k.picPage[static_cast<size_t>(p)].data()) << p;
    }
    const QList<int> pages = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < k.tabCriteria->count(); ++i) {
        SCOPED_TRACE(k.tabCriteria->tabText(i).toStdString());
        win->tabxx_TabClick(1, i);
        EXPECT_EQ(visiblePages(*panel), QList<int>{pages[i]});
        EXPECT_EQ(panel->currentPage(), pages[i]);
        EXPECT_EQ(k.lblPanelTitle->parentWidget(), k.picPage[static_cast<size_t>(pages[i])].data());
    }
    TestEnv::answer(QStringLiteral("not programmed:Bogus"), QStringLiteral("OK"));
    panel->Tab_TabClick(1, 12, QStringLiteral("Bogus"));
    EXPECT_EQ(visiblePages(*panel), QList<int>{0});
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    panel = open(32);
    win->tabxx_TabClick(1, 1);
    EXPECT_EQ(visiblePages(*panel), QList<int>{8});

    panel = open(2);
    const PictureBox* area = panel->controls().picWorkArea;
    win->tabxx_TabClick(1, 4);  // "Limit Size"
    PictureBox* page = panel->controls().picPage[5];
    EXPECT_EQ(page->height(), twipsToPixels(heightTw(area) - 400));
    showWithClient(1000, 700);
    EXPECT_EQ(visiblePages(*panel), QList<int>{5});
    EXPECT_EQ(page->height(), twipsToPixels(heightTw(area) - 600));
    EXPECT_EQ(panel->controls().lblPanelTitle->parentWidget(), page);
}

// After a resize the compressed page's note keeps 300 twips clear of its box's right edge and the
// attribute picture sits 300 twips in from its box's inner right edge, inside the border (at
// least 25 each), for every operation that has those pages.
TEST_F(CriteriaPanelTest, ResizeKeepsTheNoteAndPictureByTheirBoxesRightEdges) {
    const auto atLeast25 = [](int v) { return std::max(25, v); };
    for (const int op : {2, 22, 26}) {
        SCOPED_TRACE(op);
        showWithClient(900, 640);
        cSelectOps* panel = open(op);
        ASSERT_TRUE(panel);
        const SelectOpsControls& k = panel->controls();
        showWithClient(1150, 700);
        if (op != 26) {
            const int expected = atLeast25(widthTw(k.picCompressed) - (leftTw(k.lblCompressedNote) + 300));
            EXPECT_NEAR(widthTw(k.lblCompressedNote), expected, 15);
        }
        const auto pictureLeft = [&] {
            return atLeast25(pixelsToTwips(k.picAttributes->innerSize().width()) - widthTw(k.imgAttributes) - 300);
        };
        EXPECT_NEAR(leftTw(k.imgAttributes), pictureLeft(), 15);
        showWithClient(900, 640);
        if (op != 26) {
            const int expected = atLeast25(widthTw(k.picCompressed) - (leftTw(k.lblCompressedNote) + 300));
            EXPECT_NEAR(widthTw(k.lblCompressedNote), expected, 15);
        }
        EXPECT_NEAR(leftTw(k.imgAttributes), pictureLeft(), 15);
    }
}

// The pattern page's grids where the page puts them: the pattern list at 150, 950, 2500 x 2000
// with its check box below it; the types grid with its first column 2300 wide. The page is wider than 11000 at every size the
// window takes, so the types grid and its note stand at 7000 and reach to 300 short of the page's
// right edge, the grid below the note.
TEST_F(CriteriaPanelTest, PatternPageGridsStandWhereThePageSays) {
    for (const int clientWidth : {800, 1200}) {
        SCOPED_TRACE(clientWidth);
        showWithClient(clientWidth, 640);
        cSelectOps* panel = open(2);
        ASSERT_TRUE(panel);
        const SelectOpsControls& k = panel->controls();
        QTabBar* tabs = k.tabCriteria;
        int tab = 0;
        while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String("File Types/Extensions")) ++tab;
        ASSERT_LT(tab, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_TRUE(k.picFileTypes->isVisible());
        const int page = widthTw(k.picFileTypes);
        ASSERT_GT(page, 11000);
        GridView* patterns = k.grdPatterns;
        EXPECT_NEAR(leftTw(patterns), 150, 15);
        EXPECT_NEAR(topTw(patterns), 950, 15);
        EXPECT_NEAR(widthTw(patterns), 2500, 15);
        EXPECT_NEAR(heightTw(patterns), 2000, 15);
        // "Exclude these patterns" 9 below the list's bottom edge, 2000 wide.
        EXPECT_NEAR(leftTw(k.chkExcludePatterns), 150, 15);
        EXPECT_NEAR(topTw(k.chkExcludePatterns), topTw(patterns) + heightTw(patterns) + 9, 15);
        EXPECT_NEAR(widthTw(k.chkExcludePatterns), 2000, 15);
        // The entry box 700 past the list's width (not its right edge), "Add Pattern" centred under
        // it, "Clear Pattern List" 3120 below "Add Pattern".
        EXPECT_NEAR(leftTw(k.txtPattern), 3200, 30);
        EXPECT_NEAR(topTw(k.txtPattern), 800, 15);
        EXPECT_NEAR(widthTw(k.txtPattern), 2250, 15);
        const QPushButton* add = findButton(QStringLiteral("Add Pattern"));
        const QPushButton* clear = findButton(QStringLiteral("Clear Pattern List"));
        ASSERT_TRUE(add && clear);
        EXPECT_NEAR(leftTw(add), 3775, 30);
        EXPECT_NEAR(topTw(add), 1220, 30);
        EXPECT_NEAR(leftTw(clear), 370, 15);
        EXPECT_NEAR(topTw(clear), 4340, 30);
        GridView* types = k.grdFileTypes;
        // Column 0 is 2300 wide, or wider where a type's name needs it in our fonts.
        EXPECT_GE(types->ColWidth(0), 2300 - 15);
        EXPECT_FALSE(GridInput::cutColumns(*types).contains(QStringLiteral("File Type")));
        const AutoLabel* note = k.lblPatternNote[3];
        EXPECT_NEAR(leftTw(note), 7000, 15);
        EXPECT_NEAR(topTw(note), 500, 15);
        EXPECT_NEAR(widthTw(note), page - 7300, 15);
        EXPECT_NEAR(leftTw(types), 7000, 15);
        EXPECT_NEAR(widthTw(types), page - 7300, 15);
        EXPECT_NEAR(topTw(types), topTw(note) + heightTw(note) + 75, 30);
        win->ClearAllObjects(QStringLiteral("test"));
    }
}

// Ticks and unticks in the folder tree become the record's folders: ticked ones searched,
// then the unticked ones excluded; paths compare exactly.
TEST_F(CriteriaPanelTest, FolderTicksBecomeTheRecordsFolders) {
    TestDir dir;
    dir.folder("data/old");
    dir.folder("Data");
    dir.folder(".cache");
    const QString data = dir.path("data"), old = dir.path("data/old"), upper = dir.path("Data"), cache = dir.path(".cache");
    sessionOptions().defaultFolderPath(dir.path());
    cSelectOps* panel = open(2);
    FolderTreeView* tree = panel->controls().folderTree1;
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->checkBoxes());
    EXPECT_EQ(panel->controls().cmdDeselectFolders->text(), QStringLiteral("Deselect All"));
    const auto process = [&] {
        win->CommandCtl_Click(8);
        // The search itself is not this test's.
        win->QTimerCtl->stop();
        return folderEntries(win->currentSearch());
    };

    userTick(tree, data, true);
    userTick(tree, old, false);
    EXPECT_EQ(panel->uncheckedFolders(), QStringList{old});
    EXPECT_EQ(process(), (QStringList{data + "=YES", old + "=NO"}));
    EXPECT_FALSE(panel->controls().cmdProcessCriteria->isVisible());
    // A folder both ticked and among the unticked ones stays searched: the ticked folders go first.
    win->EX_NodeCheck(1, false, data);
    EXPECT_EQ(panel->uncheckedFolders(), (QStringList{old, data}));
    EXPECT_EQ(process(), (QStringList{data + "=YES", old + "=NO"}));
    win->EX_NodeCheck(1, true, data);

    userTick(tree, old, true);
    EXPECT_TRUE(panel->uncheckedFolders().isEmpty());
    EXPECT_EQ(process(), QStringList{data + "=YES"});

    // Another spelling is another folder; a hidden folder is ticked like any other.
    userTick(tree, old, false);
    panel->manageUncheckedNodes(true, dir.path("data/OLD"));
    userTick(tree, upper, true);
    userTick(tree, cache, true);
    EXPECT_EQ(panel->uncheckedFolders(), QStringList{old});
    EXPECT_EQ(process(), (QStringList{cache + "=YES", upper + "=YES", data + "=YES", old + "=NO"}));

    // "Deselect All" unticks the tree and empties the record, but keeps the excluded folders.
    ASSERT_TRUE(press(*win, QStringLiteral("Deselect All")));
    EXPECT_TRUE(tree->checkedFolders().isEmpty());
    EXPECT_TRUE(folderEntries(win->currentSearch()).isEmpty());
    EXPECT_EQ(panel->uncheckedFolders(), QStringList{old});
    EXPECT_TRUE(panel->controls().cmdDeselectFolders->isEnabled());
    TestEnv::answer(StringTable::text(359), QStringLiteral("OK"));
    EXPECT_EQ(process(), QStringList{old + "=NO"});
}

// The folder page opens the tree at the default folder, expanded there only when asked, with
// the comments of the operation.
TEST_F(CriteriaPanelTest, FolderPageOpensAtTheDefaultFolderWithItsComments) {
    TestDir dir;
    dir.folder("start/inner");
    const QString start = dir.path("start");
    sessionOptions().defaultFolderPath(start);
    const QString brk = QStringLiteral("\r\n\r\n");
    struct Case {
        int op;
        bool expanded;
        QList<int> texts;
    };
    for (const Case& c : {Case{2, true, {432, 433, 434}}, Case{21, false, {430, 431}}}) {
        SCOPED_TRACE(c.op);
        sessionOptions().folderexpanded(c.expanded);
        cSelectOps* panel = open(c.op);
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_EQ(tree->selectedFolder(), start);
        EXPECT_EQ(panel->selectedFolderPath(0), start);
        EXPECT_EQ(tree->isExpanded(tree->currentIndex()), c.expanded);
        QString comments;
        for (int t : c.texts) comments += StringTable::text(t) + brk;
        EXPECT_EQ(panel->controls().lblFolderComments->caption(), comments);
        EXPECT_EQ(panel->controls().lblFolderComments->font().pointSizeF(), 12);
        EXPECT_TRUE(panel->controls().cmdDeselectFolders->isVisible());
        // The synchronisation options and their help are not for this search.
        for (const QCheckBox* box : win->findChildren<QCheckBox*>())
            EXPECT_FALSE(box->isVisible() && box->text().startsWith(QLatin1String("Show Only"))) << box->text().toStdString();
        EXPECT_FALSE(panel->controls().cmdSyncHelp->isVisible());
    }
    // A default folder that is gone is neither selected nor opened.
    sessionOptions().folderexpanded(true);
    sessionOptions().defaultFolderPath(dir.path("gone"));
    cSelectOps* panel = open(2);
    EXPECT_TRUE(panel->selectedFolderPath(0).isEmpty());
    EXPECT_TRUE(panel->controls().folderTree1->checkedFolders().isEmpty());
}

// Synchronisation: two trees without check boxes, the five options and the help button; a
// folder selected in either tree becomes that tree's folder.
TEST_F(CriteriaPanelTest, SynchronisationTreesTakeTheirSelectedFolders) {
    TestDir dir;
    dir.folder("left/inner");
    dir.folder("right");
    sessionOptions().defaultFolderPath(dir.path());
    cSelectOps* panel = open(25);
    const SelectOpsControls& k = panel->controls();
    ASSERT_TRUE(k.folderTree2);
    EXPECT_FALSE(k.folderTree1->checkBoxes());
    EXPECT_FALSE(k.folderTree2->checkBoxes());
    EXPECT_EQ(panel->selectedFolderPath(0), dir.path());
    EXPECT_EQ(panel->selectedFolderPath(1), dir.path());
    ASSERT_TRUE(k.folderTree2->selectFolder(dir.path("right")));
    ASSERT_TRUE(k.folderTree1->selectFolder(dir.path("left/inner")));
    EXPECT_EQ(panel->selectedFolderPath(0), dir.path("left/inner"));
    EXPECT_EQ(panel->selectedFolderPath(1), dir.path("right"));
    // The five options on the folder page, top to bottom, in 12 points, none ticked.
    QList<QCheckBox*> boxes;
    for (QCheckBox* box : k.picFolderSelection->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible()) boxes << box;
    std::sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    QStringList captions;
    for (const QCheckBox* box : boxes) {
        captions << box->text();
        EXPECT_EQ(box->font().pointSizeF(), 12) << box->text().toStdString();
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "Include Sub-Folders|Compare File Content Between Files|Show Only Different or Missing Files|Show Only Missing Files|"
              "Show Only Identical Files (Content Based)");
    EXPECT_EQ(k.cmdSyncHelp->text(), QStringLiteral("      Help with Synchronization"));
    EXPECT_TRUE(k.cmdSyncHelp->isVisible());
    EXPECT_FALSE(k.cmdDeselectFolders->isVisible());
    EXPECT_TRUE(k.lblFolderComments->caption().endsWith(QStringLiteral("other selections.")));
    // The options keep each other consistent, whoever sets them.
    k.chkSyncOnlyIdentical->setChecked(true);
    EXPECT_TRUE(k.chkSyncCompareContent->isChecked());
    k.chkSyncCompareContent->setChecked(false);
    EXPECT_FALSE(k.chkSyncOnlyIdentical->isChecked());
}

// Synchronisation with the trees to be expanded: both trees open at the default folder; without
// the setting neither does.
TEST_F(CriteriaPanelTest, SynchronisationExpandsBothTreesAtTheDefaultFolder) {
    TestDir dir;
    dir.folder("start/left");
    dir.folder("start/right");
    sessionOptions().defaultFolderPath(dir.path("start"));
    for (const bool expanded : {true, false}) {
        SCOPED_TRACE(expanded);
        sessionOptions().folderexpanded(expanded);
        cSelectOps* panel = open(25);
        ASSERT_TRUE(panel);
        for (FolderTreeView* tree : {panel->controls().folderTree1, panel->controls().folderTree2}) {
            ASSERT_TRUE(tree);
            EXPECT_EQ(tree->selectedFolder(), dir.path("start"));
            EXPECT_EQ(tree->isExpanded(tree->currentIndex()), expanded);
        }
    }
}

// The pattern page as a user meets it: the types grid's fourteen rows (the picture row trimmed),
// the entry box refusing a 26th character; patterns typed and added with "Add Pattern" by their
// form, a duplicate refused, blank text ignored; a predefined type's extensions added once by a
// double click; Delete and "Clear Pattern List"; leaving the box adds the waiting word.
TEST_F(CriteriaPanelTest, PatternPageByTheUsersHand) {
    sessionOptions();
    cSelectOps* panel = open(2);
    const SelectOpsControls& k = panel->controls();
    QTabBar* tabs = k.tabCriteria;
    int tab = 0;
    while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String("File Types/Extensions")) ++tab;
    ASSERT_LT(tab, tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    ASSERT_TRUE(k.picFileTypes->isVisible());

    GridView* types = k.grdFileTypes;
    QStringList typeRows;
    for (int r = 0; r < types->Rows(); ++r) typeRows << types->TextMatrix(r, 0) + QLatin1Char('|') + types->TextMatrix(r, 1);
    const QStringList expectedTypes = {
        "File Type|Extensions",
        "Music and Sound|WAV MID MP3 WMA RMI",
        "Pictures|BMP JPG WMF DIB RLE EMF JPEG PNG GIF TIFF TIF EXI EXIF ICO APM JPE JBIG JNG MNG PSD TARGA TGA PCD PCX "
        "KOALA KOA RAS IFF LBM CUT XBM XPM WBMP PBM PGM PPM PBMRAW PGMRAW PPMRAW",
        "Text Files|TXT",
        "Video|AVI ASF WMV MPG MPEG M1V MP2",
        "Microsoft Word Documents|DOC",
        "Microsoft Excel Spreadsheets|XLS XLW",
        "Microsoft PowerPoint Presentations|PPT",
        "Dynamic Link Libraries|DLL OCX",
        "Program Files|EXE",
        "Web Pages|HTM HTML ASP",
        "XML Files|XML",
        "Initialization Files|INI",
        "Zip Files|ZIP",
        "Temporary Files|TMP TEMP ~* ~*.*",
    };
    EXPECT_EQ(typeRows.join(QLatin1Char('\n')).toStdString(), expectedTypes.join(QLatin1Char('\n')).toStdString());

    QLineEdit* entry = k.txtPattern;
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(entry->text().toStdString(), "abcdefghijklmnopqrstuvwxy");
    entry->clear();

    GridView* list = k.grdPatterns;
    EXPECT_EQ(patterns(list).join(QLatin1Char('|')).toStdString(), "File Pattern");
    const auto type = [&](const char* text) {
        entry->setFocus();
        QTest::keyClicks(entry, QString::fromLatin1(text));
        EXPECT_TRUE(press(*win, QStringLiteral("Add Pattern")));
    };
    struct Case {
        const char* typed;
        const char* added;
    };
    for (const Case& c : {Case{"abc", "*abc*.*"}, Case{".txt", "*.txt"}, Case{"a*.b", "a*.b"}, Case{"  x  ", "*x*.*"}}) {
        type(c.typed);
        EXPECT_EQ(patterns(list).last().toStdString(), c.added) << c.typed;
        EXPECT_TRUE(entry->text().isEmpty());
    }
    TestEnv::answer(QStringLiteral("abc is already included in the list"), QStringLiteral("OK"));
    type(" abc ");
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_TRUE(entry->text().isEmpty());
    type("   ");
    EXPECT_EQ(entry->text(), QStringLiteral("   "));
    EXPECT_EQ(list->Rows(), 5);
    EXPECT_TRUE(k.cmdAddPattern->isEnabled());
    entry->clear();

    // "Temporary Files" twice: its patterns once; "Text Files": its pattern was typed already.
    for (int row : {14, 14, 3}) QTest::mouseDClick(types->viewport(), Qt::LeftButton, {}, GridInput::cellPoint(*types, row, 0));
    EXPECT_EQ(patterns(list).mid(5).join(QLatin1Char('|')).toStdString(), "*.tmp|*.temp|*.~*|~*.*");
    EXPECT_EQ(list->Rows(), 9);

    GridInput::click(*list, 1, 0);
    GridInput::key(*list, Qt::Key_Delete);
    EXPECT_EQ(patterns(list).mid(1, 2).join(QLatin1Char('|')).toStdString(), "*.txt|a*.b");
    GridInput::click(*types, 1, 0);
    GridInput::key(*types, Qt::Key_Delete);
    EXPECT_EQ(types->Rows(), 15);

    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("zip"));
    win->TextCtl_LostFocus(1);
    EXPECT_EQ(patterns(list).last().toStdString(), "*zip*.*");

    ASSERT_TRUE(press(*win, QStringLiteral("Clear Pattern List")));
    EXPECT_EQ(patterns(list).join(QLatin1Char('|')).toStdString(), "File Pattern");
    EXPECT_TRUE(k.cmdClearPatterns->isEnabled());
    GridInput::key(*list, Qt::Key_Delete);
    EXPECT_EQ(list->Rows(), 1);
}

// Enter in the pattern box adds the typed pattern, as the Add Pattern button does; Enter in any
// other text box of the panel is not programmed. A text box given the focus selects its text.
TEST_F(CriteriaPanelTest, EnterInThePatternBoxAddsItElsewhereNotProgrammed) {
    sessionOptions();
    cSelectOps* panel = open(2);
    const SelectOpsControls& k = panel->controls();
    QTabBar* tabs = k.tabCriteria;
    const auto showTab = [&](const char* caption) {
        int tab = 0;
        while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String(caption)) ++tab;
        ASSERT_LT(tab, tabs->count()) << caption;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    };
    showTab("File Types/Extensions");
    QLineEdit* entry = k.txtPattern;
    ASSERT_TRUE(entry->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), entry);
    QTest::keyClicks(entry, QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(patterns(k.grdPatterns).join(QLatin1Char('|')).toStdString(), "File Pattern|*abc*.*");
    EXPECT_TRUE(entry->text().isEmpty());

    showTab("Text Search");
    QLineEdit* from = k.txtSearchText[0];
    ASSERT_TRUE(from->isVisible());
    from->setText(QStringLiteral("100"));
    from->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), from);
    EXPECT_EQ(from->selectedText(), QStringLiteral("100"));
    TestEnv::answer(QStringLiteral("Not ProgrammedfrmMainTextCtl_KeyPress"), QStringLiteral("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(patterns(k.grdPatterns).size(), 2);
}

// The duplicate page: the first protocol and its note; choosing another protocol shows its
// note; the reload button and its hint only while saved results exist. The size page: all
// sizes in kilobytes, its boxes hidden.
TEST_F(CriteriaPanelTest, DuplicateAndSizePagesFirstState) {
    sessionOptions();
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        if (saved) QFile(ws->path() + QStringLiteral("/DupSave/DUPSAVE.DAT")).open(QIODevice::WriteOnly);
        cSelectOps* panel = open(1);
        const SelectOpsControls& k = panel->controls();
        EXPECT_EQ(k.cmdReloadSearch->isVisible(), saved);
        EXPECT_EQ(k.lblDupNote[2]->isVisible(), saved);
        EXPECT_TRUE(k.lblDupNote[1]->isVisible());
        EXPECT_TRUE(k.optDupProtocol[0]->isChecked());
        EXPECT_TRUE(k.lblDupNote[0]->caption().startsWith(QStringLiteral("Identical File Names\r\n\r\nThis search")));
        k.optDupProtocol[2]->setChecked(true);
        EXPECT_EQ(k.lblDupNote[0]->caption(), cSelectOps::setDupLabelText(2));
        EXPECT_FALSE(k.optDupProtocol[0]->isChecked());
        EXPECT_TRUE(k.optSizeUnit[1]->isChecked());  // another group keeps its choice
        EXPECT_TRUE(k.optSizeRange[0]->isChecked());
        for (const QLineEdit* box : {k.txtSizeFrom.data(), k.txtSizeTo.data()}) {
            EXPECT_TRUE(box->isHidden());
            EXPECT_EQ(box->maxLength(), 10);
        }
        EXPECT_TRUE(k.lblSizeUnit->isHidden());
        EXPECT_EQ(k.lblSizeTo->caption(), QStringLiteral(" to "));
    }
    EXPECT_TRUE(cSelectOps::setDupLabelText(4).isEmpty());
    EXPECT_TRUE(cSelectOps::setDupLabelText(-1).isEmpty());
}

// The size page as a user reads it after clicking its tab: the unit heading in bold, the three
// units side by side 120 apart with kilobytes of 1,024 bytes chosen, and the four size choices
// one under the other 350 apart with all sizes chosen.
TEST_F(CriteriaPanelTest, SizePageShowsItsUnitsAndChoices) {
    sessionOptions();
    cSelectOps* panel = open(2);
    const SelectOpsControls& k = panel->controls();
    clickTab(k.tabCriteria, "Limit Size");
    ASSERT_TRUE(k.picSize->isVisible());
    const auto shownOptions = [](const QWidget* frame) {
        QList<QRadioButton*> out;
        for (QRadioButton* o : frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (o->isVisible()) out << o;
        return out;
    };
    const auto texts = [](const QList<QRadioButton*>& options) {
        QStringList out;
        for (const QRadioButton* o : options) out << o->text() + (o->isChecked() ? QStringLiteral(" [chosen]") : QString());
        return out.join(QLatin1Char('|')).toStdString();
    };

    const QList<AutoLabel*> headings = k.picSizeUnits->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headings.size(), 1);
    EXPECT_EQ(headings[0]->caption(), QStringLiteral("Indicate size measure as Bytes, KBytes, or MBytes"));
    EXPECT_TRUE(headings[0]->font().bold());
    QList<QRadioButton*> units = shownOptions(k.picSizeUnits);
    std::sort(units.begin(), units.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    EXPECT_EQ(texts(units), "Bytes (1 Character)|KBytes (1,024 bytes) [chosen]|MBytes (1,048,576 bytes)");
    for (qsizetype i = 0; i < units.size(); ++i) {
        EXPECT_NEAR(topTw(units[i]), 475, 15) << i;
        if (i > 0) EXPECT_NEAR(leftTw(units[i]) - (leftTw(units[i - 1]) + widthTw(units[i - 1])), 120, 15) << i;
    }
    EXPECT_NEAR(leftTw(units.value(0)), 145, 15);

    QList<QRadioButton*> sizes = shownOptions(k.picSizeRange);
    std::sort(sizes.begin(), sizes.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    EXPECT_EQ(texts(sizes), "All Files Regardless of Size [chosen]|Files Larger Than: |Files Smaller Than: |Files Between: ");
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        EXPECT_NEAR(leftTw(sizes[i]), 145, 15) << i;
        EXPECT_NEAR(topTw(sizes[i]), 125 + 350 * i, 15) << i;
    }
    // Nothing else stands in the size frame until a size is chosen.
    for (const QWidget* w : k.picSizeRange->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) EXPECT_TRUE(qobject_cast<const QRadioButton*>(w)) << w->metaObject()->className();
}

// The pattern page's notes as a user reads them after clicking its tab: the large centred
// "Leave Blank to Select All Files" over the list, the Delete hint below it, the entry advice
// and the types advice with its second line ten blanks in.
TEST_F(CriteriaPanelTest, PatternPageNotesSayWhatTheyShould) {
    sessionOptions();
    cSelectOps* panel = open(2);
    const SelectOpsControls& k = panel->controls();
    clickTab(k.tabCriteria, "File Types/Extensions");
    ASSERT_TRUE(k.picFileTypes->isVisible());
    ASSERT_GT(widthTw(k.picFileTypes), 11000);
    struct Note {
        const char* text;
        double points;
        Qt::Alignment horizontal;
        int left, top, width;  // -1: placed by the page's width
    };
    const Note notes[] = {
        {"Leave Blank to Select All Files", 14, Qt::AlignHCenter, 150, 150, 2500},
        {"Highlight list items and press the Delete Key to remove unwanted patterns.", 8, Qt::AlignHCenter, 150, 3400, 2800},
        {"The search may be limited to files which match specific patterns.  Enter the desired File Names and File Name "
         "Masks in the Text Entry Box Below.",
         8, Qt::AlignLeft, 2700, 100, 4000},
        {"You may also select from some pre-defined file types by selecting them from the grid below.\r\n"
         "          Double click to add them.",
         8, Qt::AlignLeft, 7000, 500, -1},
    };
    QList<const AutoLabel*> shown;
    for (const AutoLabel* l : k.picFileTypes->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly))
        if (l->isVisible()) shown << l;
    ASSERT_EQ(shown.size(), 4);
    for (const Note& n : notes) {
        SCOPED_TRACE(n.text);
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const AutoLabel* l) { return l->caption() == QLatin1String(n.text); });
        ASSERT_NE(found, shown.end());
        const AutoLabel* l = *found;
        EXPECT_EQ(l->font().pointSizeF(), n.points);
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, n.horizontal);
        EXPECT_TRUE(l->wordWrap());
        EXPECT_EQ(l->borderStyle(), 0);
        EXPECT_NEAR(leftTw(l), n.left, 15);
        EXPECT_NEAR(topTw(l), n.top, 15);
        EXPECT_NEAR(widthTw(l), n.width < 0 ? widthTw(k.picFileTypes) - 7300 : n.width, 15);
    }
}

// The duplicate page as the user first sees it: the four protocols one under another 350 apart,
// the first chosen, its note to the right of their frame; the information button 350 below the
// frame and the reload button 1200 below it, each with the same hint beside it at its top.
TEST_F(CriteriaPanelTest, DuplicatePagePlacesItsProtocolsButtonsAndHints) {
    sessionOptions();
    QFile(ws->path() + QStringLiteral("/DupSave/DUPSAVE.DAT")).open(QIODevice::WriteOnly);
    cSelectOps* panel = open(1);
    const SelectOpsControls& k = panel->controls();
    ASSERT_TRUE(k.picDuplicates->isVisible());
    const PictureBox* frame = k.picDupProtocols;
    EXPECT_NEAR(leftTw(frame), 150, 15);
    EXPECT_NEAR(topTw(frame), 150, 15);
    EXPECT_NEAR(widthTw(frame), 2300, 15);
    EXPECT_NEAR(heightTw(frame), 1600, 15);
    QList<QRadioButton*> options;
    for (QRadioButton* o : frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (o->isVisible()) options << o;
    std::sort(options.begin(), options.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    QStringList captions;
    for (qsizetype i = 0; i < options.size(); ++i) {
        captions << options[i]->text() + (options[i]->isChecked() ? QStringLiteral(" [chosen]") : QString());
        EXPECT_NEAR(leftTw(options[i]), 75, 15) << i;
        EXPECT_NEAR(topTw(options[i]), 90 + 350 * i, 30) << i;
    }
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "Identical File Names [chosen]|Exact Duplicates|Identical Content|non-Type Specific");

    const int frameBottom = topTw(frame) + heightTw(frame);
    const QString hint =
        QStringLiteral("Please click the button to the left for important information about conducting duplicate file searches.");
    const auto shownLabel = [&](const QString& caption, int top) -> const AutoLabel* {
        for (const AutoLabel* l : k.picDuplicates->findChildren<AutoLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisible() && l->caption() == caption && std::abs(topTw(l) - top) <= 15) return l;
        return nullptr;
    };
    struct Button {
        const char* caption;
        int below, height;
    };
    for (const Button& b : {Button{"Duplicate File Information", 350, 600}, Button{"Reload Previous Search", 1200, 1100}}) {
        SCOPED_TRACE(b.caption);
        const QPushButton* button = findButton(QString::fromLatin1(b.caption));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->parentWidget(), k.picDuplicates.data());
        EXPECT_NEAR(leftTw(button), 1000, 15);
        EXPECT_NEAR(topTw(button), frameBottom + b.below, 30);
        EXPECT_NEAR(heightTw(button), b.height, 15);
        const AutoLabel* beside = shownLabel(hint, topTw(button));
        ASSERT_TRUE(beside);
        EXPECT_NEAR(leftTw(beside), leftTw(button) + widthTw(button) + 200, 30);
        EXPECT_NEAR(widthTw(beside), 5200, 15);
        EXPECT_EQ(beside->font().pointSizeF(), 10);
    }
    const AutoLabel* note = k.lblDupNote[0];
    EXPECT_TRUE(note->isVisible());
    EXPECT_NEAR(leftTw(note), leftTw(frame) + widthTw(frame) + 75, 30);
    EXPECT_NEAR(topTw(note), 90, 15);
    EXPECT_NEAR(widthTw(note), 7300, 15);
    EXPECT_EQ(note->font().pointSizeF(), 10);
}

// Cancel goes home after the home timer: the panel and its record are released.
TEST_F(CriteriaPanelTest, CancelReleasesPanelAndRecord) {
    sessionOptions();
    open(2);
    EXPECT_TRUE(registered(QStringLiteral("cSelectOps")));
    EXPECT_TRUE(registered(QStringLiteral("cSearchCriteria")));
    ASSERT_TRUE(press(*win, QStringLiteral("Cancel Search Request")));
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    ASSERT_TRUE(waitFor([&] { return !win->cSelectOps; }));
    EXPECT_FALSE(registered(QStringLiteral("cSelectOps")));
    EXPECT_FALSE(registered(QStringLiteral("cSearchCriteria")));
    EXPECT_FALSE(win->currentSearch());
}

// Reload Previous Search has the window reload the saved duplicate results.
TEST_F(CriteriaPanelTest, ReloadHandsOverToTheSavedResults) {
    sessionOptions();
    QFile(ws->path() + QStringLiteral("/DupSave/DUPSAVE.DAT")).open(QIODevice::WriteOnly);
    QStringList log;
    FunctionFactory::Scoped duplicates(QStringLiteral("cDuplicates"), [&] { return std::make_shared<RecordingFunction>(QStringLiteral("cDuplicates"), &log); });
    AppState::reloadedDupProtocol = 3;
    cSelectOps* panel = open(1);
    EXPECT_TRUE(panel->controls().cmdReloadSearch->isVisible());
    ASSERT_TRUE(press(*win, QStringLiteral("Reload Previous Search")));
    EXPECT_EQ(AppState::reloadedDupProtocol, -1);
    EXPECT_EQ(ControlTag::tag(win->QSpecialTimer), QStringLiteral("RELOAD"));
    ASSERT_TRUE(waitFor([&] { return log.contains(QStringLiteral("cDuplicates.beginReload")); }));
    EXPECT_FALSE(win->cSelectOps);
}

// Help opens the duplicate topic (Word duplicates for operation 9) and the synchronisation topic.
TEST_F(CriteriaPanelTest, HelpContextsByOperation) {
    sessionOptions();
    const auto launched = [](int context) {
        return DialogService::instance().history().contains(QStringLiteral("LAUNCH\t") + HelpWindow::programHelpFile() + QLatin1Char('#') +
                                                             QString::number(context));
    };
    struct Case {
        int op;
        const char* caption;
        int context;
    };
    for (const Case& c : {Case{1, "Duplicate File Information", 1006}, Case{9, "About MS Word Duplicates", 1013},
                          Case{25, "      Help with Synchronization", 1010}}) {
        SCOPED_TRACE(c.op);
        DialogService::instance().clearHistory();
        open(c.op);
        ASSERT_TRUE(press(*win, QString::fromLatin1(c.caption)));
        EXPECT_TRUE(launched(c.context));
        EXPECT_TRUE(launched(1006) + launched(1010) + launched(1013) == 1);
        bool enabled = false;
        for (const QPushButton* b : win->findChildren<QPushButton*>())
            if (b->text() == QLatin1String(c.caption)) enabled = b->isEnabled();
        EXPECT_TRUE(enabled);
    }
}

// The save prompt: Cancel saves nothing; Save hands the trimmed name on and saves under it;
// the work area is usable again either way; releasing the panel closes the prompt.
TEST_F(CriteriaPanelTest, SavePromptSavesOnlyAName) {
    sessionOptions();
    std::shared_ptr<RecordingSelectOps> made;
    FunctionFactory::Scoped panels(QStringLiteral("cSelectOps"), [&] {
        made = std::make_shared<RecordingSelectOps>();
        return made;
    });
    open(2);
    TestEnv::answer(QStringLiteral("Save Search Criteria"), QStringLiteral("close"));
    ASSERT_TRUE(press(*win, QStringLiteral("Save Search Criteria")));
    EXPECT_TRUE(made->decisions.isEmpty());
    EXPECT_FALSE(made->saveCriteriaDialog());
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_TRUE(win->CommandCtl(14)->isEnabled());
    EXPECT_TRUE(QDir(ws->path() + QStringLiteral("/Searches")).isEmpty());

    {
        ToolsDialogDriver driver([&](frmTools& d) {
            EXPECT_FALSE(win->Qmatte->isEnabled());
            EXPECT_EQ(d.Tag(), QStringLiteral("SaveCriteria"));
            EXPECT_EQ(d.TextCtl(0)->text(), QStringLiteral("Enter Name Here"));
            win->passVariable(QStringLiteral("  Favourite  "));
            d.close();
        });
        ASSERT_TRUE(press(*win, QStringLiteral("Save Search Criteria")));
    }
    EXPECT_EQ(made->decisions, QStringList{"NO:Favourite"});
    EXPECT_TRUE(win->Qmatte->isEnabled());

    QPointer<frmTools> prompt;
    {
        ToolsDialogDriver driver([&](frmTools& d) {
            prompt = &d;
            win->ClearAllObjects(QStringLiteral("test"));
        });
        ASSERT_TRUE(press(*win, QStringLiteral("Save Search Criteria")));
    }
    EXPECT_FALSE(win->cSelectOps);
    EXPECT_TRUE(waitFor([&] { return prompt.isNull(); }));
    EXPECT_EQ(made->decisions, QStringList{"NO:Favourite"});
    EXPECT_TRUE(win->Qmatte->isEnabled());
}

// A button without a role says so and stays disabled; the date range editor opens and closes.
TEST_F(CriteriaPanelTest, UnknownButtonAndDateRangeEditor) {
    sessionOptions();
    cSelectOps* panel = open(2);
    const SelectOpsControls& k = panel->controls();
    win->CommandCtl.load(17);
    TestEnv::answer(QStringLiteral("Not Programmed17cSelectOpsuseCommandControl"), QStringLiteral("OK"));
    win->CommandCtl_Click(17);
    EXPECT_FALSE(win->CommandCtl(17)->isEnabled());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    // The range editor of the accessed dates, as a user opens and closes it.
    QTabBar* tabs = k.tabCriteria;
    int tab = 0;
    while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String("Select Dates")) ++tab;
    ASSERT_LT(tab, tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    const auto choose = [](QRadioButton* option) {
        ASSERT_TRUE(option->isVisible() && option->isEnabled()) << option->text().toStdString();
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        EXPECT_TRUE(option->isChecked()) << option->text().toStdString();
    };
    choose(k.optAccessedRange);
    choose(k.optAccessedQuick[3]);
    const QString readOut = k.cmdDateRange[0]->text();
    const QDate today = DatePageBuilder::today();
    EXPECT_EQ(readOut, DatePageBuilder::rangeCaption(today.addDays(-30), today));
    ASSERT_TRUE(press(*win, readOut));
    EXPECT_TRUE(k.cmdDateRange[0]->isHidden());
    EXPECT_TRUE(k.optAccessedQuick[3]->isHidden());
    EXPECT_TRUE(k.dtpDateFrom[0]->isVisible());
    EXPECT_TRUE(k.dtpDateTo[0]->isVisible());
    ASSERT_TRUE(press(*win, QStringLiteral("Accept Date Values")));
    EXPECT_TRUE(k.cmdDateRange[0]->isVisible());
    EXPECT_TRUE(k.cmdDateRange[0]->isEnabled());
    EXPECT_TRUE(k.optAccessedQuick[3]->isVisible());
    EXPECT_TRUE(k.optAccessedQuick[3]->isEnabled());
    for (const QWidget* w : {static_cast<QWidget*>(k.dtpDateFrom[0]), static_cast<QWidget*>(k.dtpDateTo[0]),
                             static_cast<QWidget*>(k.cmdAcceptDates[0])})
        EXPECT_TRUE(w->isHidden());
    // The other kinds' editors stay closed.
    for (size_t g = 1; g < 3; ++g) EXPECT_TRUE(k.dtpDateFrom[g]->isHidden()) << g;
}

// The range pickers take typed dates as a date field does: a click on a part of the date (day,
// month or year) marks that part, and what is typed replaces it: a year by its digits, a month by
// its number even where it shows by name. The read-out follows once the dates are accepted.
TEST_F(CriteriaPanelTest, TypedDayMonthAndYearChangeARangePicker) {
    cSelectOps* panel = open(2);
    ASSERT_TRUE(panel);
    const SelectOpsControls& k = panel->controls();
    QTabBar* tabs = k.tabCriteria;
    int tab = 0;
    while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String("Select Dates")) ++tab;
    ASSERT_LT(tab, tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    for (QRadioButton* option : {k.optModifiedRange.data(), k.optModifiedQuick[3].data()}) {
        ASSERT_TRUE(option->isVisible() && option->isEnabled()) << option->text().toStdString();
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    ASSERT_TRUE(press(*win, k.cmdDateRange[2]->text()));
    QDateTimeEdit* from = k.dtpDateFrom[2];
    ASSERT_TRUE(from->isVisible());
    from->setDate(QDate(2025, 1, 31));
    const auto type = [](const char* keys) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
    };
    ASSERT_EQ(from->text(), QStringLiteral("31 Jan 2025"));  // the tests' locale
    ASSERT_TRUE(DateFieldInput::clickPart(*from, QStringLiteral("2025")));
    type("2024");
    EXPECT_EQ(from->date(), QDate(2024, 1, 31));
    ASSERT_TRUE(DateFieldInput::clickPart(*from, QStringLiteral("Jan")));
    type("7");
    EXPECT_EQ(from->date(), QDate(2024, 7, 31));
    ASSERT_TRUE(DateFieldInput::clickPart(*from, QStringLiteral("Jul")));
    type("11");  // November has 30 days
    EXPECT_EQ(from->date(), QDate(2024, 11, 30));
    ASSERT_TRUE(DateFieldInput::clickAt(*from, 0));
    type("9");
    EXPECT_EQ(from->date(), QDate(2024, 11, 9));
    QDateTimeEdit* to = k.dtpDateTo[2];
    to->setDate(QDate(2025, 3, 15));
    ASSERT_TRUE(DateFieldInput::clickPart(*to, QStringLiteral("Mar")));
    type("12");
    EXPECT_EQ(to->date(), QDate(2025, 12, 15));
    ASSERT_TRUE(press(*win, QStringLiteral("Accept Date Values")));
    EXPECT_EQ(k.cmdDateRange[2]->text(), QStringLiteral("9 Nov 2024 - 15 Dec 2025"));
}

// A whole date typed into a range picker after a click on its first part, as a user types it:
// the parts one after the other, with or without separators (a separator right after a part
// that is complete moves no further), a day past the end of the month shown kept for the month
// typed after it. Every one of the six pickers (from and to of accessed, created, modified).
TEST_F(CriteriaPanelTest, TypedWholeDatesGiveTheDateTyped) {
    cSelectOps* panel = open(2);
    ASSERT_TRUE(panel);
    const SelectOpsControls& k = panel->controls();
    QTabBar* tabs = k.tabCriteria;
    int tab = 0;
    while (tab < tabs->count() && tabs->tabText(tab) != QLatin1String("Select Dates")) ++tab;
    ASSERT_LT(tab, tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QRadioButton* ranges[] = {k.optAccessedRange, k.optCreatedRange, k.optModifiedRange};
    QRadioButton* quick[] = {k.optAccessedQuick[3], k.optCreatedQuick[3], k.optModifiedQuick[3]};
    const struct {
        QDate shown;
        const char* typed;
        QDate date;
    } cases[] = {
        {QDate(2025, 1, 31), "19 12 2026", QDate(2026, 12, 19)}, {QDate(2025, 1, 31), "19122026", QDate(2026, 12, 19)},
        {QDate(2025, 1, 31), "19/12/2026", QDate(2026, 12, 19)}, {QDate(2025, 3, 15), "1 2 2026", QDate(2026, 2, 1)},
        {QDate(2025, 3, 15), "01022026", QDate(2026, 2, 1)},     {QDate(2025, 1, 31), "5 5 2025", QDate(2025, 5, 5)},
        {QDate(2025, 2, 28), "31 12 2025", QDate(2025, 12, 31)}, {QDate(2025, 1, 31), "29 2 2024", QDate(2024, 2, 29)},
        {QDate(2025, 1, 31), "3 11 2026", QDate(2026, 11, 3)},   {QDate(2025, 1, 31), "19 Dec 2026", QDate(2026, 12, 19)},
    };
    for (size_t g = 0; g < 3; ++g) {
        for (QRadioButton* option : {ranges[g], quick[g]}) {
            ASSERT_TRUE(option->isVisible() && option->isEnabled()) << option->text().toStdString();
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        }
        ASSERT_TRUE(press(*win, k.cmdDateRange[g]->text()));
        for (QDateTimeEdit* field : {k.dtpDateFrom[g].data(), k.dtpDateTo[g].data()}) {
            ASSERT_TRUE(field->isVisible());
            for (const auto& c : cases) {
                SCOPED_TRACE(std::to_string(g) + (field == k.dtpDateFrom[g].data() ? " from " : " to ") + c.typed);
                field->setDate(c.shown);
                ASSERT_TRUE(DateFieldInput::clickAt(*field, 0));
                ASSERT_TRUE(QApplication::focusWidget());
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
                EXPECT_EQ(field->date(), c.date) << field->text().toStdString();
            }
        }
        ASSERT_TRUE(press(*win, QStringLiteral("Accept Date Values")));
        EXPECT_EQ(k.cmdDateRange[g]->text(), QStringLiteral("19 Dec 2026 - 19 Dec 2026"));
    }
}
