#pragma once
#include "ResultPaneToolsFixture.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "panes/sync/cSynchronize.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "search/cFindFiles.h"
#include "support/ProcessContextOverride.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/ControlTag.h"
#include "ui/controls/GridView.h"
#include "ui/tools/frmTools.h"
#include <QDateTime>
#include <QItemSelectionModel>
#include <QTest>

namespace SyncPaneFixtureParts {
// The flags of the folder page's synchronisation box.
struct SyncOptions {
    bool subFolders = true;
    bool content = false;
    bool onlyDifferent = false;
    bool onlyMissing = false;
    bool onlyIdentical = false;
};

// Acts on the tools dialogs the pane waits on and answers every box with `reply` (OK by default):
// the dialog service shows nothing, so a wait hands its dialog here.
class SyncDialogs : public DialogBackend {
public:
    std::function<void(frmTools&)> act;
    std::function<QString(const DialogRequest&)> reply;
    QStringList boxes;
    QStringList windows;
    std::optional<QString> answer(const DialogRequest& request) override {
        if (request.kind == DialogRequest::Kind::Window) {
            auto* d = qobject_cast<frmTools*>(request.dialog);
            windows << (d ? d->windowTitle() : QString());
            QPointer<frmTools> keep(d);
            if (d && act) act(*d);
            return QStringLiteral("close");
        }
        boxes << request.text;
        return reply ? reply(request) : QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
};
}
using namespace SyncPaneFixtureParts;

// "Synchronize Folder Structures" through the criteria panel of the real main window, over the
// fixture folders "L" and "R".
class SyncPaneTest : public ResultPaneToolsTest {
protected:
    void SetUp() override {
        ResultPaneToolsTest::SetUp();
        dir.folder("L");
        dir.folder("R");
        cZappedFiles::current(&pending);
        publishedCautions.emplace(&cautions);
    }
    void TearDown() override {
        publishedCautions.reset();
        cZappedFiles::current(nullptr);
        ResultPaneToolsTest::TearDown();
    }
    cSynchronize* synchronize(const SyncOptions& o = {}) {
        win->allowNoMenuClick(false);
        win->menuProcess(QStringLiteral("Synchronize Folder Structures"));
        auto* panel = dynamic_cast<cSelectOps*>(win->cSelectOps.get());
        if (!panel) {
            ADD_FAILURE() << "no criteria panel";
            return nullptr;
        }
        const SelectOpsControls& k = panel->controls();
        EXPECT_TRUE(k.folderTree1->selectFolder(dir.path("L")));
        EXPECT_TRUE(k.folderTree2->selectFolder(dir.path("R")));
        k.chkSyncSubFolders->setChecked(o.subFolders);
        k.chkSyncCompareContent->setChecked(o.content);
        k.chkSyncOnlyDifferent->setChecked(o.onlyDifferent);
        k.chkSyncOnlyMissing->setChecked(o.onlyMissing);
        k.chkSyncOnlyIdentical->setChecked(o.onlyIdentical);
        win->CommandCtl_Click(8);
        win->QTimerCtl->stop();
        win->beginSearch();
        auto* pane = dynamic_cast<cSynchronize*>(win->cSynchronize.get());
        // A study that ended empty has cleared its pane.
        return pane && pane->leftGrid() ? pane : nullptr;
    }
    // Six pairs of one name and different sizes, studied by content, in the active main window:
    // the grids' keys are tried on them.
    cSynchronize* sixPairsStudiedInFront() {
        for (int i = 1; i <= 6; ++i) {
            side(QStringLiteral("L/f%1.txt").arg(i), QByteArray(10 * i, 'l'));
            side(QStringLiteral("R/f%1.txt").arg(i), QByteArray(20 * i, 'r'));
        }
        cSynchronize* pane = synchronize({.content = true});
        if (!pane || pane->leftGrid()->Rows() != 7) {
            ADD_FAILURE() << "no study of six pairs";
            return nullptr;
        }
        if (!win->isActiveWindow()) {
            win->activateWindow();
            if (!QTest::qWaitForWindowActive(win.get())) ADD_FAILURE() << "the main window is not active";
        }
        return pane;
    }
    // A file of one side with its bytes and modification time (whole seconds).
    void side(const QString& relative, const QByteArray& bytes, int minutesAgo = 60) {
        dir.file(relative, bytes, QDateTime(QDate(2026, 1, 10), QTime(12, 0)).addSecs(-60 * minutesAgo));
    }
    // The relative path a side grid's row shows: its folder below the side's root and its name
    // without the newer mark; a placeholder's name as "<NO ENTRY>".
    QString shownPath(GridView* g, int row, const QString& root) const {
        QString folder = g->TextMatrix(row, 2);
        if (folder.startsWith(root)) folder = folder.mid(root.size());
        QString name = g->TextMatrix(row, 1);
        if (name.startsWith(QLatin1String("* "))) name = name.mid(2);
        return folder + QLatin1Char('|') + name;
    }
    // Ctrl-click on a data row of a grid, as a user adds it to the selection.
    void ctrlClick(GridView* g, int row) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        QApplication::processEvents();
    }
    void click(GridView* g, int row) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    static QList<int> selectedOf(const GridView* g) {
        QList<int> rows;
        for (int i = 0; i < g->SelectedRows(); ++i) rows << g->SelectedRow(i);
        return rows;
    }
    QByteArray pendingFile() const {
        QFile f(cZappedFiles::listFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void closeResults() {
        win->CommandCtl_Click(1);
        win->QSpecialTimer->stop();
        win->callStart();
    }
    // What the timers do after "Re-Process": the return home, then the saved search run again.
    cSynchronize* afterReProcess() {
        win->QSpecialTimer->stop();
        win->callStart();
        if (ControlTag::tag(win->QTimerCtl) == QLatin1String("BeginSearch")) {
            win->QTimerCtl->stop();
            win->beginSearch();
        }
        return dynamic_cast<cSynchronize*>(win->cSynchronize.get());
    }

    cZappedFiles pending;
    FormsDirectory windowsDirectory;
    cFormUtil cautions{&windowsDirectory};
    std::optional<ScopedPublish<cFormUtil>> publishedCautions;
};
