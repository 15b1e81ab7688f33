#pragma once
// The File Information windows on screen, as a user sees them.
#include "ui/generic/frmGeneric.h"
#include <QApplication>
#include <QWidget>

namespace FileInfoWindows {

inline QList<frmGeneric*> shown() {
    QList<frmGeneric*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == QLatin1String("File Information")) out << g;
    return out;
}

// Closes them as the user does and lets the closing run its course.
inline void close() {
    for (frmGeneric* g : shown()) g->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace FileInfoWindows
