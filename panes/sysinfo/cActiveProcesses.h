#pragma once
#include "panes/sysinfo/cSysInfoFilePanel.h"

// "Display Active Processes": every process with its executable and the files it maps
// executable, one row per module; a process's first row carries its memory and module count and
// is bold (except the very first row). The same class feeds the never-delete list ("ACTIVE").
class cActiveProcesses : public cSysInfoFilePanel {
public:
    cActiveProcesses();
    // Marks every module file of every process (files replaced while in use left out).
    void getActiveFiles();

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override;
    void afterLoad() override;
    int pathColumn() const override { return 3; }
    bool reportsEmptyPath() const override { return true; }
};
