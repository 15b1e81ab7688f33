// "Compare Files bit by bit" of the duplicates pane: the selected rows of the files grid, or
// every copy of the selected sets; names come from the entries, never from cells, and zip and
// cabinet members are compared as their copies extracted to the zip work area.
#include "panes/cDuplicates.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "files/CabFilesCallback.h"
#include "files/cCABFile.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include "ui/viewers/cSharedFunctions.h"
#include <QDir>

namespace cDuplicatesCompareDetail {

// A cabinet member's copy in "ZipWorkArea/<cabinet>/", its stored folders kept; "" when it could
// not be written (the walk's error box has said why).
QString extractedCabMember(cFindFiles& set) {
    cCABFile cab;
    cab.regClass(QStringLiteral("cab"), QStringLiteral("cDuplicates"));
    cab.CabName(set.holdingArchive());
    QString written;
    cab.AfterExtract = [&](const QString& path) { written = path; };
    Proc p(QStringLiteral("cDuplicatesextractedCabMember"));
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/") + set.zipFileHolder();
    p.step(1, [&] {
        // The walk confines what it writes to a folder that exists.
        QDir().mkpath(area);
        cab.Extract(QString(set.compressedFullName()).replace(QLatin1Char('/'), QLatin1Char('\\')), area);
    });
    CabFilesCallback::fClearCabObject();
    return written;
}

// The file to compare for the current entry of `set`: a member's extracted copy in the zip work
// area, else the entry's full name; "" when a member could not be extracted.
QString comparedName(cFindFiles& set) {
    if (set.isCabContent()) return extractedCabMember(set);
    if (!set.isZipContent()) return set.completeFileName();
    cZipWork* zip = ProcessContext::zipWork();
    if (!zip) return QString();
    zip->fileToUnzip(set.holdingArchive());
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
    if (!files || !setsGrid() || !m_results) return true;
    const int n = files->SelectedRows();
    const QString title = QString::fromLatin1(AppState::appTitle);
    DialogService& dialogs = DialogService::instance();
    if (n >= 50 && n <= 1000 && dialogs.msgBox(StringTable::text(468), Vb::vbQuestion | Vb::vbYesNo, title) == Vb::vbNo) return true;
    if (n > 1000) {
        dialogs.msgBox(StringTable::text(469), Vb::vbExclamation | Vb::vbOKOnly, title);
        return true;
    }
    if (n <= 1 && setsGrid()->SelectedRows() <= 1) {
        dialogs.msgBox(QStringLiteral("Only one File Selected!  Highlight the folder paths for the files you want to compare."),
                       Vb::vbInformation | Vb::vbOKOnly, title);
        return true;
    }
    QStringList names;
    // A member that could not be extracted is left out: an empty name would end the list early.
    auto add = [&](cFindFiles& set) {
        if (const QString name = comparedName(set); !name.isEmpty()) names << name;
    };
    const bool gathered = p.step(6, [&] {
        if (n > 1) {
            for (int row : selectedRows())
                if (useRow(row) >= 0) add(*m_engine);
        } else {
            for (int s = 0; s < setsGrid()->SelectedRows(); ++s) {
                const int row = setsGrid()->SelectedRow(s);
                if (row < 1) continue;
                const int cols = setsGrid()->Cols();
                const qint32 lo = setsGrid()->TextMatrix(row, cols - 2).toInt();
                const qint32 hi = setsGrid()->TextMatrix(row, cols - 1).toInt();
                for (qint32 q = lo; q <= hi; ++q) {
                    m_results->filePointer(m_results->usePointer(q));
                    add(*m_results);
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
