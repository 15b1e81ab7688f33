/*
 * Shows the font file of the caller's current row in one generic window that is kept between
 * calls. Each call works out a cascade position, points at the row and splits its path, then
 * requires exactly one selected row before it touches the window. Destruction goes through
 * clearAllObjects, which traces its caller, unloads the window and forgets it.
 */
#include "ui/cFontViewer.h"
#include "core/Proc.h"
#include "core/cSplitFileName.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/ImageBox.h"
#include "ui/frmGeneric.h"

cFontViewer::cFontViewer() : RowViewer(QStringLiteral("cFontViewer")) {}

cFontViewer::~cFontViewer() { clearAllObjects(className() + QStringLiteral("Class_Terminate")); }

void cFontViewer::clearAllObjects(const QString& callerTrace) {
    traceLine(QStringLiteral("clearAllObjects") + className() + QStringLiteral(" Called By: ") + callerTrace);
    if (m_window) m_window->Unload();
    m_window = nullptr;
}

void cFontViewer::processFontItemClick() {
    const QString mode = QStringLiteral("Font Display");
    Proc p(className() + QStringLiteral("processFontItemClick"));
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
            else Forms::Move(m_window, 1000, 2000, 12500);
            m_window->Tag(mode);
            m_window->Caption(captionOf(mode));
        }
        frmGeneric* w = m_window;
        w->QlblSelected->Caption(name);
        w->QlblProgramStatus->Caption(folder);
        w->assignedPath = folder;
        w->assignedFile = name;
        w->DesignForm(mode);
        // A held window is finished once its labels and design are renewed; icon and showing are
        // for a new one. The second test catches a window destroyed during DesignForm, which w
        // would not reveal.
        if (!fresh || !m_window) return;
        if (m_pic) w->QFileIcon->setPicture(m_pic->picture());
        w->show();
    });
}
