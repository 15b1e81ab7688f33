/*
 * Turns the selected grid row into a file record and hands it to a file-information report. A
 * command first checks the file's size to choose between a message and a new report, then passes
 * the record with "NEW"; later selection changes pass a fresh record with "NO" to the newest
 * report. Older reports whose windows are still open are held in m_replaced, so they stay alive
 * without being refreshed. Clearing the panel releases the newest report and the older ones alike.
 */
#include "panes/sysinfo/cSysInfoFilePanel.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/host/PaneServices.h"
#include "ui/host/PaneTool.h"
#include <QFile>
#include <QFileInfo>

namespace cSysInfoFilePanelDetail {
// A listed path names the file it leads to: a library's cache name is often a link.
QString factsPath(const QString& path) {
    // For a link, the facts come from its final target. A dangling link has an empty canonical
    // path, and then the link's own path is kept.
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}
void sysInfoMessage(const QString& text) {
    DialogService::instance().msgBox(text, Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
}
}
using namespace cSysInfoFilePanelDetail;

cSysInfoFilePanel::cSysInfoFilePanel(QString className) : cSysInfoPanel(std::move(className)) {
    // Registered under its name so that it can be called by that name; it ignores its arguments
    // and returns an empty value.
    addMember(QStringLiteral("KillFileInfo"), [this](const QVariantList&) {
        KillFileInfo();
        return QVariant();
    });
}

cSysInfoFilePanel::~cSysInfoFilePanel() = default;

QString cSysInfoFilePanel::selectedPath() const {
    GridView* grid = resultGrid();
    // Row 0 is the header, so a row below 1 means no file is selected.
    if (!grid || grid->Row() < 1) return QString();
    return grid->TextMatrix(grid->Row(), pathColumn());
}

QString cSysInfoFilePanel::fileRecord(const QString& path) {
    FileInfoRecord facts;
    // The facts are read through factsPath, while the name, folder and extension are split from
    // the path as listed. A linked library thus shows its listed name with the size and dates of
    // its target.
    stamFileInfo(factsPath(path), facts);
    cSplitFileName split;
    split.splitFullName(path);
    split.splitPath();
    const QChar bar = QLatin1Char('|');
    // The fields are, in order: last write, last access, creation, size, attributes, name, folder,
    // extension, each followed by a bar. The texts are escaped before they are joined to the bars.
    // Name and folder are escaped as file system bytes, which need not be valid text.
    return Format::generalDate(facts.lastWriteTime) + bar + Format::generalDate(facts.lastAccessTime) + bar +
           Format::generalDate(facts.creationTime) + bar + QString::number(facts.size) + bar + QString::number(facts.attributes) + bar +
           EntryText::escapeBytes(QFile::encodeName(split.splitFullFileName())) + bar +
           EntryText::escapeBytes(QFile::encodeName(split.splitfullPathName())) + bar + EntryText::escape(split.splitFileExt()) + bar;
}

QString cSysInfoFilePanel::currentFileInfo() {
    Proc p(trace(QStringLiteral("currentFileInfo:")));
    GridView* grid = resultGrid();
    // One row or fewer means there is only the header, or nothing at all.
    if (!grid || grid->Rows() <= 1) return QString();
    const QString path = selectedPath();
    p.keys(path);
    // A cell that is no absolute path names no file: it is never sought in the working folder.
    if (!path.startsWith(QLatin1Char('/'))) return QString();
    QString record;
    p.step(4, [&] { record = fileRecord(path); });
    return record;
}

qint64 cSysInfoFilePanel::currentFileSize() {
    const QString path = selectedPath();
    // A display that reports missing files treats a cell without an absolute path like a file that
    // is gone; the others get 0.
    if (!path.startsWith(QLatin1Char('/'))) return reportsMissingFiles() ? -9999 : 0;
    if (reportsMissingFiles() && !QFileInfo::exists(path)) return -9999;
    FileInfoRecord facts;
    if (stamFileInfo(factsPath(path), facts) != 0) return 0;
    return facts.size;
}

// Opens a report for the selected row or explains why there is none. The size is tested first
// because it tells the cases apart: -9999 for a missing file, 0 when there is no size to show.
void cSysInfoFilePanel::processFileInfoItemClick(const QString& kind) {
    const QString t = trace(QStringLiteral("processFileInfoItemClick")) + kind;
    Proc p(t, ErrorPreset{true, false, false, true, true});
    const qint64 size = currentFileSize();
    if (size == -9999 && reportsMissingFiles()) {
        sysInfoMessage(QStringLiteral("File does not exist on your computer"));
        return;
    }
    if (size == 0) {
        // An empty record means the row holds no absolute path, which separates an unidentified
        // process from a path that merely gave a size of 0.
        if (reportsEmptyPath() && currentFileInfo().isEmpty()) {
            sysInfoMessage(QStringLiteral("This process cannot be identified or Displayed."));
            return;
        }
        sysInfoMessage(StringTable::text(353) + QStringLiteral(" Displayed."));
        return;
    }
    std::shared_ptr<PaneTool> report;
    p.step(4, [&] {
        report = services() ? std::dynamic_pointer_cast<PaneTool>(services()->make(QStringLiteral("cFileInfoForm"))) : nullptr;
    });
    // Leaves before m_fileInfo is touched, so when no report could be made the previous one keeps
    // following the selection.
    if (!report) return;
    // The report replaced keeps its window (it is no longer refreshed) and lives while it is open.
    std::erase_if(m_replaced, [](const std::shared_ptr<PaneTool>& r) { return !r->windowOpen(); });
    // The old report must be moved to m_replaced before the next line overwrites m_fileInfo;
    // otherwise the panel would drop its reference while the window is open.
    if (m_fileInfo && m_fileInfo->windowOpen()) m_replaced.push_back(m_fileInfo);
    m_fileInfo = report;
    p.step(5, [&] { report->regClass(QStringLiteral("cFileInfoForm"), className()); });
    p.step(6, [&] { report->classOwnedByForm(dynamic_cast<QWidget*>(host())); });
    p.step(7, [&] { report->passFileInfo(currentFileInfo(), QStringLiteral("NEW")); });
}

void cSysInfoFilePanel::Grid_AfterSelChange(int) {
    // Nothing to refresh before the first report or after KillFileInfo.
    if (!m_fileInfo) return;
    m_fileInfo->passFileInfo(currentFileInfo(), QStringLiteral("NO"));
}

// Drops the panel's reference to the newest report, which stops the refreshing, and forgets older
// reports whose windows have closed.
void cSysInfoFilePanel::KillFileInfo() {
    m_fileInfo.reset();
    std::erase_if(m_replaced, [](const std::shared_ptr<PaneTool>& r) { return !r->windowOpen(); });
}

// Called first by the base class's clearClass, while the grid and its labels are still referenced.
void cSysInfoFilePanel::releaseOwned() {
    if (m_fileInfo) clearObj(m_fileInfo, className() + QStringLiteral("clearClass") + QStringLiteral("m.cFileInfoForm"));
    // The panel's older reports go with it too: nothing would refresh or own them after it.
    for (std::shared_ptr<PaneTool>& r : m_replaced)
        if (r) clearObj(r, className() + QStringLiteral("clearClass") + QStringLiteral("m.cFileInfoForm"));
    m_replaced.clear();
}

bool cSysInfoFilePanel::ownCommand(int index) {
    // A false result leaves the index to the base class, which may answer "Not Programmed".
    if (index != 2) return false;
    processFileInfoItemClick(QStringLiteral("ALL"));
    enableButton(2);
    return true;
}
