#include "ui/viewers/cImageViewer.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include <QWindow>

namespace cImageViewerParts {

// Modeless, on top of its owner.
void showOwnedBy(QWidget* window, QWidget* owner) {
    OwnedWindow::keepAbove(window, owner);
    window->show();
}

}  // namespace cImageViewerParts

cImageViewer::cImageViewer() : ViewerBase(QStringLiteral("cImageViewer"), AtEnd::Unload) {}

cImageViewer::~cImageViewer() = default;

void cImageViewer::showImage(const QString& request) {
    // Making the window yields: the viewer is not freed before this returns.
    WorkGuard work(this);
    const QString mode = QStringLiteral("Image Display");
    Proc p(className() + QStringLiteral("showImage"));
    p.keys(ownedBy());
    if (request == QLatin1String("NEW")) {
        bool declined = false;
        const Place at = placementB(mode, declined);
        if (declined) return;
        p.step(1, [&] {
            frmGeneric* w = newGenericWindow(mode, captionOf(mode, titleModifier()));
            work.watch(w);
            if (stopMaking(work)) return;
            w->frmCurrentFile = m_pathName + m_fileName;
            placeWindow(w, at, QRect(2000, 2000, 9000, 7000), 9000, 7000);
            // The modifier is offered like the sister viewers', but the window keeps its plain mode
            // as caption (which the one-window test looks for).
            w->Caption(mode);
            if (stopMaking(work)) return;
            w->DesignForm(mode);
            if (!genericWindow() || stopMaking(work)) return;
            dressLabels(*w, m_fileName, m_pathName, m_pathName);
            cImageViewerParts::showOwnedBy(w, classOwnedByForm());
        });
        return;
    }
    // A viewer without a window (its "NEW" found another image window) has nothing to refresh.
    frmGeneric* w = genericWindow();
    if (!w) return;
    p.step(2, [&] {
        w->Tag(mode);
        dressLabels(*w, m_fileName, m_pathName, m_pathName);
        w->frmCurrentFile = stamAddBackslash(m_pathName) + m_fileName;
        w->refreshImage(className() + QStringLiteral("showImage"));
        cImageViewerParts::showOwnedBy(w, classOwnedByForm());
    });
}

void cImageViewer::clearClass() {
    pic(nullptr);
    releaseWindow();
    classOwnedByForm(nullptr);
}
