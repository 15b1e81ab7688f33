// The tools panel: each tool's texts and controls, a layout at two widths, the full set list back
// when tools switch, the buttons outside 1 to 10.
#include "DuplicateToolsFixture.h"
#include "support/widgets/Trigger.h"
#include "ui/controls/Twips.h"
#include <QTest>

namespace DuplicateToolsPanelParts {
QString joined(std::initializer_list<int> texts) {
    QString s;
    for (int n : texts) s += StringTable::text(n) + QStringLiteral("\n\n");
    return s;
}
}
using DuplicateToolsPanelParts::joined;

TEST_F(DuplicateToolsPanel, ControlsOfEachTool) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    struct Case {
        const char* caption;
        QString description;
        // Opening a tool empties the status label first; "Save Search Results" gives it no text
        // of its own, so the older-files text before it does not stay.
        QString status;
        std::vector<int> shown;
        bool options;
    };
    const Case cases[] = {
        {"Delete From Folder", joined({343, 344}), joined({480}), {3, 6}, false},
        {"Delete Older Files", joined({345, 346, 347, 348}), joined({471}), {3, 7}, true},
        {"Save Search Results", joined({687, 688}), QString(), {3, 10}, false},
        {"Use Combined List", joined({683, 684}), joined({685}), {3, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        menu(QString::fromLatin1(c.caption));
        EXPECT_TRUE(win->pic.at(3)->isVisible());
        EXPECT_FALSE(pane->isFileListVisible());
        EXPECT_EQ(label(8)->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(label(9)->text().replace(QLatin1String("\r\n"), QLatin1String("\n")), QString(c.description).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        EXPECT_EQ(label(10)->text().replace(QLatin1String("\r\n"), QLatin1String("\n")), QString(c.status).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        EXPECT_TRUE(label(9)->isVisible() && label(10)->isVisible());
        EXPECT_FALSE(label(11)->isVisible());
        for (int b : {2, 3, 4, 5, 6, 7, 8, 10}) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), b) != c.shown.end();
            EXPECT_EQ(button(b)->isVisible(), shown) << b;
            if (shown) EXPECT_TRUE(button(b)->isEnabled()) << b;
        }
        for (int o = 1; o <= 3; ++o) EXPECT_EQ(win->Opt.at(o)->isVisible(), c.options) << o;
        EXPECT_FALSE(win->ListCtl.at(1)->isVisible());
    }
    // Opening the older-files tool selects "Date Modified" again.
    win->Opt.at(3)->setChecked(true);
    menu(QStringLiteral("Delete Older Files"));
    EXPECT_TRUE(win->Opt.at(1)->isChecked());
    for (int o = 1; o <= 3; ++o) EXPECT_TRUE(win->Opt.at(o)->isEnabled());

    // Any command first closes the panel; the files grid is in view again.
    menu(QStringLiteral("Select Next Item"));
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_TRUE(pane->isFileListVisible());

    // A button outside 1 to 10.
    TestEnv::answer(QStringLiteral("Not Programmed: cDuplicatesuseCommandControl: 11"), QStringLiteral("OK"));
    pane->useCommandControl(11);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// "Delete Older Files" laid out at two widths: the description's width follows the panel, the
// options stand under it, the status under them and the buttons under the status; a narrower
// panel moves them down.
TEST_F(DuplicateToolsPanel, OlderFilesLayoutFollowsTheWidth) {
    ASSERT_TRUE(oneSetIn({"one", "two"}));
    struct Placed {
        int width, descriptionWidth, optionsTop, descriptionBottom, statusTop, optionBottom, buttonTop, statusBottom, closeLeft,
            showRight;
    };
    auto measure = [&] {
        PictureBox* panel = win->pic.at(3);
        AutoLabel* d = label(9);
        AutoLabel* s = label(10);
        QRadioButton* m = win->Opt.at(1);
        return Placed{pixelsToTwips(panel->contentsRect().width()), widthTw(d), topTw(m), topTw(d) + heightTw(d), topTw(s),
                      topTw(m) + heightTw(m), topTw(button(7)), topTw(s) + heightTw(s), leftTw(button(3)),
                      leftTw(button(7)) + widthTw(button(7))};
    };
    auto near = [](int a, int b) { return std::abs(a - b) <= 2 * kTwipsPerPixel; };
    menu(QStringLiteral("Delete Older Files"));
    const Placed wide = measure();
    showWithClient(760, 700);
    const Placed narrow = measure();
    EXPECT_LT(narrow.width, wide.width);
    for (const Placed& p : {wide, narrow}) {
        EXPECT_TRUE(near(p.descriptionWidth, p.width - 700)) << p.descriptionWidth << " " << p.width;
        EXPECT_TRUE(near(p.optionsTop, p.descriptionBottom));
        EXPECT_TRUE(near(p.statusTop, p.optionBottom + 200));
        EXPECT_TRUE(near(p.buttonTop, p.statusBottom + 100));
        EXPECT_TRUE(near(p.closeLeft, p.showRight + 300));
    }
    EXPECT_GT(narrow.buttonTop, wide.buttonTop);
    // The three date options in one row under the description, 1600 wide and 200 apart.
    QRadioButton* modified = win->Opt.at(1);
    EXPECT_TRUE(near(leftTw(modified), leftTw(label(8)) + 350));
    for (int o = 1; o <= 3; ++o) {
        QRadioButton* option = win->Opt.at(o);
        EXPECT_TRUE(near(widthTw(option), 1600)) << o;
        EXPECT_EQ(option->y(), modified->y()) << o;
        if (o > 1) EXPECT_TRUE(near(leftTw(option), leftTw(win->Opt.at(o - 1)) + widthTw(win->Opt.at(o - 1)) + 200)) << o;
    }
}

// Choosing another tool while "Delete From Drive" restricts the list brings every set back first.
TEST_F(DuplicateToolsPanel, SwitchingToolsRestoresTheFullList) {
    file("m/x.txt", "same one");
    file("other/x.txt", "same one");
    file("a.txt", "same two");
    file("b/a.txt", "same two");
    const QByteArray table = "1 0 8:1 / / rw - ext4 /dev/sda rw\n2 1 8:2 / " + (root() + QStringLiteral("/m")).toUtf8() + " rw - ext4 /dev/sdb rw\n";
    MountTable::setSource([table] { return table; }, [](quint32, quint32) { return false; });
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete From Drive"));
    EXPECT_EQ(pane->setsGrid()->Rows(), 2);
    menu(QStringLiteral("Delete From Folder"));
    EXPECT_EQ(pane->setsGrid()->Rows(), 3);
    EXPECT_EQ(pane->setsGrid()->Row(), 1);
    EXPECT_EQ(label(8)->text(), QStringLiteral("Delete From Folder"));
    EXPECT_FALSE(win->ListCtl.at(1)->isVisible());
    // "Select By Folder" 200 below the status at its left, 2500 wide; "Close Duplicate Tools" 300
    // to its right on the same line.
    {
        auto near = [](int a, int b) { return std::abs(a - b) <= 2 * kTwipsPerPixel; };
        EXPECT_TRUE(near(leftTw(button(6)), leftTw(label(10))));
        EXPECT_TRUE(near(topTw(button(6)), topTw(label(10)) + heightTw(label(10)) + 200));
        EXPECT_TRUE(near(widthTw(button(6)), 2500));
        EXPECT_TRUE(near(leftTw(button(3)), leftTw(button(6)) + widthTw(button(6)) + 300));
        EXPECT_EQ(topTw(button(3)), topTw(button(6)));
    }

    // Select By Folder: every copy of every set in one folder view; a second press opens none.
    win->CommandCtl_Click(6);
    frmGeneric* tree = pane->toolTreeWindow();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->windowTitle(), QStringLiteral("Folder View of Duplicate Files By Folder"));
    ASSERT_TRUE(pane->toolTreeList());
    EXPECT_EQ(pane->toolTreeList()->GetRecordCount(), 4);
    win->CommandCtl_Click(6);
    EXPECT_EQ(pane->toolTreeWindow(), tree);
    EXPECT_TRUE(button(6)->isEnabled());
}

// Each tool opened from the Duplicate Tools menu, its buttons pressed by the captions the user
// reads, each doing its own command.
TEST_F(DuplicateToolsPanel, ButtonsPressedByTheirCaptions) {
    const QString onM = file("m/x.txt", "same one");
    file("other/x.txt", "same one");
    file("a/y.txt", "same two");
    file("b/y.txt", "same two");
    const QByteArray table = "1 0 8:1 / / rw - ext4 /dev/sda rw\n2 1 8:2 / " + (root() + QStringLiteral("/m")).toUtf8() + " rw - ext4 /dev/sdb rw\n";
    MountTable::setSource([table] { return table; }, [](quint32, quint32) { return false; });
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->setsGrid()->Rows(), 3);
    auto openTool = [&](const char* caption) {
        EXPECT_TRUE(trigger(*win, QString::fromLatin1(caption)));
        EXPECT_TRUE(win->pic.at(3)->isVisible()) << caption;
        EXPECT_EQ(label(8)->text(), QString::fromLatin1(caption));
    };
    auto shows = [](frmGeneric* w, const char* title, int rows) {
        ASSERT_TRUE(w && w->isVisible()) << title;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(title));
        if (rows >= 0) EXPECT_EQ(w->Grid.at(0)->Rows(), rows + 1) << title;
    };

    openTool("Delete Older Files");
    EXPECT_TRUE(press(*win, QStringLiteral("Show Old Files")));
    // Every copy but one of each set.
    shows(pane->listWindow(cDuplicates::DupList::Older), "Older Files that will be Deleted", 2);

    openTool("Use Combined List");
    EXPECT_TRUE(press(*win, QStringLiteral("Show Combined List")));
    // One set selected stands for all of them.
    shows(pane->listWindow(cDuplicates::DupList::Combined), "Combined List of Duplicate Sets", 4);

    openTool("Delete From Folder");
    EXPECT_TRUE(press(*win, QStringLiteral("Select By Folder")));
    shows(pane->toolTreeWindow(), "Folder View of Duplicate Files By Folder", -1);
    ASSERT_TRUE(pane->toolTreeList());
    EXPECT_EQ(pane->toolTreeList()->GetRecordCount(), 4);
    pane->toolTreeWindow()->Unload();
    QApplication::processEvents();

    openTool("Save Search Results");
    QFile::remove(cDuplicates::savedResultsPath());
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    EXPECT_TRUE(press(*win, QStringLiteral("Save Search Results")));
    EXPECT_TRUE(QFile::exists(cDuplicates::savedResultsPath()));
    EXPECT_TRUE(press(*win, QStringLiteral("Close Duplicate Tools")));
    EXPECT_FALSE(win->pic.at(3)->isVisible());
    EXPECT_TRUE(pane->isFileListVisible());

    // The drive tool: the mount "m" picked in the drive list by a click.
    openTool("Delete From Drive");
    QListWidget* drives = win->ListCtl.at(1);
    QListWidgetItem* m = nullptr;
    for (int i = 0; i < drives->count(); ++i)
        if (drives->item(i)->text() == root() + QStringLiteral("/m")) m = drives->item(i);
    ASSERT_TRUE(m);
    QTest::mouseClick(drives->viewport(), Qt::LeftButton, {}, drives->visualItemRect(m).center());
    QApplication::processEvents();
    EXPECT_TRUE(press(*win, QStringLiteral("View Files in a List")));
    shows(pane->listWindow(cDuplicates::DupList::OnDrive), "Files that would be deleted on Selected Drive", 1);
    EXPECT_TRUE(press(*win, QStringLiteral("View Files by Folder")));
    shows(pane->toolTreeWindow(), "Folder View of Files on Selected Drive", -1);
    EXPECT_EQ(pane->toolTreeWindow()->QlblSelected->Caption().trimmed(), QStringLiteral("Files that would be deleted on Selected Drive"));
    ASSERT_TRUE(pane->toolTreeList());
    EXPECT_EQ(pane->toolTreeList()->GetRecordCount(), 1);
    TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
    EXPECT_TRUE(press(*win, QStringLiteral("Confirmation")));
    EXPECT_TRUE(pending.checkDictionaryExists(onM));
    EXPECT_EQ(pending.zapCount(), 1);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// Closing the panel before any grid was sorted sorts the sets by the sets grid's column 1,
