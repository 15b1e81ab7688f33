/*
 * Keeps named lists of menu actions in a store object that is a direct child of the window and is
 * found again by its object name. Registering creates the store on demand; lookups never do, and
 * throw when the store or the name is absent.
 */
#include "ui/controls/MenuArrays.h"
#include "core/AppError.h"
#include <QAction>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace MenuArraysDetail {
// The arrays live in a hidden child of the window, so they end with it.
class Store : public QObject {
public:
    explicit Store(QObject* window) : QObject(window) { setObjectName(QStringLiteral("_kx_menuArrays")); }
    QHash<QString, QList<QPointer<QAction>>> arrays;
};

Store* storeOf(QObject* window, bool create) {
    if (!window) return nullptr;
    for (QObject* child : window->children())
        if (child->objectName() == QLatin1String("_kx_menuArrays")) return static_cast<Store*>(child);
    return create ? new Store(window) : nullptr;
}

const QList<QPointer<QAction>>& arrayOf(QObject* window, const QString& name) {
    Store* s = storeOf(window, false);
    // Without a store the iterator is only a placeholder; the test of s comes first, so it is
    // never compared.
    auto it = s ? s->arrays.constFind(name) : decltype(s->arrays.constFind(name))();
    if (!s || it == s->arrays.cend())
        throw AppError(438, QStringLiteral("Object doesn't support this property or method"), name);
    return it.value();
}
}
using namespace MenuArraysDetail;

void MenuArrays::add(QObject* window, const QString& name, const QList<QAction*>& entries) {
    Store* s = storeOf(window, true);
    if (!s) return;
    QList<QPointer<QAction>>& list = s->arrays[name];
    // Registering a name again replaces its list.
    list.clear();
    for (QAction* a : entries) list.append(a);
}

QAction* MenuArrays::entry(QObject* window, const QString& name, int index) {
    const QList<QPointer<QAction>>& list = arrayOf(window, name);
    // A deleted action leaves a null QPointer in its place, so later indexes do not shift and its
    // own index gives error 340.
    QAction* a = index >= 0 && index < list.size() ? list.at(index).data() : nullptr;
    if (!a) throw AppError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name);
    return a;
}

int MenuArrays::count(QObject* window, const QString& name) { return static_cast<int>(arrayOf(window, name).size()); }
