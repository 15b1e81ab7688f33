#include "support/GenericCommandsFixture.h"
#include "support/WaitFor.h"
#include "support/DialogModeGuard.h"
#include "support/widgets/Trigger.h"
#include "core/StringTable.h"
#include "platform/widgets/HelpWindow.h"
#include <QTest>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace GenericCommandsDispatchTestParts {

// A window whose zip viewer, while it runs, has the user click another bar button.
class NestingWindow : public GenericShellWindow {
public:
    int nestedIndex = -1;
    QStringList viewed;
    void processZipFileViewer() override {
        viewed << QStringLiteral("zip");
        if (nestedIndex > 0) QBarButton_Click(nestedIndex);
    }
    void processImageItemClick() override { viewed << QStringLiteral("image"); }
};

int barButton(frmGeneric& w, const QString& caption) {
    const int index = w.QBarButton.ubound() + 1;
    w.QBarButton.load(index)->Caption(caption);
    return index;
}

NestingWindow* designed(const QString& mode) {
    auto* w = new NestingWindow;
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    w->DesignForm(mode);
    return w;
}

}  // namespace GenericCommandsDispatchTestParts
using namespace GenericCommandsDispatchTestParts;

// Every caption of the command table finds its own row, in the table's order (the single-file
// delete before the list one; the two aliases share a row); "Print Sample" has a row of its own;
// anything else, letter case or a blank more included, has none.
TEST(GenericCommandsDispatch, CaptionTableOrder) {
    const std::pair<const char*, int> rows[] = {
        {"Close Display", 1},
        {"Open the Help File", 2},
        {"Delete Selected Files", 3},
        {"Delete Selected File", 3},
        {"Send Files to Pending Deletes", 4},
        {"Delete Folder Structure", 5},
        {"Delete Folder Structure (Recycle)", 6},
        {"Show Zipped File Contents", 7},
        {"View Image", 8},
        {"Delete All Files", 9},
        {"Compare Files bit by bit", 10},
        {"Rename Multiple Files", 11},
        {"Move, Copy, or Archive Selected File(s)", 12},
        {"Delete Selected File(s)", 13},
        {"Delete Files in Selected Folders", 14},
        {"PRINTGRIDFILEINFO", 15},
        {"PRINTFOLDER", 15},
        {"Select All Files", 16},
        {"Information", 17},
        {"Set Marked Folders and Close Form", 18},
        {"Select Next Item", 19},
        {"Select Previous Item", 20},
        {"Show Shortcut Information", 21},
        {"File Information", 22},
        {"View Hex Dump", 23},
        {"Copy File Name to Clipboard", 24},
        {"Launch File or Program", 25},
        {"Print File or Document", 26},
        {"Print Text", 27},
        {"Print Image", 28},
        {"View Text", 29},
        {"View File with QuikView Plus", 30},
        {"Print Hex Dump", 31},
        {"Play Audio", 32},
        {"Print Selected Lines from Hex Dump", 33},
        {"Set Display Font", 34},
        {"Search Hex Dump", 35},
        {"Export Selected Results", 36},
        {"Save Selected Results", 37},
        {"Print File Information", 38},
        {"Hide/Show Left Side Menu", 39},
        {"View Files by Folder", 40},
        {"Print Grid", 41},
        {"View XML File as Outline", 42},
        {"View INI File as Outline", 43},
        {"Set Base for Content", 44},
        {"Resize Image to Actual Size", 45},
        {"Resize to Window Size", 46},
        {"Save Image to Disk", 47},
        {"Print Analysis", 48},
        {"Unzip File", 49},
        {"Print Sample", 50},
        {"Play Media", 0},
        {"close display", 0},
        {"Print Grid ", 0},
        {"Export Icon to Disk", 0},
        {"Set Selected Folders and Sub-Folders", 0},
        {"Show Pending Deletes", 0},
    };
    for (const auto& [caption, row] : rows) EXPECT_EQ(frmGeneric::commandRow(QString::fromLatin1(caption)), row) << caption;
}

