#pragma once
#include <QString>

class SelectedFilesList;

// What the pending-deletes list uses of the main window: its status line, its pointer, its
// selected-files list and the move/copy window. The shell implements it.
class PendingHost {
public:
    virtual ~PendingHost() = default;
    virtual void status(const QString& text) = 0;
    // The hourglass pointer on or off.
    virtual void busy(bool on) = 0;
    // The main window's selected-files list; null when there is none.
    virtual SelectedFilesList* selectedFiles() = 0;
    // Runs the move/copy window of the tag ("Move Pending", "Archive Pending") on the
    // selected-files list, modally; false when that window does not exist yet.
    virtual bool runMoveCopy(const QString& tag) = 0;
};
