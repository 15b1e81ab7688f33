// The synchronise options chooser and the run it starts, and the analysis summary: both are
// tools dialogs the pane waits on with the main window's work area disabled.
#include "panes/sync/cSynchronize.h"
#include "core/Proc.h"
#include "search/sync/SyncAnalysis.h"
#include "search/sync/SyncRun.h"
#include "search/sync/SyncStudy.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/tools/ToolsDialogWait.h"
#include "ui/tools/frmTools.h"
#include <QRadioButton>

namespace cSynchronizeRunDetail {
// Waits on a dialog the pane holds in `form` with the work area disabled, until the dialog's
// closing has emptied `form`.
void waitOnSyncDialog(FormHost* h, QPointer<frmTools>& form, const QString& text) {
    // A dialog that could not be made leaves the work area usable.
    if (!form) return;
    QList<QWidget*> disabled;
    if (h && h->Qmatte) {
        h->Qmatte->setEnabled(false);
        disabled << h->Qmatte;
    }
    form->Show(dynamic_cast<QWidget*>(h));
    form->repaint();
    ToolsDialogWait::wait(form, [&form] { return form.isNull(); }, disabled, text);
}

std::vector<qint32> selectedRowsOf(const GridView* g) {
    std::vector<qint32> rows;
    if (!g) return rows;
    for (int i = 0; i < g->SelectedRows(); ++i)
        if (const int r = g->SelectedRow(i); r >= 1) rows.push_back(r);
    return rows;
}
}
using namespace cSynchronizeRunDetail;

// The chooser: options 0 to 5 always, 6 and 7 with two or more rows selected in the left grid,
// 8 and 9 besides after a study of identical files only. One chooser at a time; it returns once
// its dialog has gone, after any run it started.
void cSynchronize::getSyncFunctions() {
    Proc p(trace(QStringLiteral("getSyncFunctions")));
    if (m_optionsForm || !m_study) return;
    FormHost* h = host();
    p.step(2, [&] {
        auto* dialog = new frmTools;
        m_optionsForm = dialog;
        dialog->Tag(QStringLiteral("SynchFunctions"));
        if (auto* main = dynamic_cast<QWidget*>(h)) dialog->myDaddy(main);
        const bool several = m_grids[0] && m_grids[0]->SelectedRows() > 1;
        dialog->buildSyncChoices(several, several && m_study->flags().showOnlyIdentical);
        dialog->Tag(QStringLiteral("SynchFunctions"));
        dialog->DesignForm(QStringLiteral("SynchFunctions"));
    });
    waitOnSyncDialog(h, m_optionsForm, QStringLiteral("Synchronization Options: Select Desired Option and press Continue."));
}

// The chooser's Continue, while the chooser waits. A second Continue while a run goes on starts
// nothing; Cancel or the dialog's close box stop the run after the current file.
void cSynchronize::setCopyOps(int option) {
    const QString t = trace(QStringLiteral("setCopyOps"));
    Proc p(t);
    if (m_running || !m_study || !leftSet() || !rightSet() || option < 0 || option >= SyncRun::kOptionCount) return;
    m_running = true;
    ++m_runCount;
    std::vector<qint32> rows;
    if (option == 6 || option == 7) rows = selectedRowsOf(m_grids[static_cast<size_t>(m_activeGrid)]);
    else if (option == 8 || option == 9) rows = selectedRowsOf(m_grids[option == 8 ? 0 : 1]);
    // Continue stays disabled while the run goes: an option clicked meanwhile enables nothing.
    if (frmTools* dialog = frmTools::live(m_optionsForm)) {
        for (int i = 0; i <= dialog->Opt.UBound(); ++i)
            if (dialog->Opt.exists(i)) dialog->Opt(i)->setEnabled(false);
        dialog->CommandCtl(0)->setEnabled(false);
    }
    m_syncHost->dialog(m_optionsForm);
    m_syncHost->running(true);
    p.step(2, [&] {
        SyncRun run(*m_syncHost, *m_study, *leftSet(), *rightSet());
        run.setCopyOps(static_cast<qint16>(option), rows);
    });
    m_syncHost->running(false);
    m_syncHost->dialog(nullptr);
    m_running = false;
}

void cSynchronize::showAnalysis() {
    Proc p(trace(QStringLiteral("showAnalysis")));
    if (m_analysisForm) return;
    FormHost* h = host();
    p.step(2, [&] {
        auto* dialog = new frmTools;
        m_analysisForm = dialog;
        dialog->Tag(QStringLiteral("Analysis"));
        if (auto* main = dynamic_cast<QWidget*>(h)) dialog->myDaddy(main);
        dialog->buildAnalysis();
        dialog->Tag(QStringLiteral("Analysis"));
        dialog->DesignForm(QStringLiteral("Analysis"));
    });
    p.step(8, [&] { fillAnalysis(); });
    waitOnSyncDialog(h, m_analysisForm, QStringLiteral("Synchronization Analysis"));
}

// Every data row counts, hidden or not.
void cSynchronize::fillAnalysis() {
    frmTools* dialog = m_analysisForm;
    cFindFiles* left = leftSet();
    cFindFiles* right = rightSet();
    if (!dialog || !left || !right) return;
    const qint32 rows = m_grids[1] ? std::max(0, m_grids[1]->Rows() - 1) : 0;
    const QStringList lines = SyncAnalysis::sentences(SyncAnalysis::count(*left, *right, rows));
    for (int k = 0; k < lines.size() && k < 9; ++k)
        if (dialog->Label.exists(k)) dialog->Label(k)->Caption(lines[k]);
}
