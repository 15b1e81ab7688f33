#pragma once
#include <QString>

class QObject;

// What the revision history panel needs of the main window: a surface in the work area, a
// text box and a command button lent from its control arrays, the status line, the layout and
// the panel's terminate member. The shell implements it for as long as the panel lives. The
// controls are widgets the panel sets through their properties ("plainText", "geometry", ...), so
// it needs no widgets of its own.
class RevisionListHost {
public:
    virtual ~RevisionListHost() = default;
    // The work-area surface the panel is drawn on, sized to the work area.
    virtual QObject* surface() = 0;
    // A new text box (a QTextEdit) and a new command button of the main window's arrays, on the surface.
    virtual QObject* loadText() = 0;
    virtual QObject* loadCommand() = 0;
    // The index of the panel's command button in its array (what useCommandControl receives).
    virtual int commandIndex() const = 0;
    virtual void status(const QString& text) = 0;
    virtual void sizeMiddle(const QString& callerTrace) = 0;
    virtual void allowNoMenuClick(bool on) = 0;
    // Unloads every control the panel was lent.
    virtual void clearControls(const QString& callerTrace) = 0;
    // The main window drops the panel and returns to the home screen shortly after.
    virtual void terminateRevisionList() = 0;
};
