#pragma once
#include "net/UpdatesHost.h"

// The main window as the update check and the download see it: its status line and the
// announcement dialog (a modal tools dialog of the caution kind). Made for one call.
class MainUpdatesHost : public UpdatesHost {
public:
    void status(const QString& text) override;
    void showAnnouncement(const QString& valueName, const QString& text) override;
};
