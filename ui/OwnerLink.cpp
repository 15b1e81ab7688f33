#include "ui/OwnerLink.h"
#include "core/AppError.h"
#include "ui/Forms.h"
#include <QApplication>
#include <QVariant>

OwnerLink::OwnerLink(First first) {
    QWidget* active = QApplication::activeWindow();
    if (first == First::ActiveForm && active && !Forms::all().contains(active)) active = nullptr;
    // No window is active while the program sits behind another.
    if (first == First::ActiveOrMain && !active) active = Forms::byName(QStringLiteral("frmMain"));
    m_owner = active;
}

bool OwnerLink::offersHandle(const QWidget* window) { return window && window->property("meOrignalHwnd").isValid(); }

qint64 OwnerLink::handleOf(const QWidget* window) { return window ? window->property("meOrignalHwnd").toLongLong() : 0; }

void OwnerLink::setOwner(QWidget* owner, Read read) {
    m_owner = owner;
    if (!owner) {
        if (read == Read::Lenient) m_ownerHandle = 0;
        return;
    }
    const QVariant handle = owner->property("meOrignalHwnd");
    if (!handle.isValid() && read == Read::Strict) throw AppError::of(438, QStringLiteral("meOrignalHwnd"));
    m_ownerHandle = handle.toLongLong();
}

void OwnerLink::noShowMe(QWidget* self, bool on) {
    m_noShowMe = on;
    if (on) self->hide();
}
