// Row selection: the entry of a clicked row becomes current and the main window's file menu,
// icon and thumbnail follow it; a zip member is extracted into the workspace's zip work area
// first, so the file commands work on a real file.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "files/cZipWork.h"
#include "platform/Toolbox.h"
#include "search/ResultGrid.h"
#include "search/SearchHost.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <QFileInfo>

namespace cFindFilesSelectDetail {

// The process-wide zip helper; a search made without one (tests, tools) keeps its own.
cZipWork& zipHelper() {
    if (cZipWork* z = ProcessContext::zipWork()) return *z;
    static cZipWork own;
    return own;
}

// The busy pointer for one call, restored however the call ends.
class BusyPointer {
public:
    explicit BusyPointer(SearchHost& host) : m_host(host) { m_host.mousePointer(SearchHost::MousePointer::Hourglass); }
    ~BusyPointer() { m_host.mousePointer(SearchHost::MousePointer::Default); }
    BusyPointer(const BusyPointer&) = delete;  // restores once
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    SearchHost& m_host;
};

}

void cFindFiles::Shared_Click(const QString& callerName, ResultGrid& grid, const QString& rowText) {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("Shared_Click:") + rowText + QStringLiteral("row=") + QString::number(grid.Row()) +
           QStringLiteral(" Max:") + QString::number(grid.Rows()) + QLatin1Char(' ') + callerName);
    cFindFilesSelectDetail::BusyPointer pointer(m_host);
    if (AppState::exitFlag) return;
    if (!m_store.filesDimensioned()) {
        p.step(4, [&] { StandardFileSelectOptions(-1, -1); });
        return;
    }
    QString name;
    if (!p.step(5, [&] {
            if (grid.Row() <= 0) grid.Row(1);
            m_filePtr = usePointer(grid.Row() - 1);
            name = completeFileName();
        }))
        return;
    if (name.isEmpty() || name == QLatin1String("\\")) {
        p.step(8, [&] { StandardFileSelectOptions(m_filePtr, grid.SelectedRows()); });
        return;
    }
    if (!p.step(9, [&] {
            StandardFileSelectOptions(m_filePtr, grid.SelectedRows());
            m_filePtr = usePointer(grid.Row() - 1);
        }))
        return;
    p.step(10, [&] {
        const bool noThumbs = m_services.settingValue(QStringLiteral("NoThumbNails"), QStringLiteral("False"))
                                  .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        // For a zip member the thumbnail gets the name inside the archive, not the extracted copy.
        if (!noThumbs && m_host.shortcutGroupKey() == QLatin1String("THUMBNAIL")) m_host.SetThumbImage(name);
    });
}

void cFindFiles::StandardFileSelectOptions(qint32 entry, qint32 selectedRows) {
    const QString trace = m_traceTag + QStringLiteral("StandardFileSelectOptions");
    Proc p(trace);
    if (!m_store.filesDimensioned() || entry == -1) {
        p.step(1, [&] { m_host.setFileMenu(false, QString(), QString(), QString(), trace, -1, false, false); });
        return;
    }
    m_filePtr = entry;
    const HotRecord& r = m_store.aFF.at(entry);
    const QString fileName = PathText::decode(m_store.name(entry));
    traceLine(trace + QStringLiteral("File=") + fileName);
    if (r.flag == 'Z') {
        p.step(3, [&] {
            m_host.programStatus(QStringLiteral("Unzipping ") + fileName);
            unZipToTemp();
            cZipWork& zip = cFindFilesSelectDetail::zipHelper();
            QByteArray archive = m_store.folderPath(r.folder);
            if (archive.endsWith('\\')) archive.chop(1);
            zip.fileToUnzip(PathText::decode(archive));
            zip.strZipWorkArea(QString());
            zip.unZipToWhere(AppState::workspaceFolder + zip.strZipWorkArea());
            zip.overWriteOption(true);
            zip.FileSpec(m_store.memberName.get(entry));
            const QString extracted = zip.unzipFileSpec();
            // A failed extraction (the helper said why) leaves an empty selection.
            const SearchServices::FileFacts parts =
                extracted.isEmpty() ? SearchServices::FileFacts() : SearchServices::nameParts(extracted);
            m_host.setFileMenu(false, parts.Ext, parts.path, parts.fileNameOnly, trace, selectedRows, false, true);
            m_currentlySelectedFile = extracted;
            m_host.programStatus(QString());
        });
        return;
    }
    p.step(4, [&] {
        if (r.size > 0) {
            traceLine(trace + QStringLiteral("JustBefore DoIcon") + fileName);
            DoIcon(className(), entry);
            traceLine(trace + QStringLiteral("JustAfter DoIcon"));
        }
        if (m_host.settingFileMenu()) return;
        // A cabinet member is not extracted: its archive path, "\" and its name.
        const QString folder = PathText::decode(withSeparator(m_store.folderPath(r.folder)));
        m_currentlySelectedFile = folder + fileName;
        m_host.setFileMenu(m_store.statusBit(entry, EntryStatus::Deleted), m_store.ext(entry), folder, fileName, trace,
                           selectedRows, false, false);
    });
}

void cFindFiles::DoIcon(const QString& callerName, qint32 entry) {
    Proc p(m_traceTag + QStringLiteral("DoIcon:") + callerName + QLatin1Char(' ') + QString::number(entry));
    if (entry > filesFound() || entry < 0) return;
    p.step(2, [&] {
        const HotRecord& r = m_store.aFF.at(entry);
        const QString path = PathText::decode(withSeparator(m_store.folderPath(r.folder)) + m_store.name(entry));
        traceLine(p.name() + QLatin1Char(' ') + path);
        if (!m_services.boolDoIcons()) return;
        m_filePtr = entry;
        m_host.clearIconHolder();
        m_selectedIcon = m_host.fileIcon(path);
        // Any non-zero value names an icon; the pane draws it and sets the value back to 0.
        m_handleToAnIcon = m_selectedIcon.isNull() ? 0 : 2;
    });
}

void cFindFiles::unZipToTemp() {
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/");
    if (!stamFileExists(area)) stamMakeFolder(area);
    cZipWork& zip = cFindFilesSelectDetail::zipHelper();
    zip.strZipWorkArea(QString());
    zip.unZipToWhere(AppState::workspaceFolder + zip.strZipWorkArea());
}
