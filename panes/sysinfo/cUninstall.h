#pragma once
#include "panes/sysinfo/cSysInfoPanel.h"

// "Remove Applications": the installed packages that bring an application of the desktop menu,
// with a removal command for those the system can do without. A removal runs only after Yes,
// for a package name checked again against the database, as an argument list in a terminal
// where apt shows what it would remove and asks once more.
class cUninstall : public cSysInfoPanel {
public:
    cUninstall();

    void Grid_AfterSelChange(int index) override;

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    int columnCount() const override { return 6; }
    void loadData() override;
    void afterLoad() override;
    bool ownCommand(int index) override;

private:
    void loadInstalledApplications();
    void setRemoveButton();
    void removeSelected();
    // The argument list that removes `package`, or empty when it may not be removed now.
    QStringList removalArguments(const QString& package) const;
};
