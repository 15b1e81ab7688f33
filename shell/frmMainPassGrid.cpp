#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "platform/Toolbox.h"
#include "shell/MainRoutes.h"
#include "shell/frmMain.h"
#include "ui/controls/GridView.h"

void frmMain::passGrid() {
    const QString t = Name() + QStringLiteral("passGrid");
    Proc p(t);
    const QString path = AppState::workspaceFolder + QStringLiteral("/~passGrid.dat");
    p.step(1, [&] { stamDeleteFile(path); });
    GridView* grid = Grid.at(99);
    if (grid) {
        p.step(3, [&] {
            const int cols = grid->Cols();
            grid->Cols(cols + 1);
            grid->ColPosition(cols, 0);
        });
        p.step(4, [&] {
            for (int r = 1; r < grid->Rows(); ++r) grid->TextMatrix(r, 0, Format::thousands(r));
            grid->TextMatrix(0, 0, QStringLiteral("#"));
            grid->ColFormat(0, QStringLiteral("#,##0"));
        });
        // A save that fails takes the error box; Ignore still unloads the grid and tells the panes.
        p.step(5, [&] { grid->SaveGrid(path); });
        p.step(6, [&] {
            grid->Clear();
            grid->Cols(1);
            grid->Rows(0);
            Grid.unload(99);
        });
    }
    p.step(7, [&] { passOn(MainRoutes::of("passGrid"), [](cFunctionObject& o) { o.passedGrid(); }); });
}
