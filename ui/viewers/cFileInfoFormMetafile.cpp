#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "files/formats/FileSource.h"
#include "files/formats/WmfRecords.h"
#include "ui/generic/frmGeneric.h"
#include "ui/viewers/cFileInfoForm.h"

void cFileInfoForm::readWMF() {
    const QString path = m_file.fullPath();
    Proc p(className() + QStringLiteral("readWMF") + path);
    if (AppState::exitFlag) return;
    FileSource src;
    if (src.open(path) != 0) return;
    // A metafile lists a row per record, a million rows for a 10 MB file: the walk yields, and
    // ends once the report or its window is closing.
    WorkGuard guard(this);
    guard.watch(m_window);
    const auto goesOn = [&] { return !guard.closing() && m_window && !m_window->closing(); };
    if (!goesOn()) return;
    p.step(1, [&] {
        WmfRecords::walk(src, [&](const WmfRecords::Row& row) {
            addToGrid(row.label, row.value);
            DoEventsOnSlice();
            return goesOn();
        });
    });
}
