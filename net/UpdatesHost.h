#pragma once
#include <QString>

// What the update check and the download need of the main window: its status line and the
// modal announcement dialog. The shell implements it; it lives as long as the call it is passed to.
class UpdatesHost {
public:
    virtual ~UpdatesHost() = default;
    virtual void status(const QString& text) = 0;
    // Shows one announcement modally under the settings value that switches it off; returns once
    // the dialog has closed.
    virtual void showAnnouncement(const QString& valueName, const QString& text) = 0;
};
