// The statistics display through the real main window, and with it the frame every system
// information display shares: rows, layout, print, close.
#include "SysInfoFixture.h"
#include "panes/sysinfo/cStats.h"
#include <functional>

TEST(StatsUnits, ByteFiguresTakeTheirUnit) {
    struct Case {
        qint64 bytes;
        const char* shown;
    } cases[] = {
        {0, "0 Bytes"},
        {1048575, "1,048,575 Bytes"},
        {1048576, "1 MegaBytes"},
        {1572864, "2 MegaBytes"},
        {1048576000, "1,000 MegaBytes"},
        {1048576001, "1 GigaBytes"},
        {1048575999, "1,000 MegaBytes"},
        {1048576000000, "1,000 GigaBytes"},
        {1048576000001, "1 TeraBytes"},
        {1048575999999, "1,000 GigaBytes"},
    };
    for (const Case& c : cases) EXPECT_EQ(cStats::bytesText(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
}

TEST_F(SysInfoTest, StatsShowTheCountersThePendingListAndTheLaunches) {
    common.launches(1234);
    common.RegDB_SetValue(QStringLiteral("CopiedStuff"), QStringLiteral("1234,1048576"));
    for (int i = 0; i < 1234; ++i)
        ASSERT_TRUE(ProcessObjects::instance().zappedFiles->zapFile(root.file("p/" + QByteArray::number(i), "ab"), QStringLiteral("r"), QString()));
    auto stats = open<cStats>(QStringLiteral("Application Statistics"), &frmMain::cStats);
    ASSERT_TRUE(stats);
    EXPECT_EQ(win->currentOperation(), Operation::Statistics);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Program Statistics Display Ready for Use"));
    EXPECT_EQ(rows(), (QStringList{"Deleted Files: \t0\t0 Bytes\t", "Copied Files: \t1,234\t1 MegaBytes\t", "Moved Files: \t0\t0 Bytes\t",
                                   "Zipped Files: \t0\t0 Bytes\t", "Pending Deletes: \t1234\t2,468 Bytes\t", "Times Launched: \t\t\t1,234"}));
    // Counters never stored exist afterwards with "0,0".
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("ZippedStuff"), QStringLiteral("x")), QStringLiteral("0,0"));
    EXPECT_EQ(AppState::copiedStuff, QStringLiteral("1234,1048576"));
    EXPECT_EQ(grid().Row(), 1);

    TestEnv::answer(QStringLiteral("Are you sure you want to reset your statistics?"), QStringLiteral("No"));
    click(2);
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("1,234"));
    EXPECT_TRUE(win->CommandCtl.at(2)->isEnabled());
    TestEnv::answer(QStringLiteral("Are you sure you want to reset your statistics?"), QStringLiteral("Yes"));
    click(2);
    EXPECT_EQ(grid().Rows(), 7);
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("0"));
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("0 Bytes"));
    EXPECT_EQ(grid().TextMatrix(5, 1), QStringLiteral("1234"));  // pending deletes are not reset
    EXPECT_EQ(common.RegDB_GetValue(QStringLiteral("CopiedStuff"), QStringLiteral("x")), QStringLiteral("0,0"));
    EXPECT_TRUE(win->CommandCtl.at(2)->isEnabled());
}

