#include "ui/viewers/cCabViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "core/WorkGuard.h"
#include "ui/Forms.h"
#include "ui/controls/ImageBox.h"
#include "ui/generic/frmGeneric.h"

cCabViewer::cCabViewer() : RowViewer(QStringLiteral("cCabViewer")) {}

cCabViewer::~cCabViewer() = default;

void cCabViewer::processCabFileViewer() {
    // Making the window yields: the viewer is not freed before this returns.
    const WorkGuard work(this);
    const QString mode = QStringLiteral("Cabinet File Viewer");
    Proc p(className() + QStringLiteral("processCabFileViewer"));
    p.keys(ownedBy());
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    const Place at = placementA();
    const std::optional<RowFileParts> row = splitRowFile(split);
    if (!row) return;
    p.step(1, [&] {
        const bool fresh = !genericWindow();
        if (fresh) placeWindow(newGenericWindow(mode, captionOf(mode, titleModifier())), at, QRect(2000, 2000, 9000, 7000), -1, -1);
        frmGeneric* w = genericWindow();
        dressLabels(*w, row->name, row->folder, row->folder);
        w->DesignForm(mode);
        if (fresh && genericWindow()) copyIcon(*w);
    });
}

// Lets go of the window without closing it.
void cCabViewer::clearClass() {
    m_set = nullptr;
    classOwnedByForm(nullptr);
    releaseWindow();
}