// ascending: "File Name" for exact duplicates, "Each File" (the size) for duplicate content; a
// second close keeps that order.
TEST_F(DuplicateToolsPanel, ClosingSortsTheSetsByTheirFirstColumn) {
    for (const char* f : {"p/c.txt", "q/c.txt"}) file(QString::fromLatin1(f), QByteArray(20, 'c'));
    for (const char* f : {"p/a.txt", "q/a.txt"}) file(QString::fromLatin1(f), QByteArray(30, 'a'));
    for (const char* f : {"p/b.txt", "q/b.txt"}) file(QString::fromLatin1(f), QByteArray(10, 'b'));
    struct Case {
        int option;
        const char* column;
        QStringList sorted;
    };
    for (const Case& c : {Case{1, "File Name", {"a.txt", "b.txt", "c.txt"}}, Case{2, "Each File", {"10", "20", "30"}}}) {
        SCOPED_TRACE(c.column);
        cDuplicates* pane = search(c.option);
        ASSERT_TRUE(pane);
        GridView* sets = pane->setsGrid();
        ASSERT_EQ(sets->TextMatrix(0, 1), QString::fromLatin1(c.column));
        auto firstColumn = [&] {
            QStringList n;
            for (int r = 1; r < sets->Rows(); ++r) n << sets->TextMatrix(r, 1);
            return n;
        };
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(trigger(*win, QStringLiteral("Delete From Folder")));
            EXPECT_TRUE(press(*win, QStringLiteral("Close Duplicate Tools")));
            EXPECT_EQ(firstColumn(), c.sorted) << round;
            EXPECT_EQ(sets->Row(), 1);
            EXPECT_EQ(sets->SelectedRows(), 1);
        }
        closeResults();
    }
}
