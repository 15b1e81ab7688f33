// "Compare Files bit by bit" of the duplicates pane: the selected rows of the files grid, or
// every copy of the selected sets; names come from the entries, never from cells, and archive
// members are compared as their extracted copies.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/GridView.h"
#include "ui/PaneServices.h"
#include "ui/PaneTool.h"
#include "ui/cSharedFunctions.h"

namespace cDuplicatesCompareDetail {

// The file to compare for the current entry of `set`: a zip member's extracted copy in the zip
// work area, else the entry's full name.
QString comparedName(cFindFiles& set) {
    if (!set.isZipContent()) return set.completeFileName();
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return set.completeFileName();
    zip->fileToUnzip(stamFolderPart(set.FilePath()));
    zip->strZipWorkArea(set.zipFileHolder());
    zip->unZipToWhere(AppState::workspaceFolder + zip->strZipWorkArea());
    zip->FileSpec(set.compressedFullName());
    zip->overWriteOption(true);
    return zip->unzipFileSpec();
}

}  // namespace cDuplicatesCompareDetail
using namespace cDuplicatesCompareDetail;

bool cDuplicates::compareDuplicates() {
    const QString t = trace(QStringLiteral("processCompareFilesByBit"));
    ErrorPreset preset = ErrorPreset::standard();
    preset.ignoreLeaves = true;
    Proc p(t, preset);
    GridView* files = grid();
    if (!files || !m_setsGrid || !m_results) return true;
    const int n = files->SelectedRows();
    const QString title = QString::fromLatin1(AppState::appTitle);
    DialogService& dialogs = DialogService::instance();
    if (n >= 50 && n <= 1000 && dialogs.msgBox(StringTable::text(468), Vb::vbQuestion | Vb::vbYesNo, title) == Vb::vbNo) return true;
    if (n > 1000) {
        dialogs.msgBox(StringTable::text(469), Vb::vbExclamation | Vb::vbOKOnly, title);
        return true;
    }
    if (n <= 1 && m_setsGrid->SelectedRows() <= 1) {
        dialogs.msgBox(QStringLiteral("Only one File Selected!  Highlight the folder paths for the files you want to compare."),
                       Vb::vbInformation | Vb::vbOKOnly, title);
        return true;
    }
    QStringList names;
    const bool gathered = p.step(6, [&] {
        if (n > 1) {
            for (int row : selectedRows())
                if (useRow(row) >= 0) names << comparedName(*m_engine);
        } else {
            for (int s = 0; s < m_setsGrid->SelectedRows(); ++s) {
                const int row = m_setsGrid->SelectedRow(s);
                if (row < 1) continue;
                const int cols = m_setsGrid->Cols();
                const qint32 lo = m_setsGrid->TextMatrix(row, cols - 2).toInt();
                const qint32 hi = m_setsGrid->TextMatrix(row, cols - 1).toInt();
                for (qint32 q = lo; q <= hi; ++q) {
                    m_results->filePointer(m_results->usePointer(q));
                    names << comparedName(*m_results);
                }
            }
        }
        names << QString();
    });
    if (!gathered || p.left()) return true;
    cSharedFunctions* shared = services() ? services()->sharedFunctions() : nullptr;
    std::shared_ptr<PaneTool> compare = shared ? shared->sharedFilesByBit(names, t, dynamic_cast<QWidget*>(host())) : nullptr;
    if (!compare) return false;
    replaceViewer(Owned::Compare, std::move(compare), "killCompare");
    return true;
}
