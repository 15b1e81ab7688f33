#pragma once
#include "panes/sysinfo/cSysInfoPanel.h"
#include <QPointer>

class frmGeneric;

// "Identify Special Folders": each special folder the system names with its physical path, a
// missing one marked "**" in front; command 2 opens a folder window on the selected folder, and
// while such a window is open every new selection opens one for the newly selected folder.
class cShowSpecialFolders : public cSysInfoPanel {
public:
    cShowSpecialFolders();

    void widgetsLoad(const QString& whoCalled, bool useNovell = false) override;
    void widgetsSet() override;
    void clearClass() override;
    void Grid_AfterSelChange(int index) override;

    AutoLabel* legendLabel() const { return m_legend; }
    frmGeneric* folderWindow() const;

    static constexpr const char* windowMode = "Files in Selected Special Folder";

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override;
    void afterLoad() override;
    bool ownCommand(int index) override;

private:
    void addFolderRow(const QString& label, const QString& path);
    void showFolder();

    AutoLabel* m_legend = nullptr;
    QPointer<frmGeneric> m_folderWindow;  // the window command 2 opened last; it outlives the panel
};
