/*
 * Fills the statistics grid from counters stored as "count,bytes" texts and lets the user set them
 * back to "0,0". The base class calls loadGrid through loadData while it builds the panel, when
 * the header row is already in the grid, so the rows are appended below it. A reset writes the
 * stored texts, cuts the grid back to its header and runs the same loadGrid, which also refreshes
 * the AppState copies. Byte figures pass through scaleToUnit before they are rounded to whole
 * numbers for display.
 */
#include "panes/sysinfo/cStats.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "files/cZappedFiles.h"
#include "platform/DialogService.h"
#include "ui/controls/GridView.h"
#include <cmath>

namespace cStatsDetail {
// One stored counter: the key of its "count,bytes" text, the first cell of its grid row, and the
// AppState string that receives the text as read.
struct Counter {
    const char* setting;
    const char* label;
    QString* copy;
};
// loadGrid and resetCounters both walk this table, so an entry added here is shown, copied and
// reset without further code.
const Counter kCounters[] = {
    {"DeletedStuff", "Deleted Files: ", &AppState::deletedStuff},
    {"CopiedStuff", "Copied Files: ", &AppState::copiedStuff},
    {"MovedStuff", "Moved Files: ", &AppState::movedStuff},
    {"ZippedStuff", "Zipped Files: ", &AppState::zippedStuff},
};
// A whole number shown by "#,##0": the nearest, a half going up.
QString statsWhole(double v) { return Format::thousands(static_cast<qint64>(std::floor(v + 0.5))); }

// Each column at least as wide as its widest text in our fonts: a figure such as "22 MegaBytes"
// outgrows the table's width. A column already wider (the user's own width) stays as it is.
void widenToContents(GridView& grid) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const int set = grid.ColWidth(c);
        grid.AutoSize(c, c);
        if (grid.ColWidth(c) < set) grid.ColWidth(c, set);
    }
}
}
using namespace cStatsDetail;

cStats::cStats() : cSysInfoPanel(QStringLiteral("cStats")) {}

const cSysInfoPanel::Description& cStats::description() const {
    // Static, because the base class keeps a reference to the description and still reads it after
    // clearClass has run.
    static const Description d = [] {
        Description x;
        x.title = "Application Statistics";
        // The order fixes the command indexes: 1 prints in the base class, 2 reaches ownCommand,
        // and the last one closes.
        x.buttons = {"Print Statistics Report", "Reset Statistic Counters", "Close Results"};
        x.terminateMember = "terminateStats";
        x.titleTop = 2000;
        x.width = 9000;
        x.gridWidth = 6000;
        x.gridHeight = 3000;
        x.messagePoints = 10;
        x.goldButtons = true;
        x.hideSurfaceOnClear = true;
        x.othersNotProgrammed = false;
        return x;
    }();
    return d;
}

QString cStats::messageText() const { return StringTable::text(332) + QStringLiteral("\r\n\r\n"); }

// Three tabs make four columns in the base class's columnCount; a data row needs its tabs to match
// this order.
QString cStats::headerRow() const { return QStringLiteral("Function\tFiles Affected\tTotal Bytes\tLaunched"); }

// Divides v in place, so the returned unit is only right together with the changed v. For example,
// 23,068,672 becomes 22 with " MegaBytes". The upper bounds are inclusive: 1,048,576,000 is still
// shown in MegaBytes, as 1,000.
QString cStats::scaleToUnit(double& v) {
    QString unit;
    if (v < 1048576.0) {
        unit = QStringLiteral(" Bytes");
    } else if (v <= 1048576000.0) {
        unit = QStringLiteral(" MegaBytes");
        v /= 1048576.0;
    } else if (v <= 1048576000000.0) {
        unit = QStringLiteral(" GigaBytes");
        v /= 1048576000.0;
    } else {
        unit = QStringLiteral(" TeraBytes");
        v /= 1048576000000.0;
    }
    // Kept as a fixed-point figure of four decimals, as the work value is.
    v = std::round(v * 10000.0) / 10000.0;
    return unit;
}

// The scaled value loses its fraction here: 1,572,864 bytes scale to 1.5, and the half goes up to
// "2 MegaBytes".
QString cStats::bytesText(qint64 bytes) {
    double v = static_cast<double>(bytes);
    const QString unit = scaleToUnit(v);
    return statsWhole(v) + unit;
}

void cStats::loadGrid() {
    Proc p(trace(QStringLiteral("loadGrid")));
    GridView* grid = resultGrid();
    cCommon* common = ProcessContext::common();
    if (!grid) return;
    grid->Redraw(0);
    for (const Counter& c : kCounters) {
        p.step(2, [&] {
            const QString name = QString::fromLatin1(c.setting);
            const QString text = common ? common->RegDB_GetValue(name, QStringLiteral("0,0")) : QStringLiteral("0,0");
            *c.copy = text;
            // A text without its comma is outside the counter's form: it counts as "0,0".
            const qsizetype comma = text.indexOf(QLatin1Char(','));
            // "12,3456" gives a count of 12 and 3456 bytes. A part that is not a whole number
            // becomes 0, because toLongLong returns 0 when it fails.
            const qint64 count = comma < 0 ? 0 : text.left(comma).trimmed().toLongLong();
            const qint64 bytes = comma < 0 ? 0 : text.mid(comma + 1).trimmed().toLongLong();
            grid->AddItem(QString::fromLatin1(c.label) + QLatin1Char('\t') + Format::thousands(count) + QLatin1Char('\t') +
                          bytesText(bytes));
        });
    }
    p.step(3, [&] {
        const cZappedFiles* pending = cZappedFiles::current();
        // With no current list the row is still added, with zeros.
        const qint64 size = pending ? pending->zapSize() : 0;
        const qint32 count = pending ? pending->zapCount() : 0;
        grid->AddItem(QStringLiteral("Pending Deletes: \t") + QString::number(count) + QLatin1Char('\t') + bytesText(size));
    });
    p.step(4, [&] {
        const qint32 launches = common ? common->launches() : 0;
        // Three tabs leave the two middle columns empty and put the figure under "Launched".
        grid->AddItem(QStringLiteral("Times Launched: \t\t\t") + Format::thousands(launches));
    });
    // Runs after the last row is added, so that the widths take every row into account.
    p.step(5, [&] { widenToContents(*grid); });
    grid->Redraw(2);
}

void cStats::resetCounters() {
    Proc p(trace(QStringLiteral("resetCounters")));
    // The second button is the default, so pressing Enter at once answers No.
    const int answer = DialogService::instance().msgBox(QStringLiteral("Are you sure you want to reset your statistics?"),
                                                        Vb::vbYesNo | Vb::vbDefaultButton2,
                                                        QString::fromLatin1(AppState::appTitle));
    // A panel closed while the question was open resets nothing.
    if (answer != Vb::vbYes || WorkGuard::stopping()) return;
    p.step(2, [&] {
        if (cCommon* common = ProcessContext::common())
            for (const Counter& c : kCounters) common->RegDB_SetValue(QString::fromLatin1(c.setting), QStringLiteral("0,0"));
    });
    p.step(3, [&] {
        // One row left means the header stays. loadGrid only appends, so without this cut the old
        // rows would remain above the new ones.
        if (GridView* grid = resultGrid()) grid->Rows(1);
        loadGrid();
    });
}

bool cStats::ownCommand(int index) {
    if (index != 2) return false;
    resetCounters();
    enableButton(2);
    return true;
}
