// The synchronisation pane in the real main window: the three grids on the same rows, their
// layout, selections and scrolling copied across, held keys, the side prompt, the delete to the
// pending-deletes list, Close Results and Re-Process.
#include "SyncPaneFixture.h"
#include "support/widgets/GridInput.h"
#include "search/sync/SyncStudy.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/viewers/frmMediaPlayer.h"
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Every row is one pair on all three grids: a file's relative path is the same on both sides,
// a missing copy shows "<NO ENTRY>", the newer copy "* ", the middle grid the difference. The
// layout of three grids and the pane's fixed texts.
TEST_F(SyncPaneTest, RowsAlignedWithTheirDifferencesAndLayout) {
    side("L/left only.txt", "a");
    side("R/right only.txt", "b");
    side("L/same.txt", "same");
    side("R/same.txt", "same");
    side("L/size.txt", "12345");
    side("R/size.txt", "12");
    side("L/newer.txt", "n", 10);
    side("R/newer.txt", "n", 60);
    side("L/sub/deep.txt", "d");
    side("R/sub/deep.txt", "d");
    side("L/Foo.txt", "f");
    side("R/foo.txt", "f");
    side("L/one sided/x.txt", "x");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    GridView* diff = pane->differenceGrid();
    ASSERT_TRUE(left && right && diff);
    EXPECT_EQ(left, win->Grid.at(1));
    EXPECT_EQ(right, win->Grid.at(2));
    EXPECT_EQ(diff, win->Grid.at(3));
    ASSERT_EQ(left->Rows(), 10);
    EXPECT_EQ(right->Rows(), 10);
    EXPECT_EQ(diff->Rows(), 10);
    EXPECT_EQ(diff->TextMatrix(0, 0), QStringLiteral("Difference"));

    const QString l = dir.path("L") + QLatin1Char('/');
    const QString r = dir.path("R") + QLatin1Char('/');
    QMap<QString, QString> differences;
    for (int row = 1; row < left->Rows(); ++row) {
        SCOPED_TRACE(row);
        const QString a = shownPath(left, row, l);
        const QString b = shownPath(right, row, r);
        const bool leftMissing = left->TextMatrix(row, 1) == QLatin1String("<NO ENTRY>");
        const bool rightMissing = right->TextMatrix(row, 1) == QLatin1String("<NO ENTRY>");
        EXPECT_FALSE(leftMissing && rightMissing);
        if (!leftMissing && !rightMissing) EXPECT_EQ(a, b);
        differences.insert(leftMissing ? b : a, diff->TextMatrix(row, 0));
    }
    const QMap<QString, QString> expected{{"|left only.txt", "Missing"}, {"|right only.txt", "Missing"},
                                          {"|same.txt", ""},             {"|size.txt", "Size"},
                                          {"|newer.txt", "Date"},        {"sub/|deep.txt", ""},
                                          {"|Foo.txt", "Missing"},       {"|foo.txt", "Missing"},
                                          {"one sided/|x.txt", "Missing"}};
    EXPECT_EQ(differences, expected);
    for (int row = 1; row < left->Rows(); ++row) {
        if (!left->TextMatrix(row, 1).endsWith(QLatin1String("newer.txt"))) continue;
        EXPECT_EQ(left->TextMatrix(row, 1), QStringLiteral("* newer.txt"));
        EXPECT_EQ(right->TextMatrix(row, 1), QStringLiteral("newer.txt"));
    }

    // Three grids: the difference grid from 0, 1200 wide, or wider where our fonts need it for its
    // heading beside its scroll bar; the left grid from 100 inside its right edge (1100 at 1200);
    // the buttons right-aligned above the right grid; a strip under each side.
    EXPECT_FALSE(pane->twoGridMode());
    const int w = pixelsToTwips(win->QWinChild->contentsRect().width());
    const int h = pixelsToTwips(win->QWinChild->contentsRect().height());
    EXPECT_TRUE(left->isVisible() && right->isVisible() && diff->isVisible());
    EXPECT_EQ(leftTw(diff), 0);
    EXPECT_GE(widthTw(diff), 1200);
    EXPECT_GE(diff->viewport()->width(), diff->columnWidth(0));
    EXPECT_GE(diff->columnWidth(0), QFontMetrics(diff->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Difference")));
    EXPECT_NEAR(leftTw(left), widthTw(diff) - 100, 15);
    EXPECT_NEAR(widthTw(left), (w - leftTw(left)) / 2, 15);
    EXPECT_NEAR(leftTw(right), leftTw(left) + widthTw(left), 15);
    EXPECT_NEAR(heightTw(left), h - 1000, 15);
    EXPECT_NEAR(topTw(win->pic.at(1)), topTw(left) + heightTw(left), 15);
    EXPECT_NEAR(leftTw(win->pic.at(2)), leftTw(right), 15);
    QPushButton* close = win->CommandCtl.at(1);
    EXPECT_EQ(close->text(), QStringLiteral("        Close Results"));
    EXPECT_EQ(win->CommandCtl.at(2)->text(), QStringLiteral("Re-Process"));
    EXPECT_EQ(win->CommandCtl.at(2)->toolTip(), QStringLiteral("Reprocess search using the same parameters"));
    EXPECT_EQ(win->CommandCtl.at(3)->text(), QStringLiteral("Help with Synchronization"));
    EXPECT_NEAR(leftTw(close), leftTw(right) + widthTw(right) - 1900, 15);
    EXPECT_NEAR(leftTw(win->CommandCtl.at(2)), leftTw(close) - 1300, 15);
    EXPECT_NEAR(leftTw(win->CommandCtl.at(3)), leftTw(win->CommandCtl.at(2)) - 2800, 15);
    EXPECT_EQ(win->LabelCtl.at(1)->Caption(), QStringLiteral("Folder Comparison Results"));
    EXPECT_EQ(win->LabelCtl.at(10)->Caption(), QStringLiteral("* Indicates Most Recent Modification Date"));
    EXPECT_EQ(win->LabelCtl.at(9)->Caption(), QStringLiteral("All Type Definitions"));
    EXPECT_FALSE(pane->typeBox()->isVisible());
    for (int g = 0; g <= 12; ++g)
        EXPECT_EQ(win->Qmenu1[g]->menuAction()->isVisible(), g == 1 || g == 6 || g == 8 || g == 11 || g == 12) << g;
    EXPECT_TRUE(win->Qmatte->isEnabled());
    EXPECT_FALSE(pane->progressForm());
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Synchronization Study Completed"));

    // Another button is not programmed and stays disabled.
    TestEnv::answer(QStringLiteral("Not ProgrammedcSynchronizeuseCommandControl: 4"), QStringLiteral("OK"));
    pane->useCommandControl(4);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    closeResults();
}

// Ctrl-clicks on rows 3, 5 and 7 of the left grid select them on the right and in the middle;
// taking row 5 out of the left selection leaves it in the others. Scrolling one grid scrolls
// the others; a held arrow key moves all three and refreshes once, on its release.
TEST_F(SyncPaneTest, SelectionScrollAndHeldKeysFollowAcross) {
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        side(QStringLiteral("L/") + name, "l");
        side(QStringLiteral("R/") + name, i % 2 ? "rr" : "l");
    }
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    GridView* diff = pane->differenceGrid();
    ASSERT_EQ(left->Rows(), 61);
    click(left, 3);
    ctrlClick(left, 5);
    ctrlClick(left, 7);
    EXPECT_EQ(selectedOf(left), (QList<int>{3, 5, 7}));
    EXPECT_EQ(selectedOf(right), (QList<int>{3, 5, 7}));
    EXPECT_EQ(selectedOf(diff), (QList<int>{3, 5, 7}));
    EXPECT_EQ(right->Row(), 7);
    EXPECT_EQ(diff->Row(), 7);
    ctrlClick(left, 5);
    EXPECT_EQ(selectedOf(left), (QList<int>{3, 7}));
    EXPECT_EQ(selectedOf(right), (QList<int>{3, 5, 7}));
    EXPECT_EQ(selectedOf(diff), (QList<int>{3, 5, 7}));
    EXPECT_EQ(pane->activeGrid(), 0);

    right->scrollTo(right->model()->index(30, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    ASSERT_GT(right->TopRow(), 1);
    EXPECT_EQ(left->TopRow(), right->TopRow());
    EXPECT_EQ(diff->TopRow(), right->TopRow());

    click(right, 10);
    EXPECT_EQ(pane->activeGrid(), 1);
    EXPECT_EQ(left->Row(), 10);
    const int refreshes = pane->refreshCount();
    right->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyPress(right, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(right->Row(), 13);
    EXPECT_EQ(left->Row(), 13);
    EXPECT_EQ(diff->Row(), 13);
    EXPECT_EQ(pane->refreshCount(), refreshes);
    QTest::keyRelease(right, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(pane->refreshCount(), refreshes + 1);
    closeResults();
}

// The side prompt: a placeholder on one side settles the other without a question; with files on
// both sides "Select Active Grid" offers the active side first, Continue takes the choice and a
// close keeps the side.
TEST_F(SyncPaneTest, SidePromptSettlesTheActiveSide) {
    side("L/a both.txt", "a");
    side("R/a both.txt", "a");
    side("L/b left.txt", "b");
    side("R/c right.txt", "c");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 4);
    auto copied = [] { return QGuiApplication::clipboard()->text(); };
    SyncDialogs dialogs;
    DialogService::BackendOverride over(dialogs);

    click(left, 3);  // "c right.txt": the left side has none
    pane->MenuClick(QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(copied(), dir.path("R/c right.txt"));
    EXPECT_EQ(pane->activeGrid(), 1);
    click(pane->rightGrid(), 2);  // "b left.txt": the right side has none
    pane->MenuClick(QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(copied(), dir.path("L/b left.txt"));
    EXPECT_EQ(pane->activeGrid(), 0);
    EXPECT_TRUE(dialogs.windows.isEmpty());

    click(left, 1);
    QStringList offered;
    dialogs.act = [&](frmTools& d) {
        EXPECT_FALSE(win->Qmatte->isEnabled());
        for (int i = 0; i <= d.Opt.UBound(); ++i) offered << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
        // The question, the two sides on one line below it, Continue below them.
        AutoLabel* ask = d.Label(0);
        EXPECT_EQ(ask->Caption(), QStringLiteral("In order to process this operation, you need to verify which grid display is to be used "
                                                 "for the desired function.\r\n\r\nPlease select either the Left Side or the Right Side "
                                                 "and press Continue."));
        EXPECT_NEAR(leftTw(ask), 500, 15);
        EXPECT_NEAR(topTw(ask), 1000, 15);
        EXPECT_NEAR(leftTw(d.Opt(0)), 1000, 15);
        EXPECT_NEAR(topTw(d.Opt(0)), topTw(ask) + heightTw(ask) + 100, 15);
        EXPECT_NEAR(leftTw(d.Opt(1)), 4000, 15);
        EXPECT_EQ(topTw(d.Opt(1)), topTw(d.Opt(0)));
        EXPECT_EQ(d.CommandCtl(0)->text(), QStringLiteral("Continue"));
        EXPECT_NEAR(leftTw(d.CommandCtl(0)), 5000, 15);
        EXPECT_NEAR(topTw(d.CommandCtl(0)), topTw(d.Opt(1)) + 300, 15);
        d.Opt(1)->click();
        d.CommandCtl(0)->click();
    };
    pane->MenuClick(QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(dialogs.windows, QStringList{QStringLiteral("Select Active Grid")});
    EXPECT_EQ(offered, (QStringList{"Left Side*", "Right Side"}));
    EXPECT_EQ(copied(), dir.path("R/a both.txt"));
    EXPECT_EQ(pane->activeGrid(), 1);
    EXPECT_FALSE(pane->whichGridForm());
    EXPECT_TRUE(win->Qmatte->isEnabled());

    // Closed without Continue: the right side stays, offered first.
    offered.clear();
    dialogs.act = [&](frmTools& d) {
        for (int i = 0; i <= d.Opt.UBound(); ++i) offered << d.Opt(i)->text() + (d.Opt(i)->isChecked() ? QStringLiteral("*") : QString());
        d.Opt(0)->click();
    };
    pane->MenuClick(QStringLiteral("Copy File Name to Clipboard"));
    EXPECT_EQ(offered, (QStringList{"Left Side", "Right Side*"}));
    EXPECT_EQ(pane->activeGrid(), 1);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("File Name: ") + dir.path("R/a both.txt") + QStringLiteral(" Copied to clipboard"));

    // Not a command of this pane.
    pane->MenuClick(QStringLiteral("Rename Multiple Files"));
    EXPECT_EQ(dialogs.boxes.last(), QStringLiteral("not programmed File Menu Click: Rename Multiple Files"));
    closeResults();
}

// Delete sends the active side's selected files to the pending-deletes list, written at once in
// its exact lines; a selected placeholder names no file and is passed over. No file is deleted.
TEST_F(SyncPaneTest, DeleteWritesThePendingDeletesLines) {
    side("L/both.txt", "1");
    side("R/both.txt", "1");
    side("L/left.txt", "2");
    side("R/right.txt", "3");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 4);
    click(left, 1);
    ctrlClick(left, 3);  // the left side's placeholder of "right.txt"
    ctrlClick(left, 2);  // current row: "left.txt", whose right side is missing
    ASSERT_EQ(selectedOf(left), (QList<int>{1, 2, 3}));
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    left->setFocus();
    QTest::keyClick(left, Qt::Key_Delete);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    const QByteArray reason = "\tManual Delete [ Found Files List ]|\r\n";
    EXPECT_EQ(pendingFile(), dir.path("L/both.txt").toUtf8() + reason + dir.path("L/left.txt").toUtf8() + reason);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("2 ") + QStringLiteral("Files Flagged for Deletion.  Load The Pending Deletes List from "
                                                    "the Main Form to Manage Disposition of these "
                                                    "files."));
    EXPECT_TRUE(left->TextMatrix(1, 1).startsWith(QStringLiteral("Deleted: ")));
    EXPECT_EQ(left->TextMatrix(3, 1), QStringLiteral("<NO ENTRY>"));
    EXPECT_TRUE(dir.exists("L/both.txt") && dir.exists("L/left.txt"));
    closeResults();
}

// The labels under each side count that side's files: a placeholder row ("<NO ENTRY>") is no
// file, neither in the side's total nor in a selection; the bytes are the files' own.
TEST_F(SyncPaneTest, FileCountsLeaveThePlaceholdersOut) {
    side("L/both.txt", "1234");
    side("R/both.txt", "1234");
    side("L/left.txt", "12");
    side("R/right.txt", "123");
    side("R/right2.txt", "1");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    ASSERT_EQ(left->Rows(), 5);
    // Labels 1 and 2 of the left strip are elements 3 and 4, of the right strip 6 and 7.
    auto caption = [&](int element) { return win->LabelCtl.at(element)->Caption(); };
    click(left, 1);
    EXPECT_EQ(caption(4), QStringLiteral("2 Files\r\n6 Bytes"));
    EXPECT_EQ(caption(7), QStringLiteral("3 Files\r\n8 Bytes"));

    // Rows 1 to 3: on the left both.txt, left.txt and a placeholder; on the right both.txt, a
    // placeholder and right.txt.
    ctrlClick(left, 2);
    ctrlClick(left, 3);
    ASSERT_EQ(selectedOf(left), (QList<int>{1, 2, 3}));
    EXPECT_EQ(caption(3), QStringLiteral("2 Files\r\n6 Bytes"));
    ctrlClick(right, 3);
    ASSERT_EQ(selectedOf(right), (QList<int>{1, 2}));
    EXPECT_EQ(caption(6), QStringLiteral("1 Files\r\n4 Bytes"));
    ctrlClick(right, 3);
    ASSERT_EQ(selectedOf(right), (QList<int>{1, 2, 3}));
    EXPECT_EQ(caption(6), QStringLiteral("2 Files\r\n7 Bytes"));

    pane->MenuClick(QStringLiteral("Select All Files"));
    EXPECT_EQ(caption(6), QStringLiteral("3 Files\r\n8 Bytes"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("4 Items Selected"));
    click(left, 4);
    pane->MenuClick(QStringLiteral("Select All Files"));
    EXPECT_EQ(caption(3), QStringLiteral("2 Files\r\n6 Bytes"));
    EXPECT_EQ(caption(4), QStringLiteral("2 Files\r\n6 Bytes"));
    closeResults();
}

// Without the content check the two side grids share the width; a resize brings the three
// grids back with the difference grid shown but disabled. Close Results unbinds and unloads
// everything: 300 ms later the pane is gone and the leak check finds nothing.
TEST_F(SyncPaneTest, TwoGridLayoutAndCloseResultsLeavesNothing) {
    side("L/a.txt", "a");
    side("R/b.txt", "b");
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* diff = pane->differenceGrid();
    EXPECT_TRUE(pane->twoGridMode());
    EXPECT_FALSE(diff->isVisible());
    const int w = pixelsToTwips(win->QWinChild->contentsRect().width());
    EXPECT_EQ(leftTw(left), 0);
    EXPECT_NEAR(widthTw(left), w / 2, 15);
    EXPECT_NEAR(leftTw(pane->rightGrid()), widthTw(left), 15);
    win->resize(win->width() + 60, win->height());
    QApplication::processEvents();
    EXPECT_GE(leftTw(left), 1100);
    EXPECT_NEAR(leftTw(left), widthTw(diff) - 100, 15);
    EXPECT_TRUE(diff->isVisible());
    EXPECT_FALSE(diff->isEnabled());
    EXPECT_EQ(diff->TextMatrix(0, 0), QStringLiteral("Difference"));

    const std::weak_ptr<cFunctionObject> held = win->cSynchronize;
    win->CommandCtl_Click(1);
    EXPECT_TRUE(win->QSpecialTimer->isActive());
    EXPECT_EQ(win->QSpecialTimer->interval(), 300);
    for (int g = 1; g <= 3; ++g) EXPECT_FALSE(win->Grid.exists(g)) << g;
    win->QSpecialTimer->stop();
    win->callStart();
    EXPECT_FALSE(win->cSynchronize);
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(ws->read(QStringLiteral("Logs/errors.log")).contains("BEGIN TRACE:"));
    EXPECT_FALSE(trace().contains(QStringLiteral("REFERENCE COUNT ERROR:")));
    EXPECT_FALSE(trace().contains(QStringLiteral("NO REFERENCE ON:cFindFiles")));
}

// The two empty endings through the main window. No pair (only-missing over the same files):
// the box stands over the progress dialog, then the status line, and the pane goes. Only-
// different where the sides differ by date alone: the progress dialog has gone and the work
// area is usable before the box says the folders are identical. Either way the pane clears
// itself, the left-side menu is hidden and the home timer runs.
TEST_F(SyncPaneTest, EmptyEndingsCloseTheProgressAndGoHome) {
    side("L/same.txt", "same", 10);
    side("R/same.txt", "same", 60);
    struct Case {
        SyncOptions options;
        QString box;
        bool progressAtTheBox;
        QString statusAtTheBox;
    };
    const Case cases[] = {
        {{.onlyMissing = true}, QStringLiteral("No Files Qualified using the Requested Criteria."), true,
         QStringLiteral("Synch Items to Process: 1")},
        {{.onlyDifferent = true}, QStringLiteral("The folders are identical based on the options used."), false,
         QStringLiteral("Synchronization Study Completed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        SyncDialogs dialogs;
        bool progressOpen = false, workAreaEnabled = false;
        QString statusThen;
        dialogs.reply = [&](const DialogRequest&) {
            progressOpen = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QLatin1String("Synchronization Progress")) progressOpen = true;
            workAreaEnabled = win->Qmatte->isEnabled();
            statusThen = win->QlblProgramStatus->text().trimmed();
            return QStringLiteral("OK");
        };
        {
            DialogService::BackendOverride over(dialogs);
            EXPECT_FALSE(synchronize(c.options));
        }
        EXPECT_EQ(dialogs.boxes, QStringList{c.box});
        EXPECT_EQ(progressOpen, c.progressAtTheBox);
        EXPECT_EQ(workAreaEnabled, !c.progressAtTheBox);
        EXPECT_EQ(statusThen, c.statusAtTheBox);
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Synchronization Study Completed"));
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w->windowTitle() == QLatin1String("Synchronization Progress"));
        EXPECT_TRUE(win->Qmatte->isEnabled());
        EXPECT_FALSE(win->Grid.exists(1));
        EXPECT_TRUE(ControlTag::tag(win->QmenuPic).isEmpty());
        EXPECT_FALSE(win->QmenuPic->isVisible());
        EXPECT_TRUE(win->QSpecialTimer->isActive());
        win->QSpecialTimer->stop();
        win->callStart();
        EXPECT_FALSE(win->cSynchronize);
    }
}

// The hex dump of a left file is titled "left Side", of a right file "Right Side". The file
// information is given its side only once its window is open, so that window reads "File
// Information" alone.
TEST_F(SyncPaneTest, HexDumpAndFileInformationTitlesNameTheSide) {
    side("L/left.txt", "left bytes");
    side("R/right.txt", "right bytes");
    auto shownTitles = [] {
        QStringList out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != QApplication::activeModalWidget()) out << w->windowTitle();
        return out;
    };
    const QStringList before = shownTitles();
    auto opened = [&] {
        QStringList now = shownTitles();
        for (const QString& t : before) now.removeOne(t);
        now.sort();
        return now;
    };
    for (const bool onLeft : {true, false}) {
        SCOPED_TRACE(onLeft);
        cSynchronize* pane = synchronize();
        ASSERT_TRUE(pane);
        GridView* left = pane->leftGrid();
        ASSERT_EQ(left->Rows(), 3);
        const int row = (left->TextMatrix(1, 1) == QLatin1String("left.txt")) == onLeft ? 1 : 2;
        click(onLeft ? left : pane->rightGrid(), row);
        EXPECT_EQ(pane->activeGrid(), onLeft ? 0 : 1);
        pane->MenuClick(QStringLiteral("View Hex Dump"));
        pane->MenuClick(QStringLiteral("File Information"));
        QApplication::processEvents();
        const QStringList shown = opened();
        EXPECT_EQ(shown.filter(QStringLiteral("Hex Dump")),
                  QStringList{onLeft ? QStringLiteral("Hex Dump [ left Side ]") : QStringLiteral("Hex Dump [ Right Side ]")});
        EXPECT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown.filter(QStringLiteral("File Information")), QStringList{QStringLiteral("File Information")});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w->windowTitle())) w->close();
        QApplication::processEvents();
        closeResults();
    }
}

// A press on the top-left header cell counts the grid's selected rows in the status line. A press
// on a cell that lists several type definitions ("[...] ") shows them one a line in the type-
// definitions box; a press on another cell hides it, and so does the release.
TEST_F(SyncPaneTest, PressesCountTheSelectionAndShowTheTypeDefinitions) {
    const PublishedTypeTable types("\".ZQM\",\"Quick measure\r\nform\"\r\n\".zqm\",\"Zipped queue; map\"\r\n");
    side("L/a.zqm", "q");
    side("R/a.zqm", "qq");
    side("L/b.txt", "b");
    side("L/c.txt", "c");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    ASSERT_EQ(left->Rows(), 4);
    click(left, 1);
    ctrlClick(left, 2);
    ctrlClick(left, 3);
    ASSERT_EQ(left->SelectedRows(), 3);
    win->status(QString());
    QHeaderView* header = left->horizontalHeader();
    const QPoint corner(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, corner);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, corner);
    QApplication::processEvents();
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("3 Items Selected"));
    EXPECT_EQ(left->SelectedRows(), 3);

    int row = 0;
    for (int r = 1; r < right->Rows(); ++r)
        if (right->TextMatrix(r, 1) == QLatin1String("a.zqm")) row = r;
    ASSERT_GT(row, 0);
    const int col = static_cast<int>(headersOf(*right).indexOf(QStringLiteral("File Type")));
    ASSERT_GT(col, 0);
    EXPECT_EQ(GridInput::paintedText(*right, row, col), QStringLiteral("[...] Quick measure form; Zipped queue; map"));
    QWidget* box = win->pic.at(3);
    AutoLabel* definitions = win->LabelCtl.at(8);
    ASSERT_TRUE(box && definitions);
    const QPoint at = GridInput::cellPoint(*right, row, col);
    QTest::mousePress(right->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(definitions->caption(), QStringLiteral("Quick measure form\r\nZipped queue; map"));
    QTest::mouseRelease(right->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(definitions->caption().isEmpty());
    // The same cell on the left (a second press on the right one would be a double click).
    const QPoint onLeft = GridInput::cellPoint(*left, row, col);
    QTest::mousePress(left->viewport(), Qt::LeftButton, {}, onLeft);
    ASSERT_TRUE(box->isVisible());
    QTest::mousePress(right->viewport(), Qt::LeftButton, {}, GridInput::cellPoint(*right, row, 1));
    EXPECT_FALSE(box->isVisible());
    QTest::mouseRelease(right->viewport(), Qt::LeftButton, {}, GridInput::cellPoint(*right, row, 1));
    closeResults();
}

// "Re-Process" goes home and runs the saved search "lastSaved" again into a new pane, which
// sees the files as they are now.
TEST_F(SyncPaneTest, ReProcessRunsTheLastSavedSearchAgain) {
    side("L/a.txt", "a");
    side("R/a.txt", "a");
    side("L/b.txt", "b");
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->leftGrid()->Rows(), 3);
    side("R/c.txt", "c");
    const qint32 oldId = pane->objectId();
    win->CommandCtl_Click(2);
    EXPECT_TRUE(win->noShowAppWaiting());
    cSynchronize* again = afterReProcess();
    ASSERT_TRUE(again);
    EXPECT_NE(again->objectId(), oldId);
    EXPECT_EQ(again->leftGrid()->Rows(), 4);
    EXPECT_FALSE(again->twoGridMode());
    closeResults();
}

