#include "ui/viewers/ViewerBase.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ProcessContext.h"
#include "core/WorkGuard.h"
#include "core/cFormUtil.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/Forms.h"
#include "ui/controls/ImageBox.h"
#include "ui/generic/frmGeneric.h"

ViewerBase::ViewerBase(QString className, AtEnd atEnd) : PaneTool(std::move(className)), m_atEnd(atEnd) {}

ViewerBase::~ViewerBase() {
    QPointer<QWidget> w = m_window;
    m_window = nullptr;
    if (!w || m_atEnd != AtEnd::Unload) return;
    if (auto* g = qobject_cast<frmGeneric*>(w.data())) g->Unload();
    else w->close();
}

void ViewerBase::pic(ImageBox* icon) { m_pic = icon; }
ImageBox* ViewerBase::pic() const { return m_pic.data(); }

frmGeneric* ViewerBase::genericWindow() const { return qobject_cast<frmGeneric*>(m_window.data()); }

void ViewerBase::releaseWindow() { m_window = nullptr; }

bool ViewerBase::stopMaking(const WorkGuard& work) {
    // Work around the viewer's (its pane's command) that is closing ends it too.
    if (!work.closing() && !WorkGuard::stopping()) return false;
    // One the user already sees stays as it is.
    QPointer<QWidget> w = m_window;
    if (!w || w->isVisible()) return true;
    m_window = nullptr;
    if (auto* g = qobject_cast<frmGeneric*>(w.data())) g->Unload();
    else w->close();
    return true;
}

QString ViewerBase::captionOf(const QString& mode, const QString& modifier) {
    return modifier.isEmpty() ? mode : mode + QStringLiteral(" [ ") + modifier + QStringLiteral(" ]");
}

bool ViewerBase::selectedRowRule(int selectedRows) {
    if (selectedRows == 1) return true;
    if (selectedRows >= 2 && selectedRows <= 10)
        DialogService::instance().msgBox(QStringLiteral("Not programmed"), Vb::vbOKOnly);
    else if (selectedRows > 10)
        DialogService::instance().msgBox(
            QStringLiteral("The limit for displays is 10.  Please limit your selection to 10 or less items."),
            Vb::vbInformation | Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    return false;
}

ViewerBase::Place ViewerBase::placementA() {
    Place at;
    cFormUtil* forms = ProcessContext::formUtil();
    if (!forms) return at;
    qint32 top = -1, left = -1;
    forms->IsGenericLoaded(top, left, QStringLiteral("viewer"));
    if (top > 0) at = Place{true, left, top};
    return at;
}

ViewerBase::Place ViewerBase::placementB(const QString& plainMode, bool& declined) {
    declined = false;
    Place at;
    cUtil* util = ProcessContext::util();
    if (!util || !util->is_A_GenericLoaded()) return at;
    if (cFormUtil* forms = ProcessContext::formUtil(); forms && forms->isSpecificGenericLoaded(plainMode)) {
        declined = true;
        return at;
    }
    qint32 left = 0;
    const qint32 top = util->largestPositionOfGeneric(left);
    return Place{true, top > 0 ? left : 0, top};
}

void ViewerBase::placeWindow(QWidget* window, const Place& at, const QRect& defaultRect, int cascadeWidth,
                             int cascadeHeight) {
    if (at.found) Forms::Move(window, at.left + 500, at.top + 500, cascadeWidth, cascadeHeight);
    else Forms::Move(window, defaultRect.x(), defaultRect.y(), defaultRect.width(), defaultRect.height());
}

frmGeneric* ViewerBase::newGenericWindow(const QString& mode, const QString& caption) {
    auto* w = new frmGeneric;
    // The owner given hears of the close; without one the window keeps the form active at its making.
    if (OwnerLink::offersHandle(m_owner)) w->myDaddy(m_owner.data());
    w->Tag(mode);
    w->Caption(caption);
    m_window = w;
    return w;
}

void ViewerBase::dressLabels(frmGeneric& w, const QString& name, const QString& folder, const QString& statusText) {
    w.QlblSelected->Caption(name);
    w.QlblProgramStatus->Caption(statusText);
    w.assignedPath = folder;
    w.assignedFile = name;
}

void ViewerBase::copyIcon(frmGeneric& w) {
    if (m_pic && w.QFileIcon) w.QFileIcon->setPicture(m_pic->picture());
}
