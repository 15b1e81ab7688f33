// The File menu of the pane: the captions it answers, the grid chooser before printing and
// export, moving the selection, and the chooser's closing.
#include "panes/dependency/cDependencyDisplay.h"
#include "panes/bytype/WhichGridChooser.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"
#include "ui/PaneServices.h"
#include "ui/ScreenPointer.h"
#include "ui/cPrintFunctions.h"
#include "ui/frmTools.h"
#include <array>

namespace cDependencyDisplayMenuDetail {
// Every caption the pane answers, compared exactly; any other is not programmed.
constexpr std::array<const char*, 33> kDependencyCaptions = {
    "Delete Selected File(s)", "Delete Selected File", "Rename File", "Compare Files bit by bit",
    "Export Selected Results", "Play Media", "About Kavrix 4", "Show Search Criteria", "Open the Help File",
    "View Files by Folder", "Play Audio", "Show Shortcut Information", "File Information", "View Word Text Content",
    "Show Font", "View Hex Dump", "View Text", "View Image", "Show Cabinet File Contents", "Show Zipped File Contents",
    "View Embedded Icons", "Launch File or Program", "Print File or Document", "Select Previous Item",
    "Select Next Item", "Print Grid", "Copy File Name to Clipboard", "View File with QuikView Plus",
    "View INI File as Outline", "View XML File as Outline", "Select All Files", "Hide/Show Left Side Menu",
    "Show Pending Deletes",
};

bool dependencyAnswers(const QString& caption) {
    for (const char* c : kDependencyCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}
}
using namespace cDependencyDisplayMenuDetail;

void cDependencyDisplay::registerOwnMembers() {
    addMember(QStringLiteral("killWhichGrid"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_whichGrid);
        return QVariant();
    });
}

void cDependencyDisplay::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    const auto is = [&](const char* text) { return caption == QLatin1String(text); };
    GridView* files = grid();
    if (!dependencyAnswers(caption)) {
        p.step(1, [&] {
            DialogService::instance().msgBox(QStringLiteral("not programmed") + QStringLiteral(" File Menu Click:") + caption,
                                             Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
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
    } else if (is("Show Pending Deletes")) {
        cResultPane::fileMenuClick(caption);
        // Both lists show the marks the pending-deletes window may have changed.
        const cZappedFiles* pending = cZappedFiles::current();
        if (m_results && pending && pending->zapCount() > 0) m_results->checkForDeleted();
        return;
    } else {
        return cResultPane::fileMenuClick(caption);
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cDependencyDisplay::determineWhichGrid() {
    Proc p(trace(QStringLiteral("determineWhichGrid")));
    p.step(1, [&] { WhichGridChooser::ask(host(), m_whichGrid, QStringLiteral("Left Side"), QStringLiteral("Right Side (Found Files)")); });
}

void cDependencyDisplay::printGrid(const QString& callerTrace) {
    determineWhichGrid();
    PaneServices* s = services();
    cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
    if (!printing) return notProgrammed(QStringLiteral("Print Grid"));
    if (!printing->weHavePrintCapabilities()) return printing->noPrinterMsg();
    FormHost* h = host();
    GridView* chosen = m_activeGrid == 0 ? m_depGrid.data() : m_activeGrid == 1 ? grid() : nullptr;
    if (!chosen) return;
    if (!printing->printGrid(*chosen, callerTrace)) return;
    const QString report = m_activeGrid == 0 ? QStringLiteral("Report Sent to: ") : QStringLiteral("Found Files Report Sent to: ");
    if (h) h->status(report + printing->defaultPrinterName());
}

QString cDependencyDisplay::exportSelectionSet() const { return m_activeGrid == 0 ? QStringLiteral("Group") : QStringLiteral("Files"); }

GridView* cDependencyDisplay::exportGrid() const { return m_activeGrid == 0 ? m_depGrid.data() : grid(); }
