#pragma once
#include <memory>
#include <vector>
#include "panes/sysinfo/cSysInfoPanel.h"

class PaneTool;

// A system information display whose rows name files: the command "Show Selected File
// Information" opens the file-information report for the selected row, and while that report's
// window is open, moving the selection refreshes it. The report belongs to the panel until its
// window closes (KillFileInfo) or the panel closes (which closes the window).
class cSysInfoFilePanel : public cSysInfoPanel {
public:
    explicit cSysInfoFilePanel(QString className);
    ~cSysInfoFilePanel() override;

    // The pipe record of the selected row's file; empty without a data row or a path.
    QString currentFileInfo();
    // The size of the selected row's file: 0 when it cannot be read; -9999 when the display
    // reports missing files (shared libraries) and there is none.
    qint64 currentFileSize();
    void Grid_AfterSelChange(int index) override;
    void KillFileInfo();
    // The record of one path as the report reads it (names escaped, folder ending in "/").
    static QString fileRecord(const QString& path);

    PaneTool* fileInfoReport() const { return m_fileInfo.get(); }

protected:
    // The grid column that holds the path.
    virtual int pathColumn() const { return 0; }
    // Shared libraries: a missing file gets its own message.
    virtual bool reportsMissingFiles() const { return false; }
    // Processes: a row without a path gets its own message.
    virtual bool reportsEmptyPath() const { return false; }
    void processFileInfoItemClick(const QString& kind);
    void releaseOwned() override;
    bool ownCommand(int index) override;

private:
    QString selectedPath() const;
    std::shared_ptr<PaneTool> m_fileInfo;
    // Reports replaced by a later command: each lives while its window is open.
    std::vector<std::shared_ptr<PaneTool>> m_replaced;
};