// A right press on a side grid moves its current row there and opens "&File Tools"; with two or
// more rows selected on the right it opens "&List Functions" and leaves the row. A press in the
// difference grid opens nothing and makes the left side active.
TEST_F(SyncPaneTest, RightPressMenus) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        side(QStringLiteral("L/") + QLatin1String(name), "x");
        side(QStringLiteral("R/") + QLatin1String(name), "x");
    }
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    GridView* right = pane->rightGrid();
    auto rowPoint = [](GridView* g, int row) { return g->visualRect(g->model()->index(row - 1, 0)).center(); };
    auto rightPress = [&](GridView* g, int row) {
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, rowPoint(g, row));
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, rowPoint(g, row));
        QApplication::processEvents();
    };
    QMenu* fileTools = win->Qmenu1[6];
    QMenu* listFunctions = win->Qmenu1[11];
    click(right, 1);
    rightPress(left, 3);
    EXPECT_TRUE(fileTools->isVisible());
    EXPECT_FALSE(listFunctions->isVisible());
    EXPECT_EQ(left->Row(), 3);
    EXPECT_EQ(right->Row(), 3);
    EXPECT_EQ(pane->activeGrid(), 0);
    fileTools->hide();

    click(right, 1);
    ctrlClick(right, 2);
    rightPress(left, 3);
    EXPECT_TRUE(listFunctions->isVisible());
    EXPECT_FALSE(fileTools->isVisible());
    EXPECT_EQ(left->Row(), 2);
    listFunctions->hide();

    click(right, 1);
    rightPress(pane->differenceGrid(), 2);
    EXPECT_FALSE(fileTools->isVisible());
    EXPECT_FALSE(listFunctions->isVisible());
    EXPECT_EQ(pane->activeGrid(), 0);
    closeResults();
}

