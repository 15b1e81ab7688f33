/*
 * Shows the cabinet file of the caller's current row in a generic window that is created once and
 * designed again for later rows. Destruction unloads the window, but after clearClass the viewer
 * no longer knows it, so a window released that way outlives the viewer.
 */
#include "ui/cCabViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "ui/Forms.h"
#include "ui/ImageBox.h"
#include "ui/frmGeneric.h"

cCabViewer::cCabViewer() : RowViewer(QStringLiteral("cCabViewer")) {}

cCabViewer::~cCabViewer() {
    if (m_window) m_window->Unload();
}

void cCabViewer::processCabFileViewer() {
    const QString mode = QStringLiteral("Cabinet File Viewer");
    Proc p(className() + QStringLiteral("processCabFileViewer"));
    p.keys(m_ownedBy);
    cSplitFileName split;
    split.regClass(QStringLiteral("cSplit"), className());
    qint32 top = -1, left = -1;
    cascade(top, left, mode);
    if (!pointAtRow()) return;
    split.splitFullName(rowFile());
    split.splitPath();
    const QString name = split.splitFullFileName();
    const QString folder = split.splitfullPathName();
    p.step(1, [&] {
        // Place, tag, caption and icon are given to a new window only; labels and design are
        // renewed at each call.
        const bool fresh = !m_window;
        if (fresh) {
            m_window = new frmGeneric;
            if (top > 0) Forms::Move(m_window, left + 500, top + 500);
            else Forms::Move(m_window, 2000, 2000, 9000, 7000);
            m_window->Tag(mode);
            m_window->Caption(captionOf(mode));
        }
        frmGeneric* w = m_window;
        w->QlblSelected->Caption(name);
        w->QlblProgramStatus->Caption(folder);
        w->assignedPath = folder;
        w->assignedFile = name;
        w->DesignForm(mode);
        // The member is tested again because w, a plain pointer, would not turn null if DesignForm
        // destroyed the window.
        if (fresh && m_window && m_pic) w->QFileIcon->setPicture(m_pic->picture());
    });
}

// Lets go of the window without closing it.
void cCabViewer::clearClass() {
    m_set = nullptr;
    m_owner = nullptr;
    m_window = nullptr;
}
