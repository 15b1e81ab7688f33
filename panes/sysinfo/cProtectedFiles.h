#pragma once
#include "panes/sysinfo/cSysInfoFilePanel.h"

// "Identify System Protected Files": the files of the packages the system cannot do without
// (Essential, or of required priority), one existing file per row, sorted. The same class
// feeds the never-delete list ("Protected File") before the pending-deletes window opens.
class cProtectedFiles : public cSysInfoFilePanel {
public:
    cProtectedFiles();
    // "NORMAL" fills the grid, "Show Pending Deletes" marks each file; any other mode (compared
    // exactly) reads the list and does nothing with it. Without a readable package database the
    // missing-component box shows, in every mode.
    void GetProtectedFiles(const QString& mode);

    static const QString kMissingText;

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override { GetProtectedFiles(QStringLiteral("NORMAL")); }
    void afterLoad() override;
};
