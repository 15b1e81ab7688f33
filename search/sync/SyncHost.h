#pragma once
#include <QString>

// What the synchronisation study and run ask of the window that drives them (the pane, or a
// plain host in tests and the bench): a progress display, the status line, message boxes, a
// pass of the message loop and a stop request. The engine knows no widgets.
class SyncHost {
public:
    enum class Pointer { Default, Hourglass };

    virtual ~SyncHost() = default;

    // Progress bar `bar` (the study: 0 split, 1 pairing, 2 differences; the run: 0).
    virtual void progressRange(int bar, qint64 minimum, qint64 maximum) = 0;
    virtual void progressValue(int bar, qint64 value) = 0;
    // Shows or hides the run's progress bar (the study's bars are always shown).
    virtual void progressVisible(int bar, bool visible) { (void)bar, (void)visible; }
    // The text of the progress label and its font size.
    virtual void progressLabel(const QString& text, int fontSize) = 0;
    // The main window's status line.
    virtual void statusText(const QString& text) = 0;
    virtual void mousePointer(Pointer pointer) { (void)pointer; }
    // A message box; `style` and the result as the dialog service's (Vb). The application title.
    virtual int messageBox(const QString& text, int style) = 0;
    // One pass of the message loop; the engine calls it on its time slice.
    virtual void yield() = 0;
    // True once the user asked the run to stop (Cancel, the close box); the run stops after the
    // current file. The study does not stop once its search is over.
    virtual bool stopRequested() const { return false; }
    // The run's end: the options dialog is closed (before the closing message).
    virtual void runEnded() {}
    // A study that found nothing different ends before its message: the progress display goes
    // and the window is usable again.
    virtual void studyEnding() {}
};
