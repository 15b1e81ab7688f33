/*
 * Passes the rows selected in the file grid on to other tools: bulk rename or move and copy, bit
 * compare, and export. The tools are reached through functions registered beforehand in
 * process-wide storage, so this code needs no knowledge of how they open. A tool with nothing
 * registered ends in notProgrammed. Rename and move get their files through the main window's
 * list, compare gets a list of paths, and export gets the grid itself.
 */
#include "ui/generic/frmGeneric.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "files/ExportObject.h"
#include "files/SelectedFilesList.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/tools/frmTools.h"
#include <QFileInfo>
#include <QMap>

namespace frmGenericHandOffsParts {

// One table for all windows, built on the first call, so registering does not depend on the order
// in which static objects are initialized.
QMap<QString, frmGeneric::ToolLauncher>& launchers() {
    static QMap<QString, frmGeneric::ToolLauncher> table;
    return table;
}

// Holds an empty function until exportMaker() fills it; processExport() tests for that.
frmGeneric::ExportMaker& exportMakerSlot() {
    static frmGeneric::ExportMaker maker;
    return maker;
}

void handOffMainStatus(const QString& text) {
    if (FormHost* main = FormHost::main()) main->status(text);
}

// A date cell read back as a day count; an empty cell is 0 (unknown), any other text that is no
// date raises error 13.
double dateOf(const QString& cell) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double days = Format::parseDate(t, &ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"), cell);
    return days;
}

// A blank cell counts as 0 bytes, so a row without a size is still handed over.
qint64 sizeOf(const QString& cell) {
    const QString t = cell.trimmed();
    return t.isEmpty() ? 0 : static_cast<qint64>(VbConvert::CCur(t));
}

// The window (disabled while the export dialog is prepared) enabled again on every way out.
class WindowOff {
public:
    explicit WindowOff(QWidget* w) : m_w(w) { w->setEnabled(false); }
    ~WindowOff() {
        if (m_w) m_w->setEnabled(true);
    }
    WindowOff(const WindowOff&) = delete;  // enables once
    WindowOff& operator=(const WindowOff&) = delete;

private:
    // Becomes null when the widget is destroyed, which can happen while the guard lives because
    // processExport() may unload its own window.
    QPointer<QWidget> m_w;
};

}  // namespace frmGenericHandOffsParts
using namespace frmGenericHandOffsParts;

// Registering a tool again replaces its launcher, and an empty function removes the entry, so
// later lookups fail cleanly instead of calling an empty function.
void frmGeneric::toolLauncher(const QString& tool, ToolLauncher launcher) {
    if (launcher) launchers().insert(tool, std::move(launcher));
    else launchers().remove(tool);
}

void frmGeneric::exportMaker(ExportMaker maker) { exportMakerSlot() = std::move(maker); }

// The selected rows become the main window's selected-files list, then the tool opens modal.
bool frmGeneric::selectedFilesHandOff(Dispatch& d, const QString& tool) {
    // Besides the status text, this decides the trace locations: 50 to 53 are set only for tools
    // other than rename.
    const bool rename = tool == QLatin1String("frmRename");
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    handOffMainStatus(rename ? QStringLiteral("Preparing Bulk Renaming Tool") : QStringLiteral("Preparing Move, Copy, Archive Tool"));
    GridView* g = Grid(0);
    const int n = g->SelectedRows();
    SelectedFilesList* list = FormHost::main() ? FormHost::main()->selectedFilesList() : nullptr;
    if (!rename) d.p.location(50);
    // The list is told the full selection count before any row is added. Rows left out below make
    // the real number smaller: 5 selected with one unreadable date adds 4.
    if (list) list->dimSelectedFiles(n);
    for (int i = 0; i < n; ++i) {
        const int row = g->SelectedRow(i);
        // A cell that does not convert leaves its row out (Ignore goes on with the next row).
        d.p.step([&] {
            // All cells are converted before the list is touched, so a row that fails leaves no
            // partial record behind.
            const RowRecord r = rowRecord(row);
            const double modified = dateOf(r.modifiedCell);
            const double accessed = dateOf(r.accessedCell);
            const double created = dateOf(r.createdCell);
            const qint64 size = sizeOf(r.sizeCell);
            const QString folder = Tag() == QLatin1String("Folder View of Selected Files") ? stamAddBackslash(r.folder) : r.folder;
            if (list) list->addFileToSelectedFiles(modified, accessed, created, size, 0, r.name, folder, r.ext, QString(), r.fileType);
        });
    }
    if (!rename) d.p.location(51);
    // The launcher gets an empty path list, as the files travel in the main window's list. The
    // result tells only that a launcher was called, not what the tool did.
    const auto it = launchers().constFind(tool);
    bool launched = false;
    if (it != launchers().constEnd()) {
        if (!rename) d.p.location(52);
        (*it)(*this, {});
        launched = true;
    } else {
        notProgrammed(d);
    }
    if (!rename) d.p.location(53);
    handOffMainStatus(QString());
    ScreenPointer::set(ScreenPointer::Shape::Default);
    return launched;
}

