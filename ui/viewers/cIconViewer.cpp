#include "ui/viewers/cIconViewer.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "search/cFindFiles.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/ImageBox.h"
#include "ui/generic/frmGeneric.h"

cIconViewer::cIconViewer() : RowViewer(QStringLiteral("cIconViewer")) {}

cIconViewer::~cIconViewer() = default;

void cIconViewer::processEmbeddedIcons() {
    // Making the window yields: the viewer is not freed before this returns.
    const WorkGuard work(this);
    const QString mode = QStringLiteral("Icon Viewer");
    Proc p(className() + QStringLiteral("processEmbeddedIcons"));
    p.keys(ownedBy());
    const Place at = placementA();
    if (!m_grid || !selectedRowRule(m_grid->SelectedRows())) return;
    p.step(1, [&] {
        const bool fresh = !genericWindow();
        if (fresh) placeWindow(newGenericWindow(mode, mode), at, QRect(2500, 2000, -1, -1), -1, -1);
        frmGeneric* w = genericWindow();
        pointAtRow();
        const QString name = m_set ? m_set->fileName() : QString();
        const QString folder = m_set ? m_set->FilePath() : QString();
        dressLabels(*w, name, folder, folder);
        if (!fresh) {
            // The list follows the row; design, place and banner icon stay.
            w->loadIconList();
            return;
        }
        w->DesignForm(mode);
        if (!genericWindow()) return;
        if (PictureBox* notice = w->pic.at(99)) notice->hide();
        copyIcon(*w);
        w->show();
    });
}

void cIconViewer::clearAllObjects(const QString& callerTrace) {
    traceLine(QStringLiteral("clearAllObjects") + className() + QStringLiteral(" Called By: ") + callerTrace);
    // The caller clears its own result set right after; the viewer only lets go of it.
    m_set = nullptr;
}

void cIconViewer::clearClass() { clearAllObjects(QStringLiteral("cIconViewer ClearClass")); }
