/*
 * Lists installed applications in a grid and removes the selected one through apt-get in a
 * terminal. Loading hides two columns that carry data for the code, fills the rows from the
 * package database, then afterLoad picks the first row and sets the remove button. Button presses
 * arrive in ownCommand, which either reloads the list or starts a removal. The selected row links
 * the steps: one hidden cell decides whether the button is enabled, the other names the package to
 * remove.
 */
#include "panes/sysinfo/cUninstall.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cLaunch.h"
#include "files/SysInfoRows.h"
#include "platform/DialogService.h"
#include "platform/DpkgDatabase.h"
#include "ui/controls/GridView.h"
#include <QPushButton>
#include <unistd.h>

cUninstall::cUninstall() : cSysInfoPanel(QStringLiteral("cUninstall")) {}

const cSysInfoPanel::Description& cUninstall::description() const {
    static const Description d = [] {
        Description x;
        x.title = "Remove Applications";
        // Commands count from 1 in this order, so ownCommand sees removal as 2 and refresh as 3.
        x.buttons = {"Print Applications Report", "Remove Selected Application", "Refresh Display", "Close Remove Applications"};
        x.terminateMember = "terminateUninstall";
        x.goldButtons = true;
        x.width = 9000;
        return x;
    }();
    return d;
}

QString cUninstall::messageText() const {
    const QString twice = QStringLiteral("\r\n\r\n");
    return StringTable::text(330) + twice + StringTable::text(331) + twice + StringTable::text(383) + twice;
}

// Titles map to columns 0 to 3; removeSelected reads column 3 as the package name, and
// setRemoveButton reads column 4, which has no title here.
QString cUninstall::headerRow() const { return QStringLiteral("Display Name\tDisplay Version\tUninstallable\tRegistry Entry\t"); }

void cUninstall::loadData() {
    if (GridView* grid = resultGrid()) {
        grid->ColHidden(3, true);
        grid->ColHidden(4, true);
    }
    loadInstalledApplications();
}

void cUninstall::loadInstalledApplications() {
    Proc p(trace(QStringLiteral("loadInstalledApplications")));
    GridView* grid = resultGrid();
    if (!grid) return;
    const DpkgDatabase db = ProcessContext::dpkg() ? *ProcessContext::dpkg() : DpkgDatabase();
    SysInfoRows::Table table;
    p.step(1, [&] { table = SysInfoRows::applicationTable(db); });
    // Cuts the grid back to its header row, so a reload does not append to the old list.
    grid->Rows(1);
    for (const QString& row : table.rows) grid->AddItem(row);
}

void cUninstall::afterLoad() {
    GridView* grid = resultGrid();
    if (!grid) return;
    if (grid->Rows() > 1) {
        grid->Sort(0, 1);
        grid->Row(1);
        grid->Col(0);
    }
    setRemoveButton();
}

void cUninstall::setRemoveButton() {
    GridView* grid = resultGrid();
    QPushButton* remove = button(2);
    if (!grid || !remove) return;
    // Row 0 is the header, so the row is tested before its cell is read; a blank column 4 also
    // disables removal.
    const bool any = grid->Row() >= 1 && !grid->TextMatrix(grid->Row(), 4).trimmed().isEmpty();
    remove->setEnabled(any);
}

void cUninstall::Grid_AfterSelChange(int) { setRemoveButton(); }

bool cUninstall::ownCommand(int index) {
    if (index == 2) {
        removeSelected();
        enableButton(2);
        return true;
    }
    if (index == 3) {
        loadInstalledApplications();
        enableButton(3);
        return true;
    }
    return false;
}

// Reads the package list anew instead of relying on the grid, which may be out of date. For "foo"
// the result is "-e apt-get remove foo" as root, with "pkexec" before "apt-get" for other users.
QStringList cUninstall::removalArguments(const QString& package) const {
    if (!SysInfoRows::packageNameOk(package)) return {};
    const DpkgDatabase db = ProcessContext::dpkg() ? *ProcessContext::dpkg() : DpkgDatabase();
    const auto packages = db.packages();
    if (!packages) return {};
    // Drops an architecture suffix: "foo:i386" also matches an entry listed as "foo", while
    // apt-get still receives the full name.
    const QString bare = package.section(QLatin1Char(':'), 0, 0);
    for (const DpkgDatabase::Package& p : *packages) {
        if (p.name != package && p.name != bare) continue;
        // The first matching entry decides; one no longer installed, or vital, yields an empty
        // list, which removeSelected takes as nothing to start.
        if (!p.installed() || p.vital()) return {};
        QStringList list{QStringLiteral("-e")};
        if (::geteuid() != 0) list << QStringLiteral("pkexec");
        list << QStringLiteral("apt-get") << QStringLiteral("remove") << package;
        return list;
    }
    return {};
}

void cUninstall::removeSelected() {
    const QString t = trace(QStringLiteral("useCommandControl: 2"));
    Proc p(t);
    GridView* grid = resultGrid();
    if (!grid || grid->Row() < 1) return;
    const int row = grid->Row();
    const QString name = grid->TextMatrix(row, 0);
    const int answer = DialogService::instance().msgBox(QStringLiteral("Are you sure you want to remove \r\n\r\n") + name,
                                                        Vb::vbYesNo | Vb::vbDefaultButton2, QString::fromLatin1(AppState::appTitle));
    // A panel closed while the question was open removes nothing.
    if (answer != Vb::vbYes || WorkGuard::stopping()) return;
    // The hidden entry names the package; the shown command text never reaches a process. A
    // package that may not be removed starts nothing, like a command that fails to start, and
    // the list is read again all the same.
    const QStringList arguments = removalArguments(grid->TextMatrix(row, 3));
    if (!arguments.isEmpty()) p.step(1, [&] {
        cLaunch launch;
        launch.regClass(QStringLiteral("cLaunch"), className());
        // A missing terminal is a failed start the display does not report.
        launch.ShellAndWait(QStringLiteral("x-terminal-emulator"), arguments, 1, 0);
        launch.clearClass();
    });
    grid->Rows(1);
    loadInstalledApplications();
}
