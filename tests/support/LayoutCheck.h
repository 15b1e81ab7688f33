#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What a person sees of a shown window: every visible control's caption fits it (picture
// included), no two visible sibling controls overlap unless one is a declared backdrop, and every
// control lies inside the window. Each offence is one line naming the window, the control and
// its text.
namespace LayoutCheck {

QStringList offences(QWidget* window, const QString& windowName);

// The window's picture as DIR/NAME.png (NAME made safe as a file name); false when not written.
bool shot(QWidget* window, const QString& dir, const QString& name);

}
