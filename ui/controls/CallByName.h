#pragma once
#include <QVariant>

class QObject;

// A late-bound call of a window's member by its name: a Q_INVOKABLE member (or slot) of that
// name taking no argument, or, when one is given, a Boolean (the changed flag of some hand-backs).
// Gives back what the member returns (invalid for none). Error 438 when the window offers no such
// member; error 91 for no window.
QVariant callByName(QObject* target, const char* member);
QVariant callByName(QObject* target, const char* member, bool flag);

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <array>
#include <tuple>
#include "core/AppError.h"

// The same late-bound call with arguments of any type Qt knows: the member of that name whose
// parameters take exactly these types. Error 438 when the window offers none.
template <typename... A>
QVariant callByNameWith(QObject* target, const char* member, const A&... args) {
    if (!target) throw AppError(91, QStringLiteral("Object variable or With block variable not set"), QString::fromLatin1(member));
    const std::array<int, sizeof...(A)> types{QMetaType::fromType<A>().id()...};
    const QMetaObject* meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != member || m.parameterCount() != static_cast<int>(sizeof...(A))) continue;
        bool same = true;
        for (int k = 0; k < static_cast<int>(sizeof...(A)); ++k) same = same && m.parameterType(k) == types[static_cast<size_t>(k)];
        if (!same) continue;
        std::array<QByteArray, sizeof...(A)> names;
        for (int n = 0; n < static_cast<int>(sizeof...(A)); ++n) names[static_cast<size_t>(n)] = m.parameterTypeName(n);
        size_t k = 0;
        auto arg = [&](const auto& a) { return QGenericArgument(names[k++].constData(), &a); };
        // Evaluated left to right inside the braces.
        const std::array<QGenericArgument, sizeof...(A)> given{arg(args)...};
        auto call = [&](auto... g) { return m.invoke(target, Qt::DirectConnection, g...); };
        std::apply(call, given);
        return {};
    }
    throw AppError(438, QStringLiteral("Object doesn't support this property or method"), QString::fromLatin1(member));
}