// The widest figures each show whole in their columns, in our fonts: the counts with their
// separators, the bytes with their units.
TEST_F(SysInfoTest, StatsFiguresShowWhole) {
    common.RegDB_SetValue(QStringLiteral("DeletedStuff"), QStringLiteral("2147483647,1048575"));
    common.RegDB_SetValue(QStringLiteral("CopiedStuff"), QStringLiteral("22,23068672"));
    common.RegDB_SetValue(QStringLiteral("MovedStuff"), QStringLiteral("1,1048576000"));
    common.RegDB_SetValue(QStringLiteral("ZippedStuff"), QStringLiteral("3,1048576000000"));
    showWithClient(1000, 700);
    auto stats = open<cStats>(QStringLiteral("Application Statistics"), &frmMain::cStats);
    ASSERT_TRUE(stats);
    QApplication::processEvents();
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("22 MegaBytes"));
    const QStringList offences = LayoutCheck::offences(win.get(), QStringLiteral("statistics")).filter(QStringLiteral("column"));
    EXPECT_TRUE(offences.isEmpty()) << offences.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SysInfoTest, TheFrameLaysOutPrintsAndClosesWithoutClones) {
    auto stats = open<cStats>(QStringLiteral("Application Statistics"), &frmMain::cStats);
    ASSERT_TRUE(stats);
    QPushButton* print = win->CommandCtl.at(1);
    EXPECT_EQ(print->text(), QStringLiteral("Print Statistics Report"));
    EXPECT_EQ(win->CommandCtl.at(3)->text(), QStringLiteral("Close Results"));
    EXPECT_EQ(win->LabelCtl.at(1)->caption(), QStringLiteral("Application Statistics"));
    // The buttons stand in a column left of the grid, and follow it when the window is resized.
    auto column = [&] {
        // Within the rounding of twips to pixels.
        EXPECT_NEAR(leftTw(print) + widthTw(print) + 100, leftTw(&grid()), 30);
        EXPECT_EQ(topTw(print), topTw(&grid()));
        EXPECT_NEAR(topTw(win->CommandCtl.at(2)), topTw(print) + 1075, 15);
        EXPECT_EQ(leftTw(win->CommandCtl.at(3)), leftTw(print));
    };
    column();
    const int gridLeft = leftTw(&grid());
    showWithClient(1200, 700);
    EXPECT_NEAR(leftTw(&grid()), gridLeft + pixelsToTwips(200) / 2, 15);
    column();

    // Without a printer: the message, the status line as it was, the button usable again.
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    ProcessObjects::instance().printFunctions = std::make_unique<cPrintFunctions>();
    const QString status = win->QlblProgramStatus->caption().trimmed();
    TestEnv::answer(QStringLiteral("There are no printers installed."), QStringLiteral("OK"));
    click(1);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), status);
    EXPECT_TRUE(print->isEnabled());
    // To a PDF printer: the grid is printed and the status line names the printer.
    const QString pdf = root.path("stats.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    ProcessObjects::instance().printFunctions->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    ProcessObjects::instance().printFunctions->deviceCheck([](const QString&) { return true; });
    click(1);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Report Sent to: Test PDF"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(print->isEnabled());

    stats.reset();
    click(3);
    EXPECT_FALSE(win->cStats);
    QApplication::processEvents();
    EXPECT_EQ(win->Grid.ubound(), 0);
    EXPECT_EQ(win->CommandCtl.ubound(), 0);
    EXPECT_EQ(win->LabelCtl.ubound(), 0);
    EXPECT_FALSE(win->QWinChild->isVisible());
}

// Where each display puts its title, grid and buttons on the panel (twips, W and H the panel's
// size): the grid's left, width and the room left below it; the title's top; the buttons 1075
// apart from the grid's top down. Within the rounding of twips to pixels.
TEST_F(SysInfoTest, EachDisplayPlacesItsGridAndButtons) {
    struct Display {
        const char* menu;
        frmMain::Ref frmMain::*member;
        int titleTop;
        std::function<int(int W)> gridLeft;
        std::function<int(int W)> gridWidth;
        int below;  // H - (grid top + grid height); -1: a fixed height of 3000
    };
    const auto centred = [](int width) { return [=](int W) { return (W - width) / 2; }; };
    const auto fixed = [](int v) { return [=](int) { return v; }; };
    const Display displays[] = {
        {"Application Statistics", &frmMain::cStats, 2000, centred(9000), fixed(6000), -1},
        {"Display File Associations", &frmMain::cAssociated, 100, centred(9000), fixed(9000), 170},
        {"Identify System Protected Files", &frmMain::cProtectedFiles, 100, centred(9000), fixed(9000), 170},
        {"Identify Registered Shared DLLs", &frmMain::cRegisteredSharedDlls, 100, centred(11000), fixed(11000), 170},
        {"Display Active Processes", &frmMain::cActiveProcesses, 100, centred(11000), fixed(11000), 170},
        {"Display Drive(s) Information", &frmMain::cDrives, 100, fixed(1370), [](int W) { return W - 1500; }, 100},
        {"Identify Special Folders", &frmMain::cShowSpecialFolders, 100, centred(9000), fixed(9000), 370},
        {"Remove Applications", &frmMain::cUninstall, 100, centred(9000), fixed(9000), 170},
    };
    packages("Package: coreutils\nStatus: install ok installed\nEssential: yes\n\n");
    showWithClient(1100, 750);
    for (const Display& d : displays) {
        SCOPED_TRACE(d.menu);
        ASSERT_TRUE(trigger(*win, QString::fromLatin1(d.menu)));
        ASSERT_TRUE(waitFor([&] { return (win.get()->*d.member) != nullptr; }));
        const int W = widthTw(win->QWinChild);
        const int H = heightTw(win->QWinChild);
        const QWidget* g = &grid();
        EXPECT_NEAR(topTw(win->LabelCtl.at(1)), d.titleTop, 15);
        EXPECT_NEAR(leftTw(g), d.gridLeft(W), 30);
        EXPECT_NEAR(widthTw(g), d.gridWidth(W), 30);
        if (d.below < 0) EXPECT_NEAR(heightTw(g), 3000, 30);
        else EXPECT_NEAR(H - (topTw(g) + heightTw(g)), d.below, 30);
        const QPushButton* first = win->CommandCtl.at(1);
        EXPECT_NEAR(topTw(first), topTw(g), 30);
        if (d.member == &frmMain::cDrives) EXPECT_NEAR(leftTw(first), 100, 15);
        else EXPECT_NEAR(leftTw(first) + widthTw(first) + 100, leftTw(g), 30);
        for (int i = 2; i <= win->CommandCtl.ubound(); ++i) {
            EXPECT_NEAR(topTw(win->CommandCtl.at(i)), topTw(first) + (i - 1) * 1075, 15 * i) << i;
            // A caption wider than the button widens it a little to the left, where there is room.
            EXPECT_NEAR(leftTw(win->CommandCtl.at(i)), leftTw(first), 60) << i;
        }
        ASSERT_TRUE(press(*win, win->CommandCtl.at(win->CommandCtl.ubound())->text()));
        ASSERT_TRUE(waitFor([&] { return (win.get()->*d.member) == nullptr; }));
        QApplication::processEvents();
    }
}