void frmGeneric::processCompareFilesByBit(Dispatch& d) {
    const QString title = QString::fromLatin1(AppState::appTitle);
    GridView* g = Grid(0);
    const int n = g->SelectedRows();
    // 49 rows go straight on, 50 to 1000 need a confirmation, and 1001 or more are refused.
    if (n >= 50 && n <= 1000) {
        if (DialogService::instance().msgBox(StringTable::text(468), Vb::vbQuestion | Vb::vbYesNo, title) == Vb::vbNo) return;
    } else if (n > 1000) {
        DialogService::instance().msgBox(StringTable::text(469), Vb::vbExclamation | Vb::vbOKOnly, title);
        return;
    }
    // Nothing to compare with fewer than two rows; this ends without a message.
    if (n < 2) return;
    QStringList files;
    // The folder view marks member rows "ZIPPED" in column 8; its current row stands for the list.
    const bool zipped = g->Row() > 0 && g->TextMatrix(g->Row(), 8) == QLatin1String("ZIPPED");
    cZipWork* zip = ProcessContext::zipWork();
    for (int i = 0; i < n; ++i) {
        const int row = g->SelectedRow(i);
        d.p.step([&] {
            RowRecord r = rowRecord(row);
            // Ordinary files, and members when there is no zip worker, go in under the row's own
            // full name.
            if (!zipped || !zip) {
                files << r.fullName;
                return;
            }
            // A member goes to the work area under its archive's name, then compares as that copy.
            const int cut = r.fullName.indexOf(QLatin1Char('\\'));
            // The first backslash parts archive from member: "/a/b.zip\docs/x.txt" gives
            // "/a/b.zip" and "docs/x.txt". Without one, the folder part is taken as the archive
            // and the bare name as the member.
            const QString archive = cut < 0 ? stamFolderPart(r.fullName) : r.fullName.left(cut);
            const QString member = cut < 0 ? r.name : r.fullName.mid(cut + 1);
            // The worker is shared by the process, so its settings are made anew for each row and
            // must be in place before unzipFileSpec() runs.
            zip->FileSpec(member);
            zip->fileToUnzip(archive);
            zip->overWriteOption(true);
            zip->strZipWorkArea(QFileInfo(archive).fileName());
            const QString copy = zip->unzipFileSpec();
            // An empty path means no copy was made; the row is dropped, so the list can be shorter
            // than the selection.
            if (!copy.isEmpty()) files << copy;
        });
    }
    const auto it = launchers().constFind(QStringLiteral("cCompareForm"));
    if (it == launchers().constEnd()) {
        notProgrammed(d);
        return;
    }
    (*it)(*this, files);
}

void frmGeneric::processExport(bool doingDupSave, Dispatch& d) {
    // Checked before the dialog is created, so leaving here has nothing to undo.
    const ExportMaker& maker = exportMakerSlot();
    if (!maker) {
        notProgrammed(d);
        return;
    }
    Proc p(traceName(QStringLiteral("processExport")));
    p.skipRestOnceLeft();
    GridView* g = Grid(0);
    auto* dialog = new frmTools;
    childWindow("exportDialog", dialog);
    ExportSetup setup;
    setup.doingDupSave = doingDupSave;
    setup.exportFilePath = 0;
    setup.fileName = 1;
    setup.dataGrid = g;
    std::shared_ptr<ExportObject> exporter;
    p.step(1, [&] {
        exporter = maker(setup);
        if (exporter) exporter->regClass(QStringLiteral("cExport"), Tag());
        // This window and the dialog share ownership of one exporter. The maker may return null,
        // which is why only the regClass call is guarded.
        exportObject(exporter);
        dialog->exportObject(exporter);
    });
    WindowOff off(this);
    const QString kind = doingDupSave ? QStringLiteral("ExportSave") : QStringLiteral("Export");
    p.step(3, [&] {
        dialog->Tag(kind);
        Forms::Move(dialog, 3000, 3500, 7500, 8000);
        dialog->exportFrom = QStringLiteral("Kavrix Folder View of Files");
        dialog->exportSelectionSet = QStringLiteral("Files");
        const int n = g->SelectedRows();
        // No row or a single one reads as "ALL"; from two on the count is shown, as in "Exporting:
        // 2 Items".
        dialog->exportSelection = n <= 1 ? QStringLiteral("Exporting: ALL")
                                         : QStringLiteral("Exporting: ") + Format::thousands(n) + QStringLiteral(" Items");
        dialog->DesignForm(kind);
    });
    // A window still carrying this caption closes itself, and the export dialog is neither shown
    // nor run.
    if (Caption() == QLatin1String("Generic Form")) {
        Unload();
        return;
    }
    // A plain export waits for the user in the dialog; a duplicate save keeps it hidden and runs
    // its command directly.
    p.step(10, [&] {
        if (!doingDupSave) {
            dialog->show();
        } else {
            dialog->hide();
            dialog->doCommand();
        }
    });
}
