/*
 * Shows the icons of the selected file in a generic window that is created once and then follows
 * the row. A new window goes through the full design, while a held one only reloads its icon list.
 * Exactly one row must be selected. The clearing methods release the result set but keep the
 * window, which the destructor unloads.
 */
#include "ui/cIconViewer.h"
#include "core/Proc.h"
#include "search/cFindFiles.h"
#include "ui/FormHost.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/ImageBox.h"
#include "ui/frmGeneric.h"

cIconViewer::cIconViewer() : RowViewer(QStringLiteral("cIconViewer")) {}

cIconViewer::~cIconViewer() {
    if (m_window) m_window->Unload();
}

void cIconViewer::processEmbeddedIcons() {
    const QString mode = QStringLiteral("Icon Viewer");
    Proc p(className() + QStringLiteral("processEmbeddedIcons"));
    p.keys(m_ownedBy);
    qint32 top = -1, left = -1;
    cascade(top, left, mode);
    if (!m_grid) return;
    const int rows = m_grid->SelectedRows();
    if (rows == 0) return;
    if (rows > 1) {
        tooManyRows(rows);
        return;
    }
    p.step(1, [&] {
        const bool fresh = !m_window;
        if (fresh) {
            m_window = new frmGeneric;
            if (top > 0) Forms::Move(m_window, left + 500, top + 500);
            else Forms::Move(m_window, 2500, 2000);
            m_window->Tag(mode);
            m_window->Caption(mode);
        }
        frmGeneric* w = m_window;
        pointAtRow();
        // Without a result set both texts are empty, and the window is still filled with them.
        const QString name = m_set ? m_set->fileName() : QString();
        const QString folder = m_set ? m_set->FilePath() : QString();
        w->QlblSelected->Caption(name);
        w->QlblProgramStatus->Caption(folder);
        // The file is assigned before loadIconList or DesignForm runs, since neither call is given
        // a file name.
        w->assignedPath = folder;
        w->assignedFile = name;
        if (!fresh) {
            // The list follows the row; design, place and banner icon stay.
            w->loadIconList();
            return;
        }
        w->DesignForm(mode);
        // DesignForm may have left no window; returning here keeps w from being used after its
        // window is gone.
        if (!m_window) return;
        if (PictureBox* notice = w->pic.at(99)) notice->hide();
        if (m_pic) w->QFileIcon->setPicture(m_pic->picture());
        w->show();
    });
}

void cIconViewer::clearAllObjects(const QString& callerTrace) {
    traceLine(QStringLiteral("clearAllObjects") + className() + QStringLiteral(" Called By: ") + callerTrace);
    // The caller clears its own result set right after; the viewer only lets go of it.
    m_set = nullptr;
}

void cIconViewer::clearClass() { clearAllObjects(QStringLiteral("cIconViewer ClearClass")); }
