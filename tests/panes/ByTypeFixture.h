#pragma once
#include "ResultPaneToolsFixture.h"
#include "panes/bytype/cExtensions.h"
#include "core/cFileAssociations.h"
#include "ui/controls/GridView.h"

namespace ByTypeFixtureParts {
inline int byTypeColumn(const GridView& grid, const QString& header) {
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header) return c;
    return -1;
}

// A column of the grid's data rows, top to bottom.
inline QStringList byTypeCells(const GridView& grid, const QString& header) {
    QStringList out;
    const int c = byTypeColumn(grid, header);
    for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, c);
    return out;
}

// The type table's row of an extension, 0 when none.
inline int byTypeRowOf(const GridView& types, const QString& extension) {
    for (int r = 1; r < types.Rows(); ++r)
        if (types.TextMatrix(r, 1) == extension) return r;
    return 0;
}
}
using namespace ByTypeFixtureParts;

// "Find Files by Type" through the criteria panel of the real main window on the fixture folder,
// with the recording tools of the result-pane tests at hand.
class ByTypePaneTest : public ResultPaneToolsTest {
protected:
    void SetUp() override {
        ResultPaneToolsTest::SetUp();
        // The registered types, as the program loads them at start-up.
        associations.GetRegData();
        publishedAssociations.emplace(&associations);
    }
    void TearDown() override {
        ResultPaneToolsTest::TearDown();
        publishedAssociations.reset();
    }
    // The search of `folder`, the fixture's "searched" when empty.
    cExtensions* byType(bool archives = false, const QString& folder = QString()) {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Find Files by Type"));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no criteria panel";
            return nullptr;
        }
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_TRUE(tree->selectFolder(folder.isEmpty() ? dir.path("searched") : folder));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        if (archives) {
            panel->controls().optZipSearch[1]->click();
            // Zip, self-extracting and cabinet archives; plain files stay in.
            for (size_t i = 0; i < 3; ++i) panel->controls().chkCompressed[i]->setChecked(true);
        }
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        return dynamic_cast<cExtensions*>(win->cExtensions.get());
    }
    // Selects type-table rows as a user's click does, through the main window's forwarding.
    void selectTypes(cExtensions* pane, std::initializer_list<int> rows) {
        GridView* types = pane->typeGrid();
        bool first = true;
        for (int r : rows) {
            if (first) types->Select(r, 0, r, types->Cols() - 1);
            else types->selectionModel()->select(types->model()->index(r - 1, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
        QApplication::processEvents();
        pane->Grid_AfterSelChange(2);
    }
    cFileAssociations associations;
    std::optional<ScopedPublish<cFileAssociations>> publishedAssociations;

    void closeResults() {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    }
};
