/*
 * Lists a zip file in a generic window that is kept and refilled for the next file. The file is
 * taken from the result set when there is one, and otherwise from the name and folder given
 * beforehand. The listing itself is started by DesignForm, after the window's tag and labels are
 * in place.
 */
#include "ui/viewers/cZipViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "core/WorkGuard.h"
#include "search/cFindFiles.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/cMenu.h"
#include "ui/generic/frmGeneric.h"

namespace cZipViewerParts {
const QString kZipViewer = QStringLiteral("Zip File Viewer");
}
using namespace cZipViewerParts;

cZipViewer::cZipViewer() : ViewerBase(QStringLiteral("cZipViewer"), AtEnd::Unload) {}

cZipViewer::~cZipViewer() = default;

void cZipViewer::Grid(GridView* grid) { m_grid = grid; }

void cZipViewer::clearClass() { m_set = nullptr; }

void cZipViewer::setFileToGrid() {
    // Grid rows count from 1 and pointers from 0: row 1 asks for usePointer(0). Row 0 and below
    // select nothing.
    if (!m_set || !m_grid || m_grid->Row() < 1) return;
    m_set->filePointer(m_set->usePointer(m_grid->Row() - 1));
}

void cZipViewer::processZipFileViewer() {
    // Making the window yields: the viewer is not freed before this returns.
    WorkGuard work(this);
    Proc p(className() + QStringLiteral("processZipFileViewer"));
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    const Place at = placementA();
    // A result set overrides what useFile and usePath were given; without one those values stand.
    if (m_set) {
        m_useFile = m_set->fileName();
        m_usePath = m_set->FilePath();
        // For zip content the name and folder are split from the currently selected file instead.
        if (m_set->isZipContent()) {
            split.splitFullName(m_set->currentlySelectedFile());
            split.splitPath();
            m_usePath = split.splitfullPathName();
            m_useFile = split.splitFullFileName();
        }
    }
    frmGeneric* w = genericWindow();
    if (!w) {
        p.step(1, [&] {
            w = newGenericWindow(kZipViewer, captionOf(kZipViewer, titleModifier()));
            work.watch(w);
            if (stopMaking(work)) return;
            placeWindow(w, at, QRect(1800, 1800, 11000, 9000), -1, -1);
            dressLabels(*w, m_useFile, m_usePath, QStringLiteral("[Temp Location Only]   ") + m_usePath);
            // DesignForm can close the window, so this guarded pointer is tested before w is used
            // again.
            QPointer<frmGeneric> alive = w;
            w->DesignForm(kZipViewer);
            if (!alive || stopMaking(work)) return;
            cMenu menu;
            menu.assignGenericOperationsMenuItems(w, 0, true);
            copyIcon(*w);
        });
        return;
    }
    p.step(2, [&] {
        w->Tag(kZipViewer);
        dressLabels(*w, m_useFile, m_usePath, m_usePath);
        copyIcon(*w);
        // Last on purpose: a zip that cannot be listed closes the window, and nothing here touches
        // w afterwards.
        w->DesignForm(kZipViewer);
    });
}
