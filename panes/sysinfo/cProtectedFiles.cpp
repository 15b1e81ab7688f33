/*
 * Reads the system's protected files from the package database and either shows them in the grid
 * or marks them as keepers. Both uses go through GetProtectedFiles, whose mode text picks the
 * target; loadData calls it for the grid. Each way out of that method must restore the pointer and
 * the grid's redraw by hand. Sorting and column sizing wait for afterLoad.
 */
#include "panes/sysinfo/cProtectedFiles.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cKeepers.h"
#include "files/SysInfoRows.h"
#include "platform/DialogService.h"
#include "platform/DpkgDatabase.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ScreenPointer.h"
#include <QPushButton>

const QString cProtectedFiles::kMissingText = QStringLiteral(
    "The package database of this system (dpkg) cannot be read.  Without it, System Protected Files "
    "Cannot be detected.\r\n\r\nPlease contact Brellum Systems regarding this problem.  Press OK to Continue.");

cProtectedFiles::cProtectedFiles() : cSysInfoFilePanel(QStringLiteral("cProtectedFiles")) {}

const cSysInfoPanel::Description& cProtectedFiles::description() const {
    static const Description d = [] {
        Description x;
        x.title = "System Protected Files (Package Manager)";
        x.buttons = {"Print Proteced Files Report", "Show Selected File Information", "Close Protected Files"};
        x.terminateMember = "terminateProtectedFiles";
        x.width = 9000;
        x.columnLayout = false;
        return x;
    }();
    return d;
}

QString cProtectedFiles::messageText() const {
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    // Gives four paragraphs: 270, 271 and 272 each end in a blank line, while 273 and 274 run
    // together as one.
    return StringTable::text(270) + twoBreaks + StringTable::text(271) + twoBreaks + StringTable::text(272) + twoBreaks +
           StringTable::text(273) + StringTable::text(274);
}

QString cProtectedFiles::headerRow() const { return QStringLiteral("Windows Protected Files - Physical Location"); }

void cProtectedFiles::GetProtectedFiles(const QString& mode) {
    Proc p(trace(QStringLiteral("GetProtectedFiles")));
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    const bool normal = mode == QLatin1String("NORMAL");
    const bool pending = mode == QLatin1String("Show Pending Deletes");
    // The grid pointer doubles as the switch for the rest of the method: it stays null outside
    // NORMAL mode, so marking keepers leaves an open panel's grid alone.
    GridView* grid = normal ? resultGrid() : nullptr;
    if (grid) grid->Redraw(0);
    // Works on a copy of the process-wide database, or on a default-constructed one where none has
    // been set up.
    const DpkgDatabase db = ProcessContext::dpkg() ? *ProcessContext::dpkg() : DpkgDatabase();
    bool missing = false;
    QStringList files;
    p.step(1002, [&] { files = SysInfoRows::protectedFiles(db, &missing); });
    // The flag is set through the pointer passed above and tells an unreadable database from an
    // empty list. This exit repeats the clean-up at the end of the method, because nothing
    // restores the pointer or the redraw on leaving the scope.
    if (missing) {
        DialogService::instance().msgBox(kMissingText, Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
        if (grid) grid->Redraw(2);
        ScreenPointer::set(ScreenPointer::Shape::Default);
        return;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        // Records the file in hand for the steps below. A zero count is written as nothing: the
        // first of 12 files gives "|Cnt= |dwCount= 12" after its path, the second "|Cnt=1
        // |dwCount= 12".
        p.keys(path + QStringLiteral("|Cnt=") + (i ? QString::number(i) : QString()) + QStringLiteral(" |dwCount= ") +
               (files.size() ? QString::number(files.size()) : QString()));
        if (grid) p.step(2006, [&] { grid->AddItem(path); });
        else if (pending) p.step(2007, [&] {
                if (cKeepers* keepers = ProcessContext::keepers()) keepers->addKeeperFile(path, QStringLiteral("Protected File"));
            });
    }
    if (grid) {
        // Row 0 is the heading. With at least one file the cursor goes to the first; with none
        // there is nothing to print, so button 1, counted from one, is disabled.
        if (grid->Rows() > 1) {
            grid->Row(1);
            grid->Col(0);
        } else if (QPushButton* print = button(1)) {
            print->setEnabled(false);
        }
        grid->Redraw(2);
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
}

void cProtectedFiles::afterLoad() {
    if (GridView* grid = resultGrid()) {
        grid->Sort(0, 1);
        // The grid's default column width clips its heading and the paths: the one column takes
        // the width they need.
        grid->AutoSize(0, 0);
    }
}
