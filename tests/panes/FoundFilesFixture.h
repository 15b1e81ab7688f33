#pragma once
#include "shell/PanelFixture.h"
#include "core/cFileAssociations.h"
#include "support/ProcessContextOverride.h"
#include "panes/cFoundFiles.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "support/TestDir.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/GridView.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/criteria/cSelectOps.h"
#include <QTest>
#include <functional>
#include <optional>

namespace FoundFilesPaneTestParts {
inline const char* finderCaption(int op) {
    switch (op) {
    case 22: return "Program and Application Files";
    case 23: return "Microsoft Office Files";
    case 27: return "Shortcut Links and Program Information Files";
    default: return "File Finder";
    }
}

// A FILETYPES table of the given lines, read and published as the program's file types while it
// lives.
struct PublishedTypeTable {
    explicit PublishedTypeTable(const QByteArray& lines) {
        tables.file("FILETYPES", lines);
        cFileAssociations::resourceFolder(tables.path());
        types.doCommonFiles();
        cFileAssociations::resourceFolder(QString());
        published.emplace(&types);
    }
    TestDir tables;
    cFileAssociations types;
    std::optional<ScopedPublish<cFileAssociations>> published;
};

inline QStringList headersOf(const GridView& grid) {
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c) out << grid.TextMatrix(0, c);
    return out;
}
}
using namespace FoundFilesPaneTestParts;

// Searches of a fixture folder, from the criteria panel's Process into the pane of the real main window.
class FoundFilesPaneTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dir.folder("searched");
        sessionOptions().defaultFolderPath(dir.path());
        showWithClient(900, 640);
        DialogService::instance().clearHistory();
    }
    // Opens the operation's panel on the fixture folder, presses Process and runs the search.
    cFoundFiles* search(int op, const std::function<void(const SelectOpsControls&)>& set = {}) {
        win->allowNoMenuClick(false);
        win->menuProcess(QString::fromLatin1(finderCaption(op)));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no panel for " << op;
            return nullptr;
        }
        FolderTreeView* tree = panel->controls().folderTree1;
        EXPECT_TRUE(tree->selectFolder(dir.path("searched")));
        EXPECT_TRUE(tree->model()->setData(tree->currentIndex(), Qt::Checked, Qt::CheckStateRole));
        if (set) set(panel->controls());
        win->CommandCtl_Click(8);
        EXPECT_EQ(ControlTag::tag(win->QTimerCtl), QStringLiteral("BeginSearch"));
        win->QTimerCtl->stop();
        win->beginSearch();
        return dynamic_cast<cFoundFiles*>(win->cFoundFiles.get());
    }
    // The main window active, as the user's click on it makes it.
    bool activated() {
        if (win->isActiveWindow()) return true;
        win->activateWindow();
        return QTest::qWaitForWindowActive(win.get());
    }
    TestDir dir;
};