// The ten top menus of a generic window and their items' captions, in the order the window is
// designed with; the item arrays A to J are those menus' items.
TEST(GenericCommandsDispatch, TopMenusAndTheirItems) {
    GenericCommandsEnv env;
    const std::pair<const char*, QStringList> menus[] = {
        {"Program F&unctions", {"Show Pending Deletes", "Hide/Show Left Side Menu", "Close Display"}},
        {"&Operations",
         {"Print File Information", "Print Text", "Set Display Font", "Print Hex Dump",
          "Print Selected Lines from Hex Dump", "Search Hex Dump", "Export Icon to Disk", "Print Sample",
          "Print Analysis"}},
        {"&Management",
         {"Archive Selected Files", "Move Selected Files", "Send Selected Files to Recycle Bin",
          "Delete Selected Pending Files", "Erase Selected Files", "Print Pending Items List",
          "Remove Selected Items (NO DELETE)", "Remove Files with Cautions", "Select All Pending Delete Files"}},
        {"&Navigation", {"Select Previous Item", "Select Next Item"}},
        {"&Image Tools", {"Print Image", "Resize Image to Actual Size", "Save Image to Disk"}},
        {"File &Tools",
         {"Delete Selected File",
          "File Information",
          "Copy File Name to Clipboard",
          "Rename File",
          "View Text",
          "View Image",
          "Play Media",
          "Play Audio",
          "Show Font",
          "Show Zipped File Contents",
          "Unzip File",
          "Show Cabinet File Contents",
          "View XML File as Outline",
          "View INI File as Outline",
          "Launch Default Browser",
          "View Embedded Icons",
          "View Word Text Content",
          "Show Shortcut Information",
          "Launch File or Program",
          "Print File or Document",
          "Set Base for Content",
          "View Hex Dump",
          "Toggle Thumbnail Images",
          "View File with QuikView Plus"}},
        {"&List Functions",
         {"Delete Selected File(s)", "Move, Copy, or Archive Selected File(s)", "Compare Files bit by bit",
          "Print Grid", "View Files by Folder", "Export Selected Results", "Set Attributes on Selected Files",
          "Select All Files"}},
        {"Delete Tool", {"Delete All Files", "Delete Files in Selected Folders"}},
        {"Folder Delete",
         {"Send Files to Pending Deletes", "Delete Folder Structure (Recycle)", "Delete Folder Structure"}},
        {"&Help", {"Open the Help File"}},
    };
    QPointer<NestingWindow> w = designed(QStringLiteral("Listing of Files"));
    const QList<QAction*>* arrays[] = {&w->QGenericMenuA, &w->QGenericMenuB, &w->QGenericMenuC, &w->QGenericMenuD,
                                       &w->QGenericMenuE, &w->QGenericMenuF, &w->QGenericMenuG, &w->QGenericMenuH,
                                       &w->QGenericMenuI, &w->QGenericMenuJ};
    ASSERT_EQ(w->QGenericMenu.size(), 10);
    for (int m = 0; m < 10; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(w->QGenericMenu[m]->title(), QString::fromLatin1(menus[m].first));
        QStringList items;
        // An item shows the Linux name where one is kept and sends its own caption when clicked.
        for (const QAction* a : *arrays[m]) items << StringTable::original(a->text());
        EXPECT_EQ(items.join(QLatin1Char('|')).toStdString(), menus[m].second.join(QLatin1Char('|')).toStdString());
    }
    delete w.data();
}

// A click before DesignForm has finished does nothing; afterwards an unknown caption gives the
// fallback with the call trace and the caption twice, and its bar button comes back enabled.
TEST(GenericCommandsDispatch, BusyUntilDesignedThenTheFallback) {
    GenericCommandsEnv env;
    QPointer<NestingWindow> w = new NestingWindow;
    w->Tag(QStringLiteral("Hex Dump"));
    w->genericMenuClick(QStringLiteral("Play Media"));
    EXPECT_EQ(GenericCommandsEnv::boxes(QStringLiteral("Not Programmed")), 0);
    w->Caption(QStringLiteral("Hex Dump"));
    w->noShowMe(true);
    w->DesignForm(QStringLiteral("Hex Dump"));
    const int b = barButton(*w, QStringLiteral("Play Media"));
    const QString text = QStringLiteral("Not Programmed: frmGeneric>Hex Dump<genericMenuClickPlay MediaPlay Media");
    TestEnv::answer(text, QStringLiteral("OK"));
    w->QBarButton_Click(b);
    EXPECT_EQ(GenericCommandsEnv::boxes(text), 1);
    EXPECT_TRUE(w->QBarButton(b)->isEnabled());
    EXPECT_EQ(w->lastBarButton, b);
    EXPECT_FALSE(w->menuClickBusy());
    delete w.data();
}

