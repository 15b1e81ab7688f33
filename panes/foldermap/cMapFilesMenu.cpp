// The File menu of the pane: the captions it answers, the commands that differ from the common
// pane's (the two grid reports, the grid chooser before export, the folder commands).
#include "panes/foldermap/cMapFiles.h"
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
#include <array>

namespace cMapFilesMenuDetail {
// Every caption the pane answers; any other is not programmed.
constexpr std::array<const char*, 37> kMapCaptions = {
    "Unzip File", "Delete Selected File(s)", "Delete Selected File", "Rename File", "Export Selected Results",
    "Move, Copy, or Archive Selected File(s)", "Rename Multiple Files", "Play Media", "Play Audio",
    "Show Shortcut Information", "File Information", "Show Search Criteria", "About Kavrix 4", "Open the Help File",
    "Show Font", "View Hex Dump", "View Text", "View Word Text Content", "View Image", "Show Cabinet File Contents",
    "Show Zipped File Contents", "Compare Files bit by bit", "View Embedded Icons", "Launch File or Program",
    "Print File or Document", "Copy File Name to Clipboard", "View File with QuikView Plus",
    "View INI File as Outline", "View XML File as Outline", "Print Grid", "Select All Files",
    "Print Folder Tree Report", "Switch between Grid and Tree View of Folders", "Delete Selected Folder",
    "Hide/Show Left Side Menu", "Show Pending Deletes", "Set Folder Depth",
};

bool mapAnswers(const QString& caption) {
    for (const char* c : kMapCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}
}
using namespace cMapFilesMenuDetail;

void cMapFiles::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    const auto is = [&](const char* text) { return caption == QLatin1String(text); };
    if (!mapAnswers(caption)) {
        p.step(1, [&] {
            DialogService::instance().msgBox(QStringLiteral("not programmed") + QStringLiteral(" File Menu Click") + caption,
                                             Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        });
    } else if (is("Print Grid")) {
        p.step(2, [&] { printChosenGrid(grid(), QStringLiteral("Files Report Sent to: "), t); });
    } else if (is("Print Folder Tree Report")) {
        p.step(3, [&] { printChosenGrid(m_folderGrid, QStringLiteral("Map Report Sent to: "), t); });
    } else if (is("Export Selected Results")) {
        p.step(4, [&] {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(3);
            determineWhichGrid();
            if (!processExport()) notProgrammed(caption);
        });
    } else if (is("Switch between Grid and Tree View of Folders")) {
        p.step(5, [&] { switchFolderView(); });
    } else if (is("Delete Selected Folder")) {
        p.step(6, [&] { deleteSelectedFolder(); });
    } else if (is("Set Folder Depth")) {
        p.step(7, [&] { setFolderDepth(); });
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

void cMapFiles::printChosenGrid(GridView* chosen, const QString& report, const QString& callerTrace) {
    PaneServices* s = services();
    cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
    if (!printing) return notProgrammed(QStringLiteral("Print Grid"));
    if (!printing->weHavePrintCapabilities()) return printing->noPrinterMsg();
    if (!chosen || !printing->printGrid(*chosen, callerTrace)) return;
    if (FormHost* h = host()) h->status(report + printing->defaultPrinterName());
}
