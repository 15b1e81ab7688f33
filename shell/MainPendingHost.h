#pragma once
#include "files/PendingHost.h"

class frmMain;

// The main window as the pending-deletes list sees it: its status line, its pointer, its
// selected-files list and the move/copy window. Lives as long as the main window.
class MainPendingHost : public PendingHost {
public:
    explicit MainPendingHost(frmMain& main) : m_main(main) {}
    // The list, which may outlive the window, forgets this host.
    ~MainPendingHost() override;
    MainPendingHost(const MainPendingHost&) = delete;  // the list points at one host
    MainPendingHost& operator=(const MainPendingHost&) = delete;
    void status(const QString& text) override;
    void busy(bool on) override;
    SelectedFilesList* selectedFiles() override;
    bool runMoveCopy(const QString& tag) override;

private:
    frmMain& m_main;
};
