#pragma once
#include <QString>

// What the move, copy and archive engine writes to and reads from the dialog that runs it. The
// dialog implements it; the engine knows no widget. Indexes are the dialog's control-array
// indexes (command buttons 0 process, 1 cancel, 2 create folder, 3 select option).
class MoveCopyDialog {
public:
    virtual ~MoveCopyDialog() = default;

    // ---- progress bar ProgressBar(0) ----
    virtual void progressRange(int minimum, int maximum) = 0;
    virtual void progressCaption(const QString& caption) = 0;  // shown with this caption
    virtual void progressValue(int value) = 0;
    virtual void progressHide() = 0;

    // ---- texts ----
    virtual void status(const QString& text) = 0;
    // The instructions label Label(5): hidden, or the final text (red when `alert`).
    virtual void instructionsHide() = 0;
    virtual void finalText(const QString& text, int fontSize, bool alert) = 0;
    // The selected-files heading Label(2): the archive summary.
    virtual void summaryText(const QString& text) = 0;

    // ---- buttons and panels ----
    virtual void commandVisible(int index, bool visible) = 0;
    virtual void commandEnabled(int index, bool enabled) = 0;
    virtual void commandCaption(int index, const QString& caption) = 0;
    virtual void commandLeft(int index, int twips) = 0;
    // The collision panel: message Label(6), centred, "Overwrite Existing File [ name ]".
    virtual void showCollision(const QString& message, const QString& fileName) = 0;
    virtual void overwriteCaptionReset() = 0;
    virtual void archivePanelHide() = 0;
    // The archive name TextCtl(0) and password TextCtl(1).
    virtual QString archiveName() const = 0;
    virtual QString archivePassword() const = 0;
    // The target folder tree ex(0): select, expand and refresh a folder.
    virtual void showTarget(const QString& folder) = 0;
    virtual void busyPointer(bool on) = 0;

    // ---- the main window, through the dialog ----
    virtual void moveFile(qint32 rowPointer) = 0;
    virtual bool globalCancel() const = 0;
    virtual void globalCancel(bool on) = 0;
    // Registers the dialog as the window that zip work reports to (false: none).
    virtual void workForm(bool on) = 0;

    // Lets pending window messages run (the dialog's handlers run inside).
    virtual void pump() = 0;
    // Whether the dialog itself is closing (a cancel from another window leaves it open).
    virtual bool closing() const = 0;
};