// The open viewers follow a clicked row of the active side: the text viewer is reloaded with the
// new file ("OLD") and opens no further window; the zip viewer the pane holds is handed the new
// row, though it holds no zip, and the pane itself says nothing.
TEST_F(SyncPaneTest, OpenViewersFollowTheClickedRow) {
    side("L/a.txt", "aaa");
    side("L/b.txt", "bbbb");
    registerTools({{"cTextViewer", "killTextReader"}, {"cZipViewer", "killZipViewer"}});
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 3);
    click(left, 1);
    pane->MenuClick(QStringLiteral("View Text"));
    pane->MenuClick(QStringLiteral("Show Zipped File Contents"));
    ASSERT_EQ(made[QStringLiteral("cZipViewer")], 1);
    DialogService::instance().clearHistory();
    click(left, 2);
    QStringList text, zip;
    for (const QString& line : log) {
        if (line.startsWith(QLatin1String("cTextViewer#1.showText"))) text << line;
        if (line.startsWith(QLatin1String("cZipViewer")) && line.endsWith(QLatin1String("processZipFileViewer"))) zip << line;
    }
    EXPECT_EQ(text, (QStringList{QStringLiteral("cTextViewer#1.showText:NEW:a.txt"), QStringLiteral("cTextViewer#1.showText:OLD:b.txt")}));
    EXPECT_EQ(zip, (QStringList{QStringLiteral("cZipViewer#1.processZipFileViewer"), QStringLiteral("cZipViewer#1.processZipFileViewer")}));
    EXPECT_EQ(made[QStringLiteral("cZipViewer")], 1);
    EXPECT_TRUE(pane->owned(cResultPane::Owned::Zip));
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();
    closeResults();
}

