// The special folders display through the real main window, against the test's own home.
#include "SysInfoFixture.h"
#include "panes/sysinfo/cShowSpecialFolders.h"
#include "ui/generic/frmGeneric.h"
#include <QDir>

namespace {
// Drives the special folders display through its menu caption, its buttons and the grid's
// selection, then reads the outcome from the grid, the recorded message boxes and the open
// windows. One helper collects the visible folder windows, the other finds a grid row by its
// label. Both tests first remove the Desktop folder, so that a listed folder is missing. Folder
// windows outlive the panel, so the test that opens them also unloads them.
QList<frmGeneric*> specialFolderWindows() {
    QList<frmGeneric*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == QLatin1String("Files in Selected Special Folder"))
            out << g;
    return out;
}
// Row 0 holds the headings, so the search starts at 1. A label that is not listed gives -1, which
// is below every real row.
int rowOf(GridView& g, const QString& label) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == label) return r;
    return -1;
}
}

TEST_F(SysInfoTest, SpecialFoldersListKnownFoldersInOrderMarkingMissingOnes) {
    const QString home = QDir::homePath();
    // rmdir removes an empty folder only. Its result is ignored because a Desktop that is already
    // absent serves as well.
    QDir(home).rmdir(QStringLiteral("Desktop"));
    auto panel = open<cShowSpecialFolders>(QStringLiteral("Identify Special Folders"), &frmMain::cShowSpecialFolders);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Special Folders Display Ready for Use"));
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Special Folder"));
    EXPECT_EQ(grid().TextMatrix(0, 1), QStringLiteral("Physical Location"));
    const QStringList r = rows();
    ASSERT_GE(r.size(), 4);
    EXPECT_EQ(r.mid(0, 2), (QStringList{QStringLiteral("Operating System Directory\t/usr"), QStringLiteral("System Directory\t/usr/lib")}));
    EXPECT_TRUE(r.contains(QStringLiteral("Desktop\t**  ") + home + QStringLiteral("/Desktop")));
    EXPECT_TRUE(r.contains(QStringLiteral("Home Folder\t") + home));
    // The documents folder once: the desktop's documents item is no folder of its own.
    EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^Documents\t"))), QStringList{QStringLiteral("Documents\t") + home + QStringLiteral("/Documents")});
    // Whole rows are compared, label and location together, so two labels for one location would
    // still pass.
    for (const QString& row : r) EXPECT_EQ(r.count(row), 1) << row.toStdString();
    // Virtual folders and ids with no place here give no row; the rest keep the table's order.
    for (const char* absent : {"My Computer", "Control Panel", "Printers", "Recent", "Common Desktop"})
        EXPECT_EQ(rowOf(grid(), QString::fromUtf8(absent)), -1) << absent;
    // A label that is not found gives -1 and would pass on the left side, so this order check
    // leans on the Desktop row having been found above.
    EXPECT_LT(rowOf(grid(), QStringLiteral("Desktop")), rowOf(grid(), QStringLiteral("Home Folder")));
    EXPECT_LT(rowOf(grid(), QStringLiteral("Home Folder")), rowOf(grid(), QStringLiteral("Locally Installed Programs")));
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(panel->legendLabel()->caption(), QStringLiteral("** Identified but Folder Does Not Exist"));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(panel->button(i)->isEnabled()) << i;
    EXPECT_EQ(win->CommandCtl.at(2)->text(), QStringLiteral("Show Files in Selected Folder"));
}

TEST_F(SysInfoTest, SpecialFoldersShowFilesOpensWindowsAndFollowsTheSelection) {
    const QString home = QDir::homePath();
    QDir(home).rmdir(QStringLiteral("Desktop"));
    auto panel = open<cShowSpecialFolders>(QStringLiteral("Identify Special Folders"), &frmMain::cShowSpecialFolders);
    ASSERT_TRUE(panel);
    DialogService::instance().clearHistory();

    // A missing folder: the message, no window.
    DialogService::instance().addAnswer(QStringLiteral("is identified by your system"), QStringLiteral("OK"));
    grid().Row(rowOf(grid(), QStringLiteral("Desktop")));
    click(2);
    EXPECT_EQ(boxes(QStringLiteral("Although this Special Folder [Desktop] is identified by your system, it does not actually exists as a physical location.")), 1);
    EXPECT_TRUE(specialFolderWindows().isEmpty());
    EXPECT_TRUE(panel->button(2)->isEnabled());

    const int profile = rowOf(grid(), QStringLiteral("Home Folder"));
    // With no folder window open, selecting a row opens none: the single window counted below
    // comes from the click.
    grid().Row(profile);
    click(2);
    ASSERT_EQ(specialFolderWindows().size(), 1);
    // Taking the front is enough because exactly one window is open; topLevelWidgets promises no
    // order.
    frmGeneric* first = specialFolderWindows().front();
    EXPECT_EQ(first->Tag(), QStringLiteral("Files in Selected Special Folder"));
    EXPECT_EQ(QDir::cleanPath(first->QlblProgramStatus->Caption().trimmed()), QDir::cleanPath(home));
    EXPECT_EQ(panel->folderWindow(), first);

    // While a window is open, a new selection (routed by the main window) opens one more.
    grid().Row(rowOf(grid(), QStringLiteral("System Directory")));
    // No click came before this: the first window stays open and the second comes from the
    // selection alone.
    ASSERT_EQ(specialFolderWindows().size(), 2);
    EXPECT_NE(panel->folderWindow(), first);
    EXPECT_EQ(QDir::cleanPath(panel->folderWindow()->QlblProgramStatus->Caption().trimmed()), QStringLiteral("/usr/lib"));

    // Closing the panel leaves the windows open.
    panel.reset();
    // The test has just given up its own shared pointer, so it does not keep the panel alive past
    // this close.
    click(3);
    EXPECT_FALSE(win->cShowSpecialFolders);
    EXPECT_EQ(specialFolderWindows().size(), 2);
    // The helper returns a list of its own, so unloading a window does not disturb the loop. A
    // window left open would be counted by a later test in the same process.
    for (frmGeneric* w : specialFolderWindows()) w->Unload();
    QApplication::processEvents();
}
