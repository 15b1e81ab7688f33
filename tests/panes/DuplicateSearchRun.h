#pragma once
// A duplicate search through the real main window, as the user runs it: the operation's criteria
// panel, one folder ticked, Process, the search; and Close Results back to the home screen.
#include "panes/cDuplicates.h"
#include "platform/widgets/FolderTreeView.h"
#include "shell/frmMain.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include <QRadioButton>
#include <QCheckBox>
#include <gtest/gtest.h>

namespace DuplicateSearchRun {

// `caption` opens the panel; `option` is the 0-based duplicate criterion of "Find Duplicate
// Files" (-1 leaves it); `archives` looks inside archives of the panel's kinds (1 zip, 4 cabinet).
inline cDuplicates* search(frmMain& win, const QString& caption, const QString& folder, int option, int archives = 0) {
    win.allowNoMenuClick(false);
    win.menuProcess(caption);
    auto* panel = dynamic_cast<cSelectOps*>(win.cSelectOps.get());
    if (!panel) {
        ADD_FAILURE() << "no panel for " << caption.toStdString();
        return nullptr;
    }
    FolderTreeView* tree = panel->controls().folderTree1;
    EXPECT_TRUE(tree->selectFolder(folder));
    EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
    if (option >= 0) panel->controls().optDupProtocol[static_cast<size_t>(option)]->setChecked(true);
    if (archives) {
        panel->controls().optZipSearch[1]->setChecked(true);
        for (size_t k = 0; k < panel->controls().chkCompressed.size(); ++k)
            panel->controls().chkCompressed[k]->setChecked((archives >> k) & 1);
    }
    win.CommandCtl_Click(8);
    win.QTimerCtl->stop();
    win.beginSearch();
    return dynamic_cast<cDuplicates*>(win.cDuplicates.get());
}

inline void closeResults(frmMain& win) {
    win.CommandCtl_Click(1);
    win.QSpecialTimer->stop();
    win.callStart();
}

}  // namespace DuplicateSearchRun