// "Play Media" on a side's file: the media-player window names the side in brackets after its
// title, the file in its banner and the folder, padded, in its status label; the next row plays
// in the same window, where the user moved it, under the same title.
TEST_F(SyncPaneTest, MediaPlayerWindowNamesTheSide) {
    side("L/clip.mp4", "not really a film");
    side("L/other.mp4", "nor is this one");
    cSynchronize* pane = synchronize();
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 3);
    click(left, 1);
    pane->MenuClick(QStringLiteral("Play Media"));
    QApplication::processEvents();
    QPointer<frmMediaPlayer> player;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMediaPlayer*>(w); m && m->isVisible()) player = m;
    ASSERT_TRUE(player);
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Media Player [ Left Side ]"));
    EXPECT_EQ(player->QlblSelected->Caption(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(player->QlblProgramStatus->Caption(), QStringLiteral("  ") + dir.path("L/") + QStringLiteral("  "));
    player->move(player->pos() + QPoint(70, 40));
    QApplication::processEvents();
    const QPoint placed = player->pos();
    click(left, 2);
    QList<frmMediaPlayer*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMediaPlayer*>(w); m && m->isVisible()) shown << m;
    EXPECT_EQ(shown, QList<frmMediaPlayer*>{player.data()});
    ASSERT_TRUE(player);
    EXPECT_EQ(player->pos(), placed);
    EXPECT_EQ(player->windowTitle(), QStringLiteral("Media Player [ Left Side ]"));
    EXPECT_EQ(player->QlblSelected->Caption(), QStringLiteral("other.mp4"));
    EXPECT_EQ(player->QMediaPlayer->fileName(), dir.path("L/other.mp4"));
    player->Unload();
    QApplication::processEvents();
    closeResults();
}

