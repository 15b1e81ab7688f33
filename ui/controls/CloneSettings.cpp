#include "ui/controls/CloneSettings.h"
#include <QByteArray>
#include <QCheckBox>
#include <QMetaProperty>
#include <QPixmap>
#include <QWidget>

namespace CloneSettings {

namespace CloneSettingsDetail {
// Properties that belong to one widget or to a top-level window, never to a design setting.
bool skipProperty(const char* name) {
    static const QByteArray kSkip[] = {"objectName", "visible", "modal", "windowModality", "windowTitle",
                                       "windowIcon", "windowIconText", "windowOpacity", "windowModified",
                                       "windowFilePath", "focus", "hidden"};
    for (const QByteArray& s : kSkip)
        if (s == name) return true;
    return false;
}

// Settings of a kind that its properties do not carry whole.
void copyKindSettings(const QWidget& from, QWidget& to) {
    // "checked" knows two states; a tri-state box's third one is only in its check state.
    if (const auto* box = qobject_cast<const QCheckBox*>(&from)) static_cast<QCheckBox&>(to).setCheckState(box->checkState());
}
}
using namespace CloneSettingsDetail;

void copy(const QWidget& from, QWidget& to) {
    const QMetaObject* mo = from.metaObject();
    if (mo != to.metaObject()) return;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isReadable() || !p.isWritable() || !p.isStored() || !p.isDesignable() || p.isConstant()) continue;
        if (skipProperty(p.name())) continue;
        // An unset cursor reads as the arrow; copying it would pin the clone's pointer.
        if (qstrcmp(p.name(), "cursor") == 0 && !from.testAttribute(Qt::WA_SetCursor)) continue;
        const QVariant value = p.read(&from);
        // A label shows text or a picture: writing its empty picture would wipe the text just copied.
        if (value.metaType() == QMetaType::fromType<QPixmap>() && value.value<QPixmap>().isNull()) continue;
        p.write(&to, value);
    }
    copyKindSettings(from, to);
    const QList<QByteArray> dyn = from.dynamicPropertyNames();
    for (const QByteArray& name : dyn) {
        if (name == "Index" || name.startsWith("_q_")) continue;
        to.setProperty(name.constData(), from.property(name.constData()));
    }
}

}
