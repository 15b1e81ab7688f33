/*
 * Shows the mounted drives side by side, with their attributes running down the rows. The
 * constructor takes the drive list once, and the column count, the header and the rows all derive
 * from that same list, so they agree even if a drive is mounted in the meantime. The two reader
 * functions supply the facts and are handed over only in loadData, so they can be replaced up to
 * that point.
 */
#include "panes/sysinfo/cDrives.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/cDriveRoutines.h"
#include "platform/Toolbox.h"
#include "ui/controls/GridView.h"

cDrives::cDrives() : cSysInfoPanel(QStringLiteral("cDrives")) {
    m_volume = [](const QString& drive, VolumeRecord& record) { return stamVolumeInfo(drive, record); };
    m_unc = [](const QString& drive) {
        cCommon* common = ProcessContext::common();
        // Without the common object the connection reader still answers, with this fixed text
        // instead of an empty one.
        return common ? common->GetUNCPath(drive) : QStringLiteral("Error: Not Connected");
    };
    drivesToArray();
}

void cDrives::readers(SysInfoRows::VolumeReader volume, SysInfoRows::ConnectionReader unc) {
    m_volume = std::move(volume);
    m_unc = std::move(unc);
}

void cDrives::drivesToArray() {
    cDriveRoutines routines;
    routines.regClass(QStringLiteral("cDriveRoutines"), trace(QStringLiteral("drivesToArray")));
    m_drives = cDriveRoutines::drivesIn(routines.getAllDrives());
    routines.clearClass();
}

const cSysInfoPanel::Description& cDrives::description() const {
    static const Description d = [] {
        Description x;
        x.title = "Mounted Drive Display";
        x.buttons = {"Print Drives Report", "Close Results"};
        x.terminateMember = "terminateDrives";
        x.goldButtons = true;
        x.gridLeft = 1370;
        x.gridMargin = 1500;
        x.gridBottom = 100;
        x.buttonLeft = 100;
        // Column 0 stays fixed because it names the attributes. With three drives columnCount()
        // gives 3 + 2 = 5: column 0, the drives in 1 to 3, and the empty column 4 that
        // hideLastColumnOnPrint keeps off paper.
        x.fixedCols = 1;
        x.wholeRowSelection = false;
        x.columnLayout = false;
        x.hideSurfaceOnClear = true;
        x.hideLastColumnOnPrint = true;
        return x;
    }();
    return d;
}

QString cDrives::messageText() const { return StringTable::text(634); }

// Only the header is wanted here, so driveTable gets no readers; it must go on accepting null for
// both.
QString cDrives::headerRow() const { return SysInfoRows::driveTable(m_drives, nullptr, nullptr).header; }

void cDrives::loadData() {
    Proc p(trace(QStringLiteral("GetDiskData")), ErrorPreset::quiet());
    GridView* grid = resultGrid();
    if (!grid) return;
    SysInfoRows::Table table;
    p.step(1, [&] { table = SysInfoRows::driveTable(m_drives, m_volume, m_unc); });
    for (const QString& row : table.rows) grid->AddItem(row);
}

void cDrives::afterLoad() {
    GridView* grid = resultGrid();
    if (!grid) return;
    // Row 0 is the header, so more than one row means there is a first attribute row to select
    // across its full width.
    if (grid->Rows() > 1) grid->Select(1, 0, 1, grid->Cols() - 1);
    grid->AutoSize(0, grid->Cols() - 1);
}
