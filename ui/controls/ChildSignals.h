#pragma once

class QObject;

// A widget's children are destroyed after its own destructor body has run, and some of them
// signal while they go (a tool box whose page dies changes its current page). Such a signal must
// not reach a slot or lambda of the half-destroyed widget: the destructors of widgets that
// connect their children to themselves cut those connections first.
namespace ChildSignals {
// Disconnects every signal of `receiver`'s descendants from `receiver` (slots and lambdas).
void cut(QObject* receiver);
}
