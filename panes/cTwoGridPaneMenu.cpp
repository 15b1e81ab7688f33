// The File menu of a two-grid pane: the captions the pane answers, the grid chooser before
// printing and export and moving the selection.
#include "panes/cTwoGridPane.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/cPrintFunctions.h"
#include "ui/tools/frmTools.h"

void cTwoGridPane::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    const auto is = [&](const char* text) { return caption == QLatin1String(text); };
    GridView* files = grid();
    if (!answersCaption(caption)) {
        p.step(1, [&] {
            DialogService::instance().msgBox(menuNotProgrammed(caption), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
    } else if (paneMenuClick(caption, p, t)) {
    } else if (is("Print Grid")) {
        p.step(2, [&] { printGrid(t); });
    } else if (is("Export Selected Results")) {
        p.step(3, [&] {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(3);
            determineWhichGrid();
            if (!processExport()) notProgrammed(caption);
        });
    } else if (is("Select Previous Item")) {
        p.step(5, [&] {
            if (files && files->Row() > 1) selectFileRow(files->Row() - 1);
        });
    } else if (is("Select Next Item")) {
        p.step(6, [&] {
            if (files && files->Row() + 1 <= files->Rows() - 1) selectFileRow(files->Row() + 1);
        });
    } else {
        return cResultPane::fileMenuClick(caption);
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cTwoGridPane::determineWhichGrid() {
    Proc p(trace(QStringLiteral("determineWhichGrid")));
    // The pointer waits with the user, not with the work.
    ScreenPointer::set(ScreenPointer::Shape::Default);
    p.step(1, [&] { WhichGridChooser::ask(host(), m_whichGrid, sideChoice(), fileChoice(), choiceContinueBelow()); });
}

void cTwoGridPane::printGrid(const QString& callerTrace) {
    determineWhichGrid();
    GridView* chosen = m_activeGrid == 0 ? m_sideGrid.data() : m_activeGrid == 1 ? grid() : nullptr;
    printChosenGrid(chosen, m_activeGrid == 0 ? sideReport() : QStringLiteral("Found Files Report Sent to: "), callerTrace);
}

void cTwoGridPane::printChosenGrid(GridView* chosen, const QString& report, const QString& callerTrace) {
    PaneServices* s = services();
    cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
    if (!printing) return notProgrammed(QStringLiteral("Print Grid"));
    if (!printing->weHavePrintCapabilities()) return printing->noPrinterMsg();
    if (!chosen || !printing->printGrid(*chosen, callerTrace)) return;
    if (FormHost* h = host()) h->status(report + printing->defaultPrinterName());
}

QString cTwoGridPane::exportSelectionSet() const { return m_activeGrid == 0 ? sideSelectionSet() : QStringLiteral("Files"); }

GridView* cTwoGridPane::exportGrid() const { return m_activeGrid == 0 ? m_sideGrid.data() : grid(); }
