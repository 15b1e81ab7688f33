#pragma once
#include "panes/sysinfo/cSysInfoFilePanel.h"

// "Identify Registered Shared DLLs": the libraries the dynamic linker knows, each with the number
// of installed packages that depend on its package and whether the file exists, sorted by path.
// The same class feeds the never-delete list ("Shared DLL") before the pending-deletes window opens.
class cRegisteredSharedDlls : public cSysInfoFilePanel {
public:
    cRegisteredSharedDlls();
    // "NORMAL" fills the grid, "Show Pending Deletes" marks each library; any other mode
    // (compared exactly) reads the list and does nothing with it.
    void GetSharedFiles(const QString& mode);

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override { GetSharedFiles(QStringLiteral("NORMAL")); }
    void afterLoad() override;
    bool reportsMissingFiles() const override { return true; }
};
