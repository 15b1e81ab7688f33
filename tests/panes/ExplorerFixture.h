#pragma once
#include "ResultPaneToolsFixture.h"
#include "panes/explorer/cExplorer.h"
#include "platform/widgets/FolderTreeModel.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QTest>

namespace ExplorerTestParts {
inline QStringList explorerColumn(const GridView& grid, int col) {
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
    return out;
}
inline int explorerColumnOf(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}
// The log lines of one recording class.
inline QStringList explorerEntries(const QStringList& log, const QString& cls) {
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(cls + QLatin1Char('#'))) out << line;
    return out;
}
}
using namespace ExplorerTestParts;

// The file explorer of the real main window, opened by its F6 caption at a test folder.
class ExplorerTest : public ResultPaneToolsTest {
protected:
    cExplorer* explorer(const QString& startFolder) {
        sessionOptions().defaultFolderPath(startFolder);
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Kavrix File Explorer"));
        auto* pane = dynamic_cast<cExplorer*>(win->cExplorer.get());
        if (!pane) ADD_FAILURE() << "no explorer";
        return pane;
    }
    // Selects a folder in the pane's tree, which lists it at once.
    void select(cExplorer* pane, const QString& folder) { EXPECT_TRUE(pane->folderTree()->selectFolder(folder)) << folder.toStdString(); }
    // A click on the folder's node in the pane's tree, which lists it.
    void clickFolder(cExplorer* pane, const QString& folder) {
        FolderTreeView* tree = pane->folderTree();
        ASSERT_TRUE(tree->makeVisible(folder)) << folder.toStdString();
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), FolderTreeModel::PathRole, folder, 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << folder.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found.first()).center());
        QApplication::processEvents();
        ASSERT_EQ(pane->currentFolderPath(), folder);
    }
    void closeExplorer() {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
    }
};
