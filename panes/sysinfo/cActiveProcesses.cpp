/*
 * Lists the running processes in a file panel and hands the files they use to the keeper list.
 * Both jobs start from a new ProcessTable::processes() call and let SysInfoRows shape the result:
 * loadData puts it in the grid as rows, getActiveFiles passes it on as plain paths. The second job
 * needs the keepers object but no grid, so it does not depend on the panel.
 */
#include "panes/sysinfo/cActiveProcesses.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cKeepers.h"
#include "files/SysInfoRows.h"
#include "platform/ProcessTable.h"
#include "ui/controls/GridView.h"
#include "ui/cColWidth.h"

cActiveProcesses::cActiveProcesses() : cSysInfoFilePanel(QStringLiteral("cActiveProcesses")) {}

const cSysInfoPanel::Description& cActiveProcesses::description() const {
    static const Description d = [] {
        Description x;
        x.title = "Active Processes and Program Components";
        x.buttons = {"Print Folders Report", "Show Selected File Information", "Close Active Processes"};
        x.terminateMember = "terminateActiveProcesses";
        x.goldButtons = true;
        x.surfaceFullWidth = true;
        x.columnLayout = false;
        return x;
    }();
    return d;
}

QString cActiveProcesses::messageText() const { return StringTable::text(665); }

// The order counts: pathColumn() returns 3, which from zero (Process ID 0, Base Name 1, Memory
// Usage 2) is Executable. Moving a column means changing that number too.
QString cActiveProcesses::headerRow() const { return QStringLiteral("Process ID\tBase Name\tMemory Usage (kBytes)\tExecutable\tModules"); }

void cActiveProcesses::loadData() {
    Proc p(trace(QStringLiteral("loadGrid")));
    GridView* grid = resultGrid();
    if (!grid) return;
    grid->hide();
    grid->Redraw(0);
    p.step(3, [&] {
        cColWidth layout;
        layout.regClass(QStringLiteral("cColWidth"), className());
        layout.SetColWidths(*grid);
    });
    SysInfoRows::Table table;
    p.step(4, [&] { table = SysInfoRows::processTable(ProcessTable::processes()); });
    for (int i = 0; i < table.rows.size(); ++i) {
        p.step(4, [&] {
            grid->AddItem(table.rows.at(i));
            // Boldness is looked up by table index, while the cells need the grid row just
            // appended, which the header row shifts. The return leaves this one step only; the
            // loop goes on.
            if (!table.bold.value(i)) return;
            const int row = grid->Rows() - 1;
            for (int c = 0; c < grid->Cols(); ++c) grid->CellFontBold(row, c, true);
        });
    }
    // Undoes the hiding and the halted redraw from the start. An early return added in between
    // would leave the grid invisible.
    grid->Redraw(2);
    grid->show();
}

void cActiveProcesses::afterLoad() {
    if (GridView* grid = resultGrid()) grid->AutoSize(0, grid->Cols() - 1);
}

void cActiveProcesses::getActiveFiles() {
    Proc p(trace(QStringLiteral("getActiveFiles")));
    cKeepers* keepers = ProcessContext::keepers();
    if (!keepers) return;
    QStringList files;
    p.step(1, [&] { files = SysInfoRows::activeFiles(ProcessTable::processes()); });
    for (const QString& f : files) p.step(2, [&] { keepers->addKeeperFile(f, QStringLiteral("ACTIVE")); });
}
