#include "ui/CloneSettings.h"
#include <QByteArray>
#include <QMetaProperty>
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
        p.write(&to, p.read(&from));
    }
    const QList<QByteArray> dyn = from.dynamicPropertyNames();
    for (const QByteArray& name : dyn) {
        if (name == "Index" || name.startsWith("_q_")) continue;
        to.setProperty(name.constData(), from.property(name.constData()));
    }
}

}
