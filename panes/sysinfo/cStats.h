#pragma once
#include "panes/sysinfo/cSysInfoPanel.h"

// "Application Statistics": the four usage counters (files deleted, copied, moved, zipped with
// their bytes), the pending-deletes list's count and size, and the launch count, with a reset
// of the four counters. The rows are read once when the panel opens and after a reset.
class cStats : public cSysInfoPanel {
public:
    cStats();

    // The unit of a byte figure, which is scaled to it: " Bytes", " MegaBytes" (/1,048,576),
    // " GigaBytes" (/1,048,576,000), " TeraBytes" (/1,048,576,000,000).
    static QString scaleToUnit(double& value);
    // The bytes cell of a figure: the scaled value as a whole number with separators, then the unit.
    static QString bytesText(qint64 bytes);

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override { loadGrid(); }
    bool ownCommand(int index) override;

private:
    void loadGrid();
    void resetCounters();
};
