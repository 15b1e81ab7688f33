#include "support/GenericCommandsFixture.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include "support/FakeSearchServices.h"
#include "support/TestDir.h"
#include "panes/explorer/ExplorerSelectedFiles.h"
#include "ui/Forms.h"
#include "ui/generic/frmGeneric.h"
#include "support/TestEnv.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "panes/explorer/ExplorerFolderStats.h"
#include "ui/tools/frmTools.h"
#include <gtest/gtest.h>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ExplorerStatsTestParts {

// Stands for the main window: the dialog's closing calls its killFolderStats, passed to the pane.
class Owner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 meOrignalHwnd READ meOrignalHwnd)
public:
    qint32 meOrignalHwnd() const { return 7; }
    ExplorerFolderStats* stats = nullptr;
    int kills = 0;
    Q_INVOKABLE void killFolderStats() {
        ++kills;
        if (stats) stats->killFolderStats();
    }
    int listKills = 0;
    Q_INVOKABLE void killDeleteFilesInFolder() { ++listKills; }
};

}  // namespace ExplorerStatsTestParts

using StatsOwner = ExplorerStatsTestParts::Owner;

// Files, sub-folders (not the folder itself) and bytes: dot folders count, links and FIFOs do
// not, and a folder that is empty or missing counts 0 throughout.
TEST(ExplorerStats, CountsFilesSubFoldersAndBytes) {
    TestDir dir;
    dir.folder("empty");
    dir.file("three/a/one.txt", QByteArray(100, 'x'));
    dir.folder("three/b");
    dir.folder("three/c");
    dir.file("three/top.txt", QByteArray(5, 'y'));
    dir.file("dots/.git/HEAD", QByteArray(40, 'z'));
    dir.file("dots/.hidden", QByteArray(2, 'z'));
    dir.file("outside/big.bin", QByteArray(1000, 'o'));
    dir.symLink(dir.bytesPath("outside"), "dots/linked");
    dir.symLink(dir.bytesPath("outside/big.bin"), "dots/big-link.bin");
    dir.fifo("dots/pipe");
    struct Case {
        const char* folder;
        qint64 files, subFolders, bytes;
    } const cases[] = {
        {"empty", 0, 0, 0},
        {"three", 2, 3, 105},
        {"dots", 2, 1, 42},
        {"missing", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const ExplorerFolderStats::Counts n = ExplorerFolderStats::count(dir.path(c.folder));
        EXPECT_EQ(n.files, c.files);
        EXPECT_EQ(n.subFolders, c.subFolders);
        EXPECT_EQ(n.bytes, c.bytes);
    }
}

// The dialog shows the counts; its closing (by its button, by its title bar's close, or by the
// pane going) ends the wait and gives the work area back.
TEST(ExplorerStats, DialogShowsTheCountsAndClosesWithThePane) {
    TestEnv::Workspace ws;
    TestDir dir;
    dir.file("f/a/x.bin", QByteArray(1500, 'x'));
    dir.file("f/y.bin", QByteArray(2, 'y'));
    enum class End { Ok, TitleBar, PaneGoes };
    struct Case {
        const char* name;
        End end;
    } const cases[] = {{"OK pressed", End::Ok}, {"title bar's close", End::TitleBar}, {"pane goes", End::PaneGoes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsOwner owner;
        QPushButton workArea;
        ExplorerFolderStats stats;
        owner.stats = &stats;
        QString shown;
        QPointer<frmTools> dialog;
        ToolsDialogDriver driver([&](frmTools& d) {
            dialog = &d;
            shown = d.Label(0)->Caption();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Folder Statistics"));
            EXPECT_EQ(d.QlblProgramStatus->Caption().trimmed(), QStringLiteral("Statistics Compiled"));
            EXPECT_EQ(d.CommandCtl(0)->text(), QStringLiteral("OK"));
            EXPECT_FALSE(workArea.isEnabled());
            EXPECT_EQ(stats.folderStatsDialog(), &d);
            if (c.end == End::PaneGoes) stats.close();
            else if (c.end == End::TitleBar) d.close();
            else QTest::mouseClick(d.CommandCtl(0), Qt::LeftButton);
        });
        stats.showFileCount(dir.path("f"), &owner, &workArea);
        EXPECT_EQ(shown, QStringLiteral("Files Found: 2\r\nTotal Size: 1,502 Bytes\r\nSub-Folders: 1"));
        EXPECT_TRUE(workArea.isEnabled());
        EXPECT_EQ(stats.folderStatsDialog(), nullptr);
        EXPECT_TRUE(waitFor([&] { return dialog.isNull(); }));
        EXPECT_EQ(owner.kills, 1);
    }
}

// "Delete Folder" with files: the window lists every file of the tree bound to the list, its
// first file current, and keeps the rows when the pane lets the list go.
TEST(ExplorerStats, FilesWithinSelectedFolderListsTheTreeWithItsFirstFileCurrent) {
    GenericCommandsEnv env;
    FakeSearchServices services;
    PlainSearchHost searchHost;
    env.dir.file("tree/b.txt", QByteArray(3, 'b'));
    env.dir.file("tree/.dot/a.txt", QByteArray(2, 'a'));
    cFindFilesPtr made = cFindFiles::create(services, searchHost);
    made->regClass(QStringLiteral("cExplorerFindFiles"), QStringLiteral("TEST"));
    made->findAllFilesInPath(env.dir.path("tree"));
    auto list = std::shared_ptr<cFindFiles>(made.release(), cFindFilesDeleter{});
    StatsOwner mainWindow;
    QPointer<frmGeneric> w = ExplorerSelectedFiles::ShowSelectedFiles(list, &mainWindow);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Tag(), QStringLiteral("Files Within Selected Folder"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Files Within Selected Folder"));
    EXPECT_EQ(w->myDaddy(), &mainWindow);
    EXPECT_EQ((QList<int>{Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)}), (QList<int>{1500, 1500, 12000, 9000}));
    EXPECT_EQ(w->QlblSelected->Caption().trimmed(), QStringLiteral("These are the files found within the Selected Folder Structure"));
    GridView* g = w->Grid(0);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(g->Row(), 1);
    list.reset();  // the pane lets go; the window still holds the rows
    QStringList names{g->TextMatrix(1, 1), g->TextMatrix(2, 1)};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    w->close();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    EXPECT_EQ(mainWindow.listKills, 1);
}

#include "ExplorerStatsTest.moc"
