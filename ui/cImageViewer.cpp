/*
 * Shows an image file in a generic window, either a new one for "NEW" or the one already held.
 * Folder, file name and owner are read from the members at the call, so they have to be set first.
 * A new window is designed in full, a held one gets new labels and a refreshed image.
 */
#include "ui/cImageViewer.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "platform/Toolbox.h"
#include "ui/Forms.h"
#include "ui/frmGeneric.h"
#include <QWindow>

namespace cImageViewerParts {

// Modeless, on top of its owner.
void showOwnedBy(QWidget* window, QWidget* owner) {
    if (owner) {
        // Asking for winId makes Qt create the native window; before that windowHandle can be null
        // and there would be nothing to attach. An owner without a handle of its own is skipped,
        // and the window is shown unattached.
        window->winId();
        if (QWindow* own = window->windowHandle(); own && owner->window()->windowHandle())
            own->setTransientParent(owner->window()->windowHandle());
    }
    window->show();
}

}  // namespace cImageViewerParts

cImageViewer::cImageViewer() : PaneTool(QStringLiteral("cImageViewer")) {}

cImageViewer::~cImageViewer() {
    if (m_window) m_window->Unload();
}

void cImageViewer::showImage(const QString& request) {
    const QString mode = QStringLiteral("Image Display");
    Proc p(className() + QStringLiteral("showImage"));
    p.keys(m_ownedBy);
    if (request == QLatin1String("NEW")) {
        qint32 top = -1, left = 0;
        const cUtil* util = ProcessContext::util();
        if (util && util->is_A_GenericLoaded()) {
            const cFormUtil* forms = ProcessContext::formUtil();
            // An image window opened by another viewer also blocks this one, and m_window then
            // stays as it was.
            if (forms && forms->isSpecificGenericLoaded(mode)) return;
            top = util->largestPositionOfGeneric(left);
        }
        p.step(1, [&] {
            auto* w = new frmGeneric;
            // Stored before the design runs, so that the test after DesignForm can notice a
            // destroyed window.
            m_window = w;
            w->Tag(mode);
            w->frmCurrentFile = m_pathName + m_fileName;
            if (top == -1) Forms::Move(w, 2000, 2000, 9000, 7000);
            else Forms::Move(w, left + 500, top + 500, 9000, 7000);
            // The modifier is offered like the sister viewers', but the window keeps its plain mode
            // as caption (which the one-window test looks for).
            w->Caption(mode);
            w->DesignForm(mode);
            if (!m_window) return;
            w->QlblSelected->Caption(m_fileName);
            w->QlblProgramStatus->Caption(m_pathName);
            w->assignedPath = m_pathName;
            w->assignedFile = m_fileName;
            cImageViewerParts::showOwnedBy(w, m_owner);
        });
        return;
    }
    // A viewer without a window (its "NEW" found another image window) has nothing to refresh.
    if (!m_window) return;
    p.step(2, [&] {
        frmGeneric* w = m_window;
        w->Tag(mode);
        w->QlblSelected->Caption(m_fileName);
        w->QlblProgramStatus->Caption(m_pathName);
        w->assignedPath = m_pathName;
        w->assignedFile = m_fileName;
        w->frmCurrentFile = stamAddBackslash(m_pathName) + m_fileName;
        w->refreshImage(className() + QStringLiteral("showImage"));
        cImageViewerParts::showOwnedBy(w, m_owner);
    });
}

// Lets go of the window without closing it; the destructor then finds no window to unload.
void cImageViewer::clearClass() {
    m_pic = nullptr;
    m_window = nullptr;
    m_owner = nullptr;
}
