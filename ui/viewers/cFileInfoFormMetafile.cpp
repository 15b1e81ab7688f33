#include "core/AppState.h"
#include "core/Proc.h"
#include "files/formats/WmfRecords.h"
#include "ui/viewers/cFileInfoForm.h"

void cFileInfoForm::readWMF() {
    const QString path = m_file.fullPath();
    Proc p(className() + QStringLiteral("readWMF") + path);
    if (AppState::exitFlag) return;
    QList<WmfRecords::Row> rows;
    if (!p.step(1, [&] { rows = WmfRecords::list(path); })) return;
    for (const WmfRecords::Row& row : rows) {
        if (AppState::exitFlag) return;
        p.step(2, [&] { addToGrid(row.label, row.value); });
    }
}