// Every display opened from its menu caption on the shown main window: its title, its buttons in
// order (print first, close last), and its close button, pressed by its caption, returns home
// with no clone left. Titles and captions that named a Windows facility read as they do here.
TEST_F(SysInfoTest, EachDisplayShowsItsTitleAndButtonsAndClosesByItsButton) {
    struct Display {
        const char* menu;
        frmMain::Ref frmMain::*member;
        const char* title;
        QStringList buttons;
        bool topBar;  // the top bar's buttons are shown once the display stands
    };
    const Display displays[] = {
        {"Application Statistics", &frmMain::cStats, "Application Statistics",
         {"Print Statistics Report", "Reset Statistic Counters", "Close Results"}, true},
        {"Display File Associations", &frmMain::cAssociated, "File Associations",
         {"Print Applications Report", "Close File Associations"}, true},
        {"Identify System Protected Files", &frmMain::cProtectedFiles, "System Protected Files (Package Manager)",
         {"Print Proteced Files Report", "Show Selected File Information", "Close Protected Files"}, false},
        {"Identify Registered Shared DLLs", &frmMain::cRegisteredSharedDlls, "Shared Libraries (Linker Cache)",
         {"Print Folders Report", "Show Selected File Information", "Close Shared Libraries"}, false},
        {"Display Active Processes", &frmMain::cActiveProcesses, "Active Processes and Program Components",
         {"Print Folders Report", "Show Selected File Information", "Close Active Processes"}, true},
        {"Display Drive(s) Information", &frmMain::cDrives, "Mounted Drive Display", {"Print Drives Report", "Close Results"}, true},
        {"Identify Special Folders", &frmMain::cShowSpecialFolders, "Special Folders",
         {"Print Folders Report", "Show Files in Selected Folder", "Close Results"}, true},
        {"Remove Applications", &frmMain::cUninstall, "Remove Applications",
         {"Print Applications Report", "Remove Selected Application", "Refresh Display", "Close Remove Applications"}, true},
    };
    packages("Package: coreutils\nStatus: install ok installed\nEssential: yes\n\n");
    const auto topBarShown = [&] {
        int n = 0;
        for (int i : win->QGoldButton.indices()) n += win->QGoldButton(i)->isVisible() ? 1 : 0;
        return n;
    };
    for (const Display& d : displays) {
        SCOPED_TRACE(d.menu);
        // Hidden as the home screen leaves them when it makes way for a display.
        win->hideShowGoldButtons(false);
        ASSERT_TRUE(trigger(*win, QString::fromLatin1(d.menu)));
        ASSERT_TRUE(waitFor([&] { return (win.get()->*d.member) != nullptr; }));
        EXPECT_EQ(win->LabelCtl.at(1)->caption(), QString::fromLatin1(d.title));
        QStringList shown;
        for (int i = 1; i <= win->CommandCtl.ubound(); ++i) shown << win->CommandCtl.at(i)->text();
        EXPECT_EQ(shown, d.buttons);
        EXPECT_EQ(topBarShown() > 0, d.topBar);
        ASSERT_TRUE(press(*win, d.buttons.last()));
        EXPECT_TRUE(waitFor([&] { return (win.get()->*d.member) == nullptr; }));
        QApplication::processEvents();
        EXPECT_EQ(win->CommandCtl.ubound(), 0);
        EXPECT_EQ(win->Grid.ubound(), 0);
    }
}
