#include "ui/viewers/cImageViewer.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/cMenu.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/generic/frmGeneric.h"
#include <QMenu>
#include <QWindow>

namespace cImageViewerParts {

// Modeless, on top of its owner.
void showOwnedBy(QWidget* window, QWidget* owner) {
    OwnedWindow::keepAbove(window, owner);
    window->show();
}

// The image tools and navigation menus without Operations; the left bar adds the program
// functions to what the layout showed and opens on navigation.
void dressMenusAndBar(frmGeneric& w) {
    for (int m : {0, 3, 4, 9}) w.QGenericMenu[m]->menuAction()->setVisible(true);
    w.QGenericMenu[1]->menuAction()->setVisible(false);
    cMenu menu;
    menu.assignGenericOperationsMenuItems(&w, 0, true);
    const cSessionOptions* options = ProcessContext::sessionOptions();
    if (!options || !options->ShowExplorerMenu()) return;
    ShortcutBar* bar = w.QShortcutBar;
    bar->Redraw(false);
    for (const char* key : {"GENFUNCTIONS", "GENNAVIGATION"})
        if (ShortcutGroup* g = bar->Group(QString::fromLatin1(key))) g->Visible(true);
    if (ShortcutGroup* g = bar->Group(QStringLiteral("GENNAVIGATION"))) g->Open();
    bar->Redraw(true);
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
            cImageViewerParts::dressMenusAndBar(*w);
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
