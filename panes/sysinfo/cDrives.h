#pragma once
#include <QStringList>
#include "files/SysInfoRows.h"
#include "panes/sysinfo/cSysInfoPanel.h"

// "Display Drive(s) Information": one column per drive (its mount point), one row per drive
// attribute, and one more empty column that is left out of the printout. The drive list is read
// when the object is made; the facts of each drive while the panel is built.
class cDrives : public cSysInfoPanel {
public:
    cDrives();
    const QStringList& driveList() const { return m_drives; }
    // Replaces the readers of volume facts and connections (tests).
    void readers(SysInfoRows::VolumeReader volume, SysInfoRows::ConnectionReader unc);

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    int columnCount() const override { return static_cast<int>(m_drives.size()) + 2; }
    void loadData() override;
    void afterLoad() override;

private:
    void drivesToArray();
    QStringList m_drives;
    SysInfoRows::VolumeReader m_volume;
    SysInfoRows::ConnectionReader m_unc;
};
