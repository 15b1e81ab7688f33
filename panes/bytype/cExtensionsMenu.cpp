// The File menu of the pane: the commands that differ from the common pane's (the grid chooser
// before printing and export, the compare of whole types, moving the selection), the captions
// the pane answers, and the chooser's closing.
#include "panes/bytype/cExtensions.h"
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

namespace cExtensionsMenuDetail {
// Every caption the pane answers; any other is not programmed.
constexpr std::array<const char*, 36> kCaptions = {
    "Unzip File", "Delete Selected File(s)", "Delete Selected File", "Rename File", "Export Selected Results",
    "Move, Copy, or Archive Selected File(s)", "Rename Multiple Files", "Compare Files bit by bit", "Play Media",
    "About Kavrix 4", "Open the Help File", "View Files by Folder", "View Word Text Content", "Show Search Criteria",
    "Play Audio", "Show Shortcut Information", "File Information", "Show Font", "View Hex Dump", "View Text",
    "View Image", "Show Cabinet File Contents", "Show Zipped File Contents", "View Embedded Icons",
    "Launch File or Program", "Print File or Document", "Select Previous Item", "Select Next Item", "Print Grid",
    "Copy File Name to Clipboard", "View File with QuikView Plus", "View INI File as Outline",
    "View XML File as Outline", "Select All Files", "Hide/Show Left Side Menu", "Show Pending Deletes",
};

bool answered(const QString& caption) {
    for (const char* c : kCaptions)
        if (caption == QLatin1String(c)) return true;
    return false;
}
}
using namespace cExtensionsMenuDetail;

void cExtensions::registerOwnMembers() {
    addMember(QStringLiteral("killWhichGrid"), [this](const QVariantList&) {
        WhichGridChooser::forget(m_whichGrid);
        return QVariant();
    });
}

void cExtensions::fileMenuClick(const QString& caption) {
    if (AppState::exitFlag) return;
    const QString t = trace(QStringLiteral("fileMenuClick")) + caption;
    Proc p(t);
    const auto is = [&](const char* text) { return caption == QLatin1String(text); };
    GridView* files = grid();
    if (!answered(caption)) {
        p.step(1, [&] {
            DialogService::instance().msgBox(QStringLiteral("not programmed ") + caption, Vb::vbOKOnly,
                                             QString::fromLatin1(AppState::appTitle));
        });
    } else if (is("Print Grid")) {
        p.step(2, [&] { printGrid(t); });
    } else if (is("Export Selected Results")) {
        p.step(3, [&] {
            if (cFormUtil* f = ProcessContext::formUtil()) f->showMessage(3);
            determineWhichGrid();
            if (!processExport()) notProgrammed(caption);
        });
    } else if (is("Compare Files bit by bit")) {
        p.step(4, [&] {
            if (!processCompareFilesByBit()) notProgrammed(caption);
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
    if (!is("About Kavrix 4")) ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cExtensions::determineWhichGrid() {
    Proc p(trace(QStringLiteral("determineWhichGrid")));
    p.step(1, [&] {
        WhichGridChooser::ask(host(), m_whichGrid, QStringLiteral("Left Side (File Types)"), QStringLiteral("Right Side (Found Files)"));
    });
}

void cExtensions::printGrid(const QString& callerTrace) {
    determineWhichGrid();
    PaneServices* s = services();
    cPrintFunctions* printing = s ? s->printFunctions() : nullptr;
    if (!printing) return notProgrammed(QStringLiteral("Print Grid"));
    if (!printing->weHavePrintCapabilities()) return printing->noPrinterMsg();
    FormHost* h = host();
    GridView* chosen = m_activeGrid == 0 ? m_typeGrid.data() : m_activeGrid == 1 ? grid() : nullptr;
    if (!chosen) return;
    if (!printing->printGrid(*chosen, callerTrace)) return;
    const QString report = m_activeGrid == 0 ? QStringLiteral("File Types Report Sent to: ") : QStringLiteral("Found Files Report Sent to: ");
    if (h) h->status(report + printing->defaultPrinterName());
}

QString cExtensions::exportSelectionSet() const { return m_activeGrid == 0 ? QStringLiteral("Group") : QStringLiteral("Files"); }

GridView* cExtensions::exportGrid() const { return m_activeGrid == 0 ? m_typeGrid.data() : grid(); }

QStringList cExtensions::compareNames() {
    GridView* files = grid();
    if (files && files->SelectedRows() >= 2) return compareList();
    QStringList names;
    if (!m_typeGrid || !m_results || m_typeGrid->SelectedRows() < 2) return names;
    const int cols = m_typeGrid->Cols();
    const QString t = trace(QStringLiteral("processCompareFilesByBit"));
    for (int n = 0; n < m_typeGrid->SelectedRows(); ++n) {
        const int r = m_typeGrid->SelectedRow(n);
        if (r < 1) continue;
        const qint32 lo = m_typeGrid->TextMatrix(r, cols - 2).toInt();
        const qint32 hi = m_typeGrid->TextMatrix(r, cols - 1).toInt();
        // The entry's own name: a cell may carry a mark, and an archive member's folder is its archive.
        for (qint32 q = lo; q <= hi; ++q) {
            m_results->filePointer(m_results->usePointer(q));
            names << m_results->completeFileName();
        }
    }
    names << QString();
    return names;
}
