/*
 * Shows the shared libraries known to the linker cache, or marks them as keepers, depending on the
 * mode passed to GetSharedFiles. Both branches combine the package database with the linker cache,
 * but the grid branch builds full rows and the other only paths. loadData starts the grid branch,
 * and afterLoad then sorts and sizes what it added.
 */
#include "panes/sysinfo/cRegisteredSharedDlls.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cKeepers.h"
#include "files/SysInfoRows.h"
#include "platform/DpkgDatabase.h"
#include "platform/LinkerCache.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"

cRegisteredSharedDlls::cRegisteredSharedDlls() : cSysInfoFilePanel(QStringLiteral("cRegisteredSharedDlls")) {}

const cSysInfoPanel::Description& cRegisteredSharedDlls::description() const {
    static const Description d = [] {
        Description x;
        x.title = "Shared Libraries (Linker Cache)";
        x.buttons = {"Print Folders Report", "Show Selected File Information", "Close Shared Libraries"};
        x.terminateMember = "terminateRegisteredDLLs";
        x.surfaceFullWidth = true;
        x.showLeftSide = true;
        return x;
    }();
    return d;
}

QString cRegisteredSharedDlls::messageText() const { return StringTable::text(622) + StringTable::text(623) + StringTable::text(624); }

QString cRegisteredSharedDlls::headerRow() const { return QStringLiteral("Registered Shared DLLs\tUsage\tFile Exists"); }

void cRegisteredSharedDlls::GetSharedFiles(const QString& mode) {
    Proc p(trace(QStringLiteral("GetSharedFiles")) + mode);
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    // Both sources are local copies, replaced by default-constructed objects where the process
    // context has none, so the code below needs no null checks.
    const DpkgDatabase db = ProcessContext::dpkg() ? *ProcessContext::dpkg() : DpkgDatabase();
    const LinkerCache cache = ProcessContext::linkerCache() ? *ProcessContext::linkerCache() : LinkerCache();
    if (mode == QLatin1String("NORMAL")) {
        // Without a grid NORMAL mode reads nothing at all, since the table is built inside this
        // check.
        if (GridView* grid = resultGrid()) {
            grid->Redraw(0);
            SysInfoRows::Table table;
            p.step(5, [&] { table = SysInfoRows::sharedTable(db, cache); });
            for (const QString& row : table.rows) p.step(6, [&] { grid->AddItem(row); });
            grid->Redraw(2);
        }
    } else {
        // Marking needs no owners: the paths alone.
        QStringList paths;
        p.step(5, [&] { paths = SysInfoRows::sharedLibraryPaths(db, cache); });
        // The mode is tested only after the paths have been read. Marking needs both the exact
        // text and a keepers object; otherwise the paths are simply dropped.
        if (mode == QLatin1String("Show Pending Deletes"))
            if (cKeepers* keepers = ProcessContext::keepers())
                for (const QString& path : paths) p.step(7, [&] { keepers->addKeeperFile(path, QStringLiteral("Shared Library")); });
    }
    // Both branches end here, and this line alone takes the hourglass away. A return added above
    // would have to reset the pointer itself.
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cRegisteredSharedDlls::afterLoad() {
    GridView* grid = resultGrid();
    if (!grid) return;
    // Sorts by library path, the first column, and then fits all three columns, 0 to 2, to their
    // contents.
    grid->Sort(0, 1);
    grid->AutoSize(0, grid->Cols() - 1);
}
