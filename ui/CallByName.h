#pragma once
#include <QVariant>

class QObject;

// A late-bound call of a window's member by its name: a Q_INVOKABLE member (or slot) of that
// name taking no argument, or, when one is given, a Boolean (the changed flag of some hand-backs).
// Gives back what the member returns (invalid for none). Error 438 when the window offers no such
// member; error 91 for no window.
QVariant callByName(QObject* target, const char* member);
QVariant callByName(QObject* target, const char* member, bool flag);