// Previous and next walk the active grid's rows and stop at its first and last; with nothing on
// the pending-deletes list "Show Pending Deletes" says so and opens nothing.
TEST_F(SyncPaneTest, PreviousNextStopAtTheEndsAndAnEmptyPendingList) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        side(QStringLiteral("L/") + QLatin1String(name), "l");
        side(QStringLiteral("R/") + QLatin1String(name), "r");
    }
    cSynchronize* pane = synchronize({.content = true});
    ASSERT_TRUE(pane);
    GridView* left = pane->leftGrid();
    ASSERT_EQ(left->Rows(), 4);
    click(left, 1);
    pane->MenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(left->Row(), 1);
    EXPECT_EQ(selectedOf(left), QList<int>{1});
    pane->MenuClick(QStringLiteral("Select Next Item"));
    EXPECT_EQ(left->Row(), 2);
    EXPECT_EQ(selectedOf(left), QList<int>{2});
    click(left, 3);
    pane->MenuClick(QStringLiteral("Select Next Item"));
    EXPECT_EQ(left->Row(), 3);
    pane->MenuClick(QStringLiteral("Select Previous Item"));
    EXPECT_EQ(left->Row(), 2);

    SyncDialogs dialogs;
    {
        DialogService::BackendOverride over(dialogs);
        pane->MenuClick(QStringLiteral("Show Pending Deletes"));
    }
    EXPECT_EQ(dialogs.boxes, QStringList{QStringLiteral("There are no Pending Deletes in the List")});
    EXPECT_TRUE(dialogs.windows.isEmpty());
    closeResults();
}
