/*
 * Runs a folder map search from the search panel and reads the grids it leaves. folderMap returns
 * the pane, mapRowOf turns a path into a row, selectFolder makes that row current, and mapCells
 * then reads the file list by header text. Row 0 holds the headers, so data rows start at 1.
 */
#pragma once
#include "ResultPaneToolsFixture.h"
#include "panes/foldermap/cMapFiles.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/GridView.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"

namespace MapPaneTestParts {
inline int mapColumn(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}

inline QStringList mapCells(const GridView& grid, const QString& header) {
    QStringList out;
    const int c = mapColumn(grid, header);
    for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, c);
    return out;
}

// The folder grid's row of a path, 0 when none.
inline int mapRowOf(const GridView& folders, const QString& path) {
    for (int r = 1; r < folders.Rows(); ++r)
        if (folders.TextMatrix(r, 2) == path) return r;
    return 0;
}
}
using namespace MapPaneTestParts;

class MapPaneTest : public ResultPaneToolsTest {
protected:
    // Null if the search fails or the window holds no cMapFiles. The window owns the pane, so the
    // pointer must not outlive closing the results.
    cMapFiles* folderMap(const QString& pattern = QString(), const QString& folder = QString()) {
        const bool searched = searchFromPanel(QStringLiteral("Display Folder Structure with Storage Totals"), folder, [&](cSelectOps& panel) {
            if (pattern.isEmpty()) return;
            panel.controls().txtPattern->setText(pattern);
            win->CommandCtl_Click(10);
        });
        return searched ? dynamic_cast<cMapFiles*>(win->cMapFiles.get()) : nullptr;
    }
    void selectFolder(cMapFiles* pane, int row) {
        GridView* folders = pane->folderGrid();
        folders->Select(row, 1, row, 1);
        QApplication::processEvents();
        // 2 is the folder grid's index in win->Grid; the file list is 1.
        pane->Grid_AfterSelChange(2);
    }
};