// A second bar button clicked while a command runs waits disabled, its command never runs, and
// the running command's end enables the button recorded last. Rows that end on their own leave
// their button disabled; an index that names no button (999 after a rebuild) enables nothing.
TEST(GenericCommandsDispatch, BarButtonsNestingAndOwnEnds) {
    GenericCommandsEnv env;
    QPointer<NestingWindow> w = designed(QStringLiteral("Listing of Files"));
    const int zip = barButton(*w, QStringLiteral("Show Zipped File Contents"));
    const int image = barButton(*w, QStringLiteral("View Image"));
    w->nestedIndex = image;
    w->QBarButton_Click(zip);
    EXPECT_EQ(w->viewed, QStringList{QStringLiteral("zip")});
    EXPECT_FALSE(w->QBarButton(zip)->isEnabled());
    EXPECT_TRUE(w->QBarButton(image)->isEnabled());
    EXPECT_FALSE(w->menuClickBusy());

    // "Delete Selected File" ends on its own: the window stays, its button waits.
    const int del = barButton(*w, QStringLiteral("Delete Selected File"));
    w->QBarButton_Click(del);
    EXPECT_FALSE(w->QBarButton(del)->isEnabled());
    EXPECT_FALSE(w->menuClickBusy());
    EXPECT_TRUE(w->isVisible() || w->noShowMe());

    // 999 enables nothing and breaks nothing.
    w->QBarButton(image)->setEnabled(false);
    w->lastBarButton = 999;
    w->genericMenuClick(QStringLiteral("View Image"));
    EXPECT_FALSE(w->QBarButton(image)->isEnabled());
    EXPECT_EQ(w->viewed.last(), QStringLiteral("image"));

    // "Close Display" leaves its button disabled and the window goes.
    const int close = barButton(*w, QStringLiteral("Close Display"));
    w->QBarButton_Click(close);
    EXPECT_FALSE(w->menuClickBusy());
    if (w) EXPECT_FALSE(w->QBarButton(close)->isEnabled());
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}

// The sizing item and its button always carry the other choice; each click renders again.
TEST(GenericCommandsDispatch, ImageSizingPairToggles) {
    GenericCommandsEnv env;
    QPointer<NestingWindow> w = designed(QStringLiteral("Image Display"));
    w->resizeButton = barButton(*w, QStringLiteral("Resize Image to Actual Size"));
    w->fitImageToWindow = true;
    QAction* item = w->QGenericMenuE[1];
    item->trigger();
    EXPECT_FALSE(w->fitImageToWindow);
    EXPECT_EQ(item->text(), QStringLiteral("Resize to Window Size"));
    EXPECT_EQ(w->QBarButton(w->resizeButton)->Caption(), QStringLiteral("Resize to Window Size"));
    w->QBarButton_Click(w->resizeButton);
    EXPECT_TRUE(w->fitImageToWindow);
    EXPECT_EQ(item->text(), QStringLiteral("Resize Image to Actual Size"));
    EXPECT_EQ(w->QBarButton(w->resizeButton)->Caption(), QStringLiteral("Resize Image to Actual Size"));
    EXPECT_TRUE(w->QBarButton(w->resizeButton)->isEnabled());
    EXPECT_EQ(w->ran.count(QStringLiteral("refreshImage")) >= 2, true);
    delete w.data();
}

// Help as the user reaches it: "Open the Help File" of a list's Help menu shows topic 1000 above
// the main window; the folder picker's bar button "Information" shows topic 1008 above the
// picker itself.
TEST(GenericCommandsDispatch, HelpTopicsAndTheirOwners) {
    GenericCommandsEnv env;
    QPointer<GenericShellWindow> list = genericCommandsList(QStringLiteral("Listing of Files"), {QStringLiteral("#\tFile Name\tFolder Path")});
    list->show();
    QPointer<frmGeneric> w = genericCommandsPicker();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    {
        DialogModeGuard real;
        ASSERT_TRUE(trigger(*list, QStringLiteral("Open the Help File")));
        QPointer<HelpWindow> help = HelpWindow::current();
        ASSERT_TRUE(help);
        EXPECT_EQ(help->source().fragment(), QStringLiteral("1000"));
        EXPECT_EQ(help->parentWidget(), &env.main);
        ASSERT_TRUE(press(*w, QStringLiteral("Information")));
        ASSERT_EQ(HelpWindow::current(), help.data());
        EXPECT_EQ(help->source().fragment(), QStringLiteral("1008"));
        EXPECT_EQ(help->parentWidget(), w.data());
        HelpWindow::closeAll();
        EXPECT_TRUE(waitFor([&] { return HelpWindow::current() == nullptr; }));
    }
    w->Unload();
    list->Unload();
    EXPECT_TRUE(waitFor([&] { return w.isNull() && list.isNull(); }));
}
