// The study at the pane's start: one search over both roots, then the engine's split, pairing,
// differences and newest copies under the progress dialog, and the display or one of the two
// empty endings.
#include "panes/sync/cSynchronize.h"
#include "core/AppState.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "search/cSearchCriteria.h"
#include "search/sync/SyncStudy.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/controls/Twips.h"
#include "ui/tools/frmTools.h"

namespace cSynchronizeStudyDetail {
// The pointer goes back to the default on every way out of the study.
struct DefaultPointerAtEnd {
    ~DefaultPointerAtEnd() { ScreenPointer::set(ScreenPointer::Shape::Default); }
};
}
using namespace cSynchronizeStudyDetail;

bool cSynchronize::beginJob(bool useNovell) {
    const QString t = trace(QStringLiteral("beginJob"));
    Proc p(t);
    if (!m_criteria) return false;
    DefaultPointerAtEnd pointer;
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    FormHost* h = host();
    m_syncHost = std::make_unique<SyncPaneHost>(h);
    const QString headers = ColumnList::files(false).ntOwner().netwareOwners(useNovell).joined();
    if (!p.step(3, [&] {
            m_mainSet = cFindFiles::create();
            m_mainSet->regClass(QStringLiteral("m.cFindFiles"), className());
            cFindFilesPtr left = cFindFiles::create();
            left->regClass(QStringLiteral("cFindFilesSync(0)"), className());
            cFindFilesPtr right = cFindFiles::create();
            right->regClass(QStringLiteral("cFindFilesSync(1)"), className());
            left->createFolderDict(t + QStringLiteral("<1>"));
            right->createFolderDict(t + QStringLiteral("<2>"));
            left->objectName(QLatin1Char('[') + className() + QStringLiteral(":m.cFindFilesSync0]"));
            right->objectName(QLatin1Char('[') + className() + QStringLiteral(":m.cFindFilesSync1]"));
            m_mainSet->objectName(QLatin1Char('[') + className() + QStringLiteral(":m.cFindFilesSync2]"));
            for (cFindFiles* set : {m_mainSet.get(), left.get(), right.get()}) set->colHeaders(headers);
            // The left side is active: its set is the engine.
            m_activeGrid = 0;
            m_engine = std::move(left);
            m_otherSet = std::move(right);
        }))
        return false;
    bool found = false;
    if (!p.step(4, [&] {
            m_mainSet->currentOperation(Operation::Synchronize);
            SearchSpec spec = m_criteria->spec();
            // Date limits never apply to this operation.
            spec.dates.fill(0);
            m_mainSet->acceptSearchSpecs(spec);
            found = m_mainSet->acceptFolderDictionary(m_criteria->provideFolderDictionary(), t);
        }))
        return false;
    if (!found) return false;
    // The pane was cleared while the search yielded.
    if (!m_mainSet) return true;
    p.step(5, [&] {
        if (h && h->Qmatte) h->Qmatte->setEnabled(false);
        if (h) h->status(QStringLiteral("Creating Parallel Displays. Please Wait..."));
    });
    p.step(6, [&] { openProgress(); });
    SyncStudy::Ending ending = SyncStudy::Ending::NoFilesQualified;
    m_studying = true;
    p.step(7, [&] {
        m_study = std::make_unique<SyncStudy>(*m_syncHost);
        const SearchSpec& s = m_criteria->spec();
        const SyncFlags flags{.checkContent = s.syncCheckContent, .onlyDiff = s.syncOnlyDiff,
                              .onlyMissing = s.syncOnlyMissing, .showOnlyIdentical = s.syncShowOnlyIdentical};
        ending = m_study->run(*m_mainSet, flags, *leftSet(), *rightSet());
    });
    m_studying = false;
    // The pane was cleared while the study yielded: what the study filled goes now.
    if (m_clearedDuringStudy) {
        releaseSets(t);
        m_study.reset();
        return true;
    }
    if (ending != SyncStudy::Ending::Shown) {
        endEmptyStudy();
        return true;
    }
    p.step(14, [&] {
        if (m_mainSet) clearObj(m_mainSet, t + QStringLiteral("m.cFindFiles"));
        for (cFindFiles* set : {leftSet(), rightSet()}) set->checkForDeleted();
    });
    showStudy(t);
    traceLine(t + QStringLiteral(" :EXIT"));
    return true;
}

