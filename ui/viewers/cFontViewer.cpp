/*
 * Opens or refreshes a "Font Display" window for the file in the caller's selected row. A click
 * splits the row into name and folder, checks the selection and then designs the window, which is
 * made only if none is held. The window belongs to the viewer: destroying the viewer unloads it.
 */
#include "ui/viewers/cFontViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "core/WorkGuard.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/generic/frmGeneric.h"

cFontViewer::cFontViewer() : RowViewer(QStringLiteral("cFontViewer")) {}

cFontViewer::~cFontViewer() { clearAllObjects(className() + QStringLiteral("Class_Terminate")); }

void cFontViewer::clearAllObjects(const QString& callerTrace) {
    traceLine(QStringLiteral("clearAllObjects") + className() + QStringLiteral(" Called By: ") + callerTrace);
    // Unloaded before the release, since the pointer is gone afterwards.
    if (frmGeneric* w = genericWindow()) w->Unload();
    releaseWindow();
}

void cFontViewer::processFontItemClick() {
    // Making the window yields: the viewer is not freed before this returns.
    const WorkGuard work(this);
    const QString mode = QStringLiteral("Font Display");
    Proc p(className() + QStringLiteral("processFontItemClick"));
    p.keys(ownedBy());
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    const Place at = placementA();
    const std::optional<RowFileParts> row = splitRowFile(split);
    if (!row) return;
    if (!selectedRowRule(m_grid->SelectedRows())) return;
    p.step(1, [&] {
        // Remembered before the window is made, as genericWindow() answers differently from then
        // on.
        const bool fresh = !genericWindow();
        if (fresh) placeWindow(newGenericWindow(mode, captionOf(mode, titleModifier())), at, QRect(1000, 2000, 12500, -1), -1, -1);
        frmGeneric* w = genericWindow();
        dressLabels(*w, row->name, row->folder, row->folder);
        w->DesignForm(mode);
        // A window already on screen needs no icon or show. The second test catches one closed
        // while it was being designed.
        if (!fresh || !genericWindow()) return;
        copyIcon(*w);
        w->show();
    });
}
