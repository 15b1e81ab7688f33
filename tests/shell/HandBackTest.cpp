/*
 * Calls the main window's methods and checks which panel objects the calls reach and in what
 * order. Fakes set in the window's members write the calls they get into one shared string list,
 * so its order is the order of the calls. The last test goes the other way, from a panel through
 * its host into the window. The counter, the progress window and the grid step are checked on the
 * window and its widgets.
 */
#include "MainWindowFixture.h"
#include <QStandardItemModel>
#include <gtest/gtest.h>

TEST_F(MainWindowTest, HandBacksReachEachOrFirstSetMember) {
    QStringList log;
    win->cFoundFiles = fake(QStringLiteral("cFoundFiles"), &log);
    win->cExplorer = fake(QStringLiteral("cExplorer"), &log);
    win->moveFile(7);
    win->setBaseFile(3);
    win->setDepth(2);      // no folder map: nothing
    win->hexFormValues(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cFoundFiles.updateMovedStatus:7"), QStringLiteral("cFoundFiles.setBaseFile:3"),
                                QStringLiteral("cExplorer.setBaseFile:3")}));
}

TEST_F(MainWindowTest, NoHitCounterAndProgressWindow) {
    EXPECT_EQ(win->NoHitMD5(), 1);
    EXPECT_EQ(win->NoHitMD5(), 2);
    EXPECT_EQ(win->NoHitMD5(), 3);
    QWidget window;
    window.setObjectName(QStringLiteral("frmMoveCopy"));
    auto* bar = new QProgressBar(&window);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setProperty("Index", 0);
    // Any range but 0 to 100 would do: the checks below then show that handing the window over
    // resets it.
    bar->setRange(5, 10);
    win->formwork(&window);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    win->formwork(nullptr);
    EXPECT_EQ(win->formwork(), nullptr);
}

TEST_F(MainWindowTest, GridNavigateStepsOverHiddenRows) {
    struct Case {
        const char* direction;
        int selected;             // grid row, 1 = first data row
        std::vector<int> hidden;  // grid rows
        int expected;
    };
    // From row 2 with 3 and 4 hidden, down lands on 5; from the last row, 6, it stays. The
    // direction is matched by case, so "downgrid" moves nothing.
    const Case cases[] = {
        {"DOWNGRID", 2, {3, 4}, 5}, {"DOWNGRID", 2, {3}, 4},  {"DOWNGRID", 6, {}, 6},
        {"UPGRID", 5, {3, 4}, 2},   {"UPGRID", 1, {}, 1},     {"downgrid", 2, {}, 2},
        {"DOWNGRID", 4, {5, 6}, 6},  // may end on a hidden row at the edge
        {"UPGRID", 4, {2, 3}, 1},
    };
    QTableView* grid = win->Grid.load(1);
    QStandardItemModel model(6, 2);
    grid->setModel(&model);
    for (const Case& c : cases) {
        // One grid serves every case, so rows hidden by the case before are shown again first.
        for (int r = 0; r < 6; ++r) grid->setRowHidden(r, false);
        // Cases count rows from 1, the view from 0.
        for (int r : c.hidden) grid->setRowHidden(r - 1, true);
        grid->setCurrentIndex(model.index(c.selected - 1, 0));
        win->gridNavigate(QString::fromLatin1(c.direction));
        EXPECT_EQ(grid->currentIndex().row() + 1, c.expected) << c.direction << " from " << c.selected;
    }
}

// A pane reaches the main window only through its host: hand-backs by name and the status line.
TEST_F(MainWindowTest, PaneReachesTheWindowThroughItsHost) {
    struct Pane : cFunctionObject {
        QStringList* log;
        explicit Pane(QStringList* l) : cFunctionObject(QStringLiteral("cFoundFiles")), log(l) {
            addMember(QStringLiteral("killExport"), [this](const QVariantList&) {
                log->append(QStringLiteral("killExport"));
                return QVariant();
            });
        }
    };
    QStringList log;
    auto pane = std::make_shared<Pane>(&log);
    pane->regClass(QStringLiteral("cFoundFiles"), QStringLiteral("frmMain"));
    win->cFoundFiles = pane;
    FormHost* host = pane->host();
    ASSERT_EQ(host, static_cast<FormHost*>(win.get()));
    EXPECT_TRUE(host->handBackByName(QStringLiteral("killExport")));
    EXPECT_FALSE(host->handBackByName(QStringLiteral("noSuchMember")));
    EXPECT_EQ(log, QStringList{QStringLiteral("killExport")});
    host->status(QStringLiteral("from the pane"));
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("from the pane"));
    // The pane writes to the local log through a raw pointer, so the window lets go of it before
    // the log is destroyed.
    win->cFoundFiles.reset();
}
