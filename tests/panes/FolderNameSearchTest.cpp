#include "shell/PanelFixture.h"
#include "panes/cFolderNameSearch.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "support/TestDir.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/GridView.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/cPrintFunctions.h"
#include "ui/criteria/cSelectOps.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QPrinter>
#include <algorithm>

// Folder-name searches of a fixture (Photos, x/PHOTOS, Temp/x, mytempfiles, other) from the criteria
// panel's Process into the pane of the real main window.
class FolderNameSearchTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (const char* f : {"searched/Photos", "searched/x/PHOTOS", "searched/Temp/x", "searched/mytempfiles", "searched/other"}) dir.folder(f);
        sessionOptions().defaultFolderPath(dir.path());
        showWithClient(900, 640);
        DialogService::instance().clearHistory();
    }
    cFolderNameSearch* search(const QStringList& names, bool exact) {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Folder Name Search"));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no panel";
            return nullptr;
        }
        const SelectOpsControls& c = panel->controls();
        FolderTreeView* tree = c.folderTree1;
        EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        for (qsizetype k = 0; k < names.size(); ++k) c.txtSearchText[static_cast<size_t>(k)]->setText(names[k]);
        c.chkFolderNameExact->setChecked(exact);
        win->CommandCtl_Click(8);
        EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("BeginSearch"));
        win->QTimerCtl->stop();
        win->beginSearch();
        return dynamic_cast<cFolderNameSearch*>(win->cFolderNameSearch.get());
    }
    // Presses the shown button of the pane that reads the caption, as a user finds it.
    void press(const QString& caption) {
        for (int i = 1; i <= 4; ++i) {
            QPushButton* b = win->CommandCtl.exists(i) ? win->CommandCtl.at(i) : nullptr;
            if (b && b->isVisible() && b->text().trimmed() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    QStringList column(const GridView& g, int col) const {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
        return out;
    }
    TestDir dir;
};

// Substring and whole-component matches; the real paths with their "/" numbered from 0; a
// folder matched by two names listed twice; no match gives the message and no pane.
TEST_F(FolderNameSearchTest, MatchesByNameAndExactness) {
    struct Case {
        QStringList names;
        bool exact;
        QStringList folders;  // below the fixture; empty: nothing matched
    };
    const Case cases[] = {
        {{"photos"}, false, {"searched/Photos/", "searched/x/PHOTOS/"}},
        {{" PHOTOS "}, true, {"searched/Photos/", "searched/x/PHOTOS/"}},
        // A folder below a matching folder matches too; whole names are sought in every
        // component of the path, the innermost and those above it.
        {{"temp"}, false, {"searched/mytempfiles/", "searched/Temp/", "searched/Temp/x/"}},
        {{"temp"}, true, {"searched/Temp/", "searched/Temp/x/"}},
        {{"mytemp", "tempfiles"}, false, {"searched/mytempfiles/", "searched/mytempfiles/"}},
        {{"tempfiles"}, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.names.join(QLatin1Char(',')).toStdString() + (k.exact ? " exact" : ""));
        DialogService::instance().clearHistory();
        if (k.folders.isEmpty()) TestEnv::answer(QStringLiteral("No Folders met the search criteria"), QStringLiteral("OK"));
        cFolderNameSearch* pane = search(k.names, k.exact);
        if (k.folders.isEmpty()) {
            EXPECT_FALSE(pane);
            EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
            EXPECT_FALSE(win->Grid.exists(1));
            EXPECT_TRUE(win->QSpecialTimer->isActive());
            win->QSpecialTimer->stop();
            win->callStart();
            continue;
        }
        ASSERT_TRUE(pane);
        GridView* grid = pane->grid();
        EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("#"));
        EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Folder Path"));
        QStringList numbers;
        QStringList expected;
        for (qsizetype i = 0; i < k.folders.size(); ++i) {
            numbers << QString::number(i);
            expected << dir.path(k.folders[i]);
        }
        EXPECT_EQ(column(*grid, 0), numbers);
        QStringList shown = column(*grid, 1);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        press(QStringLiteral("Close Results"));
        EXPECT_FALSE(win->cFolderNameSearch);
        EXPECT_FALSE(win->Grid.exists(1));
        win->QSpecialTimer->stop();
        win->callStart();
    }
}

// The pane: its title, the tree following the grid, the tree button and a resize, the printed
// grid, and "Open Kavrix Explorer" keeping the row's real path for the return home.
TEST_F(FolderNameSearchTest, TreeButtonsAndExplorer) {
    cFolderNameSearch* pane = search({QStringLiteral("photos")}, false);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    FolderTreeView* tree = pane->tree();
    EXPECT_EQ(win->LabelCtl.at(1)->text(), QStringLiteral("Found Folders"));
    EXPECT_EQ(grid->Row(), 1);
    auto treeShows = [&](int row) {
        QString path = grid->TextMatrix(row, 1);
        path.chop(1);
        return tree->selectedFolder() == path || tree->selectedFolder() == path + QLatin1Char('/');
    };
    EXPECT_TRUE(treeShows(1)) << tree->selectedFolder().toStdString();
    grid->Select(2, 0, 2, grid->Cols() - 1);
    grid->Row(2);
    QApplication::processEvents();
    EXPECT_TRUE(treeShows(2)) << tree->selectedFolder().toStdString();

    QPushButton* treeButton = win->CommandCtl.at(3);
    const int normal = widthTw(tree);
    EXPECT_EQ(normal, leftTw(grid) - 15);
    press(QStringLiteral("Expand Structure"));
    EXPECT_EQ(treeButton->text(), QStringLiteral("Compress Structure"));
    EXPECT_EQ(widthTw(tree), leftTw(grid) + widthTw(grid));
    EXPECT_TRUE(treeButton->isEnabled());
    // Pressed again it gives the grid back; a resize does the same.
    press(QStringLiteral("Compress Structure"));
    EXPECT_EQ(treeButton->text(), QStringLiteral("Expand Structure"));
    EXPECT_EQ(widthTw(tree), normal);
    press(QStringLiteral("Expand Structure"));
    EXPECT_EQ(widthTw(tree), leftTw(grid) + widthTw(grid));
    win->resize(win->width() + 30, win->height());
    QApplication::processEvents();
    pane->widgetsSet();
    EXPECT_EQ(treeButton->text(), QStringLiteral("Expand Structure"));
    EXPECT_EQ(widthTw(tree), leftTw(grid) - 15);

    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    auto& printing = ProcessObjects::instance().printFunctions;
    printing = std::make_unique<cPrintFunctions>();
    const QString pdf = ws->path() + QStringLiteral("/folders.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    printing->deviceCheck([](const QString&) { return true; });
    press(QStringLiteral("Print Found Folders Report"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Report Sent to: Test PDF"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);

    const QString chosen = grid->TextMatrix(2, 1);
    press(QStringLiteral("Open Kavrix Explorer"));
    EXPECT_EQ(win->explorerPath(), chosen);
    EXPECT_TRUE(chosen.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(win->cFolderNameSearch);
    EXPECT_FALSE(win->Grid.exists(1));
    EXPECT_FALSE(win->ex.exists(1));
    win->setExplorerPath(QString());
}

// The layout in twips: the title and the explanation above the grid at 3000, the grid to 370 above
// the panel's foot; the print and close buttons left of the grid, each 100 before the next by its
// width before the move (1700 and 400 once laid out again); the tree buttons at the grid's foot;
// the tree between them; "Folder Reference" over it.
TEST_F(FolderNameSearchTest, LayoutStandsWhereThePaneSays) {
    cFolderNameSearch* pane = search({QStringLiteral("photos")}, false);
    ASSERT_TRUE(pane);
    pane->widgetsSet();
    const int width = pixelsToTwips(win->QWinChild->contentsRect().width());
    const int height = pixelsToTwips(win->QWinChild->contentsRect().height());
    const GridView* grid = pane->grid();
    const AutoLabel* title = win->LabelCtl.at(1);
    const AutoLabel* text = win->LabelCtl.at(2);
    const AutoLabel* caption = win->LabelCtl.at(3);
    EXPECT_NEAR(leftTw(title), 3000, 15);
    EXPECT_NEAR(topTw(title), 100, 15);
    EXPECT_EQ(text->text(), QStringLiteral("Shown below are all of the folders found on your system that match the specification provided.\r\n"));
    EXPECT_NEAR(leftTw(text), 3000, 15);
    EXPECT_NEAR(topTw(text), topTw(title) + heightTw(title) + 100, 15);
    EXPECT_NEAR(leftTw(grid), 3000, 15);
    EXPECT_NEAR(topTw(grid), topTw(text) + heightTw(text) + 100, 15);
    EXPECT_NEAR(widthTw(grid), width - 3050, 15);
    // Chained through whole pixels: two pixels either way.
    EXPECT_NEAR(topTw(grid) + heightTw(grid), height - 370, 30);
    EXPECT_EQ(caption->text(), QStringLiteral("Folder Reference"));
    EXPECT_NEAR(leftTw(caption), 75, 15);
    EXPECT_NEAR(topTw(caption), 2500, 15);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->font().pointSizeF(), 12);

    struct Place {
        const char* caption;
        int left, top, width, height;
    };
    const int gridBottom = topTw(grid) + heightTw(grid);
    const Place places[] = {{"Print Found Folders Report", 1700, 200, 1200, 1000},
                            {"Close Results", 400, 200, 1200, 1000},
                            {"Expand Structure", 200, gridBottom - 900, 2400, 400},
                            {"Open Kavrix Explorer", 200, gridBottom - 400, 2400, 400}};
    for (int i = 1; i <= 4; ++i) {
        const Place& at = places[i - 1];
        SCOPED_TRACE(at.caption);
        const QPushButton* b = win->CommandCtl.at(i);
        EXPECT_EQ(b->text().trimmed(), QString::fromLatin1(at.caption));
        EXPECT_NEAR(leftTw(b), at.left, 15);
        EXPECT_NEAR(topTw(b), at.top, 15);
        EXPECT_NEAR(widthTw(b), at.width, 15);
        EXPECT_NEAR(heightTw(b), at.height, 15);
    }
    EXPECT_EQ(win->CommandCtl.at(3)->toolTip(), QStringLiteral("Expand Width of Folder Reference Tree"));
    const FolderTreeView* tree = pane->tree();
    EXPECT_NEAR(leftTw(tree), 15, 15);
    EXPECT_NEAR(topTw(tree), 200 + 1000 + 100, 30);
    EXPECT_NEAR(widthTw(tree), leftTw(grid) - 15, 15);
    EXPECT_NEAR(topTw(tree) + heightTw(tree), topTw(win->CommandCtl.at(3)), 30);
}
