/*
 * Looks a method up by name and argument count in the target's meta-object, then invokes it
 * directly, so the call has run on the caller's thread when callByName returns. Only a bool result
 * is carried back; another return type yields an invalid QVariant.
 */
#include "ui/controls/CallByName.h"
#include "core/AppError.h"
#include <QMetaMethod>
#include <QObject>

namespace CallByNameParts {

QMetaMethod find(QObject* target, const char* member, int parameters) {
    if (!target) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QString::fromLatin1(member));
    const QMetaObject* meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // The first match in index order wins, and inherited methods have the lower indices. With
        // one parameter its type must be bool, so an overload taking an int is passed over.
        if (m.name() == member && m.parameterCount() == parameters &&
            (parameters == 0 || m.parameterType(0) == QMetaType::Bool))
            return m;
    }
    throw AppError(438, QStringLiteral("Object doesn't support this property or method"), QString::fromLatin1(member));
}

}

QVariant callByName(QObject* target, const char* member) {
    const QMetaMethod m = CallByNameParts::find(target, member, 0);
    if (m.returnType() == QMetaType::Bool) {
        bool back = false;
        m.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, back));
        return back;
    }
    m.invoke(target, Qt::DirectConnection);
    return {};
}

QVariant callByName(QObject* target, const char* member, bool flag) {
    const QMetaMethod m = CallByNameParts::find(target, member, 1);
    if (m.returnType() == QMetaType::Bool) {
        bool back = false;
        m.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, back), Q_ARG(bool, flag));
        return back;
    }
    m.invoke(target, Qt::DirectConnection, Q_ARG(bool, flag));
    return {};
}
