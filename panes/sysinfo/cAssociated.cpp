/*
 * Fills a two-column grid with file extensions and the types they belong to. loadData appends the
 * rows in the order they come, and afterLoad sorts them once they are all there.
 */
#include "panes/sysinfo/cAssociated.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "files/SysInfoRows.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"

cAssociated::cAssociated() : cSysInfoPanel(QStringLiteral("cAssociated")) {}

const cSysInfoPanel::Description& cAssociated::description() const {
    static const Description d = [] {
        Description x;
        x.title = "File Associations";
        x.buttons = {"Print Applications Report", "Close File Associations"};
        x.terminateMember = "terminateAssociated";
        x.width = 9000;
        x.goldButtons = true;
        x.hideSurfaceOnClear = true;
        return x;
    }();
    return d;
}

QString cAssociated::messageText() const { return StringTable::text(333); }

QString cAssociated::headerRow() const { return QStringLiteral("Extension\tAssociated With"); }

void cAssociated::loadData() {
    Proc p(trace(QStringLiteral("loadGrid")));
    GridView* grid = resultGrid();
    if (!grid) return;
    // Declared outside the step so that the rows outlive the lambda; if nothing was filled in, the
    // loop below adds no rows.
    SysInfoRows::Table table;
    p.step(1, [&] { table = SysInfoRows::associationTable(); });
    for (const QString& row : table.rows) grid->AddItem(row);
}

void cAssociated::afterLoad() {
    // Column 0 is the extension, so the sort follows it and not the type name.
    if (GridView* grid = resultGrid()) grid->Sort(0, 1);
}