void cSynchronize::openProgress() {
    auto* dialog = new frmTools;
    m_progressForm = dialog;
    dialog->Tag(QStringLiteral("Progress"));
    // Its closing reaches killProgress through the main window.
    if (auto* main = dynamic_cast<QWidget*>(host())) dialog->myDaddy(main);
    dialog->buildProgress();
    dialog->DesignForm(QStringLiteral("Progress"));
    if (m_progressForm) {
        m_progressForm->Show(dynamic_cast<QWidget*>(host()));
        m_progressForm->repaint();
    }
    if (m_syncHost) m_syncHost->dialog(m_progressForm);
}

void cSynchronize::closeProgress() {
    if (m_syncHost) m_syncHost->dialog(nullptr);
    QPointer<frmTools> open = m_progressForm;
    m_progressForm = nullptr;
    if (open && frmTools::live(open)) open->close();
}

// The grids get the pairs: the sides bound to their sets, the differences written, the rows the
// study hides hidden alike in all three, and the two-grid layout where the differences are not
// shown.
bool cSynchronize::showStudy(const QString& callerTrace) {
    Proc p(callerTrace + QStringLiteral("showStudy"));
    FormHost* h = host();
    GridView* left = m_grids[0];
    GridView* right = m_grids[1];
    GridView* diff = m_grids[2];
    if (!left || !right || !diff || !m_study) return false;
    const SyncFlags& flags = m_study->flags();
    p.step(15, [&] {
        for (size_t side = 0; side < 2; ++side) {
            GridView* g = m_grids[side];
            g->Redraw(0);
            g->FlexDataSource(nullptr);
            g->FlexDataSource(setOf(static_cast<int>(side)));
            restoreColumnWidths(g, className());
        }
        diff->Redraw(0);
        diff->Rows(1);
        for (int r = 1; r < left->Rows(); ++r) diff->AddItem(m_study->differenceText(r));
        diff->FixedRows(1);
        for (int r = 1; r < left->Rows(); ++r) {
            if (!m_study->rowHidden(r)) continue;
            for (GridView* g : {left, right, diff}) g->RowHidden(r, true);
        }
        for (GridView* g : {left, right, diff}) g->Redraw(2);
    });
    m_twoGridMode = m_study->twoGridMode() || (!flags.onlyDiff && !flags.checkContent);
    p.step(22, [&] {
        if (left->Rows() > 1) {
            left->Row(1);
            left->Select(1, 0, 1, left->Cols() - 1);
        }
        left->Redraw(2);
        left->setEnabled(true);
        left->setVisible(left->Rows() > 1);
        right->setVisible(right->Rows() > 1);
        diff->setVisible(!flags.onlyMissing && diff->Rows() > 1);
        if (!m_twoGridMode || !m_area) return;
        const int w = pixelsToTwips(m_area->contentsRect().width());
        const int hh = pixelsToTwips(m_area->contentsRect().height());
        moveTw(left, 0, 500, w / 2, std::max(0, hh - 1000));
        // Without the difference grid the left grid scrolls up and down.
        left->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        moveTw(right, leftTw(left) + widthTw(left), 500, widthTw(left), std::max(0, hh - 1000));
        diff->setEnabled(false);
        diff->hide();
        for (size_t side = 0; side < 2; ++side)
            moveTw(m_strips[side], leftTw(m_grids[side]), topTw(m_grids[side]) + heightTw(m_grids[side]), widthTw(m_grids[side]), 500);
    });
    p.step(23, [&] {
        if (h) h->status(QStringLiteral("Synchronization Study Completed"));
        closeProgress();
        if (h && h->Qmatte) h->Qmatte->setEnabled(true);
    });
    return true;
}

// No pair, or nothing that differs: the pane clears itself and the main window goes home.
void cSynchronize::endEmptyStudy() {
    Proc p(trace(QStringLiteral("endEmptyStudy")));
    FormHost* h = host();
    p.step(20, [&] {
        if (h) h->status(QStringLiteral("Synchronization Study Completed"));
        closeProgress();
        if (h && h->Qmatte) h->Qmatte->setEnabled(true);
        for (const QPointer<GridView>& g : m_grids)
            if (g) g->FlexDataSource(nullptr);
        leavePane(false);
    });
}
