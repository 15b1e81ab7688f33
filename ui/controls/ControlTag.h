#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

// A control's "Tag" and control-array "Index", kept as dynamic properties of the widget.
namespace ControlTag {
inline QString tag(const QObject* o) { return o ? o->property("Tag").toString() : QString(); }
inline void setTag(QObject* o, const QString& t) {
    if (o) o->setProperty("Tag", t);
}
// The element's index in its control array; -1 for a control outside any array.
inline int index(const QObject* o) {
    const QVariant v = o ? o->property("Index") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}
}
