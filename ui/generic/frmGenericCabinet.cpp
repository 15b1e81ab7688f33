// "Cabinet File Viewer": the members of a cabinet, one grid row each, in stored order.
#include "ui/generic/frmGeneric.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "files/CabFilesCallback.h"
#include "files/cCABFile.h"
#include "platform/DialogService.h"
#include "platform/Toolbox.h"

void frmGeneric::loadCabInfo() {
    Proc p(traceName(QStringLiteral("loadCabInfo")));
    const QString file = stamAddBackslash(assignedPath) + assignedFile;
    GridView& grid = *Grid(0);
    if (!stamIsCabFile(file)) {
        DialogService::instance().msgBox(file + QStringLiteral(" is not a properly formated CAB File"), Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
        grid.Rows(1);
        return;
    }
    // The reader lives for this listing only; its rows arrive before GetInfo returns.
    cCABFile cab;
    cab.regClass(QStringLiteral("cab"), Tag());
    p.step(1, [&] {
        grid.Rows(0);
        grid.Cols(5);
        grid.FixedCols(1);
        grid.AddItem(QStringLiteral("#\tFile Name\tFile Date\tSize\tInstall Path"));
        grid.FixedRows(1);
    });
    cab.CabName(file);
    cab.FileFound = [this](const QString& name, double dateTime, qint32 size, const QString& folder) {
        cab_FileFound(name, dateTime, size, folder);
    };
    // A damaged or vanished cabinet reaches the error box; after Ignore the rows so far stay.
    p.step(2, [&] { cab.GetInfo(QString()); });
    if (AppState::exitFlag) return;
    grid.AutoSize(0, grid.Cols() - 1);
    CabFilesCallback::fClearCabObject();
}

void frmGeneric::cab_FileFound(const QString& name, double dateTime, qint32 size, const QString& folder) {
    GridView& grid = *Grid(0);
    grid.AddCells({QString::number(grid.Rows()), name, Format::generalDate(dateTime), Format::thousands(size), folder});
}
