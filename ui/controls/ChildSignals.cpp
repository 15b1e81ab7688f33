/*
 * Cuts the connections to the receiver from its whole subtree, since findChildren searches
 * recursively by default.
 */
#include "ui/controls/ChildSignals.h"
#include <QList>
#include <QObject>

namespace ChildSignals {
void cut(QObject* receiver) {
    const QList<QObject*> descendants = receiver->findChildren<QObject*>();
    for (QObject* child : descendants) QObject::disconnect(child, nullptr, receiver, nullptr);
}
}
